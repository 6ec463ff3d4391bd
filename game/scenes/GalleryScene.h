#pragma once

namespace eng {
class Scene;
}

namespace game {

inline constexpr const char* kGallerySceneName = "_gallery";

// Every interface widget, a few procedural sprites, a playing animation, a
// particle burst and a synthesised sound behind a button.
void BuildGalleryScene(eng::Scene& scene);

}  // namespace game
