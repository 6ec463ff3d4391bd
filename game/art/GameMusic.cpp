#include "game/art/GameMusic.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/Synth.h"
#include "game/art/BuiltOncePerRun.h"
#include "game/art/SoundShaping.h"

namespace game {
namespace {

using eng::Note;
using eng::SweepCurve;
using eng::Synth;
using eng::Waveform;
using shaping::Decay;
using shaping::Edges;
using shaping::HighPass;
using shaping::LowPass;
using shaping::Samples;
using shaping::Scaled;

constexpr float kMusicPeak = 0.7f;

// Music: tonal layers from MusicLoop, each with its own filter, over drums from noise.

struct Drums {
  Samples kick, snare, hat, openHat;
};

Drums MakeDrums(Synth synth) {
  Drums d;
  d.kick = Synth::Mix({Decay(Synth::Sweep(Waveform::Sine, 150.0f, 45.0f, 0.3f, SweepCurve::Exponential), 0.09f),
                       Decay(LowPass(synth.Noise(eng::NoiseColor::White, 0.01f, 0.3f), 3000.0f), 0.002f)});
  d.snare = Synth::Mix({Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.2f, 0.7f), 1200.0f), 0.05f),
                        Decay(Synth::Tone(Waveform::Triangle, 190.0f, 0.2f, 0.5f), 0.03f)});
  d.hat = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.05f, 0.5f), 6000.0f), 0.012f);
  d.openHat = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.25f, 0.4f), 6000.0f), 0.07f);
  for (Samples* s : {&d.kick, &d.snare, &d.hat, &d.openHat}) *s = Edges(std::move(*s), 0.0005f, 0.005f);
  return d;
}

// Adds `hit` into a looping track; what runs past the end comes in again at the start,
// so the loop has no seam.
void AddLooped(Samples& track, const Samples& hit, float atSeconds, float gain) {
  if (track.empty()) return;
  const std::size_t start = static_cast<std::size_t>(Synth::SampleCount(atSeconds));
  for (std::size_t i = 0; i < hit.size(); ++i) track[(start + i) % track.size()] += gain * hit[i];
}

// A drum pattern as one character per eighth note: k kick, s snare, h hat, o open hat,
// x kick and hat, S snare and hat, '.' rest; a bar is 8 characters.
void PlayDrums(Samples& track, const std::string& pattern, const Drums& d, float secondsPerBeat, float loudness) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const float at = 0.5f * secondsPerBeat * static_cast<float>(i);
    const char c = pattern[i];
    if (c == 'k' || c == 'x') AddLooped(track, d.kick, at, loudness);
    if (c == 's' || c == 'S') AddLooped(track, d.snare, at, 0.6f * loudness);
    if (c == 'h' || c == 'x' || c == 'S') AddLooped(track, d.hat, at, 0.35f * loudness);
    if (c == 'o') AddLooped(track, d.openHat, at, 0.3f * loudness);
  }
}

std::string Times(const std::string& bar, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += bar;
  return out;
}

struct Chord {
  float bass;                // the root, low
  std::array<float, 2> pad;  // two held tones
  std::array<float, 4> arp;  // chord tones for the broken chord
};

// One layer rendered on its own, so each can be filtered before the mix.
Samples RenderLayer(float bpm, const eng::Instrument& instrument, std::vector<Note> notes) {
  eng::MusicLoop loop;
  loop.bpm = bpm;
  loop.layers.push_back({instrument, std::move(notes)});
  return loop.Render();
}

// The accompaniment goes round the same four chords all through a tune, so it is
// rendered once and repeated.
constexpr int kBarsPerRound = 4;
constexpr int kRounds = 4;
constexpr int kTuneBars = kBarsPerRound * kRounds;

using Melody = std::vector<std::pair<float, float>>;  // (midi note or 0 for a rest, beats)

std::vector<Note> MelodyNotes(const Melody& melody, float velocity) {
  std::vector<Note> notes;
  for (const auto& [midi, beats] : melody) {
    notes.push_back(midi > 0.0f ? Note::Midi(midi, beats, velocity) : Note::Rest(beats));
  }
  return notes;
}

