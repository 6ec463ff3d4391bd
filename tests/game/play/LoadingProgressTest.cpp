/*
 * Checks how a load's progress becomes a bar fill and a label, first as a pure conversion and then
 * as applied to real UI components. Anything from 0.9 up counts as finished.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/LoadingProgress.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(LoadingProgressTest, ProgressShowsAsABarAheadOfTheLoadAndATruncatedPercentageUntilDone) {
  // Below 0.9 the fill is the progress times 1.05, and the text cuts off the fill's percentage:
  // 0.225 gives 0.23625 and so 23%, not 24%. At 0.9 the fill jumps from about 0.945 to 1.
  const struct {
    float progress;
    float fill;
    const char* text;
  } cases[] = {
      {0.0f, 0.0f, "Loading 0%"},
      {0.009f, 0.00945f, "Loading 0%"},
      {0.225f, 0.23625f, "Loading 23%"},
      {0.5f, 0.525f, "Loading 52%"},
      {0.89f, 0.9345f, "Loading 93%"},
      {0.8999f, 0.944895f, "Loading 94%"},
      {0.9f, 1.0f, "Done"},
      {0.95f, 1.0f, "Done"},
      {1.0f, 1.0f, "Done"},
      {-0.2f, 0.0f, "Loading 0%"},  // never reported; shown as nothing done
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, "Loading 0%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    const game::LoadingDisplay display = game::LoadingDisplayFor(c.progress);
    EXPECT_FLOAT_EQ(display.fillAmount, c.fill);
    EXPECT_EQ(display.text, c.text);
  }
}

using ApplyLoadingProgressTest = testing_support::EngineTest;

TEST_F(ApplyLoadingProgressTest, FillsTheBarAndWritesTheLabelAndToleratesEitherMissing) {
  eng::Image& bar = scene().CreateEntity("bar").AddComponent<eng::Image>();
  eng::Text& label = scene().CreateEntity("label").AddComponent<eng::Text>();
  game::ApplyLoadingProgress(0.5f, &bar, &label);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.525f);
  EXPECT_EQ(label.text, "Loading 52%");

  game::ApplyLoadingProgress(0.9f, &bar, nullptr);
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
  // The label keeps the earlier text because this call was given only the bar.
  EXPECT_EQ(label.text, "Loading 52%");
  game::ApplyLoadingProgress(0.9f, nullptr, &label);
  EXPECT_EQ(label.text, "Done");
  // With both missing there is nothing to compare, so returning normally is the whole check.
  game::ApplyLoadingProgress(0.2f, nullptr, nullptr);
}

}  // namespace
