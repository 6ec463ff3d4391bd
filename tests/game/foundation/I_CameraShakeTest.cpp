/*
 * Steps a camera entity carrying the shake component through fixed frames and checks how its local
 * position moves. A shake is set off by StartShake with an intensity and an amount, or by writing
 * the two fields directly, and goes on while shakeAmount is above zero. After it has run out, the
 * position eases back to the one stored when the component was created. The tests therefore
 * compare Position() with the frame before when they check a single step, and with rest when they
 * check the total drift.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/foundation/I_CameraShake.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class I_CameraShakeTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    camera = &Make("camera");
    // The position must be set before the component is added, because the component takes the
    // position it finds at creation as its rest position.
    camera->transform().SetLocalPosition(rest);
    shake = &camera->AddComponent<game::I_CameraShake>();
  }
  glm::vec3 Position() const { return camera->transform().localPosition(); }

  const glm::vec3 rest{1.0f, 10.0f, -2.0f};
  eng::Entity* camera = nullptr;
  game::I_CameraShake* shake = nullptr;
};

TEST_F(I_CameraShakeTest, TakesItsRestPositionWhenCreated) {
  EXPECT_TRUE(VecNear(shake->objectInitialPosition, rest));
  Step(30);
  EXPECT_TRUE(VecNear(Position(), rest));  // nothing to shake
}

TEST_F(I_CameraShakeTest, AmountTimesTwoIsTheLengthInSeconds) {
  struct Case {
    float amount;
    int frames;
  };
  // At 60 frames a second an amount of 0.5 lasts 1 s, so 60 frames, and 0.75 lasts 1.5 s, so 90.
  for (const Case c : {Case{0.5f, 60}, Case{0.75f, 90}}) {
    shake->StartShake(0.5f, c.amount);
    Step(c.frames - 1);
    EXPECT_GT(shake->shakeAmount, 0.0f) << c.amount;
    Step(1);
    EXPECT_LE(shake->shakeAmount, 1e-5f) << c.amount;
    Step(600);
  }
}

TEST_F(I_CameraShakeTest, EachTickOffsetsXAndZWithinTheIntensityAndLeavesYAlone) {
  shake->shakeIntensity = 0.2f;
  shake->shakeAmount = 0.5f;
  glm::vec3 before = Position();
  bool movedX = false, movedZ = false;
  // An amount of 0.5 runs for 60 frames, so all 59 of these fall inside the shake and no easing
  // back mixes into the offsets.
  for (int i = 0; i < 59; ++i) {
    Step();
    const glm::vec3 offset = Position() - before;
    EXPECT_LE(std::abs(offset.x), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(offset.z), 0.2f + 1e-5f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);
    movedX = movedX || offset.x != 0.0f;
    movedZ = movedZ || offset.z != 0.0f;
    before = Position();
  }
  EXPECT_TRUE(movedX && movedZ);
}

// The steps add up; the background's overscan covers only so far.
TEST_F(I_CameraShakeTest, ALongStrongShakeStaysWithinItsReachOfTheRestPosition) {
  shake->StartShake(0.5f, 2.0f);
  float farthest = 0.0f;
  for (int i = 0; i < 240; ++i) {
    Step();
    const glm::vec3 offset = Position() - rest;
    EXPECT_LE(std::abs(offset.x), game::I_CameraShake::kMaxOffset + 1e-5f) << i;
    EXPECT_LE(std::abs(offset.z), game::I_CameraShake::kMaxOffset + 1e-5f) << i;
    farthest = std::max({farthest, std::abs(offset.x), std::abs(offset.z)});
  }
  // Without this lower bound a shake that hardly moved would pass the limits above.
  EXPECT_GT(farthest, game::I_CameraShake::kMaxOffset * 0.5f);
}

TEST_F(I_CameraShakeTest, ANewShakeReplacesTheRunningOneAndRestComesOnlyAfterItRunsOut) {
  shake->StartShake(0.5f, 0.5f);
  Step(30);  // half of the first shake is left
  shake->StartShake(0.05f, 0.75f);
  glm::vec3 before = Position();
  for (int i = 0; i < 89; ++i) {  // 1.5 s of the new one: still shaking, by the new intensity
    Step();
    const glm::vec3 offset = Position() - before;
    EXPECT_LE(std::abs(offset.x), 0.05f + 1e-5f) << i;
    EXPECT_LE(std::abs(offset.z), 0.05f + 1e-5f) << i;
    EXPECT_GT(shake->shakeAmount, 0.0f) << i;
    before = Position();
  }
  Step(2);  // allow for the rounding of the frame times
  // Run out: every tick now closes in on the rest position.
  float distance = glm::length(Position() - rest);
  for (int i = 0; i < 120; ++i) {
    Step();
    const float now = glm::length(Position() - rest);
    EXPECT_LE(now, distance + 1e-6f);
    distance = now;
  }
  Step(600);
  EXPECT_TRUE(VecNear(Position(), rest, 1e-3f));
}

TEST_F(I_CameraShakeTest, EasesBackByTwiceTheFrameTimeEachTick) {
  camera->transform().SetLocalPosition(rest + glm::vec3(3.0f, 0.0f, 0.0f));
  Step();
  // One frame closes 2/60 of the gap, so 3.0 shrinks to 2.9.
  EXPECT_TRUE(VecNear(Position(), rest + glm::vec3(3.0f * (1.0f - 2.0f * kDt), 0.0f, 0.0f)));
}

}  // namespace
