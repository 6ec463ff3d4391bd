#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"
#include "game/play/FlailContactRules.h"

namespace eng {
class Animation;
class Collider;
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager;

// On the player's ball in the endless scene. Unlike the level ball it always takes the blow of an enemy head
// (and breaks the head while two points remain), collects diamonds, sounds a star at full volume, and lets a
// red spiky object buzz, sound and hint even under the shield.
class UserBallCollisionManager : public FlailContactRules {
 public:
  eng::Template diamondPickParticle;
  // The stars shown at every third kill; the first one not on show is used.
  std::vector<eng::Weak<eng::Entity>> allStars_3Kill;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::Animation> diamondBarAnim;
  eng::AudioClipRef diamondPickAudio;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void OnEnemyChain(eng::Entity& chain, GamePlayManager& manager);
  void OnEnemyHead(eng::Entity& head, GamePlayManager& manager);
  void OnBlackHole(eng::Entity& blackHole, GamePlayManager& manager);
  void OnDiamond(eng::Entity& diamond);
};

// The first entity of `stars` that is not on show, or nullptr.
eng::Entity* FirstFreeStar(const std::vector<eng::Weak<eng::Entity>>& stars);

}  // namespace game
