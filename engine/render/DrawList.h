#pragma once

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct DrawVertex {
  glm::vec2 position;  // screen pixels, origin top left
  glm::vec2 uv;        // 0..1 over the texture
  Color color;
};

// One thing to draw, in screen pixels with the origin at the top left.
struct DrawItem {
  enum class Kind { Quad, Text, Triangles };
  Kind kind = Kind::Quad;
  // Quad: a textured (or, without texture, solid) rectangle turned about its centre.
  TextureRef texture;
  glm::ivec4 source{0, 0, 0, 0};  // texels: x, y, width, height; zero size means the whole texture
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};
  float rotationDegrees = 0.0f;  // clockwise on screen
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();
  // Text: UTF-8 with '\n' line breaks, laid out inside the box (center, size).
  std::string text;
  float fontSize = 32.0f;  // pixels
  TextAlign align = TextAlign::MiddleCenter;
  // Triangles: a textured or solid mesh (radial fills, chains).
  std::vector<DrawVertex> vertices;
  // Clip rectangle in screen pixels (x, y, width, height); zero size: none.
  glm::vec4 clip{0.0f};
};

// A frame's draws in painter's order: the world first, then the interface.
class DrawList {
 public:
  void Add(DrawItem item) { items_.push_back(std::move(item)); }
  const std::vector<DrawItem>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }
  // Drops the items from index `first` on for which `drop(item)` holds; the rest keep their order.
  template <class Predicate>
  void RemoveFrom(std::size_t first, Predicate drop) {
    if (first >= items_.size()) return;
    items_.erase(std::remove_if(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.end(), drop),
                 items_.end());
  }
  Color background = Color::Black();

 private:
  std::vector<DrawItem> items_;
};

}  // namespace eng
