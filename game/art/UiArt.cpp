/*
 * Draws the interface's sprites, from panels, buttons and bars to icons, treasure box and help
 * signs, as layered vector shapes. Each drawing function sets up a canvas in reference pixels with
 * y growing downwards, adds shapes from back to front, and ends in Finish, which names the sprite
 * and sets the common scale. BuildUiArt runs these functions as a list of jobs that fill one
 * UiArt, and the cache at the end hands that set out. Pieces meant to lie on one another, such as
 * the health bar's parts or the box and its lid, depend on matching sizes in separate functions,
 * so change them together.
 */
#include "game/art/UiArt.h"

#include <algorithm>
#include <cmath>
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

// One texel per reference pixel; the interface sizes images by their rects.
constexpr float kUiPixelsPerUnit = 100.0f;

eng::SpriteRef Finish(const VectorArt& art, const std::string& name) { return art.ToSprite(name, kUiPixelsPerUnit); }

float Wf(const VectorArt& art) { return static_cast<float>(art.width()); }
float Hf(const VectorArt& art) { return static_cast<float>(art.height()); }

eng::SpriteRef Panel(const std::string& name, int width, int height) {
  VectorArt art(width, height);
  const float w = Wf(art);
  const float h = Hf(art);
  const Color gold = Rgb(0xF5C542);
  // Back to front: shadow, gold-edged frame, inset plate, sheen. The frame stops at h - 14 and the
  // shadow, the same shape 8 px lower, at h - 6, so the shadow stays on the canvas.
  art.RoundedRect(6.0f, 14.0f, w - 12.0f, h - 20.0f, 56.0f, Rgb(0x000000, 0.35f))
      .RoundedRect(6.0f, 6.0f, w - 12.0f, h - 20.0f, 56.0f, Rgb(0x2B2F4A), gold, 8.0f)
      .RoundedRect(30.0f, 30.0f, w - 60.0f, h - 68.0f, 36.0f, Rgb(0x3A4066), Rgb(0x1C1F33), 3.0f)
      .RoundedRect(44.0f, 40.0f, w - 88.0f, 0.22f * h, 28.0f, Rgb(0xFFFFFF, 0.06f));
  // One rivet per corner. The lower pair is measured from h - 50 rather than h - 36 because the
  // frame itself ends 14 px above the canvas edge to make room for its shadow.
  for (float x : {36.0f, w - 36.0f}) {
    for (float y : {36.0f, h - 50.0f}) art.Circle(x, y, 10.0f, Shade(gold, -0.2f), Rgb(0x5A4410), 2.0f);
  }
  return Finish(art, name);
}

struct ButtonColours {
  // BuildUiArt fills this by position, face first and lip second, so the order of the two fields
  // matters.
  std::uint32_t face;
  std::uint32_t lip;
};

// How far down the canvas the lip starts, in pixels. Face and lip are the same size, and the
// resting face starts at y 3, so 11 px of lip show below it.
constexpr float kLip = 14.0f;

// A chunky face on a darker lip; pressed, the face sinks most of the way onto it.
void ButtonShape(VectorArt& art, const ButtonColours& colours, bool pressed) {
  const float w = Wf(art);
  const float h = Hf(art);
  // The corner radius is half the face's rough height, capped at 44. The cap applies from a canvas
  // height of 102 up, so the 160 px and 200 px buttons both get 44.
  const float radius = std::min(0.5f * (h - kLip), 44.0f);
  // Pressed, the face moves down 9.8 px, which leaves 1.2 px of the 11 px lip in view. The sheen
  // is moved by the same amount, or it would slide across the face.
  const float sink = pressed ? 0.7f * kLip : 0.0f;
  const Color face = pressed ? Shade(Rgb(colours.face), -0.12f) : Rgb(colours.face);
  const Color edge = Shade(Rgb(colours.lip), -0.45f);
  art.RoundedRect(3.0f, kLip, w - 6.0f, h - kLip - 3.0f, radius, Rgb(colours.lip), edge, 4.0f)
      .RoundedRect(3.0f, 3.0f + sink, w - 6.0f, h - kLip - 3.0f, radius, face, edge, 4.0f)
      .RoundedRect(0.06f * w, 12.0f + sink, 0.88f * w, 0.32f * (h - kLip), 0.5f * 0.32f * (h - kLip),
                   Rgb(0xFFFFFF, pressed ? 0.16f : 0.3f));
}

ButtonArt Button(const std::string& name, int width, int height, const ButtonColours& colours) {
  ButtonArt button;
  // Each state gets a fresh canvas of the same size, so swapping them keeps the button in place.
  // The suffixes keep the two sprite names apart.
  VectorArt normal(width, height);
  ButtonShape(normal, colours, false);
  button.normal = Finish(normal, name + "_normal");
  VectorArt pressed(width, height);
  ButtonShape(pressed, colours, true);
  button.pressed = Finish(pressed, name + "_pressed");
  return button;
}

