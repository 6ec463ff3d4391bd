// Plays levels, endless runs or bonus flights headless with a bot and writes what came of it:
//   autoplay_bot [--levels 1-60] [--skills beginner,medium,expert] [--seed S] [--jobs N] [--table FILE]
//                [--csv FILE] [--markdown FILE] [--chart FILE.png] [--most-seconds N] [--expect-complete] [--trace]
//                [--trace-every N]
//   autoplay_bot --endless [--skills ...] [--seed S] [--jobs N] [--csv FILE] [--markdown FILE] [--most-seconds N]
//                [--trace] [--trace-every N]
//   autoplay_bot --bonus [--levels 4,8,14,18,27] [--patterns drawn|all|1-6] [--skills ...] [--seed S] [--jobs N]
//                [--table FILE] [--csv FILE] [--markdown FILE] [--most-seconds N] [--expect-complete] [--trace]
//                [--trace-every N]
// Prints the command that repeats the sweep, then one CSV row a run. With --expect-complete it exits 1 when a
// run did not complete its level (or flight); bad arguments exit 2, a table that does not load exits 1.

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/endless/EndlessSettingsLoader.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/play/SceneRoutes.h"
#include "tools/bot/BotSkill.h"
#include "tools/bot/CurveChart.h"
#include "tools/bot/LevelRun.h"
#include "tools/bot/SweepReport.h"

