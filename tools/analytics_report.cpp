// Where players stop: analytics_report [--png CHART.png] ANALYTICS.sqlite
//
// Reads the events the game keeps in analytics.sqlite (its data directory) and prints, for each of the levels
// 1..60, how often it was started, completed and failed and its completion rate (completions per start), then how
// often endless runs reached each interval event (30 s, 1, 2, 3, 4 and 5 minutes). With --png it also draws both as
// a chart: the drop-off curve over the levels and the endless-interval reach. Counts come from the engine channel,
// which every install sends; the analytics service's channel repeats the same moments on some installs only.
//
// The file is opened read-only, so the report can run while the game plays. Exit status: 0 done, 1 the file
// cannot be read as analytics or the chart cannot be written, 2 bad arguments.

#include <cairo.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ChartDrawing.h"

namespace {

// Turns the stored events into one Report of counts, then shows that Report as text and, on
// request, as a picture. Run checks the arguments, and Read goes through the database row by row
// and hands usable rows to Count, which adds to the tallies. The printing and drawing code works
// from the finished Report alone, so the database is already closed when output starts. Levels are
// numbered from 1 in events and output but stored from index 0.
constexpr int kLevelCount = 60;
constexpr const char* kEngineChannel = "engine";

struct LevelCounts {
  std::int64_t starts = 0;
  std::int64_t completions = 0;
  std::int64_t fails = 0;
};

struct Interval {
  const char* event;
  const char* label;
};
// The position here is also the index into Report::intervals, the row in the printed list and the
// bar in the chart, so reordering moves all of them together.
constexpr std::array<Interval, 6> kIntervals = {{{"endlessMode_30sec", "30 s"},
                                                 {"endlessMode_1min", "1 min"},
                                                 {"endlessMode_2min", "2 min"},
                                                 {"endlessMode_3min", "3 min"},
                                                 {"endlessMode_4min", "4 min"},
                                                 {"endlessMode_5min", "5 min"}}};

struct Report {
  std::array<LevelCounts, kLevelCount> levels{};
  // Sized from kIntervals so that the two stay in step; the braces start the counts at zero.
  std::array<std::int64_t, kIntervals.size()> intervals{};
};

// The level an event names in its value, when it is one of 1..60.
std::optional<int> LevelOf(const nlohmann::json& values, const char* key) {
  const auto found = values.find(key);
  // The value must be a JSON integer: 12 passes, while "12" and 12.0 are turned away.
  if (found == values.end() || !found->is_number_integer()) return std::nullopt;
  // Taken as 64 bits and range-checked before it is narrowed, so a huge number cannot wrap round
  // into 1..60.
  const auto level = found->get<std::int64_t>();
  if (level < 1 || level > kLevelCount) return std::nullopt;
  return static_cast<int>(level);
}

// Engine event names carry the sender's version code after a fixed stem: "level_start_vc2", "levelFail_vc2".
void Count(Report& report, std::string_view name, const nlohmann::json& values) {
  // Finds the counters of the level named under `key`, level 1 at index 0 and level 60 at index
  // 59. Null means there is no usable level, and the event is then left out of the tallies.
  const auto at = [&](const char* key) -> LevelCounts* {
    const std::optional<int> level = LevelOf(values, key);
    return level ? &report.levels[static_cast<std::size_t>(*level - 1)] : nullptr;
  };
  if (name.starts_with("level_start")) {
    if (LevelCounts* level = at("level_index")) ++level->starts;
  } else if (name.starts_with("level_complete")) {
    if (LevelCounts* level = at("level_index")) ++level->completions;
  } else if (name.starts_with("levelFail")) {
    // Fail events differ from the other two both in the spelling of the stem and in the key that
    // holds the level.
    if (LevelCounts* level = at("level_fail_")) ++level->fails;
  }
  // Interval names are compared whole, not by stem, and none of them begins like a level event, so
  // one event adds to at most one counter.
  for (std::size_t i = 0; i < kIntervals.size(); ++i) {
    if (name == kIntervals[i].event) ++report.intervals[i];
  }
}

// Gives the full tallies or nothing: on failure `error` holds SQLite's message and counts gathered
// so far are dropped. Rows that lack a name or a JSON object are skipped without failing the read.
std::optional<Report> Read(const std::string& file, std::string& error) {
  sqlite3* db = nullptr;
  // SQLite usually hands back a handle even when opening fails; the message is read from it, and
  // it still has to be closed.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_stmt* statement = nullptr;
  // SQLite reads the file lazily, so a file that is no database, or has no events table, tends to
  // show up here and not at the open.
  if (sqlite3_prepare_v2(db, "SELECT name, values_json FROM events WHERE channel = ?1 ORDER BY id", -1, &statement,
                         nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  // SQLITE_STATIC makes SQLite keep the pointer without copying, which is fine for a string
  // literal that outlives the statement.
  sqlite3_bind_text(statement, 1, kEngineChannel, -1, SQLITE_STATIC);
  Report report;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // Both pointers belong to the statement and last until the next step, so the row has to be
    // fully used within this pass.
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    if (name == nullptr || text == nullptr) continue;
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // check below drops it.
    const nlohmann::json values = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (values.is_object()) Count(report, name, values);
  }
  // The loop ends on SQLITE_DONE or on an error. The message has to be copied before the statement
  // and the connection are released.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  if (rc != SQLITE_DONE) return std::nullopt;
  return report;
}

// Completions per start as a percentage, so 3 of 4 gives "75.0%". A level without starts gives "-"
// instead of a division by zero, and more completions than starts gives a rate above 100%.
std::string Rate(const LevelCounts& level) {
  if (level.starts == 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%",
                100.0 * static_cast<double>(level.completions) / static_cast<double>(level.starts));
  return text;
}

void Print(const Report& report) {
  std::printf("%5s %8s %12s %6s %6s\n", "level", "starts", "completions", "fails", "rate");
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelCounts& level = report.levels[static_cast<std::size_t>(i)];
    std::printf("%5d %8lld %12lld %6lld %6s\n", i + 1, static_cast<long long>(level.starts),
                static_cast<long long>(level.completions), static_cast<long long>(level.fails), Rate(level).c_str());
  }
  std::printf("\nendless interval reached\n");
  for (std::size_t i = 0; i < kIntervals.size(); ++i) {
    std::printf("%8s %8lld\n", kIntervals[i].label, static_cast<long long>(report.intervals[i]));
  }
}

// ---------------------------------------------------------------- the chart

constexpr int kWidth = 1200;
constexpr int kHeight = 1000;

// A plot area in pixels. Cairo's y grows downward, so Bottom() is the larger y and values are
// drawn by subtracting from it.
struct Box {
  double left, top, width, height;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// A round top for an axis, 1, 2, 4, 5 or 8 times a power of ten, at least `value` (and at least 1), so its
// quarters are round too.
double NiceTop(double value) {
  // Also keeps zero away from the logarithm and gives callers a top they can divide by when there
  // are no events.
  if (value <= 1.0) return 1.0;
  // The power of ten at or below the value: for 37 it is 10, the steps try 10, 20 and 40, and 40
  // is returned, with grid lines at 10, 20, 30 and 40.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : {1.0, 2.0, 4.0, 5.0, 8.0, 10.0}) {
    if (step * power >= value) return step * power;
  }
  return 10.0 * power;
}

using chart::SetColor;
using chart::Text;

// Draws the title, five grid lines with their labels, and the two axis lines. Callers run it
// before their data so that curves and bars lie over the grid.
void Axes(cairo_t* cr, const Box& box, double top, const std::string& title) {
  SetColor(cr, 0x222222);
  Text(cr, title, box.left, box.top - 18, 22);
  for (int i = 0; i <= 4; ++i) {
    const double y = box.Bottom() - box.height * i / 4.0;
    SetColor(cr, 0xDDDDDD);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, box.left, y);
    cairo_line_to(cr, box.Right(), y);
    cairo_stroke(cr);
    SetColor(cr, 0x555555);
    char label[32];
    // %g drops trailing zeros, so a top of 1 gives 0, 0.25, 0.5, 0.75 and 1.
    std::snprintf(label, sizeof label, "%g", top * i / 4.0);
    Text(cr, label, box.left - 10, y + 5, 14, 1.0);
  }
  SetColor(cr, 0x333333);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, box.left, box.top);
  cairo_line_to(cr, box.left, box.Bottom());
  cairo_line_to(cr, box.Right(), box.Bottom());
  cairo_stroke(cr);
}

