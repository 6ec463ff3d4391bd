// The level manager after the fourth stage: the level-complete panel with its reward track and treasure box,
// the unlocking of levels and of endless mode, the special levels, the choice of the next scene and the
// treasure video.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/services/Ads_Manager.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LevelAnalytics.h"
#include "game/services/RewardedVideoRouting.h"
#include "tests/game/levels/ManagerFixture.h"

namespace manager_test {
namespace {

using game::Manager_Menu;
using game::PrefKeys;
using game::Prefs;

// Completes levels through the manager and checks what that leaves behind: the panel shown, the
// reward area, stored prefs, the run's static counters, log lines and the scene built next.
// Complete() is the usual route: it builds a level, plays it and calls the panel method, after
// which a test reads the manager or steps more frames to let delayed calls fire. Prefs outlive a
// rebuild within one test, which is how replays see an opened box and why loops set again the
// values a case depends on. Small doubles for the two analytics channels record or throw. The last
// tests add a real ad manager, so that the video's ending reaches the treasure box by the game's
// own path.
class ThrowingEvents final : public game::AnalyticsEvents {
 public:
  // Fails on whatever event is sent, so a test can check that the exception does not escape into
  // the completion sequence.
  void LogCustomEvent(std::string_view, std::string_view, int) override { throw std::runtime_error("offline"); }
};

// Keeps the level numbers of completions and failures in the order they arrive. Start events are
// dropped because the tests compare the two lists exactly and look at endings alone.
class RecordingLevelAnalytics final : public game::LevelAnalytics {
 public:
  void SetLevelStartEvent(int) override {}
  void SetLevelCompleteEvent(int level) override { completed.push_back(level); }
  void SetLevelFailEvent(int level) override { failed.push_back(level); }
  void SetStageStartEvent(int, int) override {}
  std::vector<int> completed;
  std::vector<int> failed;
};

// The reward balls of the six groups of levels 1..30, by group.
constexpr int kGroupBalls[] = {1, 2, 5, 6, 7, 10};

class LevelCompleteTest : public ManagerTest {
 protected:
  // Sets the baseline the tests rely on: the six balls locked, the player on level 1, the level 30
  // unlock still to be paid for (1 means open), and no Internet, which keeps the rating panel
  // away. A test needing something else must change it after this has run.
  void SetUp() override {
    ManagerTest::SetUp();
    for (int ball : kGroupBalls) Prefs::Set(PrefKeys::BallLocked(ball), 1);
    Prefs::Set(PrefKeys::kCurrentLevel, 1);
    Prefs::Set(PrefKeys::kUnlockLevel, 1);
    game::I_InternetConnect::isInternetAvailable = false;
  }

  // Plays `level` for a second and completes it.
  void Complete(int level) {
    BuildAndPlay(level);
    // Sixty fixed steps make one second, enough for currentTimeInSmallUnits to rise above zero.
    // The panel method is then called directly, without the exit from stage 4 and its wait.
    Step(60);
    manager->ShowLevelCompletePanel();
  }

  // Which of the six reward-area objects show, in the order rewardAnimObjects, noRewardObjs, platformObj,
  // getButton, nextButton, noThanksButton.
  std::vector<bool> RewardArea() const {
    return {Active(manager->rewardAnimObjects), Active(manager->noRewardObjs), Active(manager->platformObj),
            Active(manager->getButton),         Active(manager->nextButton),   Active(manager->noThanksButton)};
  }

  // Returns 1 while the ball is locked and 0 once it has been unlocked.
  static int Locked(int ball) { return Prefs::Get(PrefKeys::BallLocked(ball)); }

  // Registers the three play scenes a Next button can lead to; the name of the one built lands in `built`.
  void RegisterPlayScenes() {
    for (const char* name : {"4_GamePlay_L", "5_GamePlay_Boss", "6_BonusLevel"}) {
      // The name is captured by value because the builder runs later, when the loop variable is
      // gone. As `built` is written by the builder alone, it stays empty if no registered scene is
      // loaded.
      engine->scenes().Register(name, [this, name](eng::Scene&) { built = name; });
    }
  }

