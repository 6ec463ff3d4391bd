#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// Random choice among a few values, each equally likely (game random stream).
class I_Help : public eng::Component {
 public:
  using i32 = std::int32_t;

  static i32 SelectRandomFrom(i32 a1, i32 a2, i32 a3, i32 a4, i32 a5, i32 a6, i32 a7, i32 a8, i32 a9);
  static i32 SelectRandomFrom(i32 a1, i32 a2, i32 a3, i32 a4, i32 a5, i32 a6, i32 a7, i32 a8);
  static i32 SelectRandomFrom(i32 a1, i32 a2, i32 a3, i32 a4, i32 a5, i32 a6);
  static i32 SelectRandomFrom(i32 a1, i32 a2);
  static float SelectRandomFrom(float a1, float a2, float a3, float a4, float a5);

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