// Plots one of the three counters, picked by the member pointer, and adds its legend entry. `top`
// has to be the value given to Axes, or the curve will not match the labels.
void Curve(cairo_t* cr, const Box& box, double top, const Report& report, std::int64_t LevelCounts::*field,
           unsigned color, const std::string& legend, int legendIndex) {
  SetColor(cr, color);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < kLevelCount; ++i) {
    // Each level sits in the middle of its slot: with a width of 1060 a slot is about 17.7 pixels,
    // so level 1 lies about 8.8 right of the axis. DropOff places its labels by the same formula.
    const double x = box.left + box.width * (i + 0.5) / kLevelCount;
    const double y = box.Bottom() - box.height * static_cast<double>(report.levels[i].*field) / top;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
  // Legend rows are 26 pixels apart, counted by `legendIndex`, so curves sharing a box need
  // different indices.
  const double lx = box.Right() - 170, ly = box.top + 10 + 26.0 * legendIndex;
  cairo_rectangle(cr, lx, ly, 24, 6);
  cairo_fill(cr);
  SetColor(cr, 0x222222);
  Text(cr, legend, lx + 32, ly + 8, 16);
}

void DropOff(cairo_t* cr, const Box& box, const Report& report) {
  std::int64_t most = 0;
  // One maximum over all three counters gives the curves a common scale.
  for (const LevelCounts& level : report.levels) most = std::max({most, level.starts, level.completions, level.fails});
  const double top = NiceTop(static_cast<double>(most));
  Axes(cr, box, top, "Drop-off over levels 1-60");
  SetColor(cr, 0x555555);
  for (int level = 1; level <= kLevelCount; ++level) {
    // Labels level 1 and then the multiples of five, up to 60.
    if (level != 1 && level % 5 != 0) continue;
    const double x = box.left + box.width * (level - 0.5) / kLevelCount;
    Text(cr, std::to_string(level), x, box.Bottom() + 20, 14, 0.5);
  }
  Text(cr, "level", box.left + box.width / 2, box.Bottom() + 42, 15, 0.5);
  Curve(cr, box, top, report, &LevelCounts::starts, 0x2F6FD0, "starts", 0);
  Curve(cr, box, top, report, &LevelCounts::completions, 0x2E9E4F, "completions", 1);
  Curve(cr, box, top, report, &LevelCounts::fails, 0xD0453A, "fails", 2);
}

