#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where analytics events go: an event is a name with a dictionary of named values, sent on a channel (the game's
// engine events and its analytics service each have one). Set as the engine service of this type; the local
// implementation is AnalyticsStore.
class AnalyticsSink {
 public:
  struct Event {
    std::string channel;
    std::string name;
    nlohmann::json values;
  };

  virtual ~AnalyticsSink() = default;
  virtual void Record(std::string_view channel, std::string_view name, nlohmann::json values) = 0;
  // The last few events recorded in this run, oldest first.
  virtual std::vector<Event> RecentEvents() const = 0;
  // For the state dump: where events are kept and how many were taken or dropped in this run. Never anything
  // that depends on when the disk answered, so a headless run's dump stays the same from run to run.
  virtual nlohmann::json Status() const = 0;
};

}  // namespace eng
