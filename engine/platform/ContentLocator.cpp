/*
 * Builds an ordered list of candidate folders and picks the first that holds the marker file. Find
 * takes the list from Places, so its error text names the very folders it tried, in the same
 * order.
 */
#include "engine/platform/ContentLocator.h"

#include <filesystem>
#include <system_error>

namespace eng {

std::vector<ContentLocator::Place> ContentLocator::Places(const Sources& sources) {
  if (!sources.option.empty()) return {{sources.option, "--content"}};
  if (!sources.environment.empty()) return {{sources.environment, "FLAILRISE_CONTENT"}};
  std::vector<Place> places;
  if (!sources.executableDir.empty()) {
    places.push_back({(std::filesystem::path(sources.executableDir) / "data").string(), "beside the executable"});
  }
  if (!sources.installedDir.empty()) places.push_back({sources.installedDir, "installed"});
  if (!sources.sourceDir.empty()) places.push_back({sources.sourceDir, "source tree"});
  return places;
}

ContentLocator::Result ContentLocator::Find(const Sources& sources, const std::string& markerFile) {
  std::string tried;
  for (const Place& place : Places(sources)) {
    std::error_code ignored;
    // The error_code overload makes a folder that cannot be examined count as a miss instead of
    // throwing.
    if (std::filesystem::is_regular_file(std::filesystem::path(place.directory) / markerFile, ignored)) {
      return {place.directory, ""};
    }
    tried += (tried.empty() ? "" : ", ") + place.directory + " (" + place.source + ")";
  }
  if (tried.empty()) tried = "nowhere";
  return {"", "no game data (" + markerFile + ") found; tried " + tried + "; name the folder with --content DIR"};
}

std::string ContentLocator::ExecutableDirectory() {
  std::error_code error;
  // On Linux this link names the program file itself, so starting it through a symlink still gives
  // the folder where the binary lies.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return program.parent_path().string();
}

}  // namespace eng
