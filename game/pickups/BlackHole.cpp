/*
 * Runs one black hole from activation to the revive offer. OnEnable clears what an earlier swallow
 * left behind, and Update keeps the idle parts spinning. StopRotation puts the hidden disc copy
 * where the player is, shows it and sets drown, after which each Update shrinks the copy toward
 * the hole. The delayed BlHoG call hides the copy again, opens the panel and deactivates the hole.
 * Subclasses answer for pause, skins, vibration and the panel through virtual methods.
 */
#include "game/pickups/BlackHole.h"

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "game/foundation/I_Vibration.h"
#include "game/foundation/SkinIndex.h"

namespace game {
namespace {

constexpr float kIdleScaleSpeed = 0.25f;
constexpr float kMaxScaleSpeed = 3.0f;
constexpr float kScaleSpeedStep = 0.05f;
constexpr float kParentSpin = -30.0f;
constexpr float kAlertSpin = 30.0f;
constexpr long long kSwallowVibrationMs = 1000;
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

void SpinAboutY(const eng::Weak<I_MoveAndRotate>& rotator, float degreesPerSecond) {
  if (I_MoveAndRotate* r = rotator.Get()) r->rotationSpeed.y = degreesPerSecond;
}

// Moves `from` toward zero by the fraction `t` of the way, as a clamped linear interpolation does.
glm::vec3 TowardZero(const glm::vec3& from, float t) { return from * (1.0f - std::clamp(t, 0.0f, 1.0f)); }

}  // namespace

// StopRotation schedules BlHoG by its string name, so the entry here and that call must keep the
// same spelling.
const eng::ClassInfo& BlackHole::BlackHoleClassInfo() {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BlackHole>(
      "BlackHole", {{"StopRotation", &BlackHole::StopRotation}, {"BlHoG", &BlackHole::BlHoG}});
  return info;
}

void BlackHole::Start() { WearPlayerSkin(); }

void BlackHole::WearPlayerSkin() {
  eng::SpriteRenderer* renderer = playerDiscRenderer.Get();
  const std::vector<eng::SpriteRef>* skins = DiscSprites();
  if (!renderer || !skins) return;
  if (skins->empty()) {
    eng::Log::Diagnostic(ClassName() + ": the game manager has no disc sprites; the swallowed disc keeps its sprite");
    return;
  }
  const int skin = StoredBallSkinIndex(static_cast<int>(skins->size()));
  renderer->sprite = (*skins)[static_cast<std::size_t>(skin)];
}

// Holes are reused, so the state is reset here and not in BlHoG alone: a hole deactivated in
// mid-swallow also comes back idle, with its copy hidden.
void BlackHole::OnEnable() {
  OnActivated();
  if (eng::Entity* copy = playerGO_Obj.Get()) copy->SetActive(false);
  drown = false;
  scaleSpeed = kIdleScaleSpeed;
  if (I_MoveAndRotate* rotator = mRotatorScript.Get()) rotator->SetEnabled(true);
}

void BlackHole::Update() {
  SpinIdle();
  // The swallow plays on through the pause the revive offer brings.
  if (drown) Swallow(eng::Engine::Current().time().deltaTime());
}

// The speeds are written on each tick, so a pause or resume takes effect at the next Update
// without any notification.
void BlackHole::SpinIdle() {
  const bool paused = GamePaused();
  SpinAboutY(mParentRot, paused ? 0.0f : kParentSpin);
  SpinAboutY(mAlertRot, paused ? 0.0f : kAlertSpin);
}

// From 0.25, steps of 0.05 reach the limit of 3 after about 55 ticks. Position and scale lose a
// fraction of what remains: with dt at 0.02 the position drops by 4 percent per tick, nearing the
// centre without a jump.
void BlackHole::Swallow(float dt) {
  // Per tick, not per second: the pull quickens over the swallow.
  if (scaleSpeed < kMaxScaleSpeed) scaleSpeed += kScaleSpeedStep;
  eng::Entity* copy = playerGO_Obj.Get();
  if (!copy) return;
  eng::Transform& t = copy->transform();
  t.Rotate({0.0f, flailRotationSpeed * dt * 10.0f, 0.0f}, eng::Space::Self);
  t.SetLocalPosition(TowardZero(t.localPosition(), 2.0f * dt));
  t.SetLocalScale(TowardZero(t.localScale(), dt * scaleSpeed));
}

void BlackHole::StopRotation() {
  if (I_MoveAndRotate* rotator = mRotatorScript.Get()) rotator->SetEnabled(false);
  eng::Entity* copy = playerGO_Obj.Get();
  if (const eng::Entity* player = mPlayer.Get()) {
    if (copy) copy->transform().SetPosition(player->transform().position());
    if (eng::Entity* spin = playGO_rot.Get()) spin->transform().SetRotation(player->transform().rotation());
  }
  scaleSpeed = kIdleScaleSpeed;
  // Shown only after it has taken the player's position and rotation, so the copy never appears at
  // its old place.
  if (copy) copy->SetActive(true);
  drown = true;
  if (I_CameraShake* shaker = mCameraShakerScript.Get()) shaker->StartShake(0.025f, 0.75f);
  Vibrate();
  Invoke("BlHoG", kSwallowSeconds);
}

void BlackHole::Vibrate() const {
  if (!CanDeviceVibrate()) return;
  I_Vibration::Vibrate(kSwallowVibrationMs);
}

void BlackHole::BlHoG() {
  eng::Entity* copy = playerGO_Obj.Get();
  if (copy) copy->transform().SetPosition(glm::vec3(0.0f));
  if (eng::Entity* spin = playGO_rot.Get()) spin->transform().SetRotation(kNoRotation);
  if (copy) copy->SetActive(false);
  ShowRevivePanel();
  entity().SetActive(false);
}

}  // namespace game
