#pragma once

namespace game {

// What the reusable behaviours read from the game managers of the modes. The
// endless and boss managers do not exist yet: until they do, their readings are
// "not paused" and a rise speed of 0.
class GameManagerSeam {
 public:
  GameManagerSeam() = delete;

  // The menu's flag: a level, boss or bonus scene is running.
  static bool LevelModeSelected();

  static bool LevelGamePaused();
  static float LevelRiseSpeed();

  static bool EndlessGamePaused();
  static float EndlessRiseSpeed();

  static bool BossGamePaused();
};

}  // namespace game
