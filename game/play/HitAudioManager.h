#pragma once

#include "engine/core/Component.h"

namespace game {

// On an enemy weapon's head: when the player's ball strikes it ("playHitAudio"), the mode's game manager plays
// the hit sound of this kind of head.
class HitAudioManager : public eng::Component {
 public:
  enum class ObjType { SpikeBall = 0, HammerHead = 1, BatHead = 2, Axe = 3, Knife = 4 };
  // Which game manager plays the sound.
  static constexpr int kEndlessMode = 1;
  static constexpr int kLevelMode = 2;
  static constexpr int kBossMode = 3;

  ObjType objType = ObjType::SpikeBall;
  float volume = 1.0f;
  int currentMode = kEndlessMode;

  void playHitAudio();  // NOLINT(readability-identifier-naming): the game's name

  // The name the managers know the kind by: "SpikeBall", "HammerHead", "BatHead", "Axe" or "Knife".
  static const char* NameOf(ObjType type);
  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
