#pragma once

#include <string>

#include "engine/platform/ContentLocator.h"

namespace game {

// The folder the game reads levels.json and config.json from, chosen once a run.
class GameContent {
 public:
  GameContent() = delete;

  // The places for a --content value (may be empty): FLAILRISE_CONTENT, beside
  // the executable, <prefix>/share/flailrise, then the source tree.
  static eng::ContentLocator::Sources SourcesFor(const std::string& contentOption);
  // Looks the data up and keeps the folder for Directory(); an error names every place tried.
  static eng::ContentLocator::Result Choose(const std::string& contentOption);
  // The chosen folder; before any choice, the lookup without --content
  // (falling back to the source tree, so a failed read still names a file).
  static std::string Directory();
  static std::string File(const std::string& name) { return Directory() + "/" + name; }

 private:
  static std::string& Chosen();
};

}  // namespace game
