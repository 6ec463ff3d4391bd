/*
 * Turns an image's settings into at most one draw item. BuildItem first grows the rect for a
 * screen-covering backdrop, then fits the sprite's proportions and the press feedback inside it,
 * and last hands the box to the simple, horizontal or radial builder. That order matters: the
 * later steps work on the grown box, and the fill is cut from the box as it is finally drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

// A direction on the unit square's boundary, angles in radians from +y toward +x.
glm::vec2 SquareBoundaryPoint(float angle) {
  // Sine gives x and cosine y, so angle 0 points up and growing angles turn clockwise. Dividing by
  // the larger component pushes the point out to the square's edge: 45° gives (0.71, 0.71) and
  // becomes (1, 1). That component is at least about 0.71, so the division cannot be by zero.
  const glm::vec2 direction{std::sin(angle), std::cos(angle)};
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

float StartAngle(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Top:
      return 0.0f;
    case Image::FillOrigin::Right:
      return glm::half_pi<float>();
    case Image::FillOrigin::Bottom:
      return glm::pi<float>();
    case Image::FillOrigin::Left:
      return glm::three_over_two_pi<float>();
  }
  return 0.0f;
}

}  // namespace

const ClassInfo& Image::GetClassInfo() const {
  static const ClassInfo info("Image", &Component::GetClassInfo());
  return info;
}

void Image::SetPressFeedback(const Color& tint, float scale) {
  feedbackTint_ = tint;
  feedbackScale_ = scale;
}

float Image::ClampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

void Image::Draw(DrawList& list, const UiContext& context) const {
  if (auto item = BuildItem(context)) list.Add(std::move(*item));
}

UiBox Image::DrawnBox(const UiBox& rect) const {
  glm::vec2 size = rect.size();
  if (preserveAspect && sprite && sprite->rect.z > 0 && sprite->rect.w > 0) {
    const float aspect = static_cast<float>(sprite->rect.z) / static_cast<float>(sprite->rect.w);
    // A 200 × 100 sprite has aspect 2; in a 300 × 300 rect the width is the limit and the result
    // is 300 × 150. The rect needs a height above zero here, which BuildItem ensures by rejecting
    // empty rects first.
    size = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
  }
  return UiBox::FromCenter(rect.center(), size * feedbackScale_);
}

UiBox Image::CoveringRect(const UiBox& rect, const UiBox& visible) const {
  if (!coversScreen || rect.width() <= 0.0f || visible.IsEmpty()) return rect;
  // The distance to the farther side is used, so a rect that is off centre still reaches both. For
  // a rect 1080 wide centred at 540 and a visible range of -1167 to 2247, reach is 1707 and grow
  // about 3.16.
  const float reach = std::max(rect.center().x - visible.min.x, visible.max.x - rect.center().x);
  const float grow = reach / (rect.width() * 0.5f);
  if (grow <= 1.0f) return rect;
  // A picture keeps its proportions; a plain colour only needs to reach the sides.
  const glm::vec2 scale = sprite ? glm::vec2(grow) : glm::vec2(grow, 1.0f);
  return UiBox::FromCenter(rect.center(), rect.size() * scale);
}

std::optional<DrawItem> Image::BuildItem(const UiContext& context) const {
  // Tested on the tinted colour, so a press tint with zero alpha hides the image as well.
  if (DrawnColor().a <= 0.0f || context.rect.IsEmpty()) return std::nullopt;
  const UiBox box = DrawnBox(CoveringRect(context.rect, context.visible));
  if (type == Type::Simple) return SimpleItem(box, context);
  const float fill = ClampedFill();
  if (fill <= 0.0f) return std::nullopt;
  if (fillMethod == FillMethod::Horizontal) return HorizontalItem(box, context, fill);
  return RadialItem(box, context, fill);
}

DrawItem Image::SimpleItem(const UiBox& box, const UiContext& context) const {
  DrawItem item;
  item.kind = DrawItem::Kind::Quad;
  context.Place(item, box);
  item.color = DrawnColor();
  if (sprite) {
    item.texture = sprite->texture;
    item.source = sprite->rect;
  }
  return item;
}

std::optional<DrawItem> Image::HorizontalItem(const UiBox& box, const UiContext& context, float fill) const {
  // Any origin other than Right fills from the left. With a box 200 wide, a 64 texel sprite and
  // fill 0.25, 50 pixels show 16 texels; from the right, the source starts 48 texels in.
  const bool fromRight = fillOrigin == FillOrigin::Right;
  const float shown = box.width() * fill;
  UiBox cut = box;
  if (fromRight) {
    cut.min.x = box.max.x - shown;
  } else {
    cut.max.x = box.min.x + shown;
  }
  DrawItem item = SimpleItem(cut, context);
  if (sprite) {
    // At least one texel: a zero-width source would mean the whole texture.
    const int texels = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite->rect.z) * fill)));
    // The source is cut by the same share as the box, so the picture is revealed rather than
    // squeezed.
    item.source.z = std::min(texels, sprite->rect.z);
    if (fromRight) item.source.x = sprite->rect.x + sprite->rect.z - item.source.z;
  }
  return item;
}

DrawItem Image::RadialItem(const UiBox& box, const UiContext& context, float fill) const {
  // The sector is cut in the unit square and stretched over the box, so an
  // eighth of a turn ends at a corner whatever the box's proportions.
  const float sweep = fill * glm::two_pi<float>();
  const float sign = fillClockwise ? 1.0f : -1.0f;
  const float start = StartAngle(fillOrigin);
  std::vector<float> angles{0.0f};
  // Corners lie 45°, 135°, 225° and 315° from the start, because a fill starts at the middle of a
  // side. Breaking the sweep there keeps each triangle's outer edge on one side of the square;
  // without it the edge would cut the corner off. Fill 0.5 gives 0°, 45°, 135° and 180°, so three
  // triangles. The strict comparison avoids adding a corner twice when the sweep ends on it.
  for (float corner = glm::quarter_pi<float>(); corner < sweep; corner += glm::half_pi<float>()) {
    angles.push_back(corner);
  }
  angles.push_back(sweep);

  const Color drawn = DrawnColor();
  const glm::vec2 half = box.size() * 0.5f;
  auto vertexAt = [&](glm::vec2 square) {
    const glm::vec2 reference = box.center() + square * half;
    // The square has y up and the texture v down, hence the flip: the top left corner (-1, 1) maps
    // to (0, 0).
    const glm::vec2 across{(square.x + 1.0f) * 0.5f, (1.0f - square.y) * 0.5f};
    return DrawVertex{context.ToDraw(reference), SpriteUv(across), drawn};
  };
  DrawItem item;
  item.kind = DrawItem::Kind::Triangles;
  item.color = drawn;
  item.clip = context.DrawClip();
  if (sprite) item.texture = sprite->texture;
  item.center = context.ToDraw(box.center());
  item.size = box.size() * context.scale();
  const DrawVertex center = vertexAt(glm::vec2(0.0f));
  // Consecutive angles pair up into triangles around the centre, each with its own three vertices.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    item.vertices.push_back(center);
    item.vertices.push_back(vertexAt(SquareBoundaryPoint(start + sign * angles[i])));
    item.vertices.push_back(vertexAt(SquareBoundaryPoint(start + sign * angles[i + 1])));
  }
  return item;
}

glm::vec2 Image::SpriteUv(glm::vec2 across) const {
  // Without a usable texture size the position across the image is returned as it is, which also
  // avoids dividing by zero.
  if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0) return across;
  // For a sprite at x = 64, 32 wide, in a texture 128 wide, the middle (0.5) is texel 80, so u =
  // 0.625.
  const glm::vec2 texel =
      glm::vec2(sprite->rect.x, sprite->rect.y) + across * glm::vec2(sprite->rect.z, sprite->rect.w);
  return texel / glm::vec2(sprite->texture->width(), sprite->texture->height());
}

}  // namespace eng
