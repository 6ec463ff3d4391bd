/*
 * Checks which part of a pickup is switched off when it touches a piece of furniture. For stars
 * and spiky objects it is the direct parent of the touched piece, for the other power-ups, bombs
 * and black holes the root of the hierarchy; remaining tags are ignored. The tag table calls the
 * trigger handler directly, and the last test lets the physics world find the contact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/pickups/ObjsTriggerCheck.h"
#include "tests/support/EngineFixture.h"

namespace {

// A piece of furniture carrying the check, and pickups shaped as the pools hold them: a root, a
// holder below it and the tagged trigger piece below that.
class ObjsTriggerCheckTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    eng::Entity& furniture = scene().CreateEntity("conveyor");
    furniture.AddComponent<eng::BoxCollider>(glm::vec3(4.0f));
    check = &furniture.AddComponent<game::ObjsTriggerCheck>();
  }

  struct Pickup {
    eng::Entity* root;
    eng::Entity* holder;
    eng::Entity* piece;
  };
  Pickup MakePickup(const std::string& tag, const glm::vec3& at = glm::vec3(0.0f)) {
    eng::Entity& root = scene().CreateEntity(tag + "_root");
    root.transform().SetPosition(at);
    // The holder between root and piece keeps parent and root apart; with two levels the two ways
    // out would look the same.
    eng::Entity& holder = scene().CreateEntity(tag + "_holder", &root);
    eng::Entity& piece = scene().CreateEntity(tag, &holder);
    piece.SetTag(tag);
    piece.AddComponent<eng::BoxCollider>(glm::vec3(0.5f));
    return {&root, &holder, &piece};
  }

  game::ObjsTriggerCheck* check = nullptr;
};

TEST_F(ObjsTriggerCheckTest, EachPickupKindLeavesThroughItsParentOrItsRoot) {
  struct Case {
    std::string tag;
    bool rootStays;
    bool holderStays;
  };
  // A false marks the entity that must go inactive. With both true the tag is ignored.
  for (const Case& c :
       {Case{"plus_power", true, false}, Case{"minus_power", true, false}, Case{"pick_power", false, true},
        Case{"pick_waveBooster", false, true}, Case{"pick_bomb", false, true}, Case{"blackHole", false, true},
        Case{"npc_chain", true, true}, Case{"npc_ball", true, true}, Case{"pick_diamond", true, true},
        Case{"player_ball", true, true}, Case{"Untagged", true, true}}) {
    SCOPED_TRACE(c.tag);
    const Pickup p = MakePickup(c.tag);
    // All pickups are built at the furniture's own position, but no step is run, so this call is
    // the sole contact.
    check->RunTriggerEnter(*p.piece->GetComponent<eng::Collider>());
    EXPECT_EQ(p.root->activeSelf(), c.rootStays);
    EXPECT_EQ(p.holder->activeSelf(), c.holderStays);
    // The piece keeps its own active flag and goes out of play through the entity above it.
    EXPECT_TRUE(p.piece->activeSelf());
  }
}

TEST_F(ObjsTriggerCheckTest, AStarWithoutAParentIsLeftAloneWithADiagnostic) {
  eng::Entity& star = scene().CreateEntity("star");
  star.SetTag("plus_power");
  // The parent that should be switched off does not exist here. The star must stay active, and the
  // problem must show up in the log.
  check->RunTriggerEnter(star.AddComponent<eng::BoxCollider>(glm::vec3(0.5f)));
  EXPECT_TRUE(star.activeSelf());
  bool diagnosed = false;
  for (const eng::Log::Entry& e : eng::Log::Captured()) diagnosed |= e.channel == eng::Log::Channel::Diagnostic;
  EXPECT_TRUE(diagnosed);
}

TEST_F(ObjsTriggerCheckTest, APickupDriftingOntoTheFurnitureLeavesPlay) {
  const Pickup bomb = MakePickup("pick_bomb", glm::vec3(0.0f, 0.0f, 10.0f));
  // At z 10 the pickup is clear of the furniture, so this step must leave it in play.
  Step();
  EXPECT_TRUE(bomb.root->activeSelf());
  // Moving the root carries the tagged piece along into the furniture's box.
  bomb.root->transform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
  Step();
  EXPECT_FALSE(bomb.root->activeSelf());
}

}  // namespace
