/*
 * Exercises a component that blends a sprite's colour, frame by frame, toward the palette entry
 * picked by currentColor. The fixture starts from a black sprite and a ten-entry palette.
 */
#include <gtest/gtest.h>

#include "game/foundation/BG_Gradient.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class BG_GradientTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    eng::Entity& e = Make("bg");
    sprite = &e.AddComponent<eng::SpriteRenderer>();
    sprite->color = eng::Color::Black();
    gradient = &e.AddComponent<game::BG_Gradient>();
    gradient->mSpriteRend = sprite;
    // Red runs from 0 at entry 0 to 1 at entry 9 while blue stays 1, so entry 9 is (1, 0, 1).
    for (int i = 0; i < 10; ++i) gradient->allColors.push_back({static_cast<float>(i) / 9.0f, 0.0f, 1.0f, 1.0f});
  }

  eng::SpriteRenderer* sprite = nullptr;
  game::BG_Gradient* gradient = nullptr;
};

TEST_F(BG_GradientTest, BlendsTowardItsColourByFrameTimeTimesSpeed) {
  gradient->currentColor = 9;
  gradient->simulationSpeed = 3.0f;
  Step();
  // The blend covers 3/60 = 0.05 of the remaining gap, so red and blue go from 0 to 0.05 in one
  // frame.
  const float t = 3.0f * kDt;
  EXPECT_NEAR(sprite->color.r, t, 1e-5f);
  EXPECT_NEAR(sprite->color.b, t, 1e-5f);
  Step(600);
  EXPECT_NEAR(sprite->color.r, 1.0f, 1e-4f);
  EXPECT_NEAR(sprite->color.g, 0.0f, 1e-4f);
}

TEST_F(BG_GradientTest, AnIndexOutsideThePaletteLeavesTheColourAlone) {
  // Both sides of the valid range 0 to 9 are tried, with 10 as the first index past the end.
  for (int index : {-1, 10, 42}) {
    gradient->currentColor = index;
    Step(5);
    EXPECT_EQ(sprite->color, eng::Color::Black()) << index;
  }
}

}  // namespace