namespace {

// Turns the command line into a list of independent runs, plays them and reports the results.
// Parse fills Arguments, and Run or RunEndless loads the game data and builds one Job for each
// combination to play. Sweep then plays the jobs, either in this process or through
// PlayInChildren, and writes the CSV and Markdown. Results keep the order of the jobs however many
// run at once. The loaded data is only borrowed by the sweep, so it has to stay alive until the
// sweep returns.
struct Arguments {
  std::vector<int> levels;
  std::vector<bot::BotSkill> skills;
  // The texts are kept beside the parsed lists so that CommandOf can repeat the selection as it
  // was given.
  std::string levelsText = "1-60";
  std::string skillsText = "beginner,medium,expert";
  std::uint64_t seed = 1;
  int jobs = 1;
  // CommandOf leaves out --most-seconds when it equals this default, so the two numbers have to
  // change together.
  double mostSeconds = 300.0;
  std::string table;
  std::string csv;
  std::string markdown;
  std::string chart;
  bool expectComplete = false;
  bool endless = false;
  bool bonus = false;
  // A bonus flight's patterns, numbered from 1; 0 flies the one the scene draws.
  std::vector<int> patterns;
  // Stays text until Run has loaded the table, because the number of patterns is known only then.
  std::string patternsText = "drawn";
  bool patternsGiven = false;
  // Tells a typed --levels from the default text: --endless refuses even a typed 1-60, and --bonus
  // fills in its own list when nothing was typed.
  bool levelsGiven = false;
  bool trace = false;
  int traceEvery = 30;
};

// Accepts the text only when the number uses up all of it, so "12x" fails because parsing stops at
// the x. Leading spaces and a plus sign fail too, as does a minus for an unsigned type. `value`
// may have been changed even when the result is false.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// An empty part in the middle is kept and one at the end is not: "1,,3" gives three parts, "1,3,"
// gives two, and an empty text gives none.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// "1-5,9,12-14": numbers in the order given, each within 1..most.
bool ParseRanges(const std::string& text, int most, std::vector<int>& numbers) {
  for (const std::string& part : Split(text)) {
    // Splits at the first dash, so "12-14" gives 12 and 14. "-5" fails on its empty left side, and
    // "1-2-3" fails because "2-3" is no number.
    const std::size_t dash = part.find('-');
    int first = 0;
    int last = 0;
    if (dash == std::string::npos) {
      if (!ParseNumber(part, first)) return false;
      last = first;
    } else if (!ParseNumber(part.substr(0, dash), first) || !ParseNumber(part.substr(dash + 1), last)) {
      return false;
    }
    // Checked before the loop, which keeps a range such as 1-2000000000 from filling memory.
    // Repeated numbers are kept, so "4,4" plays level 4 twice.
    if (first < 1 || last > most || first > last) return false;
    for (int number = first; number <= last; ++number) numbers.push_back(number);
  }
  return !numbers.empty();
}

bool ParseLevels(const std::string& text, std::vector<int>& levels) {
  return ParseRanges(text, game::LevelData::kLevelCount, levels);
}

// The levels a bonus flight comes before.
std::string FlightLevels() {
  std::string levels;
  for (int level = 1; level <= game::LevelData::kLevelCount; ++level) {
    // Parse checks given levels with this same test, so the list built here is one that --bonus
    // accepts.
    if (!game::scene_routes::HasBonusAfter(level)) continue;
    if (!levels.empty()) levels += ',';
    levels += std::to_string(level);
  }
  return levels;
}

// "drawn" (the scene's own draw), "all" (1 to `count`), or numbers and ranges within 1..count.
bool ParsePatterns(const std::string& text, int count, std::vector<int>& patterns) {
  // Run passes in a list that already holds 0; without the clear, that drawn pattern would be
  // flown in addition to the ones asked for.
  patterns.clear();
  if (text == "drawn") {
    patterns = {0};
    return true;
  }
  if (text == "all") {
    for (int number = 1; number <= count; ++number) patterns.push_back(number);
    return count > 0;
  }
  return ParseRanges(text, count, patterns);
}

// Fails on the first name BotSkill does not know, and on an empty list. Order and repeats are
// kept, since they become the order of the sweep.
bool ParseSkills(const std::string& text, std::vector<bot::BotSkill>& skills) {
  for (const std::string& name : Split(text)) {
    auto skill = bot::BotSkill::Named(name);
    if (!skill) return false;
    skills.push_back(*skill);
  }
  return !skills.empty();
}

// Prints the reason and the help, then returns the exit status for bad arguments, so callers can
// return its result directly.
int Usage(const std::string& why) {
  std::cerr
      << "autoplay_bot: " << why << "\n"
      << "usage: autoplay_bot [--levels 1-60] [--skills beginner,medium,expert,still,idle] [--seed S] "
         "[--jobs N] [--table FILE] [--csv FILE] [--markdown FILE] [--chart FILE.png] [--most-seconds N] "
         "[--expect-complete] [--trace] [--trace-every N]\n"
         "       autoplay_bot --endless [--skills ...] [--seed S] [--jobs N] [--csv FILE] [--markdown FILE] "
         "[--most-seconds N] [--trace] [--trace-every N]\n"
         "       autoplay_bot --bonus [--levels 4,8,14,18,27] [--patterns drawn|all|1-6] [--skills ...] [--seed S] "
         "[--jobs N] [--table FILE] [--csv FILE] [--markdown FILE] [--most-seconds N] [--expect-complete] "
         "[--trace] [--trace-every N]\n"
         "--endless plays one endless run a skill at the seed, until the game over or --most-seconds; it has "
         "no levels, so --levels, --table, --chart and --expect-complete are refused with it.\n"
         "--bonus flies the bonus flight before each of --levels (by default all of them: "
      << FlightLevels()
      << "; any other level is refused) at each skill, to the finish line or --most-seconds. --patterns "
         "drawn (the default) flies the pattern the flight draws from the seed, all or numbers such as 1-3,5 "
         "fly those patterns each; --chart is refused with it.\n";
  return 2;
}

// Returns an empty string, or why the arguments are refused.
std::string Parse(const std::vector<std::string>& args, Arguments& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--expect-complete") {
      out.expectComplete = true;
      continue;
    }
    if (name == "--trace") {
      out.trace = true;
      continue;
    }
    if (name == "--endless") {
      out.endless = true;
      continue;
    }
    if (name == "--bonus") {
      out.bonus = true;
      continue;
    }
    // The flags without a value have been dealt with above, so whatever remains takes the next
    // argument as it stands: "--csv --trace" names a file "--trace" and does not turn tracing on.
    if (i + 1 >= args.size()) return name + " needs a value";
    const std::string& value = args[++i];
    bool ok = true;
    if (name == "--levels") {
      out.levelsText = value;
      out.levelsGiven = true;
    } else if (name == "--skills") {
      out.skillsText = value;
    } else if (name == "--patterns") {
      out.patternsText = value;
      out.patternsGiven = true;
    } else if (name == "--seed") {
      ok = ParseNumber(value, out.seed);
    } else if (name == "--jobs") {
      ok = ParseNumber(value, out.jobs) && out.jobs >= 1 && out.jobs <= 64;
    } else if (name == "--most-seconds") {
      ok = ParseNumber(value, out.mostSeconds) && out.mostSeconds > 0.0;
    } else if (name == "--trace-every") {
      ok = ParseNumber(value, out.traceEvery) && out.traceEvery >= 1;
      // Giving an interval turns tracing on by itself, without --trace.
      out.trace = true;
    } else if (name == "--table") {
      out.table = value;
    } else if (name == "--csv") {
      out.csv = value;
    } else if (name == "--markdown") {
      out.markdown = value;
    } else if (name == "--chart") {
      out.chart = value;
    } else {
      return "unknown option " + name;
    }
    // An empty value is refused for every option that takes one, so an empty path further on means
    // that the option was not given.
    if (!ok || value.empty()) return name + " does not take \"" + value + "\"";
  }
  // Conflicts are checked after the loop, so the order of the options makes no difference.
  if (out.endless && (out.levelsGiven || !out.table.empty() || !out.chart.empty() || out.expectComplete))
    return "--endless plays no levels: it takes no --levels, --table, --chart or --expect-complete";
  if (out.bonus && out.endless) return "--bonus and --endless are two sweeps: give one of them";
  if (out.patternsGiven && !out.bonus) return "--patterns goes with --bonus";
  if (out.bonus && !out.chart.empty()) return "--bonus draws no chart: it takes no --chart";
  // Has to come before the levels are parsed: the default 1-60 includes levels without a flight,
  // which the loop below would refuse. It also makes CommandOf print the levels that are really
  // flown.
  if (out.bonus && !out.levelsGiven) out.levelsText = FlightLevels();
  if (!ParseLevels(out.levelsText, out.levels)) return "--levels expects levels 1..60 such as 1-5,9";
  for (int level : out.levels) {
    if (out.bonus && !game::scene_routes::HasBonusAfter(level))
      return "--bonus flies the flights before levels " + FlightLevels() + ": level " + std::to_string(level) +
             " has none";
  }
  if (!ParseSkills(out.skillsText, out.skills)) return "--skills expects beginner, medium, expert, still or idle";
  return "";
}

