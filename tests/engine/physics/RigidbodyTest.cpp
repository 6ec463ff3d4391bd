/*
 * Checks how rigid bodies move from step to step: integration under gravity, kinematic holding,
 * time scale and the set of live bodies the world keeps. The expected positions are closed forms
 * in the fixed step, so they depend on the exact order of integration and on the exact number of
 * steps. The last test ties movement to the trigger reports of the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;

class PhysicsRigidbodyTest : public PhysicsTest {
 protected:
  eng::Rigidbody& Body(const std::string& name, const glm::vec3& position) {
    // No collider is added, so bodies may share a position without producing reports.
    return Make(name, position).AddComponent<eng::Rigidbody>();
  }
  // Taken from the engine, so the formulas follow its fixed step, which is a sixtieth of a second
  // by the figures below.
  static constexpr float kDt = static_cast<float>(eng::Engine::kFixedStep);
};

TEST_F(PhysicsRigidbodyTest, GravityIntegratesVelocityBeforePosition) {
  eng::Rigidbody& body = Body("stone", {1, 2, 3});
  EXPECT_EQ(world->gravity(), glm::vec3(0, -9.81f, 0));
  constexpr int kFrames = 30;
  Step(kFrames);
  // Semi-implicit Euler: v_n = n g dt, p_n = p_0 + g dt^2 n (n + 1) / 2.
  const float n = kFrames;
  EXPECT_NEAR(body.velocity.y, -9.81f * kDt * n, 1e-4f);
  // With n = 30 the sum is 30 * 31 / 2 = 465, which puts the stone near y = 0.733. Moving before
  // updating the velocity would give 435 instead and end about 0.08 higher, far outside the
  // tolerance.
  EXPECT_NEAR(body.transform().position().y, 2.0f - 9.81f * kDt * kDt * n * (n + 1) / 2, 1e-4f);
  EXPECT_FLOAT_EQ(body.transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(body.transform().position().z, 3.0f);
}

TEST_F(PhysicsRigidbodyTest, CustomGravityAndGravityOff) {
  world->SetGravity({2, 0, 0});
  eng::Rigidbody& pulled = Body("pulled", {0, 0, 0});
  eng::Rigidbody& coasting = Body("coasting", {0, 0, 0});
  coasting.useGravity = false;
  coasting.velocity = {0, 0, 6};
  Step(10);
  // 55 is 10 * 11 / 2, the same sum for ten steps. The coasting body covers 6 * 10 / 60 = 1.
  EXPECT_NEAR(pulled.transform().position().x, 2.0f * kDt * kDt * 55, 1e-5f);
  EXPECT_NEAR(coasting.transform().position().z, 1.0f, 1e-5f);
  EXPECT_EQ(coasting.velocity, glm::vec3(0, 0, 6));
}

TEST_F(PhysicsRigidbodyTest, KinematicBodiesStayPutAndStartFromRestWhenReleased) {
  eng::Rigidbody& body = Body("held", {0, 5, 0});
  Step(5);
  // The body has to be falling already, or the zero velocity after SetKinematic would prove
  // nothing.
  ASSERT_LT(body.velocity.y, 0.0f);
  body.SetKinematic(true);
  EXPECT_EQ(body.velocity, glm::vec3(0.0f));
  const glm::vec3 heldAt = body.transform().position();
  body.velocity = {3, 0, 0};  // ignored while kinematic
  Step(5);
  EXPECT_EQ(body.transform().position(), heldAt);

  // Clears the 3 written while the body was held, so the release starts from rest.
  body.velocity = glm::vec3(0.0f);
  body.SetKinematic(false);
  Step();
  // Exactly one step of gravity: nothing may have built up during the frames spent kinematic.
  EXPECT_NEAR(body.velocity.y, -9.81f * kDt, 1e-5f);
  EXPECT_NEAR(body.transform().position().y, heldAt.y - 9.81f * kDt * kDt, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, TimeScaleZeroFreezesAndHalfScaleHalvesTheStep) {
  eng::Rigidbody& body = Body("drifter", {0, 0, 0});
  body.useGravity = false;
  body.velocity = {6, 0, 0};
  engine->time().SetTimeScale(0.0f);
  Step(10);
  EXPECT_EQ(body.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(body.velocity, glm::vec3(6, 0, 0));

  // With gravity off, the first half could not show whether frozen time still adds to the
  // velocity, so it is switched on for ten more frames.
  body.useGravity = true;
  Step(10);
  EXPECT_EQ(body.velocity, glm::vec3(6, 0, 0)) << "frozen time adds no gravity either";
  body.useGravity = false;

  engine->time().SetTimeScale(0.5f);
  Step(10);
  // Half scale makes a step 1/120 of a second, so 6 * 10 / 120 = 0.5.
  EXPECT_NEAR(body.transform().position().x, 0.5f, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, OnlyLiveBodiesMove) {
  eng::Rigidbody& first = Body("first", {0, 0, 0});
  eng::Rigidbody& doomed = Body("doomed", {0, 0, 0});
  eng::Rigidbody& sleeping = Body("sleeping", {0, 0, 0});
  eng::Rigidbody& switchedOff = Body("switchedOff", {0, 0, 0});
  eng::Rigidbody& last = Body("last", {0, 0, 0});
  // The three bodies taken out lie between first and last, and each leaves by a different route:
  // an inactive entity, a disabled component and a destroyed entity.
  sleeping.entity().SetActive(false);
  switchedOff.SetEnabled(false);
  doomed.entity().Destroy();
  Step(2);
  EXPECT_EQ(world->bodyCount(), 2u);
  EXPECT_LT(first.transform().position().y, 0.0f);
  // Compared exactly, since both bodies started at the same point and went through the same two
  // steps.
  EXPECT_EQ(last.transform().position(), first.transform().position());
  EXPECT_EQ(sleeping.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(switchedOff.transform().position(), glm::vec3(0.0f));

  sleeping.entity().SetActive(true);
  Step();
  EXPECT_EQ(world->bodyCount(), 3u);
  EXPECT_LT(sleeping.transform().position().y, 0.0f);

  // Removing the body that was moved into a freed slot must not lose another one.
  last.entity().Destroy();
  Step();
  EXPECT_EQ(world->bodyCount(), 2u);
  // A correct count could still hide that the wrong body was dropped, so sleeping must be seen to
  // fall further.
  const float before = sleeping.transform().position().y;
  Step();
  EXPECT_LT(sleeping.transform().position().y, before);
}

TEST_F(PhysicsRigidbodyTest, ABodyMovedIntoATriggerReportsInTheSameFrame) {
  Ball("gate", {1.1f, 0, 0});
  eng::Entity& runner = Ball("runner", {0, 0, 0});
  auto& body = runner.AddComponent<eng::Rigidbody>();
  body.useGravity = false;
  // The radii add up to 1.0 and the centres start 1.1 apart; one step brings them to 0.95. The
  // report can come in that same step only if bodies move before the overlaps are looked for.
  body.velocity = {9, 0, 0};  // 0.15 units a frame: inside the gate after the first step
  Step();
  EXPECT_EQ(Drain(), (std::vector<std::string>{"gate enter runner", "runner enter gate"}));
}

}  // namespace
