#pragma once

#include <string>
#include <string_view>

namespace game {

// The hint lines the flail's contacts show on the hint line of the level screen.
class HintSets {
 public:
  HintSets() = delete;

  static constexpr int kDrawCount = 5;

  // Fixed hints.
  static constexpr std::string_view kRedSpikyObjects = "Hint : Red Spiky objects reduces power.";
  static constexpr std::string_view kDeadlyBombs = "Hint : Beaware of Deadly Bombs!";
  static constexpr std::string_view kTeleportal = "Hint : Stay Away from Teleportal.";

  // Set A: the ball meets an enemy head with too little health to break it.
  // Set B: an enemy head meets the chain with too little health left.
  // `draw` is 1..kDrawCount; anything else is held to the nearest end.
  static std::string_view SetA(int draw);
  static std::string_view SetB(int draw);

  // One hint of the set, each equally likely (drawn from the effects stream).
  static std::string RandomFromSetA();
  static std::string RandomFromSetB();

 private:
  static int Draw();
};

}  // namespace game
