// The level manager when play ends: the revive offer, game over with the run score and the best score, the
// exit after stage 4, and the scene changes with their loading panel.
#include "engine/core/Log.h"
#include "tests/game/levels/ManagerFixture.h"
#include "tests/support/GlmExpect.h"

namespace manager_test {
namespace {

using game::PrefKeys;
using game::Prefs;

// Takes the level manager out of play by its different exits and checks the panel, the score, the
// world's speed and the scene load that follow. The final score multiplies the run's kills by its
// time units, which join those of earlier levels to those of the level being played. Both kills
// and earlier time are static, so tests set them around the build: time before it, kills after.
// Much of the behaviour is delayed, and tests step to just before and just after the moment, at 60
// frames a second.
class GamePlayManagerLevelsGameOver : public ManagerTest {
 protected:
  // Plays `seconds` of level 5 with `kills` run kills after `earlierUnits` time units of earlier levels.
  void PlayFor(int frames, int kills, int earlierUnits) {
    Manager::accumulativeTimeBasedScore = earlierUnits;
    BuildAndPlay(5);
    Manager::totalKills = kills;
    // The count is in fixed steps, so 90 plays a second and a half.
    Step(frames);
  }
};

TEST_F(GamePlayManagerLevelsGameOver, RevivePanelHaltsPlayAndRevivalResumesIt) {
  PlayFor(60, 0, 0);
  manager->ShowGameOverPanel();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kRevivePanel});
  EXPECT_TRUE(manager->isPaused);
  EXPECT_FALSE(Dump()["addTimeScore"].get<bool>());
  // The slowing of the world is a scheduled call, so it is visible here as pending while the
  // revive offer is open.
  EXPECT_TRUE(manager->IsInvoking("SetMinRiseSpeed"));
  // Hidden by hand, as after a death, to prove that the revival itself brings the player back.
  manager->playerRootObj.Get()->SetActive(false);
  manager->OnSuccesfullRevival();
  EXPECT_TRUE(Active(manager->playerRootObj));
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kGamePlayPanel});
  EXPECT_FALSE(manager->isPaused);
  EXPECT_TRUE(Dump()["addTimeScore"].get<bool>());
}

TEST_F(GamePlayManagerLevelsGameOver, FinalScoreIsRunKillsTimesRunTimeUnits) {
  PlayFor(90, 7, 120);
  // Read before the panel opens, so the expected product is built from the time actually played:
  // with u units the score is 7 * (120 + u).
  const int units = manager->currentTimeInSmallUnits;
  ASSERT_GT(units, 0);
  manager->DisplayGameOverPanel();
  const int runUnits = 120 + units;
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kGameOverPanel});
  EXPECT_EQ(TextOf(manager->lcTotalKillsText), "7");
  EXPECT_EQ(TextOf(manager->lcTBS_Text), std::to_string(runUnits) + " x 7");
  EXPECT_EQ(manager->totalScoreForCurrentLevel, 7 * runUnits);
  EXPECT_EQ(Manager::accumulativeTimeBasedScore, 0) << "the run's time is consumed";
  EXPECT_EQ(Manager::totalKills, 7) << "kills stay until the score animation";
  EXPECT_TRUE(eng::Log::CapturedContains("Leaderboard post : " + std::to_string(7 * runUnits) + " to the level board"));
  // The score animation finishes within this second and is what clears the kills. Resetting them
  // earlier would take away the number it works from.
  Step(60);
  EXPECT_EQ(Manager::totalKills, 0);
  EXPECT_EQ(TextOf(totalScoreAnimator->mText), std::to_string(7 * runUnits));
}

TEST_F(GamePlayManagerLevelsGameOver, ARunWithoutKillsScoresZeroHoweverLong) {
  PlayFor(600, 0, 300);
  // During play the text shows the time units alone, 300 plus those of this level. At game over
  // they are multiplied by the kills, so ten seconds of play with none still gives 0.
  EXPECT_EQ(TextOf(manager->TotalScoreText), std::to_string(300 + manager->currentTimeInSmallUnits));
  manager->DisplayGameOverPanel();
  EXPECT_EQ(manager->totalScoreForCurrentLevel, 0);
  Step(60);
  EXPECT_EQ(TextOf(totalScoreAnimator->mText), "0");
}

