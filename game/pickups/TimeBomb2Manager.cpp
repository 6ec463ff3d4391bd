#include "game/pickups/TimeBomb2Manager.h"

#include "engine/core/Entity.h"

namespace game {

const eng::ClassInfo& TimeBomb2Manager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<TimeBomb2Manager>("TimeBomb2Manager", {}, &TimeBombClassInfo());
  return info;
}

void TimeBomb2Manager::OnPlaced() { SetNeedle(kPlacedNeedleAngle); }

void TimeBomb2Manager::ShowCount() {
  // The dial only has room for ten steps; a longer count waits where it is.
  if (counter < 0 || counter > kDialCounts) return;
  needleAngle = NeedleAngleFor(counter);
  SetNeedle(needleAngle);
}

void TimeBomb2Manager::SetNeedle(int degrees) {
  if (eng::Entity* needle = clockNeedle.Get()) {
    needle->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(degrees)});
  }
}

}  // namespace game
