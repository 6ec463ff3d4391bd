#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// The device's vibration motor, or whatever stands in for it: a game controller's rumble on the desktop, nothing
// at all, or a record that tests and state dumps read.
class Vibrator {
 public:
  Vibrator() = default;
  Vibrator(const Vibrator&) = delete;
  Vibrator& operator=(const Vibrator&) = delete;
  virtual ~Vibrator() = default;

  // `milliseconds` is never negative.
  virtual void Vibrate(long long milliseconds) = 0;
};

// No motor: vibrating does nothing.
class NullVibrator final : public Vibrator {
 public:
  void Vibrate(long long /*milliseconds*/) override {}
};

// Keeps every vibration asked for, with the frame it was asked in.
class RecordingVibrator final : public Vibrator {
 public:
  struct Vibration {
    long long milliseconds = 0;
    std::int64_t frame = 0;
  };

  void Vibrate(long long milliseconds) override;

  const std::vector<Vibration>& recorded() const { return recorded_; }
  // The durations alone, in order.
  std::vector<long long> Durations() const;
  void Clear() { recorded_.clear(); }

 private:
  std::vector<Vibration> recorded_;
};

}  // namespace eng
