#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// On a help arrow of the interface that points up: each frame it sits just below the first enemy of `enemies`
// that is on the playfield, so the arrow points at a real enemy; with none in view it stays where the scene put it.
class HelpArrowAim : public eng::Component {
 public:
  // The enemies the arrow may point at, in the order they are preferred.
  std::vector<eng::Weak<eng::Entity>> enemies;
  // How far below the enemy the arrow's centre sits, in reference pixels.
  float gap = 110.0f;
  // The top of the playfield in reference pixels from the top of the canvas (the HUD band above it).
  float playfieldTop = 0.0f;

  const eng::ClassInfo& GetClassInfo() const override;

  // The enemy pointed at now, or null.
  eng::Entity* Target() const { return target.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::Weak<eng::Entity> target;
  glm::vec2 restingPosition{0.0f};
};

}  // namespace game
