/*
 * Checks that a toggle flips on a completed tap, shows its checkmark to match and reports only
 * real changes made by touch. The fixture places one toggle and records its reports; the tests tap
 * it, set it or write its field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ToggleTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    toggle = &At(eng::UiFactory::CreateToggle(root(), "sound"), {540, 960}, {100, 100});
    toggle->onValueChanged = [this](bool on) { reported.push_back(on); };
  }
  bool CheckmarkShown() const { return toggle->checkmark->isActiveAndEnabled(); }

  eng::Toggle* toggle = nullptr;
  std::vector<bool> reported;
};

TEST_F(ToggleTest, TapsFlipItAndTheCheckmarkFollows) {
  EXPECT_FALSE(CheckmarkShown());
  Tap({540, 960});
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(CheckmarkShown());
  Tap({560, 940});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(CheckmarkShown());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));

  Down({540, 960});
  // x 800 is well past the toggle's right edge at 590, so the release no longer counts as a tap.
  Move({800, 960});
  Up();
  EXPECT_FALSE(toggle->isOn) << "a touch that slides off does not flip it";
}

TEST_F(ToggleTest, SettingWithoutNotifyOrByFieldShowsButDoesNotReport) {
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(CheckmarkShown());
  toggle->isOn = false;
  // A written field reaches the checkmark with the next frame, whereas the setter above showed at
  // once.
  Step();
  EXPECT_FALSE(CheckmarkShown());
  // It is already off, so there is no change to report.
  toggle->SetIsOn(false);
  EXPECT_TRUE(reported.empty());
  toggle->interactable = false;
  Tap({540, 960});
  EXPECT_FALSE(toggle->isOn);
}

}  // namespace
