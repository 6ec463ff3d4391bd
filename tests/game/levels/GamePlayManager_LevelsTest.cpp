// The level manager when the level scene is created and starts: level choice, level data, background,
// texts, flags, the numbered panels and the intro.
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/services/LevelAnalytics.h"
#include "tests/game/levels/ManagerFixture.h"
#include "tests/support/GlmExpect.h"

namespace manager_test {
namespace {

using game::Manager_Menu;

// Counts matches where CapturedContains only says whether there is one, so a test can demand
// exactly one report. Entries of other channels are passed over, and entries captured earlier
// count too unless the log is cleared first.
int DiagnosticsContaining(const std::string& fragment) {
  int count = 0;
  for (const auto& entry : eng::Log::Captured()) {
    if (entry.channel == eng::Log::Channel::Diagnostic && entry.text.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

// An analytics channel that fails on each custom event, to show that the exception does not get
// out of the manager.
class ThrowingEvents final : public game::AnalyticsEvents {
 public:
  void LogCustomEvent(std::string_view, std::string_view, int) override { throw std::runtime_error("offline"); }
};

// Writes each call as a short text into one list, so a single comparison checks kind, numbers,
// order and count. A stage start of level 12, stage 1 becomes "stage 12/1".
class RecordingLevelAnalytics final : public game::LevelAnalytics {
 public:
  void SetLevelStartEvent(int level) override { calls.push_back("start " + std::to_string(level)); }
  void SetLevelCompleteEvent(int level) override { calls.push_back("complete " + std::to_string(level)); }
  void SetLevelFailEvent(int level) override { calls.push_back("fail " + std::to_string(level)); }
  void SetStageStartEvent(int level, int stage) override {
    calls.push_back("stage " + std::to_string(level) + "/" + std::to_string(stage));
  }
  std::vector<std::string> calls;
};

using GamePlayManagerLevelsCreation = ManagerTest;

TEST_F(GamePlayManagerLevelsCreation, PublishesItselfAndMarksLevelMode) {
  // Put to false first, so that the true below can only come from the build.
  Manager_Menu::_IsLevelModeSelected = false;
  Build(7);
  EXPECT_EQ(Manager::_Instance.get(), manager);
  EXPECT_TRUE(Manager_Menu::_IsLevelModeSelected);
}

// A choice of 0 means that none was made. The default is also written back to the static
// selection, so code that reads it later sees the level that is really played.
TEST_F(GamePlayManagerLevelsCreation, NoLevelChosenPlaysLevel40) {
  Build(0);
  EXPECT_EQ(manager->currentLevel, 40);
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 40);
  EXPECT_EQ(TextOf(manager->initCurrentLevelText), "Level 40");
  EXPECT_EQ(TextOf(manager->currentLevelDisplayField), "40/60");
}

// The bounds are 1 and 60: -3 becomes 1, and 61 becomes 60. The corrected number goes back into
// the static selection as well. 0 is not among the cases because it selects level 40 and is not
// clamped.
TEST_F(GamePlayManagerLevelsCreation, LevelOutsideTheTableIsClampedWithOneDiagnostic) {
  const struct {
    int chosen;
    int played;
  } cases[] = {{-3, 1}, {61, 60}, {1000, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Each row must count its own report only; without this the second row would find two.
    eng::Log::ClearCaptured();
    Build(c.chosen);
    EXPECT_EQ(manager->currentLevel, c.played);
    EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, c.played);
    EXPECT_EQ(DiagnosticsContaining("outside 1..60"), 1);
  }
}

TEST_F(GamePlayManagerLevelsCreation, TakesRiseSpeedSpawnRatesAndVibrationFromTheRun) {
  // Has to be set before Build, which copies it into the manager.
  Manager_Menu::_CanVibrate = true;
  Build(12);
  EXPECT_FLOAT_EQ(manager->riseUpSpeed, kRiseSpeed);
  EXPECT_EQ(manager->powerIncrease_sr, 2);
  EXPECT_EQ(manager->powerDecrease_sr, 3);
  EXPECT_TRUE(manager->canDeviceVibrate);
  EXPECT_EQ(manager->currentScore, 0);
  EXPECT_EQ(TextOf(manager->gpScoreText), "Score : 0");
  EXPECT_EQ(TextOf(manager->lcScoreText), "0");
}

// The four lines stand 100 apart along z, from 112 for k = 1 to 412 for k = 4. position() gives
// world coordinates, so an offset of a parent object would show up here.
TEST_F(GamePlayManagerLevelsCreation, FinishLinesStandAtTheWaveLengthsInWorldSpace) {
  Build(12);
  const eng::Weak<eng::Entity> lines[] = {manager->stage1FinishLine, manager->stage2FinishLine,
                                          manager->stage3FinishLine, manager->stage4FinishLine};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(testing_support::VecNear(lines[k - 1].Get()->transform().position(),
                                         {0.0f, -20.0f, static_cast<float>(100 * k + 12)}));
  }
}

// Level 2 is the nearest level that must already behave like all later ones. showTutorial runs
// opposite to the other flags, and firstTimePlayerHit is true in level 1 too.
TEST_F(GamePlayManagerLevelsCreation, LevelOneHoldsBackTheCrusherAndTheFirstEventFlags) {
  for (int level : {1, 2, 40}) {
    SCOPED_TRACE(level);
    Build(level);
    const bool other = level != 1;
    EXPECT_EQ(manager->showTutorial, !other);
    EXPECT_EQ(Active(manager->crusher), other);
    EXPECT_EQ(manager->firstTimeEnemyChainHit, other);
    EXPECT_EQ(manager->canUpdateTotalKills, other);
    EXPECT_EQ(manager->firstTimeHealthPlus, other);
    EXPECT_EQ(manager->firstTimeHealthMinus, other);
    EXPECT_TRUE(manager->firstTimePlayerHit);
  }
}

// Valid indexes run from 0 to 15. A stored 99 shows the last skin and -2 the first, so a bad
// setting never leads outside the list.
TEST_F(GamePlayManagerLevelsCreation, BallShowsTheStoredSkinClampedToTheSkinsThereAre) {
  const struct {
    int stored;
    int shown;
  } cases[] = {{0, 0}, {3, 3}, {15, 15}, {99, 15}, {-2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    game::Prefs::Set(game::PrefKeys::kCurrentPlayerBallTex, c.stored);
    Build(5);
    EXPECT_EQ(manager->playerDiscRenderer.Get()->sprite, discSprites[static_cast<std::size_t>(c.shown)]);
  }
}

// Checked straight after the build, without a frame: the panel has its texts and buttons before
// anything can open it.
TEST_F(GamePlayManagerLevelsCreation, GameOverPanelStartsAsTryAgain) {
  Build(5);
  EXPECT_FALSE(Active(manager->ratePannel));
  EXPECT_EQ(TextOf(manager->panelTitle), "GAME OVER");
  EXPECT_EQ(TextOf(manager->dialogBoxTitle), "TRY AGAIN");
  EXPECT_TRUE(Active(manager->restartButton));
  EXPECT_FALSE(Active(manager->endlessModeButton));
}

TEST_F(GamePlayManagerLevelsCreation, SendsTheLevelStartEventsOfBothChannels) {
  auto service = std::make_shared<RecordingLevelAnalytics>();
  // Registered before Build, because the start events go out while the level is being set up.
  engine->SetService<game::LevelAnalytics>(service);
  Build(12);
  EXPECT_TRUE(eng::Log::CapturedContains("Custom event : level_start_vc2 (level_index = 12)"));
  // The whole list is compared, so a second start event or an extra stage event would fail as
  // well.
  EXPECT_EQ(service->calls, std::vector<std::string>{"start 12"});
}

// The channels are independent: when the first throws, the second still gets its event and the
// level's texts are still filled in. The same must hold for the stage start sent later.
TEST_F(GamePlayManagerLevelsCreation, AFailingAnalyticsChannelDoesNotStopTheLevel) {
  engine->SetService<game::AnalyticsEvents>(std::make_shared<ThrowingEvents>());
  auto service = std::make_shared<RecordingLevelAnalytics>();
  engine->SetService<game::LevelAnalytics>(service);
  Build(12);
  EXPECT_EQ(service->calls, std::vector<std::string>{"start 12"});
  EXPECT_EQ(TextOf(manager->initCurrentLevelText), "Level 12");
  manager->Stage1StartAnalytics();
  EXPECT_EQ(service->calls.back(), "stage 12/1");
}

// One call sends two events with the level inside the name. They are built differently: the first
// carries the stage as its value, the second the level.
TEST_F(GamePlayManagerLevelsCreation, StageOneStartNamesTheLevelInTheEvent) {
  Build(5);
  manager->Stage1StartAnalytics();
  EXPECT_TRUE(eng::Log::CapturedContains("Custom event : level_5_stage_start_1_vc2 (stage_index = 1)"));
  EXPECT_TRUE(eng::Log::CapturedContains("Analytics event : level5_stage1_start_vc15 (level = 5)"));
}

// ---------------------------------------------------------------- background

struct BackgroundCase {
  int level;
  // Picks which of the two renderers is on; the other must be off.
  bool secondRenderer;
  // An index into newBgSprites when the second renderer is used, otherwise into bgSprites.
  int sprite;
  int color;  // second renderer only
  // True expects one sun and no moon, false one moon and no sun.
  bool sun;
};

// Runs once for each row of the table further down.
class GamePlayManagerLevelsBackground : public ManagerTest, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(GamePlayManagerLevelsBackground, FollowsTheTableForTheLevel) {
  const BackgroundCase& c = GetParam();
  bgColors[0] = {0.9f, 0.9f, 0.9f, 1.0f};  // a colour no row of the second renderer should leave behind
  Build(c.level);
  const eng::SpriteRenderer& first = *manager->bgSpriteRenderer.Get();
  const eng::SpriteRenderer& second = *manager->bgNewSpriteRenderer.Get();
  EXPECT_EQ(first.enabled(), !c.secondRenderer);
  EXPECT_EQ(second.enabled(), c.secondRenderer);
  if (c.secondRenderer) {
    EXPECT_EQ(second.sprite, newBgSprites[static_cast<std::size_t>(c.sprite)]);
    EXPECT_EQ(manager->bgMat->mainColor, bgColors[static_cast<std::size_t>(c.color)]);
  } else {
    EXPECT_EQ(first.sprite, bgSprites[static_cast<std::size_t>(c.sprite)]);
    // Levels on the first renderer get plain white, whatever the colour list holds.
    EXPECT_EQ(manager->bgMat->mainColor, eng::Color::White());
  }
  // The shown objects are counted over both whole lists, so a second sun, or a moon beside the
  // sun, fails too.
  int sunsShown = 0;
  int moonsShown = 0;
  for (const auto& sun : manager->allSunObjs) sunsShown += Active(sun) ? 1 : 0;
  for (const auto& moon : manager->allMoonObjs) moonsShown += Active(moon) ? 1 : 0;
  EXPECT_EQ(sunsShown, c.sun ? 1 : 0);
  EXPECT_EQ(moonsShown, c.sun ? 0 : 1);
}

// The rows stand on both sides of the changes: level 1 uses the second renderer, 2 to 15 the
// first, and 16 and later the second again. On the first renderer the sprite is the remainder of
// (level - 1) divided by 10: level 10 gives 9, level 11 starts over at 0 and level 15 gives 4.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayManagerLevelsBackground,
                         testing::Values(BackgroundCase{1, true, 0, 5, true}, BackgroundCase{2, false, 1, 0, false},
                                         BackgroundCase{10, false, 9, 0, true}, BackgroundCase{11, false, 0, 0, true},
                                         BackgroundCase{15, false, 4, 0, false}, BackgroundCase{16, true, 0, 4, true},
                                         BackgroundCase{17, true, 0, 2, false}, BackgroundCase{27, true, 1, 3, false},
                                         BackgroundCase{28, true, 0, 5, true}, BackgroundCase{30, true, 2, 0, false},
                                         BackgroundCase{38, true, 1, 6, false}, BackgroundCase{40, true, 0, 6, false},
                                         BackgroundCase{41, true, 0, 2, true}, BackgroundCase{60, true, 0, 2, true}));

// Level 9 asks for index 8, but only 0 and 1 are left. The gap is reported once, and the level
// goes on with its renderer switched on.
TEST_F(GamePlayManagerLevelsCreation, ShortBackgroundListsAreReportedNotTrusted) {
  bgSprites.resize(2);
  Build(9);
  EXPECT_EQ(DiagnosticsContaining("allBgSprites has no entry 8"), 1);
  EXPECT_TRUE(manager->bgSpriteRenderer.Get()->enabled());
}

// ---------------------------------------------------------------- panels

using GamePlayManagerLevelsPanels = ManagerTest;

TEST_F(GamePlayManagerLevelsPanels, ShowPanelShowsExactlyTheNamedPanelAndLeavesTheRatingPanel) {
  Build(5);
  for (int panel = 0; panel < Manager::kPanelCount; ++panel) {
    SCOPED_TRACE(panel);
    // Switched on for even numbers and off for odd ones, so both states are seen to survive a
    // panel change.
    manager->ratePannel.Get()->SetActive(panel % 2 == 0);
    manager->ShowPanel(panel);
    EXPECT_EQ(manager->currentPanel, panel);
    EXPECT_EQ(ActivePanels(), std::vector<int>{panel});
    EXPECT_EQ(Active(manager->ratePannel), panel % 2 == 0);
  }
}

// Starts from an open panel, so that a ShowPanel which hid everything before it checked the number
// would be noticed.
TEST_F(GamePlayManagerLevelsPanels, NumbersOutsideTheTableChangeNothing) {
  Build(5);
  manager->ShowPanel(Manager::kPausePanel);
  for (int panel : {-1, 9, 42}) {
    SCOPED_TRACE(panel);
    manager->ShowPanel(panel);
    EXPECT_EQ(manager->currentPanel, Manager::kPausePanel);
    EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kPausePanel});
  }
}

// The wait counts from the frame in which the manager starts: 0.5 s are 30 frames, so after 29 the
// splash still stands and the 30th brings the intro.
TEST_F(GamePlayManagerLevelsPanels, NewRunShowsTheSplashThenTheIntroWithTapToStartAtOnce) {
  Build(5);
  Step();
  EXPECT_EQ(manager->currentPanel, Manager::kSplashPanel);
  EXPECT_EQ(TextOf(manager->startButtonTextField), "TAP TO START");
  EXPECT_TRUE(Active(manager->startButton));
  Step(29);  // 29 frames after the start: just short of 0.5 s
  EXPECT_EQ(manager->currentPanel, Manager::kSplashPanel);
  Step();
  EXPECT_EQ(manager->currentPanel, Manager::kIntroPanel);
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kIntroPanel});
  EXPECT_FALSE(Active(manager->inLightRays));
}

