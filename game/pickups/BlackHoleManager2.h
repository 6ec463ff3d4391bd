#pragma once

#include <vector>

#include "game/pickups/BlackHole.h"

namespace game {

// The black hole of the endless scene, read through the endless game manager.
class BlackHoleManager2 : public BlackHole {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool GamePaused() const override;
  const std::vector<eng::SpriteRef>* DiscSprites() const override;
  bool CanDeviceVibrate() const override;
  void ShowRevivePanel() override;
};

}  // namespace game
