#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/play/ModeManager.h"

namespace game {

struct LevelData;

// What the managers of the scenes that play a level number do alike (the level, boss and bonus scenes): the
// eight numbered panels, the splash and intro before play, the background chosen from the level's row, the
// game-over panel's defaults, the exit carry after the level's end, the level-complete continuation (the next
// level unlocked, endless mode unlocked at level 10, the rating request at level 3, the end of content),
// stage analytics, the video status line and the scene changes behind the loading panel.
class LevelFlowManager : public ModeManager {
 public:
  // Panel numbers of ShowPanel.
  enum Panel : int {
    kSplashPanel = 0,
    kIntroPanel = 1,
    kGamePlayPanel = 2,
    kGameOverPanel = 3,
    kLoadingPanel = 4,
    kLevelCompletePanel = 5,
    kPausePanel = 6,
    kRevivePanel = 7,
  };
  static constexpr int kFirstLevel = 1;
  static constexpr int kLastLevel = 60;

  // Which background a level shows: renderer, sprite, material colour (second renderer only) and sky object.
  struct BackgroundRow {
    bool secondRenderer;
    int sprite;
    int color;
    bool sun;
  };
  // The row of `level` (1..40; 41 and above share one row); `rowsUsed` cuts the table short, the levels after
  // it taking the shared row.
  static BackgroundRow BackgroundForLevel(int level, int rowsUsed = 40);

  // --- Code-set state, read by the other components of the scene.
  std::string versionCode = "_vc2";
  int currentLevel = 1;
  bool isControlEnabled = false;
  bool waitForPlayerRaysEntry = false;
  // The player's intro clip when a run continues.
  std::string intro2AnimName = "ABC";

  // --- Scene references, set by the scene builder.
  eng::Weak<eng::Entity> prevLoadingSplashPanel;
  eng::Weak<eng::Entity> introPanel;
  eng::Weak<eng::Entity> gamePlayPanel;
  eng::Weak<eng::Entity> gameOverPanel;
  eng::Weak<eng::Entity> loadingPanel;
  eng::Weak<eng::Entity> levelCompletePanel;
  eng::Weak<eng::Entity> pausePanel;
  eng::Weak<eng::Entity> revivePanel;
  // Not one of the numbered panels: ShowPanel leaves it alone.
  eng::Weak<eng::Entity> ratePannel;
  // "Endless mode unlocked", shown for 1 s after the first completion of level 10.
  eng::Weak<eng::Entity> endlessModeMessageObj;
  eng::Weak<eng::Text> videoStatusTextField;

  eng::Weak<eng::Entity> startButton;
  eng::Weak<eng::Text> startButtonTextField;

  eng::Weak<eng::Text> lcScoreText;
  eng::Weak<eng::Text> currentLevelDisplayField;
  eng::Weak<eng::Text> initCurrentLevelText;
  eng::Weak<eng::Text> lcTitleText;
  eng::Weak<eng::Text> TotalScoreText;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::Text> panelTitle;
  eng::Weak<eng::Text> dialogBoxTitle;

  // The level table; the scene builder owns it and it outlives the scene.
  const LevelData* mLevelData = nullptr;

  // Background: the first renderer, or the second one with a material colour, and a sun or a moon.
  eng::Weak<eng::SpriteRenderer> bgSpriteRenderer;
  std::vector<eng::SpriteRef> allBgSprites;
  eng::Weak<eng::SpriteRenderer> bgNewSpriteRenderer;
  std::vector<eng::SpriteRef> allNewBgSprites;
  std::vector<eng::Color> allNewBgColors;
  // Its main colour is the background's "_Color".
  eng::MaterialRef bgMat;
  std::vector<eng::Weak<eng::Entity>> allSunObjs;
  std::vector<eng::Weak<eng::Entity>> allMoonObjs;

  // The player's intro animation; its entity is carried out of the level at the end.
  eng::Weak<eng::Animation> mPlayerAnim;
  eng::Weak<eng::Entity> inLightRays;
  eng::Weak<eng::Entity> outLightRays;
  eng::Weak<eng::Entity> restartButton;
  eng::Weak<eng::Entity> endlessModeButton;
  // The stage banner, moved out of sight when play begins.
  eng::Weak<eng::Entity> stageTextObjT;
  eng::Weak<eng::Entity> mHomeButtonGP_panel;  // NOLINT(readability-identifier-naming): the game's name

  // The named methods every level-flow manager offers.
  static const eng::ClassInfo& FlowClassInfo();

  void ShowPrevLoadingSplashPanel();
  void ShowIntroPanel();
  void EnableStartBtn();
  void ShowLoadingPanel();

  virtual void DisplayGameOverPanel() = 0;
  void DeActEndlessMessage();
  void OnRateLaterClick();
  void ShowVideoStatus(const std::string& status);
  void ResetVideoStatus();

  void LoadGamePlay1();
  void LoadMenu();

 protected:
  // Group B of a level scene's start: a continuing run goes straight to the intro with "Keep Floating" and the
  // light rays; a new one shows the splash, then the intro with "TAP TO START".
  void StartIntro(bool runContinues);
  // The current level's background row.
  void ApplyBackground(const BackgroundRow& row);
  void ResetGameOverTexts();
  // After the level's end: the player's body glides out of the top of the screen.
  void CarryPlayerOut();
  // Starts loading `sceneName` behind the loading panel; a mode the game lacks leaves the player where they are.
  void LoadSceneWithPanel(const char* sceneName);

  // --- Level complete.
  // Opens the level after this one when this was the highest open; `exceptPaidUnlock` keeps level 30 for the
  // paid unlock.
  void UnlockNextLevel(bool exceptPaidUnlock) const;
  // Chooses what follows the level-complete panel for the level being played.
  void ContinueRun();
  void ShowEndOfContent();
  // The level-mode leaderboard post at the first completion of level 10: the mode's score of the run so far.
  virtual int ScoreAtEndlessUnlock() = 0;
  // Level 30 offers the levels after it for a price in level mode; true when that offer was shown.
  virtual bool ShowPaidUnlockOffer(int level);

  // --- Analytics and scores.
  void SendStageStartEvent(int stage) const;
  void SendLevelFailEvents() const;
  void SendLevelCompleteEvents() const;
  // Shows the stored best score and stores `score` when it beats it.
  void ShowAndKeepBestScore(int score);
  void PostLevelScore(int score) const;

  void ReportFlowState(nlohmann::json& out) const;

  // Set when the game over shows the end of content rather than a defeat.
  bool ShowingAllLevelCompleteStats = false;  // NOLINT(readability-identifier-naming): the game's name

  std::span<const eng::Weak<eng::Entity>* const> FlowPanels() const { return flowPanels; }

 private:
  void UnlockEndlessMode();

  const std::array<const eng::Weak<eng::Entity>*, 8> flowPanels{
      &prevLoadingSplashPanel, &introPanel,         &gamePlayPanel, &gameOverPanel,
      &loadingPanel,           &levelCompletePanel, &pausePanel,    &revivePanel};
};

}  // namespace game
