/*
 * Plays the built endless scene to check coin payouts and the moving background. SetUp loads the
 * scene and starts a run through its start button. The payout tests then fill the coin box, end
 * the run and compare the stored diamond total with its value before. Showing the revive panel
 * must leave the total alone, and only the game over panel starts the payout. The last test
 * follows the sky's speed and its two star tiles as the camera climbs.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/EndlessCoinPayout.h"
#include "game/endless/EndlessSettingsLoader.h"
#include "game/endless/GamePlayManager.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/EndlessScene.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

// The real endless scene on the real settings, in play.
class EndlessSceneTest : public testing_support::LevelSceneTest {
 protected:
  // The settings are loaded once and shared by all tests here. A failed load throws, because this
  // function returns a value and so cannot use a fatal assertion.
  static const game::EndlessSettings& Settings() {
    static const game::EndlessSettings settings = [] {
      auto result = game::EndlessSettingsLoader::LoadFile(game::EndlessSettingsLoader::DefaultPath());
      if (!result.settings) throw std::runtime_error(result.error);
      return *result.settings;
    }();
    return settings;
  }

  void SetUp() override {
    LevelSceneTest::SetUp();
    game::Manager_Menu::_CanVibrate = false;
    // The route must be registered before LoadScene asks for it by name.
    engine->scenes().Register(game::scene_routes::kEndless,
                              [](eng::Scene& s) { game::BuildEndlessScene(s, Settings()); });
    engine->scenes().LoadScene(game::scene_routes::kEndless);
    // The scene gets 90 frames, a second and a half, before the start button is clicked.
    Step(90);
    ASSERT_TRUE(Click("startButton"));
    Step(10);
  }

  // The instance is dereferenced unchecked, so this and Coins may be called only once the scene is
  // loaded.
  game::GamePlayManager& Endless() { return *game::GamePlayManager::_Instance.get(); }
  game::CoinGenerator& Coins() { return *game::CoinGenerator::_Instance.get(); }
  int Diamonds() { return game::Prefs::Get(game::PrefKeys::kTotalDiamonds); }

  // Crushes enough pieces for `coins` coins and lets them ride into the box.
  void FillTheBox(int coins) {
    // A coin takes kPiecesPerCoin calls, so exact multiples leave no partly earned coin behind to
    // disturb a later count.
    for (int i = 0; i < coins * game::CoinGenerator::kPiecesPerCoin; ++i) Coins().GenerateCoin();
    Step(60 * 5);
    ASSERT_EQ(Coins().CoinsInBox(), coins) << "the coins rode the conveyor into the box";
  }
};

TEST_F(EndlessSceneTest, ARunThatEndsPaysEachWaitingCoinExactlyOnce) {
  FillTheBox(3);
  const int before = Diamonds();

  // Defeat opens the revive offer: the run may go on, so nothing is paid yet.
  Endless().ShowRevivePanel();
  // Three seconds give a payout that started too early the time to show up in the total.
  Step(60 * 3);
  EXPECT_EQ(Coins().CoinsWaiting(), 3);
  EXPECT_EQ(Diamonds(), before);

  Endless().DisplayGameOverPanel();
  Step(60 * 5);
  EXPECT_EQ(Coins().CoinsWaiting(), 0) << "every coin reached the counter although the game over stays paused";
  // The payout's own count and the stored total are checked separately, so a coin counted but not
  // saved would be noticed.
  EXPECT_EQ(Coins().paidInLastPayout(), 3);
  EXPECT_EQ(Diamonds(), before + 3);

  // A second game over of the same run pays nothing more.
  Endless().DisplayGameOverPanel();
  Step(60 * 5);
  EXPECT_EQ(Diamonds(), before + 3);
}

// The run's last break is crushed after the game over has come up: its coin follows the others.
TEST_F(EndlessSceneTest, ACoinDroppedAfterTheRunEndedIsPaidToo) {
  FillTheBox(1);
  const int before = Diamonds();
  Endless().ShowRevivePanel();
  Endless().DisplayGameOverPanel();
  // Half a second passes so that the game over is already up when the late pieces arrive.
  Step(30);
  for (int i = 0; i < game::CoinGenerator::kPiecesPerCoin; ++i) Coins().GenerateCoin();
  Step(60 * 6);
  EXPECT_EQ(Coins().CoinsWaiting(), 0);
  EXPECT_EQ(Diamonds(), before + 2);
  // Both coins belong to the same payout: the late one raises its count to 2 instead of opening a
  // new payout with a count of 1.
  EXPECT_EQ(Coins().paidInLastPayout(), 2);
}

TEST_F(EndlessSceneTest, ARunWithAnEmptyBoxEndsWithoutPayingAnything) {
  const int before = Diamonds();
  Endless().ShowRevivePanel();
  Endless().DisplayGameOverPanel();
  Step(60 * 3);
  // The lookup by class name returns a general component pointer, hence the cast.
  auto* payout = static_cast<game::EndlessCoinPayout*>(engine->FindActiveComponent("EndlessCoinPayout"));
  ASSERT_NE(payout, nullptr);
  // The payout must count as settled even with no coins to move, otherwise an empty box would
  // leave it open.
  EXPECT_TRUE(payout->paid());
  EXPECT_EQ(Diamonds(), before);
}

}  // namespace

namespace {

TEST_F(EndlessSceneTest, TheSkysDriftFollowsTheClimbAndItsStarDustLeapfrogsAheadOfTheCamera) {
  eng::Entity* sky = engine->FindActiveEntity("bgSprite");
  ASSERT_NE(sky, nullptr);
  Step(60);
  const float rise = game::GameManagerSeam::EndlessRiseSpeed();
  // With a rise of 0, a sky that stood still would pass the next check without proving anything.
  ASSERT_GT(rise, 0.0f);
  EXPECT_FLOAT_EQ(sky->GetComponent<eng::Animation>()->GetSpeed("BG_Grad Animation"),
                  game::GameManagerSeam::EndlessRiseSpeed() / 2.5f);

  eng::Entity* first = engine->FindActiveEntity("bgTex_1");
  eng::Entity* second = engine->FindActiveEntity("bgTex_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const float firstZ = first->transform().position().z;
  const float secondZ = second->transform().position().z;
  eng::Entity* camera = engine->FindActiveEntity("cameraRoot");
  ASSERT_NE(camera, nullptr);
  // Only z is replaced, so the camera keeps its other coordinates, and one frame runs to let the
  // tiles react.
  const auto carryTo = [&](float z) {
    glm::vec3 at = camera->transform().position();
    at.z = z;
    camera->transform().SetPosition(at);
    Step();
  };
  // Each jump is 204.8, twice 102.4. The stops at 103 and 205 lie just past 102.4 and 204.8, so
  // exactly one tile moves at each.
  carryTo(103.0f);
  EXPECT_FLOAT_EQ(first->transform().position().z, firstZ + 204.8f) << "the tile left behind jumps ahead";
  EXPECT_FLOAT_EQ(second->transform().position().z, secondZ);
  carryTo(205.0f);
  EXPECT_FLOAT_EQ(second->transform().position().z, secondZ + 204.8f) << "then the other one";
  EXPECT_FLOAT_EQ(first->transform().position().z, firstZ + 204.8f);
}

}  // namespace
