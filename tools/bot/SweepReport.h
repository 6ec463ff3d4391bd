#pragma once

#include <string>
#include <vector>

#include "tools/bot/LevelRun.h"

namespace bot {

// The table of a sweep: one CSV row a run, and a Markdown summary with one row a level and the skills across.
// An endless sweep has rows of its own, which begin with "endless" where a level row has its level, and a
// summary with one row a seed; so has a sweep of bonus flights, whose rows begin with "bonus" and whose summary
// has a row a flight and pattern.
class SweepReport {
 public:
  static std::string CsvHeader();
  static std::string EndlessCsvHeader();
  static std::string BonusCsvHeader();
  static std::string CsvRow(const RunResult& run);
  // Parses a row CsvRow wrote, of a level, an endless run or a bonus flight; false for anything else.
  static bool ParseCsvRow(const std::string& line, RunResult& run);
  static std::string Markdown(const std::vector<RunResult>& runs, const std::string& command);
  static std::string EndlessMarkdown(const std::vector<RunResult>& runs, const std::string& command);
  static std::string BonusMarkdown(const std::vector<RunResult>& runs, const std::string& command);
  // The command that plays exactly this run again.
  static std::string ReplayCommand(const RunResult& run, const std::string& levelsFile);
};

}  // namespace bot
