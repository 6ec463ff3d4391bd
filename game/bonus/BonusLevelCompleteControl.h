#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

class GameManager_BonusLevel;

// On the player: reaching the flight's finish line (tagged "stageClear_4") ends the flight, once.
class BonusLevelCompleteControl : public eng::Component {
 public:
  eng::Weak<GameManager_BonusLevel> mGameManager;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
