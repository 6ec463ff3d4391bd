/*
 * Checks how the size of a portrait game window is chosen, remembered and limited to the display.
 * The first test covers the pure fitting function. The others write a placement to an in-memory
 * store and read it back through Choose, which falls back to the fitted size when nothing was
 * saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/render/WindowPlacement.h"

namespace {

using eng::WindowPlacement;

// The expected heights agree with 92% of the usable height: 740 × 0.92 = 680.8 gives 680, and
// 680.8 × 9 / 16 = 382.95 gives 382.
TEST(WindowPlacementTest, FitsA916WindowInsideTheUsableAreaLessTheFrame) {
  struct Case {
    const char* name;
    glm::ivec2 usable, expected;
  };
  const std::vector<Case> cases = {
      {"a 1366 × 768 laptop less its panel", {1366, 740}, {382, 680}},
      {"a full HD desktop", {1920, 1050}, {543, 966}},
      {"a portrait monitor", {1080, 1880}, {972, 1729}},
      {"a 4K display", {3840, 2120}, {1097, 1950}},
      {"a tiny display is given the smallest window", {200, 200}, {180, 320}},
  };
  for (const Case& c : cases) {
    const glm::ivec2 size = WindowPlacement::FitPortrait(c.usable);
    EXPECT_EQ(size, c.expected) << c.name << ": got " << size.x << " × " << size.y;
    // The smallest window, 180 × 320, is taller than the 200 pixel display, so the fit is checked
    // only on larger ones.
    if (c.usable.y > 400) {
      EXPECT_LE(size.y, c.usable.y) << c.name;
      EXPECT_LE(size.x, c.usable.x) << c.name;
      EXPECT_NEAR(static_cast<float>(size.x) / static_cast<float>(size.y), 9.0f / 16.0f, 0.005f) << c.name;
    }
  }
}

TEST(WindowPlacementTest, TheStoreRemembersSizeAndFullscreenAndFirstStartFits) {
  auto prefs = eng::PreferenceStore::OpenInMemory();
  const glm::ivec2 usable{1366, 740};
  EXPECT_FALSE(WindowPlacement::Load(*prefs, usable));
  const WindowPlacement first = WindowPlacement::Choose(prefs.get(), usable);
  EXPECT_EQ(first.size, WindowPlacement::FitPortrait(usable));
  EXPECT_FALSE(first.fullscreen);
  EXPECT_EQ(WindowPlacement::Choose(nullptr, usable).size, first.size);

  WindowPlacement{{420, 700}, true}.Save(*prefs);
  const WindowPlacement again = WindowPlacement::Choose(prefs.get(), usable);
  EXPECT_EQ(again.size, glm::ivec2(420, 700));
  EXPECT_TRUE(again.fullscreen);
}

TEST(WindowPlacementTest, ARememberedSizeIsKeptInsideASmallerDisplay) {
  auto prefs = eng::PreferenceStore::OpenInMemory();
  // Each axis is limited by itself: 1200 fits into 1366 and stays, 2100 drops to 740, and the
  // proportions are not kept.
  WindowPlacement{{1200, 2100}, false}.Save(*prefs);
  EXPECT_EQ(WindowPlacement::Choose(prefs.get(), {1366, 740}).size, glm::ivec2(1200, 740));
  WindowPlacement{{10, -5}, false}.Save(*prefs);
  EXPECT_EQ(WindowPlacement::Choose(prefs.get(), {1366, 740}).size, glm::ivec2(180, 320));
}

}  // namespace
