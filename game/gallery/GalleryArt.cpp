/*
 * Draws the gallery's sprites from simple shapes and synthesizes its chime. Each helper paints its
 * own canvas and turns it into a named sprite, and MakeGalleryArt calls them to fill the returned
 * set.
 */
#include "game/gallery/GalleryArt.h"

#include "engine/audio/Synth.h"
#include "engine/render/VectorArt.h"

namespace game {
namespace {

const eng::Color kSteel = eng::Color::FromHex(0xB8C4D0FF);
const eng::Color kOutline = eng::Color::FromHex(0x1E2530FF);
const eng::Color kGold = eng::Color::FromHex(0xF5C542FF);

eng::SpriteRef SpikedBall() {
  eng::VectorArt art(128, 128);
  // Order matters: the dark spikes reach 62 and the steel ones painted over them only 58, which
  // leaves a dark rim. The white highlight goes last, on top of the body.
  art.Spikes(64, 64, 36, 62, 12, 0, kOutline)
      .Spikes(64, 64, 34, 58, 12, 0, kSteel)
      .Circle(64, 64, 38, kSteel, kOutline, 3)
      .RadialGradientCircle(52, 50, 22, {1, 1, 1, 0.7f}, {1, 1, 1, 0});
  return art.ToSprite("gallery_ball", 128);
}

eng::SpriteRef GoldStar() {
  eng::VectorArt art(128, 128);
  art.Star(64, 66, 26, 60, 5, 0, kGold, kOutline, 3);
  return art.ToSprite("gallery_star", 128);
}

eng::SpriteRef ChainLink() {
  eng::VectorArt art(64, 32);
  art.ChainLink(32, 16, 56, 8, 0, kSteel);
  return art.ToSprite("gallery_link", 200);
}

eng::SpriteRef Spark() {
  eng::VectorArt art(32, 32);
  // The second colour has zero alpha, so the spark fades out towards its rim.
  art.RadialGradientCircle(16, 16, 15, {1, 0.9f, 0.5f, 1}, {1, 0.5f, 0.1f, 0});
  return art.ToSprite("gallery_spark", 100);
}

eng::SpriteRef Disc(const char* name, eng::Color fill, eng::Color edge) {
  eng::VectorArt art(128, 128);
  // Radius 60 on a half-width of 64 leaves a margin of 4 for the edge line.
  art.Circle(64, 64, 60, fill, edge, 4);
  return art.ToSprite(name, 128);
}

eng::AudioClipRef Chime() {
  using eng::Synth;
  const eng::Envelope pluck{0.005f, 0.08f, 0.4f, 0.25f};
  // The two tones are joined in sequence, 660 before 880, which is a rising fourth (3:4).
  return Synth::Build("gallery_chime",
                      Synth::Concat({Synth::Enveloped(Synth::Tone(eng::Waveform::Triangle, 660, 0.18f, 0.6f), pluck),
                                     Synth::Enveloped(Synth::Tone(eng::Waveform::Triangle, 880, 0.3f, 0.6f), pluck)}));
}

}  // namespace

GalleryArt MakeGalleryArt() {
  GalleryArt art;
  art.spikedBall = SpikedBall();
  art.star = GoldStar();
  art.chainLink = ChainLink();
  art.spark = Spark();
  art.knobBase = Disc("gallery_stick_base", {1, 1, 1, 0.25f}, {1, 1, 1, 0.6f});
  art.knob = Disc("gallery_stick_knob", {1, 1, 1, 0.8f}, kOutline);
  art.chime = Chime();
  return art;
}

}  // namespace game
