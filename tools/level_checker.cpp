// Checks a level table: level_checker [FILE] (default: the game's data/levels.json).
// Prints "ok: 60 levels" and exits 0, or prints the first fault and exits 1; bad arguments exit 2.

#include <iostream>
#include <string>

#include "game/levels/LevelDataLoader.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: level_checker [FILE]\n";
    return 2;
  }
  const std::string path = argc == 2 ? argv[1] : game::LevelDataLoader::DefaultPath();
  const game::LevelDataLoader::Result result = game::LevelDataLoader::LoadFile(path);
  if (!result.levelData) {
    std::cout << result.error << '\n';
    return 1;
  }
  std::cout << "ok: " << result.levelData->levelNumber.size() << " levels\n";
  return 0;
}
