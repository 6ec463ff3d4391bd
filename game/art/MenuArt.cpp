/*
 * Draws the menu's crests, level tiles, badges and icons as vector art on canvases of fixed size,
 * with y running downwards. The single-colour icons hand their shapes to Icon, which draws them
 * twice, as a shadow and then in white. BuildMenuArt runs one job per piece or pair of crests,
 * each filling its own field of a MenuArt. GetMenuArt gives out the one shared set, built when it
 * is first needed.
 */
#include "game/art/MenuArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtJobs.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltOncePerRun.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// At this scale a 128-pixel icon is 1.28 units wide and a 200-pixel tile 2 units.
constexpr float kUiPixelsPerUnit = 100.0f;
const Color kShadow = Rgb(0x000000, 0.25f);

eng::SpriteRef Finish(const VectorArt& art, const std::string& name) { return art.ToSprite(name, kUiPixelsPerUnit); }

// Colours as 0xRRGGBB without alpha; Crest adds the transparency itself. They are filled in by
// position, so the order of the fields matters to BuildMenuArt.
struct CrestColours {
  std::uint32_t ring;
  std::uint32_t ball;
  std::uint32_t glow;
};

// A spiked ball swinging from a pivot, framed by a ring: the menu's emblem.
eng::TextureRef Crest(const std::string& name, const CrestColours& c, float swingDegrees) {
  VectorArt art(640, 640);
  const glm::vec2 centre{320.0f, 320.0f};
  art.RadialGradientCircle(centre.x, centre.y, 310.0f, Rgb(c.glow, 0.55f), Rgb(c.glow, 0.0f))
      .Ring(centre.x, centre.y, 250.0f, 276.0f, Rgb(c.ring, 0.9f), Shade(Rgb(c.ring), -0.4f), 4.0f);
  const glm::vec2 pivot{320.0f, 150.0f};
  // 90 degrees points straight down the canvas, so a swing of 0 would let the ball hang at rest
  // below the pivot.
  const glm::vec2 ball = OnCircle(pivot, 250.0f, 90.0f + swingDegrees);
  // Eight links at ninths of the way, leaving out both ends. The last lies about 28 pixels from
  // the ball's centre and disappears under its 78-pixel body, so no gap shows.
  for (int i = 1; i < 9; ++i) {
    const float t = static_cast<float>(i) / 9.0f;
    const glm::vec2 at = pivot + (ball - pivot) * t;
    const float angle = std::atan2(ball.y - pivot.y, ball.x - pivot.x) * 57.29578f;
    // Every second link is turned by a quarter, as in a real chain.
    art.ChainLink(at.x, at.y, 34.0f, 8.0f, angle + (i % 2 ? 0.0f : 90.0f), Rgb(0xC9CED6));
  }
  // Drawn after the chain so that the pivot and the ball cover its ends.
  art.Circle(pivot.x, pivot.y, 30.0f, Rgb(0xFFD54A), Rgb(0x6B4E00), 6.0f)
      .Spikes(ball.x, ball.y, 70.0f, 112.0f, 12, swingDegrees, Shade(Rgb(c.ball), -0.25f))
      .Circle(ball.x, ball.y, 78.0f, Rgb(c.ball), Shade(Rgb(c.ball), -0.45f), 6.0f)
      .Circle(ball.x - 24.0f, ball.y - 26.0f, 22.0f, Rgb(0xFFFFFF, 0.45f));
  return art.ToTexture(name);
}

eng::SpriteRef LevelTile(const std::string& name, std::uint32_t face, std::uint32_t lip, float alpha) {
  VectorArt art(200, 200);
  // The lip reaches down to y = 194 and the face over it only to 178, so 16 pixels of lip show
  // below and the tile looks raised. Alpha applies to the fills and the highlight but not to the
  // outlines, which keeps the edge of a locked tile crisp.
  art.RoundedRect(6.0f, 14.0f, 188.0f, 180.0f, 36.0f, Rgb(lip, alpha), Shade(Rgb(lip), -0.4f), 4.0f)
      .RoundedRect(6.0f, 6.0f, 188.0f, 172.0f, 36.0f, Rgb(face, alpha), Shade(Rgb(lip), -0.4f), 4.0f)
      .RoundedRect(20.0f, 16.0f, 160.0f, 52.0f, 26.0f, Rgb(0xFFFFFF, 0.22f * alpha));
  return Finish(art, name);
}

