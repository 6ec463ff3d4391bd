/*
 * Runs one boss fight from scene load to level end. Awake settles the level and loads the carried
 * score, Start launches the intro with them in place, and later steps are largely timed by name
 * through Invoke. currentScore is the run total: it starts at the carried score, changes through
 * UpdateCurrentScore and feeds the texts, the best score and the posted score. Defeat leads to the
 * revive panel and a pause, while the boss's death starts a timed chain that ends at the
 * level-complete panel.
 */
#include "game/boss/Game_Manager_BossLevel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boss/Boss_Manager_Levels.h"
#include "game/boss/UserControl_BossLevel.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/play/WidgetAccess.h"
#include "game/services/LevelAnalytics.h"

namespace game {

eng::Instance<Game_Manager_BossLevel> Game_Manager_BossLevel::_Instance{"Game_Manager_BossLevel._Instance"};

namespace {

// The boss scene's background table stops at level 30; the levels after it share the last row.
constexpr int kBackgroundRows = 30;
// Both event delays are in seconds and count from the stage one report, not from each other.
constexpr float kStageTwoEventDelay = 1.3f;
constexpr float kStageThreeEventDelay = 2.5f;
constexpr float kExitAfterDeath = 2.0f;
constexpr float kLevelCompleteAfterExit = 7.0f;

}  // namespace

const eng::ClassInfo& Game_Manager_BossLevel::GetClassInfo() const {
  using M = Game_Manager_BossLevel;
  // Invoke finds its target by these strings, so a name scheduled in this class, such as
  // "forstagetwo", has to match its entry here. The shared flow's bindings come in through
  // FlowClassInfo.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("Game_Manager_BossLevel",
                              {{"ShowGamePlayPanel", &M::ShowGamePlayPanel},
                               {"ShowPausePanel", &M::ShowPausePanel},
                               {"DisplayInitialObjects", &M::DisplayInitialObjects},
                               {"SetUpGame", &M::SetUpGame},
                               {"Stage1StartAnalytics", &M::Stage1StartAnalytics},
                               {"forstagetwo", &M::forstagetwo},
                               {"forstagethree", &M::forstagethree},
                               {"UpdateCurrentScore", &M::UpdateCurrentScore},
                               {"UpdateLocalHighScore", &M::UpdateLocalHighScore},
                               {"ShowGameOverPanel", &M::ShowGameOverPanel},
                               {"ShowRevivePanel", &M::ShowRevivePanel},
                               {"OnSuccesfullRevival", &M::OnSuccesfullRevival},
                               {"OnBossDeath", &M::OnBossDeath},
                               {"OnStage4Complete", &M::OnStage4Complete},
                               {"ShowLevelCompletePanel", &M::ShowLevelCompletePanel},
                               {"ShowDiamondParticleEffect", &M::ShowDiamondParticleEffect},
                               {"LoadGamePlay2", &M::LoadGamePlay2},
                               {"LoadNextLevel", &M::LoadNextLevel}},
                              &FlowClassInfo());
  return info;
}

// ---------------------------------------------------------------- creation

void Game_Manager_BossLevel::Awake() {
  // The instance and the seam are set first, so the rest of the set-up already runs with this
  // manager reachable through both.
  _Instance.Claim(*this);
  GameManagerSeam::SetBoss(this);
  Manager_Menu::_IsLevelModeSelected = true;
  ShowSelectedBall();
  // The level has to be settled before the texts and ChooseBackground below, which read
  // currentLevel.
  ChooseLevel();
  eng::Log::Line("Boss level " + std::to_string(currentLevel));
  SetText(initCurrentLevelText, "Level " + std::to_string(currentLevel));
  SetText(currentLevelDisplayField, std::to_string(currentLevel) + "/60");
  canDeviceVibrate = Manager_Menu::_CanVibrate;
  SetUpGame();
  ChooseBackground();
  ResetGameOverTexts();
}

void Game_Manager_BossLevel::OnDestroy() {
  // The seam is cleared only while it still points here. If another boss manager has registered
  // since, its registration stays.
  if (GameManagerSeam::Boss() == this) GameManagerSeam::SetBoss(nullptr);
}

