/*
 * Gives colour tests a component that simply stores the tint it receives, and a comparison that
 * forgives rounding.
 */
#pragma once

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace testing_support {

// The smallest thing an animation can colour.
class TintProbe : public eng::Component, public eng::Tintable {
 public:
  eng::Color color = eng::Color::White();

  eng::Color tint() const override { return color; }
  void SetTint(const eng::Color& c) override { color = c; }
};

// Each channel, alpha included, must be within the tolerance by itself; differences are not added
// up.
inline bool SameColor(const eng::Color& a, const eng::Color& b, float tolerance = 1e-5f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

}  // namespace testing_support
