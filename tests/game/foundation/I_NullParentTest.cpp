/*
 * Checks that a child leaves its parent at the moment it becomes active, keeps its place in the
 * world, and does not upset the activation of its siblings.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_NullParent.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class I_NullParentTest : public testing_support::FoundationTest {};

TEST_F(I_NullParentTest, DetachesWhenActivatedKeepingItsWorldPosition) {
  eng::Entity& parent = Make("parent");
  parent.transform().SetPosition({3.0f, 0.0f, 4.0f});
  // Created inactive, so that the detaching waits for SetActive, after the local position is set.
  // The world position is then (3, 0, 4) + (1, 0, 1) = (4, 0, 5).
  eng::Entity& child = MakeInactive("effect", &parent);
  child.transform().SetLocalPosition({1.0f, 0.0f, 1.0f});
  child.AddComponent<game::I_NullParent>();
  child.SetActive(true);
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_TRUE(VecNear(child.transform().position(), {4.0f, 0.0f, 5.0f}));
  parent.transform().SetPosition({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(VecNear(child.transform().position(), {4.0f, 0.0f, 5.0f}));
}

TEST_F(I_NullParentTest, LeavingDuringTheParentsActivationDoesNotLeaveTheNextSiblingInactive) {
  eng::Entity& parent = MakeInactive("parent");
  eng::Entity& leaver = Make("leaver", &parent);
  leaver.AddComponent<game::I_NullParent>();
  // The leaver is the first child, so its departure shifts the others while the parent is
  // activating them. A loop that went by index would skip this sibling.
  eng::Entity& sibling = Make("sibling", &parent);
  eng::Entity& last = Make("last", &parent);
  parent.SetActive(true);
  EXPECT_EQ(leaver.parent(), nullptr);
  EXPECT_TRUE(sibling.activeInHierarchy());
  EXPECT_TRUE(last.activeInHierarchy());
}

}  // namespace
