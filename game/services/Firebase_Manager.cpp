/*
 * Turns game moments into named analytics events, each carrying one number, and passes them to the
 * engine's analytics sink. Creation claims the single instance and settles whether this install
 * may send; the scene start then schedules a dependency check, whose answer sets the initialised
 * flag. The event methods test both conditions through CanSend before SendEvent writes the log
 * line and the record.
 */
#include "game/services/Firebase_Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSink.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

eng::Instance<Firebase_Manager> Firebase_Manager::_Instance{"Firebase_Manager._Instance"};

namespace {

// Looked up again at each use, and null when no engine is current or no sink is registered, so
// callers must test the result.
eng::AnalyticsSink* Sink() {
  return eng::Engine::HasCurrent() ? eng::Engine::Current().GetService<eng::AnalyticsSink>() : nullptr;
}

}  // namespace

const eng::ClassInfo& Firebase_Manager::GetClassInfo() const {
  using F = Firebase_Manager;
  // Built once, on the first call, and shared by all instances. The name "AnswerDependencyCheck"
  // has to match the string Start hands to Invoke, which picks the method by text, so renaming one
  // means renaming the other.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<F>("Firebase_Manager", {{"SetLevelStartEvent", &F::SetLevelStartEvent},
                                                   {"SetLevelCompleteEvent", &F::SetLevelCompleteEvent},
                                                   {"SetLevelFailEvent", &F::SetLevelFailEvent},
                                                   {"SetPlayButtonClickEvent", &F::SetPlayButtonClickEvent},
                                                   {"SetLevelButtonClickEvent", &F::SetLevelButtonClickEvent},
                                                   {"SetEndlessButtonClickEvent", &F::SetEndlessButtonClickEvent},
                                                   {"EndlessMode_30Sec_Event", &F::EndlessMode_30Sec_Event},
                                                   {"EndlessMode_1min_Event", &F::EndlessMode_1min_Event},
                                                   {"EndlessMode_2min_Event", &F::EndlessMode_2min_Event},
                                                   {"EndlessMode_3min_Event", &F::EndlessMode_3min_Event},
                                                   {"EndlessMode_4min_Event", &F::EndlessMode_4min_Event},
                                                   {"EndlessMode_5min_Event", &F::EndlessMode_5min_Event},
                                                   {"AnswerDependencyCheck", &F::AnswerDependencyCheck}});
  return info;
}

const char* Firebase_Manager::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. With no default
  // label, the compiler can still warn about a new status left out of the switch.
  return "UnavailableOther";
}

// ---------------------------------------------------------------- creation and start

void Firebase_Manager::Awake() {
  // A failed claim means another manager already holds the instance. The flag is set because Start
  // and ReportState test it, and the early return keeps the copy from being made persistent or
  // deciding about use.
  if (!_Instance.Claim(*this)) {
    isDuplicate = true;
    entity().Destroy();
    return;
  }
  eng::Engine::Current().scenes().DontDestroyOnLoad(entity());
  DecideUseOnce();
}

// Runs before the first-run values are written, so a fresh install is one with no "CurrentLevel" yet.
void Firebase_Manager::DecideUseOnce() const {
  // A nonzero mark means the decision was already made. Without this gate, an install that began
  // fresh would have a stored level by a later launch and would lose its permission to send.
  if (Prefs::Get(PrefKeys::kOneTimeCheck) != 0) return;
  Prefs::Set(PrefKeys::kOneTimeCheck, 1);
  // Existence is tested, not the value: a stored level of 0 still counts as earlier progress and
  // gives 0, while a missing key gives 1.
  Prefs::Set(PrefKeys::kCanUseFirebase, Prefs::Exists(PrefKeys::kCurrentLevel) ? 0 : 1);
}

void Firebase_Manager::Start() {
  // Without permission no check is scheduled here, so the status keeps its initial
  // UnavailableOther and the initialised flag stays false.
  if (isDuplicate || Prefs::Get(PrefKeys::kCanUseFirebase) != 1) return;
  Invoke("AnswerDependencyCheck", kDependencyAnswerSeconds);
}

// The local service needs nothing but somewhere to keep its events.
void Firebase_Manager::AnswerDependencyCheck() {
  // The sink is looked for at this moment, half a second after Start; one registered later does
  // not by itself change the answer.
  OnDependencyCheckAnswer(Sink() != nullptr ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
}

// The status is stored before it is acted on, so the state dump shows the reason for a refusal. A
// later unfavourable answer clears the flag and so stops sending again.
void Firebase_Manager::OnDependencyCheckAnswer(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::Available) {
    Initialise();
  } else {
    eng::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + StatusName(status));
    firebaseInitialized = false;
  }
}

