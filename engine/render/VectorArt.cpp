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
  if (alpha == 0) return 0;
  if (alpha == 255) return premultiplied;
  auto channel = [&](int shift) {
    const std::uint32_t value = (premultiplied >> shift) & 0xFFu;
    return std::min<std::uint32_t>(255u, (value * 255u + alpha / 2u) / alpha) << shift;
  };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

VectorArt::VectorArt(int width, int height)
    : width_(AtLeastOnePixel(width, "width")),
      height_(AtLeastOnePixel(height, "height")),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

VectorArt::~VectorArt() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void VectorArt::SetSource(const Color& color) { cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a); }

void VectorArt::FillAndStroke(const Color& fill, const Color& stroke, float strokeWidth) {
  if (Visible(fill)) {
    SetSource(fill);
    cairo_fill_preserve(cr_);
  }
  if (Visible(stroke) && strokeWidth > 0.0f) {
    SetSource(stroke);
    cairo_set_line_width(cr_, strokeWidth);
    cairo_stroke_preserve(cr_);
  }
  cairo_new_path(cr_);
}

VectorArt& VectorArt::Fill(const Color& color) {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetSource(color);
  cairo_paint(cr_);
  cairo_restore(cr_);
  return *this;
}

VectorArt& VectorArt::Circle(float cx, float cy, float radius, const Color& fill, const Color& stroke,
                             float strokeWidth) {
  cairo_new_path(cr_);
  cairo_arc(cr_, cx, cy, radius, 0.0, 2.0 * kPi);
  FillAndStroke(fill, stroke, strokeWidth);
  return *this;
}

VectorArt& VectorArt::Ring(float cx, float cy, float innerRadius, float outerRadius, const Color& fill,
                           const Color& stroke, float strokeWidth) {
  cairo_new_path(cr_);
  cairo_arc(cr_, cx, cy, outerRadius, 0.0, 2.0 * kPi);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, cx, cy, innerRadius, 0.0, 2.0 * kPi);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  FillAndStroke(fill, stroke, strokeWidth);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  return *this;
}

VectorArt& VectorArt::Spikes(float cx, float cy, float innerRadius, float outerRadius, int count, float rotationDegrees,
                             const Color& fill, float baseFraction) {
  if (count < 1) return *this;
  const double share = 2.0 * kPi / count;
  const double halfBase = 0.5 * share * std::clamp(static_cast<double>(baseFraction), 0.0, 1.0);
  cairo_new_path(cr_);
  for (int i = 0; i < count; ++i) {
    const double tip = Radians(rotationDegrees) + share * i;
    cairo_move_to(cr_, cx + innerRadius * std::cos(tip - halfBase), cy + innerRadius * std::sin(tip - halfBase));
    cairo_line_to(cr_, cx + outerRadius * std::cos(tip), cy + outerRadius * std::sin(tip));
    cairo_line_to(cr_, cx + innerRadius * std::cos(tip + halfBase), cy + innerRadius * std::sin(tip + halfBase));
    cairo_close_path(cr_);
  }
  FillAndStroke(fill, Color::Clear(), 0.0f);
  return *this;
}

void VectorArt::StarPath(float cx, float cy, float innerRadius, float outerRadius, int points, float rotationDegrees) {
  cairo_new_path(cr_);
  const double step = kPi / points;
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = Radians(rotationDegrees) + step * i;
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    cairo_line_to(cr_, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr_);
}

VectorArt& VectorArt::Star(float cx, float cy, float innerRadius, float outerRadius, int points, float rotationDegrees,
                           const Color& fill, const Color& stroke, float strokeWidth) {
  if (points < 2) return *this;
  StarPath(cx, cy, innerRadius, outerRadius, points, rotationDegrees);
  FillAndStroke(fill, stroke, strokeWidth);
  return *this;
}

VectorArt& VectorArt::RoundedRect(float x, float y, float w, float h, float radius, const Color& fill,
                                  const Color& stroke, float strokeWidth) {
  const double r = std::clamp(static_cast<double>(radius), 0.0, 0.5 * std::min(w, h));
  cairo_new_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -0.5 * kPi, 0.0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0.0, 0.5 * kPi);
  cairo_arc(cr_, x + r, y + h - r, r, 0.5 * kPi, kPi);
  cairo_arc(cr_, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr_);
  FillAndStroke(fill, stroke, strokeWidth);
  return *this;
}

