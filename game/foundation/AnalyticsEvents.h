#pragma once

#include <string_view>

namespace game {

// The engine's own custom analytics events: a name with one integer parameter.
// The real channel is set later as the engine service of this type; until then
// events go to a stand-in that writes one console line each. Callers guard every
// call and ignore what it throws.
class AnalyticsEvents {
 public:
  virtual ~AnalyticsEvents() = default;
  virtual void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) = 0;

  // The engine service of this type if one is set, else the console stand-in.
  static AnalyticsEvents& Current();
};

}  // namespace game
