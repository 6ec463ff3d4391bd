#pragma once

#include <span>

#include "engine/core/Statics.h"
#include "game/play/LevelFlowManager.h"

namespace game {

// The manager of the bonus flight before levels 4, 8, 14, 18 and 27: the level flow without enemies, health,
// score or defeat. The world rises at the scene's speed (its ramps scale with it), the player collects diamonds
// until the finish line, and the next button plays the level the flight came before.
class GameManager_BonusLevel : public LevelFlowManager {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // Above this level the next button returns to the menu.
  static constexpr int kLastLevelAfterBonus = 35;

  static eng::Instance<GameManager_BonusLevel> _Instance;  // NOLINT(readability-identifier-naming)

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  void ShowGamePlayPanel();
  // The finish line is reached.
  void OnStage4Complete();
  void ShowLevelCompletePanel();

  // Present for the panels the scene shares; nothing in the flight reaches them.
  void ShowRevivePanel();
  void ShowGameOverPanel() override { ShowRevivePanel(); }
  void OnSuccesfullRevival();
  void DisplayGameOverPanel() override;
  void SetMinSpeedOnBlackHoleHit() override {}

  void LoadGamePlay2();
  void LoadNextLevel();

 protected:
  std::span<const eng::Weak<eng::Entity>* const> Panels() const override { return FlowPanels(); }
  RampSteps Ramp() const override;
  void Awake() override;
  void Start() override;
  void Update() override;
  int ScoreAtEndlessUnlock() override { return 0; }

 private:
  void ChooseRandomBackground();
};

}  // namespace game
