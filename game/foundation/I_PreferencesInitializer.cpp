#include "game/foundation/I_PreferencesInitializer.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/AnalyticsEvents.h"
#include "game/foundation/Prefs.h"

namespace game {
namespace {

using K = PrefKeys;

void SetBallsLocked(int first, int last, int locked) {
  for (int n = first; n <= last; ++n) Prefs::Set(K::BallLocked(n), locked);
}

void SetChainsLocked(int first, int last, int locked) {
  for (int n = first; n <= last; ++n) Prefs::Set(K::ChainLocked(n), locked);
}

// Step 1. Each marker is written after its block: a start cut short in the
// middle of a block (power loss, a kill) runs the whole block again next time
// instead of leaving a half-initialised install for good.
void RunMainFirstRunBlock() {
  if (Prefs::Get(K::kFirstTimeRun) != 0) return;
  Prefs::Set(K::kCurrentLevel, 1);
  Prefs::Set(K::kEndlessMode, 0);
  Prefs::Set(K::kUserControl, 0);
  Prefs::Set(K::kCanVibrate, 1);
  Prefs::Set(K::kUnlockLevel, 1);
  Prefs::Set(K::kCurrentPlayerBallTex, 0);
  Prefs::Set(K::kCurrentPlayerChainTex, 0);
  Prefs::Set(K::BallLocked(0), 0);
  SetBallsLocked(1, 9, 1);
  Prefs::Set(K::ChainLocked(0), 0);
  SetChainsLocked(1, K::kChainSkinCount - 1, 1);
  Prefs::Set(K::kSoundVolume, 1.0f);
  Prefs::Set(K::kMusicVolume, 0.8f);
  Prefs::Set(K::kPlayerName, "Player");
  Prefs::Set(K::kPlayerGender, 0);
  Prefs::Set(K::kTotalDiamonds, 40);
  Prefs::Set(K::kFirstTimeRun, 1);
}

// Step 2: sent on every start; analytics never stops the routine.
void SendGameStartEvent() {
  try {
    AnalyticsEvents::Current().LogCustomEvent("game_start", "gameStartCounter", 1);
  } catch (...) {  // NOLINT(bugprone-empty-catch): a failing report is dropped; play goes on
  }
}

// Step 3.
void RunControlSensitivityBlock() {
  if (Prefs::Get(K::kFirstTimeRunVc3) != 0) return;
  Prefs::Set(K::kControlSensitivity, 3);
  Prefs::Set(K::kFirstTimeRunVc3, 1);
}

// Step 4.
void RunBallLockBlock() {
  if (Prefs::Get(K::kFirstTimeRunVc17) != 0) return;
  SetBallsLocked(10, K::kBallSkinCount - 1, 1);
  Prefs::Set(K::kFirstTimeRunVc17, 1);
}

}  // namespace

const eng::ClassInfo& I_PreferencesInitializer::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_PreferencesInitializer>("I_PreferencesInitializer", {});
  return info;
}

void I_PreferencesInitializer::Start() {
  RunMainFirstRunBlock();
  SendGameStartEvent();
  RunControlSensitivityBlock();
  RunBallLockBlock();
}

void AddPreferencesInitializer(eng::Scene& scene) {
  scene.CreateEntity(std::string(kPreferencesInitializerEntityName)).AddComponent<I_PreferencesInitializer>();
}

void InstallPreferencesInitializer(eng::SceneManager& scenes) { scenes.SetFirstSceneHook(AddPreferencesInitializer); }

}  // namespace game
