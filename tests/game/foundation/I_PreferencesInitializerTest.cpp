/*
 * Checks the first-run preferences by comparing the whole store with an expected snapshot, so a
 * surplus write fails as well as a missing one. Values come in a main block and two newer blocks,
 * each with its own marker key, and a start fills in just the blocks whose marker is absent. A
 * game_start event goes out between the main block and the newer ones. The last fixture instead
 * opens scenes through the installed hook and checks that the initializer runs ahead of the first
 * scene's own components.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/I_PreferencesInitializer.h"
#include "game/foundation/Prefs.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using K = game::PrefKeys;
using game::Prefs;
using testing_support::PrefsTest;
using Snapshot = std::map<std::string, eng::PreferenceStore::Value>;

class RecordingAnalytics : public game::AnalyticsEvents {
 public:
  void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) override {
    events.push_back(std::string(name) + " " + std::string(intParamName) + "=" + std::to_string(value));
    // Runs after the event is recorded, so a callback can look at the store at the moment of
    // sending, or throw to play a failing service.
    if (onEvent) onEvent();
  }
  std::vector<std::string> events;
  std::function<void()> onEvent;
};

std::string BallKey(int n) { return "Ball_" + std::to_string(n) + "_Locked"; }
std::string ChainKey(int n) { return "Chain_" + std::to_string(n) + "_Locked"; }

// The base is taken by value, so the caller's snapshot stays as it was. Where both hold a key, the
// value from writes wins.
Snapshot Overlay(Snapshot base, const Snapshot& writes) {
  for (const auto& [key, value] : writes) base[key] = value;
  return base;
}

// What steps 3 and 4 write.
Snapshot SensitivityBlock() { return {{"First_Time_Run_vc3", 1}, {"ControlSensitivity", 3}}; }
// Balls 10 to 15 belong to this block, while balls 0 to 9 belong to the main one.
Snapshot BallLockBlock() {
  Snapshot writes{{"First_Time_Run_vc17", 1}};
  for (int n = 10; n <= 15; ++n) writes[BallKey(n)] = 1;
  return writes;
}
Snapshot NewerBlocks() { return Overlay(SensitivityBlock(), BallLockBlock()); }

Snapshot FreshInstall() {
  Snapshot all{{"First_Time_Run", 1},
               {"CurrentLevel", 1},
               {"ENDLESS_MODE", 0},
               {"USER_CONTROL", 0},
               {"CanVibrate", 1},
               {"unlockLevel", 1},
               {"CURRENT_PLAYER_BALL_TEX", 0},
               {"CURRENT_PLAYER_CHAIN_TEX", 0},
               {"SOUND_VOLUME", 1.0f},
               {"MUSIC_VOLUME", 0.8f},
               {"Player_Name", std::string("Player")},
               {"Player_Gender", 0},
               {"Total_Diamonds", 40}};
  // Number 0 of the balls and of the chains starts unlocked (0), the others locked (1).
  for (int n = 0; n <= 9; ++n) all[BallKey(n)] = n == 0 ? 0 : 1;
  for (int n = 0; n <= 7; ++n) all[ChainKey(n)] = n == 0 ? 0 : 1;
  return Overlay(all, NewerBlocks());
}

class PreferencesInitializerTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    analytics = std::make_shared<RecordingAnalytics>();
    // Has to be in place before StartInitializer, since the event is sent during that start.
    engine->SetService<game::AnalyticsEvents>(analytics);
  }
  // One start of the initializer's scene.
  void StartInitializer() {
    game::AddPreferencesInitializer(scene());
    Step();
  }
  std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(PreferencesInitializerTest, FreshInstallEndsItsFirstStartWithTheFirstRunValues) {
  StartInitializer();
  EXPECT_EQ(Stored(), FreshInstall());
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"game_start gameStartCounter=1"}));
}

TEST_F(PreferencesInitializerTest, EarlierInstallsGetTheMissingNewerBlocksAndNothingElse) {
  struct Case {
    const char* what;
    Snapshot before;
    Snapshot writes;
  };
  Snapshot veteran = FreshInstall();
  // Both newer markers go along with their values, so both blocks count as not yet run.
  for (const auto& [key, value] : NewerBlocks()) veteran.erase(key);
  // These values differ from the first-run ones, so a main block that wrongly ran again would show
  // up in the comparison.
  veteran.insert_or_assign("CurrentLevel", 23);
  veteran.insert_or_assign("Total_Diamonds", 5);
  veteran.insert_or_assign("Ball_2_Locked", 0);
  veteran.insert_or_assign("SOUND_VOLUME", 0.3f);
  veteran.insert_or_assign("Player_Name", std::string("Ana"));
  veteran.insert_or_assign("PlayerBestScore", 900);
  const Case cases[] = {
      {"only the main marker", {{"First_Time_Run", 1}}, NewerBlocks()},
      {"progress from before both blocks", veteran, NewerBlocks()},
      {"vc3 block already run", Overlay(veteran, {{"First_Time_Run_vc3", 1}, {"ControlSensitivity", 5}}),
       BallLockBlock()},
      {"vc17 block already run, ball 10 won", Overlay(veteran, {{"First_Time_Run_vc17", 1}, {BallKey(10), 0}}),
       SensitivityBlock()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty store, or the markers written by the case before would suppress its
    // blocks. The new store must also be registered again as the service.
    store = eng::PreferenceStore::OpenInMemory();
    engine->SetService<eng::PreferenceStore>(store);
    Seed(c.before);
    StartInitializer();
    // For the case with ball 10 won, this expects Ball_10_Locked to stay 0, while the sensitivity
    // block is still added.
    EXPECT_EQ(Stored(), Overlay(c.before, c.writes));
  }
}

TEST_F(PreferencesInitializerTest, AFirstStartCutShortIsCompletedOnTheNextStart) {
  // What a store holds when the process died after the first writes of a block.
  const Snapshot cutInMainBlock{{"CurrentLevel", 1}, {"ENDLESS_MODE", 0}};
  Snapshot cutInNewerBlock = FreshInstall();
  // A block cut short has no marker yet, so the next start writes it again in full. The marker
  // must therefore be the last thing a block writes; if it came first, ball 15 would never be
  // locked.
  cutInNewerBlock.erase("First_Time_Run_vc17");
  cutInNewerBlock.erase(BallKey(15));
  for (const Snapshot& before : {cutInMainBlock, cutInNewerBlock}) {
    store = eng::PreferenceStore::OpenInMemory();
    engine->SetService<eng::PreferenceStore>(store);
    Seed(before);
    StartInitializer();
    EXPECT_EQ(Stored(), FreshInstall());
  }
}

TEST_F(PreferencesInitializerTest, LaterStartsChangeNothingButStillReportGameStart) {
  StartInitializer();
  const Snapshot afterFirst = Stored();
  StartInitializer();
  StartInitializer();
  EXPECT_EQ(Stored(), afterFirst);
  // The counter stays at 1 on each start; it does not count the starts.
  EXPECT_EQ(analytics->events, std::vector<std::string>(3, "game_start gameStartCounter=1"));
}

TEST_F(PreferencesInitializerTest, GameStartIsSentBetweenTheMainBlockAndTheNewerOnes) {
  // Both flags begin at the value that fails the test, so it cannot pass if the event is never
  // sent.
  bool mainBlockDone = false;
  bool newerBlocksDone = true;
  analytics->onEvent = [&] {
    mainBlockDone = Prefs::Get(K::kTotalDiamonds) == 40;
    newerBlocksDone = Prefs::Exists(K::kFirstTimeRunVc3) || Prefs::Exists(K::kFirstTimeRunVc17);
  };
  StartInitializer();
  EXPECT_TRUE(mainBlockDone);
  EXPECT_FALSE(newerBlocksDone);
}

TEST_F(PreferencesInitializerTest, AFailingAnalyticsEventIsIgnored) {
  // The exception is thrown between the main block and the newer ones, so a full snapshot proves
  // that the start went on after it.
  analytics->onEvent = [] { throw std::runtime_error("analytics down"); };
  StartInitializer();
  EXPECT_EQ(Stored(), FreshInstall());
}

TEST_F(PreferencesInitializerTest, WithoutAnAnalyticsServiceGameStartIsAConsoleLine) {
  engine->SetService<game::AnalyticsEvents>(nullptr);
  StartInitializer();
  // Stops the test here if nothing was logged, because back() on an empty list is undefined.
  ASSERT_FALSE(eng::Log::Captured().empty());
  const eng::Log::Entry& line = eng::Log::Captured().back();
  EXPECT_EQ(line.channel, eng::Log::Channel::Console);
  EXPECT_NE(line.text.find("game_start"), std::string::npos);
  EXPECT_NE(line.text.find("gameStartCounter = 1"), std::string::npos);
}

// Records what a scene's own component sees of "CurrentLevel" while built and when started.
class LevelReader : public eng::Component {
 public:
  // Both defaults are values the test rejects, so a reader whose Awake or Start never ran cannot
  // pass.
  bool existedWhenBuilt = true;
  int levelAtStart = -1;

 protected:
  void Awake() override { existedWhenBuilt = Prefs::Exists(K::kCurrentLevel); }
  void Start() override { levelAtStart = Prefs::Get(K::kCurrentLevel); }
};

// The game as the app sets it up: store, hook, scenes; then one scene is opened first.
class FirstSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    eng::StaticRegistry::Get().ResetAll();
    eng::Log::StartCapture();
    engine = std::make_unique<eng::Engine>(1);
    engine->SetService<eng::PreferenceStore>(std::shared_ptr(eng::PreferenceStore::OpenInMemory()));
    // The hook goes in before a scene is loaded, because it acts on the first one opened.
    game::InstallPreferencesInitializer(engine->scenes());
    for (const char* name : {"1_Startup", "4_GamePlay_L"}) {
      engine->scenes().Register(name, [](eng::Scene& s) { s.CreateEntity("Reader").AddComponent<LevelReader>(); });
    }
  }
  void TearDown() override {
    // The engine goes before the capture stops, so lines it may log while shutting down are still
    // captured.
    engine.reset();
    eng::Log::StopCapture();
  }
  std::unique_ptr<eng::Engine> engine;
};

TEST_P(FirstSceneTest, TheInitializerLeadsTheFirstSceneOpenedAndOnlyThatOne) {
  engine->scenes().LoadScene(GetParam());
  eng::Scene& first = *engine->scenes().activeScene();
  ASSERT_FALSE(first.RootEntities().empty());
  // Being the first root matters: the reader's Start can rely on the stored values only if the
  // initializer's runs before it.
  EXPECT_EQ(first.RootEntities().front()->name(), "PreferencesInitializer");
  EXPECT_NE(first.RootEntities().front()->GetComponent<game::I_PreferencesInitializer>(), nullptr);
  engine->Tick();
  const LevelReader& reader = *first.FindEntity("Reader")->GetComponent<LevelReader>();
  // The key is still absent in the reader's Awake and holds 1 by its Start, so the preferences are
  // written between the two. Components in the first scene must not read them in Awake.
  EXPECT_FALSE(reader.existedWhenBuilt);
  EXPECT_EQ(reader.levelAtStart, 1);

  // Opens whichever of the two scenes was not first, to show that the hook adds the initializer
  // once and not per scene.
  engine->scenes().LoadScene(std::string(GetParam()) == "1_Startup" ? "4_GamePlay_L" : "1_Startup");
  EXPECT_EQ(engine->scenes().activeScene()->FindEntity("PreferencesInitializer"), nullptr);
}

// Runs with either scene first, since the hook must not depend on the start-up scene being the one
// opened.
INSTANTIATE_TEST_SUITE_P(OpenedFirst, FirstSceneTest, ::testing::Values("1_Startup", "4_GamePlay_L"));

}  // namespace
