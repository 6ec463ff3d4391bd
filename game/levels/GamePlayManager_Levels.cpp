/*
 * Runs one level of the level mode from scene load to completion or defeat, driving the clock,
 * panels and rise speed of the flow code it builds on. Awake picks the level and applies its data,
 * Start begins the intro, and Update advances the clock, texts and input checks each frame. Kills
 * and time units sit in statics, so a completed level hands them to the next, while game over
 * clears them. Delayed steps are chained by method name through Invoke, and scene objects are
 * looked up at the moment of use.
 */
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
// Grows over all levels of a run. PlayScoreMultiAnim sets it back to 0 after game over.
eng::Static<int> GamePlayManager_Levels::totalKills{"GamePlayManager_Levels.totalKills", 0};
// Time units of the levels already finished in this run. ShowLevelCompletePanel adds the current
// level's units, DisplayGameOverPanel clears the sum, and a value other than 0 tells Start that a
// run is going on.
eng::Static<int> GamePlayManager_Levels::accumulativeTimeBasedScore{"GamePlayManager_Levels.accumulativeTimeBasedScore",
                                                                    0};
eng::Static<int> GamePlayManager_Levels::nextAchievementNumber{"GamePlayManager_Levels.nextAchievementNumber", 1};

namespace {

// The qualifier reaches the string version in namespace game; an unqualified call from here would
// find this function first.
void SetText(const eng::Weak<eng::Text>& field, std::int64_t value) { game::SetText(field, std::to_string(value)); }

// The scene's lists are content; an index past one is reported instead of trusted.
template <class T>
const T* Entry(const std::vector<T>& list, int index, const char* listName) {
  // The index is compared as a signed int, so a negative one fails here instead of turning into a
  // huge unsigned value. The returned pointer points into the list and lasts only until the list
  // is changed.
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
// One entry for each five levels, in level order: the first serves levels 1 to 5, the last 26 to
// 30. RewardGroupOfLevel takes its upper limit from the array's size, so another entry would
// extend the track by five levels.
constexpr std::array<RewardGroup, 6> kRewardGroups = {{{1, 1}, {2, 2}, {5, 5}, {6, 6}, {7, 7}, {10, 10}}};

// Level 7 gives (7 - 1) / 5 = 1, the second entry, which is ball 2. Levels 0 and 31 give null, so
// callers must test the result.
const RewardGroup* RewardGroupOfLevel(int level) {
  if (level < 1 || level > kLevelsPerRewardGroup * static_cast<int>(kRewardGroups.size())) return nullptr;
  return &kRewardGroups[static_cast<std::size_t>((level - 1) / kLevelsPerRewardGroup)];
}

// 1..5 within the level's group.
int PlaceInRewardGroup(int level) { return (level - 1) % kLevelsPerRewardGroup + 1; }

constexpr const char* kLevelScene = scene_routes::kLevel;

}  // namespace

const eng::ClassInfo& GamePlayManager_Levels::GetClassInfo() const {
  using M = GamePlayManager_Levels;
  // The Invoke calls further down use these same spellings as strings. The compiler does not check
  // them, so renaming a method means changing its entry here and each such string.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("GamePlayManager_Levels",
                              {{"ShowPanel", &M::ShowPanel},
                               {"ShowGamePlayPanel", &M::ShowGamePlayPanel},
                               {"ShowPausePanel", &M::ShowPausePanel},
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
                               {"PlayScoreMultiAnim", &M::PlayScoreMultiAnim},
                               {"UpdateLocalHighScore", &M::UpdateLocalHighScore},
                               {"OnStage4Complete", &M::OnStage4Complete},
                               {"ShowDiamondParticleEffect", &M::ShowDiamondParticleEffect},
                               {"ShowLevelCompletePanel", &M::ShowLevelCompletePanel},
                               {"showUnlockMoreLevelPanel", &M::showUnlockMoreLevelPanel},
                               {"ShowRewardObjsWithGetButton", &M::ShowRewardObjsWithGetButton},
                               {"ShowRewardObjsWithNextButton", &M::ShowRewardObjsWithNextButton},
                               {"ShowNoRewardObjs", &M::ShowNoRewardObjs},
                               {"OpenTreasureBox", &M::OpenTreasureBox},
                               {"DisableBoxAnim", &M::DisableBoxAnim},
                               {"OnGetButtonClick", &M::OnGetButtonClick},
                               {"ShowRewardedAD_ToGetTreasure", &M::ShowRewardedAD_ToGetTreasure},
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
                               {"LoadNextLevel", &M::LoadNextLevel},
                               {"loadUnlockedLevel", &M::loadUnlockedLevel}},
                              &FlowClassInfo());
  return info;
}

