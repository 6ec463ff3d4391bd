/*
 * Exercises the entity tree: activation passing from parent to child, lookup by path and by
 * depth-first search, and moving subtrees to another parent. The tests share one small tree with
 * two entities of the same name at different depths and one inactive branch, so each search has a
 * wrong answer within reach. Reparenting is judged by the parent link, the child lists, the
 * transforms and the calls the components log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using Lines = std::vector<std::string>;

// root
//   arm
//     hand
//       claw
//     elbow
//   claw        (a second claw, shallower but after arm's subtree)
//   leg (inactive)
//     foot
class EntityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = &scene().CreateEntity("root");
    arm = &scene().CreateEntity("arm", root);
    hand = &scene().CreateEntity("hand", arm);
    deepClaw = &scene().CreateEntity("claw", hand);
    elbow = &scene().CreateEntity("elbow", arm);
    shallowClaw = &scene().CreateEntity("claw", root);
    leg = &scene().CreateEntity("leg", root);
    foot = &scene().CreateEntity("foot", leg);
    // Only leg's own flag is cleared. foot keeps its flag and is inactive through its parent.
    leg->SetActive(false);
  }

  eng::Entity* root = nullptr;
  eng::Entity* arm = nullptr;
  eng::Entity* hand = nullptr;
  eng::Entity* deepClaw = nullptr;
  eng::Entity* elbow = nullptr;
  eng::Entity* shallowClaw = nullptr;
  eng::Entity* leg = nullptr;
  eng::Entity* foot = nullptr;
  Lines log;
};

// Leaves its parent as soon as it is switched on, as a "detach on enable" behaviour does.
class LeaveParentOnEnable : public eng::Component {
 protected:
  // This edits the parent's child list while the parent is still going through it to activate the
  // children.
  void OnEnable() override { entity().SetParent(nullptr); }
};

TEST_F(EntityTest, ActivatingAParentReachesEveryChildEvenWhenOneLeavesOnEnable) {
  eng::Entity& parent = scene().CreateEntity("parent");
  // The parent is switched off before the children exist, so leaver's OnEnable waits for the
  // SetActive(true) below.
  parent.SetActive(false);
  eng::Entity& leaver = scene().CreateEntity("leaver", &parent);
  leaver.AddComponent<LeaveParentOnEnable>();
  eng::Entity& next = scene().CreateEntity("next", &parent);
  eng::Entity& last = scene().CreateEntity("last", &parent);
  parent.SetActive(true);
  EXPECT_EQ(leaver.parent(), nullptr);
  EXPECT_TRUE(leaver.activeInHierarchy());
  // `next` is the one at risk: when leaver drops out, it moves into the freed place, and a walk by
  // plain index would step over it.
  EXPECT_TRUE(next.activeInHierarchy());
  EXPECT_TRUE(last.activeInHierarchy());
}

TEST_F(EntityTest, FindFollowsAPathOfChildNames) {
  struct Case {
    eng::Entity* from;
    const char* path;
    eng::Entity* found;
  };
  // Each path segment must equal the full name of a direct child. So "hand" fails from root
  // because it is a grandchild, "ar" because it is only a prefix, "root" because the start is not
  // its own child, and "arm//hand" because no child has an empty name.
  const std::vector<Case> cases = {
      {root, "arm", arm},
      {root, "arm/hand/claw", deepClaw},
      {root, "claw", shallowClaw},  // children only, not descendants
      {arm, "hand", hand},
      {root, "leg/foot", foot},  // inactive entities are found
      {root, "hand", nullptr},
      {root, "arm/claw", nullptr},
      {root, "arm/hand/claw/none", nullptr},
      {root, "root", nullptr},
      {root, "ar", nullptr},
      {root, "arm//hand", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.from->Find(c.path), c.found);
  }
}

TEST_F(EntityTest, FindInDescendantsSearchesDepthFirstBelowTheEntity) {
  // arm's whole subtree is visited before root's next child, so the deeper claw is met first. A
  // breadth-first search would return shallowClaw.
  EXPECT_EQ(root->FindInDescendants("claw"), deepClaw);
  EXPECT_EQ(root->FindInDescendants("elbow"), elbow);
  EXPECT_EQ(root->FindInDescendants("foot"), foot);
  EXPECT_EQ(root->FindInDescendants("root"), nullptr);
  EXPECT_EQ(hand->FindInDescendants("elbow"), nullptr);
  EXPECT_EQ(elbow->FindInDescendants("claw"), nullptr);
}

TEST_F(EntityTest, ReparentingUnderItselfOrItsOwnDescendantIsRefused) {
  arm->transform().SetLocalPosition({1, 2, 3});
  arm->transform().SetLocalScale({2, 2, 2});
  hand->transform().SetLocalPosition({0, 1, 0});
  // The targets are arm itself, a child, a grandchild and another child. Each of them would cut
  // arm's subtree off from root in a loop.
  for (eng::Entity* target : {arm, hand, deepClaw, elbow}) {
    SCOPED_TRACE(target->name());
    arm->SetParent(target);
    EXPECT_EQ(arm->parent(), root);
    EXPECT_EQ(root->children(), (std::vector<eng::Entity*>{arm, shallowClaw, leg}));
    EXPECT_EQ(arm->children(), (std::vector<eng::Entity*>{hand, elbow}));
    EXPECT_EQ(target->root(), root);
    EXPECT_TRUE(testing_support::VecNear(arm->transform().localPosition(), {1, 2, 3}));
    // hand's world position is arm's position plus arm's scale times hand's offset: (1,2,3) + 2 *
    // (0,1,0) = (1,4,3). A refused move must leave it so.
    EXPECT_TRUE(testing_support::VecNear(hand->transform().position(), {1, 4, 3}));
  }
}

TEST_F(EntityTest, ReparentingMovesTheSubtreeAndItsActivityFollowsTheNewParent) {
  hand->AddComponent<testing_support::Probe>("hand", log);
  deepClaw->AddComponent<testing_support::Probe>("claw", log);

  hand->SetParent(leg);  // under an inactive parent
  EXPECT_EQ(arm->children(), (std::vector<eng::Entity*>{elbow}));
  EXPECT_EQ(leg->children(), (std::vector<eng::Entity*>{foot, hand}));
  EXPECT_TRUE(deepClaw->IsDescendantOf(*leg));
  EXPECT_FALSE(deepClaw->IsDescendantOf(*arm));
  // Moving under an inactive parent changes only the effective state. hand's own flag stays set,
  // which is why it comes back on when it leaves leg below.
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_FALSE(deepClaw->activeInHierarchy());
  // One call for each probe in the moved subtree, the parent's before the child's.
  EXPECT_EQ(log, (Lines{"hand.OnDisable", "claw.OnDisable"}));

  hand->SetParent(nullptr);  // to the scene root
  EXPECT_EQ(hand->parent(), nullptr);
  EXPECT_EQ(hand->root(), hand);
  EXPECT_EQ(leg->children(), (std::vector<eng::Entity*>{foot}));
  EXPECT_TRUE(deepClaw->activeInHierarchy());
  const std::vector<eng::Entity*> roots = scene().RootEntities();
  EXPECT_EQ(roots, (std::vector<eng::Entity*>{root, hand}));
}

}  // namespace
