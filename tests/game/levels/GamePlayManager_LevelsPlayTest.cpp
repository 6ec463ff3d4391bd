// The level manager during play: the clock and the scores of the frame tick, the rise-speed ramps, pause and
// the Back key, hints and sounds.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/game/levels/ManagerFixture.h"

namespace manager_test {
namespace {

using GamePlayManagerLevelsClock = ManagerTest;

// Seconds with their fraction, which exist only in the state dump; the manager's public counter
// holds whole tenths.
float ClockSeconds(const nlohmann::json& dump) { return dump["currentTime"].get<float>(); }

// Runs at 60 frames per second, so the 90 frames after ShowGamePlayPanel are 1.5 s, or about 15
// units. The 90 frames before it must add nothing, because the clock starts with the gameplay
// panel and not with the level.
TEST_F(GamePlayManagerLevelsClock, CountsTenUnitsPerSecondOfPlayOnly) {
  Build(5);
  Step(90);  // splash and intro do not count
  EXPECT_EQ(manager->currentTimeInSmallUnits, 0);
  manager->ShowGamePlayPanel();
  Step(90);
  EXPECT_NEAR(ClockSeconds(Dump()), 1.5f, 1e-4f);
  // The units are the seconds times ten, cut to a whole number and not rounded.
  EXPECT_EQ(manager->currentTimeInSmallUnits, static_cast<int>(ClockSeconds(Dump()) * 10.0f));
  // Ninety float additions can end just below 1.5, and the cut then gives 14 instead of 15, so
  // both are right.
  EXPECT_GE(manager->currentTimeInSmallUnits, 14);
  EXPECT_LE(manager->currentTimeInSmallUnits, 15);
}

// The clock and its units are compared without a tolerance across the 300 paused frames, since not
// even one frame may slip in. ShowGamePlayPanel both starts and resumes play; on a resume it must
// keep the time, so 30 more frames add 0.5 s to the old value.
TEST_F(GamePlayManagerLevelsClock, PauseFreezesTheClockAndResumeGoesOnFromThere) {
  BuildAndPlay(5);
  Step(60);
  manager->ShowPausePanel();
  const float atPause = ClockSeconds(Dump());
  const int unitsAtPause = manager->currentTimeInSmallUnits;
  Step(300);
  EXPECT_FLOAT_EQ(ClockSeconds(Dump()), atPause);
  EXPECT_EQ(manager->currentTimeInSmallUnits, unitsAtPause);
  manager->ShowGamePlayPanel();
  Step(30);
  EXPECT_NEAR(ClockSeconds(Dump()), atPause + 0.5f, 1e-4f);
}

// Row {7, 120} as an example: 30 frames make about 5 units, both time texts then show 125, and the
// total shows 7 * 125 = 875.
TEST_F(GamePlayManagerLevelsClock, TimeTextsShowTheRunsUnitsAndTheTotalIsKillsTimesThem) {
  const struct {
    int kills;
    int earlierUnits;
  } cases[] = {{0, 0}, {0, 250}, {3, 0}, {7, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kills << " kills, " << c.earlierUnits << " earlier units");
    // Both counters are static and outlive a rebuilt manager, so each row sets them anew and does
    // not inherit those of the row before.
    Manager::accumulativeTimeBasedScore = c.earlierUnits;
    BuildAndPlay(5);
    Manager::totalKills = c.kills;
    Step(30);
    const int units = manager->currentTimeInSmallUnits + c.earlierUnits;
    EXPECT_EQ(TextOf(manager->tbsText), std::to_string(units));
    EXPECT_EQ(TextOf(manager->lcTotalTimeText), std::to_string(units));
    // Without kills the product would be 0, so the total falls back to the plain units.
    EXPECT_EQ(TextOf(manager->TotalScoreText), std::to_string(c.kills == 0 ? units : c.kills * units));
  }
}

// Level 1 starts with the counter text empty although the total is already 7. ShowKillsAddAnim
// opens the counter about one second later, and disKillupdate closes it again.
TEST_F(GamePlayManagerLevelsClock, KillsCounterShowsOnlyWhileItMayUpdate) {
  Build(1);  // level 1 holds the counter back until the first kill's animation
  Manager::totalKills = 7;
  Step();
  EXPECT_EQ(TextOf(manager->killsTextGP), "");
  manager->ShowKillsAddAnim();
  // One frame short of a second the text must still be empty; the two single frames after it reach
  // the moment of release and leave one frame for the text to be written.
  Step(59);
  EXPECT_EQ(TextOf(manager->killsTextGP), "");
  Step();
  Step();
  EXPECT_EQ(TextOf(manager->killsTextGP), "7/500");
  // The text stays at the last value shown while the total goes on to 8, so a held-back counter is
  // stale but not cleared.
  manager->disKillupdate();
  Manager::totalKills = 8;
  Step();
  EXPECT_EQ(TextOf(manager->killsTextGP), "7/500");
  manager->nf();
  EXPECT_TRUE(Active(manager->killsAddingObj));
  Step(62);
  EXPECT_EQ(TextOf(manager->killsTextGP), "8/500");
}

// ---------------------------------------------------------------- milestones

using GamePlayManagerLevelsMilestones = ManagerTest;

// 1000 earlier units times 60 kills pass 5,000 and 50,000 but not 100,000. Two rows are due in the
// same frame, yet each frame shows just one, so no message is overwritten before it has been seen.
TEST_F(GamePlayManagerLevelsMilestones, ShowOnePerFrameInOrderWhileTheClockRuns) {
  Manager::accumulativeTimeBasedScore = 1000;
  Manager::totalKills = 60;  // 60 000 and more: the first two rows hold at once
  Build(5);
  Step(5);
  EXPECT_EQ(Manager::nextAchievementNumber, 1) << "nothing while the clock is stopped";
  manager->ShowGamePlayPanel();
  Step();
  EXPECT_EQ(TextOf(achievement->messageTextField), "5,000 Score");
  EXPECT_FLOAT_EQ(achievement->messageTextField.Get()->fontSize, 50.0f);
  EXPECT_TRUE(Active(achievement->achEffect));
  Step();
  EXPECT_EQ(TextOf(achievement->messageTextField), "50,000 Score");
  // These frames add only a unit or two, about 60,100 in total, so the counter rests at 3, the
  // first row not yet reached.
  Step(10);
  EXPECT_EQ(Manager::nextAchievementNumber, 3);
}

// 100,000 units times 200 kills make 20,000,000, above the last row of 10,000,000, so seven frames
// in a row bring one message each.
TEST_F(GamePlayManagerLevelsMilestones, RunOutAfterTheSeventhUntilTheAppRestarts) {
  Manager::accumulativeTimeBasedScore = 100000;
  Manager::totalKills = 200;  // twenty million: every row holds
  BuildAndPlay(5);
  std::vector<std::string> shown;
  std::vector<float> sizes;
  // Ten frames leave three spare after the seventh message, to show that nothing follows it.
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    const eng::Text& text = *achievement->messageTextField.Get();
    // A message that stands for several frames is recorded once; only a changed text counts as a
    // new one.
    if (shown.empty() || shown.back() != text.text) {
      shown.push_back(text.text);
      sizes.push_back(text.fontSize);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5,000 Score", "50,000 Score", "100,000 Score", "200,000 Score",
                                             "1,000,000 Score", "5,000,000 Score", "10,000,000 Score"}));
  // Paired with the texts by index: the longer the number, the smaller the font.
  EXPECT_EQ(sizes, (std::vector<float>{50, 50, 49, 49, 48, 48, 47}));
  // One past the last row. The counter is static, so the next level starts with it at 8 and finds
  // no row left to show.
  EXPECT_EQ(Manager::nextAchievementNumber, 8);
  // A later level of the same app run shows none again.
  achievement->messageTextField.Get()->text.clear();
  BuildAndPlay(6);
  Step(5);
  EXPECT_EQ(TextOf(achievement->messageTextField), "");
}

