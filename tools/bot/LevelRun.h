#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "tools/bot/BotSkill.h"

namespace game {
struct EndlessSettings;
struct LevelData;
}  // namespace game

namespace bot {

// How an endless run ended: the health ran out, too many enemies slipped past the bottom, or time was up.
enum class RunEnd { Health, Slipped, TimeLimit };
const char* RunEndName(RunEnd end);

// What one play of a level, one endless run or one bonus flight came to.
struct RunResult {
  bool endless = false;  // an endless run has no level and is never completed
  bool bonus = false;    // a bonus flight, before its level; completed at the finish line
  int level = 0;
  std::string skill;
  std::uint64_t seed = 1;
  bool completed = false;
  double seconds = 0.0;  // from the start button to the last finish line (the flight's), or to defeat
  int kills = 0;
  int healthLost = 0;                // health points lost in all
  double firstHitSecond = -1.0;      // -1: never hit
  // The longest stretch of play without an enemy on the screen; in a bonus flight, without a diamond.
  double longestEmptySeconds = 0.0;
  // Endless only.
  std::int64_t score = 0;  // time units times kills, as the game over shows it
  RunEnd end = RunEnd::TimeLimit;
  // Bonus flight only.
  int pattern = 0;  // the number of the pattern flown, from 1 in the order the scene builds them
  std::string patternName;
  int diamonds = 0;         // collected
  int diamondsOffered = 0;  // laid out by the pattern
};

struct RunSettings {
  int level = 1;    // not read by an endless run; a bonus flight is the one before this level
  int pattern = 0;  // a bonus flight's pattern, numbered from 1; 0 flies the one its scene draws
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

// Plays one endless run headless in the real endless scene, with the same start, input and pilot as a level,
// until the revive offer comes up (the health is gone or too many enemies slipped past) or the run's time is
// up. A pure function of the settings, the skill and the seed.
RunResult PlayEndless(const game::EndlessSettings& endless, const RunSettings& settings);

// Flies the bonus flight before the level headless in the real bonus scene, with the same start, input and
// pilot as a level, until the finish line or the run's time is up. The pattern the scene draws comes from the
// game's stream, seeded by the seed; `settings.pattern` flies another instead. A pure function of the level, the
// pattern, the skill and the seed.
RunResult PlayBonus(const game::LevelData& table, const RunSettings& settings);

// The bonus flight as its scene lays it out, before it starts.
struct FlightLayout {
  std::vector<std::string> patternNames;         // in the order the scene builds them, numbered from 1
  std::vector<std::vector<glm::vec2>> diamonds;  // each pattern's, world x and z
  float diamondRadius = 0.0f;                    // of a diamond's contact volume
  float pivotHalfWidth = 0.0f;                   // the pivot is kept within this of the middle
  float ballReach = 0.0f;                        // from the pivot to the ball's centre
  float ballRadius = 0.0f;
  float pivotStartZ = 0.0f;
  float finishLineZ = 0.0f;  // the near side of the line: the flight ends as the pivot reaches it
};
FlightLayout ReadFlightLayout(const game::LevelData& table);

}  // namespace bot
