/*
 * Runs a Firebase_Manager on a stepped engine and checks what reaches the recording sink. A test
 * first seeds the preference store, because the manager decides at creation whether the service
 * may be used. It then creates the manager and steps past the half second that the dependency
 * answer takes. From then on the manager's event methods write to the sink's "service" channel,
 * unless the stored decision is no. Results are read from the sink, the preferences, the captured
 * log and the manager's own fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/EndlessAnalytics.h"
#include "game/services/Firebase_Manager.h"
#include "game/services/LevelAnalytics.h"
#include "game/services/MenuAnalytics.h"
#include "tests/game/services/AnalyticsFixture.h"

namespace {

using game::Firebase_Manager;
using game::PrefKeys;
using game::Prefs;

class Firebase_ManagerTest : public analytics_test::AnalyticsTest {
 protected:
  // No frame is stepped here, so the caller gets the manager before its dependency answer has
  // come.
  Firebase_Manager& MakeManager() { return scene().CreateEntity("Firebase_Manager").AddComponent<Firebase_Manager>(); }
  // Created, started and past the dependency answer.
  Firebase_Manager& MakeReadyManager() {
    Firebase_Manager& manager = MakeManager();
    // At 60 frames a second the half-second wait is 30 frames, and the 31st takes the manager past
    // it.
    Step(31);
    return manager;
  }
};

TEST_F(Firebase_ManagerTest, TheUseDecisionIsTakenOnceFromWhetherTheInstallHadProgress) {
  struct Case {
    const char* name;
    Snapshot before;
    int canUse;
  };
  // The presence of CurrentLevel decides, not its type: 7 and "7" both give 0. Once OneTimeCheck
  // is 1 the stored answer is kept, so the last row stays at 1 although CurrentLevel is 9 by then.
  const Case cases[] = {
      {"fresh install", {}, 1},
      {"an install with progress", {{"CurrentLevel", 7}}, 0},
      {"progress stored as another kind still counts", {{"CurrentLevel", std::string("7")}}, 0},
      {"decided before as no", {{"OneTimeCheck", 1}, {"CAN_USE_FIREBASE", 0}}, 0},
      {"decided before as yes, progress since", {{"OneTimeCheck", 1}, {"CAN_USE_FIREBASE", 1}, {"CurrentLevel", 9}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh install each time: an empty store and no manager yet.
    eng::StaticRegistry::Get().ResetAll();
    // The new store has to be the engine's service and be seeded before MakeManager, since the
    // manager reads it while it is being created.
    store = eng::PreferenceStore::OpenInMemory();
    engine->SetService<eng::PreferenceStore>(store);
    Seed(c.before);
    MakeManager();
    // No Step has run yet, so both values must have been written during creation.
    EXPECT_EQ(Prefs::Get(PrefKeys::kOneTimeCheck), 1);
    EXPECT_EQ(Prefs::Get(PrefKeys::kCanUseFirebase), c.canUse);
  }
}

TEST_F(Firebase_ManagerTest, AnInstallThatHadProgressNeverSendsServiceEventsEvenOnceProgressIsGone) {
  // Seeded before the manager exists; progress stored after the decision would not change it.
  Seed({{"CurrentLevel", 3}});
  Firebase_Manager& manager = MakeReadyManager();
  // The 31 frames have passed, so it is the stored decision that keeps the service off here, not
  // the wait.
  EXPECT_FALSE(manager.firebaseInitialized);
  manager.SetLevelStartEvent(1);
  EXPECT_TRUE(sink->On("service").empty());
}

TEST_F(Firebase_ManagerTest, EveryOperationSendsItsNameWithTheOneLevelValue) {
  Firebase_Manager& m = MakeReadyManager();
  ASSERT_TRUE(m.firebaseInitialized);
  struct Case {
    std::function<void()> send;
    std::string event;
  };
  // The level is appended straight to the fixed part of the name: "level_start__vc15" and 12 give
  // "level_start__vc1512", and 7 gives "level_start__vc157". Stage events carry level and stage
  // inside the name but send just the level as value. The button and endless events take no
  // argument and send level 1.
  const Case cases[] = {
      {[&] { m.SetLevelStartEvent(12); }, "level_start__vc1512 {\"level\":12}"},
      {[&] { m.SetLevelStartEvent(7); }, "level_start__vc157 {\"level\":7}"},
      {[&] { m.SetLevelCompleteEvent(30); }, "level_complete__vc1530 {\"level\":30}"},
      {[&] { m.SetLevelFailEvent(5); }, "level_fail__vc155 {\"level\":5}"},
      {[&] { m.SetStageStartEvent(5, 3); }, "level5_stage3_start_vc15 {\"level\":5}"},
      {[&] { m.SetStageStartEvent(7, 2); }, "level7_stage2_start_vc15 {\"level\":7}"},
      {[&] { m.SetPlayButtonClickEvent(); }, "playButtonClick {\"level\":1}"},
      {[&] { m.SetLevelButtonClickEvent(); }, "levelButtonClick {\"level\":1}"},
      {[&] { m.SetEndlessButtonClickEvent(); }, "endlessButtonClick {\"level\":1}"},
      {[&] { m.EndlessMode_30Sec_Event(); }, "endlessMode_30sec {\"level\":1}"},
      {[&] { m.EndlessMode_1min_Event(); }, "endlessMode_1min {\"level\":1}"},
      {[&] { m.EndlessMode_2min_Event(); }, "endlessMode_2min {\"level\":1}"},
      {[&] { m.EndlessMode_3min_Event(); }, "endlessMode_3min {\"level\":1}"},
      {[&] { m.EndlessMode_4min_Event(); }, "endlessMode_4min {\"level\":1}"},
      {[&] { m.EndlessMode_5min_Event(); }, "endlessMode_5min {\"level\":1}"},
  };
  for (const Case& c : cases) {
    // Emptied before each send, so the comparison below also proves that one call makes exactly
    // one event.
    sink->events.clear();
    c.send();
    EXPECT_EQ(sink->On("service"), std::vector<std::string>{c.event});
  }
}

TEST_F(Firebase_ManagerTest, EventsBeforeTheDependencyAnswerAreDroppedAndLaterOnesSent) {
  Firebase_Manager& manager = MakeManager();
  Step();
  manager.SetLevelStartEvent(2);
  // With the Step above this makes 21 frames, still short of the 30 in half a second.
  Step(20);
  manager.SetLevelStartEvent(3);
  EXPECT_TRUE(sink->On("service").empty()) << "the answer comes half a second after the start";
  // Now 32 frames have run and the answer is in.
  Step(11);
  manager.SetLevelStartEvent(4);
  // Levels 2 and 3 are absent: early events are dropped, not queued for later.
  EXPECT_EQ(sink->On("service"), std::vector<std::string>{"level_start__vc154 {\"level\":4}"});
}

TEST_F(Firebase_ManagerTest, WithoutAPlaceForEventsTheServiceStaysOffWithOneErrorLine) {
  // Done before the manager is created, so that it finds no sink when it checks its dependencies.
  engine->SetService<eng::AnalyticsSink>(nullptr);
  Firebase_Manager& manager = MakeReadyManager();
  EXPECT_EQ(manager.dependencyStatus, game::DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(manager.firebaseInitialized);
  int errors = 0;
  for (const auto& entry : eng::Log::Captured()) errors += entry.level == eng::Log::Level::Error ? 1 : 0;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(eng::Log::CapturedContains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

TEST_F(Firebase_ManagerTest, TheFirstManagerStaysAndTakesTheGamesServiceEvents) {
  Firebase_Manager& first = MakeReadyManager();
  MakeManager();
  // Gives the engine a frame to remove the surplus manager before the entities are counted.
  Step();
  EXPECT_EQ(Firebase_Manager::_Instance.get(), &first);
  int managers = 0;
  engine->ForEachEntity([&](eng::Entity& e) { managers += e.GetComponent<Firebase_Manager>() ? 1 : 0; });
  EXPECT_EQ(managers, 1);
  // The three Current() views belong to different parts of the game, yet their calls all end at
  // the one manager that stayed, in call order.
  game::LevelAnalytics::Current().SetLevelFailEvent(9);
  game::MenuAnalytics::Current().SetPlayButtonClickEvent();
  game::EndlessAnalytics::Current().EndlessMode_1min_Event();
  EXPECT_EQ(sink->On("service"),
            (std::vector<std::string>{"level_fail__vc159 {\"level\":9}", "playButtonClick {\"level\":1}",
                                      "endlessMode_1min {\"level\":1}"}));
}

TEST_F(Firebase_ManagerTest, EngineEventsGoToTheirOwnChannelWhateverTheServiceDecided) {
  // Progress turns the service off, which lets the test show that the "engine" channel does not
  // depend on that decision.
  Seed({{"CurrentLevel", 3}});
  MakeReadyManager();
  game::AnalyticsEvents::Current().LogCustomEvent("level_start_vc2", "level_index", 12);
  EXPECT_EQ(sink->On("engine"), std::vector<std::string>{"level_start_vc2 {\"level_index\":12}"});
  EXPECT_TRUE(eng::Log::CapturedContains("Custom event : level_start_vc2 (level_index = 12)"));
  EXPECT_TRUE(sink->On("service").empty());
}

TEST_F(Firebase_ManagerTest, TheDumpShowsTheDecisionAndTheLastEvents) {
  Firebase_Manager& manager = MakeReadyManager();
  manager.SetLevelStartEvent(1);
  nlohmann::json dump;
  manager.ReportState(dump);
  EXPECT_EQ(dump["analytics"]["canUseService"], true);
  EXPECT_EQ(dump["analytics"]["dependencyStatus"], "Available");
  EXPECT_EQ(dump["analytics"]["sessionTimeoutMinutes"], 30);
  // Stops the test here if the list is empty, because the next line reads its first element.
  ASSERT_EQ(dump["analytics"]["recent"].size(), 1u);
  EXPECT_EQ(dump["analytics"]["recent"][0]["name"], "level_start__vc151");
}

}  // namespace
