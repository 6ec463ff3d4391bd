/*
 * Turns contacts with finish lines into stage changes. OnTriggerEnter reads a line number from the
 * tag, and OnFinishLine switches the line off and either starts the next stage or, at the fourth
 * line, completes the level. Starting a stage passes its number on to the banner, the enemy
 * spawner, the collectables and the start events. Each collaborator is checked on its own, so a
 * missing one drops only its share of the work.
 */
#include "game/levels/StageTrigger.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/BG_Gradient_Manager.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/levels/StageClearTextAnimator.h"
#include "game/levels/UserControl_Levels.h"
#include "game/services/LevelAnalytics.h"

namespace game {

namespace {

constexpr std::string_view kFinishLineTagPrefix = "stageClear_";
// Only level 1 announces its last stage.
constexpr int kLevelWithLastStageBanner = 1;
// Stage start events exist for stages 2 and 3; stage 1's comes from the level manager.
constexpr int kLastStageWithStartEvent = 3;

}  // namespace

const eng::ClassInfo& StageTrigger::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<StageTrigger>("StageTrigger", {{"levelComplete", &StageTrigger::levelComplete}});
  return info;
}

// Accepts exactly the prefix plus one character, then checks the digit's range. "stageClear_3" has
// 11 + 1 characters and gives '3' - '0' = 3; "stageClear_7" gives 7, above kStageCount, so 0;
// "stageClear_10" is one character too long, so 0.
int StageTrigger::FinishLineNumber(std::string_view tag) {
  if (tag.size() != kFinishLineTagPrefix.size() + 1 || !tag.starts_with(kFinishLineTagPrefix)) return 0;
  const int number = tag.back() - '0';
  return number >= 1 && number <= kStageCount ? number : 0;
}

void StageTrigger::levelComplete() {
  if (GamePlayManager_Levels* manager = Manager()) manager->ShowLevelCompletePanel();
}

void StageTrigger::OnTriggerEnter(eng::Collider& other) {
  eng::Entity& line = other.entity();
  if (const int lineNumber = FinishLineNumber(line.tag())) OnFinishLine(line, lineNumber);
}

// Prefers the manager held by the player's control and falls back to the global instance when the
// control or its manager is gone. The result can still be null, so callers check it.
GamePlayManager_Levels* StageTrigger::Manager() const {
  if (const UserControl_Levels* control = mPlayerControl.Get()) {
    if (GamePlayManager_Levels* manager = control->mGameManager.Get()) return manager;
  }
  return GamePlayManager_Levels::_Instance.get();
}

void StageTrigger::OnFinishLine(eng::Entity& line, int lineNumber) {
  if (lineNumber == kStageCount) {
    eng::Log::Line("Stage Clear 4 Level Complete");
    line.SetActive(false);
    CompleteLevel();
    return;
  }
  eng::Log::Line("Stage Clear " + std::to_string(lineNumber));
  line.SetActive(false);
  StartNextStage(lineNumber + 1);
}

void StageTrigger::StartNextStage(int stage) {
  const GamePlayManager_Levels* manager = Manager();
  // Stages 2 and 3 show the banner on every level; stage 4 shows it only when a manager is found
  // and its level is 1.
  const bool showBanner = stage < kStageCount || (manager && manager->currentLevel == kLevelWithLastStageBanner);
  if (StageClearTextAnimator* banner = StageClearTextAnimator::_Instance.get(); banner && showBanner) {
    banner->displayText("Stage " + std::to_string(stage));
  }
  if (BG_Gradient_Manager* background = mBgColorManager.Get()) background->SetNewColor();
  if (NPC_Manager_Levels* spawner = mNpcManager.Get()) spawner->InstantiateEnemiesOfWaveNumber(stage);
  if (eng::Component* collectables = mCollectablesManager.Get()) {
    collectables->CallMethod("InstantiateCollectablesOfWaveNumber", stage);
  }
  if (stage <= kLastStageWithStartEvent) SendStageStartEvents(stage);
}

void StageTrigger::CompleteLevel() {
  GamePlayManager_Levels* manager = Manager();
  // Writes the unchanged score to its text before OnStage4Complete runs.
  if (manager) manager->UpdateCurrentScoreOnTextField(manager->currentScore);
  if (BG_Gradient_Manager* background = mBgColorManager.Get()) background->SetNewColor();
  if (manager) manager->OnStage4Complete();
}

void StageTrigger::SendStageStartEvents(int stage) const {
  const GamePlayManager_Levels* manager = Manager();
  if (!manager) return;
  const int level = manager->currentLevel;
  // On level 7, stage 2 gives "level_7_stage_start_2" with versionCode appended directly, without
  // a separator.
  const std::string eventName =
      "level_" + std::to_string(level) + "_stage_start_" + std::to_string(stage) + manager->versionCode;
  ReportGuarded([&] { AnalyticsEvents::Current().LogCustomEvent(eventName, "stage_index", stage); });
  ReportGuarded([&] { LevelAnalytics::Current().SetStageStartEvent(level, stage); });
}

}  // namespace game
