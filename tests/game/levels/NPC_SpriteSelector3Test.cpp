/*
 * Runs the shared fixture check on a three-headed weapon: the three balls and their three break
 * pieces must all show one sprite, drawn from the range of the level.
 */
#include <gtest/gtest.h>

#include "game/levels/NPC_SpriteSelector3.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

using S = game::NPC_SpriteSelector3;
using Field = eng::Weak<eng::SpriteRenderer> S::*;

class NPC_SpriteSelector3Test : public testing_support::SpriteSelectorTest {};

TEST_F(NPC_SpriteSelector3Test, AllHeadsShowOneBallOfTheLevelsRange) {
  ExpectHeadsShareOneBallOfTheLevel<S, 3>(
      std::array<Field, 3>{&S::ballRend1, &S::ballRend2, &S::ballRend3},
      std::array<Field, 3>{&S::breakBall1Rend, &S::breakBall2Rend, &S::breakBall3Rend});
}

}  // namespace