// The trough inside the frame starts this far from each edge. That makes it 760 - 36 = 724 by 96 -
// 36 = 60 px, the canvas size BarContent uses, so a change here has to be carried over there.
constexpr float kBarInset = 18.0f;

eng::SpriteRef HealthBarFrame() {
  VectorArt art(760, 96);
  const float w = Wf(art);
  const float h = Hf(art);
  art.RoundedRect(3.0f, 3.0f, w - 6.0f, h - 6.0f, 0.5f * (h - 6.0f), Rgb(0x1E1E2A), Rgb(0xFFFFFF), 5.0f)
      .RoundedRect(kBarInset, kBarInset, w - 2.0f * kBarInset, h - 2.0f * kBarInset, 0.5f * (h - 2.0f * kBarInset),
                   Rgb(0x0C0C14))
      .RoundedRect(24.0f, 8.0f, w - 48.0f, 7.0f, 3.5f, Rgb(0xFFFFFF, 0.18f));
  return Finish(art, "health_bar_frame");
}

// Fills its canvas to the edges, with no margin, because it has to fit the trough of
// HealthBarFrame exactly.
eng::SpriteRef BarContent(const std::string& name, std::uint32_t colour) {
  VectorArt art(724, 60);
  const float w = Wf(art);
  const float h = Hf(art);
  const Color base = Rgb(colour);
  // The shade at the bottom is made by covering: the dark strip spans y 33 to 60, then a strip in
  // the base colour from 27 to 45 hides its upper part and rounded top corners. Swapping the two
  // would bring those corners back into view.
  art.RoundedRect(0.0f, 0.0f, w, h, 0.5f * h, base)
      .RoundedRect(0.0f, 0.55f * h, w, 0.45f * h, 0.225f * h, Shade(base, -0.2f))
      .RoundedRect(0.0f, 0.45f * h, w, 0.3f * h, 0.15f * h, base)
      .RoundedRect(0.03f * w, 0.1f * h, 0.94f * w, 0.28f * h, 0.14f * h, Rgb(0xFFFFFF, 0.35f));
  return Finish(art, name);
}

// Uses the canvas and outline of HealthBarFrame so it can be laid straight over the bar; the fill
// is less than half opaque, so the bar still shows through the ice.
eng::SpriteRef HealthBarFrozen() {
  VectorArt art(760, 96);
  const float w = Wf(art);
  const float h = Hf(art);
  art.RoundedRect(3.0f, 3.0f, w - 6.0f, h - 6.0f, 0.5f * (h - 6.0f), Rgb(0xB3E5FC, 0.45f), Rgb(0xE1F5FE, 0.9f), 5.0f);
  // Nine cracks at x 60 to 700, 80 px apart, leaning right and left in turn. Each has a short
  // branch that starts at the crack's midpoint, x + lean / 2 at half height, so it stays attached
  // if the lean changes.
  for (int i = 0; i < 9; ++i) {
    const float x = 60.0f + 80.0f * static_cast<float>(i);
    const float lean = i % 2 == 0 ? 14.0f : -10.0f;
    art.Line(x, 16.0f, x + lean, h - 16.0f, Rgb(0xFFFFFF, 0.55f), 3.0f)
        .Line(x + 0.5f * lean, 0.5f * h, x + 0.5f * lean + 16.0f, 0.5f * h - 14.0f, Rgb(0xFFFFFF, 0.45f), 2.0f);
  }
  art.RoundedRect(24.0f, 10.0f, w - 48.0f, 10.0f, 5.0f, Rgb(0xFFFFFF, 0.5f));
  return Finish(art, "health_bar_frozen");
}

eng::SpriteRef JoystickBase() {
  VectorArt art(360, 360);
  const float c = 180.0f;
  art.Circle(c, c, 174.0f, Rgb(0x000000, 0.3f), Rgb(0xFFFFFF, 0.7f), 6.0f)
      .Ring(c, c, 104.0f, 110.0f, Rgb(0xFFFFFF, 0.25f));
  // Four arrowheads a quarter turn apart. The tip lies on the 156 px circle and the two base
  // corners on the 132 px circle, 9 degrees to either side, so each points outwards between the
  // inner ring and the rim.
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * static_cast<float>(i);
    art.Polygon({OnCircle({c, c}, 156.0f, a), OnCircle({c, c}, 132.0f, a - 9.0f), OnCircle({c, c}, 132.0f, a + 9.0f)},
                Rgb(0xFFFFFF, 0.65f));
  }
  return Finish(art, "joystick_base");
}

eng::SpriteRef JoystickKnob() {
  VectorArt art(160, 160);
  const float c = 80.0f;
  // The shadow is 5 px lower than the knob and ends at y 157 of 160, so a larger radius or offset
  // would soon be cut off. The dark gradient is clear in the centre and strongest at the rim,
  // which makes the knob look domed.
  art.Circle(c, c + 5.0f, 72.0f, Rgb(0x000000, 0.3f))
      .Circle(c, c, 72.0f, Rgb(0xE8ECF2), Rgb(0x5A6272), 4.0f)
      .RadialGradientCircle(c, c, 72.0f, Rgb(0x000000, 0.0f), Rgb(0x000000, 0.18f))
      .Ring(c, c, 40.0f, 46.0f, Rgb(0xB8C0CC))
      .RadialGradientCircle(c - 22.0f, c - 24.0f, 34.0f, Rgb(0xFFFFFF, 0.9f), Rgb(0xFFFFFF, 0.0f));
  return Finish(art, "joystick_knob");
}

