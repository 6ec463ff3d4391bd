/*
 * Records shapes as a list of drawing steps and replays them through Cairo to produce pixels. A
 * shape method stores a closure holding copies of its arguments and returns the object, so calls
 * chain and later shapes are drawn over earlier ones. The steps share one Cairo context, so a step
 * that changes the operator, fill rule or line cap puts it back. A texture or sprite made from the
 * drawing is painted when its pixels are first read, while CopyPixelsTo paints at once.
 */
#include "engine/render/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(float degrees) { return static_cast<double>(degrees) * kPi / 180.0; }

bool Visible(const Color& color) { return color.a > 0.0f; }

int AtLeastOnePixel(int size, const char* what) {
  if (size >= 1) return size;
  Log::Diagnostic(std::string("VectorArt: a canvas ") + what + " of " + std::to_string(size) +
                  " pixels is raised to 1");
  return 1;
}

void AddStop(cairo_pattern_t* pattern, double offset, const Color& color) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, color.r, color.g, color.b, color.a);
}

// Cairo keeps premultiplied native-endian ARGB; textures want straight alpha.
std::uint32_t Unpremultiplied(std::uint32_t premultiplied) {
  const std::uint32_t alpha = premultiplied >> 24;
  // Zero alpha has no colour to recover and would divide by zero below.
  if (alpha == 0) return 0;
  if (alpha == 255) return premultiplied;
  auto channel = [&](int shift) {
    const std::uint32_t value = (premultiplied >> shift) & 0xFFu;
    // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 becomes (16320 + 64) / 128
    // = 128. The cap stops a value above alpha from spilling into the next channel.
    return std::min<std::uint32_t>(255u, (value * 255u + alpha / 2u) / alpha) << shift;
  };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

void SetSource(cairo_t* cr, const Color& color) { cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a); }

// Draws the current path, fill first so the stroke lies over its edge. Both calls keep the path,
// which lets one outline serve twice; clearing it at the end stops the next shape from inheriting
// it.
void FillAndStroke(cairo_t* cr, const Color& fill, const Color& stroke, float strokeWidth) {
  if (Visible(fill)) {
    SetSource(cr, fill);
    cairo_fill_preserve(cr);
  }
  if (Visible(stroke) && strokeWidth > 0.0f) {
    SetSource(cr, stroke);
    cairo_set_line_width(cr, strokeWidth);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

void StarPath(cairo_t* cr, float cx, float cy, float innerRadius, float outerRadius, int points,
              float rotationDegrees) {
  cairo_new_path(cr);
  // Half the angle between tips, since outer and inner corners alternate: 5 points give 10 corners
  // 36 degrees apart. With no rotation the first tip points right.
  const double step = kPi / points;
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = Radians(rotationDegrees) + step * i;
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr);
}

void StadiumPath(cairo_t* cr, float cx, float cy, float length, float breadth, float angleDegrees) {
  const double radius = 0.5 * breadth;
  // `length` runs tip to tip, round ends included: 100 by 40 gives radius 20 and arc centres 30
  // either side of the middle. When length does not exceed breadth, the straight part is zero and
  // a circle remains.
  const double halfStraight = 0.5 * std::max(0.0, static_cast<double>(length) - breadth);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, Radians(angleDegrees));
  cairo_arc(cr, halfStraight, 0.0, radius, -0.5 * kPi, 0.5 * kPi);
  cairo_arc(cr, -halfStraight, 0.0, radius, 0.5 * kPi, 1.5 * kPi);
  cairo_close_path(cr);
  // The path keeps the rotation; what draws it afterwards does not.
  cairo_restore(cr);
}

}  // namespace

VectorArt::VectorArt(int width, int height)
    : width_(AtLeastOnePixel(width, "width")), height_(AtLeastOnePixel(height, "height")) {}

VectorArt& VectorArt::Record(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

VectorArt& VectorArt::Fill(const Color& color) {
  return Record([color](cairo_t* cr) {
    cairo_save(cr);
    // Replaces pixels instead of blending over them, so a clear or translucent colour erases what
    // was drawn before.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSource(cr, color);
    cairo_paint(cr);
    cairo_restore(cr);
  });
}

VectorArt& VectorArt::Circle(float cx, float cy, float radius, const Color& fill, const Color& stroke,
                             float strokeWidth) {
  return Record([=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * kPi);
    FillAndStroke(cr, fill, stroke, strokeWidth);
  });
}

