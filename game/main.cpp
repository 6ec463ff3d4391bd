/*
 * Passes the arguments, minus the program name, to the app with the game's setup.
 */
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return eng::RunApp(arguments, game::MakeGameSetup());
}