// Every layer of a tune lasts as long as its rounds of the four chords, a bar of four beats each.
std::size_t TuneLength(float bpm) {
  constexpr float kBeatsPerRound = 4.0f * kBarsPerRound;
  return static_cast<std::size_t>(Synth::SampleCount(kBeatsPerRound * (60.0f / bpm))) * kRounds;
}

Samples FinishMusic(std::vector<Samples> layers, std::size_t length) {
  Samples mix = Synth::Mix(layers);
  mix.resize(length, 0.0f);
  return Scaled(std::move(mix), kMusicPeak);
}

// C major, 100 bpm, 16 bars: a music box over a soft pulse.
constexpr float kMenuBpm = 100.0f;
constexpr float kGameplayBpm = 128.0f;

Samples MenuMusic(Synth synth) {
  constexpr float kBpm = kMenuBpm;
  const std::array<Chord, 4> chords{{{48, {64, 67}, {72, 76, 79, 84}},
                                     {45, {64, 69}, {69, 72, 76, 81}},
                                     {41, {65, 69}, {65, 69, 72, 77}},
                                     {43, {62, 67}, {67, 71, 74, 79}}}};
  std::vector<Note> bass, padLow, padHigh, arp;
  for (const Chord& c : chords) {
    for (auto [offset, beats] : std::array<std::pair<float, float>, 4>{{{0, 1.5f}, {0, 0.5f}, {7, 1}, {12, 1}}}) {
      bass.push_back(Note::Midi(c.bass + offset, beats, offset == 0 ? 1.0f : 0.8f));
    }
    padLow.push_back(Note::Midi(c.pad[0], 4));
    padHigh.push_back(Note::Midi(c.pad[1], 4));
    for (int step : {0, 1, 2, 3, 2, 1, 0, 1})
      arp.push_back(Note::Midi(c.arp[static_cast<std::size_t>(step)], 0.5f, 0.8f));
  }
  const Melody melody{
      {76, 1.5f}, {74, 0.5f}, {72, 1},    {67, 1}, {69, 1.5f}, {72, 0.5f}, {76, 1},    {74, 1},  // C Am
      {72, 1.5f}, {69, 0.5f}, {65, 1},    {69, 1}, {67, 2},    {71, 1},    {74, 1},              // F G
      {76, 1.5f}, {74, 0.5f}, {72, 1},    {76, 1}, {81, 1.5f}, {79, 0.5f}, {76, 1},    {72, 1},  // C Am
      {77, 1},    {76, 1},    {74, 1},    {72, 1}, {74, 3},    {0, 1},                           // F G
      {79, 1},    {76, 0.5f}, {79, 0.5f}, {84, 1}, {79, 1},    {81, 1},    {76, 0.5f}, {81, 0.5f}, {84, 1},
      {83, 1},    {81, 1.5f}, {79, 0.5f}, {77, 1}, {81, 1},    {79, 2},    {77, 1},    {74, 1},  // F G
      {76, 1.5f}, {74, 0.5f}, {72, 1},    {67, 1}, {69, 1.5f}, {72, 0.5f}, {76, 1},    {74, 1},  // C Am
      {72, 1},    {69, 1},    {74, 1},    {71, 1}, {72, 3},    {0, 1},                           // F G
  };
  std::vector<Samples> layers;
  layers.push_back(Synth::Repeat(
      LowPass(RenderLayer(kBpm, {Waveform::Triangle, {0.01f, 0.2f, 0.6f, 0.08f}, 0.4f}, bass), 900.0f), kRounds));
  for (const auto* pad : {&padLow, &padHigh}) {
    layers.push_back(
        Synth::Repeat(RenderLayer(kBpm, {Waveform::Sine, {0.35f, 0.5f, 0.7f, 0.5f}, 0.12f}, *pad), kRounds));
  }
  layers.push_back(
      Synth::Repeat(RenderLayer(kBpm, {Waveform::Triangle, {0.005f, 0.15f, 0.25f, 0.05f}, 0.14f}, arp), kRounds));
  layers.push_back(LowPass(
      RenderLayer(kBpm, {Waveform::Triangle, {0.02f, 0.2f, 0.7f, 0.12f}, 0.3f}, MelodyNotes(melody, 1.0f)), 5000.0f));
  const std::size_t length = layers.front().size();
  Drums drums = MakeDrums(synth);
  // A softer kit for the menu.
  for (Samples* hit : {&drums.snare, &drums.hat, &drums.openHat}) *hit = LowPass(std::move(*hit), 9000.0f);
  Samples beat(length, 0.0f);
  const float spb = 60.0f / kBpm;
  PlayDrums(beat, Times("k..hk..h", kBarsPerRound) + Times("k.shk.sh", kTuneBars - kBarsPerRound - 1) + "k.shk.so",
            drums, spb, 0.5f);
  layers.push_back(std::move(beat));
  return FinishMusic(std::move(layers), length);
}