eng::SpriteRef KillStar() {
  VectorArt art(160, 160);
  const float c = 80.0f;
  // The main star has the same centre, radii and rotation as the one in KillStarSlot, so a star
  // laid on its slot covers it; keep the two in step. The start angle of -90 degrees puts a point
  // at the top.
  art.Star(c, c + 5.0f, 32.0f, 74.0f, 5, -90.0f, Rgb(0x000000, 0.3f))
      .Star(c, c, 32.0f, 74.0f, 5, -90.0f, Rgb(0xFFC107), Rgb(0xB35C00), 6.0f)
      .Star(c, c + 2.0f, 20.0f, 46.0f, 5, -90.0f, Rgb(0xFFE57F))
      .RadialGradientCircle(c - 14.0f, c - 16.0f, 26.0f, Rgb(0xFFFFFF, 0.8f), Rgb(0xFFFFFF, 0.0f));
  return Finish(art, "kill_star");
}

eng::SpriteRef KillStarSlot() {
  VectorArt art(160, 160);
  const float c = 80.0f;
  art.Star(c, c, 32.0f, 74.0f, 5, -90.0f, Rgb(0x000000, 0.35f), Rgb(0xFFFFFF, 0.45f), 5.0f);
  return Finish(art, "kill_star_slot");
}

eng::SpriteRef SpeechBubble() {
  VectorArt art(440, 280);
  const Color ink = Rgb(0x2B2B33);
  const std::vector<glm::vec2> tail{{96.0f, 190.0f}, {170.0f, 190.0f}, {58.0f, 270.0f}};
  // The tail is drawn before the body. Its upper edge at y 190 lies under the body, which reaches
  // down to 202, so the tail seems to grow out of the bubble.
  art.RoundedRect(10.0f, 16.0f, 424.0f, 196.0f, 70.0f, Rgb(0x000000, 0.2f))
      .Polygon(tail, Color::White(), ink, 6.0f)
      .RoundedRect(6.0f, 6.0f, 424.0f, 196.0f, 70.0f, Color::White(), ink, 6.0f)
      // Covers the outline where the tail joins the body.
      .Polygon({{102.0f, 186.0f}, {163.0f, 186.0f}, {70.0f, 256.0f}}, Color::White())
      .RoundedRect(40.0f, 20.0f, 300.0f, 26.0f, 13.0f, Rgb(0xE8F0FF));
  return Finish(art, "speech_bubble");
}

// A point on a quadratic curve from a through control b to c.
glm::vec2 Bend(glm::vec2 a, glm::vec2 b, glm::vec2 c, float t) {
  // The weights add up to 1, so t = 0 gives a and t = 1 gives c. The curve is only pulled towards
  // b: at t = 0.5 the point is a quarter of a, half of b and a quarter of c.
  const float u = 1.0f - t;
  return u * u * a + 2.0f * u * t * b + t * t * c;
}

// One closed outline of 13 + 16 + 15 = 44 points: along the top, down the right side to the tip,
// and back up the left. A larger inset gives a smaller shield inside the first, so the same
// function serves both the rim and the face.
std::vector<glm::vec2> ShieldOutline(float size, float inset) {
  const float s = size;
  const float i = inset;
  std::vector<glm::vec2> outline;
  const glm::vec2 topLeft{0.14f * s + i, 0.12f * s + i};
  const glm::vec2 topRight{0.86f * s - i, 0.12f * s + i};
  // The tip moves up by 1.4 times the inset. At size 256 it is at about y 240.6 with no inset and
  // 215.4 with an inset of 18.
  const glm::vec2 bottom{0.5f * s, 0.94f * s - 1.4f * i};
  // The control point lies lower than the two corners, so the top edge dips in the middle.
  for (int k = 0; k <= 12; ++k) {
    outline.push_back(Bend(topLeft, {0.5f * s, 0.2f * s + i}, topRight, static_cast<float>(k) / 12.0f));
  }
  // Starts at 1 because the top edge has already added the right corner.
  for (int k = 1; k <= 16; ++k) {
    outline.push_back(Bend(topRight, {0.88f * s - i, 0.7f * s}, bottom, static_cast<float>(k) / 16.0f));
  }
  // Leaves out both ends: the tip is already in the list, and the closing edge of the polygon
  // leads back to the left corner.
  for (int k = 1; k < 16; ++k) {
    outline.push_back(Bend(bottom, {0.12f * s + i, 0.7f * s}, topLeft, static_cast<float>(k) / 16.0f));
  }
  return outline;
}

