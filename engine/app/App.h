#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace eng {

class Engine;

// What the game hands to the engine's main loop.
struct GameSetup {
  // The scene the game opens when no --scene is given.
  std::string firstScene;
  // When set, chooses that scene from the options instead (say, the play scene of a --level).
  std::function<std::string(const Options&)> chooseFirstScene;
  // Registers the scenes and the game's services; returns a one-line error for
  // option values the game refuses (the run then exits with status 2).
  std::function<std::string(Engine&, const Options&)> install;
};

// Exit statuses of a run.
enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

// Parses the command line, sets up the engine and its services, runs the frames
// and writes the state dump and screenshots. Never calls exit().
int RunApp(const std::vector<std::string>& arguments, const GameSetup& setup);

}  // namespace eng
