#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/play/LevelFlowManager.h"

namespace game {

struct LevelData;
class AchievementMessage;
class BarFillManager;
class GP_ScoreTextAnim;
class TotalScoreAnimator;
class UserControl_Levels;

// The manager of the level scene: panels, the start of a level (level number, data, background, finish lines,
// intro), the clock and the scores, the rise speed the world flows at, pause, the revive hand-over, game over,
// scene changes and the hint line. Every other component of the scene reaches it through _Instance.
class GamePlayManager_Levels : public LevelFlowManager {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // Level mode adds one panel to the numbered eight.
  static constexpr int kUnlockMoreLevelsPanel = 8;
  static constexpr int kPanelCount = 9;
  // A level scene opened without the menu plays this level.
  static constexpr int kLevelWithoutMenu = 40;
  // The level a level scene opened now plays: the one selected, kLevelWithoutMenu when none is, kept within the
  // levels there are.
  static int LevelToPlay();

  // The live manager of the level scene.
  static eng::Instance<GamePlayManager_Levels> _Instance;  // NOLINT(readability-identifier-naming)
  // Run counters that survive scene loads; the menu zeroes the first two.
  static eng::Static<int> totalKills;
  static eng::Static<int> accumulativeTimeBasedScore;
  // Which score-milestone message comes next (1..7, 8 once all were shown); only an app restart resets it.
  static eng::Static<int> nextAchievementNumber;

  // --- Code-set state, read by the other components of the scene.
  bool showTutorial = false;
  bool firstTimeEnemyChainHit = false;
  bool firstTimePlayerHit = false;
  bool firstTimeHealthPlus = false;
  bool firstTimeHealthMinus = false;
  bool canUpdateTotalKills = false;
  int powerIncrease_sr = 1;  // NOLINT(readability-identifier-naming): the game's name
  int powerDecrease_sr = 1;  // NOLINT(readability-identifier-naming): the game's name

  // --- Scene references, set by the scene builder.
  eng::Weak<eng::Entity> unlockMoreLevelPanel;

  // The reward track of the level-complete panel.
  eng::Weak<eng::Entity> rewardAnimObjects;
  eng::Weak<eng::Entity> noRewardObjs;
  // Shown once the box is open; the place for curentRewardDiscImage.
  eng::Weak<eng::Entity> platformObj;
  eng::Weak<eng::Entity> getButton;
  eng::Weak<eng::Entity> nextButton;
  eng::Weak<eng::Entity> noThanksButton;
  eng::Weak<eng::Image> curentRewardDiscImage;
  // The treasure box; its trigger "openBox" plays the opening.
  eng::Weak<eng::Animator> boxAnim;
  eng::Weak<BarFillManager> mBarMang;
  // The pop-up that puts a newly chosen ball skin on the player's ball.
  eng::Weak<eng::Entity> skinPopUpObj;
  eng::Weak<eng::Image> popUpDiscImage;
  eng::Weak<eng::Entity> assignEffect;

  eng::Weak<eng::Text> killsTextGP;

  eng::Weak<eng::Entity> stage1FinishLine;
  eng::Weak<eng::Entity> stage2FinishLine;
  eng::Weak<eng::Entity> stage3FinishLine;
  eng::Weak<eng::Entity> stage4FinishLine;

  eng::Weak<eng::Entity> diamondParticleEffect;
  eng::Weak<eng::Entity> crusher;
  // Activated by DisplayInitialObjects: it brings in the enemy waves.
  eng::Weak<eng::Entity> npcManager;
  // The wave collectables manager, reached by its "InstInitCol"; nothing happens while the scene has none.
  eng::Weak<eng::Component> mCollectabelsScript;
  // The power-up spawner; the level-1 tutorial reaches it by name when it ends.
  eng::Weak<eng::Component> mPowerUpsScript;
  eng::Weak<eng::Joystick> mJoyStick;
  // Shown by nf while the kills counter catches up.
  eng::Weak<eng::Entity> killsAddingObj;
  // Level-1 tutorial overlays.
  eng::Weak<eng::Entity> tutor_Lev_1;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::Entity> controlTutorialObj;
  eng::Weak<eng::Entity> cutChainHelpObjs;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;
  eng::Static<int>* RunKills() override { return &totalKills; }

