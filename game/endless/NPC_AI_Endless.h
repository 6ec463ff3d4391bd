#pragma once

#include "engine/core/LifeToken.h"
#include "game/play/EnemyFlail.h"

namespace game {

class UserControl;

// One endless enemy: each time it is brought to life it draws its kind, chain length, motion and speed within
// the limits of the interval in force, then walks toward its target until it is cut down or slips past.
class NPC_AI_Endless : public EnemyFlail {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr int kSwingClipCount = 4;

  float npcScale = 1.0f;
  eng::Weak<UserControl> mPlayerControl;

  const eng::ClassInfo& GetClassInfo() const override;

  // Draws this life's settings.
  void SetValues();
  // Places, orients and dresses the enemy from its draw.
  void ResetNPC();
  // The "OnDestroy" message: shows the break pieces of the weapon in use, put back together first.
  void OnDestroyMessage();

  int RotType() const { return rotType; }
  int ChainSize() const { return curChainSize; }

 protected:
  void OnEnable() override;
  bool IsGamePaused() const override;
};

}  // namespace game