  std::string built;
};

// Reward animation and Next button, with the box still shut. The getButton entry is false here, so
// a change that shows that button breaks the tests comparing against this list.
const std::vector<bool> kRewardWithGet = {true, false, false, false, true, false};
// The state after the box has opened: platformObj joins the reward animation and the Next button.
const std::vector<bool> kRewardWithNext = {true, false, true, false, true, false};
// The state when the group's ball is already unlocked, with noRewardObjs in place of the reward
// animation.
const std::vector<bool> kNoReward = {false, true, false, false, true, false};

// ---------------------------------------------------------------- reward track

TEST_F(LevelCompleteTest, FirstFourLevelsOfAGroupFillTheBarTowardTheLockedBall) {
  // The bar is 20 for each level done in the group, that is 20 * ((level - 1) % 5 + 1). Level 18
  // gives 17 % 5 + 1 = 3, so 60, and its group index 17 / 5 = 3 picks ball 6.
  const struct {
    int level;
    int ball;
    float bar;
  } cases[] = {{1, 1, 20}, {2, 1, 40}, {4, 1, 80}, {9, 2, 80}, {11, 5, 20}, {18, 6, 60}, {22, 7, 40}, {29, 10, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Complete(c.level);
    EXPECT_EQ(RewardArea(), kRewardWithGet);
    EXPECT_EQ(rewardBar->target(), c.bar);
    EXPECT_EQ(Locked(c.ball), 1) << "only the fifth level opens the box";
    EXPECT_FALSE(box->IsTriggerSet("openBox"));
  }
}

TEST_F(LevelCompleteTest, AnUnlockedBallLeavesTheBarEmptyAndShowsNoReward) {
  for (int level : {2, 5, 14, 30}) {
    SCOPED_TRACE(level);
    // Integer division finds the group: level 14 gives 13 / 5 = 2, which is ball 5. Levels 5 and
    // 30 are the interesting cases, since a fifth level would otherwise open the box.
    Prefs::Set(PrefKeys::BallLocked(kGroupBalls[(level - 1) / 5]), 0);
    Complete(level);
    EXPECT_EQ(RewardArea(), kNoReward);
    EXPECT_EQ(rewardBar->target(), 0.0f);
    EXPECT_FALSE(box->IsTriggerSet("openBox"));
  }
}

TEST_F(LevelCompleteTest, LevelFiveOpensTheBoxOnceAndAReplayShowsNoReward) {
  Complete(5);
  EXPECT_EQ(RewardArea(), kRewardWithNext);
  EXPECT_EQ(rewardBar->target(), 100.0f);
  EXPECT_EQ(Locked(1), 0);
  EXPECT_EQ(manager->curentRewardDiscImage.Get()->sprite, discSprites[1]);
  // The animator needs a frame to act on the trigger before its state can be read as "open".
  Step();
  EXPECT_EQ(box->CurrentStateName(), "open");
  Step(180);  // 3 s after the opening, a little short of 3.05 s
  EXPECT_TRUE(box->enabled());
  // Counting the single step above, 181 frames have passed, about 3.02 s. Three more make 184,
  // about 3.07 s, so the box is switched off between the two checks.
  Step(3);
  EXPECT_FALSE(box->enabled()) << "the box keeps its opened pose";

  // The replay builds the level again, which gives an enabled box, but the ball's pref is still 0
  // from the first completion, and that decides that there is no reward.
  Complete(5);
  EXPECT_EQ(RewardArea(), kNoReward);
  EXPECT_EQ(rewardBar->target(), 0.0f);
  EXPECT_TRUE(box->enabled());
}

TEST_F(LevelCompleteTest, EachGroupsFifthLevelUnlocksItsOwnBallWithItsSprite) {
  // With endless mode already unlocked, level 10 takes its plain route here, without the
  // first-time message and score post.
  Prefs::Set(PrefKeys::kEndlessMode, 1);
  for (int group = 0; group < 6; ++group) {
    const int level = 5 * (group + 1);
    const int ball = kGroupBalls[group];
    SCOPED_TRACE(level);
    Complete(level);
    EXPECT_EQ(Locked(ball), 0);
    EXPECT_EQ(manager->curentRewardDiscImage.Get()->sprite, discSprites[static_cast<std::size_t>(ball)]);
    // The balls are listed in ascending order, so a larger number belongs to a later group.
    // Smaller ones were unlocked by earlier rounds of the loop and are not checked.
    for (int other : kGroupBalls) {
      if (other > ball) {
        EXPECT_EQ(Locked(other), 1) << other;
      }
    }
  }
}

TEST_F(LevelCompleteTest, LevelsPastThirtyHaveNoRewardTrack) {
  Prefs::Set(PrefKeys::kCurrentLevel, 35);
  Complete(35);
  EXPECT_EQ(RewardArea(), (std::vector<bool>{false, false, false, false, true, false})) << "only the reset shows";
  EXPECT_EQ(rewardBar->target(), 0.0f);
  // Called directly to test the method's own guard: past level 30 it must neither set the trigger,
  // nor schedule the switching off of the box, nor unlock a ball.
  manager->OpenTreasureBox();
  EXPECT_FALSE(box->IsTriggerSet("openBox"));
  EXPECT_FALSE(manager->IsInvoking("DisableBoxAnim"));
  for (int ball : kGroupBalls) EXPECT_EQ(Locked(ball), 1) << ball;
}

TEST_F(LevelCompleteTest, AShortSkinListIsReportedWhenTheBoxOpens) {
  // Leaves entries 0 to 3. Ball 2 of level 10 still has its sprite, while ball 5 of level 15 lies
  // past the end and must be reported rather than read.
  discSprites.resize(4);
  Complete(10);
  EXPECT_EQ(Locked(2), 0);
  Complete(15);
  EXPECT_TRUE(eng::Log::CapturedContains("allDiscSprites has no entry 5"));
  EXPECT_EQ(Locked(5), 0) << "the ball is unlocked all the same";
}

// ---------------------------------------------------------------- unlocking the next level

TEST_F(LevelCompleteTest, CurrentLevelAdvancesOnlyFromTheHighestLevelAndStopsAt41) {
  // The stored level goes up by one, not to the completed level plus one: 12 stored with level 13
  // done gives 13. A replay below the stored level changes nothing. Level 30 holds its value even
  // with the unlock paid, because paying is what moves it, and 41 is the ceiling.
  const struct {
    int stored;
    int level;
    int after;
  } cases[] = {{5, 5, 6},    {7, 5, 7},    {12, 13, 13}, {30, 30, 30},
               {31, 31, 32}, {40, 40, 41}, {41, 41, 41}, {41, 44, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.stored << " stored");
    Prefs::Set(PrefKeys::kCurrentLevel, c.stored);
    // Marks the unlock as paid, so level 30 completes without the offer. It is set in each round
    // along with the stored level, which the previous round may have raised.
    Prefs::Set(PrefKeys::kUnlockLevel, 0);
    Complete(c.level);
    EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), c.after);
  }
}

TEST_F(LevelCompleteTest, OrdinaryLevelsAdvanceTheRunAndAddTheirTime) {
  // Set before the level is built, because the earlier levels' time has to survive the build for
  // the sum below to hold.
  Manager::accumulativeTimeBasedScore = 200;
  Complete(7);
  const int units = manager->currentTimeInSmallUnits;
  // Without this check a level that counted no time would let the sum pass while adding nothing.
  ASSERT_GT(units, 0);
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kLevelCompletePanel});
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 8);
  EXPECT_EQ(Manager::accumulativeTimeBasedScore, 200 + units);
  EXPECT_FALSE(Active(manager->ratePannel));
  EXPECT_FALSE(Active(manager->endlessModeMessageObj));
}

