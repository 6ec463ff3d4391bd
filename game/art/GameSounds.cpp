/*
 * Synthesises the game's sound effects out of tones, sweeps and filtered noise and hands them out
 * as one set of clips. Each recipe function shapes a few layers, joins them with Mix or Add and
 * ends in Effect, which levels the result and names the clip. The kEffects table fixes the order
 * of the recipes, and the cache key, the stored bytes and the indices in Assemble all follow it.
 * BuildGameSounds reads the set from the cache given to KeepSoundsIn if the entry parses, and
 * otherwise runs the recipes and stores what they made. KeepSoundsIn therefore has to come before
 * the first GetGameSounds to matter for that shared set.
 */
#include "game/art/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/platform/ContentCache.h"
#include "game/art/ArtJobs.h"
#include "game/art/BuiltOncePerRun.h"
#include "game/art/SoundShaping.h"

namespace game {
namespace {

using eng::Envelope;
using eng::SweepCurve;
using eng::Synth;
using eng::Waveform;
using shaping::Decay;
using shaping::Edges;
using shaping::HighPass;
using shaping::kRate;
using shaping::LowPass;
using shaping::Samples;
using shaping::Scaled;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Effects peak here, leaving headroom for several at once over the music.
constexpr float kEffectPeak = 0.8f;

float Seconds(std::size_t sample) { return static_cast<float>(sample) / kRate; }

// A low pass whose corner glides from `fromHz` to `toHz`: a whoosh out of noise.
Samples SweptLowPass(Samples s, float fromHz, float toHz) {
  // The filter's memory: its last output, carried from sample to sample. It starts at zero, so the
  // sound grows out of silence.
  float y = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(1, s.size()));
    // The corner moves by equal ratios, not equal steps in hertz, so the glide sounds even. From
    // 400 to 6000 Hz it stands near 1549 Hz at the halfway point, where a straight line would give
    // 3200. Both ends must be above zero.
    const float hz = fromHz * std::pow(toHz / fromHz, f);
    // A one-pole filter: the factor lies between 0 and 1, so the output goes part of the way to
    // the input, and further the higher the corner. It is worked out again for every sample
    // because the corner keeps moving.
    y += (1.0f - std::exp(-kTwoPi * hz / kRate)) * (s[i] - y);
    s[i] = y;
  }
  return s;
}

// Starts `sound` `atSeconds` into `track`, growing the track if it must.
void Add(Samples& track, const Samples& sound, float atSeconds, float gain = 1.0f) {
  // The start is an unsigned index, so `atSeconds` must be zero or later.
  const std::size_t start = static_cast<std::size_t>(Synth::SampleCount(atSeconds));
  // The track only ever grows. New room is filled with zeros, so a gap before the sound is silent
  // and the sum below has something to add to; a sound that ends early leaves the rest of the
  // track as it was.
  if (track.size() < start + sound.size()) track.resize(start + sound.size(), 0.0f);
  // Overlapping sounds are summed without a limit and may pass 1 here. Effect brings the finished
  // sum back to the common peak.
  for (std::size_t i = 0; i < sound.size(); ++i) track[start + i] += gain * sound[i];
}

// Sines at the given frequencies and levels, each ringing for its own time: a bell or a struck blade.
struct Overtone {
  float hz;
  float level;
  float tau;
};
// All overtones last the full `seconds`, but each fades by its own tau. The callers give higher
// overtones shorter taus, so the brightness goes first and the low tone is left ringing.
Samples Ring(const std::vector<Overtone>& overtones, float seconds) {
  std::vector<Samples> layers;
  for (const Overtone& p : overtones) {
    layers.push_back(Decay(Synth::Tone(Waveform::Sine, p.hz, seconds, p.level), p.tau));
  }
  return Synth::Mix(layers);
}

// Levels first and shapes the ends last, so the silence at both ends is what the finished clip
// keeps.
eng::AudioClipRef Effect(const char* name, Samples s) {
  return Synth::Build(name, Edges(Scaled(std::move(s), kEffectPeak)));
}

// The interface.

eng::AudioClipRef ButtonClick(Synth synth) {
  const float length = 0.08f;
  Samples tick = Decay(Synth::Sweep(Waveform::Sine, 1900.0f, 900.0f, length, SweepCurve::Exponential), 0.018f);
  // The noise decays over 0.004 s against the tick's 0.018 s, so it marks only the first instant
  // of the click.
  Samples snap = Decay(HighPass(synth.Noise(eng::NoiseColor::White, length, 0.4f), 3000.0f), 0.004f);
  return Effect("buttonClickAudio", Synth::Mix({tick, snap}));
}

