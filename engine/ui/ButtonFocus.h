#pragma once

#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBox.h"

namespace eng {

class Button;
class Panel;

// The button that the arrow keys and a pad's d-pad have moved to, for players without a mouse or a
// touch screen. It moves only among the buttons of the front panel (the panel drawn last) that a tap
// at their centre would press: active, interactable, neither covered nor scrolled out of sight. Where
// no panel is in front (a play scene's bare interface) or the front panel has no such button, the keys
// move nothing here and are left to steer.
class ButtonFocus {
 public:
  // A button the focus may move to, with its rect in reference pixels.
  struct Candidate {
    Button* button = nullptr;
    UiBox rect;
  };
  struct FrontPanel {
    Panel* panel = nullptr;
    // The reachable buttons below it, in drawing order.
    std::vector<Candidate> buttons;
  };
  static FrontPanel FindFrontPanel();
  // The candidate nearest to `from` in the direction, favouring those in line with it; null when none
  // lies that way.
  static const Candidate* Nearest(const std::vector<Candidate>& candidates, const UiBox& from,
                                  Input::NavigationKey direction);

  // The first key shows the focus on the front panel's default button (else its first one) without
  // moving it; later keys move it. False when the front panel has nothing to focus.
  bool Move(Input::NavigationKey direction);
  // Call once the frame's panels have changed: a focus whose button left the front panel or went out of
  // reach passes to the new front panel's default button (else its first one), or is dropped.
  void Refresh();
  void Clear();
  Button* focused() const { return focused_.Get(); }

 private:
  static Button* DefaultOrFirst(const FrontPanel& front);

  Weak<Button> focused_;
};

}  // namespace eng
