#pragma once

#include "engine/core/LifeToken.h"
#include "game/play/FlailControl.h"

namespace eng {
class Animation;
class Entity;
}  // namespace eng

namespace game {

class LevelFlowManager;

// The player's control in the scenes that play a level number (level, boss and bonus). Steers only on the
// gameplay panel while control is enabled, spins the flail ten times faster while the player steers, reaches 3
// units further up during the exit carry, and takes hits with the red flash and the health-decrease clip; a bomb
// costs one point while more than one remains, and a black hole two while three remain.
class LevelFlailControl : public FlailControl {
 public:
  eng::Weak<eng::Animation> playerDiscSpriteAnim;
  eng::Weak<eng::Entity> hitEffectRed;

  // The named methods of every level-flow control.
  static const eng::ClassInfo& LevelControlClassInfo();

  void OnHit() override;
  void OnBombPick() override;
  void OnBlackHoleHit() override;
  void BlHoG();
  ModeManager* Mode() const override;
  // The scene's manager.
  virtual LevelFlowManager* Flow() const = 0;

  float FlailRotationMultiFactor() const { return flailRotationMultiFactor; }

 protected:
  void Update() override;
  // Whether steering at the top edge pushes the rise speed (and the speed eases back after it).
  virtual bool PushesRiseSpeed() const { return false; }

 private:
  void TakeDamage(bool lastPointFalls, const char* gameOverLine);
  void LoseHealth(int points);
  void Die(const char* gameOverLine);
  void FlashHit();

  float flailRotationMultiFactor = 1.0f;  // NOLINT(readability-identifier-naming): the game's name
};

}  // namespace game
