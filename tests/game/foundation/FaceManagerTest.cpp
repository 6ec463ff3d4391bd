/*
 * Exercises a component that cancels the heading its entity inherits from its parents, so the face
 * keeps pointing the same way in the world. Its own tilt and roll are left as they were.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/foundation/FaceManager.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class FaceManagerTest : public testing_support::FoundationTest {};

TEST_F(FaceManagerTest, TheFaceKeepsItsWorldHeadingWhileItsRootTurns) {
  eng::Entity& root = Make("enemy");
  eng::Entity& body = Make("body", &root);
  // The face hangs two levels below the turning root, so a turn further up than the direct parent
  // is covered.
  eng::Entity& face = Make("face", &body);
  face.AddComponent<game::FaceManager>();
  for (float heading : {30.0f, 135.0f, -80.0f}) {
    root.transform().SetEulerAngles({0.0f, heading, 0.0f});
    Step();
    EXPECT_TRUE(VecNear(face.transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-4f)) << heading;
  }
}

TEST_F(FaceManagerTest, KeepsItsOwnTiltAndRoll) {
  eng::Entity& root = Make("enemy");
  eng::Entity& face = Make("face", &root);
  face.transform().SetLocalEulerAngles({20.0f, 0.0f, 10.0f});
  face.AddComponent<game::FaceManager>();
  root.transform().SetEulerAngles({0.0f, 50.0f, 0.0f});
  Step();
  const glm::vec3 local = face.transform().localEulerAngles();
  EXPECT_NEAR(local.x, 20.0f, 1e-3f);
  EXPECT_NEAR(local.z, 10.0f, 1e-3f);
  // A root heading of 50 needs a local yaw of -50; adding 360 before the modulo makes both -50 and
  // 310 read as 310.
  EXPECT_NEAR(std::fmod(local.y + 360.0f, 360.0f), 310.0f, 1e-3f);
}

}  // namespace
