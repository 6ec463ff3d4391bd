#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// Dresses a weapon of 2 heads when it is shown: one ball sprite by level on every head.
class NPC_SpriteSelector2 : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<eng::SpriteRenderer> ballRend1;
  eng::Weak<eng::SpriteRenderer> ballRend2;
  std::vector<eng::SpriteRef> allNPCSprites;  // ball sprites; the level ranges need at least 12
  bool setBreakObjectsSprite = false;
  eng::Weak<eng::SpriteRenderer> breakBall1Rend;
  eng::Weak<eng::SpriteRenderer> breakBall2Rend;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
