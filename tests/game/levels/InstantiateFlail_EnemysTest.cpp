/*
 * Follows an enemy's thrower through its cycle of waiting, throwing, homing and resting, in frames
 * of simulated time. Activating the thrower's entity starts a random wait; the throw creates the
 * flail, the aim is taken shortly after, the flail closes in on that fixed point, and a new random
 * wait follows. Steps are queued by name, so tests cancel the pending ones and call a step
 * directly when they need a known starting point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "game/levels/InstantiateFlail_Enemys.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using testing_support::VecNear;

// A thrower two levels below its holder, throwing marker flails at the player.
class InstantiateFlail_EnemysTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player = &scene().CreateEntity("player");
    player->transform().SetPosition({2.0f, 0.0f, 6.0f});
    holder = &scene().CreateEntity("boss");
    eng::Entity& arm = scene().CreateEntity("arm", holder);
    throwerEntity = &scene().CreateEntity("thrower", &arm);
    throwerEntity->transform().SetPosition({-1.0f, 0.0f, 9.0f});
    // Kept inactive so that the first wait starts when a test activates the entity, not during the
    // set-up.
    throwerEntity->SetActive(false);
    thrower = &throwerEntity->AddComponent<game::InstantiateFlail_Enemys>();
    thrower->player = player;
    thrower->Instantiated_flail = {"ThrownFlail", [](eng::Entity&) {}};
  }

  // Frames until the thrower has thrown, at most `limit`.
  int FramesUntilThrow(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step();
      if (thrower->thrownFlail()) return frame;
    }
    return -1;
  }

  eng::Entity* player = nullptr;
  eng::Entity* holder = nullptr;
  eng::Entity* throwerEntity = nullptr;
  game::InstantiateFlail_Enemys* thrower = nullptr;
};

TEST_F(InstantiateFlail_EnemysTest, FirstThrowComesAfterAWholeNumberOfSecondsFromThreeToTen) {
  std::set<int> seconds;
  for (int seed = 1; seed <= 80; ++seed) {
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    throwerEntity->SetActive(true);
    const double start = engine->time().time();
    // The longest wait is 10 s, so 11 s of frames is enough to catch it; running out gives -1,
    // which stops the test.
    ASSERT_GT(FramesUntilThrow(11 * 60), 0);
    const double waited = engine->time().time() - start;
    const int whole = static_cast<int>(std::lround(waited));
    EXPECT_NEAR(waited, whole, 1.5 / 60.0);
    seconds.insert(whole);
    // The next seed needs a fresh start: no queued step left over, and no old flail, because
    // FramesUntilThrow would take one for a new throw on its first frame.
    thrower->CancelInvoke();
    throwerEntity->SetActive(false);
    thrower->thrownFlail()->Destroy();
    Step();
  }
  EXPECT_EQ(*seconds.begin(), 3);
  EXPECT_EQ(*seconds.rbegin(), 10);
}

TEST_F(InstantiateFlail_EnemysTest, ThrowHomesInOnWhereThePlayerWasThenRests) {
  throwerEntity->SetActive(true);
  thrower->CancelInvoke();
  Step();
  thrower->ThroughFlails();
  eng::Entity* flail = thrower->thrownFlail();
  ASSERT_NE(flail, nullptr);
  EXPECT_TRUE(VecNear(flail->transform().position(), {-1.0f, 0.0f, 9.0f}));
  EXPECT_FALSE(thrower->isThrowing());

  Step(3);  // 0.03 s to take aim
  ASSERT_TRUE(thrower->isThrowing());
  player->transform().SetPosition({-4.0f, 0.0f, 30.0f});  // too late: the aim is taken
  const glm::vec3 from = flail->transform().position();
  // Each frame leaves 29/30 of the gap, and 60 frames leave about 0.13 of it: the flail slows as
  // it nears the aim and does not quite reach it.
  Step(60);
  // Each frame closes 2 x frame time of the remaining gap.
  const float left = std::pow(1.0f - 2.0f / 60.0f, 60.0f);
  const glm::vec3 aim{2.0f, 0.0f, 6.0f};
  EXPECT_TRUE(VecNear(flail->transform().position(), aim + (from - aim) * left, 1e-3f));
  EXPECT_EQ(thrower->aimPoint(), glm::vec2(2.0f, 6.0f));

  Step(120);  // 2.95 s of flight in all
  EXPECT_FALSE(thrower->isThrowing());
  EXPECT_TRUE(thrower->IsInvoking("ThroughFlails"));
  const glm::vec3 restingAt = flail->transform().position();
  Step(30);
  EXPECT_TRUE(VecNear(flail->transform().position(), restingAt));
  EXPECT_EQ(thrower->aimPoint(), glm::vec2(-4.0f, 30.0f));  // tracking again while it rests
}

TEST_F(InstantiateFlail_EnemysTest, RestBetweenThrowsIsFourToFourteenSeconds) {
  throwerEntity->SetActive(true);
  for (int seed = 1; seed <= 40; ++seed) {
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    thrower->CancelInvoke();
    thrower->For_destroy();
    const double start = engine->time().time();
    const eng::Entity* before = thrower->thrownFlail();
    int frames = 0;
    // A throw shows as a changed flail pointer. The limit of 15 s lies past the longest rest, so a
    // throw that does not come fails the upper bound instead of looping on.
    while (thrower->thrownFlail() == before && frames < 15 * 60) {
      Step();
      ++frames;
    }
    const double waited = engine->time().time() - start;
    EXPECT_GE(waited, 4.0 - 1e-6);
    EXPECT_LE(waited, 14.0 + 1.0 / 60.0);
  }
}

TEST_F(InstantiateFlail_EnemysTest, InactiveHolderStopsTheThrowsForGood) {
  throwerEntity->SetActive(true);
  thrower->CancelInvoke();
  holder->SetActive(false);
  thrower->ThroughFlails();
  EXPECT_EQ(thrower->thrownFlail(), nullptr);
  // Neither the homing step nor the next throw may be queued, or the cycle would go on.
  EXPECT_FALSE(thrower->IsInvoking("moveTowords_Player"));
  EXPECT_FALSE(thrower->IsInvoking("ThroughFlails"));
}

}  // namespace
