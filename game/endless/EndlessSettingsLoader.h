#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/endless/EndlessSettings.h"

namespace game {

// Reads the endless scene's content from JSON and refuses what would break a run: no interval, no hint, or
// starting values that would step past the last interval. The first fault comes back as one line naming the
// file, the interval and the field.
class EndlessSettingsLoader {
 public:
  struct Result {
    std::optional<EndlessSettings> settings;
    std::string error;  // empty when settings holds the content
  };

  // data/endless.json of the game's data folder.
  static std::string DefaultPath();
  static Result LoadFile(const std::string& path);
  // `fileName` only names the source in error lines.
  static Result LoadText(std::string_view text, const std::string& fileName);
};

}  // namespace game
