/*
 * Checks that the tutorial help picks its touch or joystick part from the stored control
 * preference, once, about half a second after it is first shown. Each test stores a preference,
 * builds a hidden help entity with two hidden parts, then shows it and steps frames.
 */
#include <gtest/gtest.h>

#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/ControlTutorialObjManagaer.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

using game::PrefKeys;
using game::Prefs;

class ControlTutorialObjManagaerTest : public testing_support::PrefsTest {
 protected:
  // The help, hidden as the scene keeps it until the tutorial shows it.
  void Build() {
    help = &scene().CreateEntity("controlTutorialObj");
    help->SetActive(false);
    touch = &scene().CreateEntity("touchObj", help);
    touch->SetActive(false);
    joystick = &scene().CreateEntity("joystickObj", help);
    joystick->SetActive(false);
    // The help is already inactive here, so both references are set before the component can wake.
    auto& managaer = help->AddComponent<game::ControlTutorialObjManagaer>();
    managaer.touchObj = *touch;
    managaer.joystickObj = *joystick;
  }

  eng::Entity* help = nullptr;
  eng::Entity* touch = nullptr;
  eng::Entity* joystick = nullptr;
};

TEST_F(ControlTutorialObjManagaerTest, ShowsTheHelpOfTheStoredSchemeHalfASecondAfterFirstShown) {
  const struct {
    int userControl;
    bool joystick;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};  // a damaged store's other values read as touch
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userControl);
    Prefs::Set(PrefKeys::kUserControl, c.userControl);
    // Each case builds a fresh help; the pointers then refer to the newest one, while earlier ones
    // stay in the scene.
    Build();
    Step(60);
    EXPECT_FALSE(touch->activeSelf() || joystick->activeSelf()) << "nothing while the help is hidden";
    help->SetActive(true);
    // At 60 frames a second, 29 frames fall just short of half a second and 31 just past it.
    Step(29);
    EXPECT_FALSE(touch->activeSelf() || joystick->activeSelf());
    Step(2);
    EXPECT_EQ(joystick->activeSelf(), c.joystick);
    EXPECT_EQ(touch->activeSelf(), !c.joystick);
  }
}

TEST_F(ControlTutorialObjManagaerTest, OnlyTheFirstShowingChoosesTheHelp) {
  Prefs::Set(PrefKeys::kUserControl, 1);
  Build();
  help->SetActive(true);
  Step(31);
  help->SetActive(false);
  // Hidden by hand, so a second choice of either part would show up below.
  joystick->SetActive(false);
  Prefs::Set(PrefKeys::kUserControl, 0);
  help->SetActive(true);
  Step(60);
  EXPECT_FALSE(touch->activeSelf());
  EXPECT_FALSE(joystick->activeSelf());
}

}  // namespace
