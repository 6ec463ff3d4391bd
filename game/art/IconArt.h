#pragma once

#include <vector>

#include "engine/render/Texture.h"

namespace game {

// The application icon: a spiked ball swinging on its chain round a gold grip,
// on a dark rounded square. Drawn afresh at any size, so each size is sharp.
eng::TextureRef DrawAppIcon(int pixels);
// The sizes desktops look for in the hicolor icon theme.
const std::vector<int>& AppIconSizes();

}  // namespace game
