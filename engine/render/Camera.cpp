/*
 * Finds the active camera and converts points between the world and the screen. Both conversions
 * rest on UnitsPerPixel, taken from the live Screen's height, and measure from the screen's
 * centre, where the camera's position falls.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Screen.h"

namespace eng {

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* found = nullptr;
  Engine::Current().ForEachEntity([&found](Entity& entity) {
    // Once a camera is found, the remaining entities are passed over, so the first in visiting
    // order wins.
    if (found || !entity.activeInHierarchy()) return;
    for (std::size_t i = 0; i < entity.componentCount() && !found; ++i) {
      auto* camera = dynamic_cast<Camera*>(&entity.componentAt(i));
      if (camera && camera->isActiveAndEnabled()) found = camera;
    }
  });
  return found;
}

const ClassInfo& Camera::GetClassInfo() const {
  static const ClassInfo info("Camera", &Component::GetClassInfo());
  return info;
}

const Screen& Camera::screen() const {
  // Static, so the returned reference stays valid after the call.
  static const Screen fallback;
  if (!Engine::HasCurrent()) return fallback;
  const Screen* live = Engine::Current().GetService<Screen>();
  return live ? *live : fallback;
}

float Camera::pixelWidth() const { return static_cast<float>(screen().width); }

float Camera::pixelHeight() const { return static_cast<float>(screen().height); }

float Camera::UnitsPerPixel() const {
  const float height = pixelHeight();
  // With orthographicSize 7 and a height of 1400 pixels, 14 / 1400 gives 0.01 units per pixel.
  return height > 0.0f ? 2.0f * orthographicSize / height : 0.0f;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 eye = transform().position();
  const float unitsPerPixel = UnitsPerPixel();
  // Without a usable scale the division below is impossible, so only the depth is meaningful.
  if (unitsPerPixel <= 0.0f) return {0.0f, 0.0f, eye.y - world.y};
  return {(world.x - eye.x) / unitsPerPixel + pixelWidth() / 2.0f,
          (world.z - eye.z) / unitsPerPixel + pixelHeight() / 2.0f, eye.y - world.y};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
  const glm::vec3 eye = transform().position();
  const float unitsPerPixel = UnitsPerPixel();
  // Undoes WorldToScreenPoint: screen y becomes world z, and the depth is taken off the camera's
  // height.
  return {eye.x + (screenPoint.x - pixelWidth() / 2.0f) * unitsPerPixel, eye.y - screenPoint.z,
          eye.z + (screenPoint.y - pixelHeight() / 2.0f) * unitsPerPixel};
}

}  // namespace eng
