/*
 * Moves tagged entities into the trigger volume of a LevelCompleteControl and checks that one tag
 * makes the level manager show its level complete panel. A physics world is added so that the
 * overlap is found while stepping.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelCompleteControl.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using Manager = game::GamePlayManager_Levels;

class LevelCompleteControlTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    manager = &scene().CreateEntity("GameManager").AddComponent<Manager>();
    eng::Entity& trigger = scene().CreateEntity("levelCompleteControl");
    trigger.AddComponent<eng::BoxCollider>(glm::vec3{2.0f}).isTrigger = true;
    trigger.AddComponent<game::LevelCompleteControl>();
    Step();
  }

  // An entity with the tag that moves into the volume.
  void Arrive(const char* tag) {
    eng::Entity& other = scene().CreateEntity(tag);
    other.SetTag(tag);
    other.transform().SetPosition({0.0f, 0.0f, 10.0f});
    other.AddComponent<eng::SphereCollider>(0.5f).isTrigger = true;
    // One step outside the volume and one inside make the move an entry that the physics can
    // notice, not an overlap there from the start.
    Step();
    other.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step();
  }

  Manager* manager = nullptr;
};

TEST_F(LevelCompleteControlTest, OnlyTheLevelCompleteTagOpensTheLevelCompletePanel) {
  // `levComTri` is the right tag less its last letter, so a match on a mere prefix would show.
  for (const char* tag : {"player_ball", "stageClear_4", "levComTri", "Untagged"}) {
    SCOPED_TRACE(tag);
    Arrive(tag);
    EXPECT_NE(manager->currentPanel, Manager::kLevelCompletePanel);
  }
  Arrive("levComTrig");
  EXPECT_EQ(manager->currentPanel, Manager::kLevelCompletePanel);
}

TEST_F(LevelCompleteControlTest, WithoutALevelManagerNothingHappens) {
  manager->entity().Destroy();
  // The step gives the destruction a frame to complete before the tagged entity arrives.
  Step();
  EXPECT_NO_FATAL_FAILURE(Arrive("levComTrig"));
}

}  // namespace
