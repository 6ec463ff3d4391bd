/*
 * Decides how big the desktop window opens and whether it starts fullscreen, and writes both to
 * the preference store. Choose tries Load first and falls back to FitPortrait when there is no
 * store or no stored size. Save and Load share three integer keys, fullscreen being kept as 0 or
 * 1.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/PreferenceStore.h"

namespace eng {
namespace {

constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFullscreenKey = "windowFullscreen";
// The smallest window worth opening, whatever the display says.
constexpr glm::ivec2 kSmallest{180, 320};

}  // namespace

glm::ivec2 WindowPlacement::FitPortrait(glm::ivec2 usableArea) {
  const float width = static_cast<float>(usableArea.x) * kDecorationMargin;
  const float height = static_cast<float>(usableArea.y) * kDecorationMargin;
  // Height is the limit on a wide display, width on a narrow one. For 1920 by 1040 the margin
  // leaves 1766.4 by 956.8; the height wins and the result is 538 by 956.
  const float fittedHeight = std::min(height, width * 16.0f / 9.0f);
  const glm::ivec2 fitted{static_cast<int>(std::floor(fittedHeight * 9.0f / 16.0f)),
                          static_cast<int>(std::floor(fittedHeight))};
  return glm::max(fitted, kSmallest);
}

std::optional<WindowPlacement> WindowPlacement::Load(const PreferenceStore& prefs, glm::ivec2 usableArea) {
  if (!prefs.HasKey(kWidthKey) || !prefs.HasKey(kHeightKey)) return std::nullopt;
  WindowPlacement placement;
  const glm::ivec2 stored{prefs.GetInt(kWidthKey), prefs.GetInt(kHeightKey)};
  // A window remembered from a larger display must still fit this one.
  const glm::ivec2 largest = glm::max(usableArea, kSmallest);
  // The upper bound was raised to kSmallest because clamp needs its bounds in order, even on a
  // tiny display.
  placement.size = glm::clamp(stored, kSmallest, largest);
  placement.fullscreen = prefs.GetInt(kFullscreenKey) != 0;
  return placement;
}

WindowPlacement WindowPlacement::Choose(const PreferenceStore* prefs, glm::ivec2 usableArea) {
  if (prefs) {
    if (std::optional<WindowPlacement> stored = Load(*prefs, usableArea)) return *stored;
  }
  return {FitPortrait(usableArea), false};
}

void WindowPlacement::Save(PreferenceStore& prefs) const {
  prefs.SetInt(kWidthKey, size.x);
  prefs.SetInt(kHeightKey, size.y);
  prefs.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace eng
