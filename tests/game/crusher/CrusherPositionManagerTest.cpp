/*
 * Checks the placing and pausing of the crusher, the placing of the diamond counter and the timed
 * appearance of the plates. The positions depend on the screen service, so a test installs a
 * screen before it makes the components and steps once to let them start. The plates are followed
 * by counting frames, six to a tenth of a second.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/crusher/CoinAdditionPoint.h"
#include "game/crusher/CrusherPlatesActivator.h"
#include "game/crusher/CrusherPositionManager.h"
#include "tests/game/crusher/CrusherFixture.h"

namespace {

using testing_support::VecNear;

class CrusherPositionManagerTest : public testing_support::CrusherTest {
 protected:
  void UseScreen(int width, int height) {
    auto screen = std::make_shared<eng::Screen>();
    screen->width = width;
    screen->height = height;
    engine->SetService<eng::Screen>(screen);
  }
};

TEST_F(CrusherPositionManagerTest, PauseStopsTheCrusherAndResumeRestartsIt) {
  eng::Entity& crusher = Make("crusher");
  auto& place = crusher.AddComponent<game::CrusherPositionManager>();
  std::vector<eng::Animator*> parts = {&Make("roller1", &crusher).AddComponent<eng::Animator>(),
                                       &Make("roller2", &crusher).AddComponent<eng::Animator>()};
  // The list holds handles to the animators, and pause and resume reach the rollers through it by
  // setting their speed to 0 or 1.
  for (eng::Animator* part : parts) place.allAnimators.emplace_back(*part);
  Step();
  ASSERT_EQ(game::CrusherPositionManager::_Instance.get(), &place);
  place.OnGamePause();
  for (eng::Animator* part : parts) EXPECT_EQ(part->speed, 0.0f);
  place.OnGameResume();
  for (eng::Animator* part : parts) EXPECT_EQ(part->speed, 1.0f);
}

TEST_F(CrusherPositionManagerTest, TheCrusherAndTheCounterKeepToTheirCornersOnWiderScreens) {
  struct Case {
    int width;
    int height;
    float aspect;
  };
  // The factor is the screen's width over height against 540 by 960: 0.75 / 0.5625 = 4/3. It
  // stretches x alone, so the crusher goes from -3.94 to about -5.25 while y and z stay.
  for (const Case c : {Case{540, 960, 1.0f}, Case{1080, 1440, 4.0f / 3.0f}}) {
    UseScreen(c.width, c.height);
    eng::Entity& crusher = Make("crusher");
    crusher.AddComponent<game::CrusherPositionManager>();
    eng::Entity& corner = Make("CoinAdditionPoint");
    corner.AddComponent<game::CoinAdditionPoint>();
    Step();
    EXPECT_TRUE(VecNear(crusher.transform().localPosition(), {-3.94f * c.aspect, -5.0f, -7.0f}, 1e-3f)) << c.width;
    EXPECT_TRUE(VecNear(corner.transform().localPosition(), {2.226f * c.aspect, -1.0f, 6.532f}, 1e-3f)) << c.width;
    // Both are removed before the next round, so that round's components start afresh and read the
    // new screen.
    crusher.Destroy();
    corner.Destroy();
    Step();
  }
}

TEST_F(CrusherPositionManagerTest, PlatesAppearOneByOneATenthOfASecondApart) {
  eng::Entity& holder = MakeInactive("plates");
  auto& activator = holder.AddComponent<game::CrusherPlatesActivator>();
  std::vector<eng::Entity*> plates;
  for (int i = 0; i < 12; ++i) {
    plates.push_back(&Make("plate" + std::to_string(i), &holder));
    activator.allPlates.emplace_back(*plates.back());
  }
  const auto shown = [&] {
    int count = 0;
    // Reads each plate's own flag, which does not depend on whether the holder is active.
    for (eng::Entity* plate : plates) count += plate->activeSelf() ? 1 : 0;
    return count;
  };
  holder.SetActive(true);
  Step();
  EXPECT_EQ(shown(), 1) << "the first at once, the rest hidden";
  EXPECT_TRUE(plates[0]->activeSelf());
  Step(6);
  EXPECT_EQ(shown(), 2);
  // With 66 frames gone since the first plate, eleven more would be due. The count of 10 therefore
  // shows the limit at work and not a lack of time.
  Step(60);
  EXPECT_EQ(shown(), 10) << "ten plates, the ones past them stay hidden";
  EXPECT_FALSE(plates[10]->activeSelf());
  EXPECT_FALSE(activator.IsInvoking("ActivateDisc"));
}

}  // namespace