eng::SpriteRef Shield() {
  VectorArt art(256, 256);
  const float s = 256.0f;
  // Halo, shadow, rim, then the inset face. The rim and the shadow share one outline, the shadow 6
  // px lower.
  art.RadialGradientCircle(128.0f, 128.0f, 128.0f, Rgb(0x81D4FA, 0.5f), Rgb(0x81D4FA, 0.0f))
      .Polygon(Offset(ShieldOutline(s, 0.0f), {0.0f, 6.0f}), Rgb(0x000000, 0.3f))
      .Polygon(ShieldOutline(s, 0.0f), Rgb(0x29B6F6), Rgb(0x0D3C8C), 7.0f)
      .Polygon(ShieldOutline(s, 18.0f), Rgb(0x81D4FA), Rgb(0xE1F5FE), 3.0f);
  // The light side of the face.
  std::vector<glm::vec2> inner = ShieldOutline(s, 18.0f);
  std::vector<glm::vec2> half;
  // Dropping the points right of the centre line keeps the others in order, so the outline jumps
  // from the top middle straight to the tip, which makes the straight inner edge.
  for (const glm::vec2& p : inner) {
    if (p.x <= 0.5f * s) half.push_back(p);
  }
  half.push_back({0.5f * s, 0.2f * s + 18.0f});
  art.Polygon(half, Rgb(0xFFFFFF, 0.22f));
  const glm::vec2 c{0.5f * s, 0.5f * s};
  // A six-armed flake, one arm every 60 degrees; the -90 turns the first one straight up. Each arm
  // is 50 px long and forks 30 px out into two twigs of 17 px, set 45 degrees to either side of
  // the arm's own direction.
  for (int k = 0; k < 6; ++k) {
    const float a = 60.0f * static_cast<float>(k) - 90.0f;
    const glm::vec2 tip = OnCircle(c, 50.0f, a);
    art.Line(c.x, c.y, tip.x, tip.y, Color::White(), 8.0f);
    const glm::vec2 fork = OnCircle(c, 30.0f, a);
    for (float side : {-45.0f, 45.0f}) {
      const glm::vec2 end = OnCircle(fork, 17.0f, a + side);
      art.Line(fork.x, fork.y, end.x, end.y, Color::White(), 6.0f);
    }
  }
  // Covers the place where the six arms meet with one round hub.
  art.Circle(c.x, c.y, 10.0f, Color::White());
  return Finish(art, "shield_freeze");
}

eng::SpriteRef Lightning() {
  VectorArt art(160, 420);
  const std::vector<glm::vec2> bolt{{96.0f, 10.0f},   {34.0f, 196.0f}, {78.0f, 196.0f}, {44.0f, 410.0f},
                                    {128.0f, 170.0f}, {84.0f, 170.0f}, {126.0f, 10.0f}};
  // The same outline twice: first with a wide, faint stroke that spreads past the edge as a glow,
  // then the solid bolt on top of it.
  art.Polygon(bolt, Rgb(0x80D8FF, 0.25f), Rgb(0x80D8FF, 0.3f), 22.0f)
      .Polygon(bolt, Rgb(0xFFF59D), Rgb(0xFFFFFF), 6.0f)
      .Polygon({{100.0f, 30.0f}, {56.0f, 180.0f}, {70.0f, 180.0f}}, Rgb(0xFFFFFF, 0.8f));
  return Finish(art, "lightning");
}

eng::SpriteRef HitFlash() {
  // Soft all over, so a quarter of the screen's resolution is enough.
  VectorArt art(270, 480);
  const glm::vec2 c{135.0f, 240.0f};
  // Half the canvas diagonal, about 275.4, and 2 px more, so the outermost band reaches past the
  // corners.
  const float reach = glm::length(c) + 2.0f;
  constexpr int kBands = 48;
  // Bands of rising alpha: clear out to a third of the way, deep red in the corners.
  for (int i = kBands - 1; i >= 0; --i) {
    const float outer = reach * static_cast<float>(i + 1) / kBands;
    const float inner = reach * static_cast<float>(i) / kBands;
    // Maps the distance from the centre, as a share of reach, so that 0.3 becomes 0 and 1 becomes
    // 1. Band 14 starts at 0.29 and is clamped to 0; band 15 starts at 0.31 and is the first to
    // get any colour.
    const float f = std::clamp((inner / reach - 0.3f) / 0.7f, 0.0f, 1.0f);
    // A smooth step that starts and ends flat, so no edge shows where the red begins. It rises to
    // nearly 0.85 in the last band.
    const float alpha = 0.85f * f * f * (3.0f - 2.0f * f);
    if (alpha > 0.0f) art.Ring(c.x, c.y, inner, outer, Rgb(0xE0201B, alpha));
  }
  return Finish(art, "hit_flash");
}

