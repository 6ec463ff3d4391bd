/*
 * Moves two fill images toward the same fraction of full points, a part of the remaining gap each
 * tick; the second one holds still after a change until the delayed call sets its flag.
 */
#include "game/levels/HealthBarManager.h"

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

void EaseFill(eng::Image* image, float target, float factor) {
  if (image) image->fillAmount = glm::mix(image->fillAmount, target, factor);
}

}  // namespace

const eng::ClassInfo& HealthBarManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<HealthBarManager>(
      "HealthBarManager",
      {{"SetHealthBarPointsTo", &HealthBarManager::SetHealthBarPointsTo}, {"Urhb", &HealthBarManager::Urhb}});
  return info;
}

void HealthBarManager::SetHealthBarPointsTo(int points) {
  mHealthPoints = points;
  updateRedHb = false;
  Invoke("Urhb", RedDelay());
}

void HealthBarManager::Urhb() { updateRedHb = true; }

float HealthBarManager::TargetFill() const {
  // Cast before dividing: 3 points of 4 give 0.75, where integer division would give 0.
  return static_cast<float>(mHealthPoints) / static_cast<float>(FullPoints());
}

void HealthBarManager::Update() {
  // The clamp keeps a long frame from overshooting the target. With fillSpeed 1, a 0.1 s tick
  // moves a fill from 1.0 toward 0.75 to 0.975.
  const float factor = glm::clamp(eng::Engine::Current().time().deltaTime() * fillSpeed, 0.0f, 1.0f);
  EaseFill(healthBar.Get(), TargetFill(), factor);
  if (updateRedHb) EaseFill(redHB.Get(), TargetFill(), factor);
}

}  // namespace game
