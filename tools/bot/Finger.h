#pragma once

#include <glm/vec2.hpp>

namespace eng {
class Input;
}

namespace bot {

// One finger on the screen, moved through the engine's input queue as a player's touches are: a drag of so
// many pixels a frame steers the flail at that speed. Near the screen's edge it lifts and comes down again
// in the middle, as a thumb would; a touch that lands on a widget is lifted and put down beside it.
class Finger {
 public:
  Finger(int screenWidth, int screenHeight);

  // Puts the finger down (if it is not) and holds it where it is.
  void Hold(eng::Input& input);
  // Drags so the flail goes at `velocity` playfield units a second.
  void Steer(eng::Input& input, glm::vec2 velocity);
  void Lift(eng::Input& input);
  bool down() const { return down_; }

 private:
  glm::vec2 Middle() const;
  bool NearEdge(glm::vec2 p) const;

  glm::vec2 size_;
  glm::vec2 at_;
  bool down_ = false;
  int landings_ = 0;  // touches the interface took; each moves the next landing place
};

}  // namespace bot
