#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "game/boss/BossRotation.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// The golem's arm as the boss scene builds it, its mace the fastest-moving of any boss in the level table (30
// degrees a second times the last golem level's factor of 3.2, on the longest arm), against the player's ball going
// round its pivot as it does while steering (500 degrees a second) or under a still finger (50). Between two frames the
// ball's path is followed finely: every pass that brings the ball well into the mace must register one contact, so
// neither part can step over the other from one frame to the next.
constexpr float kArmSpin = 30.0f * 3.2f;
constexpr float kArmLength = 3.3f;
constexpr float kMaceRadius = 0.26f;
constexpr float kBallRadius = 0.36f;
constexpr float kBallReach = 2.55f;
constexpr float kPursuitLead = 2.5f;  // the boss settles this far ahead of the player's pivot
constexpr float kTouching = kMaceRadius + kBallRadius;
// A pass that only grazes the rim may last less than a frame; one this deep into the mace may not.
constexpr float kWellInto = kTouching - 0.5f * kMaceRadius;
constexpr int kFrames = 60 * 20;
constexpr int kSubSteps = 40;

// One arm and one ball, far enough from the others to meet only each other.
struct Meeting {
  float ballSpin = 0.0f;  // degrees a second
  glm::vec3 centre{0.0f};
  eng::Entity* mace = nullptr;
  eng::Entity* ball = nullptr;
  float ballAngle = 0.0f;
  bool inside = false;
  float closest = 0.0f;
  int passes = 0;      // every pass within touching distance
  int deepPasses = 0;  // the passes that came well into the mace
};

class BossMaceContactTest : public physics_test::PhysicsTest {
 protected:
  void Build(Meeting& m, const std::string& suffix) {
    eng::Entity& body = Make("body" + suffix, m.centre);
    eng::Entity& spinner = Make("arms" + suffix, m.centre, &body);
    spinner.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    spinner.AddComponent<game::BossRotation>().rotationSpeed = kArmSpin;
    eng::Entity& arm = Make("arm" + suffix, m.centre, &spinner);
    eng::Entity& segment = Make("segment" + suffix, m.centre, &arm);
    segment.transform().SetLocalPosition({0.0f, kArmLength * 0.5f, 0.0f});
    m.mace = &Make("mace" + suffix, m.centre, &segment);
    m.mace->transform().SetLocalPosition({0.0f, kArmLength * 0.5f, 0.0f});
    m.mace->AddComponent<eng::SphereCollider>(kMaceRadius);
    m.ball = &Ball("ball" + suffix, BallAt(m, 0.0f), kBallRadius);
    m.ball->AddComponent<eng::Rigidbody>().SetKinematic(true);
    m.ball->GetComponent<eng::Rigidbody>()->useGravity = false;
  }

  static glm::vec3 BallAt(const Meeting& m, float radians) {
    return m.centre + glm::vec3(kBallReach * std::cos(radians), 0.0f, -kPursuitLead + kBallReach * std::sin(radians));
  }

  static float Wrapped(float radians) {
    while (radians > std::numbers::pi_v<float>) radians -= 2.0f * std::numbers::pi_v<float>;
    while (radians < -std::numbers::pi_v<float>) radians += 2.0f * std::numbers::pi_v<float>;
    return radians;
  }

  // Follows both parts between two frames, each turning evenly about its own centre.
  static void Follow(Meeting& m, glm::vec3 maceBefore, glm::vec3 maceAfter, float ballBefore, float ballAfter) {
    const glm::vec3 from = maceBefore - m.centre;
    const float maceBeforeAngle = std::atan2(from.z, from.x);
    const glm::vec3 to = maceAfter - m.centre;
    const float maceTurn = Wrapped(std::atan2(to.z, to.x) - maceBeforeAngle);
    const float radius = glm::length(glm::vec2(from.x, from.z));
    for (int s = 1; s <= kSubSteps; ++s) {
      const float share = static_cast<float>(s) / kSubSteps;
      const float angle = maceBeforeAngle + maceTurn * share;
      const glm::vec3 mace = m.centre + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
      const float d = glm::length(mace - BallAt(m, ballBefore + (ballAfter - ballBefore) * share));
      if (d < kTouching && !m.inside) m.closest = d;
      if (d < kTouching) m.closest = std::min(m.closest, d);
      if (d >= kTouching && m.inside) {
        ++m.passes;
        m.deepPasses += m.closest < kWellInto;
      }
      m.inside = d < kTouching;
    }
  }

  int EntersOf(const std::string& suffix) const {
    int count = 0;
    for (const std::string& line : log) count += line == "ball" + suffix + " enter mace" + suffix;
    return count;
  }
};

TEST_F(BossMaceContactTest, EveryPassOfTheFastestMaceWellIntoTheBallRegistersAContact) {
  std::vector<Meeting> meetings;
  for (const float spin : {500.0f, -500.0f, 50.0f, -50.0f}) {
    meetings.push_back(
        {.ballSpin = spin, .centre = glm::vec3(20.0f * static_cast<float>(meetings.size()), 0.0f, 0.0f)});
  }
  for (std::size_t i = 0; i < meetings.size(); ++i) Build(meetings[i], std::to_string(i));
  Step();
  log.clear();
  const float frame = 1.0f / 60.0f;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<glm::vec3> before;
    for (Meeting& m : meetings) {
      before.push_back(m.mace->transform().position());
      m.ball->transform().SetPosition(BallAt(m, m.ballAngle + glm::radians(m.ballSpin) * frame));
    }
    Step();
    for (std::size_t i = 0; i < meetings.size(); ++i) {
      Meeting& m = meetings[i];
      const float next = m.ballAngle + glm::radians(m.ballSpin) * frame;
      Follow(m, before[i], m.mace->transform().position(), m.ballAngle, next);
      m.ballAngle = next;
    }
  }
  for (std::size_t i = 0; i < meetings.size(); ++i) {
    const Meeting& m = meetings[i];
    SCOPED_TRACE("ball at " + std::to_string(m.ballSpin) + " degrees a second");
    const int enters = EntersOf(std::to_string(i));
    ASSERT_GT(m.deepPasses, 0) << "the two paths cross";
    EXPECT_GE(enters, m.deepPasses) << "a pass well into the mace went by between two frames";
    EXPECT_LE(enters, m.passes + 1);
  }
}

}  // namespace
