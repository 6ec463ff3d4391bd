#pragma once

#include "engine/core/LifeToken.h"
#include "game/play/FlailControl.h"

namespace game {

class GamePlayManager;

// On the player's pivot entity in the endless scene. Unlike the level control it moves on every panel (the
// world rises behind the splash and intro too), keeps a resting drag's direction, spins at one constant speed,
// and is harder on the player: a bomb or a black hole always ends the run, whatever the health and the shield.
class UserControl : public FlailControl {
 public:
  eng::Weak<GamePlayManager> mGameManager;

  const eng::ClassInfo& GetClassInfo() const override;

  void OnHit() override;
  void OnBombPick() override;
  void OnBlackHoleHit() override;
  ModeManager* Mode() const override;

 protected:
  void Update() override;

 private:
  void Die(const char* gameOverLine);
};

}  // namespace game
