#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class Engine;
class PreferenceStore;

// The JSON picture of a run: scene, frame, time, stored preferences, run statics,
// what live components report, and the active entities counted by tag.
class StateDump {
 public:
  static nlohmann::json Capture(Engine& engine, const PreferenceStore* prefs);
};

}  // namespace eng
