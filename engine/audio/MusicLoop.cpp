/*
 * Renders layers of notes into one buffer of samples. RenderLayer lays a single layer's notes end
 * to end, Render mixes the layers, fits the result to the longest one and repeats it, and Build
 * hands that to Synth under a name.
 */
#include "engine/audio/MusicLoop.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float LayerBeats(const MusicLayer& layer) {
  float beats = 0.0f;
  // Negative lengths count as zero, as in RenderLayer, so the buffer's length agrees with the note
  // positions.
  for (const Note& note : layer.notes) beats += std::max(0.0f, note.beats);
  return beats;
}

}  // namespace

float MusicLoop::PassSeconds() const {
  float beats = 0.0f;
  for (const MusicLayer& layer : layers) beats = std::max(beats, LayerBeats(layer));
  return beats * SecondsPerBeat();
}

Synth::Samples MusicLoop::RenderLayer(const MusicLayer& layer) const {
  const float secondsPerBeat = SecondsPerBeat();
  Synth::Samples out(Synth::SampleCount(LayerBeats(layer) * secondsPerBeat), 0.0f);
  float beat = 0.0f;
  for (const Note& note : layer.notes) {
    const float beats = std::max(0.0f, note.beats);
    // Both edges come from the running beat total: at 120 bpm a one-beat note at beat 3 runs from
    // 1.5 s to 2.0 s, and the next note starts where it ends.
    const std::size_t start = Synth::SampleCount(beat * secondsPerBeat);
    const std::size_t end = std::min<std::size_t>(out.size(), Synth::SampleCount((beat + beats) * secondsPerBeat));
    beat += beats;
    // The beat has already moved on, so a rest leaves its time silent.
    if (note.hz <= 0.0f || end <= start) continue;
    const float seconds = static_cast<float>(end - start) / static_cast<float>(AudioClip::kSampleRate);
    Synth::Samples tone =
        Synth::Tone(layer.instrument.waveform, note.hz, seconds, layer.instrument.gain * note.velocity);
    // Fits the tone to its slot, so the release ends on the slot's last sample and the copy stays
    // inside the buffer.
    tone.resize(end - start, 0.0f);
    layer.instrument.envelope.ApplyTo(tone, AudioClip::kSampleRate);
    std::copy(tone.begin(), tone.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
  }
  return out;
}

Synth::Samples MusicLoop::Render() const {
  std::vector<Synth::Samples> rendered;
  rendered.reserve(layers.size());
  for (const MusicLayer& layer : layers) rendered.push_back(RenderLayer(layer));
  Synth::Samples pass = Synth::Mix(rendered);
  // Every pass has the same length, even when the last notes are rests.
  pass.resize(Synth::SampleCount(PassSeconds()), 0.0f);
  return Synth::Repeat(pass, repeats);
}

AudioClipRef MusicLoop::Build(std::string name) const { return Synth::Build(std::move(name), Render()); }

}  // namespace eng
