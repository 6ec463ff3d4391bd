#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace eng {

// Shared look of renderers: a main colour that multiplies their own, and an
// optional main texture that replaces their sprite's texture.
struct Material {
  std::string name;
  Color mainColor = Color::White();
  TextureRef mainTexture;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace eng
