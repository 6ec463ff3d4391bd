/*
 * Draws the skin shop's sprites as vector shapes and gathers them in one ShopArt. Each drawing
 * function opens a canvas of fixed pixel size, layers shapes on it from back to front, and hands
 * it to Finish, which gives it a name and the common scale. BuildShopArt calls these functions one
 * by one; GetShopArt and IsShopArtReady reach the result through a cache wrapped round
 * BuildShopArt.
 */
#include "game/art/ShopArt.h"

#include "game/art/BuiltOncePerRun.h"

#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtShapes.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// One texel per reference pixel, as UiArt has it.
constexpr float kUiPixelsPerUnit = 100.0f;

// Shared by the tile and the lock cover, so the cover fits the tile it is laid over; change both
// through these two constants.
constexpr int kCell = 230;
constexpr float kCellRadius = 36.0f;

eng::SpriteRef Finish(const VectorArt& art, const std::string& name) { return art.ToSprite(name, kUiPixelsPerUnit); }

eng::SpriteRef BallTile() {
  VectorArt art(kCell, kCell);
  const float s = static_cast<float>(kCell);
  // Back to front: shadow, plate, glow, top sheen. The shadow is the plate moved 4 px down and
  // ends at 8 + 220 = 228, still inside the 230 px canvas.
  art.RoundedRect(4.0f, 8.0f, s - 8.0f, s - 10.0f, kCellRadius, Rgb(0x000000, 0.3f))
      .RoundedRect(4.0f, 4.0f, s - 8.0f, s - 10.0f, kCellRadius, Rgb(0x2B2F4A), Rgb(0x5C6494), 4.0f)
      .RadialGradientCircle(0.5f * s, 0.48f * s, 0.42f * s, Rgb(0x5C6BC0, 0.55f), Rgb(0x5C6BC0, 0.0f))
      .RoundedRect(18.0f, 12.0f, s - 36.0f, 22.0f, 11.0f, Rgb(0xFFFFFF, 0.08f));
  return Finish(art, "shop_ball_tile");
}

// A gold padlock centred on (cx, cy), `size` its body's width.
void Padlock(VectorArt& art, float cx, float cy, float size) {
  const Color gold = Rgb(0xF5C542);
  const Color ink = Rgb(0x5A4410);
  const float bodyW = size;
  const float bodyH = 0.78f * size;
  // y grows downwards, so the body starts a little above cy and hangs below it.
  const float bodyTop = cy - 0.1f * size;
  const std::vector<glm::vec2> shackle = ArcPoints({cx, bodyTop + 2.0f}, 0.32f * size, 180.0f, 360.0f, 24);
  // Left foot, arc, right foot as one unbroken line. The feet end 8 px below bodyTop, where the
  // body drawn later hides them.
  std::vector<glm::vec2> legs{{cx - 0.32f * size, bodyTop + 8.0f}};
  legs.insert(legs.end(), shackle.begin(), shackle.end());
  legs.push_back({cx + 0.32f * size, bodyTop + 8.0f});
  // The wider ink stroke under the light one leaves a rim of 0.04 * size on each side, about 3 px
  // at size 78.
  Polyline(art, legs, ink, 0.2f * size);
  Polyline(art, legs, Rgb(0xD9DDE6), 0.12f * size);
  art.RoundedRect(cx - 0.5f * bodyW, bodyTop, bodyW, bodyH, 0.16f * size, gold, ink, 4.0f)
      .RoundedRect(cx - 0.4f * bodyW, bodyTop + 6.0f, 0.8f * bodyW, 0.18f * bodyH, 0.08f * size, Rgb(0xFFFFFF, 0.3f))
      .Circle(cx, bodyTop + 0.42f * bodyH, 0.1f * size, ink)
      .Polygon({{cx - 0.06f * size, bodyTop + 0.46f * bodyH},
                {cx + 0.06f * size, bodyTop + 0.46f * bodyH},
                {cx, bodyTop + 0.78f * bodyH}},
               ink);
}

eng::SpriteRef LockCover() {
  VectorArt art(kCell, kCell);
  const float s = static_cast<float>(kCell);
  // Same position and size as the plate in BallTile, so the glass darkens the plate right up to
  // its edge.
  art.RoundedRect(4.0f, 4.0f, s - 8.0f, s - 10.0f, kCellRadius, Rgb(0x080A14, 0.72f), Rgb(0x000000, 0.5f), 4.0f);
  // With these values the body spans about y 75 to 136 and the shackle rises to about 52, which
  // leaves the lower part of the cover free.
  Padlock(art, 0.5f * s, 0.36f * s, 78.0f);
  return Finish(art, "shop_lock_cover");
}

