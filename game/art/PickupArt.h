#pragma once

#include <array>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// Pickups and hazards of the playfield, seen from above like the rest of the
// world. Sprites are drawn at their natural world size (the sizes below), so a
// SpriteRenderer with size {0, 0} shows them right.
struct PickupArt {
  // World width of a booster or bomb row of width 1, 2 and 3 (index width − 1);
  // the depth of every row is kRowDepth.
  static constexpr std::array<float, 3> kRowWidths = {1.0f, 2.2f, 3.6f};
  static constexpr float kRowDepth = 1.0f;
  static constexpr int kBoosterTypes = 5;
  static constexpr int kBombTypes = 6;
  static constexpr int kShieldTypes = 3;
  static constexpr int kWidths = 3;
  // Counts a digit time bomb can show: 0 .. kMaxTimeBombCount.
  static constexpr int kMaxTimeBombCount = 10;

  // [type − 1][width − 1]: a power booster (blue shield emblem family), a wave
  // booster (green ripple family) and a bomb row (dark round bombs with fuses),
  // each type a distinct colour and emblem, a wider row repeating the emblem.
  std::vector<std::vector<eng::SpriteRef>> powerBoosters;  // 5 × 3
  std::vector<std::vector<eng::SpriteRef>> waveBoosters;   // 5 × 3
  std::vector<std::vector<eng::SpriteRef>> bombs;          // 6 × 3
  // Lit-fuse variants a bomb's spark sprite picks from at random (about 0.4 units).
  std::vector<eng::SpriteRef> bombSparks;
  // Shield pickups, one per type (about 1 unit).
  std::vector<eng::SpriteRef> shieldBoosters;  // 3

  eng::SpriteRef star;         // "plus_power": a gold star, about 0.8 units
  eng::SpriteRef spikyObject;  // "minus_power": a red spiky mine, about 0.8 units

  // Digit time bomb: the round shell (about 1.1 units) and its count faces
  // 0 .. 10 (about 0.5 units, white digits on a dark plate) drawn over it.
  eng::SpriteRef timeBombShell;
  std::vector<eng::SpriteRef> timeBombDigits;  // 11
  // Needle time bomb: a clock face shell (about 1.1 units) and a needle
  // (about 0.1 × 0.45 units) pointing along +y of the sprite from its pivot at
  // the bottom centre; the needle sprite's pivot is its bottom centre.
  eng::SpriteRef clockBombShell;
  eng::SpriteRef clockNeedle;
  // A faint dashed ring of radius 1 world unit (2 units across) showing a
  // time bomb's blast range; scale it to the range.
  eng::SpriteRef blastRange;

  // Black hole: the dark core with an event-horizon glow (about 1.6 units),
  // the swirl of its accretion arms that spins over it (same size), and a red
  // warning ring drawn round it (about 2.6 units) for the level that introduces it.
  eng::SpriteRef blackHoleCore;
  eng::SpriteRef blackHoleSwirl;
  eng::SpriteRef blackHoleAlert;

  // The destructive wave: a soft luminous ring of radius 1 world unit (2 across),
  // bright at its rim, faint inside; the wave scales it.
  eng::SpriteRef waveSphere;

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
PickupArt BuildPickupArt();
// The set built once per run.
const PickupArt& GetPickupArt();
// Whether the set is built already; asking builds nothing.
bool IsPickupArtReady();

}  // namespace game
