#pragma once

#include <nlohmann/json.hpp>

namespace eng {

// A component that adds its part to the state dump (the game manager writes
// "manager", the player "player", and so on).
class StateReporter {
 public:
  virtual ~StateReporter() = default;
  virtual void ReportState(nlohmann::json& dump) const = 0;
};

}  // namespace eng
