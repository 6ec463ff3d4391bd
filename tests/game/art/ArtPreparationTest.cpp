#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/ArtPreparation.h"

namespace {

using game::ArtSet;

std::vector<std::string> Names(const std::vector<eng::PreparationStep>& steps) {
  std::vector<std::string> names;
  for (const eng::PreparationStep& step : steps) names.push_back(step.name);
  return names;
}

const std::vector<ArtSet> kEverySet = {ArtSet::Ui,     ArtSet::Background, ArtSet::Player,
                                       ArtSet::Enemy,  ArtSet::Pickup,     ArtSet::Effect,
                                       ArtSet::Sounds, ArtSet::MenuMusic,  ArtSet::GameplayMusic};

TEST(ArtPreparationTest, OneStepPerSetInTheOrderNamedAndEachSetOnce) {
  EXPECT_TRUE(game::PreparationFor({}).empty());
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
    for (ArtSet other : kEverySet)
      othersBefore.push_back(other != set && game::PreparationFor({other}).front().isReady());
    step.run();
    EXPECT_TRUE(step.isReady());
    for (std::size_t i = 0; i < kEverySet.size(); ++i) {
      if (kEverySet[i] == set) continue;
      EXPECT_EQ(game::PreparationFor({kEverySet[i]}).front().isReady(), othersBefore[i])
          << Names(game::PreparationFor({kEverySet[i]})).front();
    }
  }
}

}  // namespace
