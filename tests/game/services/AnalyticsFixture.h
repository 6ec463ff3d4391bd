#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsSink.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace analytics_test {

// Keeps every event it is given, in order.
class RecordingSink final : public eng::AnalyticsSink {
 public:
  void Record(std::string_view channel, std::string_view name, nlohmann::json values) override {
    events.push_back({std::string(channel), std::string(name), std::move(values)});
  }
  std::vector<Event> RecentEvents() const override { return events; }
  nlohmann::json Status() const override { return {{"recorded", events.size()}}; }

  // "channel name values" for each event of the channel.
  std::vector<std::string> On(const std::string& channel) const {
    std::vector<std::string> out;
    for (const Event& e : events) {
      if (e.channel == channel) out.push_back(e.name + " " + e.values.dump());
    }
    return out;
  }

  std::vector<Event> events;
};

// An engine with a preference store and a recording analytics sink.
class AnalyticsTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    sink = std::make_shared<RecordingSink>();
    engine->SetService<eng::AnalyticsSink>(sink);
  }

  std::shared_ptr<RecordingSink> sink;
};

}  // namespace analytics_test