eng::AudioClipRef StartButtonClick(Synth synth) {
  Samples chime;
  Add(chime,
      Decay(Synth::Mix({Synth::Tone(Waveform::Triangle, 784.0f, 0.3f, 0.6f),
                        Synth::Tone(Waveform::Sine, 1568.0f, 0.3f, 0.25f)}),
            0.08f),
      0.0f);
  // The second note enters at 0.09 s while the first still rings. 1175 Hz is about one and a half
  // times 784 Hz, a fifth higher, and each note carries a sine one octave above it. This note also
  // sets the clip's length: 0.09 + 0.36 = 0.45 s.
  Add(chime,
      Decay(Synth::Mix({Synth::Tone(Waveform::Triangle, 1175.0f, 0.36f, 0.6f),
                        Synth::Tone(Waveform::Sine, 2350.0f, 0.36f, 0.25f)}),
            0.12f),
      0.09f);
  // A rising breath of noise under both notes. The sweep opens up to 6000 Hz, and the fixed filter
  // after it takes more off the hiss at the top.
  Add(chime, LowPass(SweptLowPass(synth.Noise(eng::NoiseColor::White, 0.3f, 0.25f), 400.0f, 6000.0f), 8000.0f), 0.0f);
  return Effect("startButtonClickAudio", std::move(chime));
}

// Heads striking the chain.

eng::AudioClipRef SpikeBallHit(Synth synth) {
  const float length = 0.3f;
  // The overtones are not whole multiples of 420 Hz (1130 is about 2.7 times it), which is what
  // makes the sum sound like metal and not like a musical note.
  Samples clang =
      Ring({{420.0f, 0.5f, 0.16f}, {1130.0f, 0.35f, 0.09f}, {1790.0f, 0.25f, 0.06f}, {2650.0f, 0.15f, 0.04f}}, length);
  Samples strike = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.05f, 0.7f), 1500.0f), 0.01f);
  return Effect("spikeBallHitAudio", Synth::Mix({clang, strike}));
}

eng::AudioClipRef HammerHeadHit(Synth synth) {
  const float length = 0.35f;
  Samples thud = Decay(Synth::Sweep(Waveform::Sine, 160.0f, 45.0f, length, SweepCurve::Exponential), 0.12f);
  Samples body = Decay(LowPass(synth.Noise(eng::NoiseColor::Pink, 0.12f, 0.9f), 500.0f), 0.04f);
  Samples iron = Ring({{262.0f, 0.2f, 0.06f}, {655.0f, 0.1f, 0.04f}}, 0.2f);
  // Filtering at 500 Hz takes away much of the noise and leaves it at a level that is hard to
  // foresee. Scaling it to a peak of 1 first makes the 0.6 its true share of the mix, whatever the
  // filter did.
  return Effect("hammerHeadHitAudio", Synth::Mix({thud, Synth::Gain(Scaled(body, 1.0f), 0.6f), iron}));
}

eng::AudioClipRef BatHeadHit(Synth synth) {
  Samples knock = Decay(Synth::Mix({Synth::Tone(Waveform::Triangle, 340.0f, 0.25f, 0.6f),
                                    Synth::Tone(Waveform::Sine, 690.0f, 0.25f, 0.35f)}),
                        0.045f);
  // The two filters together leave a band of roughly 300 to 2200 Hz: no hiss and no rumble, just
  // the hollow middle of a knock.
  Samples wood = Decay(HighPass(LowPass(synth.Noise(eng::NoiseColor::White, 0.08f, 0.8f), 2200.0f), 300.0f), 0.02f);
  return Effect("batHeadHitAudio", Synth::Mix({knock, wood}));
}

eng::AudioClipRef AxeHit(Synth synth) {
  const float length = 0.35f;
  Samples chop = Decay(LowPass(synth.Noise(eng::NoiseColor::White, 0.15f, 0.9f), 3000.0f), 0.05f);
  Samples bite =
      Decay(LowPass(Synth::Sweep(Waveform::Saw, 700.0f, 250.0f, 0.2f, SweepCurve::Exponential, 0.5f), 2000.0f), 0.06f);
  Samples ring = Ring({{1650.0f, 0.18f, 0.14f}, {2480.0f, 0.12f, 0.1f}}, length);
  return Effect("axeHitAudio", Synth::Mix({chop, bite, ring}));
}

