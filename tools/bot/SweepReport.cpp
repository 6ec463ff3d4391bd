#include "tools/bot/SweepReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace bot {
namespace {

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// One cell of the summary: "ok 118.0 s" for a completed run, "x 40.0 s" for a failed one, then health lost and
// the longest empty screen.
std::string Cell(const RunResult& run) {
  return std::string(run.completed ? "ok " : "x ") + Fixed(run.seconds) + " s, -" + std::to_string(run.healthLost) +
         ", " + Fixed(run.longestEmptySeconds) + " s empty";
}

}  // namespace

std::string SweepReport::CsvHeader() {
  return "level,skill,seed,completed,seconds,kills,health_lost,first_hit_second,longest_empty_seconds";
}

std::string SweepReport::CsvRow(const RunResult& run) {
  std::ostringstream row;
  row << run.level << ',' << run.skill << ',' << run.seed << ',' << (run.completed ? 1 : 0) << ',' << Fixed(run.seconds)
      << ',' << run.kills << ',' << run.healthLost << ',' << Fixed(run.firstHitSecond) << ','
      << Fixed(run.longestEmptySeconds);
  return row.str();
}

bool SweepReport::ParseCsvRow(const std::string& line, RunResult& run) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (fields.size() != 9) return false;
  try {
    run.level = std::stoi(fields[0]);
    run.skill = fields[1];
    run.seed = std::stoull(fields[2]);
    run.completed = fields[3] == "1";
    run.seconds = std::stod(fields[4]);
    run.kills = std::stoi(fields[5]);
    run.healthLost = std::stoi(fields[6]);
    run.firstHitSecond = std::stod(fields[7]);
    run.longestEmptySeconds = std::stod(fields[8]);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::string SweepReport::Markdown(const std::vector<RunResult>& runs, const std::string& command) {
  std::vector<std::string> skills;
  std::map<int, std::map<std::string, const RunResult*>> byLevel;
  for (const RunResult& run : runs) {
    if (std::find(skills.begin(), skills.end(), run.skill) == skills.end()) skills.push_back(run.skill);
    byLevel[run.level][run.skill] = &run;
  }
  std::ostringstream out;
  out << "# Autoplay sweep\n\n`" << command << "`\n\n";
  out << "Each cell: completed (ok) or not (x), seconds played, health lost, longest stretch without an enemy on "
         "the screen.\n\n| level |";
  for (const std::string& skill : skills) out << ' ' << skill << " |";
  out << "\n|---|";
  for (std::size_t i = 0; i < skills.size(); ++i) out << "---|";
  out << '\n';
  for (const auto& [level, cells] : byLevel) {
    out << "| " << level << " |";
    for (const std::string& skill : skills) {
      const auto it = cells.find(skill);
      out << ' ' << (it == cells.end() ? std::string("") : Cell(*it->second)) << " |";
    }
    out << '\n';
  }
  out << "\n| skill | completed | median seconds |\n|---|---|---|\n";
  for (const std::string& skill : skills) {
    std::vector<double> seconds;
    int completed = 0;
    for (const RunResult& run : runs) {
      if (run.skill != skill) continue;
      seconds.push_back(run.seconds);
      completed += run.completed ? 1 : 0;
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds.empty() ? 0.0 : seconds[seconds.size() / 2];
    out << "| " << skill << " | " << completed << " of " << seconds.size() << " | " << Fixed(median) << " |\n";
  }
  return out.str();
}

std::string SweepReport::ReplayCommand(const RunResult& run, const std::string& levelsFile) {
  std::string command = "autoplay_bot --levels " + std::to_string(run.level) + " --skills " + run.skill + " --seed " +
                        std::to_string(run.seed);
  if (!levelsFile.empty()) command += " --table " + levelsFile;
  return command;
}

}  // namespace bot
