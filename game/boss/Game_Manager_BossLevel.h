#pragma once

#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/play/LevelFlowManager.h"

namespace game {

class Boss_Manager_Levels;
class UserControl_BossLevel;

// The manager of the boss scene: the level flow without waves, stages, clock, rise speed or reward track. The
// player fights one boss; a registered strike on its body scores a point on top of the run score carried in, and
// the level completes when the boss dies. Every other component of the scene reaches it through _Instance.
class Game_Manager_BossLevel : public LevelFlowManager,  // NOLINT(readability-identifier-naming): the game's name
                               public BossGame {
 public:
  // A boss scene opened without the menu plays this level.
  static constexpr int kLevelWithoutMenu = 1;

  // The live manager of the boss scene.
  static eng::Instance<Game_Manager_BossLevel> _Instance;  // NOLINT(readability-identifier-naming)

  // The run score carried into the boss level.
  int scoreOfPreviousLevels = 0;
  eng::Weak<UserControl_BossLevel> mPlayerControl;
  eng::Weak<Boss_Manager_Levels> mBossManagerScript;
  eng::AudioClipRef deathAudio;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  void ShowGamePlayPanel();
  void ShowPausePanel();
  void DisplayInitialObjects();
  void SetUpGame();
  void Stage1StartAnalytics();
  void forstagetwo();    // NOLINT(readability-identifier-naming): the game's name
  void forstagethree();  // NOLINT(readability-identifier-naming): the game's name

  void UpdateCurrentScore(int curScor);
  void UpdateLocalHighScore();

  void ShowGameOverPanel() override;
  void ShowRevivePanel();
  void OnSuccesfullRevival() override;
  void DisplayGameOverPanel() override;
  void SetMinSpeedOnBlackHoleHit() override {}

  void OnBossDeath();
  void OnStage4Complete();
  void ShowLevelCompletePanel();
  void ShowDiamondParticleEffect();

  void LoadGamePlay2();
  // Always the level scene: a boss level is never followed by a bonus or another boss.
  void LoadNextLevel();

  bool IsPaused() const override { return isPaused; }

 protected:
  std::span<const eng::Weak<eng::Entity>* const> Panels() const override { return FlowPanels(); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  int ScoreAtEndlessUnlock() override { return currentScore; }

 private:
  void ChooseLevel();
  void ChooseBackground();
  void ShowRunningScore();
};

}  // namespace game