eng::AudioClipRef KnifeHit(Synth synth) {
  const float length = 0.25f;
  // This sweep climbs, where those of the hammer and the axe fall, so the blade sounds light and
  // drawn out instead of heavy.
  Samples shing = Decay(Synth::Sweep(Waveform::Sine, 2400.0f, 3400.0f, length, SweepCurve::Exponential, 0.5f), 0.09f);
  Samples edge = Ring({{5100.0f, 0.2f, 0.05f}, {3900.0f, 0.15f, 0.07f}}, length);
  Samples scrape = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.1f, 0.5f), 4000.0f), 0.03f);
  return Effect("knifeHitAudio", Synth::Mix({shing, edge, scrape}));
}

// Enemies destroyed.

eng::AudioClipRef KillCrunch(Synth synth) {
  Samples drop = Decay(
      LowPass(Synth::Sweep(Waveform::Square, 520.0f, 90.0f, 0.45f, SweepCurve::Exponential, 0.5f), 2500.0f), 0.14f);
  Samples crunch = Decay(LowPass(synth.Noise(eng::NoiseColor::White, 0.3f, 0.8f), 3500.0f), 0.07f);
  return Effect("enemyKillAudio1", Synth::Mix({drop, crunch}));
}

eng::AudioClipRef KillShatter(Synth synth) {
  Samples shatter = Decay(HighPass(synth.Noise(eng::NoiseColor::White, 0.5f, 0.5f), 2500.0f), 0.1f);
  // The pitches are deliberately out of order, so they scatter like falling pieces and do not form
  // a scale.
  constexpr std::array<float, 5> pings{2093.0f, 2637.0f, 3136.0f, 2349.0f, 3520.0f};
  for (std::size_t i = 0; i < pings.size(); ++i) {
    // The pings start 0.035 s apart. The last starts at 0.14 s and ends at 0.44 s, inside the 0.5
    // s of noise, so the clip does not grow.
    Add(shatter, Decay(Synth::Tone(Waveform::Sine, pings[i], 0.3f, 0.35f), 0.06f), 0.035f * static_cast<float>(i));
  }
  return Effect("enemyKillAudio2", std::move(shatter));
}

eng::AudioClipRef KillBoom(Synth synth) {
  const float length = 0.55f;
  Samples boom = Decay(Synth::Sweep(Waveform::Sine, 130.0f, 38.0f, length, SweepCurve::Exponential), 0.2f);
  Samples rumble = Decay(LowPass(synth.Noise(eng::NoiseColor::Pink, length, 1.0f), 700.0f), 0.16f);
  // As in HammerHeadHit, the filtered noise is brought to a known peak before it gets its share of
  // the mix.
  return Effect("enemyKillAudio3", Synth::Mix({boom, Synth::Gain(Scaled(rumble, 1.0f), 0.7f)}));
}

eng::AudioClipRef KillZap(Synth synth) {
  const float length = 0.4f;
  Samples zap = Decay(
      LowPass(Synth::Sweep(Waveform::Saw, 900.0f, 150.0f, length, SweepCurve::Exponential, 0.5f), 3000.0f), 0.12f);
  // Starts and ends at half the zap's frequencies over the same length and curve, so it stays
  // exactly one octave below it all the way down.
  Samples under = Decay(Synth::Sweep(Waveform::Square, 450.0f, 75.0f, length, SweepCurve::Exponential, 0.25f), 0.1f);
  Samples pop = Decay(synth.Noise(eng::NoiseColor::White, 0.04f, 0.6f), 0.008f);
  return Effect("enemyKillAudio4", Synth::Mix({zap, LowPass(under, 1500.0f), pop}));
}

// Power-ups and waves.

