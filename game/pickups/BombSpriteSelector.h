#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

namespace game {

// Gives a bomb's sprite a random variant each time the bomb comes into play.
class BombSpriteSelector : public eng::Component {
 public:
  eng::Weak<eng::SpriteRenderer> mSpriteRenderer;
  std::vector<eng::SpriteRef> allBombSprites;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
