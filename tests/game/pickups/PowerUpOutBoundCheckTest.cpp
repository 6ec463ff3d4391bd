/*
 * Checks that a pickup switched on more than 32 units from the world origin in x or y is switched
 * off again at once. The check runs on activation, so each test sets the position first and
 * activates the pickup afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/pickups/PowerUpOutBoundCheck.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

class PowerUpOutBoundCheckTest : public testing_support::EngineTest {
 protected:
  // A pickup in its pool, inactive, carrying the check.
  eng::Entity& PooledPickup() {
    eng::Entity& pickup = scene().CreateEntity("pickup");
    // Added while the pickup is at the origin, where the check has no reason to object; after that
    // it goes inactive as in a pool.
    pickup.AddComponent<game::PowerUpOutBoundCheck>();
    pickup.SetActive(false);
    return pickup;
  }
};

TEST_F(PowerUpOutBoundCheckTest, APickupActivatedBeyond32InXOrYGoesStraightBack) {
  struct Case {
    glm::vec3 position;
    bool staysInPlay;
  };
  // Exactly 32 still counts as inside, 32.1 does not, and z is ignored even at 500.
  for (const Case& c :
       {Case{{0.0f, 0.0f, 0.0f}, true}, Case{{32.0f, -32.0f, 0.0f}, true}, Case{{-31.9f, 31.9f, 0.0f}, true},
        Case{{32.1f, 0.0f, 0.0f}, false}, Case{{-32.1f, 0.0f, 0.0f}, false}, Case{{0.0f, 32.5f, 0.0f}, false},
        Case{{0.0f, -40.0f, 0.0f}, false}, Case{{0.0f, 0.0f, 500.0f}, true}}) {
    SCOPED_TRACE(testing_support::Show(c.position));
    eng::Entity& pickup = PooledPickup();
    pickup.transform().SetPosition(c.position);
    pickup.SetActive(true);
    EXPECT_EQ(pickup.activeSelf(), c.staysInPlay);
  }
}

TEST_F(PowerUpOutBoundCheckTest, TheWorldPositionCountsNotTheLocalOne) {
  eng::Entity& holder = scene().CreateEntity("holder");
  holder.transform().SetPosition({25.0f, 0.0f, 0.0f});
  eng::Entity& pickup = PooledPickup();
  pickup.SetParent(&holder);
  // The local x of 10 is within bounds, but with the holder's 25 the world x is 35.
  pickup.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  pickup.SetActive(true);
  EXPECT_FALSE(pickup.activeSelf());
}

TEST_F(PowerUpOutBoundCheckTest, TheCheckIsMadeOnActivationOnly) {
  eng::Entity& pickup = PooledPickup();
  pickup.SetActive(true);
  // Leaving the bounds while active has no effect, until the next activation finds the pickup at
  // 50.
  pickup.transform().SetPosition({50.0f, 0.0f, 0.0f});
  Step(3);
  EXPECT_TRUE(pickup.activeSelf());

  pickup.SetActive(false);
  pickup.SetActive(true);
  EXPECT_FALSE(pickup.activeSelf());
}

}  // namespace
