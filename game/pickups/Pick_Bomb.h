#pragma once

#include "game/pickups/TypeAndWidthLook.h"

namespace game {

// The look of a bomb pickup: one of six types, each in up to three widths. The
// sixth type is never drawn at random; a level asks for it by number.
class Pick_Bomb : public TypeAndWidthLook {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr int kTypes = 6;
  static constexpr int kHighestRandomType = 5;

  Pick_Bomb() : TypeAndWidthLook(kTypes, kHighestRandomType) {}

  void SetWidthForType_6(int currentSize) { SetWidthForType(6, currentSize); }  // NOLINT(readability-identifier-naming)

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
