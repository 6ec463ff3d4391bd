/*
 * Exercises a component whose AnimateScoreText method fires the animator trigger that moves the
 * score text from its idle state to the pop animation.
 */
#include <gtest/gtest.h>

#include "game/foundation/GP_ScoreTextAnim.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class GP_ScoreTextAnimTest : public testing_support::FoundationTest {};

TEST_F(GP_ScoreTextAnimTest, PopsTheScoreTextThroughTheAnimatorTrigger) {
  eng::Entity& e = Make("scoreText");
  auto& animator = e.AddComponent<eng::Animator>();
  animator.controller.AddState("idle", eng::AnimationClip("idle"), 1.0f, true)
      .AddState("pop", eng::AnimationClip("pop"))
      .AddTrigger("pop");
  animator.controller.AddTransition("idle", "pop").WhenTrigger("pop");
  animator.Rebind();
  auto& anim = e.AddComponent<game::GP_ScoreTextAnim>();
  anim.mAnim = &animator;
  // Settles the animator in idle first, so that the later state can only come from the trigger.
  Step();
  ASSERT_EQ(animator.CurrentStateName(), "idle");
  EXPECT_TRUE(anim.CallMethod("AnimateScoreText"));
  Step();
  EXPECT_EQ(animator.CurrentStateName(), "pop");
}

}  // namespace
