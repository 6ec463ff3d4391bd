#pragma once

#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

// The sets of generated art and sound a scene's builder draws on. Each is made once per run; a scene
// registered with the sets it needs gets them made before it is built, one set a frame on a
// loading screen.
enum class ArtSet { Ui, Background, Player, Enemy, Pickup, Effect, Sounds, MenuMusic, GameplayMusic, Menu, Shop, Boss };

// One preparation step per set, in the order given; a set named twice is prepared once.
std::vector<eng::PreparationStep> PreparationFor(const std::vector<ArtSet>& sets);

}  // namespace game
