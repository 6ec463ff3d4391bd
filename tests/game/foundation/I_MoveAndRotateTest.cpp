/*
 * Checks that a mover turns and shifts its entity by speed times frame time, and that disabling
 * the component stops it. Speeds are per second, with rotation in degrees.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::SameRotation;
using testing_support::VecNear;

class I_MoveAndRotateTest : public testing_support::FoundationTest {};

TEST_F(I_MoveAndRotateTest, RotatesThenMovesAlongItsOwnAxesByFrameTime) {
  eng::Entity& e = Make("mover");
  auto& mover = e.AddComponent<game::I_MoveAndRotate>();
  mover.rotationSpeed = {0.0f, 90.0f, 0.0f};
  mover.translationSpeed = {0.0f, 0.0f, 6.0f};
  Step();
  const glm::quat turned = eng::Transform::FromEuler({0.0f, 1.5f, 0.0f});
  EXPECT_TRUE(SameRotation(e.transform().localRotation(), turned));
  // The step runs along the axis as already turned by 90/60 = 1.5 degrees. Moving before rotating
  // would end at exactly (0, 0, 0.1) instead.
  EXPECT_TRUE(VecNear(e.transform().localPosition(), turned * glm::vec3(0.0f, 0.0f, 0.1f)));
  Step(59);
  // With the first step this makes 60 frames, one second, so the turns add up to 90 degrees.
  EXPECT_TRUE(SameRotation(e.transform().localRotation(), eng::Transform::FromEuler({0.0f, 90.0f, 0.0f}), 1e-5f));
}

TEST_F(I_MoveAndRotateTest, ADisabledMoverStandsStill) {
  eng::Entity& e = Make("mover");
  auto& mover = e.AddComponent<game::I_MoveAndRotate>();
  mover.translationSpeed = {1.0f, 0.0f, 0.0f};
  mover.SetEnabled(false);
  Step(10);
  EXPECT_TRUE(VecNear(e.transform().localPosition(), {0, 0, 0}));
}

}  // namespace
