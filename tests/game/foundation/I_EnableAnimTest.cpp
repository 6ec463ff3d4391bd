/*
 * Gives thirty props a disabled animator and an enabler with a delay between 1 and 3 seconds, then
 * counts the enabled animators after one, two and three seconds to see that the delays differ and
 * keep to their range.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_EnableAnim.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_EnableAnimTest : public testing_support::FoundationTest {};

TEST_F(I_EnableAnimTest, EnablesTheAnimatorAfterADelayBetweenMinAndMax) {
  constexpr int kProps = 30;
  std::vector<eng::Animator*> animators;
  for (int i = 0; i < kProps; ++i) {
    eng::Entity& e = Make("prop" + std::to_string(i));
    auto& animator = e.AddComponent<eng::Animator>();
    animator.SetEnabled(false);
    auto& enabler = e.AddComponent<game::I_EnableAnim>();
    enabler.mAnim = &animator;
    enabler.initialDelayMin = 1.0f;
    enabler.initialDelayMax = 3.0f;
    animators.push_back(&animator);
  }
  auto enabledCount = [&] {
    int n = 0;
    for (const eng::Animator* a : animators) n += a->enabled() ? 1 : 0;
    return n;
  };
  Step(FramesFor(1.0));
  EXPECT_EQ(enabledCount(), 0);
  Step(FramesFor(1.0));
  const int halfway = enabledCount();
  // Two seconds is the middle of the range. With thirty separate draws it is very unlikely that
  // all fall on the same side.
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, kProps);  // spread out, not all at once
  Step(FramesFor(1.0) + 1);
  EXPECT_EQ(enabledCount(), kProps);
}

}  // namespace
