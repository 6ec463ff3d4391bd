#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Two background tiles that leapfrog each other as the entity (moving with the
// camera) passes each jump mark.
class BackgroundGridManager : public eng::Component {
 public:
  static constexpr float kTileLength = 102.4f;

  eng::Weak<eng::Entity> bgTex_1;
  eng::Weak<eng::Entity> bgTex_2;
  eng::Weak<eng::SpriteRenderer> tex1;
  eng::Weak<eng::SpriteRenderer> tex2;
  float nextJumpValue = kTileLength;
  std::int32_t currentBgTex = 1;  // the tile that jumps next

  void toggleGridTextures();

  bool rendOn() const { return isRendOn; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isRendOn = false;
};

}  // namespace game