void Reach(cairo_t* cr, const Box& box, const Report& report) {
  const std::int64_t most = *std::max_element(report.intervals.begin(), report.intervals.end());
  const double top = NiceTop(static_cast<double>(most));
  Axes(cr, box, top, "Endless runs reaching each interval");
  const double slot = box.width / static_cast<double>(kIntervals.size());
  for (std::size_t i = 0; i < kIntervals.size(); ++i) {
    const double height = box.height * static_cast<double>(report.intervals[i]) / top;
    // The bar takes the middle 60% of its slot, with 20% free on either side; x + slot * 0.3 below
    // is therefore its centre.
    const double x = box.left + slot * static_cast<double>(i) + slot * 0.2;
    SetColor(cr, 0xE08A1E);
    cairo_rectangle(cr, x, box.Bottom() - height, slot * 0.6, height);
    cairo_fill(cr);
    SetColor(cr, 0x222222);
    Text(cr, std::to_string(report.intervals[i]), x + slot * 0.3, box.Bottom() - height - 8, 16, 0.5);
    Text(cr, kIntervals[i].label, x + slot * 0.3, box.Bottom() + 22, 16, 0.5);
  }
}

bool DrawChart(const Report& report, const std::string& file, std::string& error) {
  // Cairo returns an inert error surface, not null, when it cannot make one. Drawing on it does
  // nothing, and the PNG write then reports the failure.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  SetColor(cr, 0xFFFFFF);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  SetColor(cr, 0x111111);
  Text(cr, "Flail Rise: where players stop", kWidth / 2.0, 44, 28, 0.5);
  DropOff(cr, {90, 120, 1060, 440}, report);
  Reach(cr, {90, 680, 1060, 240}, report);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  // Resetting Cairo's static data requires that no Cairo object is still alive, so this has to
  // follow both destroy calls.
  chart::ReleaseFontCaches();
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

int Usage() {
  std::cerr << "usage: analytics_report [--png CHART.png] ANALYTICS.sqlite\n";
  return 2;
}

int Run(const std::vector<std::string>& args) {
  std::string file;
  std::string png;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--png") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return Usage();
      png = args[++i];
    } else if (args[i].starts_with("-") || !file.empty() || args[i].empty()) {
      return Usage();
    } else {
      file = args[i];
    }
  }
  if (file.empty()) return Usage();
  std::string error;
  const std::optional<Report> report = Read(file, error);
  if (!report) {
    std::cerr << "analytics_report: " << file << " cannot be read as analytics: " << error << "\n";
    return 1;
  }
  // The chart comes before the table, so a chart that cannot be written ends the run with nothing
  // on standard output.
  if (!png.empty() && !DrawChart(*report, png, error)) {
    std::cerr << "analytics_report: cannot write " << png << ": " << error << "\n";
    return 1;
  }
  Print(*report);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "analytics_report: " << error.what() << "\n";
    return 1;
  }
}
