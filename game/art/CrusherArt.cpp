/*
 * Draws the crusher, conveyor and coin sprites and synthesises the sounds that go with them.
 * Pictures and sounds are two separate sets, each with its own builder and cache, so asking for
 * one does not build the other. A sprite function paints one canvas from back to front; a sound
 * function shapes and mixes sample buffers, then passes them through Effect to become a named
 * clip.
 */
#include "game/art/CrusherArt.h"

#include <utility>

#include "engine/audio/Synth.h"
#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltOncePerRun.h"
#include "game/art/SoundShaping.h"

namespace game {
namespace {

using eng::Color;
using eng::Synth;
using eng::VectorArt;
using eng::Waveform;
using shaping::Decay;
using shaping::Edges;
using shaping::HighPass;
using shaping::LowPass;
using shaping::Samples;
using shaping::Scaled;

constexpr float kPixelsPerUnit = 160.0f;

// The body starts at y 100 while the hopper walls end at 104, and this 4 px overlap keeps the two
// joined.
eng::SpriteRef Housing() {
  VectorArt art(224, 240);
  // Hopper walls narrowing to the crushing line, then the body with its rivets.
  art.Polygon({{8, 8}, {216, 8}, {176, 104}, {48, 104}}, Rgb(0x4A5566), Rgb(0x1E242D), 6.0f)
      .Polygon({{34, 18}, {190, 18}, {162, 90}, {62, 90}}, Rgb(0x11151B))
      .RoundedRect(24, 100, 176, 132, 18, Rgb(0x5E6B7E), Rgb(0x1E242D), 6.0f)
      .LinearGradientRect(36, 112, 152, 28, Rgb(0x8B99AD), Rgb(0x5E6B7E));
  for (float x : {44.0f, 180.0f}) {
    for (float y : {124.0f, 212.0f}) art.Circle(x, y, 6, Rgb(0xB8C4D4), Rgb(0x2C333D), 2.0f);
  }
  // Warning stripes along the bottom.
  for (int i = 0; i < 6; ++i) {
    // Stripes start every 26 px and are 14 wide, leaving gaps of 12. Their lower edge is shifted
    // 10 px left for the slant, so they span x 30 to 184, inside the body's 24 to 200.
    const float x = 40.0f + 26.0f * static_cast<float>(i);
    art.Polygon({{x, 200}, {x + 14, 200}, {x + 4, 222}, {x - 10, 222}}, Rgb(0xF2C230));
  }
  return art.ToSprite("crusher_housing", kPixelsPerUnit);
}

eng::SpriteRef Plate() {
  VectorArt art(32, 32);
  art.Spikes(16, 16, 9, 15, 6, -90.0f, Rgb(0x9AA7B8)).Circle(16, 16, 10, Rgb(0xC9D3E0), Rgb(0x3A424D), 2.0f);
  // The plate has its own scale: 32 / 200 gives 0.16 units, where kPixelsPerUnit would give 0.2.
  return art.ToSprite("crusher_plate", 200.0f);
}

eng::SpriteRef Roller() {
  VectorArt art(80, 80);
  art.Spikes(40, 40, 28, 39, 10, 0.0f, Rgb(0x6F7C8F))
      .Circle(40, 40, 29, Rgb(0x8D9AAD), Rgb(0x262C35), 3.0f)
      .Circle(40, 40, 9, Rgb(0x2C333D));
  for (int i = 0; i < 4; ++i) {
    // Holes sit at 45, 135, 225 and 315 degrees. With radius 4 at distance 18 they cover 14 to 22
    // px from the centre, clear of the 9 px hub and the 29 px rim.
    const glm::vec2 hole = OnCircle({40, 40}, 18, 90.0f * static_cast<float>(i) + 45.0f);
    art.Circle(hole.x, hole.y, 4, Rgb(0x3A424D));
  }
  return art.ToSprite("crusher_roller", kPixelsPerUnit);
}

eng::SpriteRef Belt() {
  VectorArt art(448, 48);
  art.RoundedRect(2, 2, 444, 44, 22, Rgb(0x2A2F36), Rgb(0x0E1013), 4.0f)
      .RoundedRect(14, 12, 420, 24, 12, Rgb(0x3B424C));
  for (float x : {24.0f, 424.0f}) art.Circle(x, 24, 16, Rgb(0x8D9AAD), Rgb(0x262C35), 3.0f);
  return art.ToSprite("conveyor_belt", kPixelsPerUnit);
}

eng::SpriteRef Cleat() {
  VectorArt art(14, 42);
  art.RoundedRect(1, 1, 12, 40, 4, Rgb(0xF2C230), Rgb(0x7A5E10), 2.0f);
  return art.ToSprite("conveyor_cleat", kPixelsPerUnit);
}

eng::SpriteRef CoinBox() {
  VectorArt art(144, 96);
  art.RoundedRect(4, 4, 136, 88, 12, Rgb(0x7A4E2A), Rgb(0x3B2410), 6.0f)
      .RoundedRect(18, 18, 108, 60, 8, Rgb(0x2B1A0D))
      .Line(18, 30, 126, 30, Rgb(0x000000, 0.3f), 4.0f);
  return art.ToSprite("coin_box", kPixelsPerUnit);
}

eng::SpriteRef Coin() {
  VectorArt art(48, 48);
  art.Circle(24, 24, 22, Rgb(0xF5C542), Rgb(0x8A6510), 3.0f)
      .Ring(24, 24, 15, 18, Rgb(0xD9A521))
      .Polygon({{24, 12}, {34, 22}, {24, 36}, {14, 22}}, Rgb(0x4FC3F7), Rgb(0x0B4F8A), 2.0f)
      .Star(19, 17, 1, 5, 4, -90.0f, Color::White());
  return art.ToSprite("coin", 184.0f);
}

// The shared last step for the sounds here: the 0.8 scaling comes after mixing, so the levels
// inside a recipe only set the balance between its layers.
eng::AudioClipRef Effect(const char* name, Samples s) { return Synth::Build(name, Edges(Scaled(std::move(s), 0.8f))); }

eng::AudioClipRef Crush(Synth synth) {
  // Three layers split the spectrum: pink noise below about 700 Hz, a shorter burst of white noise
  // above about 1800 Hz, and a sine falling from 120 to 50 Hz for weight.
  Samples grind = Decay(LowPass(synth.Noise(eng::NoiseColor::Pink, 0.3f, 1.0f), 700.0f), 0.09f);
  Samples crunch = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.12f, 0.6f), 1800.0f), 0.025f);
  Samples thump = Decay(Synth::Sweep(Waveform::Sine, 120.0f, 50.0f, 0.25f, eng::SweepCurve::Exponential), 0.07f);
  return Effect("crushAudio", Synth::Mix({grind, crunch, thump}));
}

