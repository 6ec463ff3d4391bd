#pragma once

#include <vector>

#include "engine/platform/Vibrator.h"

namespace testing_support {

// A vibrator that appends each duration to a list the test owns.
class VibrationLog final : public eng::Vibrator {
 public:
  explicit VibrationLog(std::vector<long long>& durations) : durations_(&durations) {}
  void Vibrate(long long milliseconds) override { durations_->push_back(milliseconds); }

 private:
  std::vector<long long>* durations_;
};

}  // namespace testing_support
