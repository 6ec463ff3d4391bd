#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Collider;
}  // namespace eng

namespace game {

// A trigger volume that opens the level-complete panel when an entity tagged "levComTrig" enters it.
class LevelCompleteControl : public eng::Component {
 public:
  static constexpr std::string_view kLevelCompleteTag = "levComTrig";

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