eng::SpriteRef StageBanner() {
  VectorArt art(960, 240);
  const Color red = Rgb(0xD93A3A);
  const Color dark = Rgb(0x8E1F1F);
  const Color gold = Rgb(0xF5C542);
  // Tails behind the band, notched at their ends, with the folds in shadow.
  for (float side : {-1.0f, 1.0f}) {
    // Multiplying by side mirrors one set of offsets: the left tail runs from x 180 out to 6 with
    // its notch at 66, the right one from 780 out to 954 with its notch at 894. Keep the factor on
    // new points, or the two sides will differ.
    const float edge = side < 0.0f ? 0.0f : 960.0f;
    const float inner = 480.0f + side * 300.0f;
    const float out = edge - side * 6.0f;
    art.Polygon({{inner, 80.0f}, {out, 80.0f}, {out - side * 60.0f, 142.0f}, {out, 204.0f}, {inner, 204.0f}}, dark,
                Rgb(0x4A0E0E), 4.0f)
        .Polygon({{inner, 204.0f}, {480.0f + side * 370.0f, 204.0f}, {inner, 176.0f}}, Rgb(0x5A1212));
  }
  // The band covers x 150 to 810, so it has to come after the tails to hide their inner ends at
  // 180 and 780. Its lower edge at y 176 is also where the folds' upper corners lie.
  art.RoundedRect(150.0f, 38.0f, 660.0f, 146.0f, 14.0f, Rgb(0x000000, 0.25f))
      .RoundedRect(150.0f, 30.0f, 660.0f, 146.0f, 14.0f, red, Rgb(0x4A0E0E), 4.0f)
      .RoundedRect(150.0f, 120.0f, 660.0f, 56.0f, 14.0f, Shade(red, -0.15f))
      .Line(168.0f, 46.0f, 792.0f, 46.0f, gold, 5.0f)
      .Line(168.0f, 160.0f, 792.0f, 160.0f, gold, 5.0f)
      .RoundedRect(168.0f, 54.0f, 624.0f, 30.0f, 15.0f, Rgb(0xFFFFFF, 0.18f));
  return Finish(art, "stage_banner");
}

eng::SpriteRef PauseIcon() {
  VectorArt art(128, 128);
  // Both shadows go down before the white bars. They lie 2 px right and 4 px down, the same offset
  // as in the home and replay icons, so the icons look lit from one side.
  art.RoundedRect(32.0f, 26.0f, 24.0f, 80.0f, 8.0f, Rgb(0x000000, 0.25f))
      .RoundedRect(76.0f, 26.0f, 24.0f, 80.0f, 8.0f, Rgb(0x000000, 0.25f))
      .RoundedRect(30.0f, 22.0f, 24.0f, 80.0f, 8.0f, Color::White())
      .RoundedRect(74.0f, 22.0f, 24.0f, 80.0f, 8.0f, Color::White());
  return Finish(art, "icon_pause");
}

eng::SpriteRef HomeIcon() {
  VectorArt art(128, 128);
  // Roof, walls and a doorway cut into the bottom edge, as one outline.
  const std::vector<glm::vec2> house{{64.0f, 16.0f},  {114.0f, 62.0f}, {100.0f, 62.0f}, {100.0f, 110.0f},
                                     {76.0f, 110.0f}, {76.0f, 80.0f},  {52.0f, 80.0f},  {52.0f, 110.0f},
                                     {28.0f, 110.0f}, {28.0f, 62.0f},  {14.0f, 62.0f}};
  art.Polygon(Offset(house, {2.0f, 4.0f}), Rgb(0x000000, 0.25f)).Polygon(house, Color::White(), Color::White(), 4.0f);
  return Finish(art, "icon_home");
}

eng::SpriteRef ReplayIcon() {
  VectorArt art(128, 128);
  const glm::vec2 c{64.0f, 66.0f};
  // The arc covers 280 degrees and leaves a gap of 80 for the arrowhead. Its first point, at -60
  // degrees, is at about (82, 35), in the upper right.
  const std::vector<glm::vec2> arc = ArcPoints(c, 36.0f, -60.0f, 220.0f, 40);
  const glm::vec2 end = arc.front();
  // The head points along the arc where it starts, against the direction of drawing.
  const std::vector<glm::vec2> head{end + glm::vec2(-16.0f, -24.0f), end + glm::vec2(24.0f, -8.0f),
                                    end + glm::vec2(-4.0f, 22.0f)};
  // Arc and head both cast their shadows before either is drawn in white; otherwise the head's
  // shadow would fall on the white arc.
  Polyline(art, Offset(arc, {2.0f, 4.0f}), Rgb(0x000000, 0.25f), 16.0f);
  art.Polygon(Offset(head, {2.0f, 4.0f}), Rgb(0x000000, 0.25f));
  Polyline(art, arc, Color::White(), 16.0f);
  art.Polygon(head, Color::White(), Color::White(), 3.0f);
  return Finish(art, "icon_replay");
}

// Gold bands and rim over wood; the lid carries the lock plate at its front.
const Color kBoxWood = Rgb(0x9C5B2E);
const Color kBoxWoodDark = Rgb(0x5D3317);
const Color kBoxGold = Rgb(0xF5C542);
const Color kBoxGoldDark = Rgb(0x8A6A12);
const Color kBoxInk = Rgb(0x2E1A0C);