eng::SpriteRef SelectorFrame() {
  VectorArt art(250, 250);
  const Color clear = Color::Clear();
  // Three strokes on one outline, from wide and faint to thin and bright, make the glow, the gold
  // and the highlight. The clear fill keeps the middle open.
  art.RoundedRect(10.0f, 10.0f, 230.0f, 230.0f, 42.0f, clear, Rgb(0xFFE082, 0.35f), 18.0f)
      .RoundedRect(10.0f, 10.0f, 230.0f, 230.0f, 42.0f, clear, Rgb(0xF5C542), 9.0f)
      .RoundedRect(10.0f, 10.0f, 230.0f, 230.0f, 42.0f, clear, Rgb(0xFFF8E1), 2.5f);
  for (float x : {18.0f, 232.0f}) {
    for (float y : {18.0f, 232.0f}) art.Star(x, y, 5.0f, 14.0f, 4, -90.0f, Rgb(0xFFF8E1));
  }
  return Finish(art, "shop_selector_frame");
}

constexpr float kBadgeLip = 8.0f;

// On the 76 px badge the face is 65 px high. At rest it spans y 3 to 68 above a lip that ends at
// 73; pressed, it moves down 5.6 px and covers the lip.
void BadgeShape(VectorArt& art, bool pressed) {
  const float w = static_cast<float>(art.width());
  const float h = static_cast<float>(art.height());
  const float faceH = h - kBadgeLip - 3.0f;
  const float sink = pressed ? 0.7f * kBadgeLip : 0.0f;
  const Color face = pressed ? Shade(Rgb(0xD81B60), -0.12f) : Rgb(0xD81B60);
  const Color edge = Rgb(0x4A0A22);
  art.RoundedRect(3.0f, kBadgeLip, w - 6.0f, faceH, 0.5f * faceH, Rgb(0x880E4F), edge, 3.0f)
      .RoundedRect(3.0f, 3.0f + sink, w - 6.0f, faceH, 0.5f * faceH, face, edge, 3.0f)
      .RoundedRect(0.1f * w, 8.0f + sink, 0.8f * w, 0.26f * faceH, 0.13f * faceH, Rgb(0xFFFFFF, 0.25f));
  // The play mark's centre includes the sink, so it moves with the face, and it sits in the middle
  // of the rounded left end.
  const float cy = 3.0f + sink + 0.5f * faceH;
  const float cx = 3.0f + 0.5f * faceH;
  art.Circle(cx, cy, 0.36f * faceH, Color::White())
      .Polygon({{cx - 7.0f, cy - 11.0f}, {cx - 7.0f, cy + 11.0f}, {cx + 11.0f, cy}}, Rgb(0xD81B60));
}

ButtonArt VideoBadge() {
  ButtonArt badge;
  // Both states use the same canvas size, so swapping them on screen doesn't shift or resize the
  // badge.
  VectorArt normal(210, 76);
  BadgeShape(normal, false);
  badge.normal = Finish(normal, "shop_video_badge_normal");
  VectorArt pressed(210, 76);
  BadgeShape(pressed, true);
  badge.pressed = Finish(pressed, "shop_video_badge_pressed");
  return badge;
}

eng::SpriteRef SelectionDot() {
  VectorArt art(32, 32);
  art.Circle(16.0f, 17.0f, 14.0f, Rgb(0x000000, 0.3f))
      .Circle(16.0f, 16.0f, 13.0f, Rgb(0xF5C542), Rgb(0x8A6A12), 2.5f)
      .RadialGradientCircle(12.0f, 11.0f, 7.0f, Rgb(0xFFFFFF, 0.85f), Rgb(0xFFFFFF, 0.0f));
  return Finish(art, "shop_selection_dot");
}

eng::SpriteRef DotSlot() {
  VectorArt art(20, 20);
  art.Circle(10.0f, 10.0f, 8.0f, Rgb(0xFFFFFF, 0.3f), Rgb(0xFFFFFF, 0.5f), 1.5f);
  return Finish(art, "shop_dot_slot");
}

}  // namespace

std::vector<eng::SpriteRef> ShopArt::All() const {
  // A sprite added to ShopArt must be added here too, or callers that walk the set will miss it.
  return {ballTile, lockCover, selectorFrame, videoBadge.normal, videoBadge.pressed, selectionDot, dotSlot};
}

ShopArt BuildShopArt() {
  ShopArt shop;
  shop.ballTile = BallTile();
  shop.lockCover = LockCover();
  shop.selectorFrame = SelectorFrame();
  shop.videoBadge = VideoBadge();
  shop.selectionDot = SelectionDot();
  shop.dotSlot = DotSlot();
  return shop;
}

namespace {

using ShopArtCache = BuiltOncePerRun<&BuildShopArt>;

}  // namespace

bool IsShopArtReady() { return ShopArtCache::IsReady(); }

const ShopArt& GetShopArt() {
  const ShopArt& shop = ShopArtCache::Get();
  return shop;
}

}  // namespace game
