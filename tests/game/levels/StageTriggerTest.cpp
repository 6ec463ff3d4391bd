/*
 * Drives a trigger across four finish lines and checks what each crossing sets off: the next enemy
 * wave, pickups, banner, background colour and analytics. The first suite calls into the trigger
 * without physics; the second moves it through real volumes and notes where the effects appear.
 * Build has to run before the trigger or the analytics fakes are used. Tests that loop over
 * crossings or levels tear the fixture down and set it up again, so no case sees the state of the
 * one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/levels/StageTrigger.h"
#include "tests/game/levels/WavesFixture.h"

namespace {

using testing_support::FourStages;
using testing_support::SpawnedEnemy;
using testing_support::StageStartEvent;

// Stands in for the wave collectables manager: records the waves it is asked to place.
class CollectablesProbe : public eng::Component {
 public:
  // The probe reports itself under the class and method names of the manager it replaces, so a
  // call made by name ends up in Place.
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info = eng::ClassInfo::Make<CollectablesProbe>(
        "CollectablesManager_Levels", {{"InstantiateCollectablesOfWaveNumber", &CollectablesProbe::Place}});
    return info;
  }
  void Place(int wave) { waves.push_back(wave); }
  std::vector<int> waves;
};

class StageTriggerTest : public testing_support::WavesTest {
 protected:
  // Order matters: the probe can be linked only once Build has made the trigger, and the
  // recordings are cleared last so that a test sees only events from its own crossings.
  void BuildWithCollectables(int level) {
    Build(level, FourStages(2), 8);
    collectables = &scene().CreateEntity("collectablesManager").AddComponent<CollectablesProbe>();
    trigger->mCollectablesManager = collectables;
    analytics->events.clear();
    levelAnalytics->stageStarts.clear();
  }

  std::vector<SpawnedEnemy> EnemiesOfWave(int wave) const {
    std::vector<SpawnedEnemy> found;
    for (const SpawnedEnemy& e : ActiveEnemies()) {
      if (e.wave == wave) found.push_back(e);
    }
    return found;
  }

  CollectablesProbe* collectables = nullptr;
};

TEST_F(StageTriggerTest, EachOfTheFirstThreeLinesBringsTheNextStage) {
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    // GoogleTest calls SetUp before the body and TearDown after it, so tearing down first keeps
    // the pairs balanced and gives each line a fresh scene.
    TearDown();
    SetUp();
    BuildWithCollectables(1);
    const int colorBefore = background->curColor;

    Cross(k);
    EXPECT_EQ(ConsoleLines("Stage Clear " + std::to_string(k)), 1);
    EXPECT_FALSE(LineActive(k));
    EXPECT_EQ(spawner->CurrentWave(), k + 1);
    // For k = 1 this expects exactly two enemies, {2, 1} and {2, 2}, in line with the 2 handed to
    // FourStages.
    EXPECT_EQ(EnemiesOfWave(k + 1), (std::vector<SpawnedEnemy>{{k + 1, 1}, {k + 1, 2}}));
    EXPECT_EQ(collectables->waves, std::vector<int>{k + 1});
    EXPECT_EQ(bannerText->text, "Stage " + std::to_string(k + 1));
    EXPECT_NE(background->curColor, colorBefore);
    for (int other = 1; other <= 4; ++other) {
      if (other != k) {
        EXPECT_TRUE(LineActive(other)) << other;
      }
    }
  }
}

TEST_F(StageTriggerTest, OnlyLevelOneAnnouncesTheLastStage) {
  struct Case {
    int level;
    std::string banner;
  };
  // Level 1 is the exception; 2 and 40 check that both the next level and a much later one leave
  // the banner empty.
  for (const Case& c : {Case{1, "Stage 4"}, Case{2, ""}, Case{40, ""}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    BuildWithCollectables(c.level);
    Cross(3);
    EXPECT_EQ(bannerText->text, c.banner);
    EXPECT_EQ(banner->IsInvoking("ShowText"), !c.banner.empty());
    // The last wave comes either way.
    EXPECT_EQ(EnemiesOfWave(4).size(), 2u);
    EXPECT_EQ(collectables->waves, std::vector<int>{4});
  }
}

TEST_F(StageTriggerTest, FourthLineRefreshesTheScoreAndCompletesTheLevel) {
  BuildWithCollectables(5);
  manager->currentScore = 7;
  const int colorBefore = background->curColor;

  Cross(4);
  EXPECT_EQ(ConsoleLines("Stage Clear 4 Level Complete"), 1);
  EXPECT_FALSE(LineActive(4));
  EXPECT_EQ(scoreText->text, "Score : 7");
  EXPECT_NE(background->curColor, colorBefore);
  EXPECT_TRUE(manager->waitForPlayerRaysEntry);
  EXPECT_TRUE(manager->IsInvoking("ShowLevelCompletePanel"));
  // No fifth stage: no wave, no pickups, no banner, no stage event.
  EXPECT_EQ(spawner->CurrentWave(), 1);
  EXPECT_TRUE(ActiveEnemies().empty());
  EXPECT_TRUE(collectables->waves.empty());
  EXPECT_EQ(bannerText->text, "");
  EXPECT_TRUE(analytics->events.empty());
  EXPECT_TRUE(levelAnalytics->stageStarts.empty());
}

TEST_F(StageTriggerTest, StageStartEventsGoOutForStagesTwoAndThreeOnly) {
  BuildWithCollectables(5);
  for (int k = 1; k <= 4; ++k) Cross(k);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"level_5_stage_start_2_vc2 stage_index=2",
                                                         "level_5_stage_start_3_vc2 stage_index=3"}));
  EXPECT_EQ(levelAnalytics->stageStarts, (std::vector<StageStartEvent>{{5, 2}, {5, 3}}));
}

TEST_F(StageTriggerTest, FailingAnalyticsNeverStopThePlay) {
  BuildWithCollectables(5);
  analytics->failing = true;
  levelAnalytics->failing = true;

  EXPECT_NO_THROW(Cross(1));
  // The fakes record the attempt even when they fail, so one entry shows that the call was made
  // and its failure absorbed.
  EXPECT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(levelAnalytics->stageStarts, (std::vector<StageStartEvent>{{5, 2}}));
  EXPECT_NO_THROW(Cross(2));
  EXPECT_EQ(spawner->CurrentWave(), 3);
  EXPECT_EQ(bannerText->text, "Stage 3");
}

TEST_F(StageTriggerTest, OtherContactsAreIgnored) {
  BuildWithCollectables(5);
  for (const char* tag : {"npc_chain", "player_ball", "stageClear_0", "stageClear_5", "stageClear_", "stageClear_12",
                          "levComTrig", "Untagged"}) {
    SCOPED_TRACE(tag);
    eng::Entity& other = scene().CreateEntity(tag);
    other.SetTag(tag);
    trigger->RunTriggerEnter(other.AddComponent<eng::BoxCollider>(glm::vec3{1.0f}));
    EXPECT_TRUE(other.activeSelf());
  }
  EXPECT_EQ(spawner->CurrentWave(), 1);
  EXPECT_TRUE(collectables->waves.empty());
  EXPECT_FALSE(manager->waitForPlayerRaysEntry);
  EXPECT_EQ(bannerText->text, "");
}

TEST_F(StageTriggerTest, LevelCompleteOpensTheLevelCompletePanel) {
  BuildWithCollectables(5);
  ASSERT_TRUE(trigger->CallMethod("levelComplete"));
  EXPECT_EQ(manager->currentPanel, game::GamePlayManager_Levels::kLevelCompletePanel);
}

// The trigger rises through real trigger volumes; each line fires where its wave's length puts it.
class StageTriggerPhysicsTest : public StageTriggerTest {
 protected:
  void SetUp() override {
    StageTriggerTest::SetUp();
    AddPhysics();
    BuildWithCollectables(5);
    Step();
  }

  // Moves the trigger to z in steps of 0.25 a frame.
  void RiseTo(float z) {
    eng::Transform& t = trigger->transform();
    // Works in both directions: going from 35 to 20 takes 60 frames. The clamp shortens the last
    // step so that the loop ends on z. Step comes before OnFrame so that a reading includes the
    // contacts of that frame.
    while (std::abs(t.position().z - z) > 1e-4f) {
      const float step = std::clamp(z - t.position().z, -0.25f, 0.25f);
      t.SetPosition(t.position() + glm::vec3(0.0f, 0.0f, step));
      Step();
      OnFrame();
    }
  }

  void OnFrame() {
    const float z = trigger->transform().position().z;
    if (spawner->CurrentWave() != lastWave) {
      lastWave = spawner->CurrentWave();
      waveStartZ.push_back(z);
    }
    if (manager->waitForPlayerRaysEntry && completeZ < 0.0f) completeZ = z;
  }

  // Starts at 1, the wave before any crossing, so the list begins with wave 2.
  int lastWave = 1;
  std::vector<float> waveStartZ;
  // Negative means not completed yet, which lets OnFrame keep only the first frame of the exit.
  float completeZ = -1.0f;
};

TEST_F(StageTriggerPhysicsTest, FinishLinesLieAtTheAbsoluteZOfTheirWaves) {
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)]->transform().position(),
              glm::vec3(0.0f, -20.0f, 30.0f * static_cast<float>(k)));
  }

  RiseTo(125.0f);
  ASSERT_EQ(waveStartZ.size(), 3u);
  // The margin of 1 equals four steps of 0.25, far less than the 30 units between lines.
  EXPECT_NEAR(waveStartZ[0], 30.0f, 1.0f);
  EXPECT_NEAR(waveStartZ[1], 60.0f, 1.0f);
  EXPECT_NEAR(waveStartZ[2], 90.0f, 1.0f);
  EXPECT_NEAR(completeZ, 120.0f, 1.0f);
  EXPECT_EQ(collectables->waves, (std::vector<int>{2, 3, 4}));
}

TEST_F(StageTriggerPhysicsTest, CrossingALineAgainBringsNothingMore) {
  // Crosses the line at 30, drops back below it and passes its place again after the first
  // crossing has used it up.
  RiseTo(35.0f);
  RiseTo(20.0f);
  RiseTo(35.0f);
  EXPECT_EQ(ConsoleLines("Stage Clear 1"), 1);
  EXPECT_EQ(spawner->CurrentWave(), 2);
  EXPECT_EQ(EnemiesOfWave(2).size(), 2u);
  EXPECT_EQ(collectables->waves, std::vector<int>{2});
  EXPECT_EQ(levelAnalytics->stageStarts.size(), 1u);
}

}  // namespace
