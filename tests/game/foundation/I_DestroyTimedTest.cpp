/*
 * Checks that an entity is destroyed a set delay after its activation, and that the countdown
 * neither starts before activation nor stops when the entity is deactivated again.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_DestroyTimed.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_DestroyTimedTest : public testing_support::FoundationTest {};

TEST_F(I_DestroyTimedTest, DestroysItsEntityTheDelayAfterActivation) {
  eng::Entity& e = MakeInactive("effect");
  e.AddComponent<game::I_DestroyTimed>().timeDelay = 0.5f;
  // The weak handle can still be asked once the entity is gone, when the reference e would dangle.
  const eng::Weak<eng::Entity> handle(e);
  Step(60);  // inactive: nothing counts down
  ASSERT_TRUE(handle.Get());
  e.SetActive(true);
  Step(29);
  EXPECT_TRUE(handle.Get());
  Step(2);  // due, then swept after the frame
  EXPECT_FALSE(handle.Get());
}

TEST_F(I_DestroyTimedTest, TheCountdownGoesOnWhileDeactivated) {
  eng::Entity& e = MakeInactive("effect");
  e.AddComponent<game::I_DestroyTimed>().timeDelay = 0.5f;
  e.SetActive(true);
  const eng::Weak<eng::Entity> handle(e);
  Step(10);
  e.SetActive(false);
  // 28 frames make 0.467 s, still short of the delay; three more make 0.517 s.
  Step(18);
  EXPECT_TRUE(handle.Get());
  Step(3);
  EXPECT_FALSE(handle.Get());
}

}  // namespace
