#pragma once

#include <string_view>

namespace game {

// The engine's own custom analytics events: a name with one integer parameter. The channel writes one console
// line per event ("Custom event : NAME (PARAM = VALUE)") and records it on the "engine" channel of the engine's
// analytics sink when there is one (analytics.sqlite in the game). An engine service of this type, when set,
// takes the events instead. Callers guard every call and ignore what it throws.
class AnalyticsEvents {
 public:
  static constexpr std::string_view kChannel = "engine";

  virtual ~AnalyticsEvents() = default;
  virtual void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) = 0;

  // The engine service of this type if one is set, else the standard channel.
  static AnalyticsEvents& Current();
};

}  // namespace game