// Notes one after another, each ringing into the next.
Samples Arpeggio(const std::vector<float>& midiNotes, float step, float ring, Waveform waveform, float lastRing) {
  Samples out;
  for (std::size_t i = 0; i < midiNotes.size(); ++i) {
    const bool last = i + 1 == midiNotes.size();
    const float hz = Synth::MidiToHz(midiNotes[i]);
    // A note lasts three times its decay time, by when an exponential decay has fallen to about 5
    // percent. The last note has a decay of its own, so the phrase can end on a longer ring.
    const float length = last ? 3.0f * lastRing : 3.0f * ring;
    // The quiet sine doubles the note one octave up.
    Samples note =
        Synth::Mix({Synth::Tone(waveform, hz, length, 0.5f), Synth::Tone(Waveform::Sine, 2.0f * hz, length, 0.15f)});
    // Every note gets its own edges, because its cut-off tail would otherwise click in the middle
    // of the phrase. With PlusPower's values the notes start 0.08 s apart and last 0.15 s, so each
    // overlaps the next by 0.07 s; the last starts at 0.24 s and lasts 0.3 s.
    Add(out, Edges(Decay(std::move(note), last ? lastRing : ring)), step * static_cast<float>(i));
  }
  return out;
}

eng::AudioClipRef PlusPower() {
  return Effect("plusPowerAudio", LowPass(Arpeggio({72, 76, 79, 84}, 0.08f, 0.05f, Waveform::Square, 0.1f), 5000.0f));
}

eng::AudioClipRef MinusPower() {
  // The mirror of PlusPower: the notes fall instead of rising, and the filter closes at half the
  // frequency, which makes the loss sound duller.
  return Effect("minusPowerAudio", LowPass(Arpeggio({67, 63, 60, 59}, 0.09f, 0.06f, Waveform::Square, 0.1f), 2500.0f));
}

eng::AudioClipRef PowerBoost() {
  const float length = 0.9f;
  Samples rise = LowPass(Synth::Sweep(Waveform::Saw, 220.0f, 880.0f, length, SweepCurve::Exponential, 0.4f), 2500.0f);
  Samples octave = Synth::Sweep(Waveform::Sine, 440.0f, 1760.0f, length, SweepCurve::Exponential, 0.3f);
  Samples shimmer = Ring({{2637.0f, 0.12f, 0.3f}, {3136.0f, 0.1f, 0.25f}, {3951.0f, 0.08f, 0.2f}}, length);
  // The sweeps are joined before the shimmer is added, so the tremolo and the envelope below leave
  // the shimmer alone. The tremolo moves the level between 0.5 and 1, 18 times a second.
  Samples sum = Synth::Mix({rise, octave});
  // A quick tremolo gives the rise its buzz of energy.
  for (std::size_t i = 0; i < sum.size(); ++i) sum[i] *= 0.75f + 0.25f * std::sin(kTwoPi * 18.0f * Seconds(i));
  sum = Synth::Enveloped(std::move(sum), Envelope{0.05f, 0.0f, 1.0f, 0.25f});
  // The shimmer enters halfway through the 0.9 s rise and lasts 0.9 s itself, so the track grows
  // to 1.35 s and ends on the bells alone.
  Add(sum, shimmer, 0.45f);
  return Effect("powerBoostAudio", std::move(sum));
}

eng::AudioClipRef WaveBoost(Synth synth) {
  const float length = 0.8f;
  Samples whoosh = SweptLowPass(synth.Noise(eng::NoiseColor::White, length, 0.9f), 300.0f, 5000.0f);
  whoosh = Synth::Enveloped(std::move(whoosh), Envelope{0.3f, 0.0f, 1.0f, 0.45f});
  Samples lift =
      Synth::Enveloped(Synth::Sweep(Waveform::Triangle, 300.0f, 900.0f, length, SweepCurve::Exponential, 0.5f),
                       Envelope{0.1f, 0.0f, 1.0f, 0.4f});
  return Effect("waveBoostAudio", Synth::Mix({whoosh, lift}));
}

// Two brassy chords: a horn call that a new wave is on its way.
eng::AudioClipRef WaveCall() {
  // Filters the summed voices once and gives them one shared envelope, so a chord speaks as a
  // single instrument.
  auto chord = [](const std::vector<float>& notes, float length) {
    std::vector<Samples> voices;
    for (float n : notes) voices.push_back(Synth::Tone(Waveform::Saw, Synth::MidiToHz(n), length, 0.3f));
    return Synth::Enveloped(LowPass(Synth::Mix(voices), 1800.0f), Envelope{0.03f, 0.15f, 0.7f, 0.2f});
  };
  Samples call;
  Add(call, chord({55, 62, 67}, 0.35f), 0.0f);
  // The same chord shape five semitones higher. It starts at 0.38 s, 0.03 s after the first chord
  // has ended, so the two are heard as separate calls.
  Add(call, chord({60, 67, 72}, 0.85f), 0.38f);
  return Effect("waveAudio", std::move(call));
}