// ---------------------------------------------------------------- level 3: rating

TEST_F(LevelCompleteTest, LevelThreeAsksForARatingOnlyOnline) {
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "offline");
    game::I_InternetConnect::isInternetAvailable = online;
    Complete(3);
    EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 4);
    EXPECT_EQ(Active(manager->ratePannel), online);
    EXPECT_EQ(manager->currentPanel, Manager::kLevelCompletePanel);
  }
  // The loop ends with the online round, so the manager in use here is the one whose rating panel
  // is open.
  manager->OnRateLaterClick();
  EXPECT_FALSE(Active(manager->ratePannel));
}

TEST_F(LevelCompleteTest, LevelThreeLeadsToTheBonusScene) {
  RegisterPlayScenes();
  Complete(3);
  manager->LoadNextLevel();
  EXPECT_EQ(manager->currentPanel, Manager::kLevelCompletePanel) << "this route shows no loading panel";
  // No pending load is kept, since this route goes to the bonus scene without the progress
  // display. The selected level is already 4, ready for when the bonus flight is over.
  EXPECT_EQ(manager->pendingLoad(), nullptr);
  Step(20);
  EXPECT_EQ(built, "6_BonusLevel");
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 4);
}

// ---------------------------------------------------------------- level 10: endless mode

TEST_F(LevelCompleteTest, FirstCompletionOfLevelTenUnlocksEndlessWithTheEarlierLevelsScore) {
  Manager::accumulativeTimeBasedScore = 300;
  // Built and stepped by hand instead of through Complete(), so that the kills are set after the
  // build and the time units can be read before the panel method runs.
  BuildAndPlay(10);
  Manager::totalKills = 6;
  Step(60);
  const int units = manager->currentTimeInSmallUnits;
  ASSERT_GT(units, 0);
  manager->ShowLevelCompletePanel();
  EXPECT_EQ(Prefs::Get(PrefKeys::kEndlessMode), 1);
  EXPECT_TRUE(Active(manager->endlessModeMessageObj));
  // The score is taken before this level's units join the run: 6 kills * 300 = 1800. The units are
  // added afterwards, so the run's time ends at 300 + units and is not reset as it is at game
  // over.
  EXPECT_EQ(manager->totalScoreForCurrentLevel, 6 * 300) << "without level 10's own time";
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalScoreBefBossLevel), 1800);
  EXPECT_TRUE(eng::Log::CapturedContains("Leaderboard post : 1800 to the level board"));
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 11);
  EXPECT_EQ(Manager::accumulativeTimeBasedScore, 300 + units);
  // The message lasts one second: it is still up at frame 59 and gone by frame 61.
  Step(59);
  EXPECT_TRUE(Active(manager->endlessModeMessageObj));
  Step(2);
  EXPECT_FALSE(Active(manager->endlessModeMessageObj));
}

