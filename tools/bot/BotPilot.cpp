#include "tools/bot/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace bot {
namespace {

constexpr float kFrameRate = 60.0f;
constexpr float kStepSeconds = 0.1f;
// The band the pivot is kept in on the reference screen.
constexpr float kHalfWidth = 3.5f;
constexpr float kBottom = -6.5f;
constexpr float kSideRoomLine = 2.5f;  // nearer a side than this, the side starts to hem the flail in
constexpr float kTop = 5.0f;           // steering into the top edge would speed the level up
constexpr float kTopEdge = 6.5f;       // where the flail is held at the top
constexpr float kHighWeight = 4.0f;
constexpr int kHeadings = 16;
constexpr float kBallBand = 0.45f;
constexpr float kHome = -2.5f;  // low on the screen, where the most of the field is in sight
constexpr float kMostDrift = 12.0f;
constexpr float kHazardMargin = 0.4f;
constexpr int kHeadHarm = 1;  // health an enemy head takes when it meets the chain
constexpr float kBlastSlack = 0.2f;
// The ball goes round in about three quarters of a second while steering: half of that under its circle and a
// chain is met.
constexpr float kCutSeconds = 0.4f;
constexpr float kKillPull = 2.0f;
constexpr float kHuntFactor = 3.0f;
constexpr float kShowingMargin = 0.5f;
constexpr float kDodgeSeconds = 0.4f;
constexpr int kArcSamples = 5;
constexpr float kLeastTellingSpin = 0.3f;  // radians a second; slower than this, a weapon's way of turning is unclear
// Following the ball round: finer steps than the plan's, for the ball covers more than its width in one of those.
constexpr int kBallSubsteps = 4;
constexpr float kHeadRadius = 0.3f;       // about what an enemy head's volume reaches round its centre
constexpr float kLinkRadius = 0.12f;      // an enemy chain's half width
constexpr float kChainHalfWidth = 0.12f;  // the flail's own chain's
constexpr float kCutWorth = 10.0f;        // a chain cut, against a blow of a head at `kStrikeCost`
constexpr float kStrikeCost = 15.0f;

glm::vec2 Rotated(glm::vec2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float WrappedAngle(float radians) {
  while (radians > std::numbers::pi_v<float>) radians -= 2.0f * std::numbers::pi_v<float>;
  while (radians < -std::numbers::pi_v<float>) radians += 2.0f * std::numbers::pi_v<float>;
  return radians;
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float along = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * along));
}

glm::vec2 Clamped(glm::vec2 p, float top) {
  return {std::clamp(p.x, -kHalfWidth, kHalfWidth), std::clamp(p.y, kBottom, top)};
}

const SceneView::Enemy* Find(const SceneView& view, const eng::Entity* id) {
  for (const SceneView::Enemy& enemy : view.enemies) {
    if (enemy.id == id) return &enemy;
  }
  return nullptr;
}

const SceneView::Thing* FindThing(const SceneView& view, const eng::Entity* id) {
  for (const std::vector<SceneView::Thing>* things : {&view.hazards, &view.helps}) {
    for (const SceneView::Thing& thing : *things) {
      if (thing.id == id) return &thing;
    }
  }
  return nullptr;
}

// In a bonus flight the diamonds are all there is, and only the ball takes them: one is worth the most on the
// ball's circle, once it shows.
float FlightPull(const SceneView::Thing& diamond, glm::vec2 pivot, float reach) {
  if (diamond.at.y > SceneView::kScreenHalfHeight - kShowingMargin) return 0.0f;
  const float offBand = std::abs(glm::length(diamond.at - pivot) - reach);
  return offBand < kBallBand ? kKillPull * (kBallBand - offBand) : 0.0f;
}

}  // namespace

BotPilot::BotPilot(const BotSkill& skill, std::uint64_t seed)
    : skill_(skill), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

