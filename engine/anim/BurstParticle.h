#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace eng {

class SpriteRenderer;

// One short-lived sprite of a ParticleBurst: flies on the x–z plane, fades and
// resizes over its life, then removes its entity.
class BurstParticle : public Component {
 public:
  struct Motion {
    glm::vec3 velocity{0.0f};  // world units per scaled second, in its parent's space
    float gravity = 0.0f;      // pulls along −z
    float lifetime = 1.0f;
  };
  struct Look {
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    float startSize = 0.25f;  // drawn width in world units; the height keeps the sprite's proportions
    float endSize = 0.0f;
    float aspect = 1.0f;  // height over width
  };

  BurstParticle(SpriteRenderer& renderer, const Motion& motion, const Look& look);

  const ClassInfo& GetClassInfo() const override;
  float age() const { return age_; }
  const Motion& motion() const { return motion_; }

 protected:
  void Update() override;

 private:
  void ShowAt(float lifeFraction);

  SpriteRenderer* renderer_;
  Motion motion_;
  Look look_;
  float age_ = 0.0f;
};

}  // namespace eng
