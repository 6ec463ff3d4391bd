/*
 * Passes a trigger contact on to one bomb: when the entering entity carries the start tag,
 * Driven() picks the bomb by timeBombType and its count is started; with no bomb to drive, the
 * contact is ignored.
 */
#include "game/pickups/TimeBombCountStarter.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/pickups/TimeBomb2Manager.h"
#include "game/pickups/TimeBombManager.h"

namespace game {

const eng::ClassInfo& TimeBombCountStarter::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<TimeBombCountStarter>("TimeBombCountStarter", {});
  return info;
}

void TimeBombCountStarter::OnTriggerEnter(eng::Collider& other) {
  if (!other.entity().CompareTag("timeBombStartTrigger")) return;
  if (TimeBomb* bomb = Driven()) bomb->StartCountDown();
}

TimeBomb* TimeBombCountStarter::Driven() const {
  // Returning either handle as a TimeBomb pointer needs the full subclass definitions, hence the
  // two manager includes.
  if (timeBombType == kDigitBomb) return mTBM1.Get();
  if (timeBombType == kNeedleBomb) return mTBM2.Get();
  return nullptr;
}

}  // namespace game
