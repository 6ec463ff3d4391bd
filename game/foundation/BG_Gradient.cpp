#include "game/foundation/BG_Gradient.h"

#include "engine/core/Engine.h"

namespace game {

const eng::ClassInfo& BG_Gradient::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BG_Gradient>("BG_Gradient", {});
  return info;
}

void BG_Gradient::Update() {
  eng::SpriteRenderer* sprite = mSpriteRend.Get();
  // An index outside the palette leaves the colour where it is.
  if (!sprite || currentColor < 0 || currentColor >= static_cast<std::int32_t>(allColors.size())) return;
  const float t = eng::Engine::Current().time().deltaTime() * simulationSpeed;
  sprite->color = eng::Color::Lerp(sprite->color, allColors[currentColor], t);
}

}  // namespace game
