/*
 * Passes a hit on a weapon head to the game manager of the current mode, found by class name when
 * the hit happens. The head supplies its kind and volume, and the manager does the playing.
 */
#include "game/play/HitAudioManager.h"

#include "engine/core/Engine.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/play/ModeManager.h"

namespace game {
namespace {

const char* ManagerClassOf(int mode) {
  switch (mode) {
    case HitAudioManager::kEndlessMode:
      return "GamePlayManager";
    case HitAudioManager::kLevelMode:
      return "GamePlayManager_Levels";
    case HitAudioManager::kBossMode:
      return "Game_Manager_BossLevel";
    default:
      return nullptr;
  }
}

}  // namespace

const eng::ClassInfo& HitAudioManager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<HitAudioManager>("HitAudioManager", {{"playHitAudio", &HitAudioManager::playHitAudio}});
  return info;
}

const char* HitAudioManager::NameOf(ObjType type) {
  switch (type) {
    case ObjType::SpikeBall:
      return "SpikeBall";
    case ObjType::HammerHead:
      return "HammerHead";
    case ObjType::BatHead:
      return "BatHead";
    case ObjType::Axe:
      return "Axe";
    // Leaves the switch to share the final return, so a value outside the enum is named "Knife"
    // too.
    case ObjType::Knife:
      break;
  }
  return "Knife";
}

void HitAudioManager::playHitAudio() {
  // Muted sound stops here, before the component search.
  if (Prefs::Get(PrefKeys::kSoundVolume) <= 0.0f) return;
  const char* managerClass = ManagerClassOf(currentMode);
  if (!managerClass) return;
  // The cast gives null both for no active component and for one that is not a ModeManager, and
  // then no sound plays.
  auto* manager = dynamic_cast<ModeManager*>(eng::Engine::Current().FindActiveComponent(managerClass));
  if (manager) manager->PlayHeaderHitAudio(NameOf(objType), volume);
}

}  // namespace game
