/*
 * Answers the same questions for the endless scene, going through GameManagerSeam for each of
 * them, so no pointer to the game is kept between calls.
 */
#include "game/pickups/BlackHoleManager2.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& BlackHoleManager2::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<BlackHoleManager2>("BlackHoleManager2", {}, &BlackHoleClassInfo());
  return info;
}

bool BlackHoleManager2::GamePaused() const { return GameManagerSeam::EndlessGamePaused(); }

// Points into the game's own list without copying it; null makes WearPlayerSkin leave the sprite
// unchanged.
const std::vector<eng::SpriteRef>* BlackHoleManager2::DiscSprites() const {
  const EndlessGame* game = GameManagerSeam::Endless();
  return game ? &game->DiscSprites() : nullptr;
}

bool BlackHoleManager2::CanDeviceVibrate() const {
  const EndlessGame* game = GameManagerSeam::Endless();
  return game && game->CanDeviceVibrate();
}

void BlackHoleManager2::ShowRevivePanel() {
  if (EndlessGame* game = GameManagerSeam::Endless()) game->ShowRevivePanel();
}

}  // namespace game
