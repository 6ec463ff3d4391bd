/*
 * Runs the bonus flight from its intro to the scene that follows. Awake claims the static instance
 * and picks the look, Start begins the intro, and ShowGamePlayPanel enables control and speeds up
 * the rise. OnStage4Complete slows the rise, disables control and schedules the complete panel,
 * while Update carries the player out. LoadNextLevel then opens the selected level or the menu.
 */
#include "game/bonus/GameManager_BonusLevel.h"

#include "engine/core/Engine.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/play/WidgetAccess.h"

namespace game {

eng::Instance<GameManager_BonusLevel> GameManager_BonusLevel::_Instance{"GameManager_BonusLevel._Instance"};

namespace {

constexpr float kLevelCompleteAfterFinish = 7.0f;
// The ramps are shaped for this speed and scale with the target.
constexpr float kRampReferenceSpeed = 2.5f;

}  // namespace

const eng::ClassInfo& GameManager_BonusLevel::GetClassInfo() const {
  using M = GameManager_BonusLevel;
  // Invoke refers to its target by name, so the string used in OnStage4Complete has to match an
  // entry here.
  static const eng::ClassInfo info = eng::ClassInfo::Make<M>("GameManager_BonusLevel",
                                                             {{"ShowGamePlayPanel", &M::ShowGamePlayPanel},
                                                              {"OnStage4Complete", &M::OnStage4Complete},
                                                              {"ShowLevelCompletePanel", &M::ShowLevelCompletePanel},
                                                              {"ShowRevivePanel", &M::ShowRevivePanel},
                                                              {"ShowGameOverPanel", &M::ShowGameOverPanel},
                                                              {"OnSuccesfullRevival", &M::OnSuccesfullRevival},
                                                              {"LoadGamePlay2", &M::LoadGamePlay2},
                                                              {"LoadNextLevel", &M::LoadNextLevel}},
                                                             &FlowClassInfo());
  return info;
}

void GameManager_BonusLevel::Awake() {
  // The bonus camera finds the manager through this instance and does not move until it is
  // claimed.
  _Instance.Claim(*this);
  Manager_Menu::_IsLevelModeSelected = true;
  ShowSelectedBall();
  ChooseRandomBackground();
}

// Half the flights take a row of the first renderer (levels 1..15, where 1 looks like 11), half one of the second.
void GameManager_BonusLevel::ChooseRandomBackground() {
  // The background is only a look, so it draws from the effects stream and leaves the sequence of
  // the game's stream untouched.
  eng::Random& look = eng::Engine::Current().effectsRandom();
  int row = 0;
  if (look.Range(0.0f, 1.0f) < 0.5f) {
    // The upper bound is exclusive, giving 1 to 15 here and 16 to 30 in the other branch. A draw
    // of 1 is turned into 11, so row 11 has two chances in fifteen.
    row = look.Range(1, 16);
    if (row == 1) row = 11;
  } else {
    row = look.Range(16, 31);
  }
  ApplyBackground(BackgroundForLevel(row));
}

void GameManager_BonusLevel::Start() { StartIntro(false); }

void GameManager_BonusLevel::ShowGamePlayPanel() {
  ShowPanel(kGamePlayPanel);
  // A pending drop to the minimum speed would work against the speed-up, so it is cancelled before
  // the rise to the maximum begins.
  CancelInvoke("SetMinRiseSpeed");
  SetMaxRiseSpeed();
  isControlEnabled = true;
}

ModeManager::RampSteps GameManager_BonusLevel::Ramp() const {
  const float k = riseUpSpeed / kRampReferenceSpeed;
  // A zero or negative speed gets zero steps and the fixed delay, which keeps the division by k
  // below from failing or giving a negative delay.
  if (k <= 0.0f) return {0.0f, 0.0f, kRiseSpeedStepDelay};
  // Steps grow with the speed and the delay shrinks: a riseUpSpeed of 5 gives k = 2, so the steps
  // are 0.4 and 0.2 and the delay is 0.05.
  return {0.2f * k, 0.1f * k, 0.1f / k};
}

void GameManager_BonusLevel::OnStage4Complete() {
  StartRampDown();
  SetActive(outLightRays, true);
  // The exit carry begins, and the ball stops collecting.
  isControlEnabled = false;
  waitForPlayerRaysEntry = true;
  Invoke("ShowLevelCompletePanel", kLevelCompleteAfterFinish);
}

// Nothing is counted, stored or reported: the level the flight came before is still to play.
void GameManager_BonusLevel::ShowLevelCompletePanel() {
  ShowPanel(kLevelCompletePanel);
  StartRampDown();
}

void GameManager_BonusLevel::ShowRevivePanel() {
  ShowPanel(kRevivePanel);
  StartRampDown();
}

void GameManager_BonusLevel::OnSuccesfullRevival() { ShowGamePlayPanel(); }

void GameManager_BonusLevel::DisplayGameOverPanel() {
  ShowPanel(kGameOverPanel);
  StartRampDown();
}

void GameManager_BonusLevel::LoadGamePlay2() { LoadSceneWithPanel(scene_routes::kLevel); }

void GameManager_BonusLevel::LoadNextLevel() {
  const int level = Manager_Menu::_levelSelectedToPlay;
  // The selected level is used as it stands, without adding one. Level 35 still loads its scene,
  // and 36 goes to the menu.
  if (level > kLastLevelAfterBonus) {
    LoadMenu();
    return;
  }
  // No loading panel on this route.
  eng::Engine::Current().scenes().LoadSceneAsync(scene_routes::SceneForLevel(mLevelData, level));
}

void GameManager_BonusLevel::Update() {
  ShowLoadingProgress();
  CarryPlayerOut();
}

void GameManager_BonusLevel::ReportState(nlohmann::json& dump) const { ReportFlowState(dump["manager"]); }

}  // namespace game
