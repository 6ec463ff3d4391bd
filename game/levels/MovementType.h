#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// How an enemy travels.
enum class MovementType : std::int32_t { randomTowardsPlayer = 0, straightLine = 1, diagonal = 2 };

// Names by value, as the level table spells them.
inline constexpr std::array<std::string_view, 3> kMovementTypeNames = {"randomTowardsPlayer", "straightLine",
                                                                       "diagonal"};

}  // namespace game
