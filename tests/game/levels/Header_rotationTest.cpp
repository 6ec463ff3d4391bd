/*
 * Checks how far a Header_rotation turns its entity in a counted number of frames: under the
 * fixture's enemy the record's header_RotSpeed multiplies the rate, and on a loose entity the rate
 * applies as it stands.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/levels/Header_rotation.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

using testing_support::SameRotation;

class Header_rotationTest : public testing_support::EnemyTest {
 protected:
  // A spinning header ball on the first stacked head of the fixture's enemy.
  eng::Entity& HeaderBall() {
    eng::Entity& head = *ai->allHeaderHeads[0].Get();
    eng::Entity& ball = scene().CreateEntity("HeaderBall", &head);
    ball.AddComponent<game::Header_rotation>().rotationSpeed = {0.0f, 60.0f, 0.0f};
    return ball;
  }
};

TEST_F(Header_rotationTest, SpinsAtItsRateTimesTheEnemysHeaderSpeed) {
  eng::Entity& ball = HeaderBall();
  Record().npcType = game::NPCType::headerLayers;
  Record().header_RotSpeed = 3;
  Spawn();
  Step(10);  // 60 degrees/s x 3 for 1/6 s
  EXPECT_TRUE(SameRotation(ball.transform().localRotation(), eng::Transform::FromEuler({0.0f, 30.0f, 0.0f}), 1e-5f));
}

TEST_F(Header_rotationTest, WithoutAnEnclosingEnemySpinsAtThePlainRate) {
  eng::Entity& ball = scene().CreateEntity("LooseBall");
  ball.AddComponent<game::Header_rotation>().rotationSpeed = {0.0f, 0.0f, 120.0f};
  EXPECT_TRUE(eng::Log::CapturedContains("no enclosing NPC_AI_Levels"));
  // 30 frames at 60 per second are half a second, so 120 degrees/s must come to 60 degrees about
  // z, with no factor applied.
  Step(30);
  EXPECT_TRUE(SameRotation(ball.transform().localRotation(), eng::Transform::FromEuler({0.0f, 0.0f, 60.0f}), 1e-5f));
}

}  // namespace