eng::AudioClipRef StageComplete() {
  Samples fanfare;
  const std::array<float, 3> climb{72, 76, 79};
  for (std::size_t i = 0; i < climb.size(); ++i) {
    const float hz = Synth::MidiToHz(climb[i]);
    Samples note =
        Synth::Mix({Synth::Tone(Waveform::Square, hz, 0.2f, 0.3f), Synth::Tone(Waveform::Triangle, hz, 0.2f, 0.5f)});
    // The notes start at 0, 0.13 and 0.26 s and last 0.2 s, so they overlap slightly. The chord
    // below enters at 0.39 s, the next beat of the same pace; changing one means changing the
    // other.
    Add(fanfare, Synth::Enveloped(LowPass(std::move(note), 4000.0f), Envelope{0.005f, 0.05f, 0.6f, 0.05f}),
        0.13f * static_cast<float>(i));
  }
  std::vector<Samples> chord;
  for (float n : {60.0f, 64.0f, 67.0f, 72.0f, 84.0f}) {
    const float hz = Synth::MidiToHz(n);
    chord.push_back(
        Synth::Mix({Synth::Tone(Waveform::Triangle, hz, 1.6f, 0.35f), Synth::Tone(Waveform::Square, hz, 1.6f, 0.08f)}));
  }
  Add(fanfare, Synth::Enveloped(LowPass(Synth::Mix(chord), 5000.0f), Envelope{0.01f, 0.3f, 0.55f, 0.9f}), 0.39f);
  for (int i = 0; i < 6; ++i) {
    // Steps of five semitones wrapped into one octave give 0, 5, 10, 3, 8 and 1 above note 96: six
    // different pitches that leap about like sparkles.
    const float hz = Synth::MidiToHz(96.0f + static_cast<float>((i * 5) % 12));
    // The sparkles start from 0.45 to 1 s, and the last is over at 1.25 s, well before the chord
    // ends at 1.99 s.
    Add(fanfare, Decay(Synth::Tone(Waveform::Sine, hz, 0.25f, 0.12f), 0.05f), 0.45f + 0.11f * static_cast<float>(i));
  }
  return Effect("stageCompleteAudio", std::move(fanfare));
}

// A time bomb's tick: a short, bright double blip.
eng::AudioClipRef BombBeep() {
  Samples beep;
  for (int i = 0; i < 2; ++i) {
    Samples blip = Synth::Mix(
        {Synth::Tone(Waveform::Square, 1760.0f, 0.06f, 0.25f), Synth::Tone(Waveform::Sine, 3520.0f, 0.06f, 0.2f)});
    // A blip lasts 0.06 s and the second starts at 0.09 s. The 0.03 s of silence between them is
    // what makes the tick double.
    Add(beep, Edges(LowPass(std::move(blip), 6000.0f), 0.002f, 0.02f), 0.09f * static_cast<float>(i));
  }
  return Effect("bombBeepAudio", std::move(beep));
}

// The destructive wave rolling out: a deep swell under a widening rush of air.
eng::AudioClipRef WavePassing(Synth synth) {
  const float length = 1.6f;
  Samples rush = SweptLowPass(synth.Noise(eng::NoiseColor::Pink, length, 0.8f), 200.0f, 3500.0f);
  rush = Synth::Enveloped(std::move(rush), Envelope{0.25f, 0.0f, 1.0f, 1.0f});
  // A linear sweep: the pitch climbs by the same number of hertz each second, one octave in all,
  // while the rush above it opens by ratio.
  Samples swell = Synth::Enveloped(Synth::Sweep(Waveform::Sine, 70.0f, 140.0f, length, SweepCurve::Linear, 0.6f),
                                   Envelope{0.1f, 0.0f, 1.0f, 0.9f});
  return Effect("wavePassingAudio", Synth::Mix({rush, swell}));
}

// One count of an offer that runs out: a dry wooden tick.
eng::AudioClipRef CountingTick() {
  Samples tick = Decay(Synth::Tone(Waveform::Triangle, 1200.0f, 0.12f, 0.6f), 0.02f);
  Add(tick, Decay(Synth::Tone(Waveform::Sine, 600.0f, 0.12f, 0.4f), 0.03f), 0.0f);
  return Effect("countingAudio", Edges(std::move(tick)));
}

