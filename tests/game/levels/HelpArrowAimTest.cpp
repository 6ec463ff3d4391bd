/*
 * Places enemies before a camera and checks where the help arrow ends up on the canvas. After a
 * frame the arrow has picked a target from its ordered enemy list and moved below that enemy's
 * projected point; with no enemy in view it keeps its position. The fixture works out the expected
 * place from the main camera and the current screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/levels/HelpArrowAim.h"
#include "tests/support/EngineFixture.h"

namespace {

// A camera over the field, two enemies and the arrow that points up at the first one in view.
class HelpArrowAimTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->SetService<eng::Screen>(std::make_shared<eng::Screen>());
    eng::Entity& camera = scene().CreateEntity("camera");
    camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
    camera.AddComponent<eng::Camera>();
    // Both enemies start switched off, so a test decides which ones count by activating them.
    for (eng::Entity** enemy : {&first, &second}) {
      *enemy = &scene().CreateEntity("enemy");
      (*enemy)->SetActive(false);
    }
    arrow = &scene().CreateEntity("arrow");
    rect = &arrow->AddComponent<eng::UiRect>();
    rect->anchoredPosition = {0.0f, 425.0f};
    aim = &arrow->AddComponent<game::HelpArrowAim>();
    // List order is the priority: `first` wins over `second` when both are in view.
    aim->enemies = {eng::Weak<eng::Entity>(*first), eng::Weak<eng::Entity>(*second)};
    aim->playfieldTop = 300.0f;
  }

  // Where the arrow should sit for an enemy at world `at`: just below its point on the canvas.
  glm::vec2 Below(glm::vec3 at) const {
    const eng::Screen screen = eng::Canvas::CurrentScreen();
    const glm::vec3 onScreen = eng::Camera::main()->WorldToScreenPoint(at);
    const glm::vec2 reference = eng::Canvas::ScreenToReference(screen, {onScreen.x, onScreen.y});
    // The reference point is measured from a corner of the canvas, while the expected anchored
    // position is measured from its centre, so half the canvas size is taken off before the gap.
    return reference - glm::vec2(eng::Screen::kCanvasWidth * 0.5f, eng::Screen::kCanvasHeight * 0.5f) -
           glm::vec2(0.0f, aim->gap);
  }

  eng::Entity* first = nullptr;
  eng::Entity* second = nullptr;
  eng::Entity* arrow = nullptr;
  eng::UiRect* rect = nullptr;
  game::HelpArrowAim* aim = nullptr;
};

TEST_F(HelpArrowAimTest, WithNoEnemyInViewTheArrowKeepsItsPlace) {
  Step(2);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, 425.0f));
  EXPECT_EQ(aim->Target(), nullptr);
}

TEST_F(HelpArrowAimTest, TheArrowSitsBelowTheFirstEnemyOnTheField) {
  second->transform().SetPosition({1.5f, 0.0f, 1.0f});
  second->SetActive(true);
  Step();
  EXPECT_EQ(aim->Target(), second);
  EXPECT_NEAR(rect->anchoredPosition.x, Below({1.5f, 0.0f, 1.0f}).x, 0.01f);
  EXPECT_NEAR(rect->anchoredPosition.y, Below({1.5f, 0.0f, 1.0f}).y, 0.01f);
  EXPECT_GT(rect->anchoredPosition.x, 0.0f) << "right of the centre, as the enemy is";

  // The arrow already has `second` as its target, so this part shows that an earlier entry in the
  // list takes over and the old target is not held on to.
  first->transform().SetPosition({-1.0f, 0.0f, -2.0f});
  first->SetActive(true);
  Step();
  EXPECT_EQ(aim->Target(), first) << "the pool's order decides";
}

TEST_F(HelpArrowAimTest, AnEnemyUnderTheHudBandOrOffTheScreenIsNotPointedAt) {
  first->transform().SetPosition({0.0f, 0.0f, 6.8f});  // under the band at the top
  first->SetActive(true);
  second->transform().SetPosition({0.0f, 0.0f, -40.0f});  // far below the screen
  second->SetActive(true);
  Step();
  EXPECT_EQ(aim->Target(), nullptr);
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, 425.0f));
}

}  // namespace
