/*
 * Builds clips whose samples are there from the start or are made on the first read, and limits
 * both kinds to -1..1.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

void Limit(std::vector<float>& samples) {
  for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

}  // namespace

AudioClipRef AudioClip::Make(std::string name, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

AudioClipRef AudioClip::Deferred(std::string name, std::size_t sampleCount, Synthesiser synthesise) {
  return std::make_shared<const AudioClip>(std::move(name), sampleCount, std::move(synthesise));
}

// sampleCount_ is declared before samples_, so the size is taken before the vector is moved from.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), sampleCount_(samples.size()), synthesised_(true), samples_(std::move(samples)) {
  Limit(samples_);
}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, Synthesiser synthesise)
    : name_(std::move(name)), sampleCount_(sampleCount), synthesise_(std::move(synthesise)), synthesised_(false) {}

const std::vector<float>& AudioClip::samples() const {
  if (!IsSynthesised()) std::call_once(once_, [this] { Synthesise(); });
  return samples_;
}

void AudioClip::Synthesise() const {
  std::vector<float> made = synthesise_();
  made.resize(sampleCount_, 0.0f);
  Limit(made);
  samples_ = std::move(made);
  synthesise_ = nullptr;
  // Set last: a reader that sees true skips call_once and reads samples_ without waiting, so they
  // must be complete by then.
  synthesised_.store(true, std::memory_order_release);
}

}  // namespace eng
