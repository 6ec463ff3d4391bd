/*
 * Runs the machinery the play modes share, reading what differs through the virtual Panels and
 * Ramp. The speed ramps step themselves by delayed calls to their own names. The play clock is
 * derived from engine time while addTimeScore is set, and the same flag gates milestones, so
 * stopping the clock also silences those. Starting a scene load shows the loading panel, stops the
 * clock and keeps the operation, whose progress ShowLoadingProgress then copies to the bar and
 * label on each call.
 */
#include "game/play/ModeManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/foundation/AchievementMessage.h"
#include "game/foundation/GP_ScoreTextAnim.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/foundation/SkinIndex.h"
#include "game/play/LoadingProgress.h"
#include "game/play/WidgetAccess.h"

namespace game {
namespace {

struct Milestone {
  std::int64_t score;
  const char* message;
  int fontSize;
};

constexpr std::array<Milestone, 7> kMilestones = {{
    {5000, "5,000 Score", 50},
    {50000, "50,000 Score", 50},
    {100000, "100,000 Score", 49},
    {200000, "200,000 Score", 49},
    {1000000, "1,000,000 Score", 48},
    {5000000, "5,000,000 Score", 48},
    {10000000, "10,000,000 Score", 47},
}};

}  // namespace

// Clamps instead of wrapping: 70,000 kills times 40,000 time units is 2,800,000,000, which comes
// back as 2,147,483,647 rather than a negative score.
int SaturatedInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const eng::ClassInfo& ModeManager::ModeClassInfo() {
  using M = ModeManager;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<M>("ModeManager", {{"ShowPanel", &M::ShowPanel},
                                              {"SetMaxRiseSpeed", &M::SetMaxRiseSpeed},
                                              {"SetMinRiseSpeed", &M::SetMinRiseSpeed},
                                              {"DisplayHint", &M::DisplayHint},
                                              {"DisplayRandomHint", &M::DisplayRandomHint},
                                              {"PlayButtonClickAudio", &M::PlayButtonClickAudio},
                                              {"PlayStartButtonClickAudio", &M::PlayStartButtonClickAudio}});
  return info;
}

// Each pointer in the mode's list must be non-null, since it is dereferenced unchecked.
// currentPanel is set before the panels are switched, so code that runs during a switch reads the
// new number.
void ModeManager::ShowPanel(int panelNumber) {
  const std::span<const eng::Weak<eng::Entity>* const> panels = Panels();
  if (panelNumber < 0 || panelNumber >= static_cast<int>(panels.size())) return;
  currentPanel = panelNumber;
  for (std::size_t i = 0; i < panels.size(); ++i) SetActive(*panels[i], static_cast<int>(i) == panelNumber);
}

// Raises the speed one step and schedules itself again until the target is reached. With the
// default steps, going from 0 to 1.0 takes about a second. The last step may overshoot, and the
// following call then sets the exact target. A step of 0 or less jumps straight there, which also
// keeps the ramp from rescheduling forever.
void ModeManager::SetMaxRiseSpeed() {
  const RampSteps steps = Ramp();
  if (riseUpSpeed > currentRiseUpSpeed && steps.up > 0.0f) {
    currentRiseUpSpeed += steps.up;
    Invoke("SetMaxRiseSpeed", steps.delay);
  } else {
    currentRiseUpSpeed = riseUpSpeed;
  }
}

void ModeManager::SetMinRiseSpeed() {
  const RampSteps steps = Ramp();
  // The speed can dip below zero for one delay: 0.25 goes to 0.15, 0.05, about -0.05, and then the
  // other branch sets it to 0.
  if (currentRiseUpSpeed > 0.0f && steps.down > 0.0f) {
    currentRiseUpSpeed -= steps.down;
    Invoke("SetMinRiseSpeed", steps.delay);
  } else {
    currentRiseUpSpeed = 0.0f;
  }
}

void ModeManager::StartRampDown() {
  // A pending upward step must be cancelled first, or it would raise the speed again and keep
  // rescheduling itself against the downward ramp.
  CancelInvoke("SetMaxRiseSpeed");
  SetMinRiseSpeed();
}

void ModeManager::DisplayHint(const std::string& text) { SetText(hintText, text); }

void ModeManager::DisplayRandomHint() {
  if (allRandomHints.empty()) return;
  // The hint shown never changes play, so it comes from the effects stream.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(allRandomHints.size()));
  DisplayHint(allRandomHints[static_cast<std::size_t>(pick)]);
}

void ModeManager::PlayButtonClickAudio() { PlayEffect(buttonClickAudio, 1.0f); }

void ModeManager::PlayStartButtonClickAudio() { PlayEffect(startButtonClickAudio, 1.0f); }

// A name that matches no row plays nothing.
void ModeManager::PlayHeaderHitAudio(const std::string& obj, float maxVolume) {
  const std::array<std::pair<const char*, const eng::AudioClipRef*>, 5> clips = {{{"SpikeBall", &spikeBallHitAudio},
                                                                                  {"HammerHead", &hammerHeadHitAudio},
                                                                                  {"BatHead", &batHeadHitAudio},
                                                                                  {"Axe", &axeHitAudio},
                                                                                  {"Knife", &knifeHitAudio}}};
  for (const auto& [name, clip] : clips) {
    if (obj == name) PlayEffect(*clip, maxVolume);
  }
}

void ModeManager::PlayEffect(const eng::AudioClipRef& clip, float volumeFactor) const {
  // The stored volume is read for each sound, so a changed setting applies from the next one.
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume <= 0.0f || !clip) return;
  if (eng::AudioSource* source = mAudSrc.Get()) source->PlayOneShot(clip, volume * volumeFactor);
}

void ModeManager::ShowSelectedBall() {
  eng::SpriteRenderer* disc = playerDiscRenderer.Get();
  if (!disc) return;
  // Leaves before the index is used, as an empty list has no valid element.
  if (allDiscSprites.empty()) {
    eng::Log::Diagnostic(GetClassInfo().Name() + ": allDiscSprites is empty; the ball keeps its sprite");
    return;
  }
  const int index = StoredBallSkinIndex(static_cast<int>(allDiscSprites.size()));
  disc->sprite = allDiscSprites[static_cast<std::size_t>(index)];
}

void ModeManager::RunClock() {
  addTimeScore = true;
  // Back-dates the start by the time already played, so time spent stopped is not counted.
  // Resuming at engine time 100 with 12.5 s played gives 87.5, and at 101 the clock reads 13.5.
  previousTime = eng::Engine::Current().time().time() - static_cast<double>(currentTime);
}

void ModeManager::TickClock() {
  if (addTimeScore) currentTime = static_cast<float>(eng::Engine::Current().time().time() - previousTime);
  // Truncates to whole tenths: 12.37 s becomes 123. While the clock is stopped, both values hold.
  currentTimeInSmallUnits = static_cast<int>(currentTime * 10.0f);
}

void ModeManager::CheckMilestone(eng::Static<int>& nextMilestone, std::int64_t score) {
  if (!addTimeScore) return;
  const int n = nextMilestone;
  // The counter is 1-based and reaches 8 after the last row, which ends the announcements. With
  // the counter at 1, a score of 60,000 announces 5,000 on this call and 50,000 on the next, then
  // waits for 100,000.
  if (n < 1 || n > static_cast<int>(kMilestones.size())) return;
  const Milestone& row = kMilestones[static_cast<std::size_t>(n - 1)];
  if (score < row.score) return;
  if (AchievementMessage* message = AchievementMessage::_Instance.get()) {
    message->ShowAchievementMessage(row.message, row.fontSize);
  }
  // Advances even when there was no message object to show it, so that milestone is not announced
  // later.
  nextMilestone = n + 1;
}

void ModeManager::ShowLoadingProgress() {
  // Before a load has started there is no operation, and the bar and label keep what they show.
  if (loadingOperation) ApplyLoadingProgress(loadingOperation->progress(), loadingBarImage.Get(), loadingText.Get());
}

void ModeManager::LoadSceneBehindPanel(const std::string& sceneName, int loadingPanel) {
  ShowPanel(loadingPanel);
  StopClock();
  loadingOperation = eng::Engine::Current().scenes().LoadSceneAsync(sceneName);
}

void ModeManager::CallOnFirst(const char* className, const char* method) {
  if (eng::Component* component = eng::Engine::Current().FindActiveComponent(className)) {
    component->CallMethod(method);
  }
}

bool ModeManager::PauseAsked() {
  // With no input object, this reads as no pause request.
  const eng::Input* input = eng::Input::Get();
  return input && (input->backKeyDown() || input->pauseKeyDown());
}

void ModeManager::ReportModeState(nlohmann::json& out) const {
  out["currentPanel"] = currentPanel;
  out["currentScore"] = currentScore;
  out["rewardKillCounter"] = rewardKillCounter;
  out["currentTime"] = currentTime;
  out["previousTime"] = previousTime;
  out["currentTimeInSmallUnits"] = currentTimeInSmallUnits;
  out["totalScoreForCurrentLevel"] = totalScoreForCurrentLevel;
  out["addTimeScore"] = addTimeScore;
  out["riseUpSpeed"] = riseUpSpeed;
  out["currentRiseUpSpeed"] = currentRiseUpSpeed;
  out["isPaused"] = isPaused;
  out["canDeviceVibrate"] = canDeviceVibrate;
}

}  // namespace game