// `draw` is called twice and must use the colour and the offset it is given for its shapes;
// anything fixed would land in the same place in both passes.
eng::SpriteRef Icon(const std::string& name, const std::function<void(VectorArt&, const Color&, glm::vec2)>& draw) {
  VectorArt art(128, 128);
  // The shadow goes first, shifted right and down, so the white shape covers all but its edge.
  draw(art, kShadow, {2.0f, 4.0f});
  draw(art, Color::White(), {0.0f, 0.0f});
  return Finish(art, name);
}

eng::SpriteRef Lock() {
  return Icon("icon_lock", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Ring(64 + o.x, 50 + o.y, 20.0f, 32.0f, c).RoundedRect(26 + o.x, 54 + o.y, 76.0f, 60.0f, 12.0f, c);
  });
}

eng::SpriteRef Gear() {
  return Icon("icon_gear", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Spikes(64 + o.x, 64 + o.y, 36.0f, 56.0f, 8, 0.0f, c, 0.55f).Ring(64 + o.x, 64 + o.y, 14.0f, 42.0f, c);
  });
}

eng::SpriteRef Cart() {
  return Icon("icon_shop", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Polygon(Offset({{14, 24}, {34, 24}, {44, 80}, {104, 80}, {114, 38}, {40, 38}}, o), c)
        .Circle(50 + o.x, 102 + o.y, 11.0f, c)
        .Circle(96 + o.x, 102 + o.y, 11.0f, c);
  });
}

eng::SpriteRef Trophy() {
  return Icon("icon_trophy", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Polygon(Offset({{30, 16}, {98, 16}, {92, 56}, {64, 76}, {36, 56}}, o), c)
        .Ring(30 + o.x, 36 + o.y, 10.0f, 18.0f, c)
        .Ring(98 + o.x, 36 + o.y, 10.0f, 18.0f, c)
        .RoundedRect(56 + o.x, 72 + o.y, 16.0f, 24.0f, 4.0f, c)
        .RoundedRect(36 + o.x, 96 + o.y, 56.0f, 18.0f, 6.0f, c);
  });
}

eng::SpriteRef Share() {
  return Icon("icon_share", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Line(36 + o.x, 64 + o.y, 92 + o.x, 32 + o.y, c, 10.0f)
        .Line(36 + o.x, 64 + o.y, 92 + o.x, 96 + o.y, c, 10.0f)
        .Circle(36 + o.x, 64 + o.y, 18.0f, c)
        .Circle(92 + o.x, 32 + o.y, 18.0f, c)
        .Circle(92 + o.x, 96 + o.y, 18.0f, c);
  });
}

eng::SpriteRef StarShape() {
  return Icon("icon_star", [](VectorArt& a, const Color& c, glm::vec2 o) {
    // With one point up, the star reaches 56 pixels above its centre but only about 45 below.
    // Centring it at 66 instead of 64 evens out the margins.
    a.Star(64 + o.x, 66 + o.y, 24.0f, 56.0f, 5, -90.0f, c);
  });
}

eng::SpriteRef Privacy() {
  return Icon("icon_privacy", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Polygon(Offset({{64, 12}, {108, 28}, {104, 72}, {64, 116}, {24, 72}, {20, 28}}, o), c);
    // The tick is drawn only in the white pass, recognised by its zero offset, as it would
    // otherwise darken the shadow too. If Icon ever gave the white pass an offset, the tick would
    // vanish.
    if (o.x == 0.0f) Polyline(a, {{44, 62}, {60, 80}, {88, 46}}, Rgb(0x2B2F4A), 10.0f);
  });
}

