/*
 * Runs a repeating throw as a chain of delayed calls, in which each step schedules the next:
 * throw, start homing, stop homing, rest, throw again. The chain and Update share moveToplayer:
 * while it is false the aim point follows the player, and while it is true the aim point is frozen
 * and the flail is steered to it. One round takes about 7 to 17 seconds, from 0.03 + 2.95 plus a
 * rest of 4 to 14.
 */
#include "game/levels/InstantiateFlail_Enemys.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {
namespace {

constexpr float kFirstThrowMin = 3.0f;
constexpr int kFirstThrowMaxWhole = 10;
constexpr float kAimDelay = 0.03f;
constexpr float kFlightTime = 2.95f;
constexpr float kRestMin = 4.0f;
constexpr float kRestMax = 14.0f;

}  // namespace

const eng::ClassInfo& InstantiateFlail_Enemys::GetClassInfo() const {
  // Invoke finds its method by these strings, so a renamed method must change here and at its
  // Invoke calls.
  static const eng::ClassInfo info = eng::ClassInfo::Make<InstantiateFlail_Enemys>(
      "InstantiateFlail_Enemys", {{"ThroughFlails", &InstantiateFlail_Enemys::ThroughFlails},
                                  {"moveTowords_Player", &InstantiateFlail_Enemys::moveTowords_Player},
                                  {"For_destroy", &InstantiateFlail_Enemys::For_destroy}});
  return info;
}

void InstantiateFlail_Enemys::OnEnable() {
  // The first wait is a whole number of seconds from 3 to 10; the integer Range leaves out its
  // upper bound, hence the + 1.
  const int wholeSeconds =
      eng::Engine::Current().random().Range(static_cast<int>(kFirstThrowMin), kFirstThrowMaxWhole + 1);
  Invoke("ThroughFlails", static_cast<float>(wholeSeconds));
}

void InstantiateFlail_Enemys::Update() {
  if (GameManagerSeam::BossGamePaused()) return;
  if (!moveToplayer) {
    if (const eng::Entity* target = player.Get()) {
      const glm::vec3 at = target->transform().position();
      X_Pos = at.x;
      z_Pos = at.z;
    }
    return;
  }
  eng::Entity* flail = mThrownFlail.Get();
  if (!flail) return;  // the thrown flail ended its own life early
  // At 60 frames a second this is 2 / 60, about 0.033 of the way left. The clamp keeps a frame
  // longer than half a second from overshooting the aim point.
  const float factor = std::clamp(kHomingRate * eng::Engine::Current().time().deltaTime(), 0.0f, 1.0f);
  const glm::vec3 from = flail->transform().position();
  flail->transform().SetPosition(glm::mix(from, glm::vec3(X_Pos, 0.0f, z_Pos), factor));
}

void InstantiateFlail_Enemys::ThroughFlails() {
  const eng::Entity* holder = entity().parent() ? entity().parent()->parent() : nullptr;
  if (!holder) {
    eng::Log::Diagnostic("InstantiateFlail_Enemys: the thrower needs a holder two levels up; it stops throwing");
    return;
  }
  if (!holder->activeInHierarchy() || GameManagerSeam::BossGamePaused()) return;
  moveToplayer = false;
  if (Instantiated_flail) {
    mThrownFlail.Reset(
        eng::Engine::Current().Instantiate(Instantiated_flail, transform().position(), transform().rotation()));
  } else {
    eng::Log::Diagnostic("InstantiateFlail_Enemys: no Instantiated_flail template set; nothing is thrown");
    // Forgets the flail of the previous throw, which the coming flight would otherwise steer
    // again.
    mThrownFlail.Reset();
  }
  Invoke("moveTowords_Player", kAimDelay);
}

void InstantiateFlail_Enemys::moveTowords_Player() {
  moveToplayer = true;
  Invoke("For_destroy", kFlightTime);
}

void InstantiateFlail_Enemys::For_destroy() {
  moveToplayer = false;
  Invoke("ThroughFlails", eng::Engine::Current().random().Range(kRestMin, kRestMax));
}

}  // namespace game
