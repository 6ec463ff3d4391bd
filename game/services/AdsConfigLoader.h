#pragma once

#include <string>
#include <string_view>

#include "game/services/AdsConfig.h"

namespace game {

// Reads the "ads" section of the game's config file. The ads never stop the game: a missing file, a file that is
// not JSON or a field of the wrong kind gives back the default settings, with one line naming the file and the
// field. Fields left out keep their defaults; sections other than "ads" belong to other services.
class AdsConfigLoader {
 public:
  struct Result {
    AdsConfig config;
    std::string error;  // empty when the file was read as it stands
  };

  // data/config.json of the game's data folder.
  static std::string DefaultPath();
  static Result LoadFile(const std::string& path);
  // `fileName` only names the source in error lines.
  static Result LoadText(std::string_view text, const std::string& fileName);

  // The default file, read once per process; its error, if any, goes to standard error once.
  static const AdsConfig& Shared();
};

}  // namespace game