VectorArt& VectorArt::Ring(float cx, float cy, float innerRadius, float outerRadius, const Color& fill,
                           const Color& stroke, float strokeWidth) {
  return Record([=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outerRadius, 0.0, 2.0 * kPi);
    // Without a new sub-path Cairo would join the two circles with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, innerRadius, 0.0, 2.0 * kPi);
    // The inner disc lies inside both circles, an even count, so it stays empty; the stroke still
    // follows both edges.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillAndStroke(cr, fill, stroke, strokeWidth);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  });
}

VectorArt& VectorArt::Spikes(float cx, float cy, float innerRadius, float outerRadius, int count, float rotationDegrees,
                             const Color& fill, float baseFraction) {
  // Refusing a count below 1 also protects the division by `count`.
  if (count < 1) return *this;
  return Record([=](cairo_t* cr) {
    const double share = 2.0 * kPi / count;
    // Eight spikes get 45 degrees each; a base fraction of 0.5 makes each base 22.5 degrees wide,
    // 11.25 either side of its tip. At 1 neighbouring bases touch.
    const double halfBase = 0.5 * share * std::clamp(static_cast<double>(baseFraction), 0.0, 1.0);
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
      const double tip = Radians(rotationDegrees) + share * i;
      cairo_move_to(cr, cx + innerRadius * std::cos(tip - halfBase), cy + innerRadius * std::sin(tip - halfBase));
      cairo_line_to(cr, cx + outerRadius * std::cos(tip), cy + outerRadius * std::sin(tip));
      cairo_line_to(cr, cx + innerRadius * std::cos(tip + halfBase), cy + innerRadius * std::sin(tip + halfBase));
      cairo_close_path(cr);
    }
    FillAndStroke(cr, fill, Color::Clear(), 0.0f);
  });
}

VectorArt& VectorArt::Star(float cx, float cy, float innerRadius, float outerRadius, int points, float rotationDegrees,
                           const Color& fill, const Color& stroke, float strokeWidth) {
  if (points < 2) return *this;
  return Record([=](cairo_t* cr) {
    StarPath(cr, cx, cy, innerRadius, outerRadius, points, rotationDegrees);
    FillAndStroke(cr, fill, stroke, strokeWidth);
  });
}

VectorArt& VectorArt::RoundedRect(float x, float y, float w, float h, float radius, const Color& fill,
                                  const Color& stroke, float strokeWidth) {
  return Record([=](cairo_t* cr) {
    // No corner may exceed half the shorter side, or the arcs would overlap: a 100 by 40 box with
    // radius 30 is drawn with 20.
    const double r = std::clamp(static_cast<double>(radius), 0.0, 0.5 * std::min(w, h));
    cairo_new_path(cr);
    // Corners run clockwise from the top right; Cairo adds the straight edge from each arc's end
    // to the next one's start.
    cairo_arc(cr, x + w - r, y + r, r, -0.5 * kPi, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, 0.5 * kPi);
    cairo_arc(cr, x + r, y + h - r, r, 0.5 * kPi, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
    FillAndStroke(cr, fill, stroke, strokeWidth);
  });
}

VectorArt& VectorArt::Capsule(float x1, float y1, float x2, float y2, float radius, const Color& fill,
                              const Color& stroke, float strokeWidth) {
  return Record([=](cairo_t* cr) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float angle = static_cast<float>(std::atan2(dy, dx) * 180.0 / kPi);
    // The caps reach one radius past each end point: from 0, 0 to 30, 40 with radius 5, the
    // distance 50 becomes a length of 60. Equal end points give a circle.
    StadiumPath(cr, 0.5f * (x1 + x2), 0.5f * (y1 + y2), std::hypot(dx, dy) + 2.0f * radius, 2.0f * radius, angle);
    FillAndStroke(cr, fill, stroke, strokeWidth);
  });
}

