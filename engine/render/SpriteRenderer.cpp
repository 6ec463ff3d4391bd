/*
 * Turns an entity's pose and sprite into one quad in screen pixels and adds it to the draw list.
 * DrawWorld works out the size first and leaves early when nothing would show, then picks colour
 * and texture, and last finds the centre from the pivot. With neither a material nor a sprite
 * texture, a non-zero `size` still gives an untextured quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// Heading about world y in degrees; on screen a positive heading turns clockwise.
float YawDegrees(const Transform& transform) {
  const glm::vec3 forward = transform.forward();
  // Looking straight up or down leaves no heading on the x–z plane for atan2 to measure, so the
  // Euler angle stands in.
  if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return transform.eulerAngles().y;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Rotates a screen-space offset (y down) clockwise by `degrees`.
glm::vec2 TurnClockwise(const glm::vec2& offset, float degrees) {
  if (degrees == 0.0f) return offset;
  const float radians = glm::radians(degrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

}  // namespace

const ClassInfo& SpriteRenderer::GetClassInfo() const {
  static const ClassInfo info("SpriteRenderer", &Component::GetClassInfo());
  return info;
}

Color SpriteRenderer::DrawnColor() const { return material ? color * material->mainColor : color; }

void SpriteRenderer::DrawWorld(DrawList& list, const Camera& camera, const Screen& screen) const {
  const TextureRef materialTexture = material ? material->mainTexture : nullptr;
  const bool hasSpriteTexture = sprite && sprite->texture;
  // One non-zero component is enough to override the sprite: a size of (2, 0) has no height and
  // draws nothing.
  const glm::vec2 worldSize = (size.x != 0.0f || size.y != 0.0f) ? size
                              : sprite                           ? sprite->WorldSize()
                                                                 : glm::vec2(0.0f);
  const float unitsPerPixel = camera.UnitsPerPixel();
  if (unitsPerPixel <= 0.0f) return;

  const Transform& pose = transform();
  const glm::vec3 scale = pose.lossyScale();
  // World z runs up the screen, so z scale sets the height. At 0.01 units per pixel, 2 units
  // scaled by 1.5 make 300 pixels.
  const glm::vec2 pixels = worldSize * glm::vec2(scale.x, scale.z) / unitsPerPixel;
  if (pixels.x == 0.0f || pixels.y == 0.0f) return;

  DrawItem item;
  item.kind = DrawItem::Kind::Quad;
  item.size = glm::abs(pixels);
  // A negative scale mirrors the sprite, and together with the flip flag the two cancel out.
  item.flipX = flipX != (pixels.x < 0.0f);
  item.flipY = flipY != (pixels.y < 0.0f);
  item.rotationDegrees = YawDegrees(pose);
  item.color = DrawnColor();
  // The material's texture wins over the sprite's, and the sprite's region is not applied to it.
  if (materialTexture) {
    item.texture = materialTexture;
  } else if (hasSpriteTexture) {
    item.texture = sprite->texture;
    item.source = sprite->rect;
  }

  // The entity sits on the sprite's pivot; the quad is placed by its centre.
  const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
  // Pivot y counts upwards but pixels count downwards: a pivot of (0.5, 0) on a quad 100 pixels
  // high gives (0, -50), placing the centre above the entity.
  glm::vec2 pivotToCenter{(0.5f - pivot.x) * item.size.x, (pivot.y - 0.5f) * item.size.y};
  if (item.flipX) pivotToCenter.x = -pivotToCenter.x;
  if (item.flipY) pivotToCenter.y = -pivotToCenter.y;
  const glm::vec3 onScreen = camera.WorldToScreenPoint(pose.position());
  // Camera points count from the bottom left, draw items from the top left.
  const glm::vec2 pivotPixel{onScreen.x, static_cast<float>(screen.height) - onScreen.y};
  item.center = pivotPixel + TurnClockwise(pivotToCenter, item.rotationDegrees);
  list.Add(std::move(item));
}

}  // namespace eng
