/*
 * Draws a sweep in layers, each over the last: white ground, boss bands, grid, then one curve and
 * legend entry a skill. The runs are first grouped by skill as pointers into the caller's list,
 * and the longest of them sets the height of the seconds axis. X and Y turn levels and seconds
 * into pixels for the bands, grid and curves alike, so they stay in line.
 */
#include "tools/bot/CurveChart.h"

#include <cairo.h>

#include <algorithm>
#include <map>

#include "tools/ChartDrawing.h"

namespace bot {
namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 700;
constexpr double kLeft = 80;
constexpr double kTop = 70;
constexpr double kPlotWidth = 1180;
constexpr double kPlotHeight = 540;
constexpr int kLevels = 60;
constexpr unsigned kSkillColors[] = {0xD1495B, 0xEDAE49, 0x00798C, 0x30638E, 0x7A7A7A, 0x8E44AD};

using chart::SetColor;
using chart::Text;

// The middle of a level's slot, counting levels from 1. A slot is 1180 / 60, about 19.7 pixels, so
// level 1 lies near 89.8 and level 60 near 1250.2, half a slot inside either end of the plot.
double X(int level) { return kLeft + (level - 0.5) * kPlotWidth / kLevels; }
// Cairo's y grows downward, so 0 seconds gives 610, the foot of the plot, and `top` gives 70.
// `top` must be above zero.
double Y(double seconds, double top) { return kTop + kPlotHeight - seconds / top * kPlotHeight; }

void Frame(cairo_t* cr, const std::set<int>& bossLevels, double top) {
  for (int level : bossLevels) {
    SetColor(cr, 0xF3E9D2);
    cairo_rectangle(cr, X(level) - kPlotWidth / kLevels / 2, kTop, kPlotWidth / kLevels, kPlotHeight);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1);
  for (double s = 0; s <= top; s += 30) {
    SetColor(cr, 0xDDDDDD);
    cairo_move_to(cr, kLeft, Y(s, top));
    cairo_line_to(cr, kLeft + kPlotWidth, Y(s, top));
    cairo_stroke(cr);
    SetColor(cr, 0x333333);
    Text(cr, std::to_string(static_cast<int>(s)) + " s", kLeft - 10, Y(s, top) + 5, 14, 1.0);
  }
  for (int level = 5; level <= kLevels; level += 5)
    Text(cr, std::to_string(level), X(level), kTop + kPlotHeight + 22, 14, 0.5);
  Text(cr, "level", kLeft + kPlotWidth / 2, kTop + kPlotHeight + 48, 15, 0.5);
}

void SkillCurve(cairo_t* cr, const std::vector<const RunResult*>& runs, unsigned color, double top) {
  SetColor(cr, color);
  cairo_set_line_width(cr, 2.5);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const double x = X(runs[i]->level);
    const double y = Y(std::min(runs[i]->seconds, top), top);
    // A gap in the levels breaks the line, so it suggests no result for a level that was not
    // played: levels 3, 4 and 6 give a line from 3 to 4 and a lone dot at 6. The list must be
    // sorted by level for this.
    if (i == 0 || runs[i]->level != runs[i - 1]->level + 1) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
  for (const RunResult* run : runs) {
    cairo_arc(cr, X(run->level), Y(std::min(run->seconds, top), top), 5, 0, 6.2832);
    if (run->completed) {
      cairo_fill(cr);
    } else {
      // The white fill hides the curve behind the dot and keeps the path for the ring. The colour
      // is set back afterwards, because the next filled dot relies on it.
      SetColor(cr, 0xFFFFFF);
      cairo_fill_preserve(cr);
      SetColor(cr, color);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

bool CurveChart::Draw(const std::vector<RunResult>& runs, const std::set<int>& bossLevels, const std::string& file,
                      std::string& error) {
  std::vector<std::string> skills;
  std::map<std::string, std::vector<const RunResult*>> bySkill;
  double longest = 60;
  for (const RunResult& run : runs) {
    // The map sorts its keys, so the order in which skills first appear is kept apart; it decides
    // colours and legend rows.
    if (!bySkill.contains(run.skill)) skills.push_back(run.skill);
    bySkill[run.skill].push_back(&run);
    longest = std::max(longest, run.seconds);
  }
  // The next multiple of 30 above the longest run: 95 s gives 120, and an exact 60 gives 90, so
  // the highest dot stays below the plot's top.
  const double top = 30.0 * (static_cast<int>(longest / 30.0) + 1);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  SetColor(cr, 0xFFFFFF);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  SetColor(cr, 0x111111);
  Text(cr, "Flail Rise: seconds played per level (filled: completed, hollow: failed, shaded: boss level)", kWidth / 2.0,
       36, 20, 0.5);
  Frame(cr, bossLevels, top);
  for (std::size_t i = 0; i < skills.size(); ++i) {
    std::vector<const RunResult*>& list = bySkill[skills[i]];
    std::sort(list.begin(), list.end(), [](const RunResult* a, const RunResult* b) { return a->level < b->level; });
    const unsigned color = kSkillColors[i % std::size(kSkillColors)];
    SkillCurve(cr, list, color, top);
    SetColor(cr, color);
    cairo_rectangle(cr, kLeft + kPlotWidth + 14, kTop + 20 + 26 * static_cast<double>(i), 24, 6);
    cairo_fill(cr);
    SetColor(cr, 0x111111);
    Text(cr, skills[i], kLeft + kPlotWidth + 44, kTop + 27 + 26 * static_cast<double>(i), 14);
  }
  cairo_destroy(cr);
  // A surface or context that failed earlier carries its error along and drawing on it does
  // nothing, so this one status also covers the steps before the write.
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  chart::ReleaseFontCaches();
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace bot