TEST_F(LevelCompleteTest, LaterCompletionsOfLevelTenJustAdvance) {
  Prefs::Set(PrefKeys::kEndlessMode, 1);
  // An arbitrary marker: had the first-time branch run again, it would have replaced 77 with a new
  // score.
  Prefs::Set(PrefKeys::kTotalScoreBefBossLevel, 77);
  Manager::totalKills = 4;
  Complete(10);
  EXPECT_FALSE(eng::Log::CapturedContains("Leaderboard post"));
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 11);
  EXPECT_FALSE(Active(manager->endlessModeMessageObj));
  EXPECT_EQ(Prefs::Get(PrefKeys::kTotalScoreBefBossLevel), 77);
  EXPECT_FALSE(manager->IsInvoking("DeActEndlessMessage"));
}

// ---------------------------------------------------------------- level 30: the paid unlock

TEST_F(LevelCompleteTest, LevelThirtyWithTheUnlockOpenShowsTheOfferAndStays) {
  // The unlock pref is still 1 from SetUp, so the offer takes the place of the level-complete
  // panel, and neither the stored nor the selected level moves until the player pays.
  Prefs::Set(PrefKeys::kCurrentLevel, 30);
  Complete(30);
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kUnlockMoreLevelsPanel});
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 30);
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 30);
}

TEST_F(LevelCompleteTest, PayingForTheUnlockLoadsLevelThirtyOne) {
  RegisterPlayScenes();
  Prefs::Set(PrefKeys::kCurrentLevel, 30);
  Complete(30);
  // Stands for the successful payment: it raises both the selected and the stored level from 30 to
  // 31 and starts loading the level scene.
  manager->loadUnlockedLevel();
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 31);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 31);
  Step(20);
  EXPECT_EQ(built, "4_GamePlay_L");
}

