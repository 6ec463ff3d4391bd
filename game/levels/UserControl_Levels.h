#pragma once

#include "engine/core/LifeToken.h"
#include "game/play/FlailControl.h"

namespace eng {
class Animation;
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;

// On the player's pivot entity in the level scene. Steers only on the gameplay panel while control is
// enabled, spins the flail ten times faster while the player steers, reaches 3 units further up during the
// exit carry, and takes hits with the red flash and the health-decrease clip; a bomb costs one point while
// more than one remains, and a black hole two while three remain.
class UserControl_Levels : public FlailControl {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<eng::Animation> playerDiscSpriteAnim;
  eng::Weak<GamePlayManager_Levels> mGameManager;
  eng::Weak<eng::Entity> hitEffectRed;

  const eng::ClassInfo& GetClassInfo() const override;

  void OnHit() override;
  void OnBombPick() override;
  void OnBlackHoleHit() override;
  void BlHoG();
  ModeManager* Mode() const override;

  float FlailRotationMultiFactor() const { return flailRotationMultiFactor; }

 protected:
  void Update() override;

 private:
  void TakeDamage(bool lastPointFalls, const char* gameOverLine);
  void LoseHealth(int points);
  void Die(const char* gameOverLine);
  void FlashHit();

  float flailRotationMultiFactor = 1.0f;  // NOLINT(readability-identifier-naming): the game's name
};

}  // namespace game
