#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// The main menu. The menu itself (panels, settings, level select) comes later; for now it holds only the run
// state it shares with the play scenes, which outlives every scene.
class Manager_Menu : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // The level to play, 1..60; 0 while none was chosen. Level completion advances it.
  static eng::Static<int> _levelSelectedToPlay;  // NOLINT(readability-identifier-naming)
  // Set by the level, boss and bonus managers, cleared by the endless one: the components shared by both
  // modes choose their behaviour by it.
  static eng::Static<bool> _IsLevelModeSelected;  // NOLINT(readability-identifier-naming)
  // Vibration switched on in the settings; the play managers copy it when created.
  static eng::Static<bool> _CanVibrate;  // NOLINT(readability-identifier-naming)
};

}  // namespace game
