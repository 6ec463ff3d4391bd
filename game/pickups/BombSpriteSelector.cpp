#include "game/pickups/BombSpriteSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

const eng::ClassInfo& BombSpriteSelector::GetClassInfo() const {
  static const eng::ClassInfo info("BombSpriteSelector");
  return info;
}

void BombSpriteSelector::OnEnable() {
  eng::SpriteRenderer* renderer = mSpriteRenderer.Get();
  if (!renderer) return;
  if (allBombSprites.empty()) {
    eng::Log::Diagnostic("BombSpriteSelector: allBombSprites is empty, the sprite stays as it is");
    return;
  }
  // The pick is only a look, so the draw leaves the game's stream alone.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(allBombSprites.size()));
  renderer->sprite = allBombSprites[static_cast<std::size_t>(pick)];
}

}  // namespace game
