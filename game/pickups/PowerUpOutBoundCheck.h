#pragma once

#include "engine/core/Component.h"

namespace game {

// A pickup placed outside the playfield's bounds goes straight back to its pool.
class PowerUpOutBoundCheck : public eng::Component {
 public:
  // Farthest world x or y, either way, a pickup may come into play at.
  static constexpr float kBound = 32.0f;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