eng::SpriteRef TreasureBoxBase() {
  VectorArt art(280, 200);
  const float w = Wf(art);
  const float h = Hf(art);
  art.RoundedRect(10.0f, 14.0f, w - 20.0f, h - 18.0f, 16.0f, Rgb(0x000000, 0.3f))
      .RoundedRect(10.0f, 4.0f, w - 20.0f, h - 14.0f, 16.0f, kBoxWood, kBoxInk, 6.0f);
  for (float y : {66.0f, 122.0f}) art.Line(18.0f, y, w - 18.0f, y, kBoxWoodDark, 5.0f);
  // The two bands sit 44 px in from each side. The lid's canvas is 20 px wider and has its bands
  // at 54, so they line up when the two sprites are centred on each other.
  for (float x : {44.0f, w - 72.0f}) art.RoundedRect(x, 6.0f, 28.0f, h - 18.0f, 6.0f, kBoxGold, kBoxGoldDark, 3.0f);
  // The lock hangs from the lid, so a box whose lid is off no longer looks locked.
  art.RoundedRect(10.0f, 4.0f, w - 20.0f, 22.0f, 8.0f, kBoxGold, kBoxGoldDark, 3.0f)
      .RoundedRect(20.0f, 30.0f, w - 40.0f, 10.0f, 5.0f, Rgb(0xFFFFFF, 0.15f));
  return Finish(art, "treasure_box_base");
}

