/*
 * Filters, fades and levels sample buffers; each function takes its buffer by value and returns
 * the shaped one, so calls can be nested.
 */
#include "game/art/SoundShaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/Envelope.h"

namespace game::shaping {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

Samples Decay(Samples s, float tau) {
  // The factor for one sample: after tau * kRate samples the level has fallen to 1/e, about 0.37.
  const float step = std::exp(-1.0f / (tau * kRate));
  float level = 1.0f;
  for (float& x : s) {
    x *= level;
    level *= step;
  }
  return s;
}

Samples Edges(Samples s, float attack, float release) {
  return eng::Synth::Enveloped(std::move(s), eng::Envelope{attack, 0.0f, 1.0f, release});
}

Samples LowPass(Samples s, float hz) {
  const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass starts from zero, not from the last output of the pass before.
    float y = 0.0f;
    for (float& x : s) {
      y += a * (x - y);
      x = y;
    }
  }
  return s;
}

Samples HighPass(Samples s, float hz) {
  const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
  float low = 0.0f;
  for (float& x : s) {
    low += a * (x - low);
    // Taking away what the low pass follows leaves the highs.
    x -= low;
  }
  return s;
}

Samples Scaled(Samples s, float peak) {
  float loudest = 0.0f;
  for (float x : s) loudest = std::max(loudest, std::fabs(x));
  // Silence is returned as it is, which avoids dividing by zero.
  return loudest > 0.0f ? eng::Synth::Gain(std::move(s), peak / loudest) : s;
}

}  // namespace game::shaping