// A minor, 128 bpm, 16 bars: a driving bass and arpeggio, the tune from bar 5.
Samples GameplayMusic(Synth synth) {
  constexpr float kBpm = kGameplayBpm;
  const std::array<Chord, 4> chords{{{45, {60, 64}, {69, 72, 76, 72}},
                                     {41, {60, 65}, {65, 69, 72, 69}},
                                     {48, {64, 67}, {67, 72, 76, 72}},
                                     {43, {62, 67}, {67, 71, 74, 71}}}};
  std::vector<Note> bass, padLow, padHigh, arp;
  for (const Chord& c : chords) {
    for (float offset : {0.0f, 0.0f, 12.0f, 0.0f, 0.0f, 12.0f, 0.0f, 7.0f}) {
      bass.push_back(Note::Midi(c.bass + offset, 0.5f, offset == 0.0f ? 1.0f : 0.85f));
    }
    padLow.push_back(Note::Midi(c.pad[0], 4));
    padHigh.push_back(Note::Midi(c.pad[1], 4));
    for (int i = 0; i < 16; ++i) {
      arp.push_back(Note::Midi(c.arp[static_cast<std::size_t>(i % 4)], 0.25f, i % 4 == 0 ? 1.0f : 0.7f));
    }
  }
  const Melody phraseA{
      {69, 0.5f}, {72, 0.5f}, {76, 1},    {74, 0.5f}, {72, 0.5f}, {76, 1},  // Am
      {77, 1},    {76, 0.5f}, {74, 0.5f}, {72, 1},    {69, 1},              // F
      {67, 0.5f}, {72, 0.5f}, {76, 1},    {79, 1},    {76, 1},              // C
      {74, 1.5f}, {71, 0.5f}, {67, 1},    {0, 1},                           // G
  };
  const Melody phraseB{
      {76, 0.5f}, {76, 0.5f}, {81, 1}, {79, 0.5f}, {76, 0.5f}, {72, 1},  // Am
      {77, 0.5f}, {77, 0.5f}, {81, 1}, {79, 0.5f}, {77, 0.5f}, {72, 1},  // F
      {76, 0.5f}, {79, 0.5f}, {84, 1}, {83, 0.5f}, {79, 0.5f}, {76, 1},  // C
      {74, 0.5f}, {79, 0.5f}, {83, 1}, {81, 1},    {79, 1},              // G
  };
  Melody melody{{0, 16}};
  melody.insert(melody.end(), phraseA.begin(), phraseA.end());
  melody.insert(melody.end(), phraseB.begin(), phraseB.end());
  melody.insert(melody.end(), phraseA.begin(), phraseA.begin() + 11);  // Am and F again
  const Melody ending{{76, 1}, {79, 1}, {84, 1}, {83, 1}, {83, 1}, {79, 1}, {74, 1}, {76, 1}};
  melody.insert(melody.end(), ending.begin(), ending.end());

  std::vector<Samples> layers;
  layers.push_back(Synth::Repeat(
      LowPass(RenderLayer(kBpm, {Waveform::Saw, {0.005f, 0.1f, 0.6f, 0.04f}, 0.35f}, bass), 700.0f), kRounds));
  for (const auto* pad : {&padLow, &padHigh}) {
    layers.push_back(Synth::Repeat(
        LowPass(RenderLayer(kBpm, {Waveform::Saw, {0.2f, 0.5f, 0.6f, 0.4f}, 0.08f}, *pad), 1200.0f), kRounds));
  }
  layers.push_back(Synth::Repeat(
      LowPass(RenderLayer(kBpm, {Waveform::Square, {0.003f, 0.08f, 0.2f, 0.03f}, 0.07f}, arp), 3000.0f), kRounds));
  layers.push_back(LowPass(
      RenderLayer(kBpm, {Waveform::Square, {0.01f, 0.1f, 0.6f, 0.06f}, 0.17f}, MelodyNotes(melody, 1.0f)), 3500.0f));
  const std::size_t length = layers.front().size();
  const Drums drums = MakeDrums(synth);
  Samples beat(length, 0.0f);
  const float spb = 60.0f / kBpm;
  PlayDrums(beat, Times(Times("xhShxkSh", kBarsPerRound - 1) + "xhShxkSo", kRounds), drums, spb, 0.6f);
  layers.push_back(std::move(beat));
  return FinishMusic(std::move(layers), length);
}

}  // namespace

