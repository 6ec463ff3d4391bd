/*
 * Moves one chain piece through scatter, flight to the mouth and pull-in. OnEnable rolls a random
 * spin and drift and schedules the phase changes, Update moves the piece according to two flags
 * that are never both set, and the pull-in schedules the crush sound and the coin count. Timings
 * are in seconds from enabling: flight at 0.25, pull-in at 1.5, sound at 1.775 and coin at 1.925,
 * just ahead of the 2 s reset in ChainBreakManager.
 */
#include "game/crusher/ChainPieceAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/CrusherInputPoint.h"
#include "game/crusher/CrusherInputPoint2.h"
#include "game/crusher/CrusherRandom.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {
namespace {

constexpr float kScatterGrowth = 1.05f;

// -5, -4, -3, 3, 4 or 5, divided by 5 in whole numbers: mostly 0, now and then -1 or 1.
int ScatterStep() { return PickCrusherValue({-5, -4, -3, 3, 4, 5}) / 5; }

}  // namespace

const eng::ClassInfo& ChainPieceAnimator::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ChainPieceAnimator>(
      "ChainPieceAnimator", {{"EnableMoveToCrusherp1", &ChainPieceAnimator::EnableMoveToCrusherp1},
                             {"EnableMoveToCrusherp2", &ChainPieceAnimator::EnableMoveToCrusherp2},
                             {"PlayCrushSound", &ChainPieceAnimator::PlayCrushSound},
                             {"GenerateCoin", &ChainPieceAnimator::GenerateCoin},
                             {"ResetPosition", &ChainPieceAnimator::ResetPosition}});
  return info;
}

void ChainPieceAnimator::Awake() {
  // Only the rotation is recorded here; the rest position comes from the initialPosition field.
  initialRotation = transform().localRotation();
  // Pieces overlap in a random order.
  if (auto* sprite = entity().GetComponent<eng::SpriteRenderer>()) {
    sprite->order = PickCrusherValue({10, 12, 14, 16, 18, 20, 22, 24, 26});
  }
}

void ChainPieceAnimator::OnEnable() {
  // With both flags down the piece scatters, so a reused piece has to clear what its last pull-in
  // left set.
  moveToCrusherp1 = false;
  moveToCrusherp2 = false;
  Invoke("EnableMoveToCrusherp1", kFlyToMouthAt);
  Invoke("EnableMoveToCrusherp2", kPullInAt);
  transform().SetLocalPosition(initialPosition);
  objRotSpeed = PickCrusherValue({-250, -150, -100, -50, 50, 100, 150, 250});
  // Each axis is rolled separately and may give 0. If both do, the piece spins on the spot until
  // the flight begins.
  objMoveSpeedX = ScatterStep();
  objMoveSpeedY = ScatterStep();
}

void ChainPieceAnimator::Update() {
  if (Paused()) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  if (moveToCrusherp1) {
    Spin(dt);
    // Without a mouth in the scene the piece keeps spinning where it is.
    if (const CrusherInputPoint* mouth = CrusherInputPoint::_Instance.get())
      FlyToward(mouth->transform().position(), dt);
  } else if (moveToCrusherp2) {
    Spin(dt);
    if (const CrusherInputPoint2* inner = CrusherInputPoint2::_Instance.get()) {
      FlyToward(inner->transform().position(), dt);
    }
  } else {
    Spin(dt);
    // The playfield is the world's x-z plane: the scatter stays in it whatever pose the chain had.
    const glm::vec3 drift{static_cast<float>(objMoveSpeedX), 0.0f, static_cast<float>(objMoveSpeedY)};
    transform().SetPosition(transform().position() + drift * dt * animSpeed);
    // Grows once per scatter frame, not per second: from 0.5 it takes 15 frames to pass 1, ending
    // near 1.04, where it stays. Drift and spin are both scaled by it.
    if (animSpeed < 1.0f) animSpeed *= kScatterGrowth;
  }
}

bool ChainPieceAnimator::Paused() const {
  return IsEndlessMode ? GameManagerSeam::EndlessGamePaused() : GameManagerSeam::LevelGamePaused();
}

void ChainPieceAnimator::Spin(float deltaTime) {
  // The world y axis stands upright on the x-z playfield, so the piece turns within the picture
  // however the chain was tilted.
  transform().Rotate({0.0f, static_cast<float>(objRotSpeed) * deltaTime * animSpeed, 0.0f}, eng::Space::World);
}

void ChainPieceAnimator::FlyToward(const glm::vec3& target, float deltaTime) {
  const glm::vec3 from = transform().position();
  // Covers a share of the remaining distance, so the piece slows as it nears the target: a 0.02 s
  // frame moves it 4 percent of the way, or 0.12 units from 3 units out.
  transform().SetPosition(glm::mix(from, target, kFlightRate * deltaTime));
}

void ChainPieceAnimator::EnableMoveToCrusherp1() {
  moveToCrusherp1 = true;
  moveToCrusherp2 = false;
}

// Lowering the first flag matters, since Update tests it first and would keep steering for the
// mouth.
void ChainPieceAnimator::EnableMoveToCrusherp2() {
  moveToCrusherp1 = false;
  moveToCrusherp2 = true;
  Invoke("PlayCrushSound", kCrushSoundAfter);
  Invoke("GenerateCoin", kCoinCountAfter);
}

void ChainPieceAnimator::PlayCrushSound() {
  if (CrusherInputPoint* mouth = CrusherInputPoint::_Instance.get()) mouth->PlayCrushSound();
}

void ChainPieceAnimator::GenerateCoin() {
  if (CoinGenerator* generator = CoinGenerator::_Instance.get()) generator->GenerateCoin();
}

// Undoes both the travel and the spin. OnEnable restores only the position, so the rotation
// depends on this call.
void ChainPieceAnimator::ResetPosition() {
  transform().SetLocalPosition(initialPosition);
  transform().SetLocalRotation(initialRotation);
}

}  // namespace game
