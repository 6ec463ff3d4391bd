#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

class ChainPieceAnimator;

// The root of a break object: the pieces a chain falls into. Shown, it leaves its owner (which goes back to its
// pool) so the pieces can fly to the crusher; two seconds later it comes back to its owner hidden, pieces in place.
class ChainBreakManager : public eng::Component {
 public:
  static constexpr float kResetDelay = 2.0f;

  eng::Weak<eng::Entity> parentObjTran;
  std::vector<eng::Weak<ChainPieceAnimator>> allChainPiecesAnimator;

  void ResetRootObj();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Where the object sits under its owner. It comes back there: keeping the world pose it had when it left would
  // put the next break of a pooled owner wherever the last one happened.
  glm::vec3 restPosition{0.0f};
  glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
