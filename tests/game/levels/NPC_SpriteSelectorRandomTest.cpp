/*
 * Checks a weapon whose renderers all take one sprite drawn from the full list, whatever level is
 * selected. Each Show of the weapon counts as one draw, and the break pieces join in only when
 * setBreakObjectsSprite is on.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/levels/NPC_SpriteSelectorRandom.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

class NPC_SpriteSelectorRandomTest : public testing_support::SpriteSelectorTest {
 protected:
  game::NPC_SpriteSelectorRandom& Weapon(bool setBreak) {
    eng::Entity& weapon = Hidden("weapon");
    auto& selector = weapon.AddComponent<game::NPC_SpriteSelectorRandom>();
    selector.allNPCSprites = balls;
    selector.setBreakObjectsSprite = setBreak;
    for (int i = 0; i < 3; ++i) {
      selector.allNPC_ObjsRend.emplace_back(Renderer(weapon));
      selector.allNPC_BreakObjsRend.emplace_back(Renderer(weapon));
    }
    return selector;
  }
};

TEST_F(NPC_SpriteSelectorRandomTest, DrawsFromAllSpritesWhateverTheLevel) {
  game::Manager_Menu::_levelSelectedToPlay = 1;  // a level whose ball range is only two wide
  game::NPC_SpriteSelectorRandom& selector = Weapon(true);
  std::set<int> drawn;
  // With twelve equally likely sprites, 300 draws miss one of them less than once in a billion
  // runs, so the full set can be expected exactly.
  for (int draw = 0; draw < 300; ++draw) {
    Show(selector.entity());
    const int sprite = BallIndex(*selector.allNPC_ObjsRend[0].Get());
    for (const auto& r : selector.allNPC_ObjsRend) ASSERT_EQ(BallIndex(*r.Get()), sprite);
    for (const auto& r : selector.allNPC_BreakObjsRend) ASSERT_EQ(BallIndex(*r.Get()), sprite);
    drawn.insert(sprite);
  }
  EXPECT_EQ(drawn, IndexSet({0, 12}));
}

TEST_F(NPC_SpriteSelectorRandomTest, BreakPiecesKeepTheirSpritesUnlessAsked) {
  game::NPC_SpriteSelectorRandom& selector = Weapon(false);
  Show(selector.entity());
  // The renderers start without a sprite, so null proves that the draw left them alone.
  for (const auto& r : selector.allNPC_BreakObjsRend) EXPECT_EQ(r.Get()->sprite, nullptr);
}

}  // namespace
