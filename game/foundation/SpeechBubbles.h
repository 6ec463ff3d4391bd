#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// The player's speech bubble: each activation shows one random variant on the
// on-screen side of the player and hides itself 1.31 s later.
class SpeechBubbles : public eng::Component {
 public:
  eng::Weak<eng::Entity> playerT;
  eng::Weak<eng::Entity> cameraT;
  eng::Weak<eng::Entity> sb;  // the bubble frame
  std::vector<eng::Weak<eng::Entity>> allBubbles;

  void DeactivateMe();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
