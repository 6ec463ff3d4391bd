/*
 * Checks how LeaderboardStore ranks posted scores within a board, by score and then by order of
 * posting, both in memory and after reopening from disk. Tests post entries and read them back
 * through the query methods; Shown turns entries into short texts such as "2 Bob 900" so that
 * whole lists can be compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LeaderboardStore.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace eng {
namespace {

using Entry = LeaderboardStore::Entry;

std::vector<std::string> Shown(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const Entry& e : entries) out.push_back(std::to_string(e.rank) + " " + e.player + " " + std::to_string(e.score));
  return out;
}

class LeaderboardStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(false); }
  void TearDown() override { Log::StopCapture(); }
  platform_test::PlatformTempDir temp;
};

TEST_F(LeaderboardStoreTest, BoardsRankHighestFirstAndEqualScoresByWhoPostedFirstAcrossRuns) {
  {
    // The inner scope closes this store before the second one opens on the same directory, so
    // these three entries can reach it only through the disk.
    auto store = LeaderboardStore::Open(temp.Path());
    store->Post("level", "Ann", 500);
    store->Post("level", "Bob", 900);
    store->Post("endless", "Ann", 7);
  }
  auto store = LeaderboardStore::Open(temp.Path());
  store->Post("level", "Cy", 500);
  store->Post("level", "Ann", 1200);
  // A player may hold several places, as Ann does. Her 500 was posted in the earlier run, so it
  // takes rank 3 and Cy's 500 takes rank 4; equal scores do not share a rank.
  EXPECT_EQ(Shown(store->Top("level", 10)),
            (std::vector<std::string>{"1 Ann 1200", "2 Bob 900", "3 Ann 500", "4 Cy 500"}));
  EXPECT_EQ(Shown(store->Top("level", 2)), (std::vector<std::string>{"1 Ann 1200", "2 Bob 900"}));
  EXPECT_EQ(Shown(store->Top("endless", 10)), std::vector<std::string>{"1 Ann 7"});
  EXPECT_TRUE(store->Top("nowhere", 10).empty());
  EXPECT_EQ(store->EntryCount("level"), 4u);
}

TEST_F(LeaderboardStoreTest, APlayersBestComesWithItsRankAmongEveryEntry) {
  auto store = LeaderboardStore::OpenInMemory();
  for (std::int64_t score : {300, 100, 800, 800}) store->Post("level", "Other", score);
  store->Post("level", "Me", 200);
  store->Post("level", "Me", 800);
  // A lower score posted last shows that BestOf goes by score and not by the latest entry.
  store->Post("level", "Me", 50);
  const std::optional<Entry> best = store->BestOf("level", "Me");
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->score, 800);
  EXPECT_EQ(best->rank, 3) << "two earlier 800s rank above it";
  EXPECT_FALSE(store->BestOf("level", "Nobody").has_value());
  EXPECT_FALSE(store->BestOf("endless", "Me").has_value());
}

TEST_F(LeaderboardStoreTest, TheStatusCountsTheEntriesOfEachBoard) {
  auto store = LeaderboardStore::OpenInMemory();
  store->Post("a", "Me", 1);
  store->Post("a", "Me", 2);
  store->Post("b", "Me", 3);
  EXPECT_EQ(store->Status()["entries"], (nlohmann::json{{"a", 2}, {"b", 1}}));
}

}  // namespace
}  // namespace eng
