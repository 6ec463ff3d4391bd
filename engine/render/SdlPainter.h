#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlTextureCache.h"
#include "engine/render/TextRenderer.h"

namespace eng {

// Paints a DrawList with an SDL renderer: clears to the background, then draws
// every item in order with alpha blending, honouring clip rectangles.
class SdlPainter {
 public:
  explicit SdlPainter(SDL_Renderer* renderer);

  void Paint(const DrawList& list);
  SdlTextureCache& textures() { return textures_; }
  TextRenderer& text() { return text_; }

 private:
  void ApplyClip(const glm::vec4& clip);
  void DrawQuad(const DrawItem& item);
  void DrawTexturedQuad(const DrawItem& item, SDL_Texture* texture);
  void DrawSolidQuad(const DrawItem& item);
  void DrawTriangles(const DrawItem& item);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  TextRenderer text_;
  glm::vec4 clip_{0.0f};
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng
