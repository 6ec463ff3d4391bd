/*
 * Shows the count by giving the renderer the sprite found at index counter in counterValues.
 */
#include "game/pickups/TimeBombManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

const eng::ClassInfo& TimeBombManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<TimeBombManager>("TimeBombManager", {}, &TimeBombClassInfo());
  return info;
}

void TimeBombManager::ShowCount() {
  eng::SpriteRenderer* renderer = timerRend.Get();
  if (!renderer) return;
  // Ten sprites cover counts 0 to 9, which is enough for the default counter of 10, because
  // CountDown lowers it before it is first shown.
  if (counter < 0 || static_cast<std::size_t>(counter) >= counterValues.size()) {
    eng::Log::Diagnostic("TimeBombManager: no digit sprite for count " + std::to_string(counter) + " (" +
                         std::to_string(counterValues.size()) + " given); the dial keeps its digit");
    return;
  }
  renderer->sprite = counterValues[static_cast<std::size_t>(counter)];
}

}  // namespace game
