#pragma once

// What the tools' PNG charts draw with: colours as 0xRRGGBB, a line of text placed by its start, centre or end,
// and the release of the font caches Cairo's text leaves behind.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace chart {

inline void SetColor(cairo_t* cr, unsigned hex, double alpha = 1.0) {
  cairo_set_source_rgba(cr, ((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha);
}

// `alignX` 0 puts the text's start at x, 0.5 its centre, 1 its end.
inline void Text(cairo_t* cr, const std::string& text, double x, double y, double size, double alignX = 0.0) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - alignX * extents.x_advance, y);
  cairo_show_text(cr, text.c_str());
}

// Cairo's text keeps fontconfig's caches for the life of the process otherwise; releasing them once a chart is
// written keeps leak checks quiet. Nothing of the game draws text through Cairo, and fontconfig starts again when
// next asked.
inline void ReleaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace chart