void Game_Manager_BossLevel::ChooseLevel() {
  int level = Manager_Menu::_levelSelectedToPlay;
  // Zero means that no level was picked and turns into level 1 without a diagnostic. Any other
  // value out of range is logged and clamped, so -3 plays kFirstLevel.
  if (level == 0) level = kLevelWithoutMenu;
  if (level < kFirstLevel || level > kLastLevel) {
    const int clamped = std::clamp(level, kFirstLevel, kLastLevel);
    eng::Log::Diagnostic("boss level " + std::to_string(level) + " is outside " + std::to_string(kFirstLevel) + ".." +
                         std::to_string(kLastLevel) + "; playing level " + std::to_string(clamped));
    level = clamped;
  }
  // Written back so that later readers of the menu's choice see the level really played, not the
  // zero or the out-of-range value.
  Manager_Menu::_levelSelectedToPlay = level;
  currentLevel = level;
}

// The run score is carried in, not restarted: with 120 stored, three registered body strikes bring
// currentScore to 123. Start relies on scoreOfPreviousLevels being loaded here.
void Game_Manager_BossLevel::SetUpGame() {
  scoreOfPreviousLevels = Prefs::Get(PrefKeys::kTotalScoreBefBossLevel);
  currentScore = scoreOfPreviousLevels;
  SetText(lcScoreText, std::to_string(currentScore));
}

void Game_Manager_BossLevel::ChooseBackground() { ApplyBackground(BackgroundForLevel(currentLevel, kBackgroundRows)); }

// ---------------------------------------------------------------- scene start and play

void Game_Manager_BossLevel::Start() { StartIntro(scoreOfPreviousLevels != 0); }

// Play begins or resumes here. OnSuccesfullRevival relies on this call to lift the pause that
// ShowRevivePanel set.
void Game_Manager_BossLevel::ShowGamePlayPanel() {
  // The stage banner is moved away to y 1400 and stays active.
  if (eng::Entity* banner = stageTextObjT.Get()) banner->transform().SetLocalPosition({0.0f, 1400.0f, 0.0f});
  ShowPanel(kGamePlayPanel);
  isControlEnabled = true;
  isPaused = false;
}

void Game_Manager_BossLevel::DisplayInitialObjects() {
  if (Boss_Manager_Levels* bosses = mBossManagerScript.Get()) bosses->InstantiateBossForCurrentLevel();
}

void Game_Manager_BossLevel::ShowPausePanel() {
  SetText(currentScoreTextPauseMenu, std::to_string(currentScore));
  ShowPanel(kPausePanel);
  isPaused = true;
}

// A boss level reports its first three stages within 2.5 s of its start.
void Game_Manager_BossLevel::Stage1StartAnalytics() {
  // The three reports go out at 0, 1.3 and 2.5 s by the clock alone, whatever the fight's
  // progress.
  SendStageStartEvent(1);
  Invoke("forstagetwo", kStageTwoEventDelay);
  Invoke("forstagethree", kStageThreeEventDelay);
  ReportGuarded([&] { LevelAnalytics::Current().SetStageStartEvent(currentLevel, 1); });
}

void Game_Manager_BossLevel::forstagetwo() { SendStageStartEvent(2); }

void Game_Manager_BossLevel::forstagethree() { SendStageStartEvent(3); }

// Takes the new total, not an increment: a body strike passes currentScore + 1.
void Game_Manager_BossLevel::UpdateCurrentScore(int curScor) {
  currentScore = curScor;
  SetText(lcScoreText, std::to_string(curScor));
}

void Game_Manager_BossLevel::UpdateLocalHighScore() {
  // A tie with the stored best writes nothing.
  if (Prefs::Get(PrefKeys::kPlayerBestScore) < currentScore) Prefs::Set(PrefKeys::kPlayerBestScore, currentScore);
}

// ---------------------------------------------------------------- defeat, revival and game over

void Game_Manager_BossLevel::ShowGameOverPanel() { ShowRevivePanel(); }

