#pragma once

#include <vector>

#include "engine/core/LifeToken.h"
#include "game/pickups/BlackHole.h"

namespace eng {
class Entity;
}

namespace game {

// The black hole of the level scene, read through the level game manager.
class BlackHoleManager : public BlackHole {
 public:
  // The level that introduces black holes warns of them.
  static constexpr int kAlertLevel = 10;

  // The warning around the hole.
  eng::Weak<eng::Entity> alertObj;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool GamePaused() const override;
  const std::vector<eng::SpriteRef>* DiscSprites() const override;
  bool CanDeviceVibrate() const override;
  void ShowRevivePanel() override;
  void OnActivated() override;
};

}  // namespace game