// Builds the command from the options that select what is played. The number of jobs, the output
// files, tracing and --expect-complete are left out.
std::string CommandOf(const Arguments& a) {
  std::ostringstream command;
  command << "autoplay_bot";
  if (a.endless) {
    command << " --endless";
  } else {
    if (a.bonus) command << " --bonus";
    command << " --levels " << a.levelsText;
  }
  if (a.bonus) command << " --patterns " << a.patternsText;
  command << " --skills " << a.skillsText << " --seed " << a.seed;
  if (!a.table.empty()) command << " --table " << a.table;
  if (a.mostSeconds != 300.0) command << " --most-seconds " << a.mostSeconds;
  return command.str();
}

struct Job {
  int level;
  bot::BotSkill skill;
  int pattern = 0;  // a bonus flight's
};

// What a sweep plays: a level of the table, the flight before it, or an endless run.
struct Content {
  // Borrowed pointers: an endless sweep sets `endless` and leaves `table` null, while levels and
  // flights do the opposite.
  const game::LevelData* table = nullptr;
  const game::EndlessSettings* endless = nullptr;
  bool bonus = false;
};

// Copies the arguments and the job into the settings of one run. The endless case is tested first
// because `table` is null there.
bot::RunResult Play(const Content& content, const Arguments& a, const Job& job) {
  bot::RunSettings settings;
  settings.level = job.level;
  settings.pattern = job.pattern;
  settings.skill = job.skill;
  settings.seed = a.seed;
  settings.mostSeconds = a.mostSeconds;
  settings.trace = a.trace;
  settings.traceEvery = a.traceEvery;
  if (content.endless) return bot::PlayEndless(*content.endless, settings);
  return content.bonus ? bot::PlayBonus(*content.table, settings) : bot::PlayLevel(*content.table, settings);
}

