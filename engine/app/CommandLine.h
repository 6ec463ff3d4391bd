#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Reachability.h"

namespace eng {

struct ScreenshotRequest {
  std::string path;
  std::optional<std::int64_t> frame;  // empty: the last frame
};

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string scene;
  std::optional<int> level;
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> frames;
  std::string script;
  std::vector<ScreenshotRequest> screenshots;
  std::string dumpState;
  // With dumpState: a dump every this many frames, one JSON object a line, the final dump last.
  std::optional<std::int64_t> dumpEvery;
  NetworkMode network = NetworkMode::Auto;
  std::string content;  // game data folder instead of the lookup order
  // Headless: the offscreen screen's size in pixels (a landscape one shows how the game fits a wide window).
  std::optional<std::pair<int, int>> screenSize;
  bool verbose = false;
  bool version = false;
  bool help = false;
};

// The outcome of parsing: options, or a one-line error (exit status 2).
struct ParseResult {
  Options options;
  std::string error;
  bool ok() const { return error.empty(); }
};

class CommandLine {
 public:
  static ParseResult Parse(const std::vector<std::string>& arguments);
  static std::string Usage();
  // The game's version (the build's project version).
  static std::string Version();
  // $XDG_DATA_HOME/flailrise, else ~/.local/share/flailrise, else ./flailrise-data.
  static std::string DefaultDataDir();
};

}  // namespace eng
