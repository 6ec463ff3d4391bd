/*
 * Checks bombs, stars, boosters, waves and time bombs in real levels, mostly by asking the
 * collectables manager for a wave directly instead of playing up to it. Expected counts come from
 * the level table, so the tests follow changes to the level data. Pickups are pooled: they exist
 * from the start and are switched on and off, so being in play means being active, and Find must
 * see inactive entities as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/Entity.h"
#include "game/levels/CollectablesManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/UserControl_Levels.h"
#include "game/pickups/DestructiveWave.h"
#include "game/pickups/DestructiveWaveManager.h"
#include "game/pickups/PowerUpsController.h"
#include "game/pickups/TimeBomb.h"
#include "game/pickups/TypeAndWidthLook.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

using testing_support::LevelSceneTest;

class LevelScenePickupsTest : public LevelSceneTest {
 protected:
  void StartLevel(int level) {
    OpenLevel(level);
    Step(40);
    ASSERT_TRUE(Click("startButton"));
    Step(2);
  }

  game::CollectablesManager_Levels& Collectables() {
    // The manager keeps the script under a general type, so the cast relies on it being the levels
    // version.
    return *static_cast<game::CollectablesManager_Levels*>(Manager().mCollectabelsScript.Get());
  }

  const game::Waves& Wave(int level, int wave) {
    // Levels and waves are numbered from 1 here and stored from 0: Wave(2, 2) reads
    // levelNumber[1].numberOfWaves[1]. Neither index is checked.
    return Table().levelNumber[static_cast<std::size_t>(level - 1)].numberOfWaves[static_cast<std::size_t>(wave - 1)];
  }

  // A tag with no active entity gives 0, because indexing the map adds a zero entry.
  int ActiveWithTag(const char* tag) { return engine->CountActiveByTag()[tag]; }

  nlohmann::json Dump() { return eng::StateDump::Capture(*engine, nullptr); }

  // Any entity of the scene by name, active or not.
  eng::Entity* Find(const std::string& name) {
    eng::Entity* found = nullptr;
    engine->ForEachEntity([&](eng::Entity& e) {
      // Keeps the first match in the engine's order.
      if (!found && e.name() == name) found = &e;
    });
    return found;
  }
};

TEST_F(LevelScenePickupsTest, TheSecondWaveOfLevelTwoBringsItsBombsAndTheWarning) {
  StartLevel(2);
  const std::size_t bombs = Wave(2, 2).numberOfBombPickUps.size();
  ASSERT_GT(bombs, 0U) << "level 2, wave 2 holds the first bombs";
  Collectables().InstantiateCollectablesOfWaveNumber(2);
  Step(1);
  EXPECT_EQ(ActiveWithTag("pick_bomb"), static_cast<int>(bombs)) << "one row variant shows per bomb";
  eng::Entity* warning = Find("bombWarning");
  ASSERT_NE(warning, nullptr);
  EXPECT_FALSE(warning->activeSelf());
  // 1.65 s is 99 frames; with the single step above, this reaches frame 101.
  Step(100);
  EXPECT_TRUE(warning->activeSelf()) << "the warning follows 1.65 s after the wave";
}

TEST_F(LevelScenePickupsTest, TheDumpListsThePickupsInPlayByTag) {
  StartLevel(2);
  Collectables().InstantiateCollectablesOfWaveNumber(2);
  Step(1);
  const nlohmann::json pickups = Dump()["pickups"];
  ASSERT_TRUE(pickups.is_object());
  // A bomb row's root holds its variants; it is listed under the tag of the variant it shows.
  ASSERT_TRUE(pickups.contains("pick_bomb"));
  EXPECT_EQ(pickups["pick_bomb"].size(), Wave(2, 2).numberOfBombPickUps.size());
  EXPECT_FALSE(pickups.contains("Untagged"));
}

TEST_F(LevelScenePickupsTest, AWaveBoosterReleasesAWaveAroundThePlayerThatEndsItsCycle) {
  StartLevel(5);
  auto* control = static_cast<game::UserControl_Levels*>(engine->FindActiveComponent("UserControl_Levels"));
  ASSERT_NE(control, nullptr);
  control->CreateDestructiveWave();
  eng::Entity* wave = control->destructiveWave.Get();
  ASSERT_NE(wave, nullptr);
  Step(1);
  ASSERT_TRUE(wave->activeSelf());
  const auto* killer = wave->GetComponentInChildren<game::DestructiveWave>(true);
  ASSERT_NE(killer, nullptr);
  EXPECT_TRUE(killer->npcDestroyParticle) << "its kills burst like the flail's";
  EXPECT_NE(killer->star_3Kills.Get(), nullptr) << "every third kill shows the star";
  auto* grower = wave->GetComponent<game::DestructiveWaveManager>();
  const float end = grower->WaveMaxSize() * game::DestructiveWaveManager::kFadeFactor;
  // Dividing the size at which the fade ends by the growth per frame gives the length of the
  // cycle. For example, an end size of 30 at 0.5 a frame takes 60 frames. The 5 extra cover the
  // rounding down and the frames around the start.
  const int frames = static_cast<int>(end / grower->destructionSpeed) + 5;
  Step(frames);
  EXPECT_FALSE(wave->activeSelf()) << "one grow cycle, then it waits for the next booster";
}

TEST_F(LevelScenePickupsTest, StarsAndSpikyObjectsComeAheadOfThePlayerOnceThePlayBegins) {
  StartLevel(5);
  Step(120);
  // The two tags are added because either kind may come first.
  EXPECT_GT(ActiveWithTag("plus_power") + ActiveWithTag("minus_power"), 0);
}

TEST_F(LevelScenePickupsTest, LevelOneHoldsTheStarsBackDuringItsTutorial) {
  StartLevel(1);
  Step(120);
  EXPECT_EQ(ActiveWithTag("plus_power") + ActiveWithTag("minus_power"), 0);
}

TEST_F(LevelScenePickupsTest, ATimeBombPlacedWithItsWaveCountsDownAndBlasts) {
  // The first level whose waves hold a digit time bomb.
  int level = 0;
  int waveNumber = 0;
  // The inner break ends only the wave search; the `!level` condition then stops the outer one, so
  // the earliest level and wave are kept.
  for (int n = 1; n <= 60 && !level; ++n) {
    for (int w = 1; w <= 4; ++w) {
      if (!Wave(n, w).type1NumberOfTimeBombPickUps.empty()) {
        level = n;
        waveNumber = w;
        break;
      }
    }
  }
  ASSERT_GT(level, 0) << "some level holds digit time bombs";
  StartLevel(level);
  Collectables().InstantiateCollectablesOfWaveNumber(waveNumber);
  Step(1);
  eng::Entity* bomb = Find("timeBombType1_0");
  ASSERT_NE(bomb, nullptr);
  ASSERT_TRUE(bomb->activeSelf());
  const int start = bomb->GetComponent<game::TimeBomb>()->counter;
  // One second for each count and one more for the blast: a counter of 5 gives 360 frames.
  Step(60 * (start + 1));
  EXPECT_FALSE(bomb->activeSelf()) << "the count ran out and the bomb blasted";
}

TEST_F(LevelScenePickupsTest, PickupsThatFallBelowTheScreenReturnToTheirPools) {
  StartLevel(5);
  eng::Entity* line = Find("npcResetLine");
  ASSERT_NE(line, nullptr);
  const glm::vec3 bottom = line->transform().position();
  for (const char* name : {"star_3", "powerBooster_2"}) {
    SCOPED_TRACE(name);
    eng::Entity* pickup = Find(name);
    ASSERT_NE(pickup, nullptr);
    // Only some pickups have variants. One is chosen before activation, so that the pickup has
    // something to show when it is switched on.
    if (auto* look = pickup->GetComponent<game::TypeAndWidthLook>()) look->SelectTypeAndWidth(1, false, 1);
    // Placed at the reset line while still inactive, so its first active frames already find it at
    // the bottom. Being switched off again within two frames is the sign of its return to the
    // pool.
    pickup->transform().SetPosition({0.0f, 0.0f, bottom.z});
    pickup->SetActive(true);
    Step(2);
    EXPECT_FALSE(pickup->activeSelf());
  }
}

}  // namespace
