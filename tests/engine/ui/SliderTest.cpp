/*
 * Checks how a slider maps a touch's x to a value in its range and when it reports a change. The
 * fixture places one slider and collects the reported values; the tests touch it, call its setters
 * or write its fields, then compare the value, the reports, the fill and the handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A 600 × 40 slider centred on the canvas: x 240..840.
class SliderTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    slider = &At(eng::UiFactory::CreateSlider(root(), "volume"), {540, 960}, {600, 40});
    slider->onValueChanged = [this](float v) { reported.push_back(v); };
  }
  eng::Slider* slider = nullptr;
  std::vector<float> reported;
};

struct DragCase {
  std::string name;
  float minValue, maxValue;
  bool wholeNumbers;
  float touchX;
  float expected;
};

TEST_F(SliderTest, DragSetsTheValueFromTheTouchXClampedToTheRange) {
  const std::vector<DragCase> cases = {
      {"left end", 0, 1, false, 240, 0.0f},
      {"right end", 0, 1, false, 840, 1.0f},
      {"middle", 0, 1, false, 540, 0.5f},
      {"past the left end", 0, 1, false, 100, 0.0f},
      {"past the right end", 0, 1, false, 1000, 1.0f},
      {"a quarter of 10..20", 10, 20, false, 390, 12.5f},
      {"a quarter of 10..20, whole, rounds up", 10, 20, true, 390, 13.0f},
      {"a fifth of 10..20, whole", 10, 20, true, 360, 12.0f},
      {"past the end of 10..20, whole", 10, 20, true, 2000, 20.0f},
  };
  // One slider serves all the cases, so its value carries over from case to case. The value is min
  // + (x - 240) / 600 × (max - min): x 390 in 10..20 gives 10 + 0.25 × 10 = 12.5, or 13 in whole
  // numbers.
  for (const DragCase& c : cases) {
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    Down({700, 960});  // begins on the slider, anywhere
    // The drag changes y as well, which must not matter.
    Move({c.touchX, 975});
    EXPECT_FLOAT_EQ(slider->value, c.expected) << c.name;
    Up();
    EXPECT_FLOAT_EQ(slider->value, c.expected) << c.name << " after release";
  }
}

TEST_F(SliderTest, ATouchJumpsToItsPointAndOnlyChangesAreReported) {
  Down({390, 960});
  EXPECT_TRUE(input->IsConsumed(0));
  // Same x, so the value stays at 0.25 and nothing new is reported; x 690 then gives 450 / 600 =
  // 0.75.
  Move({390, 940});
  Move({690, 960});
  Up();
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.75f}));
  reported.clear();
  Down({100, 960});  // beside the slider
  // The press missed the slider, so passing over it later does not take hold of it.
  Move({540, 960});
  Up();
  EXPECT_TRUE(reported.empty());
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
}

TEST_F(SliderTest, SettingWithoutNotifyClampsSilentlyAndTheFillAndHandleFollow) {
  // The range is still 0..1 here, so 5 becomes 1.
  slider->SetValueWithoutNotify(5.0f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  EXPECT_TRUE(reported.empty());
  slider->SetValue(-1.0f);
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  EXPECT_EQ(reported, std::vector<float>{0.0f});
  slider->minValue = 0;
  slider->maxValue = 4;
  slider->value = 3;  // written by the scene directly
  // The frame carries the written value to the visuals: 3 of 0..4 is 0.75.
  Step();
  EXPECT_FLOAT_EQ(slider->fillImage->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(slider->handle->anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(slider->handle->ReferenceRect().center().x, 240.0f + 600.0f * 0.75f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresTouches) {
  slider->interactable = false;
  // On a live slider this press would set 0.5.
  Down({540, 960});
  Move({800, 960});
  Up();
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  EXPECT_TRUE(reported.empty());
}

}  // namespace