eng::SpriteRef More() {
  return Icon("icon_more", [](VectorArt& a, const Color& c, glm::vec2 o) {
    for (float row : {0.0f, 1.0f}) {
      for (float col : {0.0f, 1.0f}) {
        // Squares of 42 pixels start at 18 and 68, which leaves a gap of 8 and equal margins of 18
        // on a 128-pixel canvas.
        a.RoundedRect(18.0f + 50.0f * col + o.x, 18.0f + 50.0f * row + o.y, 42.0f, 42.0f, 10.0f, c);
      }
    }
  });
}

eng::SpriteRef Power() {
  return Icon("icon_power", [](VectorArt& a, const Color& c, glm::vec2 o) {
    // The arc covers 280 degrees, from -50 to 230. The 80 degrees left open are centred on the
    // top, where the upright line passes through.
    Polyline(a, Offset(ArcPoints({64, 68}, 40.0f, -50.0f, 230.0f, 36), o), c, 12.0f);
    a.Line(64 + o.x, 16 + o.y, 64 + o.x, 64 + o.y, c, 12.0f);
  });
}

eng::SpriteRef Back() {
  return Icon("icon_back", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.Polygon(Offset({{20, 64}, {64, 22}, {64, 48}, {108, 48}, {108, 80}, {64, 80}, {64, 106}}, o), c);
  });
}

eng::SpriteRef Profile() {
  return Icon("icon_profile", [](VectorArt& a, const Color& c, glm::vec2 o) {
    // The ellipse reaches down to y = 152, past the canvas edge at 128, so only its upper part
    // shows, as shoulders. Its centre already includes the offset, so the points need no Offset.
    a.Circle(64 + o.x, 42 + o.y, 24.0f, c).Polygon(Ellipse({64 + o.x, 112 + o.y}, {46.0f, 40.0f}, 0.0f), c);
  });
}

eng::SpriteRef Touch() {
  return Icon("icon_touch", [](VectorArt& a, const Color& c, glm::vec2 o) {
    // The ring takes 60 percent of whatever alpha the pass has, so its shadow fades with it: 0.25
    // becomes 0.15.
    a.Ring(52 + o.x, 40 + o.y, 18.0f, 26.0f, Color{c.r, c.g, c.b, c.a * 0.6f})
        .Capsule(52 + o.x, 40 + o.y, 52 + o.x, 96 + o.y, 11.0f, c)
        .RoundedRect(44 + o.x, 72 + o.y, 56.0f, 46.0f, 18.0f, c);
  });
}

eng::SpriteRef Joystick() {
  return Icon("icon_joystick", [](VectorArt& a, const Color& c, glm::vec2 o) {
    a.RoundedRect(18 + o.x, 84 + o.y, 92.0f, 28.0f, 12.0f, c)
        .Line(64 + o.x, 84 + o.y, 64 + o.x, 44 + o.y, c, 12.0f)
        .Circle(64 + o.x, 34 + o.y, 22.0f, c);
  });
}

eng::SpriteRef Diamond(const std::string& name, int size, std::uint32_t colour) {
  VectorArt art(size, size);
  const float s = static_cast<float>(size);
  // The points are fractions of the size, so the 72-pixel badge and the 128-pixel icon share one
  // shape. The outline scales as well, to 3.6 and 6.4 pixels, but the shadow's shift stays the
  // same in pixels.
  const std::vector<glm::vec2> gem{{0.5f * s, 0.92f * s},
                                   {0.08f * s, 0.4f * s},
                                   {0.26f * s, 0.14f * s},
                                   {0.74f * s, 0.14f * s},
                                   {0.92f * s, 0.4f * s}};
  art.Polygon(Offset(gem, {1.5f, 3.0f}), kShadow)
      .Polygon(gem, Rgb(colour), Shade(Rgb(colour), -0.45f), 0.05f * s)
      .Polygon({{0.26f * s, 0.14f * s}, {0.5f * s, 0.4f * s}, {0.74f * s, 0.14f * s}}, Rgb(0xFFFFFF, 0.35f));
  return Finish(art, name);
}

eng::SpriteRef Crown() {
  VectorArt art(72, 72);
  const std::vector<glm::vec2> crown{{8, 58}, {8, 20}, {24, 36}, {36, 12}, {48, 36}, {64, 20}, {64, 58}};
  art.Polygon(Offset(crown, {1.5f, 3.0f}), kShadow).Polygon(crown, Rgb(0xFFD54A), Rgb(0x6B4E00), 4.0f);
  return Finish(art, "badge_boss");
}

