#pragma once

namespace game {

// The menu's button events of the analytics service (the button operations of Firebase_Manager). The live
// Firebase_Manager takes them; an engine service of this type, when set, takes them instead; with neither, each
// event is one console line.
class MenuAnalytics {
 public:
  virtual ~MenuAnalytics() = default;
  virtual void SetPlayButtonClickEvent() = 0;
  virtual void SetLevelButtonClickEvent() = 0;
  virtual void SetEndlessButtonClickEvent() = 0;

  // The engine service of this type if one is set, else the live Firebase_Manager, else the console stand-in.
  static MenuAnalytics& Current();
};

}  // namespace game
