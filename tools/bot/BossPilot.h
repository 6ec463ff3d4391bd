#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <unordered_map>

#include "tools/bot/BossView.h"
#include "tools/bot/BotSkill.h"

namespace bot {

// Chooses where to steer the flail in a boss fight. It sees the boss `reactionFrames` late, reads the spin of its
// arms and the flight of its thrown flails from two such frames, and knows its own ball's turn. For each of a set
// of headings it plays the fight forward over its look-ahead (the boss closing in on its place ahead of the pivot,
// the arms turning, the ball going round) and takes the heading whose ball meets the boss's body and weak spots
// and keeps off its maces and flails. Its aim errs by up to the skill's error.
class BossPilot {
 public:
  BossPilot(const BotSkill& skill, std::uint64_t seed);

  // This frame's view in; the velocity (playfield units a second, x across, y up) to steer at out.
  glm::vec2 Decide(const BossView& now);

 private:
  // What the pilot reads of the fight's motion.
  struct Reading {
    std::unordered_map<const eng::Entity*, float> partSpin;        // radians a second about the body
    std::unordered_map<const eng::Entity*, glm::vec2> flailDrift;  // playfield units a second
    float ballSpin = 0.0f;                                         // radians a second about the pivot
  };

  Reading Read(const BossView& before, const BossView& seen, const BossView& now) const;
  float CostOf(glm::vec2 velocity, const BossView& seen, const BossView& now, const Reading& reading) const;
  glm::vec2 WithAimError(glm::vec2 velocity);
  float NextUnit();  // 0..1

  BotSkill skill_;
  std::uint64_t state_;
  std::deque<BossView> seen_;
  glm::vec2 chosen_{0.0f};
  int framesToDecision_ = 0;
};

}  // namespace bot
