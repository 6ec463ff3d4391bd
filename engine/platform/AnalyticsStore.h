#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/AppendOnlyStore.h"

namespace eng {

// The local analytics service: every event is a row of analytics.sqlite in the data directory,
//   events(id INTEGER PRIMARY KEY, time TEXT, channel TEXT, name TEXT, values_json TEXT)
// with the wall-clock time (UTC, ISO 8601 with milliseconds) and the values as a JSON object. The time is only
// written down; nothing reads it back. Writing and the file's failures are AppendOnlyStore's.
class AnalyticsStore final : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";
  static constexpr std::size_t kRecentCount = 8;

  static std::shared_ptr<AnalyticsStore> Open(const std::filesystem::path& dataDir);
  static std::shared_ptr<AnalyticsStore> OpenInMemory();
  static const AppendOnlyStore::Layout& Layout();

  void Record(std::string_view channel, std::string_view name, nlohmann::json values) override;
  std::vector<Event> RecentEvents() const override;
  nlohmann::json Status() const override;

  AppendOnlyStore& rows() { return *rows_; }

 private:
  explicit AnalyticsStore(std::unique_ptr<AppendOnlyStore> rows) : rows_(std::move(rows)) {}

  std::unique_ptr<AppendOnlyStore> rows_;
  std::deque<Event> recent_;
};

}  // namespace eng
