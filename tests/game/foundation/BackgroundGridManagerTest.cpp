/*
 * Exercises two ground tiles that take turns jumping ahead of a moving rider, so that the ground
 * seems endless. When the rider's z passes nextJumpValue, the tile named by currentBgTex moves two
 * tile lengths on, the mark advances by one length and the turn goes to the other tile. The last
 * test covers switching the drawing of both tiles.
 */
#include <gtest/gtest.h>

#include "game/foundation/BackgroundGridManager.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class BackgroundGridManagerTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    tile1 = &Make("bgTex_1");
    tile2 = &Make("bgTex_2");
    // One tile length ahead of the first, so the two lie end to end.
    tile2->transform().SetPosition({0.0f, 0.0f, 102.4f});
    rider = &Make("bgRoot");
    grid = &rider->AddComponent<game::BackgroundGridManager>();
    grid->bgTex_1 = tile1;
    grid->bgTex_2 = tile2;
    grid->tex1 = &tile1->AddComponent<eng::SpriteRenderer>();
    grid->tex2 = &tile2->AddComponent<eng::SpriteRenderer>();
  }
  void RideTo(float z) {
    rider->transform().SetPosition({0.0f, 0.0f, z});
    Step();
  }
  float Z(const eng::Entity* tile) const { return tile->transform().position().z; }

  eng::Entity* tile1 = nullptr;
  eng::Entity* tile2 = nullptr;
  eng::Entity* rider = nullptr;
  game::BackgroundGridManager* grid = nullptr;
};

TEST_F(BackgroundGridManagerTest, TheTilesLeapfrogEachTimeTheMarkIsPassed) {
  RideTo(102.4f);  // on the mark is not past it
  EXPECT_FLOAT_EQ(Z(tile1), 0.0f);
  // 103 is past the mark at 102.4, so tile 1 goes from 0 to 204.8, beyond tile 2.
  RideTo(103.0f);
  EXPECT_FLOAT_EQ(Z(tile1), 204.8f);
  EXPECT_FLOAT_EQ(Z(tile2), 102.4f);
  EXPECT_FLOAT_EQ(grid->nextJumpValue, 204.8f);
  EXPECT_EQ(grid->currentBgTex, 2);
  RideTo(150.0f);
  EXPECT_FLOAT_EQ(Z(tile2), 102.4f);
  // Now tile 2 leaps, from 102.4 to 307.2; at 308 it is tile 1 again, from 204.8 to 409.6.
  RideTo(205.0f);
  EXPECT_NEAR(Z(tile2), 307.2f, 1e-3f);
  EXPECT_EQ(grid->currentBgTex, 1);
  RideTo(308.0f);
  EXPECT_NEAR(Z(tile1), 409.6f, 1e-3f);
}

TEST_F(BackgroundGridManagerTest, AtMostOneLeapATick) {
  // 500 is already past the marks at 102.4 and 204.8, but the second leap has to wait for the next
  // tick.
  RideTo(500.0f);
  EXPECT_FLOAT_EQ(Z(tile1), 204.8f);
  EXPECT_FLOAT_EQ(Z(tile2), 102.4f);
  Step();
  EXPECT_NEAR(Z(tile2), 307.2f, 1e-3f);
}

TEST_F(BackgroundGridManagerTest, ToggleSwitchesTheDrawingOfBothTilesOffThenOn) {
  Step();
  EXPECT_TRUE(grid->rendOn());
  EXPECT_TRUE(grid->CallMethod("toggleGridTextures"));
  EXPECT_FALSE(grid->tex1.Get()->enabled());
  EXPECT_FALSE(grid->tex2.Get()->enabled());
  grid->toggleGridTextures();
  EXPECT_TRUE(grid->tex1.Get()->enabled());
  EXPECT_TRUE(grid->tex2.Get()->enabled());
  EXPECT_TRUE(grid->rendOn());
}

}  // namespace
