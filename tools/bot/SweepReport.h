#pragma once

#include <string>
#include <vector>

#include "tools/bot/LevelRun.h"

namespace bot {

// The table of a sweep: one CSV row a run, and a Markdown summary with one row a level and the skills across.
class SweepReport {
 public:
  static std::string CsvHeader();
  static std::string CsvRow(const RunResult& run);
  // Parses a row CsvRow wrote; false for anything else.
  static bool ParseCsvRow(const std::string& line, RunResult& run);
  static std::string Markdown(const std::vector<RunResult>& runs, const std::string& command);
  // The command that plays exactly this run again.
  static std::string ReplayCommand(const RunResult& run, const std::string& levelsFile);
};

}  // namespace bot
