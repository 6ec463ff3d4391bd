/*
 * Checks that a cache builds its value on the first Get, hands back the same object afterwards,
 * and shares nothing with the cache of another build function; the two counters record how often
 * each builder ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/BuiltOncePerRun.h"

namespace {

int buildsOfA = 0;
int buildsOfB = 0;

std::vector<std::string> BuildA() {
  ++buildsOfA;
  return {"a"};
}

std::string BuildB() {
  ++buildsOfB;
  return "b";
}

using CacheA = game::BuiltOncePerRun<&BuildA>;
using CacheB = game::BuiltOncePerRun<&BuildB>;

TEST(BuiltOncePerRunTest, BuildsOnFirstUseOnlyAndEachBuildHasItsOwnCache) {
  EXPECT_FALSE(CacheA::IsReady());
  EXPECT_FALSE(CacheB::IsReady());
  EXPECT_EQ(buildsOfA, 0) << "asking whether a set is ready builds nothing";

  const std::vector<std::string>& a = CacheA::Get();
  EXPECT_TRUE(CacheA::IsReady());
  EXPECT_FALSE(CacheB::IsReady());
  EXPECT_EQ(buildsOfB, 0);

  // Comparing addresses shows that the value is kept, where equal contents could come from a
  // rebuild.
  EXPECT_EQ(&CacheA::Get(), &a);
  EXPECT_EQ(a, std::vector<std::string>{"a"});
  EXPECT_EQ(buildsOfA, 1);
  EXPECT_EQ(CacheB::Get(), "b");
  EXPECT_TRUE(CacheB::IsReady());
  EXPECT_EQ(buildsOfB, 1);
}

}  // namespace