namespace {

// Raise when a tune's notes, instruments or mix change, so loops kept by earlier builds are made again.
constexpr const char* kMusicRevision = "music-1";

std::shared_ptr<const eng::ContentCache>& MusicCache() {
  static std::shared_ptr<const eng::ContentCache> cache;
  return cache;
}

// The loop kept in the cache when it is good, otherwise synthesised (and kept for the next run).
Samples KeptOrSynthesised(const std::string& name, std::uint64_t seed, std::size_t length, Samples (*tune)(Synth)) {
  const std::shared_ptr<const eng::ContentCache> cache = MusicCache();
  if (!cache) return tune(Synth(seed));
  const std::string inputs =
      std::string(kMusicRevision) + "/" + name + "/" + std::to_string(seed) + "/" + std::to_string(length);
  const std::uint64_t key = eng::ContentCache::Hash(inputs);
  const std::string entry = name + ".f32";
  if (std::optional<std::vector<std::byte>> kept = cache->Load(entry, key); kept && kept->size() == length * 4) {
    Samples samples(length);
    std::memcpy(samples.data(), kept->data(), kept->size());
    return samples;
  }
  Samples samples = tune(Synth(seed));
  samples.resize(length, 0.0f);
  std::vector<std::byte> bytes(samples.size() * sizeof(float));
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  cache->Store(entry, key, bytes);
  return samples;
}

}  // namespace

eng::AudioClipRef BuildMenuMusic() {
  const std::size_t length = TuneLength(kMenuBpm);
  return eng::AudioClip::Deferred("menuMusicAudio", length,
                                  [length] { return KeptOrSynthesised("menuMusicAudio", 501, length, &MenuMusic); });
}

eng::AudioClipRef BuildGameplayMusic() {
  const std::size_t length = TuneLength(kGameplayBpm);
  return eng::AudioClip::Deferred("gameplayMusicAudio", length, [length] {
    return KeptOrSynthesised("gameplayMusicAudio", 502, length, &GameplayMusic);
  });
}

void KeepMusicIn(std::shared_ptr<const eng::ContentCache> cache) { MusicCache() = std::move(cache); }

namespace {

using MenuMusicCache = BuiltOncePerRun<&BuildMenuMusic>;
using GameplayMusicCache = BuiltOncePerRun<&BuildGameplayMusic>;

}  // namespace

const eng::AudioClipRef& GetMenuMusic() { return MenuMusicCache::Get(); }

const eng::AudioClipRef& GetGameplayMusic() { return GameplayMusicCache::Get(); }

bool IsMenuMusicReady() { return MenuMusicCache::IsReady(); }

bool IsGameplayMusicReady() { return GameplayMusicCache::IsReady(); }

GameMusic GetGameMusic() { return GameMusic{GetMenuMusic(), GetGameplayMusic()}; }

std::vector<eng::AudioClipRef> GameMusic::All() const { return {menuMusic, gameplayMusic}; }

}  // namespace game