void VectorArt::StadiumPath(float cx, float cy, float length, float breadth, float angleDegrees) {
  const double radius = 0.5 * breadth;
  const double halfStraight = 0.5 * std::max(0.0, static_cast<double>(length) - breadth);
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_rotate(cr_, Radians(angleDegrees));
  cairo_arc(cr_, halfStraight, 0.0, radius, -0.5 * kPi, 0.5 * kPi);
  cairo_arc(cr_, -halfStraight, 0.0, radius, 0.5 * kPi, 1.5 * kPi);
  cairo_close_path(cr_);
  // The path keeps the rotation; what draws it afterwards does not.
  cairo_restore(cr_);
}

VectorArt& VectorArt::Capsule(float x1, float y1, float x2, float y2, float radius, const Color& fill,
                              const Color& stroke, float strokeWidth) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float angle = static_cast<float>(std::atan2(dy, dx) * 180.0 / kPi);
  StadiumPath(0.5f * (x1 + x2), 0.5f * (y1 + y2), std::hypot(dx, dy) + 2.0f * radius, 2.0f * radius, angle);
  FillAndStroke(fill, stroke, strokeWidth);
  return *this;
}

VectorArt& VectorArt::ChainLink(float cx, float cy, float length, float thickness, float angleDegrees,
                                const Color& color) {
  // An oval half as broad as it is long, traced along the middle of the wire.
  StadiumPath(cx, cy, length - thickness, 0.5f * length - thickness, angleDegrees);
  FillAndStroke(Color::Clear(), color, thickness);
  return *this;
}

VectorArt& VectorArt::Polygon(const std::vector<glm::vec2>& points, const Color& fill, const Color& stroke,
                              float strokeWidth) {
  if (points.size() < 2) return *this;
  cairo_new_path(cr_);
  for (const glm::vec2& p : points) cairo_line_to(cr_, p.x, p.y);
  cairo_close_path(cr_);
  FillAndStroke(fill, stroke, strokeWidth);
  return *this;
}

VectorArt& VectorArt::Line(float x1, float y1, float x2, float y2, const Color& color, float width) {
  if (!Visible(color) || width <= 0.0f) return *this;
  cairo_new_path(cr_);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr_, width);
  SetSource(color);
  cairo_stroke(cr_);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  return *this;
}

VectorArt& VectorArt::LinearGradientRect(float x, float y, float w, float h, const Color& from, const Color& to,
                                         bool horizontal) {
  cairo_pattern_t* gradient =
      horizontal ? cairo_pattern_create_linear(x, y, x + w, y) : cairo_pattern_create_linear(x, y, x, y + h);
  AddStop(gradient, 0.0, from);
  AddStop(gradient, 1.0, to);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_set_source(cr_, gradient);
  cairo_fill(cr_);
  cairo_pattern_destroy(gradient);
  return *this;
}

VectorArt& VectorArt::RadialGradientCircle(float cx, float cy, float radius, const Color& inner, const Color& outer) {
  cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
  AddStop(gradient, 0.0, inner);
  AddStop(gradient, 1.0, outer);
  cairo_new_path(cr_);
  cairo_arc(cr_, cx, cy, radius, 0.0, 2.0 * kPi);
  cairo_set_source(cr_, gradient);
  cairo_fill(cr_);
  cairo_pattern_destroy(gradient);
  return *this;
}

TextureRef VectorArt::ToTexture(std::string name) const {
  auto texture = std::make_shared<Texture>(std::move(name), width_, height_);
  CopyPixelsTo(texture->MutablePixels());
  return texture;
}

void VectorArt::CopyPixelsTo(std::vector<std::uint32_t>& pixels) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  if (!data) return;
  const int stride = cairo_image_surface_get_stride(surface_);
  pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) pixels[static_cast<std::size_t>(y) * width_ + x] = Unpremultiplied(row[x]);
  }
}

SpriteRef VectorArt::ToSprite(std::string name, float pixelsPerUnit) const {
  if (pixelsPerUnit <= 0.0f) {
    Log::Diagnostic("VectorArt: sprite \"" + name + "\" needs a positive pixels-per-unit; using 100");
    pixelsPerUnit = 100.0f;
  }
  return Sprite::WholeTexture(ToTexture(std::move(name)), pixelsPerUnit);
}

}  // namespace eng