// 1000 units times 10 kills pass only the 5,000 row. With its message object gone the row still
// counts as done, so the counter goes from 1 to 2 and does not stick there or fail on the missing
// component.
TEST_F(GamePlayManagerLevelsMilestones, ACountWithoutTheMessageComponentStillMovesOn) {
  Manager::accumulativeTimeBasedScore = 1000;
  Manager::totalKills = 10;
  BuildAndPlay(5);
  achievement->entity().Destroy();
  Step(3);
  EXPECT_EQ(Manager::nextAchievementNumber, 2);
}

// ---------------------------------------------------------------- rise speed

using GamePlayManagerLevelsRiseSpeed = ManagerTest;

// The targets include values that steps of 0.1 cannot hit: 1.25 and 0.35 lie between two steps,
// and 0.05 is less than a single one. For 0.05 the speed starts at 0.1, above the target, and the
// next change sets it to exactly 0.05.
TEST_F(GamePlayManagerLevelsRiseSpeed, ClimbsATenthEveryTenthOfASecondAndEndsExactlyOnTheTarget) {
  for (float target : {1.25f, 0.35f, 2.0f, 0.05f}) {
    SCOPED_TRACE(target);
    Build(5);
    Step();
    // Must come after Build, which puts the level's own rise speed into this field, and before
    // ShowGamePlayPanel, which takes the first step inside the call.
    manager->riseUpSpeed = target;
    manager->ShowGamePlayPanel();
    EXPECT_NEAR(manager->currentRiseUpSpeed, 0.1f, 1e-5f) << "the first step comes at once";
    // Entry 0 is the speed before any frame has run, so index i is the speed after i frames and
    // the first interval is measured too.
    std::vector<float> speeds{manager->currentRiseUpSpeed};
    // Ten seconds are ample: 2.0 needs about 20 steps of six frames, or 120 frames.
    for (int i = 0; i < 600; ++i) {
      Step();
      speeds.push_back(manager->currentRiseUpSpeed);
    }
    EXPECT_EQ(speeds.back(), target);
    // Every change before the last is a step of 0.1, six frames after the one before.
    int lastChange = 0;
    for (std::size_t i = 1; i < speeds.size(); ++i) {
      if (speeds[i] == speeds[i - 1]) continue;
      // The change that lands on the target may be smaller than a step or go downwards, so only
      // its timing is checked, not its size.
      if (speeds[i] != target) {
        EXPECT_NEAR(speeds[i] - speeds[i - 1], 0.1f, 1e-4f) << "frame " << i;
      }
      EXPECT_EQ(static_cast<int>(i) - lastChange, 6) << "frame " << i;
      lastChange = static_cast<int>(i);
    }
    // The speed may pass the target by less than one step before it settles.
    EXPECT_LE(*std::max_element(speeds.begin(), speeds.end()), target + 0.1f + 1e-4f);
  }
}

