/*
 * Checks that an enemy goes inactive when the weapon parented to it meets a collider tagged
 * npc_reset, and stays in play otherwise. The fixture places enemy and weapon away from the
 * origin; each test then builds a line at the origin, moves the enemy there and runs one frame so
 * that physics can report the contact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/levels/NPC_Reset_Levels.h"
#include "tests/support/EngineFixture.h"

namespace {

class NpcResetTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    enemy = &scene().CreateEntity("enemy");
    ai = &enemy->AddComponent<game::NPC_AI_Levels>();
    eng::Entity& weapon = scene().CreateEntity("chain", enemy);
    weapon.AddComponent<eng::BoxCollider>(glm::vec3(0.2f));
    reset = &weapon.AddComponent<game::NPC_Reset_Levels>();
    reset->mAI = ai;
    // Ten units along z keep the weapon's box clear of a line built at the origin, so contact
    // begins only when a test moves the enemy.
    enemy->transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    Step();
  }

  eng::Entity& Line(const std::string& tag) {
    eng::Entity& line = scene().CreateEntity(tag);
    line.SetTag(tag);
    line.AddComponent<eng::BoxCollider>(glm::vec3(20.0f, 1.0f, 1.0f));
    return line;
  }

  eng::Entity* enemy = nullptr;
  game::NPC_AI_Levels* ai = nullptr;
  game::NPC_Reset_Levels* reset = nullptr;
};

TEST_F(NpcResetTest, ReachingTheResetLineReturnsTheEnemyToItsPoolUncounted) {
  Line("npc_reset");
  enemy->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_FALSE(enemy->activeSelf());
  EXPECT_EQ(game::GamePlayManager_Levels::totalKills, 0);
}

TEST_F(NpcResetTest, OtherVolumesLeaveTheEnemyInPlay) {
  Line("stageClear_1");
  enemy->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(enemy->activeSelf());
}

TEST_F(NpcResetTest, WithoutItsAiTheResetLineDoesNothing) {
  // Cleared before the contact, so that the tag matches but there is no enemy to switch off.
  reset->mAI = nullptr;
  Line("npc_reset");
  enemy->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(enemy->activeSelf());
}

}  // namespace
