/*
 * Steps a health bar frame by frame and reads the fill of its two images. The green fill eases
 * toward a quarter per point from the first frame, while the red one waits about half a second
 * after the latest change and then follows. The points are set before stepping, since the fills
 * move with the frames.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "game/levels/HealthBarManager.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HealthBarManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Entity& root = scene().CreateEntity("HealthBar");
    green = &scene().CreateEntity("Green", &root).AddComponent<eng::Image>();
    red = &scene().CreateEntity("Red", &root).AddComponent<eng::Image>();
    bar = &root.AddComponent<game::HealthBarManager>();
    bar->healthBar = green;
    bar->redHB = red;
  }

  game::HealthBarManager* bar = nullptr;
  eng::Image* green = nullptr;
  eng::Image* red = nullptr;
};

TEST_F(HealthBarManagerTest, TheBarEasesTowardAQuarterPerPointAndTheRedFollowsHalfASecondLater) {
  bar->SetHealthBarPointsTo(2);
  Step();
  EXPECT_NEAR(green->fillAmount, glm::mix(1.0f, 0.5f, kFrame), 1e-6f);
  EXPECT_FLOAT_EQ(red->fillAmount, 1.0f);

  // 29 frames are 0.48 s, just short of the wait; the four below make 33, or 0.55 s, just past it.
  Step(28);
  EXPECT_FLOAT_EQ(red->fillAmount, 1.0f) << "still waiting";
  EXPECT_FALSE(bar->IsRedBarFollowing());

  Step(4);
  EXPECT_TRUE(bar->IsRedBarFollowing());
  EXPECT_LT(red->fillAmount, 1.0f);
  EXPECT_GT(red->fillAmount, green->fillAmount) << "the red part shows what was lost";

  Step(900);
  EXPECT_NEAR(green->fillAmount, 0.5f, 1e-3f);
  EXPECT_NEAR(red->fillAmount, 0.5f, 1e-3f);
}

TEST_F(HealthBarManagerTest, ANewChangeHoldsTheRedBarAgain) {
  bar->SetHealthBarPointsTo(3);
  Step(40);
  ASSERT_TRUE(bar->IsRedBarFollowing());
  bar->SetHealthBarPointsTo(2);
  const float held = red->fillAmount;
  Step(20);
  EXPECT_FALSE(bar->IsRedBarFollowing());
  EXPECT_FLOAT_EQ(red->fillAmount, held);
}

TEST_F(HealthBarManagerTest, AFastFillSnapsInOneFrame) {
  // At 1000 per second one frame asks for a blend of about 16.7, which must be held to 1 or the
  // fill would shoot far past 0.25.
  bar->fillSpeed = 1000.0f;
  bar->SetHealthBarPointsTo(1);
  Step();
  EXPECT_FLOAT_EQ(green->fillAmount, 0.25f);
}

}  // namespace