// The ramp down mirrors the climb: a first step of 0.1 inside SetMinSpeedOnBlackHoleHit, further
// steps over the following frames, then an exact 0.
TEST_F(GamePlayManagerLevelsRiseSpeed, RampsDownToExactlyZeroAndStopsTheClimb) {
  BuildAndPlay(5);
  Step(30);  // half way up
  const float reached = manager->currentRiseUpSpeed;
  // Stops the test if the climb has not come far enough, since a ramp down from a low speed would
  // have hardly any steps to check.
  ASSERT_GT(reached, 0.3f);
  manager->SetMinSpeedOnBlackHoleHit();
  EXPECT_NEAR(manager->currentRiseUpSpeed, reached - 0.1f, 1e-4f);
  // Steps of 0.1 down; the last one may pass below 0 by less than a step before the speed settles on 0.
  float previous = manager->currentRiseUpSpeed;
  for (int i = 0; i < 200; ++i) {
    Step();
    const float now = manager->currentRiseUpSpeed;
    // Unchanged frames lie between two steps, and the final jump to 0 can have another size;
    // neither is a step of 0.1.
    if (now != previous && now != 0.0f) {
      EXPECT_NEAR(previous - now, 0.1f, 1e-4f) << "frame " << i;
      EXPECT_GT(now, -0.1f) << "frame " << i;
    }
    previous = now;
  }
  EXPECT_EQ(manager->currentRiseUpSpeed, 0.0f);
  // Neither repeating call may stay scheduled, or the speed would leave 0 again later.
  EXPECT_FALSE(manager->IsInvoking("SetMaxRiseSpeed"));
  EXPECT_FALSE(manager->IsInvoking("SetMinRiseSpeed"));
}

