#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

// The filters and envelopes the game's effects and its music both shape their sounds with.
namespace game::shaping {

using Samples = eng::Synth::Samples;

inline constexpr float kRate = static_cast<float>(eng::AudioClip::kSampleRate);

// Dies away by e every `tau` seconds: how struck things ring.
Samples Decay(Samples s, float tau);
// A short fade in and out so nothing starts or stops with a click.
Samples Edges(Samples s, float attack = 0.002f, float release = 0.01f);
// One-pole filters; the low pass runs twice over for a steeper slope.
Samples LowPass(Samples s, float hz);
Samples HighPass(Samples s, float hz);
// Scaled so the loudest sample reaches `peak`; silence stays silent.
Samples Scaled(Samples s, float peak);

}  // namespace game::shaping
