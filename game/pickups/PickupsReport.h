#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
}

namespace game {

// Lists the pickups and hazards in play for the state dump: every tracked pool
// entity that is active, grouped by its tag, with its position (and a time
// bomb's count). Pool entities never change, so the scene hands them over once.
class PickupsReport : public eng::Component, public eng::StateReporter {
 public:
  std::vector<eng::Weak<eng::Entity>> tracked;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;
};

}  // namespace game