TEST_F(LevelCompleteTest, AStoredLevelBeyondTheTableIsReadAsTheLastSoRaisingItCannotOverflow) {
  RegisterPlayScenes();
  // Written straight to the store to get past Prefs. This is the largest int, so adding one to the
  // raw value would overflow. Prefs reads it as 60, the raise stores 60 + 1 = 61, and the next
  // read is again limited to 60.
  store->SetInt("CurrentLevel", 2147483647);
  Complete(30);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 60);
  manager->loadUnlockedLevel();
  EXPECT_EQ(store->GetInt("CurrentLevel"), 61);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 60);
  EXPECT_TRUE(eng::Log::CapturedContains("stored CurrentLevel 2147483647 is out of range 0..60; using 60"));
}

TEST_F(LevelCompleteTest, OnceUnlockedLevelThirtyAdvancesWithoutTouchingCurrentLevel) {
  // With the unlock paid, level 30 selects 31 like an ordinary level, yet the stored level stays
  // at 30.
  Prefs::Set(PrefKeys::kUnlockLevel, 0);
  Prefs::Set(PrefKeys::kCurrentLevel, 30);
  Complete(30);
  EXPECT_EQ(manager->currentPanel, Manager::kLevelCompletePanel);
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 31);
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 30);
}

TEST_F(LevelCompleteTest, UnlockPanelButtonShowsPanelEight) {
  Build(31);
  manager->showUnlockMoreLevelPanel();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kUnlockMoreLevelsPanel});
}

// ---------------------------------------------------------------- level 41 onward: end of content

TEST_F(LevelCompleteTest, FromLevel41TheGameOverPanelAnnouncesMoreLevels) {
  for (int level : {41, 60}) {
    SCOPED_TRACE(level);
    // A new recorder for each level, so the list holds this round's completion alone. The log is
    // cleared for the same reason.
    auto service = std::make_shared<RecordingLevelAnalytics>();
    engine->SetService<game::LevelAnalytics>(service);
    eng::Log::ClearCaptured();
    Prefs::Set(PrefKeys::kCurrentLevel, 41);
    Complete(level);
    EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kGameOverPanel});
    EXPECT_EQ(TextOf(manager->panelTitle), "MORE LEVELS\nCOMING SOON");
    EXPECT_EQ(TextOf(manager->dialogBoxTitle), "PLAY AGAIN");
    EXPECT_FALSE(Active(manager->restartButton));
    EXPECT_TRUE(Active(manager->endlessModeButton));
    EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, level);
    EXPECT_EQ(service->completed, std::vector<int>{level});
    // The game over panel is borrowed for the announcement, but the level was won: analytics must
    // see a completion, and no failure event may be sent.
    EXPECT_TRUE(service->failed.empty());
    EXPECT_FALSE(eng::Log::CapturedContains("levelFail"));
  }
}

// ---------------------------------------------------------------- next scene

TEST_F(LevelCompleteTest, NextButtonChoosesBonusBossOrLevelScene) {
  const struct {
    int completed;
    std::string scene;
  } cases[] = {{7, "6_BonusLevel"}, {13, "6_BonusLevel"}, {17, "6_BonusLevel"},    {26, "6_BonusLevel"},
               {4, "4_GamePlay_L"}, {8, "4_GamePlay_L"},  {11, "5_GamePlay_Boss"}, {23, "4_GamePlay_L"}};
  Prefs::Set(PrefKeys::kEndlessMode, 1);
  // The table is indexed from zero, so level n is entry n - 1. Completing 11 therefore leads to
  // the boss scene, while completing 13 goes to the bonus scene although level 14 is marked as a
  // boss level.
  levels.levelNumber[11].isBossLevel = true;  // level 12
  levels.levelNumber[13].isBossLevel = true;  // level 14: its bonus flight comes first
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completed);
    RegisterPlayScenes();
    // Cleared so that a scene name from the previous round cannot satisfy this one.
    built.clear();
    Complete(c.completed);
    manager->LoadNextLevel();
    Step(20);
    EXPECT_EQ(built, c.scene);
  }
}

