/*
 * Exercises a pool that reuses entities by switching them on and off. An entry's active state is
 * the only mark of whether it is free: Spawn activates the first inactive entry in list order, and
 * deactivating an entry gives it back. The tests cover exhaustion, placement before activation and
 * entries destroyed while still in the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using testing_support::Probe;

class PoolTest : public testing_support::EngineTest {
 protected:
  // `count` entries named "e0", "e1", ..., each with a Probe.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) {
      eng::Entity& e = scene().CreateEntity("e" + std::to_string(i));
      e.AddComponent<Probe>(e.name(), log);
      pool.Add(e);
    }
  }

  eng::Pool pool;
  std::vector<std::string> log;
};

TEST_F(PoolTest, AddedEntitiesStartInactive) {
  Fill(3);
  EXPECT_EQ(pool.size(), 3u);
  EXPECT_EQ(pool.ActiveCount(), 0u);
  EXPECT_EQ(pool.InactiveCount(), 3u);
  for (std::size_t i = 0; i < pool.size(); ++i) EXPECT_FALSE(pool.at(i)->activeSelf());
}

TEST_F(PoolTest, SpawnTakesTheFirstInactiveEntryInListOrderUntilNoneIsLeft) {
  Fill(8);
  // These are activated directly, not through Spawn, and must still count as taken. That leaves
  // five free entries for eight requests, hence three refusals.
  for (std::size_t still : {1u, 4u, 6u}) pool.at(still)->SetActive(true);
  std::vector<std::string> admitted;
  int refused = 0;
  for (int request = 0; request < 8; ++request) {
    eng::Entity* e = pool.Spawn();
    if (e) {
      EXPECT_TRUE(e->activeInHierarchy());
      admitted.push_back(e->name());
    } else {
      ++refused;
    }
  }
  EXPECT_EQ(admitted, (std::vector<std::string>{"e0", "e2", "e3", "e5", "e7"}));
  EXPECT_EQ(refused, 3);
  EXPECT_EQ(pool.ActiveCount(), 8u);

  // Removing is deactivating: the freed entry is the next one handed out.
  pool.at(5)->SetActive(false);
  pool.at(2)->SetActive(false);
  // Entry 5 was freed first, but entry 2 comes first in the list, so the order of release does not
  // matter.
  EXPECT_EQ(pool.Spawn(), pool.at(2));
  EXPECT_EQ(pool.Spawn(), pool.at(5));
  EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(PoolTest, SpawnPlacesTheEntryBeforeActivatingIt) {
  Fill(2);
  eng::Entity& holder = scene().CreateEntity("holder");
  holder.transform().SetPosition({10, 0, 0});
  pool.at(0)->SetParent(&holder);
  Probe* probe = pool.at(0)->GetComponent<Probe>();
  glm::vec3 seenOnEnable{0.0f};
  glm::quat rotationOnEnable{1, 0, 0, 0};
  // Records the pose at the moment of activation. If the entry were placed afterwards, this would
  // see its old position and rotation.
  probe->onEnable = [&] {
    seenOnEnable = probe->transform().position();
    rotationOnEnable = probe->transform().rotation();
  };
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  eng::Entity* e = pool.Spawn({1, 2, 3}, turned);
  ASSERT_EQ(e, pool.at(0));
  EXPECT_TRUE(testing_support::VecNear(seenOnEnable, {1, 2, 3}));  // world position, whatever the parent
  EXPECT_TRUE(testing_support::SameRotation(rotationOnEnable, turned));
  // The holder stands at x = 10, so world x = 1 becomes local 1 - 10 = -9.
  EXPECT_TRUE(testing_support::VecNear(e->transform().localPosition(), {-9, 2, 3}));
}

TEST_F(PoolTest, DestroyedEntriesAreNeverHandedOut) {
  Fill(3);
  pool.at(0)->Destroy();
  EXPECT_EQ(pool.Spawn(), pool.at(1));  // pending removal already counts as gone
  Step();
  // A removed entry leaves an empty slot and the others keep their index, so callers of at() must
  // expect null.
  EXPECT_EQ(pool.at(0), nullptr);
  EXPECT_EQ(pool.Spawn(), pool.at(2));
  EXPECT_EQ(pool.Spawn(), nullptr);
  EXPECT_EQ(pool.ActiveCount(), 2u);
  EXPECT_EQ(pool.InactiveCount(), 0u);

  pool.DeactivateAll();
  EXPECT_EQ(pool.ActiveCount(), 0u);
  // Two, not three: the empty slot counts neither as active nor as inactive, and DeactivateAll has
  // to pass over it.
  EXPECT_EQ(pool.InactiveCount(), 2u);
}

}  // namespace
