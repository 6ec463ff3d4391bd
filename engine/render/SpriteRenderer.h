#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws a sprite at its entity's world pose on the x–z plane: world x to the
// right, world z up the screen, rotation about world y turning it clockwise.
// The drawn size is the sprite's world size (or `size` when set) times the
// entity's world x and z scale.
class SpriteRenderer : public Component, public WorldDrawable, public Tintable {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  MaterialRef material;
  int order = 0;
  glm::vec2 size{0.0f};  // world units; zero: from the sprite
  bool flipX = false;
  bool flipY = false;

  const ClassInfo& GetClassInfo() const override;
  int sortingOrder() const override { return order; }
  void DrawWorld(DrawList& list, const Camera& camera, const Screen& screen) const override;
  Color tint() const override { return color; }
  void SetTint(const Color& c) override { color = c; }
  // The colour actually drawn: own colour times the material's main colour.
  Color DrawnColor() const;
};

}  // namespace eng
