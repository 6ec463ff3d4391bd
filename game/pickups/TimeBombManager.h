#pragma once

#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"
#include "game/pickups/TimeBomb.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// The time bomb that shows its count as a digit.
class TimeBombManager : public TimeBomb {
 public:
  eng::Weak<eng::SpriteRenderer> timerRend;
  // Element c shows count c.
  std::vector<eng::SpriteRef> counterValues;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void ShowCount() override;
};

}  // namespace game
