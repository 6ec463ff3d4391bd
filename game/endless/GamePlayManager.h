#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Statics.h"
#include "game/endless/EndlessSettings.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/play/ModeManager.h"

namespace game {

class UserControl;

// The manager of the endless scene: no waves or level end; the difficulty steps up through intervals passed
// as the camera travels, enemies that slip past are counted, and the run ends in the revive offer and the
// game over, where the score of time units × kills is posted and the best one kept. What it does alike with
// the other modes (panels, clock, ramps, milestones, hints, sounds) comes from ModeManager.
class GamePlayManager : public ModeManager, public EndlessGame {
 public:
  using Interval = game::Interval;

  enum Panel : int {
    kSplashPanel = 0,
    kIntroPanel = 1,
    kGamePlayPanel = 2,
    kGameOverPanel = 3,
    kLoadingPanel = 4,
    kPausePanel = 5,
    kRevivePanel = 6,
  };
  static constexpr int kPanelCount = 7;
  static constexpr int kMissedEnemyLimit = 10;

  static eng::Instance<GamePlayManager> _Instance;  // NOLINT(readability-identifier-naming)
  // Kills of the run; only the game over's score animation clears them.
  static eng::Static<int> totalKills;
  // The next score milestone (1..7); only an app restart resets it.
  static eng::Static<int> nextAchievementNumber;

  // --- Scene references, set by the scene builder.
  eng::Weak<eng::Entity> prevLoadingSplashPanel;
  eng::Weak<eng::Entity> introPanel;
  eng::Weak<eng::Entity> gamePlayPanel;
  eng::Weak<eng::Entity> gameOverPanel;
  eng::Weak<eng::Entity> loadingPanel;
  eng::Weak<eng::Entity> pausePanel;
  eng::Weak<eng::Entity> revivePanel;
  eng::Weak<eng::Text> NpcMissedTextField;  // NOLINT(readability-identifier-naming): the game's name
  int npcGenerationPoint = 1;
  eng::Weak<UserControl> mPlayerControl;
  // Its depth measures the run's progress through the intervals.
  eng::Weak<eng::Entity> mainCamera;
  // The warning shown at the first missed enemy.
  eng::Weak<eng::Animator> npcMissedAnim;
  eng::AudioClipRef ScoreAddAudio;  // NOLINT(readability-identifier-naming): the game's name
  eng::AudioClipRef npcMissedAudio;

  // --- Intervals and the settings in force (copied from the interval entered last).
  int currentInterval = -1;
  int currentIntervalCompletionTimeLimit = 0;
  bool canCheckIntervalTime = true;
  std::vector<Interval> endlessModeIntervals;
  int availableEnemy = 1;
  int npcRotationType = 1;
  bool includeAllPreviousEnemies = false;
  bool haveRandomRotationType = false;
  float npcMaxSpeed = 1.0f;
  float enemySpawnRate = 1.0f;
  EndlessSpawnRates spawnRates;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;
  eng::Static<int>* RunKills() override { return &totalKills; }
  // Takes the scene's content: speeds, rates, the starting interval, the intervals and the hints.
  void ApplySettings(const EndlessSettings& settings);

  // --- Panels and play.
  void ShowIntroPanel();
  void ShowGamePlayPanel();
  void ShowPausePanel();
  void UpdateCurrentScore(int curScor);
  void DisableNPCAnimator();

  // --- Intervals and misses.
  void StartInterval(int intervalNumber);
  void OnNPC_missed();  // NOLINT(readability-identifier-naming): the game's name
  int MissedNPCs() const { return missedNPCs; }

  // --- Defeat, revival and game over.
  void ShowGameOverPanel() override;
  void ShowRevivePanel() override;
  void SetMinSpeedOnBlackHoleHit() override;
  void OnSuccesfullRevival() override;
  void DisplayGameOverPanel() override;
  void PlayScoreMultiAnim();

  // --- Scene changes.
  void LoadGamePlay1();
  void LoadMenu();

  // The running score: time units × kills.
  std::int64_t RunScoreNow() const { return RunScore(totalKills, currentTimeInSmallUnits); }

  // --- What the pickups, hazards and the revive offer shared with level mode ask of the endless game.
  int CurrentPanel() const override { return currentPanel; }
  bool IsPaused() const override { return isPaused; }
  SpawnRates Rates() const override;
  bool CanDeviceVibrate() const override { return canDeviceVibrate; }
  const std::vector<eng::SpriteRef>& DiscSprites() const override { return allDiscSprites; }
  void DisplayHint(const std::string& text) override { ModeManager::DisplayHint(text); }
  void OnPlayerBombPick() override;
  float RiseSpeed() const override { return currentRiseUpSpeed; }

 protected:
  std::span<const eng::Weak<eng::Entity>* const> Panels() const override { return panelList; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowRunningScore();
  void SendIntervalEvents(int intervalNumber) const;
  void StopRisingAndPlay();

  int missedNPCs = 0;
  bool firstMiss = false;
  const std::array<const eng::Weak<eng::Entity>*, kPanelCount> panelList{
      &prevLoadingSplashPanel, &introPanel, &gamePlayPanel, &gameOverPanel, &loadingPanel, &pausePanel, &revivePanel};
};

}  // namespace game
