/*
 * Sizes a sprite each LateUpdate from the lens's current view, skipping the frame when lens,
 * sprite or pixel height is missing.
 */
#include "game/play/CoverCameraView.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace game {

const eng::ClassInfo& CoverCameraView::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CoverCameraView>("CoverCameraView", {});
  return info;
}

glm::vec2 CoverCameraView::CoveringSize(glm::vec2 baseSize, glm::vec2 viewSize, float overscan) {
  // A base side of zero or less has no ratio to scale by, so it comes back unchanged.
  if (baseSize.x <= 0.0f || baseSize.y <= 0.0f) return baseSize;
  const glm::vec2 needed = viewSize + glm::vec2(2.0f * overscan);
  // The larger ratio wins: base 16 x 14.4 against needed 21 x 11 gives 1.3125, so 21 x 18.9.
  const float scale = std::max({1.0f, needed.x / baseSize.x, needed.y / baseSize.y});
  return baseSize * scale;
}

void CoverCameraView::LateUpdate() {
  const eng::Camera* lens = camera.Get() ? camera.Get() : eng::Camera::main();
  eng::SpriteRenderer* renderer = sprite.Get();
  if (!lens || !renderer || lens->pixelHeight() <= 0.0f) return;
  const float height = 2.0f * lens->orthographicSize;
  const glm::vec2 view{height * lens->pixelWidth() / lens->pixelHeight(), height};
  renderer->size = CoveringSize(baseSize, view, overscan);
}

}  // namespace game
