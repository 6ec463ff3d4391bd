#pragma once

#include "game/pickups/TypeAndWidthLook.h"

namespace game {

// The look of a wave-booster pickup: one of five types, each in up to three widths.
class Wave_Booster : public TypeAndWidthLook {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr int kTypes = 5;

  Wave_Booster() : TypeAndWidthLook(kTypes, kTypes) {}

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
