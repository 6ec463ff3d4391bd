#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"

namespace eng {
class Engine;
class Entity;
}  // namespace eng

namespace game {
class BonusPatternSelector;
}

namespace bot {

// The diamond patterns of a bonus flight, as its scene builds them and in that order, numbered from 1: which one
// the flight shows, which one it is to show, and where each pattern's diamonds lie.
class FlightPatterns {
 public:
  // Reads the patterns of the bonus scene open in `engine`; none when it has no pattern selector.
  explicit FlightPatterns(eng::Engine& engine);

  int Count() const { return static_cast<int>(names_.size()); }
  // The name the scene gives pattern `number` ("wave"); empty for a number it has no pattern for.
  std::string Name(int number) const;
  // Where the diamonds of pattern `number` lie, world x and z, collected or not.
  std::vector<glm::vec2> Diamonds(int number) const;
  // The number of the pattern showing; 0 before the selector has drawn one.
  int Shown() const;
  // Leaves pattern `number` the only one for the selector to draw, before its draw. The draw still takes one
  // number from the game's stream, as a draw among them all does, so the rest of the flight plays on as it would.
  bool Keep(int number);

 private:
  eng::Weak<game::BonusPatternSelector> selector_;
  std::vector<eng::Weak<eng::Entity>> patterns_;
  std::vector<std::string> names_;
};

}  // namespace bot
