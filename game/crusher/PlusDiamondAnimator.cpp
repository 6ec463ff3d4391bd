/*
 * Runs a reward popup from the moment it is enabled: OnEnable schedules deAct by name, Update
 * meanwhile draws the local position and scale towards zero, and deAct pays out and switches the
 * entity off.
 */
#include "game/crusher/PlusDiamondAnimator.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {
namespace {

constexpr float kGrowthX = 0.05f;
constexpr float kGrowthY = 0.1f;
constexpr float kSmallestScale = 0.1f;

}  // namespace

const eng::ClassInfo& PlusDiamondAnimator::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<PlusDiamondAnimator>("PlusDiamondAnimator", {{"deAct", &PlusDiamondAnimator::deAct}});
  return info;
}

void PlusDiamondAnimator::OnEnable() { Invoke("deAct", deactivationTime); }

// The popup's screen plane is the playfield's x-z plane: its "up" is z.
void PlusDiamondAnimator::Update() {
  const float dt = eng::Engine::Current().time().deltaTime();
  moveSpeedX += kGrowthX;
  moveSpeedY += kGrowthY;
  const glm::vec3 at = transform().localPosition();
  // With the default speed of 1.0 and a 0.02 s frame, the first tick covers 0.02 x 1.05 = 2.1% of
  // the remaining x distance.
  transform().SetLocalPosition({glm::mix(at.x, 0.0f, dt * moveSpeedX), 0.0f, glm::mix(at.z, 0.0f, dt * moveSpeedY)});
  const glm::vec3 scale = transform().localScale();
  // Mixing alone only approaches zero, so once x is 0.1 or less the whole scale snaps to it.
  transform().SetLocalScale(scale.x > kSmallestScale ? glm::mix(scale, glm::vec3(0.0f), dt * scaleSpeed)
                                                     : glm::vec3(0.0f));
  transform().Rotate({0.0f, rotSpeed * dt, 0.0f});
}

void PlusDiamondAnimator::deAct() {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume > 0.0f && diamondAddAudio) {
    const eng::Camera* camera = eng::Camera::main();
    const glm::vec3 where = camera ? camera->transform().position() : transform().position();
    eng::AudioSource::PlayClipAtPoint(diamondAddAudio, where, volume * maxVolume);
  }
  // The diamond is added even when the sound is muted or no clip is set.
  Prefs::Set(PrefKeys::kTotalDiamonds, Prefs::Get(PrefKeys::kTotalDiamonds) + 1);
  entity().SetActive(false);
}

}  // namespace game
