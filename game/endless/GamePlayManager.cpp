/*
 * Runs an endless game from the splash panel to the final score. Start shows the splash and
 * schedules the intro, and ShowGamePlayPanel sets the clock and the rise going. StartInterval
 * copies one difficulty step into the fields in force and works out the camera depth that ends it,
 * while Update refreshes clock, score and milestones. Defeat or too many misses lead to
 * ShowRevivePanel, after which the run goes on through OnSuccesfullRevival or ends in
 * DisplayGameOverPanel. The score is derived from time units and the static totalKills, so the
 * kills must last until the final panel has read them.
 */
#include "game/endless/GamePlayManager.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/crusher/CrusherPositionManager.h"
#include "game/endless/UserControl.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/GP_ScoreTextAnim.h"
#include "game/foundation/I_BgMusic1.h"
#include "game/foundation/I_Vibration.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/foundation/TotalScoreAnimator.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/play/WidgetAccess.h"
#include "game/services/EndlessAnalytics.h"
#include "game/services/LeaderboardPoster.h"
#include "game/services/LevelAnalytics.h"

namespace game {

eng::Instance<GamePlayManager> GamePlayManager::_Instance{"GamePlayManager._Instance"};
eng::Static<int> GamePlayManager::totalKills{"GamePlayManager.totalKills", 0};
eng::Static<int> GamePlayManager::nextAchievementNumber{"GamePlayManager.nextAchievementNumber", 1};

namespace {

// The intervals whose start is reported, with the engine event, its parameter and the service event.
struct IntervalEvent {
  int interval;
  const char* name;
  const char* parameter;
  void (EndlessAnalytics::*service)();
};

// Entries are matched by interval number, counted from 0, and not by elapsed time. Changing the
// lengths or the order of the intervals in the content therefore shifts the moment at which each
// event is sent.
constexpr std::array<IntervalEvent, 6> kIntervalEvents = {{
    {3, "endlessMode_30sec", "endlessMode_30secCounter", &EndlessAnalytics::EndlessMode_30Sec_Event},
    {4, "endlessMode_1min", "endlessMode_1minCounter", &EndlessAnalytics::EndlessMode_1min_Event},
    {6, "endlessMode_2min", "endlessMode_2minCounter", &EndlessAnalytics::EndlessMode_2min_Event},
    {8, "endlessMode_3min", "endlessMode_3minCounter", &EndlessAnalytics::EndlessMode_3min_Event},
    {10, "endlessMode_4min", "endlessMode_4minCounter", &EndlessAnalytics::EndlessMode_4min_Event},
    {12, "endlessMode_5min", "endlessMode_5minCounter", &EndlessAnalytics::EndlessMode_5min_Event},
}};

// The 10 is written out here and again in Update's missed-enemy text; both have to follow
// kMissedEnemyLimit.
constexpr const char* kMissedLimitHint = "Hint : You Can't miss more than 10 Enemies.";

void SetNumber(const eng::Weak<eng::Text>& field, std::int64_t value) { SetText(field, std::to_string(value)); }

}  // namespace

// Invoke finds methods by these names; this class schedules ShowIntroPanel, DisableNPCAnimator and
// PlayScoreMultiAnim that way, so renaming one means changing its string in both places.
const eng::ClassInfo& GamePlayManager::GetClassInfo() const {
  using M = GamePlayManager;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("GamePlayManager",
                              {{"ShowIntroPanel", &M::ShowIntroPanel},
                               {"ShowGamePlayPanel", &M::ShowGamePlayPanel},
                               {"ShowPausePanel", &M::ShowPausePanel},
                               {"UpdateCurrentScore", &M::UpdateCurrentScore},
                               {"DisableNPCAnimator", &M::DisableNPCAnimator},
                               {"StartInterval", &M::StartInterval},
                               {"OnNPC_missed", &M::OnNPC_missed},
                               {"ShowGameOverPanel", &M::ShowGameOverPanel},
                               {"ShowRevivePanel", &M::ShowRevivePanel},
                               {"SetMinSpeedOnBlackHoleHit", &M::SetMinSpeedOnBlackHoleHit},
                               {"OnSuccesfullRevival", &M::OnSuccesfullRevival},
                               {"DisplayGameOverPanel", &M::DisplayGameOverPanel},
                               {"PlayScoreMultiAnim", &M::PlayScoreMultiAnim},
                               {"LoadGamePlay1", &M::LoadGamePlay1},
                               {"LoadMenu", &M::LoadMenu}},
                              &ModeClassInfo());
  return info;
}

// Sets only the starting point and the list. The enemy and rotation settings in force keep their
// values until StartInterval copies them from an interval.
void GamePlayManager::ApplySettings(const EndlessSettings& settings) {
  riseUpSpeed = settings.riseUpSpeed;
  enemySpawnRate = settings.enemySpawnRate;
  spawnRates = settings.spawnRates;
  currentInterval = settings.currentInterval;
  currentIntervalCompletionTimeLimit = settings.currentIntervalCompletionTimeLimit;
  canCheckIntervalTime = settings.canCheckIntervalTime;
  endlessModeIntervals = settings.endlessModeIntervals;
  allRandomHints = settings.allRandomHints;
}

// ---------------------------------------------------------------- creation and start

void GamePlayManager::Awake() {
  _Instance.Claim(*this);
  GameManagerSeam::SetEndless(this);
  // The components shared with level mode read this flag to behave as endless mode asks.
  Manager_Menu::_IsLevelModeSelected = false;
  ShowSelectedBall();
  currentScore = 0;
  canDeviceVibrate = Manager_Menu::_CanVibrate;
  SetText(gpScoreText, "Score : 0");
  missedNPCs = 0;
}

void GamePlayManager::OnDestroy() {
  // Clears the seam only if it still points here; a manager that registered itself in the meantime
  // stays in place.
  if (GameManagerSeam::Endless() == this) GameManagerSeam::SetEndless(nullptr);
}

void GamePlayManager::Start() {
  ShowPanel(kSplashPanel);
  StopClock();
  Invoke("ShowIntroPanel", 1.0f);
  // The world already rises behind the splash and intro panels.
  SetMaxRiseSpeed();
  if (I_BgMusic1* music = I_BgMusic1::_instance.get()) music->SetGPAudio();
}

void GamePlayManager::ShowIntroPanel() {
  ShowPanel(kIntroPanel);
  StopClock();
}

// Serves the first start as well as the return from a pause or a revival, so it undoes what those
// panels set: the stopped clock, the lowered rise speed and isPaused.
void GamePlayManager::ShowGamePlayPanel() {
  ShowPanel(kGamePlayPanel);
  SetMaxRiseSpeed();
  RunClock();
  isPaused = false;
}

void GamePlayManager::ShowPausePanel() {
  SetNumber(currentScoreTextPauseMenu, RunScoreNow());
  ShowPanel(kPausePanel);
  // A SetMaxRiseSpeed still scheduled could undo the zero speed set below.
  CancelInvoke("SetMaxRiseSpeed");
  StopClock();
  currentRiseUpSpeed = 0.0f;
  isPaused = true;
  if (CrusherPositionManager* crusherPlace = CrusherPositionManager::_Instance.get()) crusherPlace->OnGamePause();
}

void GamePlayManager::UpdateCurrentScore(int curScor) {
  currentScore = curScor;
  SetText(gpScoreText, "Score : " + std::to_string(curScor));
  // A score of 0 changes the text without pulse or sound, so a reset stays quiet.
  if (curScor > 0) {
    if (GP_ScoreTextAnim* pulse = mScoreTextAnimator.Get()) pulse->AnimateScoreText();
    PlayEffect(ScoreAddAudio, 1.0f);
  }
}

// ---------------------------------------------------------------- intervals and misses

void GamePlayManager::StartInterval(int intervalNumber) {
  const int count = static_cast<int>(endlessModeIntervals.size());
  if (intervalNumber < 0 || intervalNumber >= count) {
    // The loader refuses content that leads here; a scene built by hand stays on the interval in force.
    eng::Log::Diagnostic("GamePlayManager: no interval " + std::to_string(intervalNumber) + " of " +
                         std::to_string(count) + "; the run stays on the interval in force");
    canCheckIntervalTime = false;
    return;
  }
  currentInterval = intervalNumber;
  const Interval& interval = endlessModeIntervals[static_cast<std::size_t>(intervalNumber)];
  const eng::Entity* camera = mainCamera.Get();
  const float depth = camera ? camera->transform().position().z : 0.0f;
  // The length counts from the present depth: an interval of 30 entered at depth 42.6 gives 72.6,
  // cut to 72. Without a camera the depth is taken as 0.
  currentIntervalCompletionTimeLimit = static_cast<int>(static_cast<float>(interval.intervalTime) + depth);
  availableEnemy = interval.availableEnemy;
  includeAllPreviousEnemies = interval.includeAllPreviousEnemies;
  npcRotationType = interval.npcRotationType;
  haveRandomRotationType = interval.haveRandomRotationType;
  npcMaxSpeed = interval.npcMaxSpeed;
  // The last interval has no successor, so entering it ends the checks and its settings stay in
  // force: of 5 intervals, number 4 does this.
  canCheckIntervalTime = intervalNumber < count - 1;
  eng::Log::Line("Current Interval : " + std::to_string(intervalNumber));
  SendIntervalEvents(intervalNumber);
}

void GamePlayManager::SendIntervalEvents(int intervalNumber) const {
  // Intervals without an entry, such as 5, send nothing.
  for (const IntervalEvent& event : kIntervalEvents) {
    if (event.interval != intervalNumber) continue;
    ReportGuarded([&] { AnalyticsEvents::Current().LogCustomEvent(event.name, event.parameter, 1); });
    ReportGuarded([&] { (EndlessAnalytics::Current().*event.service)(); });
  }
}

void GamePlayManager::OnNPC_missed() {
  if (!firstMiss) {
    // The first enemy that slips past is only a warning.
    firstMiss = true;
    if (eng::Animator* warning = npcMissedAnim.Get()) warning->SetEnabled(true);
    PlayEffect(npcMissedAudio, 1.0f);
    Invoke("DisableNPCAnimator", 4.0f);
  } else {
    // Counting starts with the second miss, so the limit of 10 is reached at the eleventh. A
    // revival clears the count but leaves firstMiss set, and from then on the first miss counts
    // too.
    ++missedNPCs;
  }
  if (missedNPCs < kMissedEnemyLimit) return;
  DisplayHint(kMissedLimitHint);
  ShowRevivePanel();
  if (canDeviceVibrate) {
    I_Vibration::Vibrate(1000);
  }
}

void GamePlayManager::DisableNPCAnimator() {
  if (eng::Animator* warning = npcMissedAnim.Get()) warning->SetEnabled(false);
}

// ---------------------------------------------------------------- defeat, revival and game over

void GamePlayManager::ShowGameOverPanel() { ShowRevivePanel(); }

// ShowGameOverPanel leads here as well, so a defeat first brings the offer; the final panel comes
// from DisplayGameOverPanel.
void GamePlayManager::ShowRevivePanel() {
  // The revive offer on this panel runs its own countdown and calls back OnSuccesfullRevival or
  // DisplayGameOverPanel.
  ShowPanel(kRevivePanel);
  StartRampDown();
  isPaused = true;
  StopClock();
}

void GamePlayManager::SetMinSpeedOnBlackHoleHit() { StartRampDown(); }

void GamePlayManager::OnPlayerBombPick() {
  if (UserControl* control = mPlayerControl.Get()) control->OnBombPick();
}

// Resets the missed count and the player but not the kills or the interval in force, so the run
// continues at the difficulty it had reached.
void GamePlayManager::OnSuccesfullRevival() {
  missedNPCs = 0;
  if (eng::Entity* root = playerRootObj.Get()) {
    root->SetActive(true);
    // The control may sit on the root itself or on an entity below it.
    UserControl* control = root->GetComponent<UserControl>();
    if (!control) control = root->GetComponentInChildren<UserControl>(true);
    if (control) control->ResetOnRevive();
  }
  ShowGamePlayPanel();
}

void GamePlayManager::DisplayGameOverPanel() {
  ShowPanel(kGameOverPanel);
  SetMinRiseSpeed();
  SetMinRiseSpeed();
  StopClock();
  SetNumber(lcTotalKillsText, totalKills.get());
  SetText(lcTBS_Text, std::to_string(currentTimeInSmallUnits) + " x " + std::to_string(totalKills.get()));
  // The product is kept in 64 bits for the leaderboard: 60,000 units x 50,000 kills is
  // 3,000,000,000, more than a 32-bit int holds. The animation and the local best use the int from
  // SaturatedInt.
  const std::int64_t score = RunScoreNow();
  totalScoreForCurrentLevel = SaturatedInt(score);
  Invoke("PlayScoreMultiAnim", 2.0f);
  ReportGuarded([&] { LeaderboardPoster::Current().PostScoreToLeaderBoard(score, LeaderboardPoster::Board::Endless); });
  // Shows the best score from before this run; PlayScoreMultiAnim writes the field again two
  // seconds later, when a new best is already stored.
  SetNumber(playerCurrentBestTextField, Prefs::Get(PrefKeys::kPlayerBestScoreEndless));
  if (Prefs::Get(PrefKeys::kPlayerBestScoreEndless) < totalScoreForCurrentLevel) {
    Prefs::Set(PrefKeys::kPlayerBestScoreEndless, totalScoreForCurrentLevel);
    eng::Log::Line("Congrats : Local High Score!");
  }
}

void GamePlayManager::PlayScoreMultiAnim() {
  if (TotalScoreAnimator* animator = TotalScoreAnimator::_Instance.get()) {
    animator->AnimateTextField(currentTimeInSmallUnits, totalScoreForCurrentLevel);
  }
  // Cleared only now, after the final panel has read the kills. The animation uses the stored
  // total, so it does not depend on them.
  totalKills = 0;
  SetNumber(playerCurrentBestTextField, Prefs::Get(PrefKeys::kPlayerBestScoreEndless));
}

// ---------------------------------------------------------------- scene changes

void GamePlayManager::LoadGamePlay1() { LoadSceneBehindPanel(scene_routes::kEndless, kLoadingPanel); }

void GamePlayManager::LoadMenu() { LoadSceneBehindPanel(scene_routes::kMenu, kLoadingPanel); }

// ---------------------------------------------------------------- frame tick

void GamePlayManager::Update() {
  // The clock goes first so that the texts and the milestone check below work with this frame's
  // time.
  TickClock();
  ShowRunningScore();
  CheckMilestone(nextAchievementNumber, RunScoreNow());
  SetText(NpcMissedTextField, std::to_string(missedNPCs) + "/10");
  ShowLoadingProgress();
  if (PauseAsked() && InPlay()) ShowPausePanel();
}

void GamePlayManager::ShowRunningScore() {
  // Without kills the product would stay at 0, so the time is shown alone: at 40 units, 0 kills
  // show 40, 1 kill 40 and 2 kills 80.
  SetNumber(tbsText, totalKills != 0 ? RunScoreNow() : currentTimeInSmallUnits);
  SetNumber(lcTotalTimeText, currentTimeInSmallUnits);
}

// The values are matched by position, so their order must follow the members of SpawnRates; a swap
// would still compile.
EndlessGame::SpawnRates GamePlayManager::Rates() const {
  return {spawnRates.powerIncrease_sr,   spawnRates.powerDecrease_sr, spawnRates.powerBooster_sr,
          spawnRates.waveBooster_sr,     spawnRates.bombPickUp_sr,    spawnRates.timeBombPickUp_sr,
          spawnRates.blackHolePickUp_sr, spawnRates.diamondPickUp_sr};
}

// runScore is worked out at the moment of the call, so it reads 0 once PlayScoreMultiAnim has
// cleared the kills.
void GamePlayManager::ReportState(nlohmann::json& dump) const {
  nlohmann::json& out = dump["manager"];
  ReportModeState(out);
  out["currentInterval"] = currentInterval;
  out["currentIntervalCompletionTimeLimit"] = currentIntervalCompletionTimeLimit;
  out["canCheckIntervalTime"] = canCheckIntervalTime;
  out["intervalCount"] = endlessModeIntervals.size();
  out["availableEnemy"] = availableEnemy;
  out["npcRotationType"] = npcRotationType;
  out["includeAllPreviousEnemies"] = includeAllPreviousEnemies;
  out["haveRandomRotationType"] = haveRandomRotationType;
  out["npcMaxSpeed"] = npcMaxSpeed;
  out["enemySpawnRate"] = enemySpawnRate;
  out["missedNPCs"] = missedNPCs;
  out["firstMiss"] = firstMiss;
  out["totalKills"] = totalKills.get();
  out["runScore"] = RunScoreNow();
  out["bestScore"] = Prefs::Get(PrefKeys::kPlayerBestScoreEndless);
}

}  // namespace game