TEST_F(LevelCompleteTest, ANextSceneTheGameDoesNotHoldLeavesThePlayerOnThePanelWithALine) {
  // Just the ordinary level scene exists, so the bonus scene due after level 3 is missing. An
  // empty `built` then shows that the manager does not fall back to the scene it could load.
  engine->scenes().Register("4_GamePlay_L", [this](eng::Scene&) { built = "4_GamePlay_L"; });
  Complete(3);
  eng::Log::ClearCaptured();
  manager->CallMethod("LoadNextLevel");
  Step(20);
  EXPECT_EQ(built, "");
  EXPECT_EQ(manager->currentPanel, game::GamePlayManager_Levels::kLevelCompletePanel);
  EXPECT_TRUE(eng::Log::CapturedContains("No scene \"6_BonusLevel\" yet"));
}

// ---------------------------------------------------------------- analytics

TEST_F(LevelCompleteTest, SendsTheLevelCompleteEventsOfBothChannels) {
  auto service = std::make_shared<RecordingLevelAnalytics>();
  engine->SetService<game::LevelAnalytics>(service);
  Complete(12);
  EXPECT_TRUE(eng::Log::CapturedContains("Custom event : level_complete_vc2 (level_index = 12)"));
  EXPECT_EQ(service->completed, std::vector<int>{12});
}

TEST_F(LevelCompleteTest, AFailingAnalyticsChannelDoesNotStopTheUnlock) {
  // The custom event throws while the second channel works. The completion must still be recorded
  // there, and both the stored and the selected level must still reach 2.
  engine->SetService<game::AnalyticsEvents>(std::make_shared<ThrowingEvents>());
  auto service = std::make_shared<RecordingLevelAnalytics>();
  engine->SetService<game::LevelAnalytics>(service);
  Complete(1);
  EXPECT_EQ(service->completed, std::vector<int>{1});
  EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), 2);
  EXPECT_EQ(Manager_Menu::_levelSelectedToPlay, 2);
}

// ---------------------------------------------------------------- skin pop-up

TEST_F(LevelCompleteTest, SkinPopUpShowsTheChosenBallThenPutsItOnThePlayer) {
  Build(5);
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, 6);
  manager->ShowSkinUnlockMessage();
  EXPECT_TRUE(Active(manager->skinPopUpObj));
  EXPECT_EQ(manager->popUpDiscImage.Get()->sprite, discSprites[6]);
  // Checked before the delay is over, so the later match proves that the pop-up put the sprite on
  // the player and that it was not there from the start.
  EXPECT_NE(manager->playerDiscRenderer.Get()->sprite, discSprites[6]);
  Step(89);  // just short of 1.5 s
  EXPECT_FALSE(Active(manager->assignEffect));
  // Frame 91 is just past 1.5 s, or 90 frames. The effect and the player's new sprite are expected
  // together.
  Step(2);
  EXPECT_TRUE(Active(manager->assignEffect));
  EXPECT_EQ(manager->playerDiscRenderer.Get()->sprite, discSprites[6]);
}

// ---------------------------------------------------------------- treasure video

TEST_F(LevelCompleteTest, TreasureVideoOfflineSaysSoForHalfASecond) {
  Complete(2);
  // SetUp left the game offline, so the request ends in a message, which is cleared after half a
  // second, or 30 frames, and the ball stays locked.
  manager->OnGetButtonClick();
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "No Internet connection");
  Step(29);
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "No Internet connection");
  Step(2);
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "");
  EXPECT_EQ(Locked(1), 1);
}

TEST_F(LevelCompleteTest, ANewStatusCancelsTheOldOnesReset) {
  Build(2);
  manager->ShowVideoStatus("first");
  manager->Invoke("ResetVideoStatus", 0.5f);
  Step(10);
  // The first reset was due at frame 30 and this comes at frame 10. The 60 frames that follow run
  // well past it, so the text would be empty if the old reset were still pending.
  manager->ShowVideoStatus("second");
  Step(60);
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "second");
}

TEST_F(LevelCompleteTest, TheAdManagerOpensTheBoxByName) {
  Complete(2);
  // The method is found by its name as a string, so renaming it without its registration would
  // break the call. Level 2 had the bar at 40; opening the box takes it to 100 although this is
  // not a fifth level.
  ASSERT_TRUE(manager->CallMethod("OpenTreasureBox"));
  EXPECT_EQ(Locked(1), 0);
  EXPECT_EQ(RewardArea(), kRewardWithNext);
  EXPECT_EQ(rewardBar->target(), 100.0f);
  EXPECT_TRUE(box->IsTriggerSet("openBox"));
}

