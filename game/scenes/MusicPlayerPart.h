#pragma once

namespace eng {
class Scene;
}

namespace game {

inline constexpr const char* kMusicPlayerEntityName = "I_BgMusic1";

// The entity "I_BgMusic1": the music player with its looping music source and the menu and play music.
// The first scene that holds one keeps it for the whole run; the copies later scenes bring remove
// themselves as they are created.
void AddMusicPlayer(eng::Scene& scene);

}  // namespace game