// Earlier units mark a run that goes on from a former level. It skips the splash, opens the intro
// in the first frame and holds the start button back for 120 frames.
TEST_F(GamePlayManagerLevelsPanels, ContinuedRunShowsKeepFloatingAndTheButtonAfterTwoSeconds) {
  Manager::accumulativeTimeBasedScore = 120;
  Build(6);
  Step();
  EXPECT_EQ(manager->currentPanel, Manager::kIntroPanel);
  EXPECT_EQ(TextOf(manager->startButtonTextField), "Keep Floating");
  EXPECT_TRUE(manager->mPlayerAnim.Get()->IsPlaying("PlayerIntro2"));
  EXPECT_TRUE(Active(manager->inLightRays));
  Step(119);  // 119 frames after the start: just short of 2 s
  EXPECT_FALSE(Active(manager->startButton));
  Step();
  EXPECT_TRUE(Active(manager->startButton));
}

TEST_F(GamePlayManagerLevelsPanels, StartButtonBeginsPlay) {
  Build(5);
  // Past the 30 frames of the splash, so play begins from the intro.
  Step(40);
  manager->ShowGamePlayPanel();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kGamePlayPanel});
  EXPECT_TRUE(manager->isControlEnabled);
  EXPECT_FALSE(manager->isPaused);
  EXPECT_TRUE(Active(manager->crusher));
  EXPECT_TRUE(Dump()["addTimeScore"].get<bool>());
  EXPECT_TRUE(testing_support::VecNear(manager->stageTextObjT.Get()->transform().localPosition(), {0, 1400, 0}));
}

