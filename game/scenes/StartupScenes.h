#pragma once

namespace eng {
class Scene;
}

namespace game {

inline constexpr const char* kSplashSceneName = "0_Splash";
inline constexpr const char* kLoadingSceneName = "1_Loading";

// The title card the game opens on; it hands over to the loading screen.
void BuildSplashScene(eng::Scene& scene);
// The loading screen: it prepares the menu's art and music and shows how far that has come.
void BuildLoadingScene(eng::Scene& scene);

}  // namespace game
