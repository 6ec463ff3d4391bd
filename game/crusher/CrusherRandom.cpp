/*
 * Computes the factor that keeps corner objects in place.
 */
#include "game/crusher/CrusherRandom.h"

#include "engine/render/Screen.h"

namespace game {

float CornerAspect() {
  const eng::Screen* screen = eng::Engine::Current().GetService<eng::Screen>();
  const eng::Screen size = screen ? *screen : eng::Screen{};
  // Avoids dividing by zero; a 1536 x 2048 screen gives 1.333.
  if (size.height <= 0) return 1.0f;
  return static_cast<float>(size.width) * 1.7777778f / static_cast<float>(size.height);
}

}  // namespace game