// Of these values only firebaseInitialized affects sending, through CanSend; the others are kept
// for the state dump.
void Firebase_Manager::Initialise() {
  dataCollectionEnabled = true;
  signUpMethod = "Google";
  sessionTimeoutMinutes = kSessionTimeoutMinutes;
  firebaseInitialized = true;
}

// ---------------------------------------------------------------- events

bool Firebase_Manager::CanSend() const { return Prefs::Get(PrefKeys::kCanUseFirebase) == 1 && firebaseInitialized; }

// Level 7 starts as "level_start__vc157": the prefix's underscore, the code's own, then the number.
void Firebase_Manager::SendLevelEvent(const std::string& prefix, int levelNumber) {
  if (!CanSend()) return;
  SendEvent(prefix + versionCode + std::to_string(levelNumber), levelNumber);
}

void Firebase_Manager::SendEvent(const std::string& name, std::int64_t level) {
  // The log line is written with or without a sink; only the record depends on one. Permission is
  // not tested here, so each caller must have asked CanSend first.
  eng::Log::Line("Analytics event : " + name + " (level = " + std::to_string(level) + ")");
  if (eng::AnalyticsSink* sink = Sink()) sink->Record(kChannel, name, {{"level", level}});
}

void Firebase_Manager::SetLevelStartEvent(int levelNumber) { SendLevelEvent("level_start_", levelNumber); }

void Firebase_Manager::SetLevelCompleteEvent(int levelNumber) { SendLevelEvent("level_complete_", levelNumber); }

void Firebase_Manager::SetLevelFailEvent(int levelNumber) { SendLevelEvent("level_fail_", levelNumber); }

// The stage appears only in the name, and the version code comes last: level 3, stage 2 sends
// "level3_stage2_start_vc15" with level = 3.
void Firebase_Manager::SetStageStartEvent(int levelNumber, int stageNumber) {
  if (!CanSend()) return;
  SendEvent("level" + std::to_string(levelNumber) + "_stage" + std::to_string(stageNumber) + "_start" + versionCode,
            levelNumber);
}

// Button and endless events have no level of their own, so from here on the value is a fixed 1.
void Firebase_Manager::SetPlayButtonClickEvent() {
  if (CanSend()) SendEvent("playButtonClick", 1);
}

void Firebase_Manager::SetLevelButtonClickEvent() {
  if (CanSend()) SendEvent("levelButtonClick", 1);
}

void Firebase_Manager::SetEndlessButtonClickEvent() {
  if (CanSend()) SendEvent("endlessButtonClick", 1);
}

void Firebase_Manager::EndlessMode_30Sec_Event() {
  if (CanSend()) SendEvent("endlessMode_30sec", 1);
}

void Firebase_Manager::EndlessMode_1min_Event() {
  if (CanSend()) SendEvent("endlessMode_1min", 1);
}

void Firebase_Manager::EndlessMode_2min_Event() {
  if (CanSend()) SendEvent("endlessMode_2min", 1);
}

void Firebase_Manager::EndlessMode_3min_Event() {
  if (CanSend()) SendEvent("endlessMode_3min", 1);
}

void Firebase_Manager::EndlessMode_4min_Event() {
  if (CanSend()) SendEvent("endlessMode_4min", 1);
}

void Firebase_Manager::EndlessMode_5min_Event() {
  if (CanSend()) SendEvent("endlessMode_5min", 1);
}

// ---------------------------------------------------------------- state dump

void Firebase_Manager::ReportState(nlohmann::json& dump) const {
  // A copy awaiting destruction would write to the same "analytics" key and could replace the live
  // manager's section with its own unset fields.
  if (isDuplicate) return;
  nlohmann::json recent = nlohmann::json::array();
  // Stays JSON null, beside an empty "recent" list, when there is no sink, so the dump keeps the
  // same keys either way.
  nlohmann::json store = nullptr;
  if (const eng::AnalyticsSink* sink = Sink()) {
    for (const eng::AnalyticsSink::Event& event : sink->RecentEvents()) {
      recent.push_back({{"channel", event.channel}, {"name", event.name}, {"values", event.values}});
    }
    store = sink->Status();
  }
  dump["analytics"] = {
      {"canUseService", Prefs::Get(PrefKeys::kCanUseFirebase) == 1},
      {"dependencyStatus", StatusName(dependencyStatus)},
      {"firebaseInitialized", firebaseInitialized},
      {"dataCollectionEnabled", dataCollectionEnabled},
      {"signUpMethod", signUpMethod},
      {"sessionTimeoutMinutes", sessionTimeoutMinutes},
      {"store", store},
      {"recent", recent},
  };
}

}  // namespace game
