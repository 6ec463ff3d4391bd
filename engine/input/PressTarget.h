#pragma once

namespace eng {

// Something a script's `click NAME` can press: the interface buttons implement it.
class PressTarget {
 public:
  virtual ~PressTarget() = default;
  // False when the target refuses the press (not interactable).
  virtual bool Press() = 0;
};

}  // namespace eng