eng::SpriteRef TreasureBoxLid() {
  VectorArt art(300, 120);
  const float w = Wf(art);
  // A dome over the rim: the upper half of an ellipse standing on the bottom band.
  std::vector<glm::vec2> dome;
  // The ellipse is centred on y 100 with radii of 138 and 88, so the points kept run from the rim
  // up to y 12.
  for (const glm::vec2& p : Ellipse({0.5f * w, 100.0f}, {0.5f * w - 12.0f, 88.0f}, 0.0f, 64)) {
    if (p.y <= 100.0f) dome.push_back(p);
  }
  // Sorting by x puts the kept points in one sweep from left to right, wherever the ellipse began.
  // It works because an upper half has a single height for each x; the polygon then closes along
  // the flat bottom.
  std::sort(dome.begin(), dome.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
  art.Polygon(Offset(dome, {0.0f, 5.0f}), Rgb(0x000000, 0.25f)).Polygon(dome, kBoxWood, kBoxInk, 6.0f);
  for (float x : {54.0f, w - 82.0f}) art.RoundedRect(x, 16.0f, 28.0f, 86.0f, 6.0f, kBoxGold, kBoxGoldDark, 3.0f);
  // The rim spans y 90 to 116 and so hides the dome's flat edge at 100. The lock plate follows, as
  // it has to lie on top of the rim.
  art.RoundedRect(8.0f, 90.0f, w - 16.0f, 26.0f, 8.0f, kBoxGold, kBoxGoldDark, 3.0f)
      .RoundedRect(0.5f * w - 22.0f, 80.0f, 44.0f, 38.0f, 8.0f, Shade(kBoxGold, -0.15f), kBoxGoldDark, 3.0f)
      .Circle(0.5f * w, 94.0f, 6.0f, kBoxInk)
      .Polygon({{0.5f * w - 4.0f, 96.0f}, {0.5f * w + 4.0f, 96.0f}, {0.5f * w, 112.0f}}, kBoxInk)
      .RoundedRect(60.0f, 26.0f, w - 120.0f, 12.0f, 6.0f, Rgb(0xFFFFFF, 0.2f));
  return Finish(art, "treasure_box_lid");
}

eng::SpriteRef BoxGlow() {
  VectorArt art(480, 480);
  const glm::vec2 c{240.0f, 240.0f};
  // The glow fades to nothing at 236 px, 4 px short of the canvas edge, so no square border shows.
  art.RadialGradientCircle(c.x, c.y, 236.0f, Rgb(0xFFE082, 0.85f), Rgb(0xFFC107, 0.0f));
  // Twelve rays, each 10 degrees wide with 20 degrees between them. The bright core is drawn after
  // them to hide the point where they all meet.
  for (int i = 0; i < 12; ++i) {
    const float a = 30.0f * static_cast<float>(i);
    art.Polygon(Wedge(c, 230.0f, a - 5.0f, a + 5.0f), Rgb(0xFFF8E1, 0.22f));
  }
  art.RadialGradientCircle(c.x, c.y, 110.0f, Rgb(0xFFFFFF, 0.9f), Rgb(0xFFF59D, 0.0f));
  return Finish(art, "box_glow");
}

eng::SpriteRef RewardPlatform() {
  VectorArt art(320, 120);
  const float w = Wf(art);
  const Color stone = Rgb(0x7986CB);
  // A short cylinder from three parts: the bottom ellipse, the side as a rectangle from y 40 to
  // 92, and the top ellipse. All three are 300 px wide, so the sides run on without a step, and
  // the top comes after the side to hide its straight upper edge.
  art.Polygon(Ellipse({0.5f * w, 92.0f}, {0.5f * w - 10.0f, 24.0f}, 0.0f, 48), Shade(stone, -0.45f))
      .LinearGradientRect(10.0f, 40.0f, w - 20.0f, 52.0f, Shade(stone, -0.1f), Shade(stone, -0.4f))
      .Polygon(Ellipse({0.5f * w, 40.0f}, {0.5f * w - 10.0f, 30.0f}, 0.0f, 48), Shade(stone, 0.25f), kBoxGold, 5.0f)
      .Polygon(Ellipse({0.5f * w, 38.0f}, {0.5f * w - 60.0f, 14.0f}, 0.0f, 40), Rgb(0xFFFFFF, 0.25f));
  return Finish(art, "reward_platform");
}

eng::SpriteRef TrackStep(bool done) {
  VectorArt art(72, 72);
  const float c = 36.0f;
  // Both states have the same circle, stroke width and canvas, so a step keeps its size and place
  // when it turns from open to done.
  if (done) {
    art.Circle(c, c, 31.0f, Rgb(0xFFC107), Rgb(0xB35C00), 5.0f);
    Polyline(art, {{20.0f, 37.0f}, {31.0f, 48.0f}, {52.0f, 25.0f}}, Color::White(), 8.0f);
  } else {
    art.Circle(c, c, 31.0f, Rgb(0x1C1F33), Rgb(0xFFFFFF, 0.7f), 5.0f).Circle(c, c, 9.0f, Rgb(0xFFFFFF, 0.35f));
  }
  return Finish(art, done ? "track_step_done" : "track_step");
}

eng::SpriteRef VideoIcon() {
  VectorArt art(96, 96);
  // The lens starts at x 64, inside the body that ends at 68, so the two white shapes join without
  // a gap.
  art.RoundedRect(6.0f, 24.0f, 62.0f, 50.0f, 10.0f, Color::White())
      .Polygon({{64.0f, 42.0f}, {90.0f, 28.0f}, {90.0f, 70.0f}, {64.0f, 56.0f}}, Color::White())
      .Polygon({{28.0f, 36.0f}, {28.0f, 62.0f}, {50.0f, 49.0f}}, Rgb(0x1565C0));
  return Finish(art, "icon_video");
}

// Each shape of the glove twice: once widened in ink for the outline, then in white.
eng::SpriteRef HelpHand() {
  VectorArt art(200, 240);
  const Color ink = Rgb(0x37474F);
  const Color glove = Color::White();
  // grow is added to each capsule's radius and to all four sides of the palm, so the widened copy
  // sticks out evenly around each part.
  const auto draw = [&](const Color& colour, float grow) {
    art.Capsule(92.0f, 30.0f, 92.0f, 130.0f, 20.0f + grow, colour)      // the pointing finger
        .Capsule(124.0f, 112.0f, 124.0f, 142.0f, 17.0f + grow, colour)  // folded fingers
        .Capsule(150.0f, 122.0f, 150.0f, 150.0f, 15.0f + grow, colour)
        .Capsule(50.0f, 150.0f, 70.0f, 128.0f, 16.0f + grow, colour)  // thumb
        .RoundedRect(60.0f - grow, 116.0f - grow, 108.0f + 2.0f * grow, 92.0f + 2.0f * grow, 34.0f, colour);
  };
  // The whole hand goes down in ink before any of it is drawn in white. Outlining part by part
  // would leave ink lines across the glove wherever fingers and palm overlap.
  draw(ink, 5.0f);
  draw(glove, 0.0f);
  // The white parts have run together into one shape, so thin grey lines mark the folded fingers
  // again. The cuff comes last and covers the palm's lower edge.
  art.Line(108.0f, 128.0f, 108.0f, 150.0f, Rgb(0xB0BEC5), 3.0f)
      .Line(138.0f, 132.0f, 138.0f, 156.0f, Rgb(0xB0BEC5), 3.0f)
      .RoundedRect(70.0f, 200.0f, 90.0f, 34.0f, 10.0f, Rgb(0x90CAF9), ink, 4.0f);
  return Finish(art, "help_hand");
}

// Quarter turns clockwise about the centre of a square canvas.
std::vector<glm::vec2> Turned(std::vector<glm::vec2> points, float size, int quarterTurns) {
  const glm::vec2 c{0.5f * size, 0.5f * size};
  for (glm::vec2& p : points) {
    // With y growing downwards, turning an offset (x, y) into (-y, x) is a clockwise quarter turn.
    // On a 120 px canvas the arrow's tip at (60, 6) goes to (114, 60), so up becomes right. With
    // zero turns the points stay as they are.
    for (int i = 0; i < quarterTurns; ++i) p = c + glm::vec2(-(p.y - c.y), p.x - c.x);
  }
  return points;
}

std::vector<eng::SpriteRef> HelpArrows() {
  const std::vector<glm::vec2> up{{60.0f, 6.0f},   {114.0f, 60.0f}, {80.0f, 60.0f}, {80.0f, 112.0f},
                                  {40.0f, 112.0f}, {40.0f, 60.0f},  {6.0f, 60.0f}};
  std::vector<eng::SpriteRef> arrows;
  // Indexed by the number of clockwise quarter turns, so the names must stay in the order up,
  // right, down, left; the returned list has that order too.
  const char* names[] = {"help_arrow_up", "help_arrow_right", "help_arrow_down", "help_arrow_left"};
  for (int turns = 0; turns < 4; ++turns) {
    VectorArt art(120, 120);
    const std::vector<glm::vec2> arrow = Turned(up, 120.0f, turns);
    // The shadow is offset after the turn, so it falls down and to the right whichever way the
    // arrow points.
    art.Polygon(Offset(arrow, {2.0f, 4.0f}), Rgb(0x000000, 0.3f)).Polygon(arrow, Color::White(), Color::White(), 3.0f);
    arrows.push_back(Finish(art, names[turns]));
  }
  return arrows;
}

}  // namespace

