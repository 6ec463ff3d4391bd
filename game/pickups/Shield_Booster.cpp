#include "game/pickups/Shield_Booster.h"

#include "engine/core/Engine.h"
#include "game/pickups/TypeAndWidthLook.h"

namespace game {

const eng::ClassInfo& Shield_Booster::GetClassInfo() const {
  static const eng::ClassInfo info("Shield_Booster");
  return info;
}

void Shield_Booster::SelectType(int curType, bool haveRandomType) {
  // The pick is only a look, so the draw leaves the game's stream alone.
  if (haveRandomType) curType = eng::Engine::Current().effectsRandom().Range(1, kTypes + 1);
  ShowOnlyVariant(allTypes, curType, ClassName(), "allTypes");
}

}  // namespace game