TEST_F(GamePlayManagerLevelsGameOver, BestScoreIsStoredOnlyWhenStrictlyGreater) {
  const struct {
    int stored;
    bool replaced;
  } cases[] = {{0, true}, {9, true}, {10, false}, {11, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::Set(PrefKeys::kPlayerBestScore, c.stored);
    Manager::accumulativeTimeBasedScore = 5;
    // Built but not played, so the level adds no time of its own and the score is exactly 2 * 5 =
    // 10. That makes the stored value 10 the tie, which must not count as a new best.
    Build(5);
    Manager::totalKills = 2;
    manager->DisplayGameOverPanel();  // 2 kills × 5 units = 10
    EXPECT_EQ(TextOf(manager->playerCurrentBestTextField), std::to_string(c.stored)) << "the best before this run";
    EXPECT_EQ(Prefs::Get(PrefKeys::kPlayerBestScore), c.replaced ? 10 : c.stored);
    // The new best is stored at once, but the text keeps the old one until the score animation is
    // over, about a second later.
    Step(61);
    EXPECT_EQ(TextOf(manager->playerCurrentBestTextField), std::to_string(c.replaced ? 10 : c.stored));
  }
}

TEST_F(GamePlayManagerLevelsGameOver, SendsTheLevelFailEvents) {
  PlayFor(10, 1, 0);
  manager->DisplayGameOverPanel();
  // Two separate channels report the failure, each with its own event and parameter name, and both
  // must carry level 5.
  EXPECT_TRUE(eng::Log::CapturedContains("Custom event : levelFail_vc2 (level_fail_ = 5)"));
  EXPECT_TRUE(eng::Log::CapturedContains("Analytics event : level_fail__vc155 (level = 5)"));
}

TEST_F(GamePlayManagerLevelsGameOver, RampsTheWorldDownToAStop) {
  PlayFor(300, 0, 0);
  // Makes sure the world had reached full speed, so the zero below is the result of the ramp down
  // and not of a level that never got moving.
  ASSERT_EQ(manager->currentRiseUpSpeed, kRiseSpeed);
  manager->DisplayGameOverPanel();
  Step(120);
  EXPECT_EQ(manager->currentRiseUpSpeed, 0.0f);
}

// ---------------------------------------------------------------- end of the level

using GamePlayManagerLevelsStage4 = ManagerTest;

TEST_F(GamePlayManagerLevelsStage4, ClearingStageFourStartsTheExitAndSchedulesTheRewards) {
  BuildAndPlay(12);
  Step(300);
  manager->OnStage4Complete();
  EXPECT_FALSE(manager->isControlEnabled);
  EXPECT_TRUE(manager->waitForPlayerRaysEntry);
  EXPECT_FALSE(Active(manager->mHomeButtonGP_panel));
  EXPECT_TRUE(Active(manager->outLightRays));
  EXPECT_FALSE(Dump()["addTimeScore"].get<bool>());
  // The ramp up must be cancelled, or it would work against the slowing of the world during the
  // exit.
  EXPECT_FALSE(manager->IsInvoking("SetMaxRiseSpeed"));
  EXPECT_TRUE(manager->IsInvoking("ShowDiamondParticleEffect"));
  EXPECT_TRUE(manager->IsInvoking("ShowLevelCompletePanel"));

  Step(239);  // just short of 4 s
  EXPECT_FALSE(Active(manager->diamondParticleEffect));
  // Frame 240 is exactly 4 s. The diamond effect and the payment of the waiting coins happen in
  // the same call, while the play panel stays up.
  Step();
  EXPECT_TRUE(Active(manager->diamondParticleEffect));
  EXPECT_EQ(waitingCoin->calls, 1) << "the coins waiting are paid";
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);

  Step(179);  // just short of 7 s
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);
  // 240 + 179 + 1 = 420 frames, exactly 7 s after stage 4 was cleared. The world has to be at rest
  // by then.
  Step();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kLevelCompletePanel});
  EXPECT_EQ(TextOf(manager->lcTitleText), "LEVEL 12 COMPLETED");
  EXPECT_EQ(manager->currentRiseUpSpeed, 0.0f);
}

TEST_F(GamePlayManagerLevelsStage4, PlayerIsCarriedOutOfTheLevel) {
  BuildAndPlay(12);
  manager->OnStage4Complete();
  // Both positions are taken before the first step because the expected values are fractions of
  // the distance left. With dt = 1/60 the player covers 0.8/60, about 1.3 percent, of the way to
  // (0, 0, 20), and the parent's x shrinks by 4/60, about 6.7 percent.
  const glm::vec3 start = player->transform().localPosition();
  const float parentX = playerParent->transform().localPosition().x;
  Step();
  const float dt = static_cast<float>(eng::Engine::kFixedStep);
  EXPECT_TRUE(testing_support::VecNear(player->transform().localPosition(),
                                       start + (glm::vec3(0, 0, 20) - start) * (dt * 0.8f)));
  EXPECT_NEAR(playerParent->transform().localPosition().x, parentX * (1.0f - dt * 4.0f), 1e-5f);
  EXPECT_FLOAT_EQ(playerParent->transform().localPosition().z, 5.0f) << "only the parent's x moves";
  // Moving by a fraction of the remaining distance approaches the target without a fixed arrival
  // time, so twenty seconds are allowed and the result is compared with a tolerance.
  Step(1200);
  EXPECT_TRUE(testing_support::VecNear(player->transform().localPosition(), {0, 0, 20}, 0.01f));
  EXPECT_NEAR(playerParent->transform().localPosition().x, 0.0f, 1e-3f);
}