std::vector<eng::SpriteRef> UiArt::All() const {
  // The list runs panels, buttons with normal before pressed, the single pieces, then the arrows.
  // A sprite added to UiArt has to be added here by hand.
  std::vector<eng::SpriteRef> all{panelLarge, panelSmall};
  for (const ButtonArt* b : {&greenButton, &blueButton, &orangeButton, &redButton, &roundButton}) {
    all.push_back(b->normal);
    all.push_back(b->pressed);
  }
  for (const eng::SpriteRef& s :
       {healthBarFrame, healthBarFill,  healthBarFollower, healthBarFrozen, joystickBase,    joystickKnob,
        killStar,       killStarSlot,   speechBubble,      shield,          lightning,       hitFlash,
        stageBanner,    pauseIcon,      homeIcon,          replayIcon,      treasureBoxBase, treasureBoxLid,
        boxGlow,        rewardPlatform, trackStep,         trackStepDone,   videoIcon,       helpHand}) {
    all.push_back(s);
  }
  // Adds however many arrows the set holds, so a UiArt that hasn't been filled adds none.
  all.insert(all.end(), helpArrows.begin(), helpArrows.end());
  return all;
}

UiArt BuildUiArt() {
  // The jobs capture this object by reference and each fills a field of its own. None reads what
  // another has drawn, so a new piece can go anywhere in the list.
  UiArt ui;
  // The pieces are recorded one after another; each is painted when first shown.
  RunAllInTurn({[&] { ui.panelLarge = Panel("panel_large", 960, 1200); },
                [&] { ui.panelSmall = Panel("panel_small", 840, 520); },
                [&] {
                  ui.greenButton = Button("button_green", 480, 160, {0x4CAF50, 0x2E7D32});
                },
                [&] {
                  ui.blueButton = Button("button_blue", 480, 160, {0x2196F3, 0x1565C0});
                },
                [&] {
                  ui.orangeButton = Button("button_orange", 480, 160, {0xFF9800, 0xE65100});
                },
                [&] {
                  ui.redButton = Button("button_red", 480, 160, {0xF44336, 0xB71C1C});
                },
                [&] {
                  ui.roundButton = Button("button_round", 200, 200, {0x3F51B5, 0x283593});
                },
                [&] { ui.healthBarFrame = HealthBarFrame(); },
                [&] { ui.healthBarFill = BarContent("health_bar_fill", 0x5DDB4A); },
                [&] { ui.healthBarFollower = BarContent("health_bar_follower", 0xE53935); },
                [&] { ui.healthBarFrozen = HealthBarFrozen(); },
                [&] { ui.joystickBase = JoystickBase(); },
                [&] { ui.joystickKnob = JoystickKnob(); },
                [&] { ui.killStar = KillStar(); },
                [&] { ui.killStarSlot = KillStarSlot(); },
                [&] { ui.speechBubble = SpeechBubble(); },
                [&] { ui.shield = Shield(); },
                [&] { ui.lightning = Lightning(); },
                [&] { ui.hitFlash = HitFlash(); },
                [&] { ui.stageBanner = StageBanner(); },
                [&] { ui.pauseIcon = PauseIcon(); },
                [&] { ui.homeIcon = HomeIcon(); },
                [&] { ui.replayIcon = ReplayIcon(); },
                [&] { ui.treasureBoxBase = TreasureBoxBase(); },
                [&] { ui.treasureBoxLid = TreasureBoxLid(); },
                [&] { ui.boxGlow = BoxGlow(); },
                [&] { ui.rewardPlatform = RewardPlatform(); },
                [&] { ui.trackStep = TrackStep(false); },
                [&] { ui.trackStepDone = TrackStep(true); },
                [&] { ui.videoIcon = VideoIcon(); },
                [&] { ui.helpHand = HelpHand(); },
                [&] { ui.helpArrows = HelpArrows(); }});
  return ui;
}

namespace {

using UiArtCache = BuiltOncePerRun<&BuildUiArt>;

}  // namespace

const UiArt& GetUiArt() { return UiArtCache::Get(); }

bool IsUiArtReady() { return UiArtCache::IsReady(); }

}  // namespace game
