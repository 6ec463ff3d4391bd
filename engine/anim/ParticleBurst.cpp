/*
 * Spawns a batch of particle entities on request or on enable and tracks them through weak
 * handles, since each particle destroys itself. Play spawns at once or leaves a request that
 * OnEnable picks up. Update drops the handles of removed particles and can then end the burst's
 * own entity.
 */
#include "engine/anim/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/BurstParticle.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// A particle always lives at least a moment, so one with no lifetime is not removed while time stands still.
constexpr float kShortestLifetime = 1e-3f;

// An entity already marked for destruction counts as gone, even while its handle still resolves.
bool Removed(const Weak<Entity>& particle) { return !particle || particle->destroyPending(); }

}  // namespace

const ClassInfo& ParticleBurst::GetClassInfo() const {
  static const ClassInfo info =
      ClassInfo::Make<ParticleBurst>("ParticleBurst", {{"Play", &ParticleBurst::Play}}, &Component::GetClassInfo());
  return info;
}

void ParticleBurst::Play() {
  if (!isActiveAndEnabled()) {
    playPending_ = true;
    return;
  }
  Spawn();
}

void ParticleBurst::OnEnable() {
  // A waiting Play and playOnEnable together still give one batch, and Spawn clears the request.
  if (playOnEnable || playPending_) Spawn();
}

void ParticleBurst::Update() {
  ForgetRemovedParticles();
  // The handles must be pruned first, or the last particle would still count. played_ keeps a
  // burst that has not spawned yet from ending itself; with a count of 0 it ends on the next
  // Update after playing.
  if (destroyWhenDone && played_ && particles_.empty()) entity().Destroy();
}

std::vector<Entity*> ParticleBurst::LiveParticles() const {
  std::vector<Entity*> live;
  for (const Weak<Entity>& particle : particles_) {
    if (!Removed(particle)) live.push_back(particle.Get());
  }
  return live;
}

void ParticleBurst::ForgetRemovedParticles() {
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), Removed), particles_.end());
}

void ParticleBurst::Spawn() {
  playPending_ = false;
  played_ = true;
  Entity* parent = simulateInWorld ? nullptr : &entity();
  // Without a parent, local position is world position, so the burst's own place is used; a child
  // starts at its parent's origin.
  const glm::vec3 origin = simulateInWorld ? transform().position() : glm::vec3(0.0f);
  const float aspect = SpriteAspect();
  for (int i = 0; i < count; ++i) SpawnOne(parent, origin, aspect);
}

void ParticleBurst::SpawnOne(Entity* parent, const glm::vec3& origin, float aspect) {
  Random& random = Engine::Current().effectsRandom();
  const float angle = glm::radians(random.Range(angleRange.x, angleRange.y));
  const float speed = random.Range(speedRange.x, speedRange.y);
  const float lifetime = std::max(kShortestLifetime, random.Range(lifetimeRange.x, lifetimeRange.y));

  Entity& particle = entity().scene().CreateEntity(particleName, parent);
  particle.transform().SetLocalPosition(origin);
  auto& renderer = particle.AddComponent<SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.order = sortingOrder;
  // The angle turns into x and z parts: 90 degrees at speed 3 gives about (0, 0, 3).
  const BurstParticle::Motion motion{{std::cos(angle) * speed, 0.0f, std::sin(angle) * speed}, gravity, lifetime};
  const BurstParticle::Look look{startColor, endColor, startSize, endSize, aspect};
  particle.AddComponent<BurstParticle>(renderer, motion, look);
  particles_.emplace_back(particle);
}

float ParticleBurst::SpriteAspect() const {
  // A missing sprite or one without width counts as square, which also avoids dividing by zero. A
  // rect 32 wide and 16 high gives 0.5.
  if (!sprite || sprite->rect.z <= 0) return 1.0f;
  return static_cast<float>(sprite->rect.w) / static_cast<float>(sprite->rect.z);
}

}  // namespace eng