TEST_F(GamePlayManagerLevelsStage4, LevelCompletePanelAlsoOpensDirectly) {
  BuildAndPlay(33);
  Step(30);
  // Opened without the stage 4 exit, the panel must itself stop the time score and start slowing
  // the world.
  manager->ShowLevelCompletePanel();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kLevelCompletePanel});
  EXPECT_EQ(TextOf(manager->lcTitleText), "LEVEL 33 COMPLETED");
  EXPECT_FALSE(Dump()["addTimeScore"].get<bool>());
  EXPECT_TRUE(manager->IsInvoking("SetMinRiseSpeed"));
}

// ---------------------------------------------------------------- scene changes

using GamePlayManagerLevelsLoading = ManagerTest;

TEST_F(GamePlayManagerLevelsLoading, ReplayShowsTheProgressThenLoadsTheLevelAgain) {
  bool levelSceneBuilt = false;
  // Ten pieces of art still to make, one a frame, so the bar has steps to show.
  int piecesMade = 0;
  std::vector<eng::PreparationStep> preparation;
  for (int piece = 0; piece < 10; ++piece) {
    // A step has a name, a test for being done and the work itself. Piece 3 counts as done once
    // piecesMade is 4, so the pieces complete in order. The piece number is captured by value
    // because the loop variable changes.
    preparation.push_back(
        {"art", [&piecesMade, piece] { return piecesMade > piece; }, [&piecesMade] { ++piecesMade; }});
  }
  engine->scenes().Register(
      "4_GamePlay_L", [&](eng::Scene&) { levelSceneBuilt = true; }, preparation);
  BuildAndPlay(5);
  Step(30);
  manager->ShowPausePanel();
  manager->LoadGamePlay2();
  EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kLoadingPanel});
  ASSERT_NE(manager->pendingLoad(), nullptr);
  // Without the hold the new scene would replace this one as soon as it was ready, and the
  // manager's final texts could not be read.
  manager->pendingLoad()->allowSceneActivation = false;  // held at 0.9, as a loading screen may do
  bool sawProgress = false;
  for (int i = 0; i < 20; ++i) {
    // The frame tick shows the progress the load had when the frame began.
    const float p = manager->pendingLoad()->progress();
    Step();
    // Zero and the held 0.9 are left out: the formula below is for a load under way, and at the
    // hold the text is "Done".
    if (p <= 0.0f || p >= 0.9f) continue;
    sawProgress = true;
    // The bar is stretched by 1.05 and the percentage is cut to a whole number: a progress of 0.45
    // gives 47.25, shown as 47%, and a fill of 0.4725.
    EXPECT_EQ(TextOf(manager->loadingText), "Loading " + std::to_string(static_cast<int>(p * 105.0f)) + "%");
    EXPECT_FLOAT_EQ(manager->loadingBarImage.Get()->fillAmount, p * 1.05f);
  }
  // Guards against a load that finishes too quickly, which would skip the checks in the loop
  // without failing.
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(TextOf(manager->loadingText), "Done");
  EXPECT_FLOAT_EQ(manager->loadingBarImage.Get()->fillAmount, 1.0f);
  EXPECT_FALSE(levelSceneBuilt);
  manager->pendingLoad()->allowSceneActivation = true;
  // One frame after the hold is lifted the scene is built, and the selected level is still 5, so
  // it is the same level that starts again.
  Step();
  EXPECT_TRUE(levelSceneBuilt);
  EXPECT_EQ(game::Manager_Menu::_levelSelectedToPlay, 5);
}

TEST_F(GamePlayManagerLevelsLoading, ASceneTheGameDoesNotHoldLeavesThePlayerOnTheirPanel) {
  BuildAndPlay(5);
  const struct {
    const char* button;
    std::string scene;
  } cases[] = {{"LoadMenu", "2_MainMenu"}, {"LoadGamePlay1", "3_GamePlay_E"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared so that the line found below belongs to this button.
    eng::Log::ClearCaptured();
    manager->ShowPausePanel();
    manager->CallMethod(c.button);
    EXPECT_EQ(ActivePanels(), std::vector<int>{Manager::kPausePanel});
    // The scene is looked for before the loading panel opens. Otherwise the player would be left
    // on a progress bar with no load behind it.
    EXPECT_EQ(manager->pendingLoad(), nullptr);
    EXPECT_TRUE(eng::Log::CapturedContains("No scene \"" + c.scene + "\" yet"));
    Step(5);
    EXPECT_EQ(manager->currentPanel, Manager::kPausePanel);
  }
}

}  // namespace
}  // namespace manager_test
