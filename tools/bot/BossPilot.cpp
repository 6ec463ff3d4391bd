#include "tools/bot/BossPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "game/boss/Boss_AI_Levels.h"
#include "game/levels/InstantiateFlail_Enemys.h"

namespace bot {
namespace {

constexpr float kFrameRate = 60.0f;
constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr float kHalfWidth = 3.3f;
constexpr float kBottom = -6.3f;
constexpr float kTop = 5.0f;
constexpr int kHeadings = 16;
// Beyond the contact of ball and mace, by which the ball should keep clear of it: a wide berth, for the boss
// keeps its place ahead of the pivot, and a mace the ball grazes once comes round to it again and again.
constexpr float kHarmMargin = 0.8f;
// A part that crosses the ball's circle is a danger whatever the ball's turn, a lesser one.
constexpr float kRingBand = 0.35f;
constexpr float kRingWeight = 1.5f;
constexpr float kMostFlailDrift = 15.0f;
constexpr float kBodyPull = 0.3f;
constexpr float kWeakSpotPull = 2.0f;

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 Rotated(glm::vec2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float WrappedAngle(float radians) {
  while (radians > kPi) radians -= 2.0f * kPi;
  while (radians < -kPi) radians += 2.0f * kPi;
  return radians;
}

float AngleOf(glm::vec2 v) { return std::atan2(v.y, v.x); }

glm::vec2 Clamped(glm::vec2 p) { return {std::clamp(p.x, -kHalfWidth, kHalfWidth), std::clamp(p.y, kBottom, kTop)}; }

const BossView::Part* Find(const std::vector<BossView::Part>& parts, const eng::Entity* id) {
  for (const BossView::Part& part : parts) {
    if (part.id == id) return &part;
  }
  return nullptr;
}

// The boss's step toward its place ahead of the pivot, as it closes in: straight, never past it.
glm::vec2 Pursued(glm::vec2 boss, glm::vec2 pivot, float seconds) {
  const glm::vec2 goal = pivot + glm::vec2(0.0f, game::Boss_AI_Levels::kPursuitLead);
  const glm::vec2 toGoal = goal - boss;
  const float distance = glm::length(toGoal);
  const float step = game::Boss_AI_Levels::kPursuitSpeed * seconds;
  return distance <= step ? goal : boss + toGoal * (step / distance);
}

// A thrown flail homes in on the point it was aimed at, closing the same share of the way each moment, and stays
// there: its drift points at that point, and shrinks as it nears it.
glm::vec2 ThrownFlailAt(glm::vec2 at, glm::vec2 drift, float seconds) {
  constexpr float kHoming = game::InstantiateFlail_Enemys::kHomingRate;
  const glm::vec2 aim = at + drift / kHoming;
  return aim + (at - aim) * std::exp(-kHoming * seconds);
}

}  // namespace

BossPilot::BossPilot(const BotSkill& skill, std::uint64_t seed)
    : skill_(skill), state_(seed * 0x9E3779B97F4A7C15ull + 7) {}

float BossPilot::NextUnit() {
  // splitmix64: the same numbers on every platform and library.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

BossPilot::Reading BossPilot::Read(const BossView& before, const BossView& seen, const BossView& now) const {
  Reading reading;
  const auto readSpins = [&](const std::vector<BossView::Part>& newer, const std::vector<BossView::Part>& older) {
    for (const BossView::Part& part : newer) {
      const BossView::Part* then = Find(older, part.id);
      if (!then) continue;
      const float turn = AngleOf(part.at - seen.body.at) - AngleOf(then->at - before.body.at);
      reading.partSpin[part.id] = WrappedAngle(turn) * kFrameRate;
    }
  };
  readSpins(seen.maces, before.maces);
  readSpins(seen.weakSpots, before.weakSpots);
  for (const BossView::Part& flail : seen.thrownFlails) {
    const BossView::Part* then = Find(before.thrownFlails, flail.id);
    glm::vec2 drift = then ? (flail.at - then->at) * kFrameRate : glm::vec2(0.0f);
    if (glm::length(drift) > kMostFlailDrift) drift = glm::vec2(0.0f);
    reading.flailDrift[flail.id] = drift;
  }
  // The player's own ball is felt at once, not seen late.
  const BossView& last = seen_.size() >= 2 ? seen_[seen_.size() - 2] : now;
  reading.ballSpin = WrappedAngle(AngleOf(now.ball - now.pivot) - AngleOf(last.ball - last.pivot)) * kFrameRate;
  return reading;
}

float BossPilot::CostOf(glm::vec2 velocity, const BossView& seen, const BossView& now, const Reading& reading) const {
  const float reach = now.BallReach();
  const float ballAngle = AngleOf(now.ball - now.pivot);
  const auto spinOf = [&](const BossView::Part& part) {
    const auto found = reading.partSpin.find(part.id);
    return found == reading.partSpin.end() ? 0.0f : found->second;
  };
  float cost = 0.0f;
  // What is seen is `lag` old: the arms have turned on since, as they were seen to turn.
  const float lag = seen_.size() >= 2 ? static_cast<float>(seen_.size() - 2) / kFrameRate : 0.0f;
  glm::vec2 body = seen.body.at;
  const int steps = std::max(1, static_cast<int>(std::lround(skill_.lookAheadSeconds / kStepSeconds)));
  for (int k = 1; k <= steps; ++k) {
    const float t = kStepSeconds * static_cast<float>(k);
    const float weight = 1.0f / (1.0f + t);
    const glm::vec2 p = Clamped(now.pivot + velocity * t);
    body = Pursued(body, p, kStepSeconds);
    const glm::vec2 ball =
        p + reach * glm::vec2(std::cos(ballAngle + reading.ballSpin * t), std::sin(ballAngle + reading.ballSpin * t));
    const auto armEnd = [&](const BossView::Part& part) {
      return body + Rotated(part.at - seen.body.at, spinOf(part) * (lag + t));
    };
    const auto harm = [&](glm::vec2 at, float radius) {
      const float contact = radius + now.ballRadius + kHarmMargin;
      const float d = glm::length(at - ball);
      if (d < contact) cost += skill_.caution * 20.0f * weight * (contact - d) / contact;
      const float offRing = std::abs(glm::length(at - p) - reach);
      if (offRing < kRingBand + radius) cost += skill_.caution * kRingWeight * weight * (kRingBand + radius - offRing);
    };
    for (const BossView::Part& mace : seen.maces) harm(armEnd(mace), mace.radius);
    for (const BossView::Part& flail : seen.thrownFlails) {
      const auto found = reading.flailDrift.find(flail.id);
      const glm::vec2 drift = found == reading.flailDrift.end() ? glm::vec2(0.0f) : found->second;
      harm(ThrownFlailAt(flail.at, drift, t), flail.radius);
    }
    const auto pull = [&](glm::vec2 at, float radius, float strength) {
      const float contact = radius + now.ballRadius;
      const float d = glm::length(at - ball);
      if (d < contact) cost -= strength * weight;
      // Between contacts, keep the part near the ball's circle so the next turn meets it.
      const float offRing = std::abs(glm::length(at - p) - reach);
      cost -= 0.1f * strength * weight * std::max(0.0f, 1.0f - offRing / (radius + 1.0f));
    };
    if (seen.bossPlaced && !seen.bossDown) pull(body, seen.body.radius, kBodyPull);
    for (const BossView::Part& spot : seen.weakSpots) pull(armEnd(spot), spot.radius, kWeakSpotPull);
    // Pressed against an edge there is no stepping aside from what sweeps in.
    const float cornered = std::max(0.0f, kBottom + 1.0f - p.y) + std::max(0.0f, std::abs(p.x) - kHalfWidth + 0.6f) +
                           std::max(0.0f, p.y - kTop + 1.0f);
    cost += 0.5f * weight * cornered * cornered;
  }
  return cost;
}

glm::vec2 BossPilot::WithAimError(glm::vec2 velocity) {
  const float error = (2.0f * NextUnit() - 1.0f) * skill_.aimErrorRadians;
  const float shortfall = 1.0f - 0.5f * NextUnit() * skill_.aimErrorRadians / kPi;
  return Rotated(velocity, error) * shortfall;
}

glm::vec2 BossPilot::Decide(const BossView& now) {
  seen_.push_back(now);
  while (static_cast<int>(seen_.size()) > skill_.reactionFrames + 2) seen_.pop_front();
  if (!now.inPlay) return chosen_ = glm::vec2(0.0f);
  if (--framesToDecision_ > 0) return chosen_;
  framesToDecision_ = skill_.decisionFrames;

  const BossView& seen = seen_.size() >= 2 ? seen_[1] : seen_.front();
  const BossView& before = seen_.front();
  const Reading reading = Read(before, seen, now);

  glm::vec2 best(0.0f);
  float bestCost = CostOf(best, seen, now, reading);
  for (const float share : {1.0f, 0.5f}) {
    for (int h = 0; h < kHeadings; ++h) {
      const float angle = 2.0f * kPi * static_cast<float>(h) / kHeadings;
      const glm::vec2 velocity = glm::vec2(std::cos(angle), std::sin(angle)) * skill_.topSpeed * share;
      const float cost = CostOf(velocity, seen, now, reading);
      if (cost < bestCost) {
        bestCost = cost;
        best = velocity;
      }
    }
  }
  return chosen_ = WithAimError(best);
}

}  // namespace bot
