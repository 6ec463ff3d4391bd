#pragma once

#include <cstdint>
#include <string>

#include "tools/bot/BotSkill.h"

namespace game {
struct LevelData;
}

namespace bot {

// What one play of a level came to.
struct RunResult {
  int level = 0;
  std::string skill;
  std::uint64_t seed = 1;
  bool completed = false;
  double seconds = 0.0;  // from the start button to the last finish line, or to defeat
  int kills = 0;
  int healthLost = 0;                // health points lost in all
  double firstHitSecond = -1.0;      // -1: never hit
  double longestEmptySeconds = 0.0;  // the longest stretch of play without an enemy on the screen
};

struct RunSettings {
  int level = 1;
  BotSkill skill;
  std::uint64_t seed = 1;
  double mostSeconds = 300.0;  // a run that neither ends nor fails by then is not completed
  bool trace = false;          // the game's console lines, and the bot's hits, on standard error
  int traceEvery = 30;         // frames between the traced steering lines
};

// Plays one level headless in the real level scene, on the given table: presses the start button, steers
// through the input queue every frame, presses the level-1 help's GOT IT, and stops at the last finish line
// or at defeat. A pure function of the table, the level, the skill and the seed.
RunResult PlayLevel(const game::LevelData& table, const RunSettings& settings);

}  // namespace bot
