#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// The endless enemy spawner: while play runs, brings the next inactive enemy of the pool to life at the
// endless manager's spawn rate, without end.
class NPC_Manager : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  std::vector<eng::Weak<eng::Entity>> allNPCs;
  int nextNPC = 0;

  const eng::ClassInfo& GetClassInfo() const override;

  void InstantiateNPC();
  float InstantiateDelay() const { return instantiateDelay; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ActivateNextInactive();

  float instantiateDelay = 1.5f;
};

}  // namespace game
