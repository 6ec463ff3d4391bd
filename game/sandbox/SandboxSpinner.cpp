/*
 * Rotates its entity about y by frame time; Reverse, also registered by name, flips the rate's
 * sign, so the speed stays equal.
 */
#include "game/sandbox/SandboxSpinner.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace game {

const eng::ClassInfo& SandboxSpinner::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<SandboxSpinner>("SandboxSpinner", {{"Reverse", &SandboxSpinner::Reverse}});
  return info;
}

void SandboxSpinner::Update() {
  transform().Rotate({0.0f, degreesPerSecond * eng::Engine::Current().time().deltaTime(), 0.0f});
}

}  // namespace game
