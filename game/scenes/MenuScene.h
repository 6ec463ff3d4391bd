#pragma once

#include <cstddef>

namespace eng {
class Scene;
}

namespace game {

struct LevelData;

inline constexpr const char* kMenuSceneName = "2_MainMenu";
// The loading screen and the menu show the same set, so the loading screen's choice carries over.
inline constexpr std::size_t kMenuBackgroundCount = 4;

// The main menu: its manager, backgrounds, the crest and every panel.
void BuildMenuScene(eng::Scene& scene, const LevelData& levelData);
// The painted backgrounds with their chooser, for the menu and the loading screen.
void AddMenuBackgrounds(eng::Scene& scene, bool isLoadingScreen);

}  // namespace game
