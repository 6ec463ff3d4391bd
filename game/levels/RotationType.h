#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// How an enemy's weapon moves.
enum class RotationType : std::int32_t { noRotation = 0, semi = 1, full = 2 };

// Names by value, as the level table spells them.
inline constexpr std::array<std::string_view, 3> kRotationTypeNames = {"noRotation", "semi", "full"};

}  // namespace game
