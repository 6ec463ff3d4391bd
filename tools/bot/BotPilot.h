#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <unordered_map>

#include "tools/bot/BotSkill.h"
#include "tools/bot/SceneView.h"

namespace bot {

// Chooses where to steer the flail. It sees the field `reactionFrames` late, reads each enemy's drift and
// spin from two such frames, plays a set of headings forward over its look-ahead, and takes the one whose
// future keeps enemy heads off its chain and hazards off its flail while bringing enemy chains under its
// ball. Its aim errs by up to the skill's error, from a generator of its own seeded by the run.
class BotPilot {
 public:
  BotPilot(const BotSkill& skill, std::uint64_t seed);

  // This frame's view in; the velocity (playfield units a second, x across, y up) to steer at out.
  glm::vec2 Decide(const SceneView& now);

 private:
  struct Motion {
    glm::vec2 drift{0.0f};
    float spin = 0.0f;  // radians a second of the heads about the pivot
  };
  struct Prediction;

  std::unordered_map<const eng::Entity*, Motion> ReadMotions(const SceneView& older, const SceneView& newer) const;
  float CostOf(glm::vec2 velocity, const SceneView& seen, const std::unordered_map<const eng::Entity*, Motion>& motions,
               glm::vec2 fieldDrift, glm::vec2 from) const;
  glm::vec2 WithAimError(glm::vec2 velocity);
  float NextUnit();  // 0..1

  BotSkill skill_;
  std::uint64_t state_;
  std::deque<SceneView> seen_;
  glm::vec2 chosen_{0.0f};
  int framesToDecision_ = 0;
};

}  // namespace bot
