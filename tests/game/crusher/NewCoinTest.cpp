/*
 * Follows a coin through its whole life: drop, ride, rest in the box, flight to the counter and
 * payment. Contacts with trigger volumes move it from one stage to the next, so the tests step
 * frames until the coin reports the stage they need, with a limit on the frames. AddCoins starts
 * the payout, and the diamond balance, which begins at 40, shows what was paid.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/crusher/CoinAdditionPoint.h"
#include "game/crusher/NewCoin.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/crusher/CrusherFixture.h"

namespace {

using testing_support::VecNear;

// A conveyor running from x = 0 to x = 1 at z = 0 with its drop point at x = 1, a coin box below its end and the
// diamond counter far up the screen.
class NewCoinTest : public testing_support::CrusherTest {
 protected:
  // The counter is made before any coin, because the coin template reads the pointer when it
  // builds a coin and skips the link if it is null.
  void SetUp() override {
    CrusherTest::SetUp();
    game::Manager_Menu::_IsLevelModeSelected = true;
    counter = &Make("CoinAdditionPoint");
    counter->AddComponent<game::CoinAdditionPoint>();
    counter->AddComponent<eng::SphereCollider>(0.2f);
    generator = &MakeGenerator();
    MakeVolume("topLine", "topLine", {0.5f, 0.0f, -0.1f}, {2.0f, 1.0f, 0.3f}, conveyor);
    MakeVolume("DropPoint", "", {1.1f, 0.0f, 0.1f}, {0.05f, 1.0f, 0.4f}, conveyor);
    MakeVolume("box", "coinBox", {1.2f, 0.0f, -1.4f}, {0.8f, 1.0f, 0.3f}, conveyor);
    // The counter places itself in its screen corner when it starts, so its test position is set
    // after this step or it would be overwritten.
    Step();
    counter->transform().SetPosition({0.0f, 0.0f, 8.0f});
  }

  // Drops one coin and lets it ride into the box.
  game::NewCoin& CoinInTheBox() {
    // Needs the generator's counter at 10, otherwise no coin drops and a scene without coins
    // leaves back() nothing to return.
    generator->GenerateCoin();
    Step();
    // Takes the last coin in the scene's order as the new one, so this relies on newer entities
    // being visited after older ones.
    game::NewCoin& coin = *Coins().back();
    // Gives up after four seconds and returns the coin in whatever state it is, so callers check
    // restingInBox() themselves where it matters.
    for (int i = 0; i < 240 && !coin.restingInBox(); ++i) Step();
    return coin;
  }

  game::CoinGenerator* generator = nullptr;
};

TEST_F(NewCoinTest, ACoinFallsOntoTheConveyorRidesItAtOneUnitASecondAndDropsIntoTheBox) {
  generator->GenerateCoin();
  Step();
  game::NewCoin& coin = *Coins().front();
  for (int i = 0; i < 60 && !coin.ridingConveyor(); ++i) Step();
  ASSERT_TRUE(coin.ridingConveyor()) << "the top line caught it";
  EXPECT_TRUE(coin.moveToPouch);
  const float x = coin.transform().localPosition().x;
  Step(30);
  // Thirty frames are half a second, so one unit a second gives 0.5.
  EXPECT_NEAR(coin.transform().localPosition().x - x, 0.5f, 0.02f);

  for (int i = 0; i < 240 && !coin.restingInBox(); ++i) Step();
  ASSERT_TRUE(coin.restingInBox());
  EXPECT_FALSE(coin.ridingConveyor());
  EXPECT_EQ(PlaysOf("coinLand"), 1);
  const glm::vec3 resting = coin.transform().localPosition();
  Step(60);
  EXPECT_TRUE(VecNear(coin.transform().localPosition(), resting)) << "it rests in the box";
  EXPECT_EQ(Diamonds(), 40) << "nothing is paid before the payout";
}

TEST_F(NewCoinTest, PausingTheLevelFreezesTheRide) {
  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  generator->GenerateCoin();
  Step();
  game::NewCoin& coin = *Coins().front();
  for (int i = 0; i < 60 && !coin.ridingConveyor(); ++i) Step();
  ASSERT_TRUE(coin.ridingConveyor());
  manager.isPaused = true;
  const glm::vec3 at = coin.transform().localPosition();
  Step(30);
  EXPECT_TRUE(VecNear(coin.transform().localPosition(), at));
  manager.isPaused = false;
  Step(30);
  // Half a second of riding adds about 0.5 again. Asking for more than 0.4 proves that the ride
  // goes on after the pause.
  EXPECT_GT(coin.transform().localPosition().x, at.x + 0.4f);
}

TEST_F(NewCoinTest, EveryCoinWaitingIsPaidOneDiamondAtThePayoutAndNeverTwice) {
  game::NewCoin& first = CoinInTheBox();
  // The first drop left the counter at 1. These nine calls raise it to 10, and the call inside
  // CoinInTheBox() drops the second coin.
  for (int i = 0; i < 9; ++i) generator->GenerateCoin();
  game::NewCoin& second = CoinInTheBox();
  ASSERT_TRUE(first.restingInBox());
  ASSERT_TRUE(second.restingInBox());
  EXPECT_EQ(generator->CoinsInBox(), 2);

  generator->AddCoins();
  for (int i = 0; i < 600 && !Coins().empty(); ++i) Step();
  EXPECT_TRUE(Coins().empty()) << "both reached the counter";
  // 40 at the start plus one for each of the two coins.
  EXPECT_EQ(Diamonds(), 42);
  EXPECT_EQ(generator->paidInLastPayout(), 2);
  EXPECT_EQ(generator->CoinsWaiting(), 0);
  EXPECT_EQ(PlaysOf("diamondAdd"), 2);

  generator->AddCoins();
  Step(120);
  EXPECT_EQ(Diamonds(), 42) << "a second payout finds nothing left to pay";
  EXPECT_EQ(generator->paidInLastPayout(), 0);
}

TEST_F(NewCoinTest, AFlyingCoinIsNotCaughtByTheConveyorAgainAndCountsOnceAtTheCounter) {
  game::NewCoin& coin = CoinInTheBox();
  generator->AddCoins();
  Step(30);  // the longest wait is 0.4 s
  ASSERT_TRUE(coin.flying());
  EXPECT_EQ(coin.entity().parent(), nullptr) << "it left the conveyor";
  // The conveyor's line moves under it: a coin in flight is not captured again.
  eng::Entity& line = MakeVolume("topLine2", "topLine", coin.transform().position(), {1.0f, 1.0f, 1.0f});
  Step();
  EXPECT_FALSE(coin.ridingConveyor());
  line.Destroy();

  // The counter moves onto it twice: it is counted only the first time.
  counter->transform().SetPosition(coin.transform().position());
  Step();
  EXPECT_EQ(Diamonds(), 41);
  // Extra frames give a second contact the chance to pay again before the balance is compared once
  // more.
  Step(5);
  EXPECT_EQ(Diamonds(), 41);
  EXPECT_TRUE(Coins().empty());
  EXPECT_NE(std::find_if(eng::Log::Captured().begin(), eng::Log::Captured().end(),
                         [](const auto& entry) { return entry.text == "Add coins now!"; }),
            eng::Log::Captured().end());
}

TEST_F(NewCoinTest, APausedPayoutHoldsTheFlightUntilPlayResumes) {
  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  game::NewCoin& coin = CoinInTheBox();
  generator->AddCoins();
  Step(30);
  ASSERT_TRUE(coin.flying());
  manager.isPaused = true;
  const glm::vec3 at = coin.transform().position();
  Step(20);
  EXPECT_TRUE(VecNear(coin.transform().position(), at));
  manager.isPaused = false;
  Step(5);
  // The counter stands at z = 8, far above the box, so a flight that goes on must raise z.
  EXPECT_GT(coin.transform().position().z, at.z);
}

}  // namespace