// With the ad manager and our local networks, as the game runs them: the box opens however the video ends.
class TreasureVideoTest : public LevelCompleteTest {
 protected:
  // An online ad manager whose networks behave as `settings` says; it survives the level scene's load.
  void StartAds(const game::AdsConfig& settings) {
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::On));
    game::I_InternetConnect::isInternetAvailable = true;
    eng::Entity& holder = scene().CreateEntity("Ads_Manager");
    // The holder stays inactive while the component is added and configured, so the settings are
    // in place before it starts. The step at the end gives it a frame to do so.
    holder.SetActive(false);
    holder.AddComponent<game::Ads_Manager>().config = settings;
    holder.SetActive(true);
    Step();
  }

  // Returns false when no close button is active, so it has to be called while the ad is on
  // screen.
  static bool PressAdClose() {
    eng::Entity* close = eng::Engine::Current().FindActiveEntity("adCloseButton");
    eng::Button* button = close ? close->GetComponent<eng::Button>() : nullptr;
    return button && button->Press();
  }
};

TEST_F(TreasureVideoTest, TheBoxOpensWhetherTheVideoIsWatchedSkippedOrFails) {
  enum class Ending { Watched, Skipped, Failed };
  const struct {
    const char* name;
    Ending ending;
  } cases[] = {{"watched", Ending::Watched}, {"skipped", Ending::Skipped}, {"failed", Ending::Failed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the fixture by hand so that each ending begins with a locked ball and a new engine.
    // The calls stay paired with the SetUp and TearDown that the test framework makes around the
    // test.
    TearDown();
    SetUp();
    game::AdsConfig settings;
    settings.vantor.fail = c.ending == Ending::Failed;
    StartAds(settings);
    Complete(2);
    Step(90);  // both networks have loaded
    manager->OnGetButtonClick();
    EXPECT_EQ(Prefs::Get(PrefKeys::kRewardedAdCallingPoint), game::RewardedVideoRouting::kTreasureBox);
    EXPECT_EQ(TextOf(manager->videoStatusTextField), "");
    Step(30);
    // A failed video may already have opened the box by now, so the check is limited to the
    // endings that are still playing.
    if (c.ending != Ending::Failed) {
      EXPECT_EQ(Locked(1), 1) << "not while the video plays";
    }
    if (c.ending == Ending::Skipped) {
      ASSERT_TRUE(PressAdClose());
    }
    // Five seconds of frames let the video run to its end. The few steps after it give the result
    // time to reach the manager and the box time to enter its open state.
    if (c.ending == Ending::Watched) Step(60 * 5);
    Step(5);
    EXPECT_EQ(Locked(1), 0);
    EXPECT_EQ(RewardArea(), kRewardWithNext);
    EXPECT_EQ(rewardBar->target(), 100.0f);
    EXPECT_EQ(box->CurrentStateName(), "open");
    EXPECT_EQ(manager->curentRewardDiscImage.Get()->sprite, discSprites[1]);
  }
}

TEST_F(TreasureVideoTest, NoVideoReadySaysSoForASecondAndLeavesTheBoxShut) {
  game::AdsConfig settings;
  // Neither network has an ad to offer, unlike the `fail` setting above, where a video is
  // requested and then fails.
  settings.vantor.fill = false;
  settings.admob.fill = false;
  StartAds(settings);
  Complete(2);
  Step(90);
  // Zeroed after the level is complete, so a value other than 0 below could come just from the
  // button click. Nothing may be routed when no video is shown.
  Prefs::Set(PrefKeys::kRewardedAdCallingPoint, 0);
  manager->OnGetButtonClick();
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "No Ad Available.\nTry Again.");
  EXPECT_EQ(Prefs::Get(PrefKeys::kRewardedAdCallingPoint), 0);
  Step(59);
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "No Ad Available.\nTry Again.");
  Step(2);
  EXPECT_EQ(TextOf(manager->videoStatusTextField), "");
  EXPECT_EQ(Locked(1), 1);
  EXPECT_EQ(RewardArea(), kRewardWithGet);
}

}  // namespace
}  // namespace manager_test
