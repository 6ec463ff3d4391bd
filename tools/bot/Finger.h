#pragma once

#include <glm/vec2.hpp>

namespace eng {
class Input;
}

namespace bot {

// One finger on the screen, moved through the engine's input queue as a player's touches are: a drag of so
// many pixels a frame steers the flail at that speed. Near the screen's edge it lifts and comes down again
// in the middle, as a thumb would, or, for a player who knows to, on the far side from where it heads; a touch
// that lands on a widget is lifted and put down beside it.
class Finger {
 public:
  Finger(int screenWidth, int screenHeight, bool landsAgainstTravel = false);

  // Puts the finger down (if it is not) and holds it where it is.
  void Hold(eng::Input& input);
  // Drags so the flail goes at `velocity` playfield units a second.
  void Steer(eng::Input& input, glm::vec2 velocity);
  void Lift(eng::Input& input);
  bool down() const { return down_; }

 private:
  glm::vec2 Middle() const;
  glm::vec2 Landing(glm::vec2 velocity) const;
  bool NearEdge(glm::vec2 p) const;

  glm::vec2 size_;
  bool landsAgainstTravel_ = false;
  int landings_ = 0;  // touches the interface took; each moves the next landing place (read by `at_`'s start)
  glm::vec2 at_;
  bool down_ = false;
};

}  // namespace bot