// ---------------------------------------------------------------- creation

void GamePlayManager_Levels::Awake() {
  _Instance.Claim(*this);
  Manager_Menu::_IsLevelModeSelected = true;
  ShowSelectedBall();
  // Must come before the event, text, flag, data, finish line and background steps below, since
  // they all work from currentLevel.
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

int GamePlayManager_Levels::LevelToPlay() {
  const int selected = Manager_Menu::_levelSelectedToPlay;
  // A selection of 0 means no level was chosen in the menu and becomes kLevelWithoutMenu. The
  // clamp then keeps the result within kFirstLevel..kLastLevel whichever value came in.
  return std::clamp(selected == 0 ? kLevelWithoutMenu : selected, kFirstLevel, kLastLevel);
}

void GamePlayManager_Levels::ChooseLevel() {
  const int selected = Manager_Menu::_levelSelectedToPlay;
  const int level = LevelToPlay();
  // Only a chosen level that had to be clamped is reported; 0 is the ordinary case of starting
  // without the menu.
  if (selected != 0 && selected != level) {
    eng::Log::Diagnostic("level " + std::to_string(selected) + " to play is outside " + std::to_string(kFirstLevel) +
                         ".." + std::to_string(kLastLevel) + "; playing level " + std::to_string(level));
  }
  // The corrected level is written back so that later readers of the selection, such as
  // LoadNextLevel and loadUnlockedLevel, count from the level really being played.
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
  // Level 1 starts with the tutorial due, the crusher off and the kill text held still; other
  // levels start the other way round. The crusher comes back in OffControlHelp, the kill text
  // through the EnabKillUpdate methods.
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
  // Without data for the level the rise speed and both power rates keep the values they had, and
  // play goes on.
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
  // Pairs finish line k with wave k and stops at the shorter of the two lists. A level with two
  // waves moves the lines of stages 1 and 2 and leaves the other two where the scene put them.
  for (std::size_t k = 0; k < lines.size() && k < waves.size(); ++k) {
    if (eng::Entity* line = lines[k]->Get()) {
      line->transform().SetPosition({0.0f, -20.0f, static_cast<float>(waves[k].totalWaveLength)});
    }
  }
}

void GamePlayManager_Levels::ChooseBackground() { ApplyBackground(BackgroundForLevel(currentLevel)); }

// ---------------------------------------------------------------- scene start and panels

void GamePlayManager_Levels::Start() {
  // The run goes on from a completed level.
  StartIntro(accumulativeTimeBasedScore != 0);
}

std::span<const eng::Weak<eng::Entity>* const> GamePlayManager_Levels::Panels() const { return panelList; }

void GamePlayManager_Levels::ShowGamePlayPanel() {
  if (eng::Entity* banner = stageTextObjT.Get()) {
    // An interface rect follows its entity's local position, so this slides the banner out of sight.
    banner->transform().SetLocalPosition({0.0f, 1400.0f, 0.0f});
  }
  ShowPanel(kGamePlayPanel);
  // A SetMinRiseSpeed still waiting from an earlier slowdown would fire after SetMaxRiseSpeed and
  // act on the resumed run, so it is cancelled first.
  CancelInvoke("SetMinRiseSpeed");
  SetMaxRiseSpeed();
  RunClock();
  // During the tutorial, control and crusher are not switched on here: ShowControlHelp gives
  // control, and OffControlHelp brings the crusher. This also runs after a revival, since
  // OnSuccesfullRevival ends in this method.
  if (showTutorial) {
    ShowTutorialOfLevel1Wave2();
  } else {
    SetActive(crusher, true);
    isControlEnabled = true;
  }
  isPaused = false;
}

void GamePlayManager_Levels::ShowPausePanel() {
  // The score so far is only displayed, not stored. The clock, speed and pause flag changed below
  // are set back by ShowGamePlayPanel.
  SetText(currentScoreTextPauseMenu, RunScore(totalKills, RunTimeUnits()));
  ShowPanel(kPausePanel);
  StopClock();
  currentRiseUpSpeed = 0.0f;
  isPaused = true;
  if (CrusherPositionManager* crusherPlace = CrusherPositionManager::_Instance.get()) crusherPlace->OnGamePause();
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
  SendStageStartEvent(1);
  ReportGuarded([&] { LevelAnalytics::Current().SetStageStartEvent(currentLevel, 1); });
}

// ---------------------------------------------------------------- scores and hints

void GamePlayManager_Levels::UpdateCurrentScore(int newScore) {
  currentScore = newScore;
  UpdateCurrentScoreOnTextField(newScore);
  // A reset to 0 changes the texts without the pulse.
  if (newScore > 0) {
    if (GP_ScoreTextAnim* pulse = mScoreTextAnimator.Get()) pulse->AnimateScoreText();
  }
}

void GamePlayManager_Levels::UpdateCurrentScoreOnTextField(int value) {
  SetText(gpScoreText, "Score : " + std::to_string(value));
  SetText(lcScoreText, value);
}

// Update leaves the kill text alone until canUpdateTotalKills is set, so the new count appears one
// second after this call.
void GamePlayManager_Levels::ShowKillsAddAnim() { Invoke("EnabKillUpdate", 1.0f); }

void GamePlayManager_Levels::EnabKillUpdate() { canUpdateTotalKills = true; }

void GamePlayManager_Levels::EnabKillUpdate2() { canUpdateTotalKills = true; }

void GamePlayManager_Levels::nf() {
  // Shows killsAddingObj at once and releases the kill text a second later.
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
  // A defeat arrives here first, through ShowGameOverPanel. Kills and time units are left as they
  // are, because the run may still be revived; they are settled in DisplayGameOverPanel.
  StartRampDown();
  isPaused = true;
  StopClock();
}

void GamePlayManager_Levels::OnSuccesfullRevival() {
  if (eng::Entity* root = playerRootObj.Get()) {
    // The root is activated before the player is reset. The control may sit on the root or on a
    // child, and the search below includes inactive children. If none is found, the play panel
    // still returns.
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
  // This level's units join the sum before the score is taken. With 40 units from earlier levels,
  // 25 from this one and 12 kills, the text reads "65 x 12" and the score is computed from the
  // same two numbers.
  accumulativeTimeBasedScore = accumulativeTimeBasedScore + currentTimeInSmallUnits;
  SetText(lcTBS_Text, std::to_string(accumulativeTimeBasedScore.get()) + " x " + std::to_string(totalKills.get()));
  totalScoreForCurrentLevel = SaturatedInt(RunScore(totalKills, accumulativeTimeBasedScore));
  ShowAndKeepBestScore(totalScoreForCurrentLevel);
  PostLevelScore(totalScoreForCurrentLevel);
  // The sum is copied before it is cleared, because PlayScoreMultiAnim needs it a second later.
  // Clearing it makes the next Start begin a new run.
  tempScoreContainer = accumulativeTimeBasedScore;
  accumulativeTimeBasedScore = 0;
  Invoke("PlayScoreMultiAnim", 1.0f);
  // A game over panel that serves as the closing statistics of all levels is not reported as a
  // failed level.
  if (!ShowingAllLevelCompleteStats) SendLevelFailEvents();
}

void GamePlayManager_Levels::PlayScoreMultiAnim() {
  if (TotalScoreAnimator* animator = TotalScoreAnimator::_Instance.get()) {
    animator->AnimateTextField(tempScoreContainer, totalScoreForCurrentLevel);
  }
  // Kills are cleared here and not in DisplayGameOverPanel, so they outlast the time sum by the
  // one second delay. tempScoreContainer is cleared only after the animator has been given its
  // value.
  totalKills = 0;
  tempScoreContainer = 0;
  SetText(playerCurrentBestTextField, Prefs::Get(PrefKeys::kPlayerBestScore));
}

void GamePlayManager_Levels::UpdateLocalHighScore() {
  // Only a strictly higher score is written; an equal one leaves the stored best alone.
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
  // Both delays count from this moment: the diamonds and coins come at 4 seconds, the panel 3
  // seconds after them.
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
  // Sets a plain default first, which ShowRewardTrack then changes where the level earns
  // something. In the opposite order the reset would wipe out the reward display.
  ResetRewardArea();
  ShowRewardTrack();
  SendLevelCompleteEvents();
  UnlockNextLevel(true);
  ContinueRun();
  // Added last, so a score taken by ScoreAtEndlessUnlock before this point covers the time units
  // of earlier levels only. The sum also lets the next level's Start see that the run goes on.
  accumulativeTimeBasedScore = accumulativeTimeBasedScore + currentTimeInSmallUnits;
}

void GamePlayManager_Levels::ResetRewardArea() {
  // This state stays on screen for levels past the reward track, since ShowRewardTrack returns
  // early for them.
  SetBarTarget(0.0f);
  SetActive(platformObj, false);
  SetActive(getButton, false);
  SetActive(nextButton, true);
  SetActive(noThanksButton, false);
}

void GamePlayManager_Levels::ShowRewardTrack() {
  const RewardGroup* group = RewardGroupOfLevel(currentLevel);
  if (!group) return;
  // Level 7 is place 2 in its group, so with ball 2 still locked the bar goes to 20 * 2 = 40.
  // Level 10 is place 5 and opens the box instead.
  const int k = PlaceInRewardGroup(currentLevel);
  // A stored 1 means locked; OpenTreasureBox writes 0. A player who already has the group's ball
  // gets the display without a reward.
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

bool GamePlayManager_Levels::ShowPaidUnlockOffer(int /*level*/) {
  // The result tells the caller whether the offer panel now covers the screen. The level plays no
  // part in the decision.
  if (Prefs::Get(PrefKeys::kUnlockLevel) != 1) return false;
  ShowPanel(kUnlockMoreLevelsPanel);
  return true;
}

// This level's time units join the run only after this.
int GamePlayManager_Levels::ScoreAtEndlessUnlock() {
  // Uses the kills counted so far together with the time units of the levels before this one.
  totalScoreForCurrentLevel = SaturatedInt(RunScore(totalKills, accumulativeTimeBasedScore));
  Prefs::Set(PrefKeys::kTotalScoreBefBossLevel, totalScoreForCurrentLevel);
  return totalScoreForCurrentLevel;
}

void GamePlayManager_Levels::showUnlockMoreLevelPanel() { ShowPanel(kUnlockMoreLevelsPanel); }

// ---------------------------------------------------------------- reward track and treasure box

void GamePlayManager_Levels::ShowRewardObjsWithGetButton() {
  SetActive(rewardAnimObjects, true);
  SetActive(noRewardObjs, false);
  // The one difference from ShowRewardObjsWithNextButton: platformObj is off here and on there.
  // Both hide the get button and show the next button.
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
  // Levels outside the reward track have no box, so nothing is shown and no key is written.
  if (!group) return;
  ShowRewardObjsWithNextButton();
  SetBarTarget(kFullBar);
  if (eng::Animator* box = boxAnim.Get()) box->SetTrigger("openBox");
  // Leaves the opening animation 3.05 seconds to run before the animator is switched off.
  Invoke("DisableBoxAnim", 3.05f);
  if (eng::Image* disc = curentRewardDiscImage.Get()) {
    // With no sprite at that index the image keeps its old picture, and the ball is still unlocked
    // below.
    if (const eng::SpriteRef* sprite = Entry(allDiscSprites, group->sprite, "allDiscSprites")) disc->sprite = *sprite;
  }
  // Playing the same level again then takes the no reward branch in ShowRewardTrack.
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
    // The request supplies both the status text and the number of seconds after which it is reset.
    ShowVideoStatus(text);
    Invoke("ResetVideoStatus", resetAfter);
  });
}

void GamePlayManager_Levels::ShowSkinUnlockMessage() {
  if (const eng::SpriteRef* sprite = SelectedDiscSprite()) {
    if (eng::Image* image = popUpDiscImage.Get()) image->sprite = *sprite;
  }
  SetActive(skinPopUpObj, true);
  // The pop-up shows the skin first; 1.5 seconds later AssignNewDisc puts it on the player. Each
  // step reads the selection anew through SelectedDiscSprite.
  Invoke("AssignNewDisc", 1.5f);
}

void GamePlayManager_Levels::AssignNewDisc() {
  SetActive(assignEffect, true);
  if (const eng::SpriteRef* sprite = SelectedDiscSprite()) {
    if (eng::SpriteRenderer* disc = playerDiscRenderer.Get()) disc->sprite = *sprite;
  }
}

const eng::SpriteRef* GamePlayManager_Levels::SelectedDiscSprite() const {
  // An empty list has no valid index at all, so it must be caught before the stored skin is looked
  // up with the list's size. Callers leave their image unchanged on null.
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
  // First link of the tutorial chain, which runs "Wave2" before "Wave1": ShowControlHelp, then
  // OffControlHelp once the help is dismissed, then ShowTutorialOfLevel1Wave1, the cut chain help
  // 2.5 seconds later, and its end after another 7 seconds.
  SetActive(tutor_Lev_1, true);
  Invoke("ShowControlHelp", 0.0f);
}

void GamePlayManager_Levels::ShowControlHelp() {
  isControlEnabled = true;
  // The stick is shown and watched only when the stored control setting is 1. joyStickDragCheck
  // makes WatchJoystick wait for the first real movement.
  if (Prefs::Get(PrefKeys::kUserControl) == 1) {
    if (eng::Joystick* stick = mJoyStick.Get()) stick->entity().SetActive(true);
    joyStickDragCheck = true;
  }
  SetActive(mHomeButtonGP_panel, false);
  // The player may steer, but the world stands still until the help is done.
  isPaused = true;
  // A SetMaxRiseSpeed still waiting would set the world moving again behind the help, so it is
  // cancelled before the speed is zeroed.
  CancelInvoke("SetMaxRiseSpeed");
  currentRiseUpSpeed = 0.0f;
  SetActive(controlTutorialObj, true);
  StopClock();
}

void GamePlayManager_Levels::OffControlHelp() {
  // Takes back what ShowControlHelp did to the button, pause flag, speed and clock. Level 1 gets
  // its crusher here, so it is absent while the player learns to steer.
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
  // From here the back key can pause, and ShowGamePlayPanel takes its ordinary branch. Until this
  // line, returning to play would start the tutorial chain over.
  showTutorial = false;
  SetActive(crusher, true);
  // Called by name because the field holds a plain component; an absent one means no first
  // power-ups.
  if (eng::Component* powerUps = mPowerUpsScript.Get()) powerUps->CallMethod("InstantiateInitialPowerUpsForFirstTime");
}

void GamePlayManager_Levels::OnJoystickDragStart() {
  const eng::Entity* help = controlTutorialObj.Get();
  // A drag counts only while the control help is visible. Otherwise OffControlHelp would restart
  // the later tutorial steps in the middle of play.
  if (!help || !help->activeSelf()) return;
  eng::Log::Line("Joystick drag started : control help off");
  OffControlHelp();
}

// ---------------------------------------------------------------- scene changes

void GamePlayManager_Levels::LoadGamePlay2() { LoadSceneWithPanel(kLevelScene); }

void GamePlayManager_Levels::LoadNextLevel() {
  // The selection is only read here, whereas loadUnlockedLevel raises it itself.
  const int level = Manager_Menu::_levelSelectedToPlay;
  const std::string scene = scene_routes::Playable(scene_routes::NextAfterLevel(mLevelData, level), level);
  // A scene the game does not hold leaves the player on the panel; no loading panel on this route.
  if (!scene.empty()) eng::Engine::Current().scenes().LoadSceneAsync(scene);
}

void GamePlayManager_Levels::loadUnlockedLevel() {
  eng::Engine::Current().scenes().LoadSceneAsync(kLevelScene);
  // The next scene's ChooseLevel reads this selection, so after level 12 it must already hold 13
  // when that scene wakes. The stored current level moves up by one along with it.
  Manager_Menu::_levelSelectedToPlay = Manager_Menu::_levelSelectedToPlay + 1;
  Prefs::Set(PrefKeys::kCurrentLevel, Prefs::Get(PrefKeys::kCurrentLevel) + 1);
}

// ---------------------------------------------------------------- frame tick

void GamePlayManager_Levels::Update() {
  // Runs first so that the time texts and the milestone check below work with this frame's units.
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
  // Until the first kill the total shows the bare time units; after that it shows RunScore of
  // kills and units.
  SetText(TotalScoreText, totalKills != 0 ? RunScore(totalKills, units) : units);
}

void GamePlayManager_Levels::WatchJoystick() {
  if (!joyStickDragCheck) return;
  const eng::Joystick* stick = mJoyStick.Get();
  if (!stick) return;
  // Either axis beyond 0.1 in either direction counts: 0.05 across with -0.2 up and down passes,
  // while a resting stick's small drift does not. The flag is cleared before the call, so the
  // start is reported once.
  if (std::abs(stick->Horizontal()) > 0.1f || std::abs(stick->Vertical()) > 0.1f) {
    joyStickDragCheck = false;
    OnJoystickDragStart();
  }
}

void GamePlayManager_Levels::CheckBackKey() {
  // Pausing works from the play panel only. showTutorial stays true until
  // OffTutorialOfLevel1Wave1, so the key has no effect during either help.
  if (PauseAsked() && currentPanel == kGamePlayPanel && !showTutorial) ShowPausePanel();
}

// ---------------------------------------------------------------- helpers

void GamePlayManager_Levels::ReportState(nlohmann::json& dump) const {
  // Indexing creates the "manager" object if the dump has none. The flow state goes into the same
  // object first, so a key repeated below would replace its value.
  nlohmann::json& out = dump["manager"];
  ReportFlowState(out);
  out["showTutorial"] = showTutorial;
  out["firstTimeEnemyChainHit"] = firstTimeEnemyChainHit;
  out["firstTimePlayerHit"] = firstTimePlayerHit;
  out["firstTimeHealthPlus"] = firstTimeHealthPlus;
  out["firstTimeHealthMinus"] = firstTimeHealthMinus;
  out["canUpdateTotalKills"] = canUpdateTotalKills;
  out["joyStickDragCheck"] = joyStickDragCheck;
  out["powerIncrease_sr"] = powerIncrease_sr;
  out["powerDecrease_sr"] = powerDecrease_sr;
  out["tempScoreContainer"] = tempScoreContainer;
}

}  // namespace game
