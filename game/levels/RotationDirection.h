#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Spin sense of a fully rotating weapon.
enum class RotationDirection : std::int32_t { clockwise = 0, antiClockwise = 1 };

// Names by value, as the level table spells them.
inline constexpr std::array<std::string_view, 2> kRotationDirectionNames = {"clockwise", "antiClockwise"};

}  // namespace game
