#pragma once

#include <string>
#include <vector>

namespace eng {

// Finds the folder of the game's read-only data (levels, configuration): the
// one a player names wins outright; otherwise the folder beside the
// executable, the installed share folder, then the source tree of a build.
class ContentLocator {
 public:
  // Where to look; an empty entry is not a place.
  struct Sources {
    std::string option;         // --content DIR
    std::string environment;    // FLAILRISE_CONTENT
    std::string executableDir;  // the folder of the running program
    std::string installedDir;   // <prefix>/share/<game>
    std::string sourceDir;      // the data folder of the source tree
  };
  struct Place {
    std::string directory;
    std::string source;  // how the place was chosen, for error lines
  };
  struct Result {
    std::string directory;
    std::string error;  // empty when directory holds the data
    bool ok() const { return error.empty(); }
  };

  // The places in the order they are tried. A folder the player named is the
  // only one tried, so a mistyped one is reported rather than passed over.
  static std::vector<Place> Places(const Sources& sources);
  // The first place holding `markerFile`, or an error naming every place tried.
  static Result Find(const Sources& sources, const std::string& markerFile);
  // The folder of the running program (empty when the system cannot tell).
  static std::string ExecutableDirectory();
};

}  // namespace eng
