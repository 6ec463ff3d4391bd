/*
 * Checks how art and sound sets become preparation steps: which steps a request yields, what
 * running one does, and whether making a set stops short of painting it. The step tests ask for
 * steps by set and watch readiness through the steps' own callbacks. A set may already be ready
 * when a test begins, so readiness is compared before and after. The last test makes fresh sets
 * directly and looks at their textures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/ArtPreparation.h"
#include "game/art/BackgroundArt.h"
#include "game/art/BossArt.h"
#include "game/art/EffectArt.h"
#include "game/art/EnemyArt.h"
#include "game/art/MenuArt.h"
#include "game/art/PickupArt.h"
#include "game/art/PlayerArt.h"
#include "game/art/ShopArt.h"
#include "game/art/UiArt.h"

namespace {

using game::ArtSet;

std::vector<std::string> Names(const std::vector<eng::PreparationStep>& steps) {
  std::vector<std::string> names;
  for (const eng::PreparationStep& step : steps) names.push_back(step.name);
  return names;
}

// The order matters twice: the names expected for the full request follow it, and othersBefore is
// matched to it by index.
const std::vector<ArtSet> kEverySet = {ArtSet::Ui,     ArtSet::Background, ArtSet::Player,
                                       ArtSet::Enemy,  ArtSet::Pickup,     ArtSet::Effect,
                                       ArtSet::Sounds, ArtSet::MenuMusic,  ArtSet::GameplayMusic};

TEST(ArtPreparationTest, OneStepPerSetInTheOrderNamedAndEachSetOnce) {
  EXPECT_TRUE(game::PreparationFor({}).empty());
  // A repeated set is dropped and keeps its first place: Sounds, Ui, Sounds, GameplayMusic, Ui
  // comes back as three steps.
  EXPECT_EQ(
      Names(game::PreparationFor({ArtSet::Sounds, ArtSet::Ui, ArtSet::Sounds, ArtSet::GameplayMusic, ArtSet::Ui})),
      (std::vector<std::string>{"GameSounds", "UiArt", "GameplayMusic"}));
  EXPECT_EQ(Names(game::PreparationFor(kEverySet)),
            (std::vector<std::string>{"UiArt", "BackgroundArt", "PlayerArt", "EnemyArt", "PickupArt", "EffectArt",
                                      "GameSounds", "MenuMusic", "GameplayMusic"}));
}

// Each step builds its own set (so a scene load can count the work left) and reads ready afterwards.
TEST(ArtPreparationTest, RunningAStepMakesItsSetReadyAndLeavesTheOthersAsTheyWere) {
  for (ArtSet set : kEverySet) {
    const eng::PreparationStep step = game::PreparationFor({set}).front();
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(step.isReady);
    ASSERT_TRUE(step.run);
    std::vector<bool> othersBefore;
    // The set under test gets a false placeholder, which keeps position i here in line with
    // position i in kEverySet.
    for (ArtSet other : kEverySet)
      othersBefore.push_back(other != set && game::PreparationFor({other}).front().isReady());
    step.run();
    EXPECT_TRUE(step.isReady());
    for (std::size_t i = 0; i < kEverySet.size(); ++i) {
      if (kEverySet[i] == set) continue;
      // Sets prepared by earlier passes may stay ready, so the comparison is with the value noted
      // before run, not with false.
      EXPECT_EQ(game::PreparationFor({kEverySet[i]}).front().isReady(), othersBefore[i])
          << Names(game::PreparationFor({kEverySet[i]})).front();
    }
  }
}

// Making a set only records its drawings; a picture is painted when it is first shown, so a scene's build never
// pays for art its frames do not show. A set that reads pixels while it is made fails here.
TEST(ArtPreparationTest, MakingASetPaintsNoneOfItsPictures) {
  using Pictures = std::vector<eng::SpriteRef> (*)();
  // The entries call Build and Make functions, not the kept sets, because another test in the same
  // process may have read pixels from a kept picture and so painted it.
  const std::vector<std::pair<std::string, Pictures>> sets = {
      {"UiArt", [] { return game::BuildUiArt().All(); }},
      {"BackgroundArt", [] { return game::BuildBackgroundArt().All(); }},
      {"PlayerArt", [] { return game::BuildPlayerArt().All(); }},
      {"PickupArt", [] { return game::BuildPickupArt().All(); }},
      {"EffectArt", [] { return game::BuildEffectArt().All(); }},
      {"MenuArt", [] { return game::BuildMenuArt().All(); }},
      {"ShopArt", [] { return game::BuildShopArt().All(); }},
      {"EnemyArt",
       [] {
         game::EnemyArt art = game::MakeEnemyArt();
         std::vector<eng::SpriteRef> all = art.balls;
         all.insert(all.end(), art.chainLinks.begin(), art.chainLinks.end());
         all.insert(all.end(), art.axeShards.begin(), art.axeShards.end());
         // This entry does not go through All(), so a part added to EnemyArt is covered only once
         // it is listed in this lambda.
         all.insert(all.end(), {art.hub, art.handle, art.hammerHead, art.knifeBig});
         return all;
       }},
      {"BossArt",
       [] {
         game::BossArt art = game::MakeBossArt();
         std::vector<eng::SpriteRef> all = art.bodies;
         all.insert(all.end(), {art.armRod, art.mace, art.tentacle, art.weakSpot, art.thrownFlail, art.skull});
         return all;
       }},
  };
  for (const auto& [name, pictures] : sets) {
    const std::vector<eng::SpriteRef> all = pictures();
    EXPECT_FALSE(all.empty()) << name;
    for (const eng::SpriteRef& sprite : all) {
      // A null sprite or texture ends the whole test here, before the next line dereferences it.
      ASSERT_TRUE(sprite && sprite->texture) << name;
      EXPECT_FALSE(sprite->texture->IsPainted()) << name << ": " << sprite->name << " was painted while made";
    }
  }
}

}  // namespace