// Three frames after the revive panel the ramp down is still under way, so the revival meets it in
// the middle. If it stayed scheduled beside the new climb, the two would pull the speed in
// opposite directions and it would not reach kRiseSpeed.
TEST_F(GamePlayManagerLevelsRiseSpeed, ResumingCancelsTheRampDownAndClimbsAgain) {
  BuildAndPlay(5);
  Step(120);
  manager->ShowRevivePanel();
  Step(3);
  manager->OnSuccesfullRevival();
  EXPECT_FALSE(manager->IsInvoking("SetMinRiseSpeed"));
  Step(300);
  EXPECT_EQ(manager->currentRiseUpSpeed, kRiseSpeed);
}

// ---------------------------------------------------------------- pause and Back key

using GamePlayManagerLevelsPause = ManagerTest;

// With 3 kills and 60 frames of play, about 10 units on top of the earlier 40, the pause panel
// shows 3 * 50 = 150.
TEST_F(GamePlayManagerLevelsPause, PauseStopsTheWorldAndShowsTheRunScore) {
  Manager::accumulativeTimeBasedScore = 40;
  BuildAndPlay(5);
  Manager::totalKills = 3;
  Step(60);
  manager->ShowPausePanel();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kPausePanel});
  EXPECT_EQ(TextOf(manager->currentScoreTextPauseMenu), std::to_string(3 * (manager->currentTimeInSmallUnits + 40)));
  // No frame has run since the call, so a pause sets the speed to 0 at once and does not ramp it
  // down.
  EXPECT_EQ(manager->currentRiseUpSpeed, 0.0f);
  EXPECT_TRUE(manager->isPaused);
  EXPECT_FALSE(Dump()["addTimeScore"].get<bool>());
  EXPECT_EQ(crusherPart->speed, 0.0f) << "the crusher stops";
  manager->ShowGamePlayPanel();
  EXPECT_FALSE(manager->isPaused);
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);
}

// Differs on purpose from the total shown in play: after one second without kills that text shows
// the units, about 10, while the pause panel shows the plain product, 0.
TEST_F(GamePlayManagerLevelsPause, PauseWithoutKillsShowsZero) {
  BuildAndPlay(5);
  Step(60);
  manager->ShowPausePanel();
  EXPECT_EQ(TextOf(manager->currentScoreTextPauseMenu), "0");
}

// Tries each panel with and without the tutorial flag; one combination alone may pause, and in all
// the others the panel must stay as it was.
TEST_F(GamePlayManagerLevelsPause, BackKeyPausesOnlyOnTheGameplayPanelOutsideTheTutorial) {
  for (int panel = 0; panel < Manager::kPanelCount; ++panel) {
    for (bool tutorial : {false, true}) {
      SCOPED_TRACE(testing::Message() << "panel " << panel << (tutorial ? " in the tutorial" : ""));
      Build(5);
      // The first frame runs the manager's start, which opens a panel of its own, so the panel
      // under test is set after it. The single frame that follows is far too short for the splash
      // to move on to the intro by itself.
      Step();
      manager->ShowPanel(panel);
      // Set by hand, so level 5 can stand for the tutorial without its help panels.
      manager->showTutorial = tutorial;
      input->QueueBackKey();
      Step();
      const bool pauses = panel == Manager::kGamePlayPanel && !tutorial;
      EXPECT_EQ(manager->currentPanel, pauses ? Manager::kPausePanel : panel);
      EXPECT_EQ(manager->isPaused, pauses);
    }
  }
}

// ---------------------------------------------------------------- scores, hints and sounds

using GamePlayManagerLevelsScore = ManagerTest;

