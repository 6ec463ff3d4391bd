/*
 * Checks that both heads of a two-headed weapon and their break pieces show one ball sprite, by
 * passing pointers to the renderer fields to the shared fixture check.
 */
#include <gtest/gtest.h>

#include "game/levels/NPC_SpriteSelector2.h"
#include "tests/game/levels/EnemyFixture.h"

namespace {

using S = game::NPC_SpriteSelector2;
using Field = eng::Weak<eng::SpriteRenderer> S::*;

class NPC_SpriteSelector2Test : public testing_support::SpriteSelectorTest {};

TEST_F(NPC_SpriteSelector2Test, AllHeadsShowOneBallOfTheLevelsRange) {
  ExpectHeadsShareOneBallOfTheLevel<S, 2>(std::array<Field, 2>{&S::ballRend1, &S::ballRend2},
                                          std::array<Field, 2>{&S::breakBall1Rend, &S::breakBall2Rend});
}

}  // namespace