// Bars and counters.

eng::AudioClipRef HealthDecrease() {
  const float length = 0.3f;
  Samples thud = Decay(Synth::Sweep(Waveform::Sine, 110.0f, 55.0f, length, SweepCurve::Exponential), 0.1f);
  // The buzz holds 55 Hz, the pitch the thud falls to, so the two meet at the end of the drop.
  Samples buzz = Decay(LowPass(Synth::Tone(Waveform::Square, 55.0f, length, 0.4f), 600.0f), 0.08f);
  return Effect("healthDecreaseAudio", Synth::Mix({thud, buzz}));
}

eng::AudioClipRef BarFillTick() {
  return Effect("barFillTickAudio", Decay(Synth::Tone(Waveform::Sine, 1760.0f, 0.04f), 0.01f));
}

eng::AudioClipRef ScoreTick() {
  // Only the square wave needs its harmonics trimmed. The sine one octave higher has none and is
  // mixed in as it is.
  Samples tick = Synth::Mix({LowPass(Synth::Tone(Waveform::Square, 1200.0f, 0.05f, 0.5f), 4000.0f),
                             Synth::Tone(Waveform::Sine, 2400.0f, 0.05f, 0.3f)});
  return Effect("scoreTickAudio", Decay(std::move(tick), 0.012f));
}

}  // namespace

// Not the order of kEffects: powerBoost comes before minusPower here. An index into this list must
// not be used for the recipes or the other way round.
std::vector<eng::AudioClipRef> GameSounds::All() const {
  std::vector<eng::AudioClipRef> all{buttonClick, startButtonClick, spikeBallHit, hammerHeadHit,
                                     batHeadHit,  axeHit,           knifeHit};
  all.insert(all.end(), enemyKills.begin(), enemyKills.end());
  for (const eng::AudioClipRef& clip : {plusPower, powerBoost, minusPower, waveBoost, wave, stageComplete,
                                        healthDecrease, barFillTick, scoreTick, bombBeep, wavePassing, countingTick}) {
    all.push_back(clip);
  }
  return all;
}

eng::AudioClipRef GameSounds::Find(std::string_view name) const {
  // Builds the whole list and compares names one by one, so look a clip up once and keep it if it
  // is played often. The list lives until the loop ends, and a null clip is passed over before its
  // name is read.
  for (const eng::AudioClipRef& clip : All()) {
    if (clip && clip->name() == name) return clip;
  }
  return nullptr;
}

// The reference points at a member of this set, so it is good only as long as the set is.
const eng::AudioClipRef& GameSounds::HitSoundFor(NPCType weapon) const {
  switch (weapon) {
    case NPCType::chainHammer:
    case NPCType::fullHammer:
    case NPCType::chainHammerBlack:
    case NPCType::fullHammerBlack:
      return hammerHeadHit;
    case NPCType::chainBat:
    case NPCType::fullBat:
      return batHeadHit;
    case NPCType::chainAxe:
    case NPCType::fullAxe:
      return axeHit;
    case NPCType::chainKnifeBig:
    case NPCType::rodKnifeBig:
    case NPCType::chainKnifeSmall:
    case NPCType::rodKnifeSmall:
      return knifeHit;
    // A weapon added to NPCType lands here until it gets a case of its own; with a default present
    // the compiler will not point it out.
    default:
      return spikeBallHit;
  }
}