// Each run in a child process of its own, `jobs` at a time; the child hands back its CSV row through a pipe.
// Runs are independent and deterministic, so the results do not depend on the number of jobs.
bool PlayInChildren(const Content& content, const Arguments& a, const std::vector<Job>& jobs,
                    std::vector<bot::RunResult>& results) {
  struct Child {
    pid_t pid;
    // The parent's read end, which it closes once the row has been read.
    int pipe;
    std::size_t job;
  };
  std::vector<Child> running;
  std::size_t next = 0;
  // Sized in advance because each row is parsed into the slot of its job index, not appended.
  results.resize(jobs.size());
  bool ok = true;
  while (next < jobs.size() || !running.empty()) {
    // Starts children until `jobs` are running or nothing is left to start.
    while (next < jobs.size() && static_cast<int>(running.size()) < a.jobs) {
      int fds[2];
      if (pipe(fds) != 0) return false;
      // Output still buffered at the fork would be copied into the child and could be printed a
      // second time from there.
      std::cout << std::flush;
      const pid_t pid = fork();
      if (pid < 0) return false;
      if (pid == 0) {
        close(fds[0]);
        // The child works on its own copy of memory, so `next` still names its job here although
        // the parent moves on after the fork.
        const std::string row = bot::SweepReport::CsvRow(Play(content, a, jobs[next])) + "\n";
        const bool written = write(fds[1], row.data(), row.size()) == static_cast<ssize_t>(row.size());
        // Leaves without running the exit handlers and static destructors that the child inherited
        // from the parent.
        _exit(written ? 0 : 1);
      }
      // The parent has to give up its write end, or the read below would never see the end of the
      // data. Closing it now also keeps later children from inheriting it.
      close(fds[1]);
      running.push_back({pid, fds[0], next++});
    }
    // Collects the oldest child first, which keeps the printed rows in job order. With two jobs,
    // the third run starts once the first has been collected, even if the second finished earlier.
    Child child = running.front();
    running.erase(running.begin());
    std::string text;
    char buffer[512];
    // Reads until the child closes its end, and only then waits for it; waiting first could hang
    // if a child were blocked on a full pipe.
    for (ssize_t n; (n = read(child.pipe, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    close(child.pipe);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // Success is judged by whether a row can be parsed, not by the exit status. A child that died
    // is reported and the remaining runs go on.
    if (!bot::SweepReport::ParseCsvRow(text, results[child.job])) {
      const std::string what = a.endless ? "the endless run"
                                         : (a.bonus ? "the flight before level " : "the run of level ") +
                                               std::to_string(jobs[child.job].level);
      std::cerr << "autoplay_bot: " << what << " (" << jobs[child.job].skill.name << ") ended without a result\n";
      ok = false;
      continue;
    }
    std::cout << text << std::endl;
  }
  return ok;
}

// Replaces a file that already exists. A path that cannot be opened leaves the stream failed,
// which the test after the write catches.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  if (file) return true;
  std::cerr << "autoplay_bot: cannot write " << path << "\n";
  return false;
}

// Collects the boss levels as numbers from 1, for the chart to tell them apart from the rest.
std::set<int> BossLevels(const game::LevelData& table) {
  std::set<int> levels;
  for (int level = 1; level <= game::LevelData::kLevelCount; ++level) {
    if (table.Level(level).isBossLevel) levels.insert(level);
  }
  return levels;
}

// Plays the jobs and writes the CSV and Markdown; false when a run or a file failed.
bool Sweep(const Content& content, const Arguments& a, const std::vector<Job>& jobs,
           std::vector<bot::RunResult>& results) {
  const std::string command = CommandOf(a);
  const std::string header = a.endless ? bot::SweepReport::EndlessCsvHeader()
                             : a.bonus ? bot::SweepReport::BonusCsvHeader()
                                       : bot::SweepReport::CsvHeader();
  // The command goes out as a # line ahead of the header, and the flush makes both visible before
  // the first run has finished.
  std::cout << "# " << command << "\n" << header << std::endl;
  bool ok = true;
  if (a.jobs == 1) {
    for (const Job& job : jobs) {
      // Appends, while PlayInChildren resizes and fills by index, so callers have to pass in an
      // empty `results`.
      results.push_back(Play(content, a, job));
      std::cout << bot::SweepReport::CsvRow(results.back()) << std::endl;
    }
  } else {
    ok = PlayInChildren(content, a, jobs, results);
  }
  std::string csv = header + "\n";
  for (const bot::RunResult& run : results) csv += bot::SweepReport::CsvRow(run) + "\n";
  // WriteFile stands before `&& ok` so that the file is still written after a failed run; the
  // other way round, the call would be skipped.
  if (!a.csv.empty()) ok = WriteFile(a.csv, csv) && ok;
  const std::string markdown = a.endless ? bot::SweepReport::EndlessMarkdown(results, command)
                               : a.bonus ? bot::SweepReport::BonusMarkdown(results, command)
                                         : bot::SweepReport::Markdown(results, command);
  if (!a.markdown.empty()) ok = WriteFile(a.markdown, markdown) && ok;
  return ok;
}

int RunEndless(const Arguments& a) {
  const game::EndlessSettingsLoader::Result loaded =
      game::EndlessSettingsLoader::LoadFile(game::EndlessSettingsLoader::DefaultPath());
  if (!loaded.settings) {
    std::cerr << loaded.error << "\n";
    return 1;
  }
  std::vector<Job> jobs;
  // One run for each skill; the level is 0 because an endless run has none.
  for (const bot::BotSkill& skill : a.skills) jobs.push_back({0, skill});
  std::vector<bot::RunResult> results;
  return Sweep({nullptr, &*loaded.settings}, a, jobs, results) ? 0 : 1;
}

int Run(const Arguments& a) {
  if (a.endless) return RunEndless(a);
  // An empty table path means --table was not given, since Parse refuses an empty value.
  const std::string path = a.table.empty() ? game::LevelDataLoader::DefaultPath() : a.table;
  const game::LevelDataLoader::Result loaded = game::LevelDataLoader::LoadFile(path);
  if (!loaded.levelData) {
    std::cerr << loaded.error << "\n";
    return 1;
  }
  const game::LevelData& table = *loaded.levelData;

  // A plain level sweep keeps this single 0, so the innermost loop below runs once for each level.
  std::vector<int> patterns = {0};
  if (a.bonus) {
    // The upper limit for --patterns comes from the loaded table, so a bad pattern is refused only
    // here, after loading but before anything is played.
    const int count = static_cast<int>(bot::ReadFlightLayout(table).patternNames.size());
    if (!ParsePatterns(a.patternsText, count, patterns))
      return Usage("--patterns expects drawn, all, or patterns 1.." + std::to_string(count) + " such as 1-3,5");
  }
  std::vector<Job> jobs;
  // The skill changes slowest and the pattern fastest: 2 skills, 3 levels and 2 patterns give 12
  // jobs, the first six of them for the first skill.
  for (const bot::BotSkill& skill : a.skills) {
    for (int level : a.levels) {
      for (int pattern : patterns) jobs.push_back({level, skill, pattern});
    }
  }
  std::vector<bot::RunResult> results;
  bool ok = Sweep({&table, nullptr, a.bonus}, a, jobs, results);
  // Drawn even when the sweep reported a failure; a chart that cannot be written adds to the
  // failure and does not hide it.
  if (!a.chart.empty()) {
    std::string error;
    if (!bot::CurveChart::Draw(results, BossLevels(table), a.chart, error)) {
      std::cerr << "autoplay_bot: cannot write " << a.chart << ": " << error << "\n";
      ok = false;
    }
  }
  if (!ok) return 1;
  if (a.expectComplete) {
    bool allCompleted = true;
    // Goes through every run before failing, so each incomplete one is listed with the command
    // that replays it.
    for (const bot::RunResult& run : results) {
      if (run.completed) continue;
      allCompleted = false;
      std::cout << "not completed: " << (run.bonus ? "the flight before level " : "level ") << run.level << " ("
                << run.skill << "), replay with: " << bot::SweepReport::ReplayCommand(run, a.table) << "\n";
    }
    if (!allCompleted) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  // An empty reason means the arguments were accepted; otherwise the reason is printed above the
  // usage text and the exit status is 2.
  if (const std::string why = Parse(std::vector<std::string>(argv + 1, argv + argc), arguments); !why.empty()) {
    return Usage(why);
  }
  return Run(arguments);
}