eng::SpriteRef NoInternet() {
  VectorArt art(256, 256);
  art.Circle(128.0f, 128.0f, 120.0f, Rgb(0x2B2F4A, 0.92f), Rgb(0xF5C542), 6.0f);
  for (int i = 0; i < 3; ++i) {
    // Radii of 34, 60 and 86 around the dot. Each arc spans the quarter circle that faces up,
    // which gives the familiar signal sign.
    const float r = 34.0f + 26.0f * static_cast<float>(i);
    Polyline(art, ArcPoints({128.0f, 176.0f}, r, 225.0f, 315.0f, 20), Color::White(), 12.0f);
  }
  // The red stroke comes last so that it crosses out the arcs.
  art.Circle(128.0f, 176.0f, 12.0f, Color::White()).Line(60.0f, 60.0f, 196.0f, 196.0f, Rgb(0xF44336), 16.0f);
  return Finish(art, "no_internet");
}

}  // namespace

// The crests are not in this list: they are textures, while the list holds sprites.
std::vector<eng::SpriteRef> MenuArt::All() const {
  return {levelTileLocked, levelTile,   levelTileBoss, bonusBadge,   bossBadge,   lockIcon,      gearIcon,
          shopIcon,        trophyIcon,  shareIcon,     starIcon,     privacyIcon, moreIcon,      powerIcon,
          backIcon,        profileIcon, touchIcon,     joystickIcon, diamondIcon, noInternetIcon};
}

MenuArt BuildMenuArt() {
  // The jobs write into this object by reference, each to a field of its own, so all of them must
  // have run before it is returned. A new piece needs a job here as well as a place in All if it
  // is a sprite.
  MenuArt m;
  // The pieces are recorded one after another; each is painted when first shown.
  RunAllInTurn({[&] {
                  m.crestsBoy = {Crest("crest_boy_0", {0x4FC3F7, 0x90A4AE, 0x1E88E5}, -18.0f),
                                 Crest("crest_boy_1", {0x66BB6A, 0x8D6E63, 0x00897B}, 16.0f)};
                },
                [&] {
                  m.crestsGirl = {Crest("crest_girl_0", {0xF48FB1, 0xCE93D8, 0xD81B60}, -18.0f),
                                  Crest("crest_girl_1", {0xFFB74D, 0xF06292, 0x8E24AA}, 16.0f)};
                },
                [&] { m.levelTileLocked = LevelTile("level_tile_locked", 0x5C6380, 0x363B55, 0.85f); },
                [&] { m.levelTile = LevelTile("level_tile", 0x2196F3, 0x1565C0, 1.0f); },
                [&] { m.levelTileBoss = LevelTile("level_tile_boss", 0xE53935, 0x8E1B1B, 1.0f); },
                [&] { m.bonusBadge = Diamond("badge_bonus", 72, 0x4DD0E1); },
                [&] { m.bossBadge = Crown(); },
                [&] { m.lockIcon = Lock(); },
                [&] { m.gearIcon = Gear(); },
                [&] { m.shopIcon = Cart(); },
                [&] { m.trophyIcon = Trophy(); },
                [&] { m.shareIcon = Share(); },
                [&] { m.starIcon = StarShape(); },
                [&] { m.privacyIcon = Privacy(); },
                [&] { m.moreIcon = More(); },
                [&] { m.powerIcon = Power(); },
                [&] { m.backIcon = Back(); },
                [&] { m.profileIcon = Profile(); },
                [&] { m.touchIcon = Touch(); },
                [&] { m.joystickIcon = Joystick(); },
                [&] { m.diamondIcon = Diamond("icon_diamond", 128, 0x4DD0E1); },
                [&] { m.noInternetIcon = NoInternet(); }});
  return m;
}

namespace {

using MenuArtCache = BuiltOncePerRun<&BuildMenuArt>;

}  // namespace

const MenuArt& GetMenuArt() { return MenuArtCache::Get(); }

bool IsMenuArtReady() { return MenuArtCache::IsReady(); }

}  // namespace game
