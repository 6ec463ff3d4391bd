/*
 * Checks how I_SmoothLookAt turns an entity toward a target, at once or eased. SetUp leaves the
 * looker facing a quarter turn away from the target, and AngleToTarget measures what is left of
 * that angle after a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/foundation/I_SmoothLookAt.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class I_SmoothLookAtTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    target = &Make("target");
    target->transform().SetPosition({10.0f, 0.0f, 0.0f});
    looker = &Make("looker");
    look = &looker->AddComponent<game::I_SmoothLookAt>();
    look->target = target;
  }
  float AngleToTarget() const {
    const glm::vec3 to = glm::normalize(target->transform().position() - looker->transform().position());
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return glm::degrees(std::acos(glm::clamp(glm::dot(looker->transform().forward(), to), -1.0f, 1.0f)));
  }

  eng::Entity* target = nullptr;
  eng::Entity* looker = nullptr;
  game::I_SmoothLookAt* look = nullptr;
};

TEST_F(I_SmoothLookAtTest, WithoutSmoothingLooksAtOnce) {
  look->smooth = false;
  Step();
  EXPECT_NEAR(AngleToTarget(), 0.0f, 1e-2f);
}

TEST_F(I_SmoothLookAtTest, SmoothlyClosesTheAngleEachTickUntilItLooksAtTheTarget) {
  float angle = AngleToTarget();
  ASSERT_NEAR(angle, 90.0f, 1e-3f);
  Step();
  // One frame closes 6 / 60 of the angle: 90 × 0.9 = 81.
  EXPECT_NEAR(AngleToTarget(), 90.0f * (1.0f - 6.0f * kDt), 0.05f);  // slerp by dt × damping
  for (int i = 0; i < 60; ++i) {
    angle = AngleToTarget();
    Step();
    EXPECT_LT(AngleToTarget(), angle + 1e-4f);
  }
  Step(120);
  // Near 1 a float dot product is coarse: the next value below 1 already reads as about 0.02°, so
  // a much tighter tolerance could fail on rounding alone.
  EXPECT_NEAR(AngleToTarget(), 0.0f, 0.05f);
}

TEST_F(I_SmoothLookAtTest, WithoutATargetOrStandingOnItKeepsItsRotation) {
  const glm::quat before = looker->transform().rotation();
  look->target = nullptr;
  Step();
  EXPECT_TRUE(testing_support::SameRotation(looker->transform().rotation(), before));
  look->target = target;
  // On the same spot the direction to the target has zero length and gives no heading to turn to.
  looker->transform().SetPosition(target->transform().position());
  Step();
  EXPECT_TRUE(testing_support::SameRotation(looker->transform().rotation(), before));
}

}  // namespace