// The score is first moved away from 0, so that the reset by SetUpGame can be seen in both the
// field and the text.
TEST_F(GamePlayManagerLevelsScore, ScoreTextsFollowTheLevelScore) {
  Build(5);
  manager->UpdateCurrentScore(4);
  EXPECT_EQ(manager->currentScore, 4);
  EXPECT_EQ(TextOf(manager->gpScoreText), "Score : 4");
  EXPECT_EQ(TextOf(manager->lcScoreText), "4");
  manager->UpdateCurrentScore(9);
  manager->SetUpGame();
  EXPECT_EQ(manager->currentScore, 0);
  EXPECT_EQ(TextOf(manager->gpScoreText), "Score : 0");
}

TEST_F(GamePlayManagerLevelsScore, HintsComeFromTheSceneList) {
  Build(5);
  manager->DisplayRandomHint();  // an empty list shows nothing
  EXPECT_EQ(TextOf(manager->hintText), "");
  manager->DisplayHint("Cut the chain!");
  EXPECT_EQ(TextOf(manager->hintText), "Cut the chain!");
  manager->allRandomHints = {"a", "b", "c"};
  std::set<std::string> seen;
  // With even draws from three hints, the chance that 60 of them miss one is below one in a
  // billion. Comparing whole sets also catches a text that is not in the list.
  for (int i = 0; i < 60; ++i) {
    manager->DisplayRandomHint();
    seen.insert(TextOf(manager->hintText));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

// The volume played is the caller's volume times the sound setting: 0.6 * 0.5 = 0.3. The head's
// name alone picks the clip.
TEST_F(GamePlayManagerLevelsScore, HeadHitSoundsFollowTheSoundSettingAndTheHeadKind) {
  Build(5);
  const struct {
    const char* head;
    eng::AudioClipRef Manager::*clip;
  } heads[] = {{"SpikeBall", &Manager::spikeBallHitAudio},
               {"HammerHead", &Manager::hammerHeadHitAudio},
               {"BatHead", &Manager::batHeadHitAudio},
               {"Axe", &Manager::axeHitAudio},
               {"Knife", &Manager::knifeHitAudio}};
  for (const auto& h : heads) manager->*h.clip = eng::AudioClip::Make(std::string(h.head) + "Hit", {0.0f, 0.1f});
  Step();
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.5f);
  for (const auto& h : heads) {
    SCOPED_TRACE(h.head);
    const std::size_t before = recorder->plays().size();
    manager->PlayHeaderHitAudio(h.head, 0.6f);
    ASSERT_EQ(recorder->plays().size(), before + 1);
    EXPECT_EQ(recorder->plays().back().clip, std::string(h.head) + "Hit");
    EXPECT_NEAR(recorder->plays().back().volume, 0.3f, 1e-5f);
  }
  const std::size_t before = recorder->plays().size();
  // The unknown name is tried while the setting is still 0.5, so its silence comes from the name;
  // the known head after it is silent because of the setting.
  manager->PlayHeaderHitAudio("Spoon", 1.0f);
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  manager->PlayHeaderHitAudio("Axe", 1.0f);
  EXPECT_EQ(recorder->plays().size(), before);
}

// Clicks take no volume from the caller, so they play at the setting itself. The click made at 0
// leaves no record at all, which is why the list starts with the second one.
TEST_F(GamePlayManagerLevelsScore, ButtonClicksPlayAtTheSoundSetting) {
  Build(5);
  manager->buttonClickAudio = eng::AudioClip::Make("click", {0.0f});
  manager->startButtonClickAudio = eng::AudioClip::Make("startClick", {0.0f});
  Step();
  manager->PlayButtonClickAudio();
  EXPECT_TRUE(recorder->plays().empty()) << "silent while the setting is 0";
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.8f);
  manager->PlayButtonClickAudio();
  manager->PlayStartButtonClickAudio();
  ASSERT_EQ(recorder->plays().size(), 2u);
  EXPECT_EQ(recorder->plays()[0].clip, "click");
  EXPECT_EQ(recorder->plays()[1].clip, "startClick");
  EXPECT_NEAR(recorder->plays()[1].volume, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace manager_test
