#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelData.h"

namespace eng {
class ContentCache;
}

namespace game {

// Reads the level table from JSON and validates every record. The game refuses bad data: the first fault comes
// back as one line naming the file, the level and the field path, and no table is returned.
class LevelDataLoader {
 public:
  struct Result {
    std::optional<LevelData> levelData;
    std::string error;  // empty when levelData holds the table
  };

  // data/levels.json of the game's data folder.
  static std::string DefaultPath();
  static Result LoadFile(const std::string& path);
  // The same table and the same errors; a table read before from the same text comes from `cache` instead of
  // being parsed again, and a table parsed now is kept there for the next run.
  static Result LoadFile(const std::string& path, const eng::ContentCache& cache);
  // `fileName` only names the source in error lines.
  static Result LoadText(std::string_view text, const std::string& fileName);
};

}  // namespace game