// No frame runs after ShowGamePlayPanel, which is what this test is about: the tutorial object is
// on, but the control help that stops the clock comes with the next frame.
TEST_F(GamePlayManagerLevelsPanels, LevelOneStartsPlayThroughTheTutorialWithTheCrusherHeldBack) {
  Build(1);
  Step();
  EXPECT_FALSE(Active(manager->crusher));
  manager->ShowGamePlayPanel();
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);
  EXPECT_TRUE(Active(manager->tutor_Lev_1));
  EXPECT_FALSE(Active(manager->crusher));
  EXPECT_TRUE(manager->showTutorial);
  EXPECT_TRUE(Dump()["addTimeScore"].get<bool>()) << "the clock runs until the control help stops it";
}

// Both must have happened when the call returns, and the collectables must be asked for just once.
TEST_F(GamePlayManagerLevelsPanels, InitialObjectsBringInTheEnemiesAndTheCollectables) {
  Build(5);
  manager->DisplayInitialObjects();
  EXPECT_TRUE(Active(manager->npcManager));
  EXPECT_EQ(collectables->calls, 1);
}

// The field names are a contract: other tests read values such as currentTime and addTimeScore by
// these names, so a renamed field breaks them. A few values are checked, and the rest only for
// being there.
TEST_F(GamePlayManagerLevelsPanels, StateDumpCarriesTheManagersNumbersAndFlags) {
  Build(12);
  Step();
  nlohmann::json dump;
  manager->ReportState(dump);
  const nlohmann::json& m = dump["manager"];
  EXPECT_EQ(m["currentLevel"], 12);
  EXPECT_EQ(m["currentPanel"], 0);
  EXPECT_EQ(m["isPaused"], false);
  EXPECT_FLOAT_EQ(m["riseUpSpeed"].get<float>(), kRiseSpeed);
  for (const char* field :
       {"currentScore", "rewardKillCounter", "currentTime", "currentTimeInSmallUnits", "totalScoreForCurrentLevel",
        "addTimeScore", "currentRiseUpSpeed", "canDeviceVibrate", "isControlEnabled", "showTutorial",
        "firstTimeEnemyChainHit", "firstTimePlayerHit", "firstTimeHealthPlus", "firstTimeHealthMinus",
        "canUpdateTotalKills", "waitForPlayerRaysEntry", "powerIncrease_sr", "powerDecrease_sr"}) {
    EXPECT_TRUE(m.contains(field)) << field;
  }
}

}  // namespace
}  // namespace manager_test
