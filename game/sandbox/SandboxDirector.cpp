/*
 * Runs the sandbox's spawn timer and score. Start schedules the first SpawnTarget by name, and
 * each call then schedules the next, so the name registered in GetClassInfo must match the string
 * given to Invoke.
 */
#include "game/sandbox/SandboxDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace game {

const eng::ClassInfo& SandboxDirector::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<SandboxDirector>(
      "SandboxDirector", {{"SpawnTarget", &SandboxDirector::SpawnTarget},
                          {"AddPoint", &SandboxDirector::AddPoint},
                          {"SetScore", &SandboxDirector::SetScore},
                          {"TogglePause", &SandboxDirector::TogglePause}});
  return info;
}

void SandboxDirector::Start() { Invoke("SpawnTarget", spawnInterval); }

void SandboxDirector::SpawnTarget() {
  // Rescheduling comes before the pause test, so a pause skips spawns but keeps the timer running.
  Invoke("SpawnTarget", spawnInterval);
  if (isPaused) return;
  const float x = eng::Engine::Current().random().Range(-3.0f, 3.0f);
  targets.Spawn({x, 0.0f, 8.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void SandboxDirector::ReportState(nlohmann::json& dump) const {
  dump["manager"] = {{"currentScore", currentScore}, {"isPaused", isPaused}};
}

}  // namespace game
