#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

// A region of a texture (an atlas entry or the whole texture) drawn at a size
// in world units given by pixelsPerUnit, around a pivot (0..1, from bottom left).
struct Sprite {
  std::string name;
  TextureRef texture;
  glm::ivec4 rect{0, 0, 0, 0};  // x, y (from the top), width, height in texels
  float pixelsPerUnit = 100.0f;
  glm::vec2 pivot{0.5f, 0.5f};

  glm::vec2 WorldSize() const {
    return {static_cast<float>(rect.z) / pixelsPerUnit, static_cast<float>(rect.w) / pixelsPerUnit};
  }
  static std::shared_ptr<Sprite> WholeTexture(const TextureRef& texture, float pixelsPerUnit = 100.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name();
    sprite->texture = texture;
    sprite->rect = {0, 0, texture->width(), texture->height()};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace eng
