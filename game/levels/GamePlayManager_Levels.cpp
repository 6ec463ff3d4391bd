#include "game/levels/GamePlayManager_Levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/CrusherPositionManager.h"
#include "game/foundation/AchievementMessage.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/BarFillManager.h"
#include "game/foundation/GP_ScoreTextAnim.h"
#include "game/foundation/I_BgMusic1.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/foundation/SkinIndex.h"
#include "game/foundation/TotalScoreAnimator.h"
#include "game/levels/LevelData.h"
#include "game/levels/UserControl_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/LoadingProgress.h"
#include "game/play/SceneRoutes.h"
#include "game/play/WidgetAccess.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LeaderboardPoster.h"
#include "game/services/LevelAnalytics.h"
#include "game/services/RewardedVideoRequest.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

eng::Instance<GamePlayManager_Levels> GamePlayManager_Levels::_Instance{"GamePlayManager_Levels._Instance"};
eng::Static<int> GamePlayManager_Levels::totalKills{"GamePlayManager_Levels.totalKills", 0};
eng::Static<int> GamePlayManager_Levels::accumulativeTimeBasedScore{"GamePlayManager_Levels.accumulativeTimeBasedScore",
                                                                    0};
eng::Static<int> GamePlayManager_Levels::nextAchievementNumber{"GamePlayManager_Levels.nextAchievementNumber", 1};