  // Start and resume buttons, and revival: play begins or goes on.
  void ShowGamePlayPanel();
  void ShowPausePanel();

  // --- Scene bindings at the start of play.
  void DisplayInitialObjects();
  void SetUpGame();
  void Stage1StartAnalytics();

  // --- Scores and hints.
  void UpdateCurrentScore(int newScore);
  void UpdateCurrentScoreOnTextField(int value);
  void ShowKillsAddAnim();
  void EnabKillUpdate();
  void EnabKillUpdate2();
  void nf();             // NOLINT(readability-identifier-naming): the game's name
  void disKillupdate();  // NOLINT(readability-identifier-naming): the game's name

  void SetMinSpeedOnBlackHoleHit() override;

  // --- Defeat, revival and game over.
  void ShowGameOverPanel() override;
  void ShowRevivePanel();
  void OnSuccesfullRevival();
  void DisplayGameOverPanel() override;
  void PlayScoreMultiAnim();
  void UpdateLocalHighScore();

  // --- End of the level.
  void OnStage4Complete();
  void ShowDiamondParticleEffect();
  void ShowLevelCompletePanel();
  void showUnlockMoreLevelPanel();  // NOLINT(readability-identifier-naming): the game's name

  // --- Reward track and treasure box.
  void ShowRewardObjsWithGetButton();
  void ShowRewardObjsWithNextButton();
  void ShowNoRewardObjs();
  // Opens the box of the current level's group and unlocks its ball; levels above 30 have none.
  void OpenTreasureBox();
  void DisableBoxAnim();
  void OnGetButtonClick();
  void ShowRewardedAD_ToGetTreasure();  // NOLINT(readability-identifier-naming): the game's name
  void ShowSkinUnlockMessage();
  void AssignNewDisc();

  // --- Level-1 tutorial.
  void ShowTutorialOfLevel1Wave2();
  void ShowControlHelp();
  void OffControlHelp();
  void ShowTutorialOfLevel1Wave1();
  void ShowCutChainHelp();
  void OffTutorialOfLevel1Wave1();
  void OnJoystickDragStart();

  // --- Scene changes.
  void LoadGamePlay2();
  // The Next button: the bonus scene before levels 4, 8, 14, 18 and 27, else the level's own scene.
  void LoadNextLevel();
  // After the paid unlock of the levels beyond 30.
  void loadUnlockedLevel();  // NOLINT(readability-identifier-naming): the game's name

  // The run score shown now: kills × (this level's time units + the ended levels' ones).
  int RunTimeUnits() const { return currentTimeInSmallUnits + accumulativeTimeBasedScore; }

 protected:
  std::span<const eng::Weak<eng::Entity>* const> Panels() const override;
  void Awake() override;
  void Start() override;
  void Update() override;
  int ScoreAtEndlessUnlock() override;
  bool ShowPaidUnlockOffer(int level) override;

 private:
  // Creation steps.
  void ChooseLevel();
  void SendLevelStartEvents() const;
  void ShowLevelTexts();
  void SetLevelOneFlags();
  void ChooseBackground();
  void ApplyLevelData();
  void PlaceFinishLines();

  // Frame-tick steps.
  void ShowTimeScore();
  void WatchJoystick();
  void CheckBackKey();

  void StoreBestScore();
  // Level-complete steps.
  void ResetRewardArea();
  void ShowRewardTrack();
  void SetBarTarget(float percentage);
  const eng::SpriteRef* SelectedDiscSprite() const;

  bool joyStickDragCheck = false;
  int tempScoreContainer = 0;
  const std::array<const eng::Weak<eng::Entity>*, kPanelCount> panelList{
      &prevLoadingSplashPanel, &introPanel, &gamePlayPanel, &gameOverPanel,       &loadingPanel,
      &levelCompletePanel,     &pausePanel, &revivePanel,   &unlockMoreLevelPanel};
};

}  // namespace game
