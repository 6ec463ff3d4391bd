/*
 * Runs the flow around a level: intro, background, the player's exit, unlocking, and the panels,
 * analytics and scores that go with them. Two level numbers are in use: currentLevel serves
 * unlocking and analytics, while Manager_Menu::_levelSelectedToPlay is the one ContinueRun
 * advances and scene loading reads. ContinueRun chooses one outcome from the selected level, so
 * the order of its tests matters. Some steps run later through Invoke by method name, and progress
 * is kept in Prefs.
 */
#include "game/play/LevelFlowManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/I_BgMusic1.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/play/WidgetAccess.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LeaderboardPoster.h"
#include "game/services/LevelAnalytics.h"

namespace game {
namespace {

using Row = LevelFlowManager::BackgroundRow;

// The first renderer takes no material colour, so the colour index is a plain 0 that
// ApplyBackground does not read.
constexpr Row First(int sprite, bool sun) { return {false, sprite, 0, sun}; }
constexpr Row Second(int sprite, int color, bool sun) { return {true, sprite, color, sun}; }
constexpr bool kSun = true;
constexpr bool kMoon = false;

// Levels 1..40; 41 and above share one row.
constexpr std::array<Row, 40> kBackgroundByLevel = {{
    Second(0, 5, kSun),  First(1, kMoon),     First(2, kSun),      First(3, kMoon),     First(4, kMoon),
    First(5, kSun),      First(6, kMoon),     First(7, kSun),      First(8, kMoon),     First(9, kSun),
    First(0, kSun),      First(1, kMoon),     First(2, kSun),      First(3, kMoon),     First(4, kMoon),
    Second(0, 4, kSun),  Second(0, 2, kMoon), Second(0, 4, kSun),  Second(0, 4, kMoon), Second(0, 3, kMoon),
    Second(0, 3, kSun),  Second(0, 1, kMoon), Second(0, 1, kSun),  Second(1, 2, kMoon), Second(1, 2, kSun),
    Second(1, 3, kSun),  Second(1, 3, kMoon), Second(0, 5, kSun),  Second(0, 5, kMoon), Second(2, 0, kMoon),
    Second(0, 6, kMoon), Second(0, 6, kMoon), Second(0, 7, kMoon), Second(0, 7, kMoon), Second(0, 7, kMoon),
    Second(1, 3, kMoon), Second(1, 3, kMoon), Second(1, 6, kMoon), Second(0, 6, kMoon), Second(0, 6, kMoon),
}};
constexpr Row kBackgroundFromLevel41 = Second(0, 2, kSun);

constexpr int kLevelAskingForRating = 3;
constexpr int kLevelUnlockingEndless = 10;
// Play opens levels up to this one; the levels after it are still to come.
constexpr int kLastLevelUnlockedByPlay = 41;
// Used twice: UnlockNextLevel can hold this level back, and ContinueRun gives ShowPaidUnlockOffer
// its chance here.
constexpr int kLevelBeforePaidUnlock = 30;

void EnableRenderer(const eng::Weak<eng::SpriteRenderer>& renderer, bool enabled) {
  if (eng::SpriteRenderer* r = renderer.Get()) r->SetEnabled(enabled);
}

// The scene's lists are content; an index past one is reported instead of trusted.
template <class T>
const T* Entry(const std::vector<T>& list, int index, const char* listName) {
  // The sign is tested before the cast to size_t, which would turn a negative index into a huge
  // one.
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
  eng::Log::Diagnostic(std::string("level background: ") + listName + " has no entry " + std::to_string(index));
  return nullptr;
}

// The clamp keeps a long frame from carrying the value past its target.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

LevelFlowManager::BackgroundRow LevelFlowManager::BackgroundForLevel(int level, int rowsUsed) {
  // A caller may use fewer rows than the table holds, but not more. With rowsUsed 30, level 30
  // takes the last of those rows and level 31 the shared one.
  const int rows = std::min(rowsUsed, static_cast<int>(kBackgroundByLevel.size()));
  if (level >= 1 && level <= rows) return kBackgroundByLevel[static_cast<std::size_t>(level - 1)];
  // Also the answer for levels of 0 or less, so the table is not indexed below its start.
  return kBackgroundFromLevel41;
}

const eng::ClassInfo& LevelFlowManager::FlowClassInfo() {
  using M = LevelFlowManager;
  // The names include those this class passes to Invoke and CancelInvoke, such as ShowIntroPanel
  // and ResetVideoStatus, so rename both places together.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("LevelFlowManager",
                              {{"ShowPrevLoadingSplashPanel", &M::ShowPrevLoadingSplashPanel},
                               {"ShowIntroPanel", &M::ShowIntroPanel},
                               {"EnableStartBtn", &M::EnableStartBtn},
                               {"ShowLoadingPanel", &M::ShowLoadingPanel},
                               {"DisplayGameOverPanel", &M::DisplayGameOverPanel},
                               {"DeActEndlessMessage", &M::DeActEndlessMessage},
                               {"OnRateLaterClick", &M::OnRateLaterClick},
                               {"ShowVideoStatus", &M::ShowVideoStatus},
                               {"ResetVideoStatus", &M::ResetVideoStatus},
                               {"LoadGamePlay1", &M::LoadGamePlay1},
                               {"LoadMenu", &M::LoadMenu}},
                              &ModeClassInfo());
  return info;
}

// ---------------------------------------------------------------- start and panels

void LevelFlowManager::StartIntro(bool runContinues) {
  // A continued run skips the splash, and its start button comes after 2 seconds. A fresh run
  // shows the splash first, schedules the intro for half a second later and requests the button
  // with no delay.
  if (runContinues) {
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

void LevelFlowManager::ShowPrevLoadingSplashPanel() {
  ShowPanel(kSplashPanel);
  StopClock();
}

void LevelFlowManager::ShowIntroPanel() {
  ShowPanel(kIntroPanel);
  StopClock();
}

void LevelFlowManager::EnableStartBtn() { SetActive(startButton, true); }

void LevelFlowManager::ShowLoadingPanel() {
  ShowPanel(kLoadingPanel);
  StopClock();
}

void LevelFlowManager::ApplyBackground(const BackgroundRow& row) {
  // The two renderers are switched in opposite senses, so the background of an earlier row does
  // not show through.
  EnableRenderer(bgSpriteRenderer, !row.secondRenderer);
  EnableRenderer(bgNewSpriteRenderer, row.secondRenderer);
  if (row.secondRenderer) {
    if (eng::SpriteRenderer* renderer = bgNewSpriteRenderer.Get()) {
      // A bad index leaves the old sprite in place. Sprite and colour are looked up separately, so
      // one can still apply when the other is missing.
      if (const eng::SpriteRef* sprite = Entry(allNewBgSprites, row.sprite, "allNewBgSprites"))
        renderer->sprite = *sprite;
    }
    if (bgMat) {
      if (const eng::Color* color = Entry(allNewBgColors, row.color, "allNewBgColors")) bgMat->mainColor = *color;
    }
  } else if (eng::SpriteRenderer* renderer = bgSpriteRenderer.Get()) {
    if (const eng::SpriteRef* sprite = Entry(allBgSprites, row.sprite, "allBgSprites")) renderer->sprite = *sprite;
  }
  // Both lists are hidden first, so applying another row cannot leave an earlier sun or moon
  // showing.
  for (const auto& sky : allSunObjs) SetActive(sky, false);
  for (const auto& sky : allMoonObjs) SetActive(sky, false);
  const std::vector<eng::Weak<eng::Entity>>& skies = row.sun ? allSunObjs : allMoonObjs;
  // With no sky objects there is nothing to draw from, and the range below would be empty.
  if (skies.empty()) return;
  // Only the look depends on this draw, so it comes from the effects stream.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(skies.size()));
  // The pick is used as an index without a further check, so it relies on Range leaving out its
  // upper bound.
  SetActive(skies[static_cast<std::size_t>(pick)], true);
}

// Puts back the texts and buttons that ShowEndOfContent changes, and closes the rating panel that
// ContinueRun may have opened.
void LevelFlowManager::ResetGameOverTexts() {
  SetActive(ratePannel, false);
  SetText(panelTitle, "GAME OVER");
  SetText(dialogBoxTitle, "TRY AGAIN");
  SetActive(restartButton, true);
  SetActive(endlessModeButton, false);
}

void LevelFlowManager::CarryPlayerOut() {
  // Acts only once control has been taken away, so the carry does not fight the player's steering.
  if (!waitForPlayerRaysEntry || isControlEnabled) return;
  eng::Animation* anim = mPlayerAnim.Get();
  if (!anim) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  eng::Transform& player = anim->transform();
  const glm::vec3 from = player.localPosition();
  const float t = std::clamp(dt * 0.8f, 0.0f, 1.0f);
  // Covers a share of the remaining way per frame, so the motion slows as it nears z 20. At 60
  // frames a second the share is about 0.013, which takes z from 0 to about 0.27 in the first
  // step.
  player.SetLocalPosition(from + (glm::vec3(0.0f, 0.0f, 20.0f) - from) * t);
  if (eng::Entity* parent = anim->entity().parent()) {
    glm::vec3 local = parent->transform().localPosition();
    // Centres the parent sideways at five times the rate of the rise. Only x changes; y and z keep
    // their values.
    local.x = Lerp(local.x, 0.0f, dt * 4.0f);
    parent->transform().SetLocalPosition(local);
  }
}

// ---------------------------------------------------------------- level complete

void LevelFlowManager::UnlockNextLevel(bool exceptPaidUnlock) const {
  // The stored value is the highest level opened so far, not the one being played.
  const int highest = Prefs::Get(PrefKeys::kCurrentLevel);
  // Level 30 opens nothing when the caller asks for the exception, so progress stays there.
  if (exceptPaidUnlock && currentLevel == kLevelBeforePaidUnlock) return;
  // Replaying an old level opens nothing: with 12 as the highest, finishing level 5 changes
  // nothing and finishing 12 stores 13. Once 41 is stored it no longer grows.
  if (currentLevel >= highest && highest < kLastLevelUnlockedByPlay) Prefs::Set(PrefKeys::kCurrentLevel, highest + 1);
}

// Answering false lets ContinueRun treat level 30 like an ordinary level and go on to 31; true
// would stop it before the selection changes.
bool LevelFlowManager::ShowPaidUnlockOffer(int /*level*/) { return false; }

void LevelFlowManager::ContinueRun() {
  const int level = Manager_Menu::_levelSelectedToPlay;
  // Applies only while endless mode is still locked. On a later pass level 10 drops through to the
  // ordinary branch and moves on to 11.
  if (level == kLevelUnlockingEndless && Prefs::Get(PrefKeys::kEndlessMode) == 0) {
    UnlockEndlessMode();
  } else if (level == kLevelBeforePaidUnlock && ShowPaidUnlockOffer(level)) {
    return;
  } else if (level == kLevelAskingForRating) {
    // The selection moves from 3 to 4 whether or not the rating panel can be shown; being offline
    // only skips the question.
    Manager_Menu::_levelSelectedToPlay = level + 1;
    if (I_InternetConnect::isInternetAvailable) SetActive(ratePannel, true);
  } else if (level < kLastLevelUnlockedByPlay) {
    ShowingAllLevelCompleteStats = false;
    Manager_Menu::_levelSelectedToPlay = level + 1;
  } else {
    ShowEndOfContent();
  }
}

void LevelFlowManager::UnlockEndlessMode() {
  SetActive(endlessModeMessageObj, true);
  // Storing 1 keeps ContinueRun from coming here again, so the message and this score post belong
  // to the first unlock.
  Prefs::Set(PrefKeys::kEndlessMode, 1);
  PostLevelScore(ScoreAtEndlessUnlock());
  Manager_Menu::_levelSelectedToPlay = Manager_Menu::_levelSelectedToPlay + 1;
  // Hides the message a second later; the selection has already moved on by then.
  Invoke("DeActEndlessMessage", 1.0f);
}

void LevelFlowManager::ShowEndOfContent() {
  SetText(panelTitle, "MORE LEVELS\nCOMING SOON");
  SetText(dialogBoxTitle, "PLAY AGAIN");
  SetActive(restartButton, false);
  SetActive(endlessModeButton, true);
  // Set before DisplayGameOverPanel is called, so the flag is already true when the panel opens.
  // The ordinary branch of ContinueRun clears it.
  ShowingAllLevelCompleteStats = true;
  DisplayGameOverPanel();
}

void LevelFlowManager::DeActEndlessMessage() { SetActive(endlessModeMessageObj, false); }

void LevelFlowManager::OnRateLaterClick() { SetActive(ratePannel, false); }

void LevelFlowManager::ShowVideoStatus(const std::string& status) {
  // A clear still pending from an older message would wipe the new one. No new clear is scheduled
  // here, so the text stays until something resets it.
  CancelInvoke("ResetVideoStatus");
  SetText(videoStatusTextField, status);
}

void LevelFlowManager::ResetVideoStatus() { SetText(videoStatusTextField, ""); }

// ---------------------------------------------------------------- analytics and scores

void LevelFlowManager::SendStageStartEvent(int stage) const {
  ReportGuarded([&] {
    // The level and stage are part of the event name: level 7, stage 2 gives
    // "level_7_stage_start_2" followed by versionCode. The stage is also sent as the value.
    AnalyticsEvents::Current().LogCustomEvent(
        "level_" + std::to_string(currentLevel) + "_stage_start_" + std::to_string(stage) + versionCode, "stage_index",
        stage);
  });
}

void LevelFlowManager::SendLevelFailEvents() const {
  // Each service has its own guarded lambda; in a shared one, an exception from the first call
  // would skip the second.
  ReportGuarded(
      [&] { AnalyticsEvents::Current().LogCustomEvent("levelFail" + versionCode, "level_fail_", currentLevel); });
  ReportGuarded([&] { LevelAnalytics::Current().SetLevelFailEvent(currentLevel); });
}

void LevelFlowManager::SendLevelCompleteEvents() const {
  ReportGuarded(
      [&] { AnalyticsEvents::Current().LogCustomEvent("level_complete" + versionCode, "level_index", currentLevel); });
  ReportGuarded([&] { LevelAnalytics::Current().SetLevelCompleteEvent(currentLevel); });
}

void LevelFlowManager::ShowAndKeepBestScore(int score) {
  // The text is set before the new score is stored, so it shows the best score from before this
  // run: with 120 stored and a score of 150, it reads 120 and 150 is kept for next time.
  SetText(playerCurrentBestTextField, std::to_string(Prefs::Get(PrefKeys::kPlayerBestScore)));
  if (Prefs::Get(PrefKeys::kPlayerBestScore) < score) Prefs::Set(PrefKeys::kPlayerBestScore, score);
}

void LevelFlowManager::PostLevelScore(int score) const {
  // Posts to the level board whatever score it is given, without comparing it with the stored
  // best.
  ReportGuarded([&] { LeaderboardPoster::Current().PostScoreToLeaderBoard(score, LeaderboardPoster::Board::Level); });
}

// ---------------------------------------------------------------- scene changes

void LevelFlowManager::LoadGamePlay1() { LoadSceneWithPanel(scene_routes::kEndless); }

void LevelFlowManager::LoadMenu() { LoadSceneWithPanel(scene_routes::kMenu); }

void LevelFlowManager::LoadSceneWithPanel(const char* sceneName) {
  // The selected level goes into the choice of scene, so code that changes the selection must do
  // so before calling this.
  const std::string scene = scene_routes::Playable(sceneName, Manager_Menu::_levelSelectedToPlay);
  // An empty name means there is nothing to load, and the current panel stays up.
  if (scene.empty()) return;
  LoadSceneBehindPanel(scene, kLoadingPanel);
}

void LevelFlowManager::ReportFlowState(nlohmann::json& out) const {
  // The mode's state is written first, so a flow key of the same name would replace the mode's
  // value.
  ReportModeState(out);
  out["currentLevel"] = currentLevel;
  out["isControlEnabled"] = isControlEnabled;
  out["waitForPlayerRaysEntry"] = waitForPlayerRaysEntry;
  out["ShowingAllLevelCompleteStats"] = ShowingAllLevelCompleteStats;
}

}  // namespace game