eng::AudioClipRef CoinDrop() {
  // The tones are about a fifth apart (3136 / 2093 is roughly 1.5). Decay is applied to their mix,
  // so both fade together.
  Samples ping = Decay(Synth::Mix({Synth::Tone(Waveform::Sine, 2093.0f, 0.25f, 0.6f),
                                   Synth::Tone(Waveform::Sine, 3136.0f, 0.25f, 0.3f)}),
                       0.06f);
  return Effect("coinAudio", std::move(ping));
}

eng::AudioClipRef CoinLand(Synth synth) {
  Samples clink = Decay(Synth::Mix({Synth::Tone(Waveform::Sine, 1568.0f, 0.2f, 0.5f),
                                    Synth::Tone(Waveform::Triangle, 2637.0f, 0.2f, 0.3f)}),
                        0.04f);
  Samples tap = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.05f, 0.4f), 3000.0f), 0.008f);
  return Effect("coinLandAudio", Synth::Mix({clink, tap}));
}

eng::AudioClipRef DiamondAdd() {
  Samples rise =
      Decay(Synth::Sweep(Waveform::Triangle, 1046.0f, 2093.0f, 0.3f, eng::SweepCurve::Exponential, 0.6f), 0.12f);
  // The sweep climbs one octave, from 1046 to 2093 Hz, and this tone sits an octave above its end.
  Samples sparkle = Decay(Synth::Tone(Waveform::Sine, 4186.0f, 0.3f, 0.2f), 0.08f);
  return Effect("diamondAddAudio", Synth::Mix({rise, sparkle}));
}

using CrusherArtCache = BuiltOncePerRun<&BuildCrusherArt>;
using CrusherSoundsCache = BuiltOncePerRun<&BuildCrusherSounds>;

}  // namespace

// Values fill the struct in declaration order. They all have the same type, so a swapped pair
// would still compile and show the wrong picture.
CrusherArt BuildCrusherArt() { return {Housing(), Plate(), Roller(), Belt(), Cleat(), CoinBox(), Coin()}; }

const CrusherArt& GetCrusherArt() { return CrusherArtCache::Get(); }

CrusherSounds BuildCrusherSounds() {
  // Only the two sounds with noise need this object. They take it by value, so each works on its
  // own copy.
  Synth synth(7);
  return {Crush(synth), CoinDrop(), CoinLand(synth), DiamondAdd()};
}

const CrusherSounds& GetCrusherSounds() { return CrusherSoundsCache::Get(); }

}  // namespace game