float BotPilot::NextUnit() {
  // splitmix64: the same numbers on every platform and library.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

BotPilot::Motions BotPilot::ReadMotions(const SceneView& older, const SceneView& newer) const {
  Motions motions;
  motions.fieldDrift = glm::vec2(0.0f, -(newer.cameraZ - older.cameraZ) * kFrameRate);
  for (const SceneView::Enemy& enemy : newer.enemies) {
    Motion motion;
    const SceneView::Enemy* before = Find(older, enemy.id);
    if (before) {
      motion.drift = (enemy.pivot - before->pivot) * kFrameRate;
      // A pooled enemy put back at its spawn point jumps; such a frame tells nothing of its drift.
      if (glm::length(motion.drift) > kMostDrift) motion.drift = glm::vec2(0.0f, -1.0f);
      if (!enemy.heads.empty() && !before->heads.empty()) {
        const glm::vec2 now = enemy.heads.front() - enemy.pivot;
        const glm::vec2 then = before->heads.front() - before->pivot;
        if (glm::length(now) > 0.2f && glm::length(then) > 0.2f) {
          motion.spin = WrappedAngle(std::atan2(now.y, now.x) - std::atan2(then.y, then.x)) * kFrameRate;
        }
      }
    }
    motions.enemies[enemy.id] = motion;
  }
  // Most pickups stay in their place in the world, but some drift on their own (the spiky objects fall).
  for (const std::vector<SceneView::Thing>* things : {&newer.hazards, &newer.helps}) {
    for (const SceneView::Thing& thing : *things) {
      const SceneView::Thing* before = FindThing(older, thing.id);
      // A time bomb circles a place that rides the field; its circling tells nothing of where it will be.
      if (!before || thing.blastIn >= 0.0f) continue;
      const glm::vec2 drift = (thing.at - before->at) * kFrameRate;
      if (glm::length(drift) <= kMostDrift) motions.things[thing.id] = drift;
    }
  }
  return motions;
}

void BotPilot::FollowSwings(const SceneView& seen, Motions& motions) {
  ++decisions_;
  for (const SceneView::Enemy& enemy : seen.enemies) {
    if (enemy.heads.empty()) continue;
    const glm::vec2 arm = enemy.heads.front() - enemy.pivot;
    if (glm::length(arm) < 0.2f) continue;
    const float angle = std::atan2(arm.y, arm.x);
    Motion& motion = motions.enemies[enemy.id];
    auto [it, added] = swings_.try_emplace(enemy.id);
    SwingRecord& record = it->second;
    // A pooled enemy that was out of play comes back as a new one.
    if (added || record.lastSeen != decisions_ - 1) record = SwingRecord{angle, 0.0f, 0.0f, 0.0f, 0.0f, false, 0};
    record.turned += WrappedAngle(angle - record.angle);
    record.angle = angle;
    record.least = std::min(record.least, record.turned);
    record.most = std::max(record.most, record.turned);
    record.lastSeen = decisions_;
    if (std::abs(motion.spin) > kLeastTellingSpin) {
      if (record.lastSpin * motion.spin < 0.0f) record.turnedBack = true;
      record.lastSpin = motion.spin;
    }
    if (record.turnedBack && skill_.readsSwings) {
      motion.swinging = true;
      motion.arcFrom = record.least - record.turned;
      motion.arcTo = record.most - record.turned;
    }
  }
}

glm::vec2 BotPilot::Motions::DriftOf(const SceneView::Thing& thing) const {
  const auto found = things.find(thing.id);
  return found == things.end() ? fieldDrift : found->second;
}

// The flail takes up a drag as a first-order lag: its velocity closes on the asked one at `followRate` a second.
glm::vec2 BotPilot::Plan::At(glm::vec2 from, float t) const {
  if (followRate <= 0.0f) return Clamped(from + velocity * std::min(t, seconds), top);
  const auto eased = [rate = followRate](glm::vec2 start, glm::vec2 target, float dt) {
    const float share = std::exp(-rate * dt);
    return std::pair{target * dt + (start - target) * (1.0f - share) / rate, target + (start - target) * share};
  };
  const auto [firstLeg, velocityAtHold] = eased(startVelocity, velocity, std::min(t, seconds));
  const glm::vec2 holding = t > seconds ? eased(velocityAtHold, glm::vec2(0.0f), t - seconds).first : glm::vec2(0.0f);
  return Clamped(from + firstLeg + holding, top);
}

glm::vec2 BotPilot::PivotVelocity() const {
  if (seen_.size() < 2) return glm::vec2(0.0f);
  const glm::vec2 velocity = (seen_.back().pivot - seen_[seen_.size() - 2].pivot) * kFrameRate;
  // A revived flail is put back in its place; that frame tells nothing of how it goes.
  return glm::length(velocity) > kMostDrift ? glm::vec2(0.0f) : velocity;
}

std::optional<BotPilot::OwnBall> BotPilot::ReadOwnBall() const {
  if (seen_.size() < 2 || !seen_.back().steadySpin) return std::nullopt;
  const auto angleOf = [](const SceneView& view) {
    const glm::vec2 arm = view.ball - view.pivot;
    return std::atan2(arm.y, arm.x);
  };
  const SceneView& now = seen_.back();
  return OwnBall{angleOf(now), WrappedAngle(angleOf(now) - angleOf(seen_[seen_.size() - 2])) * kFrameRate};
}

int BotPilot::LookAheadSteps() const {
  return std::max(1, static_cast<int>(std::lround(skill_.lookAheadSeconds / kStepSeconds)));
}

float BotPilot::WeightOfHarm(int harm, int lives) const {
  if (!skill_.weighsHarm) return 1.0f;
  // What takes the last of the flail's health ends the run, which outweighs any number of lesser blows.
  constexpr float kRunLost = 4.0f;
  return harm >= lives ? kRunLost : static_cast<float>(harm);
}

// The least room between an enemy's heads, `t` seconds on, and the flail's own chain or (where its blows cost)
// its ball; below 0 a head strikes. A swinging head may be anywhere on its arc.
float BotPilot::HeadRoom(const SceneView& seen, const SceneView::Enemy& enemy, const Motion& motion, float t,
                         glm::vec2 pivot, glm::vec2 ball) const {
  const float ballBerth = seen.headsHurtTheBall ? seen.ballRadius + kHeadRadius : 0.0f;
  const float chainBerth = kChainHalfWidth + kHeadRadius;
  const glm::vec2 enemyPivot = enemy.pivot + motion.drift * t;
  const auto roomAt = [&](glm::vec2 head, float turn) {
    const glm::vec2 at = enemyPivot + Rotated(head - enemy.pivot, turn);
    const float fromChain = DistanceToSegment(at, pivot, ball) - chainBerth;
    return seen.headsHurtTheBall ? std::min(fromChain, glm::length(at - ball) - ballBerth) : fromChain;
  };
  float room = std::numeric_limits<float>::max();
  for (const glm::vec2& head : enemy.heads) {
    if (!motion.swinging) room = std::min(room, roomAt(head, motion.spin * t));
    for (int i = 0; motion.swinging && i < kArcSamples; ++i) {
      const float share = static_cast<float>(i) / static_cast<float>(kArcSamples - 1);
      room = std::min(room, roomAt(head, motion.arcFrom + (motion.arcTo - motion.arcFrom) * share));
    }
  }
  return room;
}

// Whether the ball, at `ball` `t` seconds on, meets a link of the enemy's chain that shows.
bool BotPilot::BallMeetsChain(const SceneView& seen, const SceneView::Enemy& enemy, const Motion& motion, float t,
                              glm::vec2 ball) const {
  const glm::vec2 enemyPivot = enemy.pivot + motion.drift * t;
  const float turn = motion.swinging ? 0.0f : motion.spin * t;
  return std::ranges::any_of(enemy.chain, [&](const glm::vec2& link) {
    const glm::vec2 at = enemyPivot + Rotated(link - enemy.pivot, turn);
    return at.y <= SceneView::kScreenHalfHeight - kShowingMargin &&
           glm::length(at - ball) < seen.ballRadius + kLinkRadius;
  });
}

float BotPilot::EnemiesMetByBall(const Plan& plan, const SceneView& seen, const Motions& motions, glm::vec2 from,
                                 const OwnBall& ball) const {
  const float strike = WeightOfHarm(kHeadHarm, seen.lives) * skill_.caution * kStrikeCost;
  const float cutWorth = seen.slipsCount ? kCutWorth * kHuntFactor : kCutWorth;
  std::vector<bool> over(seen.enemies.size(), false);  // cut, or spent in its blow
  float cost = 0.0f;
  const int steps = LookAheadSteps() * kBallSubsteps;
  for (int k = 1; k <= steps; ++k) {
    const float t = kStepSeconds * static_cast<float>(k) / kBallSubsteps;
    const float weight = 1.0f / (1.0f + t);
    const glm::vec2 p = plan.At(from, t);
    const float angle = ball.angle + ball.spin * t;
    const glm::vec2 b = p + seen.ballReach * glm::vec2(std::cos(angle), std::sin(angle));
    for (std::size_t e = 0; e < seen.enemies.size(); ++e) {
      if (over[e]) continue;
      const SceneView::Enemy& enemy = seen.enemies[e];
      const auto found = motions.enemies.find(enemy.id);
      const Motion motion = found == motions.enemies.end() ? Motion{} : found->second;
      // Where the ball meets a head and a chain at once, the head is taken to come first.
      const float room = HeadRoom(seen, enemy, motion, t, p, b);
      if (room < 0.0f) {
        cost += strike * weight;
        over[e] = true;
        continue;
      }
      if (room < skill_.headMargin) {
        const float near = skill_.headMargin - room;
        cost += skill_.caution * 12.0f * weight * near * near / kBallSubsteps;
      }
      if (BallMeetsChain(seen, enemy, motion, t, b)) {
        cost -= cutWorth * weight;
        over[e] = true;
      }
    }
  }
  return cost;
}

float BotPilot::CostOf(const Plan& plan, const SceneView& seen, const Motions& motions, glm::vec2 from,
                       const std::optional<OwnBall>& ball) const {
  const float reach = seen.ballReach;
  // The chain covers the disc inside the ball; a head in it costs health.
  const float headDanger = reach + skill_.headMargin;
  const float headHarm = WeightOfHarm(kHeadHarm, seen.lives);
  // Where every enemy let past counts against the run, each is worth going out of the way for.
  const float killPull = seen.slipsCount ? kKillPull * kHuntFactor : kKillPull;
  float cost = 0.0f;
  // Seconds each enemy's chain has lain under the ball's circle on this heading; long enough, and the ball has
  // come round to it and cut it, so the enemy is no more danger.
  std::vector<float> underBall(seen.enemies.size(), 0.0f);
  const int steps = LookAheadSteps();
  // Hazards ride the field, which is easy to read further ahead than a spinning weapon: a lane that runs under
  // a bomb is seen to close before it is too late to leave it.
  const int hazardSteps = std::max(steps, static_cast<int>(std::lround(skill_.hazardLookAheadSeconds / kStepSeconds)));
  for (int k = 1; k <= hazardSteps; ++k) {
    const float t = kStepSeconds * static_cast<float>(k);
    const float weight = 1.0f / (1.0f + t);
    const glm::vec2 p = plan.At(from, t);
    for (std::size_t e = 0; e < seen.enemies.size() && k <= steps && !ball; ++e) {
      if (underBall[e] >= kCutSeconds) continue;
      const SceneView::Enemy& enemy = seen.enemies[e];
      const auto found = motions.enemies.find(enemy.id);
      const Motion motion = found == motions.enemies.end() ? Motion{} : found->second;
      const glm::vec2 pivot = enemy.pivot + motion.drift * t;
      const float turn = motion.swinging ? 0.0f : motion.spin * t;
      for (const glm::vec2& head : enemy.heads) {
        float nearest = glm::length(pivot + Rotated(head - enemy.pivot, turn) - p);
        if (motion.swinging) {
          for (int i = 0; i < kArcSamples; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(kArcSamples - 1);
            const float along = motion.arcFrom + (motion.arcTo - motion.arcFrom) * share;
            nearest = std::min(nearest, glm::length(pivot + Rotated(head - enemy.pivot, along) - p));
          }
        }
        if (nearest < headDanger)
          cost += headHarm * skill_.caution * 12.0f * weight * (headDanger - nearest) * (headDanger - nearest);
      }
      bool chainUnderBall = false;
      for (const glm::vec2& link : enemy.chain) {
        const glm::vec2 at = pivot + Rotated(link - enemy.pivot, turn);
        // A player aims at what shows: a chain that has not yet come well past the top edge draws no ball.
        if (at.y > SceneView::kScreenHalfHeight - kShowingMargin) continue;
        const float offBand = std::abs(glm::length(at - p) - reach);
        if (offBand < kBallBand)
          cost -= killPull * weight * (kBallBand - offBand) / static_cast<float>(enemy.chain.size());
        if (offBand < kBallBand) chainUnderBall = true;
      }
      if (chainUnderBall) underBall[e] += kStepSeconds;
    }
    for (SceneView::Thing hazard : seen.hazards) {
      // A time bomb hurts only in the second its count runs out.
      if (hazard.blastIn >= 0.0f && (t < hazard.blastIn - 1.0f - kBlastSlack || t > hazard.blastIn + kBlastSlack))
        continue;
      hazard.at += motions.DriftOf(hazard) * t;
      const float d = hazard.DistanceFrom(p);
      const float danger = reach + kHazardMargin;
      if (d < danger)
        cost += WeightOfHarm(hazard.harm, seen.lives) * skill_.caution * weight * (4.0f + 12.0f * (danger - d)) *
                (danger - d);
    }
    if (k > steps) continue;
    for (SceneView::Thing help : seen.helps) {
      help.at += motions.DriftOf(help) * t;
      if (seen.flight) {
        cost -= FlightPull(help, p, reach) * weight;
        continue;
      }
      if (help.DistanceFrom(p) < reach) cost -= 0.5f * weight;
    }
    // Pressed against the bottom or a side there is no way out of what comes down.
    const float cornered = std::max(0.0f, skill_.roomLine - p.y) + std::max(0.0f, std::abs(p.x) - kSideRoomLine);
    cost += skill_.roomWeight * weight * cornered * cornered;
    // Where enemies come in a set way ahead of the flail, a flail high up meets them with the least warning.
    if (seen.spawnsAheadOfFlail) {
      const float high = std::max(0.0f, p.y - kTop);
      cost += kHighWeight * weight * high * high;
    }
  }
  if (ball) cost += EnemiesMetByBall(plan, seen, motions, from, *ball);
  // With nothing to weigh, drift home; a pull light enough to give way to anything that matters.
  const glm::vec2 end = plan.At(from, skill_.lookAheadSeconds);
  cost += 0.02f * (end.x * end.x + (end.y - kHome) * (end.y - kHome));
  return cost;
}

glm::vec2 BotPilot::WithAimError(glm::vec2 velocity) {
  const float error = (2.0f * NextUnit() - 1.0f) * skill_.aimErrorRadians;
  const float shortfall = 1.0f - 0.5f * NextUnit() * skill_.aimErrorRadians / std::numbers::pi_v<float>;
  return Rotated(velocity, error) * shortfall;
}

glm::vec2 BotPilot::Decide(const SceneView& now) {
  seen_.push_back(now);
  while (static_cast<int>(seen_.size()) > skill_.reactionFrames + 2) seen_.pop_front();
  if (!now.inPlay) return chosen_ = glm::vec2(0.0f);
  if (--framesToDecision_ > 0) return chosen_;
  framesToDecision_ = skill_.decisionFrames;

  const SceneView& seen = seen_.size() >= 2 ? seen_[1] : seen_.front();
  const SceneView& before = seen_.front();
  Motions motions = ReadMotions(before, seen);
  FollowSwings(seen, motions);

  const glm::vec2 going = PivotVelocity();
  const std::optional<OwnBall> ball = ReadOwnBall();

  // Where going high costs for itself, the plans are played up to the real top edge.
  const float top = now.spawnsAheadOfFlail ? kTopEdge : kTop;
  Plan bestPlan{glm::vec2(0.0f), 0.0f, going, skill_.flailFollowRate, top};
  float bestCost = CostOf(bestPlan, seen, motions, now.pivot, ball);
  // Going a heading all the way, or a short dodge that then holds still.
  for (const float seconds : {skill_.lookAheadSeconds, kDodgeSeconds}) {
    for (const float share : {1.0f, 0.5f}) {
      for (int h = 0; h < kHeadings; ++h) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(h) / kHeadings;
        const glm::vec2 velocity = glm::vec2(std::cos(angle), std::sin(angle)) * skill_.topSpeed * share;
        const Plan plan{velocity, seconds, going, skill_.flailFollowRate, top};
        const float cost = CostOf(plan, seen, motions, now.pivot, ball);
        if (cost < bestCost) {
          bestCost = cost;
          bestPlan = plan;
        }
      }
    }
  }
  return chosen_ = WithAimError(bestPlan.velocity);
}

}  // namespace bot
