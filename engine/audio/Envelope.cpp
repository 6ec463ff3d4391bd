/*
 * Works out a gain for each sample and multiplies it in. Times become whole samples first, and the
 * release is measured back from the end of the sound; HeldLevel gives the curve before it and the
 * level from which it falls.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

int SecondsToSamples(float seconds, int sampleRate) {
  return std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate))));
}

// The attack-decay-sustain curve, ignoring the release.
float HeldLevel(int index, int attackSamples, int decaySamples, float sustain) {
  // With no attack this test is never true, so there is no division by zero; the decay test below
  // works the same way.
  if (index < attackSamples) return static_cast<float>(index) / static_cast<float>(attackSamples);
  const int intoDecay = index - attackSamples;
  if (intoDecay < decaySamples) {
    const float t = static_cast<float>(intoDecay) / static_cast<float>(decaySamples);
    return 1.0f + (sustain - 1.0f) * t;
  }
  return sustain;
}

}  // namespace

float Envelope::LevelAt(int sampleIndex, int sampleCount, int sampleRate) const {
  if (sampleIndex < 0 || sampleIndex >= sampleCount) return 0.0f;
  const float sustainLevel = std::clamp(sustain, 0.0f, 1.0f);
  const int attackSamples = SecondsToSamples(attack, sampleRate);
  const int decaySamples = SecondsToSamples(decay, sampleRate);
  const int releaseSamples = std::min(SecondsToSamples(release, sampleRate), sampleCount);
  const int releaseStart = sampleCount - releaseSamples;
  if (sampleIndex < releaseStart) return HeldLevel(sampleIndex, attackSamples, decaySamples, sustainLevel);
  // With 100 samples, an attack of 50 and a release of 80, the release starts at sample 20 from
  // level 20/50 = 0.4.
  const float startLevel = HeldLevel(releaseStart, attackSamples, decaySamples, sustainLevel);
  // Counts down to exactly 0 on the last sample.
  const int remaining = sampleCount - 1 - sampleIndex;
  // releaseSamples is at least 1 here, since without a release every valid index returned above.
  return startLevel * static_cast<float>(remaining) / static_cast<float>(releaseSamples);
}

void Envelope::ApplyTo(std::vector<float>& samples, int sampleRate) const {
  const int count = static_cast<int>(samples.size());
  for (int i = 0; i < count; ++i) samples[i] *= LevelAt(i, count, sampleRate);
}

}  // namespace eng
