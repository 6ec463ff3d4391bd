/*
 * Checks named global values that register themselves in StaticRegistry, where they can be dumped
 * to JSON and reset together, and Instance slots, which hold one component and empty themselves
 * when it is destroyed. The registry is shared by the whole process, so the tests use names with
 * their own prefix and look up single keys instead of comparing the full dump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::StaticRegistry;

TEST(StaticsTest, ResetAllRestoresInitialValuesAndToJsonListsCurrentOnes) {
  eng::Static<int> kills{"StaticsTest.kills", 0};
  eng::Static<std::string> pilot{"StaticsTest.pilot", "ace"};
  eng::Static<std::vector<int>> levels{"StaticsTest.levels", {1}};
  kills = 12;
  pilot.set("rookie");
  // Changes the stored vector in place, so the reset below can succeed only if the initial value
  // is held separately.
  levels.ref().push_back(2);
  const int read = kills;
  EXPECT_EQ(read, 12);

  nlohmann::json dump = StaticRegistry::Get().ToJson();
  EXPECT_EQ(dump["StaticsTest.kills"], 12);
  EXPECT_EQ(dump["StaticsTest.pilot"], "rookie");
  EXPECT_EQ(dump["StaticsTest.levels"], nlohmann::json::array({1, 2}));

  StaticRegistry::Get().ResetAll();
  EXPECT_EQ(kills.get(), 0);
  EXPECT_EQ(pilot.get(), "ace");
  EXPECT_EQ(levels.get(), std::vector<int>{1});
  // The first dump is a snapshot and does not follow the reset, so a new one is taken.
  dump = StaticRegistry::Get().ToJson();
  EXPECT_EQ(dump["StaticsTest.kills"], 0);
  EXPECT_EQ(dump["StaticsTest.levels"], nlohmann::json::array({1}));
}

TEST(StaticsTest, StaticLeavesTheRegistryWhenItGoes) {
  {
    eng::Static<int> scoped{"StaticsTest.scoped", 5};
    EXPECT_TRUE(StaticRegistry::Get().ToJson().contains("StaticsTest.scoped"));
  }
  EXPECT_FALSE(StaticRegistry::Get().ToJson().contains("StaticsTest.scoped"));
  StaticRegistry::Get().ResetAll();  // must not reach the one that is gone
}

class Boss : public eng::Component {};

class InstanceTest : public testing_support::EngineTest {};

TEST_F(InstanceTest, ClaimTakesTheSlotOnlyWhenItIsEmptyOrItsHolderIsGone) {
  eng::Instance<Boss> current{"StaticsTest.boss"};
  Boss& first = scene().CreateEntity("first").AddComponent<Boss>();
  Boss& second = scene().CreateEntity("second").AddComponent<Boss>();
  EXPECT_FALSE(current);
  EXPECT_TRUE(current.Claim(first));
  EXPECT_EQ(current.get(), &first);
  // A refused claim leaves the first holder in the slot.
  EXPECT_FALSE(current.Claim(second));
  EXPECT_EQ(current.get(), &first);

  first.entity().Destroy();
  EXPECT_EQ(current.get(), &first);  // still there until the end of the frame
  Step();
  EXPECT_FALSE(current);
  EXPECT_EQ(current.get(), nullptr);
  EXPECT_TRUE(current.Claim(second));
  // Spelled as a call so that the pointer itself can be compared.
  EXPECT_EQ(current.operator->(), &second);

  // Handles are kept out of the state dump; a reset empties them.
  EXPECT_FALSE(StaticRegistry::Get().ToJson().contains("StaticsTest.boss"));
  StaticRegistry::Get().ResetAll();
  EXPECT_FALSE(current);
  // The reset emptied the slot but did not destroy `second`, so the same component can claim it
  // again.
  EXPECT_TRUE(current.Claim(second));

  // A scene load destroys the holder too.
  engine->scenes().LoadScene("test");
  EXPECT_FALSE(current);
}

}  // namespace