namespace {

// Every effect in the order the set is kept in: its clip's name and how it is made. Every sound draws its noise
// from a stream of its own, so retuning one leaves the others as they were, and they can be made side by side.
struct EffectRecipe {
  // Must equal the name the recipe passes to Effect. A synthesised clip is named there but one
  // read back from the cache is named from here, and Find has to see the same name either way.
  const char* name;
  eng::AudioClipRef (*make)();
};
// The position of a row is part of the contract: Assemble picks clips by index, and the stored
// form holds no names, only this order. A new effect needs a row, a larger array size, a line in
// Assemble and a place in All. A size left too small stops the build, while one too large leaves a
// row with no function to call.
const std::array<EffectRecipe, 23> kEffects = {{
    {"buttonClickAudio", [] { return ButtonClick(Synth(101)); }},
    {"startButtonClickAudio", [] { return StartButtonClick(Synth(102)); }},
    {"spikeBallHitAudio", [] { return SpikeBallHit(Synth(201)); }},
    {"hammerHeadHitAudio", [] { return HammerHeadHit(Synth(202)); }},
    {"batHeadHitAudio", [] { return BatHeadHit(Synth(203)); }},
    {"axeHitAudio", [] { return AxeHit(Synth(204)); }},
    {"knifeHitAudio", [] { return KnifeHit(Synth(205)); }},
    {"enemyKillAudio1", [] { return KillCrunch(Synth(301)); }},
    {"enemyKillAudio2", [] { return KillShatter(Synth(302)); }},
    {"enemyKillAudio3", [] { return KillBoom(Synth(303)); }},
    {"enemyKillAudio4", [] { return KillZap(Synth(304)); }},
    {"plusPowerAudio", [] { return PlusPower(); }},
    {"minusPowerAudio", [] { return MinusPower(); }},
    {"powerBoostAudio", [] { return PowerBoost(); }},
    {"waveBoostAudio", [] { return WaveBoost(Synth(401)); }},
    {"waveAudio", [] { return WaveCall(); }},
    {"stageCompleteAudio", [] { return StageComplete(); }},
    {"healthDecreaseAudio", [] { return HealthDecrease(); }},
    {"barFillTickAudio", [] { return BarFillTick(); }},
    {"scoreTickAudio", [] { return ScoreTick(); }},
    {"bombBeepAudio", [] { return BombBeep(); }},
    {"wavePassingAudio", [] { return WavePassing(Synth(402)); }},
    {"countingAudio", [] { return CountingTick(); }},
}};

// Raise it whenever an effect sounds different, so no run plays a set kept from before.
constexpr const char* kEffectsRevision = "effects-1";
constexpr const char* kEffectsEntry = "gameSounds.f32";
// No effect lasts this long; a kept count above it is damage.
constexpr std::uint32_t kMostSamplesPerEffect = 10u * kRate;

// One shared slot, null until KeepSoundsIn fills it. Replacing the pointer takes no lock, so set
// it before other threads start building sounds.
std::shared_ptr<const eng::ContentCache>& SoundsCache() {
  static std::shared_ptr<const eng::ContentCache> cache;
  return cache;
}

// Hashes the revision and the names joined in table order, as in
// "effects-1/buttonClickAudio/startButtonClickAudio...". Adding, renaming or moving a recipe thus
// changes the key by itself. Retuning the numbers inside one does not, which is why the revision
// has to be raised by hand.
std::uint64_t EffectsKey() {
  std::string inputs = kEffectsRevision;
  for (const EffectRecipe& effect : kEffects) inputs += std::string("/") + effect.name;
  return eng::ContentCache::Hash(inputs);
}

// The clips are later matched to recipes by position alone, so they must come back in the order of
// the jobs, whichever finishes first.
std::vector<eng::AudioClipRef> SynthesiseEffects() {
  std::vector<std::function<eng::AudioClipRef()>> jobs;
  for (const EffectRecipe& effect : kEffects) jobs.emplace_back(effect.make);
  return RunSideBySide(jobs);
}

// Each effect as its sample count (four bytes) and then its samples (four bytes each), in the recipes' order.
std::vector<std::byte> KeptForm(const std::vector<eng::AudioClipRef>& clips) {
  std::vector<std::byte> bytes;
  for (const eng::AudioClipRef& clip : clips) {
    const std::vector<float>& samples = clip->samples();
    const auto count = static_cast<std::uint32_t>(samples.size());
    // The old end is noted before the vector grows, and pointers are taken only afterwards, since
    // growing may move the bytes. A clip of 3 samples adds 4 + 12 = 16 bytes, in the machine's own
    // byte order.
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(count) + samples.size() * sizeof(float));
    std::memcpy(bytes.data() + at, &count, sizeof(count));
    std::memcpy(bytes.data() + at + sizeof(count), samples.data(), samples.size() * sizeof(float));
  }
  return bytes;
}

