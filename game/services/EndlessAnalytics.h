#pragma once

namespace game {

// The endless mode's interval events of the analytics service (the endless operations of Firebase_Manager), sent
// by the endless manager as it enters intervals 3, 4, 6, 8, 10 and 12. The live Firebase_Manager takes them; an
// engine service of this type, when set, takes them instead; with neither, a stand-in writes the service event it
// would send as one console line.
class EndlessAnalytics {
 public:
  virtual ~EndlessAnalytics() = default;
  virtual void EndlessMode_30Sec_Event() = 0;  // NOLINT(readability-identifier-naming): the game's name
  virtual void EndlessMode_1min_Event() = 0;   // NOLINT(readability-identifier-naming): the game's name
  virtual void EndlessMode_2min_Event() = 0;   // NOLINT(readability-identifier-naming): the game's name
  virtual void EndlessMode_3min_Event() = 0;   // NOLINT(readability-identifier-naming): the game's name
  virtual void EndlessMode_4min_Event() = 0;   // NOLINT(readability-identifier-naming): the game's name
  virtual void EndlessMode_5min_Event() = 0;   // NOLINT(readability-identifier-naming): the game's name

  static EndlessAnalytics& Current();
};

}  // namespace game
