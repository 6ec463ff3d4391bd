#pragma once

namespace game {

// The endless-run events of the analytics service (the endless operations of Firebase_Manager). The real
// service is set as the engine service of this type; until then each event is one console line.
class EndlessAnalytics {
 public:
  virtual ~EndlessAnalytics() = default;
  virtual void EndlessMode_30Sec_Event() = 0;  // NOLINT(readability-identifier-naming): the service's names
  virtual void EndlessMode_1min_Event() = 0;   // NOLINT(readability-identifier-naming)
  virtual void EndlessMode_2min_Event() = 0;   // NOLINT(readability-identifier-naming)
  virtual void EndlessMode_3min_Event() = 0;   // NOLINT(readability-identifier-naming)
  virtual void EndlessMode_4min_Event() = 0;   // NOLINT(readability-identifier-naming)
  virtual void EndlessMode_5min_Event() = 0;   // NOLINT(readability-identifier-naming)

  // The engine service of this type if one is set, else the console stand-in.
  static EndlessAnalytics& Current();
};

}  // namespace game
