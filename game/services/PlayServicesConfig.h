#pragma once

#include <string>

namespace game {

// The game-services client's settings, from the "playServices" section of data/config.json:
//   {"playServices": {"supported": bool, "signInSucceeds": bool, "levelBoardId": text, "endlessBoardId": text}}
// Our client is a local one, so whether the device "supports" it and whether signing in succeeds are settings
// too (an online client would find both out). A missing or damaged file, section or field keeps the built-in
// value, said in one line on standard error; an unknown field is said too, so a misspelt one is not silently
// ignored.
struct PlayServicesConfig {
  bool supported = true;
  bool signInSucceeds = true;
  std::string levelBoardId = "flailrise_level_board";
  std::string endlessBoardId = "flailrise_endless_board";

  // `origin` names the text in the lines it writes.
  static PlayServicesConfig FromJsonText(const std::string& text, const std::string& origin);
  static PlayServicesConfig LoadFile(const std::string& path);
  // data/config.json of the game's data folder, read once per process.
  static const PlayServicesConfig& Shared();
};

}  // namespace game
