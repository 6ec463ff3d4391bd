#pragma once

#include <utility>

namespace game {

// The level and stage events of the analytics service (the level operations of Firebase_Manager). The live
// Firebase_Manager takes them; an engine service of this type, when set, takes them instead; with neither, a
// stand-in writes the service event it would send as one console line.
class LevelAnalytics {
 public:
  virtual ~LevelAnalytics() = default;
  virtual void SetLevelStartEvent(int levelNumber) = 0;
  virtual void SetLevelCompleteEvent(int levelNumber) = 0;
  virtual void SetLevelFailEvent(int levelNumber) = 0;
  virtual void SetStageStartEvent(int levelNumber, int stageNumber) = 0;

  // The engine service of this type if one is set, else the live Firebase_Manager, else the console stand-in.
  static LevelAnalytics& Current();
};

// Runs one analytics or score report and drops whatever it throws: a failing report never stops play, and
// the next report is still attempted.
template <class Report>
void ReportGuarded(Report&& report) noexcept {
  try {
    std::forward<Report>(report)();
  } catch (...) {  // NOLINT(bugprone-empty-catch): reports are allowed to fail silently
  }
}

}  // namespace game
