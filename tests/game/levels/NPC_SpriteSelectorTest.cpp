/*
 * Checks how a weapon picks its ball and chain sprites: first the function that maps a level to a
 * range of ball indices, then the component that draws from that range each time the weapon is
 * shown. Two static fields of Manager_Menu steer the draw, so the tests that depend on them set
 * them before showing the weapon. The draws are random, so the tests repeat them and compare the
 * set of results.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteRenderer.h"
#include "game/levels/NPC_SpriteSelector.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

using game::BallSpriteRange;
using game::Manager_Menu;

class NPC_SpriteSelectorTest : public testing_support::SpriteSelectorTest {
 protected:
  // A weapon with a ball, three links and their break pieces, shown once per draw.
  game::NPC_SpriteSelector& Weapon(bool setBreak) {
    eng::Entity& weapon = Hidden("weapon");
    auto& selector = weapon.AddComponent<game::NPC_SpriteSelector>();
    selector.allNPCSprites = balls;
    selector.allChainSprites = chains;
    selector.ballRend = &Renderer(weapon);
    selector.breakBallRend = &Renderer(weapon);
    for (int i = 0; i < 3; ++i) {
      selector.allChainPiecesRend.emplace_back(Renderer(weapon));
      selector.allBreakChainPiecesRend.emplace_back(Renderer(weapon));
    }
    selector.setBreakObjectsSprite = setBreak;
    return selector;
  }
};

TEST_F(NPC_SpriteSelectorTest, BallRangeCyclesThroughFivePairsUpToLevelTwenty) {
  struct Case {
    int level;
    BallSpriteRange range;
  };
  // Up to level 20 the pair follows from (level - 1) % 5: level 19 gives 18 % 5 = 3, hence {6, 8},
  // which means balls 6 and 7 because the end is exclusive. Levels 21 and 60, and 0 for no level,
  // get all twelve.
  for (const Case c : {Case{1, {0, 2}}, Case{6, {0, 2}}, Case{16, {0, 2}}, Case{2, {2, 4}}, Case{17, {2, 4}},
                       Case{3, {4, 6}}, Case{13, {4, 6}}, Case{4, {6, 8}}, Case{19, {6, 8}}, Case{5, {8, 10}},
                       Case{20, {8, 10}}, Case{21, {0, 12}}, Case{60, {0, 12}}, Case{0, {0, 12}}}) {
    const BallSpriteRange range = game::BallSpriteRangeForLevel(c.level);
    EXPECT_EQ(range.first, c.range.first) << "level " << c.level;
    EXPECT_EQ(range.end, c.range.end) << "level " << c.level;
  }
}

TEST_F(NPC_SpriteSelectorTest, LevelModeDrawsTheBallFromTheLevelsRange) {
  Manager_Menu::_IsLevelModeSelected = true;
  game::NPC_SpriteSelector& selector = Weapon(false);
  // One level for each sort of range: 3 gives {4, 6}, 14 wraps round to {6, 8}, and 33 lies past
  // the cycle and gives {0, 12}.
  for (const int level : {3, 14, 33}) {
    Manager_Menu::_levelSelectedToPlay = level;
    const BallSpriteRange range = game::BallSpriteRangeForLevel(level);
    EXPECT_EQ(BallIndicesDrawn(selector.entity(), *selector.ballRend.Get()), IndexSet(range)) << "level " << level;
  }
}

TEST_F(NPC_SpriteSelectorTest, OutsideLevelModeAnyOfTheTwelveBalls) {
  Manager_Menu::_IsLevelModeSelected = false;
  // Level 1 would limit the draw to balls 0 and 1, so seeing all twelve shows that the level is
  // ignored outside level mode.
  Manager_Menu::_levelSelectedToPlay = 1;
  game::NPC_SpriteSelector& selector = Weapon(false);
  EXPECT_EQ(BallIndicesDrawn(selector.entity(), *selector.ballRend.Get()), IndexSet({0, 12}));
}

TEST_F(NPC_SpriteSelectorTest, EveryLinkGetsTheSameDrawnChainSprite) {
  game::NPC_SpriteSelector& selector = Weapon(true);
  std::set<const eng::Sprite*> drawn;
  for (int i = 0; i < 40; ++i) {
    Show(selector.entity());
    const eng::Sprite* link = selector.allChainPiecesRend[0].Get()->sprite.get();
    for (const auto& r : selector.allChainPiecesRend) ASSERT_EQ(r.Get()->sprite.get(), link);
    for (const auto& r : selector.allBreakChainPiecesRend) ASSERT_EQ(r.Get()->sprite.get(), link);
    EXPECT_EQ(selector.breakBallRend.Get()->sprite, selector.ballRend.Get()->sprite);
    drawn.insert(link);
  }
  // Every chain sprite must turn up within the forty draws, which rules out a fixed choice that
  // would also pass the equality checks above.
  EXPECT_EQ(drawn.size(), chains.size());
}

TEST_F(NPC_SpriteSelectorTest, BreakPiecesKeepTheirSpritesUnlessAsked) {
  game::NPC_SpriteSelector& selector = Weapon(false);
  Show(selector.entity());
  EXPECT_EQ(selector.breakBallRend.Get()->sprite, nullptr);
  for (const auto& r : selector.allBreakChainPiecesRend) EXPECT_EQ(r.Get()->sprite, nullptr);
}

TEST_F(NPC_SpriteSelectorTest, TooFewBallSpritesIsReportedNotFatal) {
  Manager_Menu::_IsLevelModeSelected = false;
  game::NPC_SpriteSelector& selector = Weapon(false);
  // Only index 0 can still be served from a range of twelve, so thirty shows make a draw past the
  // end of the list practically certain.
  selector.allNPCSprites.resize(1);
  for (int i = 0; i < 30; ++i) Show(selector.entity());
  EXPECT_TRUE(eng::Log::CapturedContains("NPC_SpriteSelector: no ball sprite"));
}

}  // namespace
