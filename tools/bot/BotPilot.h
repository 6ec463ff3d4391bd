#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <optional>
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
    // A weapon that has turned back swings to and fro: its heads may be anywhere on the arc seen so far, from
    // `arcFrom` to `arcTo` radians of turn away from where they are now.
    bool swinging = false;
    float arcFrom = 0.0f;
    float arcTo = 0.0f;
  };
  // The turns of an enemy's weapon seen so far, unwrapped from where it was first seen.
  struct SwingRecord {
    float angle = 0.0f;  // the first head's angle about the pivot when last seen
    float turned = 0.0f;
    float least = 0.0f;
    float most = 0.0f;
    float lastSpin = 0.0f;
    bool turnedBack = false;
    int lastSeen = 0;  // the decision it was last seen at
  };
  // What moves on the field, read from two frames: each enemy's drift and spin, each pickup's and hazard's drift.
  struct Motions {
    std::unordered_map<const eng::Entity*, Motion> enemies;
    std::unordered_map<const eng::Entity*, glm::vec2> things;
    glm::vec2 fieldDrift{0.0f};  // what stays in its place in the world drifts so on the screen
    glm::vec2 DriftOf(const SceneView::Thing& thing) const;
  };
  // A way to steer over the look-ahead: at `velocity` for `seconds`, then holding still. With a follow rate the
  // flail eases from `startVelocity` into each of the two, as it follows a drag.
  struct Plan {
    glm::vec2 velocity{0.0f};
    float seconds = 0.0f;
    glm::vec2 startVelocity{0.0f};
    float followRate = 0.0f;  // per second; 0: the flail goes each way at once
    float top = 0.0f;         // the highest the flail is taken to go
    glm::vec2 At(glm::vec2 from, float t) const;
  };

  // The flail's own ball where it turns at a steady pace: its angle about the pivot now and its turn.
  struct OwnBall {
    float angle = 0.0f;
    float spin = 0.0f;  // radians a second
  };

  Motions ReadMotions(const SceneView& older, const SceneView& newer) const;
  std::optional<OwnBall> ReadOwnBall() const;     // only where the flail turns at a steady pace
  glm::vec2 PivotVelocity() const;                // how the flail goes now, from the last two frames
  int LookAheadSteps() const;                     // plan steps over the skill's look-ahead
  float WeightOfHarm(int harm, int lives) const;  // of a blow that takes `harm` health with `lives` left
  float CostOf(const Plan& plan, const SceneView& seen, const Motions& motions, glm::vec2 from,
               const std::optional<OwnBall>& ball) const;
  // What the enemies come to on a plan where the ball is followed round: a chain the ball meets is cut, a head
  // that meets the ball or the chain strikes.
  float EnemiesMetByBall(const Plan& plan, const SceneView& seen, const Motions& motions, glm::vec2 from,
                         const OwnBall& ball) const;
  float HeadRoom(const SceneView& seen, const SceneView::Enemy& enemy, const Motion& motion, float t, glm::vec2 pivot,
                 glm::vec2 ball) const;
  bool BallMeetsChain(const SceneView& seen, const SceneView::Enemy& enemy, const Motion& motion, float t,
                      glm::vec2 ball) const;
  void FollowSwings(const SceneView& seen, Motions& motions);
  glm::vec2 WithAimError(glm::vec2 velocity);
  float NextUnit();  // 0..1

  BotSkill skill_;
  std::uint64_t state_;
  std::deque<SceneView> seen_;
  std::unordered_map<const eng::Entity*, SwingRecord> swings_;
  int decisions_ = 0;
  glm::vec2 chosen_{0.0f};
  int framesToDecision_ = 0;
};

}  // namespace bot
