#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/levels/LevelData.h"

namespace game {

// The level table in a compact binary form, so that a start reads the table the JSON loader validated on an
// earlier run instead of parsing the JSON again. An entry is made only from a table the loader accepted and is
// keyed by the JSON text and the loader's rules, so a changed file or changed rules never meet an old entry.
class LevelDataCache {
 public:
  // The content cache entry's name.
  static constexpr std::string_view kEntryName = "levels.bin";

  // The key of the table read from `jsonText`: its bytes, the binary layout and the limits the loader applies.
  static std::uint64_t KeyOf(std::string_view jsonText);

  static std::vector<std::byte> Encode(const LevelData& table);
  // Nothing when the bytes are not a whole table of this layout, or hold a value no valid table holds.
  static std::optional<LevelData> Decode(const std::vector<std::byte>& bytes);
};

}  // namespace game