// Defeat arrives here through ShowGameOverPanel, so a revival is offered first. Scoring and the
// fail events wait for DisplayGameOverPanel, which is a separate step.
void Game_Manager_BossLevel::ShowRevivePanel() {
  ShowPanel(kRevivePanel);
  CancelInvoke("SetMaxRiseSpeed");
  isPaused = true;
}

void Game_Manager_BossLevel::OnSuccesfullRevival() {
  // The root is switched on before its control is reset. If the root is gone, the game-play panel
  // still returns and the pause ends.
  if (eng::Entity* root = playerRootObj.Get()) {
    root->SetActive(true);
    if (UserControl_BossLevel* control = root->GetComponent<UserControl_BossLevel>()) control->ResetOnRevive();
  }
  ShowGamePlayPanel();
}

void Game_Manager_BossLevel::DisplayGameOverPanel() {
  ShowPanel(kGameOverPanel);
  SetText(lcTBS_Text, std::to_string(currentScore));
  // Compared before ShowAndKeepBestScore runs, so the log message goes by the best score as it
  // stood on entry.
  const bool beaten = Prefs::Get(PrefKeys::kPlayerBestScore) < currentScore;
  ShowAndKeepBestScore(currentScore);
  if (beaten) eng::Log::Line("Congrats : Local High Score!");
  PostLevelScore(currentScore);
  if (!ShowingAllLevelCompleteStats) SendLevelFailEvents();
}

// ---------------------------------------------------------------- the boss's death and the level's end

void Game_Manager_BossLevel::OnBossDeath() {
  // The exit starts 2 s after the death and the level-complete panel follows 7 s later, about 9 s
  // after the death in all.
  Invoke("OnStage4Complete", kExitAfterDeath);
  PlayEffect(deathAudio, 1.0f);
}

void Game_Manager_BossLevel::OnStage4Complete() {
  SetActive(mHomeButtonGP_panel, false);
  SetActive(outLightRays, true);
  // From here the ball's contacts are ignored and the frame tick carries the player out.
  isControlEnabled = false;
  // The ball's contact handler returns at once while this flag is set, so contacts add no more
  // points before the final score is shown.
  waitForPlayerRaysEntry = true;
  Invoke("ShowLevelCompletePanel", kLevelCompleteAfterExit);
}

void Game_Manager_BossLevel::ShowLevelCompletePanel() {
  SetText(lcTitleText, "LEVEL " + std::to_string(currentLevel) + " COMPLETED");
  ShowPanel(kLevelCompletePanel);
  SendLevelCompleteEvents();
  UnlockNextLevel(false);
  ContinueRun();
}

// Bound for the scene's coin pay-out; the boss manager itself never schedules it.
void Game_Manager_BossLevel::ShowDiamondParticleEffect() { CallOnFirst("CoinGenerator", "AddCoins"); }

// ---------------------------------------------------------------- scene changes

void Game_Manager_BossLevel::LoadGamePlay2() { LoadSceneWithPanel(scene_routes::kBoss); }

void Game_Manager_BossLevel::LoadNextLevel() { eng::Engine::Current().scenes().LoadSceneAsync(scene_routes::kLevel); }

// ---------------------------------------------------------------- frame tick

void Game_Manager_BossLevel::Update() {
  // None of this depends on isPaused here, so the score texts are refreshed behind the pause and
  // revive panels too.
  ShowRunningScore();
  ShowLoadingProgress();
  CarryPlayerOut();
}

// currentScore already starts from the carried score, so it is the run's score as it stands.
void Game_Manager_BossLevel::ShowRunningScore() {
  SetText(tbsText, std::to_string(currentScore));
  SetText(lcTotalTimeText, std::to_string(currentScore));
}

// The carried score joins the shared flow fields in the same "manager" object.
void Game_Manager_BossLevel::ReportState(nlohmann::json& dump) const {
  nlohmann::json& out = dump["manager"];
  ReportFlowState(out);
  out["scoreOfPreviousLevels"] = scoreOfPreviousLevels;
}

}  // namespace game
