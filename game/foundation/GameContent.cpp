/*
 * Lists the candidate data folders and has the locator look among them for one that holds the
 * marker file. Choose stores a successful result in one static string, which Directory then
 * returns. Choose must run first for a --content value to count, since Directory's own lookup
 * passes an empty option.
 */
#include "game/foundation/GameContent.h"

#include <cstdlib>
#include <filesystem>

#ifndef FR_DATA_DIR
#define FR_DATA_DIR "data"
#endif

namespace game {
namespace {

constexpr const char* kMarkerFile = "levels.json";

std::string InstalledDirBeside(const std::string& executableDir) {
  if (executableDir.empty()) return "";
  // An executable in /opt/bin gives /opt/share/flailrise.
  return (std::filesystem::path(executableDir).parent_path() / "share" / "flailrise").string();
}

}  // namespace

eng::ContentLocator::Sources GameContent::SourcesFor(const std::string& contentOption) {
  eng::ContentLocator::Sources sources;
  sources.option = contentOption;
  if (const char* variable = std::getenv("FLAILRISE_CONTENT")) sources.environment = variable;
  sources.executableDir = eng::ContentLocator::ExecutableDirectory();
  sources.installedDir = InstalledDirBeside(sources.executableDir);
  sources.sourceDir = FR_DATA_DIR;
  return sources;
}

eng::ContentLocator::Result GameContent::Choose(const std::string& contentOption) {
  eng::ContentLocator::Result result = eng::ContentLocator::Find(SourcesFor(contentOption), kMarkerFile);
  // A failed lookup leaves an earlier choice in place.
  if (result.ok()) Chosen() = result.directory;
  return result;
}

std::string GameContent::Directory() {
  if (Chosen().empty()) {
    // This result is not stored, so each call before a successful Choose searches again.
    const eng::ContentLocator::Result found = eng::ContentLocator::Find(SourcesFor(""), kMarkerFile);
    return found.ok() ? found.directory : std::string(FR_DATA_DIR);
  }
  return Chosen();
}

std::string& GameContent::Chosen() {
  static std::string chosen;
  return chosen;
}

}  // namespace game
