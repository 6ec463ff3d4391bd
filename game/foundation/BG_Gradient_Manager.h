#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/foundation/BG_Gradient.h"

namespace game {

// Picks the background colour of both gradients: the second at once, the first
// after `colorChangeDelayInBothGradients`. Outside level mode it repeats by itself.
class BG_Gradient_Manager : public eng::Component {
 public:
  eng::Weak<BG_Gradient> mBg_1_Color;
  eng::Weak<BG_Gradient> mBg_2_Color;
  float colorChangingDelay = 5.0f;
  std::int32_t curColor = 0;
  float colorChangeDelayInBothGradients = 0.0f;

  void SetNewColor();
  void SetGrag1Color();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;

 private:
  std::int32_t prevCol = 0;
};

}  // namespace game
