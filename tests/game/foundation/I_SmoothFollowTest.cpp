/*
 * Checks how I_SmoothFollow eases one entity to a place behind and above another. SetUp makes both
 * and links them; the tests then pose them and step frames. Single steps check the rate of turning
 * and climbing, and a long run checks where the follower comes to rest. Damping, distance and
 * height are not set here, so the expected numbers rest on the component's defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/foundation/I_SmoothFollow.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

// The heading (degrees, -180..180) of a transform's forward in the x-z plane.
float Heading(const eng::Transform& t) {
  // The y part is dropped because the follower also tilts toward its target; 0 is +z and 90 is +x.
  const glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

float AngleBetween(float a, float b) {
  // For 350 and 10 the difference is 340, more than half a circle, so the result is 360 - 340 =
  // 20.
  float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

class I_SmoothFollowTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    target = &Make("target");
    follower = &Make("follower");
    follow = &follower->AddComponent<game::I_SmoothFollow>();
    follow->target = target;
  }

  eng::Entity* target = nullptr;
  eng::Entity* follower = nullptr;
  game::I_SmoothFollow* follow = nullptr;
};

TEST_F(I_SmoothFollowTest, WithoutATargetStaysPut) {
  follow->target = nullptr;
  follower->transform().SetPosition({1, 2, 3});
  Step(10);
  EXPECT_TRUE(VecNear(follower->transform().position(), {1, 2, 3}));
}

TEST_F(I_SmoothFollowTest, HeadsTheShorterWayRoundTheCircle) {
  struct Case {
    float own;
    float wanted;
  };
  for (const Case c : {Case{350.0f, 10.0f}, Case{10.0f, 350.0f}, Case{170.0f, -170.0f}}) {
    follower->transform().SetEulerAngles({0.0f, c.own, 0.0f});
    target->transform().SetEulerAngles({0.0f, c.wanted, 0.0f});
    Step();
    // One tick covers rotationDamping × dt of the 20° gap.
    const float expectedStep = 20.0f * 2.0f * kDt;
    EXPECT_NEAR(AngleBetween(Heading(follower->transform()), c.own), expectedStep, 1e-2f) << c.own << "->" << c.wanted;
    // Rules out the long way round: at 20 × 2 / 60 = 0.667° a tick, the short way leaves 19.333°
    // and the long way would leave 20.667°.
    EXPECT_NEAR(AngleBetween(Heading(follower->transform()), c.wanted), 20.0f - expectedStep, 1e-2f)
        << c.own << "->" << c.wanted;
  }
}

TEST_F(I_SmoothFollowTest, SettlesBehindAndAboveTheTargetLookingAtIt) {
  target->transform().SetPosition({4.0f, 1.0f, 6.0f});
  target->transform().SetEulerAngles({0.0f, 60.0f, 0.0f});
  follow->additionalYrotationValue = 30.0f;  // heading 90: behind means toward -x
  // Ten seconds: the slower ease, the turn, keeps 1 - 2/60 of its gap each frame, so what remains
  // is far below the tolerances.
  Step(600);
  EXPECT_TRUE(VecNear(follower->transform().position(), {4.0f - 10.0f, 1.0f + 5.0f, 6.0f}, 1e-2f));
  const glm::vec3 toTarget = glm::normalize(target->transform().position() - follower->transform().position());
  EXPECT_TRUE(VecNear(follower->transform().forward(), toTarget, 1e-4f));
}

TEST_F(I_SmoothFollowTest, EasesItsHeightByHeightDamping) {
  target->transform().SetPosition({0.0f, 0.0f, 0.0f});
  // Nine below the wanted height, so one frame climbs 9 × 3 / 60 = 0.45, to -3.55.
  follower->transform().SetPosition({0.0f, -4.0f, -10.0f});
  Step();
  // From -4 toward the wanted 5 by 3 × dt.
  EXPECT_NEAR(follower->transform().position().y, -4.0f + 9.0f * 3.0f * kDt, 1e-4f);
}

}  // namespace
