/*
 * Each update ages the particle, then either destroys its entity at the end of its life or moves
 * it and redraws its color and size from the fraction lived.
 */
#include "engine/anim/BurstParticle.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

BurstParticle::BurstParticle(SpriteRenderer& renderer, const Motion& motion, const Look& look)
    : renderer_(&renderer), motion_(motion), look_(look) {
  // Gives the sprite its start color and size before the first Update runs.
  ShowAt(0.0f);
}

const ClassInfo& BurstParticle::GetClassInfo() const {
  static const ClassInfo info("BurstParticle", &Component::GetClassInfo());
  return info;
}

void BurstParticle::Update() {
  const float dt = Engine::Current().time().deltaTime();
  age_ += dt;
  if (age_ >= motion_.lifetime) {
    entity().Destroy();
    return;
  }
  // Velocity changes before the position does, so this frame's step already includes this frame's
  // pull.
  motion_.velocity.z -= motion_.gravity * dt;
  transform().SetLocalPosition(transform().localPosition() + motion_.velocity * dt);
  ShowAt(age_ / motion_.lifetime);
}

void BurstParticle::ShowAt(float lifeFraction) {
  renderer_->color = Color::Lerp(look_.startColor, look_.endColor, lifeFraction);
  const float width = look_.startSize + (look_.endSize - look_.startSize) * lifeFraction;
  renderer_->size = {width, width * look_.aspect};
}

}  // namespace eng
