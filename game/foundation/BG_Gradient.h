#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Blends a background sprite's colour toward one of its palette colours.
class BG_Gradient : public eng::Component {
 public:
  eng::Weak<eng::SpriteRenderer> mSpriteRend;
  std::int32_t currentColor = 0;  // index into allColors
  float simulationSpeed = 1.0f;
  std::vector<eng::Color> allColors;  // at least 10

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
};

}  // namespace game