// The effects read back from their kept form; nothing when it is not exactly what KeptForm writes of a set
// whose every sample lies in -1..1.
std::optional<std::vector<eng::AudioClipRef>> FromKeptForm(const std::vector<std::byte>& bytes) {
  std::vector<eng::AudioClipRef> clips;
  std::size_t at = 0;
  for (const EffectRecipe& effect : kEffects) {
    std::uint32_t count = 0;
    // `at` never passes the end of the bytes, so this subtraction cannot wrap round.
    if (bytes.size() - at < sizeof(count)) return std::nullopt;
    std::memcpy(&count, bytes.data() + at, sizeof(count));
    at += sizeof(count);
    // The count is checked before anything is allocated, so a damaged one cannot ask for a huge
    // block. Dividing the bytes left, instead of multiplying the count, avoids overflow: with 10
    // bytes left 10 / 4 is 2, and a count of 3 is refused.
    if (count > kMostSamplesPerEffect || (bytes.size() - at) / sizeof(float) < count) return std::nullopt;
    Samples samples(count);
    std::memcpy(samples.data(), bytes.data() + at, count * sizeof(float));
    at += count * sizeof(float);
    // A NaN fails both comparisons, so it is refused just like a value that is too large.
    if (!std::all_of(samples.begin(), samples.end(), [](float v) { return v >= -1.0f && v <= 1.0f; })) {
      return std::nullopt;
    }
    clips.push_back(eng::AudioClip::Make(effect.name, std::move(samples)));
  }
  // Bytes left over mean the entry was not written for this set, so even clips that parsed are
  // dropped.
  if (at != bytes.size()) return std::nullopt;
  return clips;
}

// The effects kept in the cache when they are good, otherwise synthesised (and kept for the next run).
std::vector<eng::AudioClipRef> KeptOrSynthesisedEffects() {
  // A copy of the pointer keeps the cache alive to the end of this function, even if KeepSoundsIn
  // replaces it meanwhile.
  const std::shared_ptr<const eng::ContentCache> cache = SoundsCache();
  if (!cache) return SynthesiseEffects();
  const std::uint64_t key = EffectsKey();
  // A load that yields nothing and bytes that FromKeptForm refuses both fall through to synthesis,
  // and the fresh set is then stored under the same name and key.
  if (std::optional<std::vector<std::byte>> kept = cache->Load(kEffectsEntry, key)) {
    if (std::optional<std::vector<eng::AudioClipRef>> clips = FromKeptForm(*kept)) return std::move(*clips);
  }
  std::vector<eng::AudioClipRef> clips = SynthesiseEffects();
  cache->Store(kEffectsEntry, key, KeptForm(clips));
  return clips;
}

// The indices are the rows of kEffects and are not checked, so `fx` must hold a clip for each row.
// Swapping two lines' indices would still compile and simply play the wrong sound.
GameSounds Assemble(const std::vector<eng::AudioClipRef>& fx) {
  GameSounds s;
  s.buttonClick = fx[0];
  s.startButtonClick = fx[1];
  s.spikeBallHit = fx[2];
  s.hammerHeadHit = fx[3];
  s.batHeadHit = fx[4];
  s.axeHit = fx[5];
  s.knifeHit = fx[6];
  s.enemyKills = {fx[7], fx[8], fx[9], fx[10]};
  s.plusPower = fx[11];
  s.minusPower = fx[12];
  s.powerBoost = fx[13];
  s.waveBoost = fx[14];
  s.wave = fx[15];
  s.stageComplete = fx[16];
  s.healthDecrease = fx[17];
  s.barFillTick = fx[18];
  s.scoreTick = fx[19];
  s.bombBeep = fx[20];
  s.wavePassing = fx[21];
  s.countingTick = fx[22];
  return s;
}

}  // namespace

GameSounds BuildGameSounds() { return Assemble(KeptOrSynthesisedEffects()); }

// Takes effect at the next BuildGameSounds; clips already made are not touched.
void KeepSoundsIn(std::shared_ptr<const eng::ContentCache> cache) { SoundsCache() = std::move(cache); }

std::string_view GameSoundsEntryName() { return kEffectsEntry; }

std::uint64_t GameSoundsKey() { return EffectsKey(); }

namespace {

using GameSoundsCache = BuiltOncePerRun<&BuildGameSounds>;

}  // namespace

// The first call does the loading or the synthesis, so make it where a wait is acceptable;
// IsGameSoundsReady tells whether that has happened.
const GameSounds& GetGameSounds() { return GameSoundsCache::Get(); }

bool IsGameSoundsReady() { return GameSoundsCache::IsReady(); }

}  // namespace game
