/*
 * Turns finished runs into CSV rows and Markdown summaries, reads the rows back, and spells out
 * the command that plays a run again. Three kinds of run pass through: a level, an endless run and
 * a bonus flight, each with its own header, row layout and summary. Writing picks the layout by
 * the run's flags; reading picks it by the row's first field and then insists on the exact number
 * of fields, so header, writer, reader and field count of a kind have to change together. Each
 * summary lists the skills, prints a grid with a column a skill, then gathers totals skill by
 * skill. Nothing is kept between calls.
 */
#include "tools/bot/SweepReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>

namespace bot {
namespace {

// Rounds to one decimal, in the CSV as well as in the tables, so a run read back carries its times
// only to a tenth: 41.27 becomes 41.3. The -1 of a run never hit is written as -1.0 and survives
// the round trip.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// One cell of the summary: "ok 118.0 s" for a completed run, "x 40.0 s" for a failed one, then health lost and
// the longest empty screen.
std::string Cell(const RunResult& run) {
  // The minus before the health is a fixed part of the text: three points lost show as "-3", none
  // as "-0".
  return std::string(run.completed ? "ok " : "x ") + Fixed(run.seconds) + " s, -" + std::to_string(run.healthLost) +
         ", " + Fixed(run.longestEmptySeconds) + " s empty";
}

// The tags stand in a row's first field, where a level's row has its number; a row with neither
// tag is read as a level's.
constexpr const char* kEndlessTag = "endless";
constexpr const char* kBonusTag = "bonus";
// Four leading fields and the five common ones make 9; an endless row adds its score for 10. A
// bonus row has a layout of its own with 11.
constexpr std::size_t kLevelFields = 9;
constexpr std::size_t kEndlessFields = 10;
constexpr std::size_t kBonusFields = 11;

// Tries each ending against its written name, so reading and writing cannot drift apart. An ending
// missing from this list would be written to a row but refused when read.
std::optional<RunEnd> RunEndNamed(const std::string& name) {
  for (RunEnd end : {RunEnd::Health, RunEnd::Slipped, RunEnd::TimeLimit}) {
    if (name == RunEndName(end)) return end;
  }
  return std::nullopt;
}

// The fields after the first four, alike in both kinds of row.
void WriteCommonFields(std::ostream& row, const RunResult& run) {
  row << ',' << Fixed(run.seconds) << ',' << run.kills << ',' << run.healthLost << ',' << Fixed(run.firstHitSecond)
      << ',' << Fixed(run.longestEmptySeconds);
}

// Skill and seed sit at 1 and 2 in both kinds of row; fields 0 and 3 differ between them and are
// left to the caller. The caller has to check the field count first and catch what the number
// conversions throw.
void ReadCommonFields(const std::vector<std::string>& fields, RunResult& run) {
  run.skill = fields[1];
  run.seed = std::stoull(fields[2]);
  run.seconds = std::stod(fields[4]);
  run.kills = std::stoi(fields[5]);
  run.healthLost = std::stoi(fields[6]);
  run.firstHitSecond = std::stod(fields[7]);
  run.longestEmptySeconds = std::stod(fields[8]);
}

// The level follows the tag here, which moves skill and seed one place on from where the other
// rows have them, so the common field helpers cannot serve.
void WriteBonusRow(std::ostream& row, const RunResult& run) {
  row << kBonusTag << ',' << run.level << ',' << run.skill << ',' << run.seed << ',' << run.pattern << ','
      << run.patternName << ',' << (run.completed ? 1 : 0) << ',' << Fixed(run.seconds) << ',' << run.diamonds << ','
      << run.diamondsOffered << ',' << Fixed(run.longestEmptySeconds);
}

// Relies on the caller for the count of fields and for catching a failed conversion.
RunResult ReadBonusRow(const std::vector<std::string>& fields) {
  RunResult run;
  run.bonus = true;
  run.level = std::stoi(fields[1]);
  run.skill = fields[2];
  run.seed = std::stoull(fields[3]);
  run.pattern = std::stoi(fields[4]);
  run.patternName = fields[5];
  run.completed = fields[6] == "1";
  run.seconds = std::stod(fields[7]);
  run.diamonds = std::stoi(fields[8]);
  run.diamondsOffered = std::stoi(fields[9]);
  run.longestEmptySeconds = std::stod(fields[10]);
  return run;
}

// Takes its own copy to sort, leaving the caller's order alone. An even count gives the upper of
// the two middle values, not their mean: 10, 20, 30, 40 gives 30. No values give zero.
template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The ending takes the place of ok or x, since an endless run is never completed.
std::string EndlessCell(const RunResult& run) {
  return std::string(RunEndName(run.end)) + " " + Fixed(run.seconds) + " s, " + std::to_string(run.kills) +
         " kills, score " + std::to_string(run.score) + ", -" + std::to_string(run.healthLost) + ", " +
         Fixed(run.longestEmptySeconds) + " s empty";
}

// "ok 41.2 s, 57 of 62, 1.3 s empty": the finish line reached (ok) or not (x), then the diamonds.
std::string BonusCell(const RunResult& run) {
  return std::string(run.completed ? "ok " : "x ") + Fixed(run.seconds) + " s, " + std::to_string(run.diamonds) +
         " of " + std::to_string(run.diamondsOffered) + ", " + Fixed(run.longestEmptySeconds) + " s empty";
}

// A row of the bonus summary: the flight before a level, with one of its patterns.
struct FlightRow {
  int level = 0;
  int pattern = 0;
  std::string name;
  // Orders the grid's rows by level, then by pattern number, and makes runs that agree in all
  // three fields share a row.
  bool operator<(const FlightRow& other) const {
    return std::tie(level, pattern, name) < std::tie(other.level, other.pattern, other.name);
  }
  // Writes two table cells with the bar between them, which is why the bonus grid asks for two
  // lead columns.
  friend std::ostream& operator<<(std::ostream& out, const FlightRow& row) {
    return out << row.level << " | " << row.pattern << ' ' << row.name;
  }
};

FlightRow FlightRowOf(const RunResult& run) { return {run.level, run.pattern, run.patternName}; }

// A summary's title, the command that repeats it, and what each cell holds.
void WriteHeading(std::ostream& out, const char* title, const std::string& command, const char* legend) {
  out << "# " << title << "\n\n`" << command << "`\n\nEach cell: " << legend << "\n\n";
}

// Skills keep the order in which they first appear in the runs, and that becomes the order of the
// columns and of the totals.
std::vector<std::string> SkillsInOrder(const std::vector<RunResult>& runs) {
  std::vector<std::string> skills;
  for (const RunResult& run : runs) {
    if (std::find(skills.begin(), skills.end(), run.skill) == skills.end()) skills.push_back(run.skill);
  }
  return skills;
}

// The runs of one skill, in their order.
std::vector<const RunResult*> RunsOf(const std::vector<RunResult>& runs, const std::string& skill) {
  std::vector<const RunResult*> of;
  for (const RunResult& run : runs) {
    if (run.skill == skill) of.push_back(&run);
  }
  return of;
}

// The rest of a table whose first `leadColumns` header cells are written: a column a skill, a row for each value
// `rowOf` gives a run (written as that many cells), each cell `cellOf` the run.
template <class RowOf, class CellOf>
void WriteRunGrid(std::ostream& out, const std::vector<RunResult>& runs, const std::vector<std::string>& skills,
                  RowOf rowOf, CellOf cellOf, int leadColumns = 1) {
  // The map sorts the rows by whatever `rowOf` returns, so that type needs both an ordering and a
  // stream operator.
  std::map<std::invoke_result_t<RowOf, const RunResult&>, std::map<std::string, const RunResult*>> rows;
  // A later run with the same row and skill replaces the earlier one in the grid, for instance two
  // seeds of one level; the totals under the grid still count both.
  for (const RunResult& run : runs) rows[rowOf(run)][run.skill] = &run;
  // Continues the header line the caller has opened, so `leadColumns` has to equal the cells
  // already on it or the rule below will not line up.
  for (const std::string& skill : skills) out << ' ' << skill << " |";
  out << "\n|";
  for (int i = 0; i < leadColumns; ++i) out << "---|";
  for (std::size_t i = 0; i < skills.size(); ++i) out << "---|";
  out << '\n';
  for (const auto& [row, cells] : rows) {
    out << "| " << row << " |";
    for (const std::string& skill : skills) {
      const auto it = cells.find(skill);
      out << ' ' << (it == cells.end() ? std::string("") : cellOf(*it->second)) << " |";
    }
    out << '\n';
  }
}

}  // namespace

std::string SweepReport::EndlessCsvHeader() {
  return "mode,skill,seed,ended_by,seconds,kills,health_lost,first_hit_second,longest_empty_seconds,score";
}

std::string SweepReport::BonusCsvHeader() {
  return "mode,level,skill,seed,pattern,pattern_name,completed,seconds,diamonds,diamonds_offered,"
         "longest_empty_seconds";
}

std::string SweepReport::CsvHeader() {
  return "level,skill,seed,completed,seconds,kills,health_lost,first_hit_second,longest_empty_seconds";
}

// The bonus flag is looked at first, then the endless one. The row comes without a line break.
std::string SweepReport::CsvRow(const RunResult& run) {
  std::ostringstream row;
  if (run.bonus) {
    WriteBonusRow(row, run);
  } else if (run.endless) {
    row << kEndlessTag << ',' << run.skill << ',' << run.seed << ',' << RunEndName(run.end);
    WriteCommonFields(row, run);
    row << ',' << run.score;
  } else {
    row << run.level << ',' << run.skill << ',' << run.seed << ',' << (run.completed ? 1 : 0);
    WriteCommonFields(row, run);
  }
  return row.str();
}

// Fills `run` only when the whole row is good; on false it is left as it was. Fields are split at
// every comma with no quoting, so skill and pattern names must not contain one. An empty line
// fails on its count.
bool SweepReport::ParseCsvRow(const std::string& line, RunResult& run) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  const bool endless = !fields.empty() && fields[0] == kEndlessTag;
  const bool bonus = !fields.empty() && fields[0] == kBonusTag;
  // The endless and bonus headers start with "mode", no tag, so they are measured against 9 fields
  // and turned away. The level header does have 9 and fails later, when "seed" will not convert.
  if (fields.size() != (endless ? kEndlessFields : bonus ? kBonusFields : kLevelFields)) return false;
  try {
    if (bonus) {
      run = ReadBonusRow(fields);
      return true;
    }
    RunResult parsed;
    parsed.endless = endless;
    ReadCommonFields(fields, parsed);
    if (endless) {
      const std::optional<RunEnd> end = RunEndNamed(fields[3]);
      if (!end) return false;
      parsed.end = *end;
      parsed.score = std::stoll(fields[9]);
    } else {
      parsed.level = std::stoi(fields[0]);
      parsed.completed = fields[3] == "1";
    }
    // Assigned last, after every conversion that can throw.
    run = parsed;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::string SweepReport::Markdown(const std::vector<RunResult>& runs, const std::string& command) {
  const std::vector<std::string> skills = SkillsInOrder(runs);
  std::ostringstream out;
  WriteHeading(out, "Autoplay sweep", command,
               "completed (ok) or not (x), seconds played, health lost, longest stretch without an enemy on the "
               "screen.");
  out << "| level |";
  WriteRunGrid(out, runs, skills, [](const RunResult& run) { return run.level; }, Cell);
  out << "\n| skill | completed | median seconds |\n|---|---|---|\n";
  for (const std::string& skill : skills) {
    std::vector<double> seconds;
    int completed = 0;
    for (const RunResult* run : RunsOf(runs, skill)) {
      // Failed runs count towards the median too, with the time until they ended.
      seconds.push_back(run->seconds);
      completed += run->completed ? 1 : 0;
    }
    out << "| " << skill << " | " << completed << " of " << seconds.size() << " | " << Fixed(Median(seconds))
        << " |\n";
  }
  return out.str();
}

std::string SweepReport::EndlessMarkdown(const std::vector<RunResult>& runs, const std::string& command) {
  const std::vector<std::string> skills = SkillsInOrder(runs);
  std::ostringstream out;
  WriteHeading(out, "Autoplay endless sweep", command,
               "how the run ended (health, slipped: too many enemies slipped past, time: the time limit), seconds "
               "survived, kills, the score, health lost, longest stretch without an enemy on the screen.");
  out << "| seed |";
  WriteRunGrid(out, runs, skills, [](const RunResult& run) { return run.seed; }, EndlessCell);
  out << "\n| skill | median seconds | median score | ended by health / slipped / time | longest empty |\n"
         "|---|---|---|---|---|\n";
  for (const std::string& skill : skills) {
    std::vector<double> seconds;
    std::vector<std::int64_t> scores;
    std::map<RunEnd, int> ends;
    double longestEmpty = 0.0;
    for (const RunResult* run : RunsOf(runs, skill)) {
      seconds.push_back(run->seconds);
      scores.push_back(run->score);
      // An ending no run came to is created as 0 when it is printed below, so all three counts
      // always appear.
      ++ends[run->end];
      longestEmpty = std::max(longestEmpty, run->longestEmptySeconds);
    }
    out << "| " << skill << " | " << Fixed(Median(seconds)) << " | " << Median(scores) << " | "
        << ends[RunEnd::Health] << " / " << ends[RunEnd::Slipped] << " / " << ends[RunEnd::TimeLimit] << " | "
        << Fixed(longestEmpty) << " s |\n";
  }
  return out.str();
}

std::string SweepReport::BonusMarkdown(const std::vector<RunResult>& runs, const std::string& command) {
  const std::vector<std::string> skills = SkillsInOrder(runs);
  std::ostringstream out;
  WriteHeading(out, "Autoplay bonus flights", command,
               "the finish line reached (ok) or not (x), seconds flown, diamonds collected of those the pattern lays "
               "out, longest stretch without a diamond on the screen.");
  out << "| before level | pattern |";
  WriteRunGrid(out, runs, skills, FlightRowOf, BonusCell, 2);
  out << "\n| skill | finished | diamonds collected | median seconds | longest empty |\n|---|---|---|---|---|\n";
  for (const std::string& skill : skills) {
    const std::vector<const RunResult*> flights = RunsOf(runs, skill);
    int finished = 0;
    int diamonds = 0;
    int offered = 0;
    std::vector<double> seconds;
    double longestEmpty = 0.0;
    for (const RunResult* run : flights) {
      finished += run->completed ? 1 : 0;
      diamonds += run->diamonds;
      offered += run->diamondsOffered;
      seconds.push_back(run->seconds);
      longestEmpty = std::max(longestEmpty, run->longestEmptySeconds);
    }
    // A share of the pooled totals, not a mean of each flight's share: 10 of 10 and 0 of 30 give
    // 25.0 %, not 50. Starting from 100.0 keeps the division out of whole numbers, and nothing
    // offered gives 0.
    const double share = offered > 0 ? 100.0 * diamonds / offered : 0.0;
    out << "| " << skill << " | " << finished << " of " << flights.size() << " | " << diamonds << " of " << offered
        << " (" << Fixed(share) << " %) | " << Fixed(Median(seconds)) << " | " << Fixed(longestEmpty) << " s |\n";
  }
  return out.str();
}

std::string SweepReport::ReplayCommand(const RunResult& run, const std::string& levelsFile) {
  std::string command =
      std::string("autoplay_bot ") + (run.bonus ? "--bonus " : "") + "--levels " + std::to_string(run.level);
  // Names the pattern that was flown, as the level alone does not tell which of its patterns the
  // row is about.
  if (run.bonus) command += " --patterns " + std::to_string(run.pattern);
  command += " --skills " + run.skill + " --seed " + std::to_string(run.seed);
  if (!levelsFile.empty()) command += " --table " + levelsFile;
  return command;
}

}  // namespace bot
