/*
 * Applies the same fixture check to a weapon with four heads, where the two arrays name the ball
 * renderers and the break-piece renderers, four of each, that must agree.
 */
#include <gtest/gtest.h>

#include "game/levels/NPC_SpriteSelector4.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

using S = game::NPC_SpriteSelector4;
using Field = eng::Weak<eng::SpriteRenderer> S::*;

class NPC_SpriteSelector4Test : public testing_support::SpriteSelectorTest {};

TEST_F(NPC_SpriteSelector4Test, AllHeadsShowOneBallOfTheLevelsRange) {
  ExpectHeadsShareOneBallOfTheLevel<S, 4>(
      std::array<Field, 4>{&S::ballRend1, &S::ballRend2, &S::ballRend3, &S::ballRend4},
      std::array<Field, 4>{&S::breakBall1Rend, &S::breakBall2Rend, &S::breakBall3Rend, &S::breakBall4Rend});
}

}  // namespace