namespace {

// Which background a level shows: renderer, sprite, material colour (second renderer only) and sky object.
struct BackgroundRow {
  bool secondRenderer;
  int sprite;
  int color;
  bool sun;
};

constexpr BackgroundRow First(int sprite, bool sun) { return {false, sprite, 0, sun}; }
constexpr BackgroundRow Second(int sprite, int color, bool sun) { return {true, sprite, color, sun}; }
constexpr bool kSun = true;
constexpr bool kMoon = false;

// Levels 1..40; 41 and above share one row.
constexpr std::array<BackgroundRow, 40> kBackgroundByLevel = {{
    Second(0, 5, kSun),  First(1, kMoon),     First(2, kSun),      First(3, kMoon),     First(4, kMoon),
    First(5, kSun),      First(6, kMoon),     First(7, kSun),      First(8, kMoon),     First(9, kSun),
    First(0, kSun),      First(1, kMoon),     First(2, kSun),      First(3, kMoon),     First(4, kMoon),
    Second(0, 4, kSun),  Second(0, 2, kMoon), Second(0, 4, kSun),  Second(0, 4, kMoon), Second(0, 3, kMoon),
    Second(0, 3, kSun),  Second(0, 1, kMoon), Second(0, 1, kSun),  Second(1, 2, kMoon), Second(1, 2, kSun),
    Second(1, 3, kSun),  Second(1, 3, kMoon), Second(0, 5, kSun),  Second(0, 5, kMoon), Second(2, 0, kMoon),
    Second(0, 6, kMoon), Second(0, 6, kMoon), Second(0, 7, kMoon), Second(0, 7, kMoon), Second(0, 7, kMoon),
    Second(1, 3, kMoon), Second(1, 3, kMoon), Second(1, 6, kMoon), Second(0, 6, kMoon), Second(0, 6, kMoon),
}};
constexpr BackgroundRow kBackgroundFromLevel41 = Second(0, 2, kSun);

BackgroundRow BackgroundForLevel(int level) {
  if (level >= 1 && level <= static_cast<int>(kBackgroundByLevel.size())) {
    return kBackgroundByLevel[static_cast<std::size_t>(level - 1)];
  }
  return kBackgroundFromLevel41;
}

void SetText(const eng::Weak<eng::Text>& field, std::int64_t value) { game::SetText(field, std::to_string(value)); }

void EnableRenderer(const eng::Weak<eng::SpriteRenderer>& renderer, bool enabled) {
  if (eng::SpriteRenderer* r = renderer.Get()) r->SetEnabled(enabled);
}

// The scene's lists are content; an index past one is reported instead of trusted.
template <class T>
const T* Entry(const std::vector<T>& list, int index, const char* listName) {
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
  eng::Log::Diagnostic(std::string("GamePlayManager_Levels: ") + listName + " has no entry " + std::to_string(index));
  return nullptr;
}

// Levels 1..30 earn ball skins in groups of five: the bar fills 20 points a level, the fifth opens the box.
struct RewardGroup {
  int ball;    // of the "Ball_n_Locked" key
  int sprite;  // index into allDiscSprites
};

constexpr int kLevelsPerRewardGroup = 5;
constexpr float kBarPointsPerLevel = 20.0f;
constexpr float kFullBar = 100.0f;
constexpr std::array<RewardGroup, 6> kRewardGroups = {{{1, 1}, {2, 2}, {5, 5}, {6, 6}, {7, 7}, {10, 10}}};

const RewardGroup* RewardGroupOfLevel(int level) {
  if (level < 1 || level > kLevelsPerRewardGroup * static_cast<int>(kRewardGroups.size())) return nullptr;
  return &kRewardGroups[static_cast<std::size_t>((level - 1) / kLevelsPerRewardGroup)];
}

// 1..5 within the level's group.
int PlaceInRewardGroup(int level) { return (level - 1) % kLevelsPerRewardGroup + 1; }

constexpr int kLevelAskingForRating = 3;
constexpr int kLevelUnlockingEndless = 10;
constexpr int kLevelBeforePaidUnlock = 30;
// Play opens levels up to this one; the levels after it are still to come.
constexpr int kLastLevelUnlockedByPlay = 41;
constexpr const char* kLevelScene = scene_routes::kLevel;

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

const eng::ClassInfo& GamePlayManager_Levels::GetClassInfo() const {
  using M = GamePlayManager_Levels;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("GamePlayManager_Levels",
                              {{"ShowPanel", &M::ShowPanel},
                               {"ShowPrevLoadingSplashPanel", &M::ShowPrevLoadingSplashPanel},
                               {"ShowIntroPanel", &M::ShowIntroPanel},
                               {"EnableStartBtn", &M::EnableStartBtn},
                               {"ShowGamePlayPanel", &M::ShowGamePlayPanel},
                               {"ShowPausePanel", &M::ShowPausePanel},
                               {"ShowLoadingPanel", &M::ShowLoadingPanel},
                               {"DisplayInitialObjects", &M::DisplayInitialObjects},
                               {"SetUpGame", &M::SetUpGame},
                               {"Stage1StartAnalytics", &M::Stage1StartAnalytics},
                               {"UpdateCurrentScore", &M::UpdateCurrentScore},
                               {"UpdateCurrentScoreOnTextField", &M::UpdateCurrentScoreOnTextField},
                               {"ShowKillsAddAnim", &M::ShowKillsAddAnim},
                               {"EnabKillUpdate", &M::EnabKillUpdate},
                               {"EnabKillUpdate2", &M::EnabKillUpdate2},
                               {"nf", &M::nf},
                               {"disKillupdate", &M::disKillupdate},
                               {"SetMinSpeedOnBlackHoleHit", &M::SetMinSpeedOnBlackHoleHit},
                               {"ShowGameOverPanel", &M::ShowGameOverPanel},
                               {"ShowRevivePanel", &M::ShowRevivePanel},
                               {"OnSuccesfullRevival", &M::OnSuccesfullRevival},
                               {"DisplayGameOverPanel", &M::DisplayGameOverPanel},
                               {"PlayScoreMultiAnim", &M::PlayScoreMultiAnim},
                               {"UpdateLocalHighScore", &M::UpdateLocalHighScore},
                               {"OnStage4Complete", &M::OnStage4Complete},
                               {"ShowDiamondParticleEffect", &M::ShowDiamondParticleEffect},
                               {"ShowLevelCompletePanel", &M::ShowLevelCompletePanel},
                               {"DeActEndlessMessage", &M::DeActEndlessMessage},
                               {"OnRateLaterClick", &M::OnRateLaterClick},
                               {"showUnlockMoreLevelPanel", &M::showUnlockMoreLevelPanel},
                               {"ShowRewardObjsWithGetButton", &M::ShowRewardObjsWithGetButton},
                               {"ShowRewardObjsWithNextButton", &M::ShowRewardObjsWithNextButton},
                               {"ShowNoRewardObjs", &M::ShowNoRewardObjs},
                               {"OpenTreasureBox", &M::OpenTreasureBox},
                               {"DisableBoxAnim", &M::DisableBoxAnim},
                               {"OnGetButtonClick", &M::OnGetButtonClick},
                               {"ShowRewardedAD_ToGetTreasure", &M::ShowRewardedAD_ToGetTreasure},
                               {"ShowVideoStatus", &M::ShowVideoStatus},
                               {"ResetVideoStatus", &M::ResetVideoStatus},
                               {"ShowSkinUnlockMessage", &M::ShowSkinUnlockMessage},
                               {"AssignNewDisc", &M::AssignNewDisc},
                               {"ShowTutorialOfLevel1Wave2", &M::ShowTutorialOfLevel1Wave2},
                               {"ShowControlHelp", &M::ShowControlHelp},
                               {"OffControlHelp", &M::OffControlHelp},
                               {"ShowTutorialOfLevel1Wave1", &M::ShowTutorialOfLevel1Wave1},
                               {"ShowCutChainHelp", &M::ShowCutChainHelp},
                               {"OffTutorialOfLevel1Wave1", &M::OffTutorialOfLevel1Wave1},
                               {"OnJoystickDragStart", &M::OnJoystickDragStart},
                               {"LoadGamePlay2", &M::LoadGamePlay2},
                               {"LoadGamePlay1", &M::LoadGamePlay1},
                               {"LoadMenu", &M::LoadMenu},
                               {"LoadNextLevel", &M::LoadNextLevel},
                               {"loadUnlockedLevel", &M::loadUnlockedLevel}},
                              &ModeClassInfo());
  return info;
}

// ---------------------------------------------------------------- creation

void GamePlayManager_Levels::Awake() {
  _Instance.Claim(*this);
  Manager_Menu::_IsLevelModeSelected = true;
  ShowSelectedBall();
  ChooseLevel();
  SendLevelStartEvents();
  ShowLevelTexts();
  SetLevelOneFlags();
  canDeviceVibrate = Manager_Menu::_CanVibrate;
  currentScore = 0;
  UpdateCurrentScoreOnTextField(0);
  ApplyLevelData();
  PlaceFinishLines();
  ChooseBackground();
  ResetGameOverTexts();
}

void GamePlayManager_Levels::ChooseLevel() {
  int level = Manager_Menu::_levelSelectedToPlay;
  if (level == 0) level = kLevelWithoutMenu;
  if (level < kFirstLevel || level > kLastLevel) {
    const int clamped = std::clamp(level, kFirstLevel, kLastLevel);
    eng::Log::Diagnostic("level " + std::to_string(level) + " to play is outside " + std::to_string(kFirstLevel) +
                         ".." + std::to_string(kLastLevel) + "; playing level " + std::to_string(clamped));
    level = clamped;
  }
  Manager_Menu::_levelSelectedToPlay = level;
  currentLevel = level;
}

void GamePlayManager_Levels::SendLevelStartEvents() const {
  ReportGuarded(
      [&] { AnalyticsEvents::Current().LogCustomEvent("level_start" + versionCode, "level_index", currentLevel); });
  ReportGuarded([&] { LevelAnalytics::Current().SetLevelStartEvent(currentLevel); });
}

void GamePlayManager_Levels::ShowLevelTexts() {
  SetText(initCurrentLevelText, "Level " + std::to_string(currentLevel));
  SetText(currentLevelDisplayField, std::to_string(currentLevel) + "/60");
}

void GamePlayManager_Levels::SetLevelOneFlags() {
  const bool levelOne = currentLevel == 1;
  showTutorial = levelOne;
  SetActive(crusher, !levelOne);
  firstTimeEnemyChainHit = !levelOne;
  canUpdateTotalKills = !levelOne;
  firstTimeHealthPlus = !levelOne;
  firstTimeHealthMinus = !levelOne;
  firstTimePlayerHit = true;
}

void GamePlayManager_Levels::ApplyLevelData() {
  if (!mLevelData || !mLevelData->HasLevel(currentLevel)) {
    eng::Log::Diagnostic("GamePlayManager_Levels: no level data for level " + std::to_string(currentLevel));
    return;
  }
  const LevelProperties& level = mLevelData->Level(currentLevel);
  riseUpSpeed = level.levelRiseUpSpeed;
  powerIncrease_sr = level.powerIncrease_SR;
  powerDecrease_sr = level.powerDecrease_SR;
}

void GamePlayManager_Levels::PlaceFinishLines() {
  if (!mLevelData || !mLevelData->HasLevel(currentLevel)) return;
  const std::vector<Waves>& waves = mLevelData->Level(currentLevel).numberOfWaves;
  const std::array<const eng::Weak<eng::Entity>*, 4> lines = {&stage1FinishLine, &stage2FinishLine, &stage3FinishLine,
                                                              &stage4FinishLine};
  for (std::size_t k = 0; k < lines.size() && k < waves.size(); ++k) {
    if (eng::Entity* line = lines[k]->Get()) {
      line->transform().SetPosition({0.0f, -20.0f, static_cast<float>(waves[k].totalWaveLength)});
    }
  }
}

void GamePlayManager_Levels::ChooseBackground() {
  const BackgroundRow row = BackgroundForLevel(currentLevel);
  EnableRenderer(bgSpriteRenderer, !row.secondRenderer);
  EnableRenderer(bgNewSpriteRenderer, row.secondRenderer);
  if (row.secondRenderer) {
    if (eng::SpriteRenderer* renderer = bgNewSpriteRenderer.Get()) {
      if (const eng::SpriteRef* sprite = Entry(allNewBgSprites, row.sprite, "allNewBgSprites"))
        renderer->sprite = *sprite;
    }
    if (bgMat) {
      if (const eng::Color* color = Entry(allNewBgColors, row.color, "allNewBgColors")) bgMat->mainColor = *color;
    }
  } else if (eng::SpriteRenderer* renderer = bgSpriteRenderer.Get()) {
    if (const eng::SpriteRef* sprite = Entry(allBgSprites, row.sprite, "allBgSprites")) renderer->sprite = *sprite;
  }
  for (const auto& sky : allSunObjs) SetActive(sky, false);
  for (const auto& sky : allMoonObjs) SetActive(sky, false);
  const std::vector<eng::Weak<eng::Entity>>& skies = row.sun ? allSunObjs : allMoonObjs;
  if (skies.empty()) return;
  // Only the look depends on this draw, so it comes from the effects stream.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(skies.size()));
  SetActive(skies[static_cast<std::size_t>(pick)], true);
}

void GamePlayManager_Levels::ResetGameOverTexts() {
  SetActive(ratePannel, false);
  SetText(panelTitle, "GAME OVER");
  SetText(dialogBoxTitle, "TRY AGAIN");
  SetActive(restartButton, true);
  SetActive(endlessModeButton, false);
}

// ---------------------------------------------------------------- scene start and panels

void GamePlayManager_Levels::Start() {
  if (accumulativeTimeBasedScore != 0) {
    // The run goes on from a completed level.
    ShowIntroPanel();
    SetText(startButtonTextField, "Keep Floating");
    Invoke("EnableStartBtn", 2.0f);
    if (eng::Animation* anim = mPlayerAnim.Get()) anim->Play(intro2AnimName);
    SetActive(inLightRays, true);
  } else {
    ShowPrevLoadingSplashPanel();
    Invoke("ShowIntroPanel", 0.5f);
    SetText(startButtonTextField, "TAP TO START");
    Invoke("EnableStartBtn", 0.0f);
  }
  if (I_BgMusic1* music = I_BgMusic1::_instance.get()) music->SetGPAudio();
}

std::span<const eng::Weak<eng::Entity>* const> GamePlayManager_Levels::Panels() const { return panelList; }

void GamePlayManager_Levels::ShowPrevLoadingSplashPanel() {
  ShowPanel(kSplashPanel);
  StopClock();
}

void GamePlayManager_Levels::ShowIntroPanel() {
  ShowPanel(kIntroPanel);
  StopClock();
}

void GamePlayManager_Levels::EnableStartBtn() { SetActive(startButton, true); }

void GamePlayManager_Levels::ShowGamePlayPanel() {
  if (eng::Entity* banner = stageTextObjT.Get()) {
    // An interface rect follows its entity's local position, so this slides the banner out of sight.
    banner->transform().SetLocalPosition({0.0f, 1400.0f, 0.0f});
  }
  ShowPanel(kGamePlayPanel);
  CancelInvoke("SetMinRiseSpeed");
  SetMaxRiseSpeed();
  RunClock();
  if (showTutorial) {
    ShowTutorialOfLevel1Wave2();
  } else {
    SetActive(crusher, true);
    isControlEnabled = true;
  }
  isPaused = false;
}

void GamePlayManager_Levels::ShowPausePanel() {
  SetText(currentScoreTextPauseMenu, RunScore(totalKills, RunTimeUnits()));
  ShowPanel(kPausePanel);
  StopClock();
  currentRiseUpSpeed = 0.0f;
  isPaused = true;
  if (CrusherPositionManager* crusherPlace = CrusherPositionManager::_Instance.get()) crusherPlace->OnGamePause();
}

void GamePlayManager_Levels::ShowLoadingPanel() {
  ShowPanel(kLoadingPanel);
  StopClock();
}

// ---------------------------------------------------------------- scene bindings

void GamePlayManager_Levels::DisplayInitialObjects() {
  SetActive(npcManager, true);
  // Seam: the wave collectables manager comes in a later issue; without one nothing is placed.
  if (eng::Component* collectables = mCollectabelsScript.Get()) collectables->CallMethod("InstInitCol");
}

void GamePlayManager_Levels::SetUpGame() {
  currentScore = 0;
  UpdateCurrentScoreOnTextField(0);
}

void GamePlayManager_Levels::Stage1StartAnalytics() {
  ReportGuarded([&] {
    AnalyticsEvents::Current().LogCustomEvent("level_" + std::to_string(currentLevel) + "_stage_start_1" + versionCode,
                                              "stage_index", 1);
  });
  ReportGuarded([&] { LevelAnalytics::Current().SetStageStartEvent(currentLevel, 1); });
}

// ---------------------------------------------------------------- scores and hints

void GamePlayManager_Levels::UpdateCurrentScore(int newScore) {
  currentScore = newScore;
  UpdateCurrentScoreOnTextField(newScore);
  if (newScore > 0) {
    if (GP_ScoreTextAnim* pulse = mScoreTextAnimator.Get()) pulse->AnimateScoreText();
  }
}

void GamePlayManager_Levels::UpdateCurrentScoreOnTextField(int value) {
  SetText(gpScoreText, "Score : " + std::to_string(value));
  SetText(lcScoreText, value);
}

void GamePlayManager_Levels::ShowKillsAddAnim() { Invoke("EnabKillUpdate", 1.0f); }

void GamePlayManager_Levels::EnabKillUpdate() { canUpdateTotalKills = true; }

void GamePlayManager_Levels::EnabKillUpdate2() { canUpdateTotalKills = true; }

void GamePlayManager_Levels::nf() {
  Invoke("EnabKillUpdate2", 1.0f);
  SetActive(killsAddingObj, true);
}

void GamePlayManager_Levels::disKillupdate() { canUpdateTotalKills = false; }

// ---------------------------------------------------------------- rise speed

void GamePlayManager_Levels::SetMinSpeedOnBlackHoleHit() { StartRampDown(); }

// ---------------------------------------------------------------- defeat and game over

void GamePlayManager_Levels::ShowGameOverPanel() { ShowRevivePanel(); }

void GamePlayManager_Levels::ShowRevivePanel() {
  // The revive offer on this panel runs its own countdown and calls back OnSuccesfullRevival or
  // DisplayGameOverPanel.
  ShowPanel(kRevivePanel);
  StartRampDown();
  isPaused = true;
  StopClock();
}

void GamePlayManager_Levels::OnSuccesfullRevival() {
  if (eng::Entity* root = playerRootObj.Get()) {
    root->SetActive(true);
    UserControl_Levels* control = root->GetComponent<UserControl_Levels>();
    if (!control) control = root->GetComponentInChildren<UserControl_Levels>(true);
    if (control) control->ResetOnRevive();
  }
  ShowGamePlayPanel();
}

void GamePlayManager_Levels::DisplayGameOverPanel() {
  ShowPanel(kGameOverPanel);
  StartRampDown();
  StopClock();
  SetText(lcTotalKillsText, totalKills.get());
  accumulativeTimeBasedScore = accumulativeTimeBasedScore + currentTimeInSmallUnits;
  SetText(lcTBS_Text, std::to_string(accumulativeTimeBasedScore.get()) + " x " + std::to_string(totalKills.get()));
  totalScoreForCurrentLevel = SaturatedInt(RunScore(totalKills, accumulativeTimeBasedScore));
  StoreBestScore();
  ReportGuarded([&] {
    LeaderboardPoster::Current().PostScoreToLeaderBoard(totalScoreForCurrentLevel, LeaderboardPoster::Board::Level);
  });
  tempScoreContainer = accumulativeTimeBasedScore;
  accumulativeTimeBasedScore = 0;
  Invoke("PlayScoreMultiAnim", 1.0f);
  if (!ShowingAllLevelCompleteStats) SendLevelFailEvents();
}

void GamePlayManager_Levels::StoreBestScore() {
  SetText(playerCurrentBestTextField, Prefs::Get(PrefKeys::kPlayerBestScore));
  UpdateLocalHighScore();
}

void GamePlayManager_Levels::SendLevelFailEvents() const {
  ReportGuarded(
      [&] { AnalyticsEvents::Current().LogCustomEvent("levelFail" + versionCode, "level_fail_", currentLevel); });
  ReportGuarded([&] { LevelAnalytics::Current().SetLevelFailEvent(currentLevel); });
}

void GamePlayManager_Levels::PlayScoreMultiAnim() {
  if (TotalScoreAnimator* animator = TotalScoreAnimator::_Instance.get()) {
    animator->AnimateTextField(tempScoreContainer, totalScoreForCurrentLevel);
  }
  totalKills = 0;
  tempScoreContainer = 0;
  SetText(playerCurrentBestTextField, Prefs::Get(PrefKeys::kPlayerBestScore));
}

void GamePlayManager_Levels::UpdateLocalHighScore() {
  if (Prefs::Get(PrefKeys::kPlayerBestScore) < totalScoreForCurrentLevel) {
    Prefs::Set(PrefKeys::kPlayerBestScore, totalScoreForCurrentLevel);
  }
}

// ---------------------------------------------------------------- end of the level

void GamePlayManager_Levels::OnStage4Complete() {
  StartRampDown();
  StopClock();
  SetActive(mHomeButtonGP_panel, false);
  SetActive(outLightRays, true);
  // From here the player's contacts are ignored and the frame tick carries the player out.
  isControlEnabled = false;
  waitForPlayerRaysEntry = true;
  Invoke("ShowDiamondParticleEffect", 4.0f);
  Invoke("ShowLevelCompletePanel", 7.0f);
}

void GamePlayManager_Levels::ShowDiamondParticleEffect() {
  SetActive(diamondParticleEffect, true);
  if (CoinGenerator* coins = CoinGenerator::_Instance.get()) coins->AddCoins();
}

void GamePlayManager_Levels::ShowLevelCompletePanel() {
  SetText(lcTitleText, "LEVEL " + std::to_string(currentLevel) + " COMPLETED");
  ShowPanel(kLevelCompletePanel);
  StartRampDown();
  StopClock();
  ResetRewardArea();
  ShowRewardTrack();
  SendLevelCompleteEvents();
  UnlockNextLevel();
  ContinueRun();
  accumulativeTimeBasedScore = accumulativeTimeBasedScore + currentTimeInSmallUnits;
}

void GamePlayManager_Levels::ResetRewardArea() {
  SetBarTarget(0.0f);
  SetActive(platformObj, false);
  SetActive(getButton, false);
  SetActive(nextButton, true);
  SetActive(noThanksButton, false);
}

void GamePlayManager_Levels::ShowRewardTrack() {
  const RewardGroup* group = RewardGroupOfLevel(currentLevel);
  if (!group) return;
  const int k = PlaceInRewardGroup(currentLevel);
  const bool ballLocked = Prefs::Get(PrefKeys::BallLocked(group->ball)) == 1;
  if (!ballLocked) {
    ShowNoRewardObjs();
  } else if (k < kLevelsPerRewardGroup) {
    ShowRewardObjsWithGetButton();
    SetBarTarget(kBarPointsPerLevel * static_cast<float>(k));
  } else {
    OpenTreasureBox();
  }
}

void GamePlayManager_Levels::SendLevelCompleteEvents() const {
  ReportGuarded(
      [&] { AnalyticsEvents::Current().LogCustomEvent("level_complete" + versionCode, "level_index", currentLevel); });
  ReportGuarded([&] { LevelAnalytics::Current().SetLevelCompleteEvent(currentLevel); });
}

void GamePlayManager_Levels::UnlockNextLevel() const {
  // Level 30 opens the next one only through the paid unlock (loadUnlockedLevel).
  const int highest = Prefs::Get(PrefKeys::kCurrentLevel);
  if (currentLevel >= highest && highest < kLastLevelUnlockedByPlay && currentLevel != kLevelBeforePaidUnlock) {
    Prefs::Set(PrefKeys::kCurrentLevel, highest + 1);
  }
}

void GamePlayManager_Levels::ContinueRun() {
  const int level = Manager_Menu::_levelSelectedToPlay;
  if (level == kLevelUnlockingEndless && Prefs::Get(PrefKeys::kEndlessMode) == 0) {
    UnlockEndlessMode();
  } else if (level == kLevelBeforePaidUnlock && Prefs::Get(PrefKeys::kUnlockLevel) == 1) {
    ShowPanel(kUnlockMoreLevelsPanel);
  } else if (level == kLevelAskingForRating) {
    Manager_Menu::_levelSelectedToPlay = level + 1;
    if (I_InternetConnect::isInternetAvailable) SetActive(ratePannel, true);
  } else if (level < kLastLevelUnlockedByPlay) {
    ShowingAllLevelCompleteStats = false;
    Manager_Menu::_levelSelectedToPlay = level + 1;
  } else {
    ShowEndOfContent();
  }
}

void GamePlayManager_Levels::UnlockEndlessMode() {
  SetActive(endlessModeMessageObj, true);
  Prefs::Set(PrefKeys::kEndlessMode, 1);
  // This level's time units join the run only after this.
  totalScoreForCurrentLevel = SaturatedInt(RunScore(totalKills, accumulativeTimeBasedScore));
  Prefs::Set(PrefKeys::kTotalScoreBefBossLevel, totalScoreForCurrentLevel);
  ReportGuarded([&] {
    LeaderboardPoster::Current().PostScoreToLeaderBoard(totalScoreForCurrentLevel, LeaderboardPoster::Board::Level);
  });
  Manager_Menu::_levelSelectedToPlay = Manager_Menu::_levelSelectedToPlay + 1;
  Invoke("DeActEndlessMessage", 1.0f);
}

void GamePlayManager_Levels::ShowEndOfContent() {
  SetText(panelTitle, "MORE LEVELS\nCOMING SOON");
  SetText(dialogBoxTitle, "PLAY AGAIN");
  SetActive(restartButton, false);
  SetActive(endlessModeButton, true);
  ShowingAllLevelCompleteStats = true;
  DisplayGameOverPanel();
}

void GamePlayManager_Levels::DeActEndlessMessage() { SetActive(endlessModeMessageObj, false); }

void GamePlayManager_Levels::OnRateLaterClick() { SetActive(ratePannel, false); }

void GamePlayManager_Levels::showUnlockMoreLevelPanel() { ShowPanel(kUnlockMoreLevelsPanel); }

// ---------------------------------------------------------------- reward track and treasure box

void GamePlayManager_Levels::ShowRewardObjsWithGetButton() {
  SetActive(rewardAnimObjects, true);
  SetActive(noRewardObjs, false);
  SetActive(platformObj, false);
  SetActive(getButton, false);
  SetActive(nextButton, true);
  SetActive(noThanksButton, false);
}

void GamePlayManager_Levels::ShowRewardObjsWithNextButton() {
  SetActive(rewardAnimObjects, true);
  SetActive(noRewardObjs, false);
  SetActive(platformObj, true);
  SetActive(getButton, false);
  SetActive(nextButton, true);
  SetActive(noThanksButton, false);
}

void GamePlayManager_Levels::ShowNoRewardObjs() {
  SetActive(rewardAnimObjects, false);
  SetActive(noRewardObjs, true);
  SetActive(platformObj, false);
  SetActive(getButton, false);
  SetActive(nextButton, true);
  SetActive(noThanksButton, false);
}

void GamePlayManager_Levels::OpenTreasureBox() {
  const RewardGroup* group = RewardGroupOfLevel(currentLevel);
  if (!group) return;
  ShowRewardObjsWithNextButton();
  SetBarTarget(kFullBar);
  if (eng::Animator* box = boxAnim.Get()) box->SetTrigger("openBox");
  Invoke("DisableBoxAnim", 3.05f);
  if (eng::Image* disc = curentRewardDiscImage.Get()) {
    if (const eng::SpriteRef* sprite = Entry(allDiscSprites, group->sprite, "allDiscSprites")) disc->sprite = *sprite;
  }
  Prefs::Set(PrefKeys::BallLocked(group->ball), 0);
}

// Keeps the opened pose: the box animator would otherwise go on from it.
void GamePlayManager_Levels::DisableBoxAnim() {
  if (eng::Animator* box = boxAnim.Get()) box->SetEnabled(false);
}

void GamePlayManager_Levels::OnGetButtonClick() { ShowRewardedAD_ToGetTreasure(); }

void GamePlayManager_Levels::ShowRewardedAD_ToGetTreasure() {
  // On a showing video the request stores the calling point; the ad manager then opens the box however the
  // video ends.
  RequestRewardedVideo(RewardedVideoRouting::kTreasureBox, [this](const std::string& text, float resetAfter) {
    ShowVideoStatus(text);
    Invoke("ResetVideoStatus", resetAfter);
  });
}

void GamePlayManager_Levels::ShowVideoStatus(const std::string& status) {
  CancelInvoke("ResetVideoStatus");
  SetText(videoStatusTextField, status);
}

void GamePlayManager_Levels::ResetVideoStatus() { SetText(videoStatusTextField, ""); }

void GamePlayManager_Levels::ShowSkinUnlockMessage() {
  if (const eng::SpriteRef* sprite = SelectedDiscSprite()) {
    if (eng::Image* image = popUpDiscImage.Get()) image->sprite = *sprite;
  }
  SetActive(skinPopUpObj, true);
  Invoke("AssignNewDisc", 1.5f);
}

void GamePlayManager_Levels::AssignNewDisc() {
  SetActive(assignEffect, true);
  if (const eng::SpriteRef* sprite = SelectedDiscSprite()) {
    if (eng::SpriteRenderer* disc = playerDiscRenderer.Get()) disc->sprite = *sprite;
  }
}

const eng::SpriteRef* GamePlayManager_Levels::SelectedDiscSprite() const {
  if (allDiscSprites.empty()) {
    eng::Log::Diagnostic("GamePlayManager_Levels: allDiscSprites is empty; no skin to show");
    return nullptr;
  }
  return &allDiscSprites[static_cast<std::size_t>(StoredBallSkinIndex(static_cast<int>(allDiscSprites.size())))];
}

void GamePlayManager_Levels::SetBarTarget(float percentage) {
  if (BarFillManager* bar = mBarMang.Get()) bar->SetTargetPercentage(percentage);
}

// ---------------------------------------------------------------- level-1 tutorial

void GamePlayManager_Levels::ShowTutorialOfLevel1Wave2() {
  SetActive(tutor_Lev_1, true);
  Invoke("ShowControlHelp", 0.0f);
}

void GamePlayManager_Levels::ShowControlHelp() {
  isControlEnabled = true;
  if (Prefs::Get(PrefKeys::kUserControl) == 1) {
    if (eng::Joystick* stick = mJoyStick.Get()) stick->entity().SetActive(true);
    joyStickDragCheck = true;
  }
  SetActive(mHomeButtonGP_panel, false);
  // The player may steer, but the world stands still until the help is done.
  isPaused = true;
  CancelInvoke("SetMaxRiseSpeed");
  currentRiseUpSpeed = 0.0f;
  SetActive(controlTutorialObj, true);
  StopClock();
}

void GamePlayManager_Levels::OffControlHelp() {
  SetActive(mHomeButtonGP_panel, true);
  isPaused = false;
  SetMaxRiseSpeed();
  SetActive(controlTutorialObj, false);
  RunClock();
  Invoke("ShowTutorialOfLevel1Wave1", 0.0f);
  SetActive(crusher, true);
}

void GamePlayManager_Levels::ShowTutorialOfLevel1Wave1() { Invoke("ShowCutChainHelp", 2.5f); }

void GamePlayManager_Levels::ShowCutChainHelp() {
  SetActive(cutChainHelpObjs, true);
  Invoke("OffTutorialOfLevel1Wave1", 7.0f);
  RunClock();
}

void GamePlayManager_Levels::OffTutorialOfLevel1Wave1() {
  isPaused = false;
  SetMaxRiseSpeed();
  SetActive(cutChainHelpObjs, false);
  RunClock();
  SetActive(tutor_Lev_1, false);
  showTutorial = false;
  SetActive(crusher, true);
  if (eng::Component* powerUps = mPowerUpsScript.Get()) powerUps->CallMethod("InstantiateInitialPowerUpsForFirstTime");
}

void GamePlayManager_Levels::OnJoystickDragStart() {
  const eng::Entity* help = controlTutorialObj.Get();
  if (!help || !help->activeSelf()) return;
  eng::Log::Line("Joystick drag started : control help off");
  OffControlHelp();
}

// ---------------------------------------------------------------- scene changes

void GamePlayManager_Levels::LoadGamePlay2() { LoadSceneWithPanel(kLevelScene); }

void GamePlayManager_Levels::LoadGamePlay1() { LoadSceneWithPanel(scene_routes::kEndless); }

void GamePlayManager_Levels::LoadMenu() { LoadSceneWithPanel(scene_routes::kMenu); }

void GamePlayManager_Levels::LoadNextLevel() {
  const int level = Manager_Menu::_levelSelectedToPlay;
  const std::string scene = scene_routes::Playable(scene_routes::NextAfterLevel(mLevelData, level), level);
  // No loading panel on this route.
  eng::Engine::Current().scenes().LoadSceneAsync(scene);
}

void GamePlayManager_Levels::loadUnlockedLevel() {
  eng::Engine::Current().scenes().LoadSceneAsync(kLevelScene);
  Manager_Menu::_levelSelectedToPlay = Manager_Menu::_levelSelectedToPlay + 1;
  Prefs::Set(PrefKeys::kCurrentLevel, Prefs::Get(PrefKeys::kCurrentLevel) + 1);
}

void GamePlayManager_Levels::LoadSceneWithPanel(const char* sceneName) {
  const std::string scene = scene_routes::Playable(sceneName, Manager_Menu::_levelSelectedToPlay);
  // A mode the game does not hold yet leaves the player on the panel they pressed it on.
  if (scene.empty()) return;
  LoadSceneBehindPanel(scene, kLoadingPanel);
}

// ---------------------------------------------------------------- sounds

// ---------------------------------------------------------------- frame tick

void GamePlayManager_Levels::Update() {
  TickClock();
  ShowTimeScore();
  CheckMilestone(nextAchievementNumber, RunScore(totalKills, RunTimeUnits()));
  if (canUpdateTotalKills) SetText(killsTextGP, std::to_string(totalKills.get()) + "/500");
  ShowLoadingProgress();
  WatchJoystick();
  CarryPlayerOut();
  CheckBackKey();
}

void GamePlayManager_Levels::ShowTimeScore() {
  const int units = RunTimeUnits();
  SetText(tbsText, units);
  SetText(lcTotalTimeText, units);
  SetText(TotalScoreText, totalKills != 0 ? RunScore(totalKills, units) : units);
}

void GamePlayManager_Levels::WatchJoystick() {
  if (!joyStickDragCheck) return;
  const eng::Joystick* stick = mJoyStick.Get();
  if (!stick) return;
  if (std::abs(stick->Horizontal()) > 0.1f || std::abs(stick->Vertical()) > 0.1f) {
    joyStickDragCheck = false;
    OnJoystickDragStart();
  }
}

void GamePlayManager_Levels::CarryPlayerOut() {
  if (!waitForPlayerRaysEntry || isControlEnabled) return;
  eng::Animation* anim = mPlayerAnim.Get();
  if (!anim) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  eng::Transform& player = anim->transform();
  const glm::vec3 from = player.localPosition();
  const float t = std::clamp(dt * 0.8f, 0.0f, 1.0f);
  player.SetLocalPosition(from + (glm::vec3(0.0f, 0.0f, 20.0f) - from) * t);
  if (eng::Entity* parent = anim->entity().parent()) {
    glm::vec3 local = parent->transform().localPosition();
    local.x = Lerp(local.x, 0.0f, dt * 4.0f);
    parent->transform().SetLocalPosition(local);
  }
}

void GamePlayManager_Levels::CheckBackKey() {
  if (PauseAsked() && currentPanel == kGamePlayPanel && !showTutorial) ShowPausePanel();
}

// ---------------------------------------------------------------- helpers

void GamePlayManager_Levels::ReportState(nlohmann::json& dump) const {
  nlohmann::json& out = dump["manager"];
  ReportModeState(out);
  out["currentLevel"] = currentLevel;
  out["isControlEnabled"] = isControlEnabled;
  out["showTutorial"] = showTutorial;
  out["firstTimeEnemyChainHit"] = firstTimeEnemyChainHit;
  out["firstTimePlayerHit"] = firstTimePlayerHit;
  out["firstTimeHealthPlus"] = firstTimeHealthPlus;
  out["firstTimeHealthMinus"] = firstTimeHealthMinus;
  out["canUpdateTotalKills"] = canUpdateTotalKills;
  out["waitForPlayerRaysEntry"] = waitForPlayerRaysEntry;
  out["joyStickDragCheck"] = joyStickDragCheck;
  out["powerIncrease_sr"] = powerIncrease_sr;
  out["powerDecrease_sr"] = powerDecrease_sr;
  out["tempScoreContainer"] = tempScoreContainer;
  out["ShowingAllLevelCompleteStats"] = ShowingAllLevelCompleteStats;
}

}  // namespace game
