#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/bot/LevelRun.h"

namespace bot {

// A PNG of a sweep drawn with Cairo: seconds played over levels 1..60, one line a skill, a filled dot where
// the run completed the level and a hollow one where it failed; boss levels are shaded.
class CurveChart {
 public:
  static bool Draw(const std::vector<RunResult>& runs, const std::set<int>& bossLevels, const std::string& file,
                   std::string& error);
};

}  // namespace bot
