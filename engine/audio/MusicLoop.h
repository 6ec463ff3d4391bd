#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Synth.h"

namespace eng {

// One note of a layer: a pitch (0 Hz is a rest), a length in beats and a loudness.
struct Note {
  float hz = 0.0f;
  float beats = 1.0f;
  float velocity = 1.0f;

  static Note Midi(float midiNote, float beats, float velocity = 1.0f) {
    return {Synth::MidiToHz(midiNote), beats, velocity};
  }
  static Note Hz(float hz, float beats, float velocity = 1.0f) { return {hz, beats, velocity}; }
  static Note Rest(float beats) { return {0.0f, beats, 0.0f}; }
};

// How a layer sounds: each note is this waveform shaped by the envelope, at `gain`.
struct Instrument {
  Waveform waveform = Waveform::Sine;
  Envelope envelope{0.01f, 0.05f, 0.7f, 0.05f};
  float gain = 0.5f;
};

struct MusicLayer {
  Instrument instrument;
  std::vector<Note> notes;  // played one after the other
};

// A tune for looping: layers (a bass and a lead, say) play together at one tempo and
// the whole bar pattern repeats `repeats` times. A layer shorter than the longest is
// followed by silence. Note starts are placed on the beat grid, so long tunes do not
// drift out of time through rounding.
class MusicLoop {
 public:
  float bpm = 120.0f;
  int repeats = 1;
  std::vector<MusicLayer> layers;

  float SecondsPerBeat() const { return bpm > 0.0f ? 60.0f / bpm : 0.0f; }
  // One pass through the layers, before repeating.
  float PassSeconds() const;

  Synth::Samples Render() const;
  AudioClipRef Build(std::string name) const;

 private:
  Synth::Samples RenderLayer(const MusicLayer& layer) const;
};

}  // namespace eng
