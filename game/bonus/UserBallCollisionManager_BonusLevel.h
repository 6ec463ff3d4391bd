#pragma once

#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/play/FlailContactRules.h"

namespace eng {
class Animation;
}

namespace game {

class GameManager_BonusLevel;

// On the player's ball in the bonus flight: every diamond the ball touches is stored at once, until the exit
// carry begins.
class UserBallCollisionManager_BonusLevel : public FlailContactRules,  // NOLINT(readability-identifier-naming)
                                            public eng::StateReporter {
 public:
  eng::Template diamondPickParticle;
  eng::Weak<eng::Animation> diamondBarAnim;
  eng::AudioClipRef diamondPickAudio;
  eng::Weak<GameManager_BonusLevel> mGameManager;
  // Shows the diamonds of this flight.
  eng::Weak<eng::Text> diamondCountText;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  int DiamondsCollected() const { return diamondsCollected; }

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  int diamondsCollected = 0;
};

}  // namespace game
