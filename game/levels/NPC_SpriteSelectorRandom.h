#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

// Dresses a weapon when it is shown with one sprite drawn from all of its sprites, whatever the level.
class NPC_SpriteSelectorRandom : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  std::vector<eng::SpriteRef> allNPCSprites;
  std::vector<eng::Weak<eng::SpriteRenderer>> allNPC_ObjsRend;
  bool setBreakObjectsSprite = false;
  std::vector<eng::Weak<eng::SpriteRenderer>> allNPC_BreakObjsRend;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
