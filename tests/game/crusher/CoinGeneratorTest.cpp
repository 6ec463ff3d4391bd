/*
 * Checks when crushed pieces turn into coins and who holds the generator's shared place.
 * GenerateCoin stands for one crushed piece and works on a counter, so the tests call it in runs
 * and compare the counter with the coins found in the scene. A generator takes the shared place
 * when it starts, which is why a Step follows its creation.
 */
#include <gtest/gtest.h>

#include "game/crusher/CoinGenerator.h"
#include "tests/game/crusher/CrusherFixture.h"

namespace {

class CoinGeneratorTest : public testing_support::CrusherTest {};

TEST_F(CoinGeneratorTest, TheFirstCrushedPieceDropsACoinThenEveryTenthDoes) {
  game::CoinGenerator& generator = MakeGenerator();
  Step();
  ASSERT_EQ(game::CoinGenerator::_Instance.get(), &generator);
  generator.GenerateCoin();
  Step();
  ASSERT_EQ(Coins().size(), 1u) << "the counter starts at 10";
  EXPECT_EQ(Coins().front()->entity().parent(), conveyor) << "coins ride the drop point's parent";
  EXPECT_EQ(PlaysOf("coinDrop"), 1);

  // The drop left the counter at 1, so nine calls bring it to 10 without a coin. The tenth call
  // finds 10, drops and goes back to 1.
  for (int i = 0; i < 9; ++i) generator.GenerateCoin();
  Step();
  EXPECT_EQ(Coins().size(), 1u) << "nine pieces after a drop yield nothing";
  EXPECT_EQ(generator.coinCounter, 10);
  generator.GenerateCoin();
  Step();
  EXPECT_EQ(Coins().size(), 2u) << "the tenth yields the next coin";
  EXPECT_EQ(generator.coinCounter, 1);
}

TEST_F(CoinGeneratorTest, TenCrushCallsMidwayDropExactlyOneCoinAndTheDumpShowsTheCounter) {
  game::CoinGenerator& generator = MakeGenerator();
  generator.coinCounter = 4;
  Step();
  // From 4, six calls reach 10, the seventh drops and sets 1, and the last three end at 4 again.
  for (int i = 0; i < 10; ++i) generator.GenerateCoin();
  Step();
  EXPECT_EQ(Coins().size(), 1u);
  nlohmann::json dump;
  generator.ReportState(dump);
  EXPECT_EQ(dump["coins"]["crusherCounter"], 4);
  EXPECT_EQ(dump["coins"]["waiting"], 1);
}

TEST_F(CoinGeneratorTest, ADropIsSilentAtSoundVolumeZero) {
  // Replaces the volume of 1 that the fixture's SetUp stored.
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  game::CoinGenerator& generator = MakeGenerator();
  Step();
  generator.GenerateCoin();
  Step();
  EXPECT_EQ(Coins().size(), 1u);
  EXPECT_EQ(PlaysOf("coinDrop"), 0);
}

// The last instance's scene is gone: the next generator to start takes the place.
TEST_F(CoinGeneratorTest, AGoneGeneratorLeavesItsPlaceToTheNext) {
  {
    game::CoinGenerator& first = MakeGenerator();
    Step();
    ASSERT_EQ(game::CoinGenerator::_Instance.get(), &first);
    first.entity().Destroy();
    Step();
  }
  EXPECT_EQ(game::CoinGenerator::_Instance.get(), nullptr);
  game::CoinGenerator& second = MakeGenerator();
  Step();
  EXPECT_EQ(game::CoinGenerator::_Instance.get(), &second);
}

}  // namespace
