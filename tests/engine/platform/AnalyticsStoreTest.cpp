/*
 * Records events through the store and then reads them back, either from the SQLite file over a
 * separate connection or from the store's list of recent events. The file tests close the store
 * first by ending its scope, so that waiting rows are written before EventsInFile looks.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsStore.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct StoredEvent {
  std::string time;
  std::string channel;
  std::string name;
  std::string values;
};

// Gives an empty list when the file or the table cannot be read, so callers assert the size before
// they index.
std::vector<StoredEvent> EventsInFile(const fs::path& file) {
  std::vector<StoredEvent> events;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT time, channel, name, values_json FROM events ORDER BY id", -1, &statement,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      auto text = [&](int column) {
        // SQLite's text pointer is valid only until the next step, hence the copy into a string.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
      };
      events.push_back({text(0), text(1), text(2), text(3)});
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return events;
}

class AnalyticsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(false); }
  void TearDown() override { Log::StopCapture(); }
  platform_test::PlatformTempDir temp;
};

TEST_F(AnalyticsStoreTest, EachEventIsARowWithItsTimeChannelNameAndValuesAsJson) {
  {
    auto store = AnalyticsStore::Open(temp.Path());
    store->Record("engine", "level_start_vc2", {{"level_index", 12}});
    store->Record("service", "level_start__vc1512", {{"level", 12}});
  }
  const std::vector<StoredEvent> events = EventsInFile(temp.Path() / "analytics.sqlite");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].channel, "engine");
  EXPECT_EQ(events[0].name, "level_start_vc2");
  // Comparing parsed JSON keeps the test independent of spacing and key order.
  EXPECT_EQ(nlohmann::json::parse(events[0].values), (nlohmann::json{{"level_index", 12}}));
  EXPECT_EQ(events[1].channel, "service");
  EXPECT_EQ(nlohmann::json::parse(events[1].values), (nlohmann::json{{"level", 12}}));
  EXPECT_TRUE(std::regex_match(events[0].time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << events[0].time;
}

TEST_F(AnalyticsStoreTest, TheRecentEventsAreTheLastEightOldestFirst) {
  auto store = AnalyticsStore::OpenInMemory();
  // Eleven events with room for eight leave e4 to e11, while the status still counts all eleven.
  for (int i = 1; i <= 11; ++i) store->Record("engine", "e" + std::to_string(i), {{"n", i}});
  const std::vector<AnalyticsSink::Event> recent = store->RecentEvents();
  ASSERT_EQ(recent.size(), 8u);
  EXPECT_EQ(recent.front().name, "e4");
  EXPECT_EQ(recent.back().name, "e11");
  EXPECT_EQ(recent.back().values["n"], 11);
  EXPECT_EQ(store->Status()["recorded"], 11);
}

TEST_F(AnalyticsStoreTest, TextThatIsNotUtf8IsKeptWithReplacementCharacters) {
  {
    auto store = AnalyticsStore::Open(temp.Path());
    // The literal is split because the b would otherwise be read as a further hex digit of the
    // escape. The byte 0xFF occurs nowhere in valid UTF-8.
    store->Record("engine", "odd",
                  {{"who", std::string("a\xff"
                                       "b")}});
  }
  const std::vector<StoredEvent> events = EventsInFile(temp.Path() / "analytics.sqlite");
  ASSERT_EQ(events.size(), 1u);
  // These three bytes are U+FFFD, the replacement character, in UTF-8.
  EXPECT_EQ(nlohmann::json::parse(events[0].values)["who"],
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace eng
