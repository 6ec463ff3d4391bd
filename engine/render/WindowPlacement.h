#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace eng {

class PreferenceStore;

// The window's size and fullscreen state: remembered in the preference store,
// and on first start a portrait 9:16 window that fits the display's usable area.
struct WindowPlacement {
  glm::ivec2 size{0};
  bool fullscreen = false;

  // Room left for the title bar and frame that the usable area does not count.
  static constexpr float kDecorationMargin = 0.92f;

  // The largest 9:16 size inside the usable area, less the decoration margin.
  static glm::ivec2 FitPortrait(glm::ivec2 usableArea);
  // What the store remembers, its size kept inside the usable area; empty when nothing is stored.
  static std::optional<WindowPlacement> Load(const PreferenceStore& prefs, glm::ivec2 usableArea);
  // The remembered placement, else the fitted portrait window.
  static WindowPlacement Choose(const PreferenceStore* prefs, glm::ivec2 usableArea);
  void Save(PreferenceStore& prefs) const;
};

}  // namespace eng
