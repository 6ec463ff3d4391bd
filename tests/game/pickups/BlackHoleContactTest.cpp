/*
 * Plays the ball's collision rule against a live level hole and checks both sides of the result.
 * SetUp adds the ball component to the flail, builds the hole, activates it and steps one frame;
 * the test then touches the core with the ball and reads the lives, the hole's state and, after
 * the swallow time, the manager's panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/pickups/BlackHoleManager.h"
#include "tests/game/pickups/BlackHoleFixture.h"

namespace {

using game::BlackHoleManager;
using game::GamePlayManager_Levels;

// The player's ball meets a real level black hole: what the ball's rule decides and what
// the hole then does must fit together.
class BlackHoleContactTest : public testing_support::BlackHoleFixture {
 protected:
  void SetUp() override {
    BlackHoleFixture::SetUp();
    ball = &flail->AddComponent<game::UserBallCollisionManager_Levels>();
    Wire(*ball);
    Build<BlackHoleManager>();
    Activate();
    Step(1);
  }

  game::UserBallCollisionManager_Levels* ball = nullptr;
};

TEST_F(BlackHoleContactTest, ThreePointsPayTwoAndFeedTheHoleWhileFewerAreSwallowed) {
  struct Case {
    const char* name;
    int lives;
    bool frozen;
    bool swallowed;
    int livesAfter;
  };
  for (const Case& c : {Case{"three points", 3, false, false, 1}, Case{"two points", 2, false, true, 0},
                        Case{"three points under the booster freeze", 3, true, false, 1}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh player, hole and manager, since a finished swallow and its revive
    // panel would carry over.
    TearDown();
    SetUp();
    player->lives = c.lives;
    // The freeze does not spare the two points: 3 still becomes 1.
    if (c.frozen) player->FreezeHealthForSecs(6.0f);

    Touch(*ball, *core);
    EXPECT_EQ(player->lives, c.livesAfter);
    EXPECT_EQ(HoleActive(), c.swallowed);
    EXPECT_EQ(hole->Drowning(), c.swallowed);
    EXPECT_EQ(copy->activeSelf(), c.swallowed);
    EXPECT_EQ(player->entity().activeSelf(), !c.swallowed);
    EXPECT_EQ(Bursts("powerDownParticle").size(), c.swallowed ? 0u : 1u);
    EXPECT_EQ(Hint(), c.swallowed ? "Hint : Stay Away from Teleportal." : "");

    // 160 ticks of 1/60 s are about 2.67 s, past the 2.5 s a swallow lasts, so either outcome has
    // settled.
    Step(160);
    EXPECT_FALSE(HoleActive());
    EXPECT_EQ(manager->currentPanel,
              c.swallowed ? GamePlayManager_Levels::kRevivePanel : GamePlayManager_Levels::kGamePlayPanel);
  }
}

}  // namespace
