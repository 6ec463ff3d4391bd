/*
 * Places pooled collectables around the player, taking ten offsets in turn. Start puts every
 * inactive entity of the pool on the ring at once, then a repeating delayed call adds one per tick
 * while the endless gameplay panel is up. Both paths go through PlaceOnRing, which advances the
 * shared point, so the timer carries on where the initial fill stopped. Each offset is added to
 * the player's position at the moment of placing.
 */
#include "game/pickups/PowerUpsController_2.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/pickups/PowerUpsController.h"

namespace game {

namespace {

constexpr const char* kInstantiateCollectable = "InstantiateCollectable";

bool EndlessPlayRunning() {
  const EndlessGame* endless = GameManagerSeam::Endless();
  return endless && endless->CurrentPanel() == GameManagerSeam::kEndlessGamePlayPanel;
}

}  // namespace

const eng::ClassInfo& PowerUpsController_2::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<PowerUpsController_2>(
      "PowerUpsController_2", {{kInstantiateCollectable, &PowerUpsController_2::InstantiateCollectable}});
  return info;
}

// Points 2, 4 and 7 draw z within 5 either way, points 8 to 10 draw x within 8, and the rest use
// no random number.
glm::vec3 PowerUpsController_2::OffsetOfPoint(int point, eng::Random& random) {
  const auto r5 = [&random] { return random.Range(-5.0f, 5.0f); };
  const auto r8 = [&random] { return random.Range(-8.0f, 8.0f); };
  switch (point) {
    case 2:
      return {8.0f, 0.0f, r5()};
    case 3:
      return {10.0f, 0.0f, 0.0f};
    case 4:
      return {10.0f, 0.0f, r5()};
    case 5:
      return {9.0f, 0.0f, -12.0f};
    case 6:
      return {0.0f, 0.0f, -10.0f};
    case 7:
      return {-10.0f, 0.0f, r5()};
    case 8:
      return {r8(), 0.0f, -8.0f};
    case 9:
      return {r8(), 0.0f, 8.0f};
    case 10:
      return {r8(), 0.0f, 12.0f};
    // Point 1 lands here along with any value outside 2..10, so a bad point still yields a usable
    // offset.
    default:
      return {0.0f, 0.0f, 10.0f};
  }
}

// A point set out of range in the scene still finds its way back onto the ring.
int PowerUpsController_2::NextPoint(int point) {
  // Point 10 gives 11 and wraps to 1, as does anything larger; a value below 1 climbs by one per
  // placement until it reaches the ring.
  const int next = point + 1;
  return next > kPointCount ? kFirstPoint : next;
}

void PowerUpsController_2::Start() {
  for (const eng::Weak<eng::Entity>& entry : allColletables) {
    eng::Entity* collectable = entry.Get();
    // An entity already switched on keeps its place and uses up no point.
    if (collectable && !collectable->activeSelf()) PlaceOnRing(*collectable);
  }
  Invoke(kInstantiateCollectable, kSpawnDelay);
}

void PowerUpsController_2::InstantiateCollectable() {
  if (EndlessPlayRunning()) {
    if (eng::Entity* collectable = PowerUpsController::FirstInactive(allColletables)) PlaceOnRing(*collectable);
  }
  Invoke(kInstantiateCollectable, kSpawnDelay);
}

void PowerUpsController_2::PlaceOnRing(eng::Entity& collectable) {
  const eng::Entity* target = player.Get();
  if (!target) {
    eng::Log::Diagnostic("PowerUpsController_2: no player to place collectables around");
    return;
  }
  const glm::vec3 offset = OffsetOfPoint(collectableGenerationPoint, eng::Engine::Current().random());
  // The point moves on only after the player was found, so a failed placement skips no offset.
  collectableGenerationPoint = NextPoint(collectableGenerationPoint);
  mInstPosition = target->transform().position() + offset;
  collectable.transform().SetPosition(mInstPosition);
  collectable.SetActive(true);
}

}  // namespace game