VectorArt& VectorArt::ChainLink(float cx, float cy, float length, float thickness, float angleDegrees,
                                const Color& color) {
  return Record([=](cairo_t* cr) {
    // An oval half as broad as it is long, traced along the middle of the wire.
    StadiumPath(cr, cx, cy, length - thickness, 0.5f * length - thickness, angleDegrees);
    // The stroke adds half the thickness on each side, restoring the full size: length 40 and
    // thickness 4 trace 36 by 16 and cover 40 by 20.
    FillAndStroke(cr, Color::Clear(), color, thickness);
  });
}

VectorArt& VectorArt::Polygon(const std::vector<glm::vec2>& points, const Color& fill, const Color& stroke,
                              float strokeWidth) {
  // Two points are enough for a stroked segment, though they enclose nothing to fill.
  if (points.size() < 2) return *this;
  return Record([=](cairo_t* cr) {
    cairo_new_path(cr);
    for (const glm::vec2& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    FillAndStroke(cr, fill, stroke, strokeWidth);
  });
}

VectorArt& VectorArt::Line(float x1, float y1, float x2, float y2, const Color& color, float width) {
  if (!Visible(color) || width <= 0.0f) return *this;
  return Record([=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    SetSource(cr, color);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  });
}

VectorArt& VectorArt::LinearGradientRect(float x, float y, float w, float h, const Color& from, const Color& to,
                                         bool horizontal) {
  return Record([=](cairo_t* cr) {
    cairo_pattern_t* gradient =
        horizontal ? cairo_pattern_create_linear(x, y, x + w, y) : cairo_pattern_create_linear(x, y, x, y + h);
    AddStop(gradient, 0.0, from);
    AddStop(gradient, 1.0, to);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so dropping this one leaves the source
    // valid.
    cairo_pattern_destroy(gradient);
  });
}

VectorArt& VectorArt::RadialGradientCircle(float cx, float cy, float radius, const Color& inner, const Color& outer) {
  return Record([=](cairo_t* cr) {
    // Both circles share a centre and the first has zero radius, so the blend runs from the middle
    // to the rim.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    AddStop(gradient, 0.0, inner);
    AddStop(gradient, 1.0, outer);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * kPi);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
  });
}

// Uses no member state, so a deferred texture can still be painted after the VectorArt is gone.
void VectorArt::PaintInto(int width, int height, const std::vector<Step>& steps, std::vector<std::uint32_t>& pixels) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Step& step : steps) step(cr);
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  // A surface that could not be created has no data, and the buffer is then left as it came.
  if (const unsigned char* data = cairo_image_surface_get_data(surface)) {
    const int stride = cairo_image_surface_get_stride(surface);
    const auto rowLength = static_cast<std::size_t>(width);
    pixels.resize(rowLength * static_cast<std::size_t>(height), 0u);
    for (int y = 0; y < height; ++y) {
      // Rows are found by the stride in bytes, which may be more than four times the width.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (std::size_t x = 0; x < rowLength; ++x)
        pixels[static_cast<std::size_t>(y) * rowLength + x] = Unpremultiplied(row[x]);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TextureRef VectorArt::ToTexture(std::string name) const {
  // A snapshot: shapes recorded later do not reach this texture. Sharing it keeps copies of the
  // painter from copying the list.
  auto steps = std::make_shared<const std::vector<Step>>(steps_);
  return std::make_shared<Texture>(std::move(name), width_, height_,
                                   [width = width_, height = height_, steps](std::vector<std::uint32_t>& pixels) {
                                     PaintInto(width, height, *steps, pixels);
                                   });
}

void VectorArt::CopyPixelsTo(std::vector<std::uint32_t>& pixels) const { PaintInto(width_, height_, steps_, pixels); }

SpriteRef VectorArt::ToSprite(std::string name, float pixelsPerUnit) const {
  if (pixelsPerUnit <= 0.0f) {
    Log::Diagnostic("VectorArt: sprite \"" + name + "\" needs a positive pixels-per-unit; using 100");
    pixelsPerUnit = 100.0f;
  }
  return Sprite::WholeTexture(ToTexture(std::move(name)), pixelsPerUnit);
}

}  // namespace eng
