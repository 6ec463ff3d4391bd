/*
 * Turns each event into a text row for the append-only store and also keeps the latest few in
 * memory. The two are independent: an event whose row is dropped still shows up in the recent
 * list.
 */
#include "engine/platform/AnalyticsStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The part within the second, which time_t cannot hold: 1234567 ms since the epoch leaves 567.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Continues where strftime stopped, after 19 characters, so 7 ms past the second ends the text
  // in ".007Z".
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

const AppendOnlyStore::Layout& AnalyticsStore::Layout() {
  using Type = AppendOnlyStore::ColumnType;
  // Record() fills its row in this column order. The last field leaves readRowsAtOpen off, so old
  // events are not loaded.
  static const AppendOnlyStore::Layout layout{
      kFileName,
      "analytics",
      "events",
      {{"time", Type::Text}, {"channel", Type::Text}, {"name", Type::Text}, {"values_json", Type::Text}},
      false};
  return layout;
}

std::shared_ptr<AnalyticsStore> AnalyticsStore::Open(const std::filesystem::path& dataDir) {
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<AnalyticsStore>(new AnalyticsStore(AppendOnlyStore::Open(dataDir, Layout())));
}

std::shared_ptr<AnalyticsStore> AnalyticsStore::OpenInMemory() {
  return std::shared_ptr<AnalyticsStore>(new AnalyticsStore(AppendOnlyStore::OpenInMemory(Layout())));
}

void AnalyticsStore::Record(std::string_view channel, std::string_view name, nlohmann::json values) {
  // A value that is not valid UTF-8 is written with replacement characters rather than refused.
  std::string json = values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  rows_->Append({UtcNow(), std::string(channel), std::string(name), std::move(json)});
  // `values` is moved here, after dump() has read it; moving it earlier would store an empty
  // event.
  recent_.push_back(Event{std::string(channel), std::string(name), std::move(values)});
  if (recent_.size() > kRecentCount) recent_.pop_front();
}

std::vector<AnalyticsSink::Event> AnalyticsStore::RecentEvents() const { return {recent_.begin(), recent_.end()}; }

nlohmann::json AnalyticsStore::Status() const {
  return {{"file", rows_->FilePath().string()},
          {"saving", rows_->IsPersistent()},
          {"recorded", rows_->counts().appended},
          {"unavailable", rows_->Unavailable()}};
}

}  // namespace eng
