/*
 * Keeps two background tiles ahead of a moving entity by throwing them forward in turn. Each mark
 * passed moves one tile, names the other as next and sets the mark one tile length further.
 */
#include "game/foundation/BackgroundGridManager.h"

#include "engine/core/Transform.h"

namespace game {
namespace {

constexpr float kLeap = 2.0f * BackgroundGridManager::kTileLength;

void Leap(eng::Entity* tile) {
  if (tile) tile->transform().SetPosition(tile->transform().position() + glm::vec3(0.0f, 0.0f, kLeap));
}

void SetDrawn(eng::SpriteRenderer* tile, bool drawn) {
  if (tile) tile->SetEnabled(drawn);
}

}  // namespace

const eng::ClassInfo& BackgroundGridManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BackgroundGridManager>(
      "BackgroundGridManager", {{"toggleGridTextures", &BackgroundGridManager::toggleGridTextures}});
  return info;
}

void BackgroundGridManager::Start() { isRendOn = true; }

void BackgroundGridManager::Update() {
  if (transform().position().z <= nextJumpValue) return;
  nextJumpValue += kTileLength;
  if (currentBgTex == 1) {
    Leap(bgTex_1.Get());
    currentBgTex = 2;
  } else if (currentBgTex == 2) {
    Leap(bgTex_2.Get());
    currentBgTex = 1;
  }
}

void BackgroundGridManager::toggleGridTextures() {
  SetDrawn(tex1.Get(), !isRendOn);
  SetDrawn(tex2.Get(), !isRendOn);
  isRendOn = !isRendOn;
}

}  // namespace game
