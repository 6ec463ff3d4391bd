#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace eng {

class Entity;

// Throws out `count` short-lived sprites at once (hits, pickups, explosions).
// Each particle is an entity with a SpriteRenderer and a BurstParticle that
// flies off on the x–z plane at a random angle and speed, fades from startColor
// to endColor and resizes from startSize to endSize over a random lifetime, then
// removes itself. Every random draw comes from the effects stream, so bursts
// never change a game's outcome. Particles run in scaled time.
//
// Ranges are (min, max). Angles are degrees on the x–z plane: 0 along +x, 90 along +z.
//
// A burst template that cleans up after itself:
//   Template{"hit_sparks", [sparkSprite](Entity& root) {
//     auto& burst = root.AddComponent<ParticleBurst>();
//     burst.sprite = sparkSprite;
//     burst.playOnEnable = true;
//     burst.destroyWhenDone = true;
//   }};
class ParticleBurst : public Component {
 public:
  SpriteRef sprite;
  int count = 12;
  Color startColor = Color::White();
  Color endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  // Drawn width in world units; the height keeps the sprite's proportions.
  float startSize = 0.3f;
  float endSize = 0.05f;
  glm::vec2 speedRange{2.0f, 4.0f};     // world units per second
  glm::vec2 lifetimeRange{0.4f, 0.8f};  // seconds
  glm::vec2 angleRange{0.0f, 360.0f};
  // World units per second², along −z; 0 for none.
  float gravity = 0.0f;
  // World particles are scene roots that stay where they were thrown when the
  // burst moves on; otherwise they are children of the burst and move with it.
  bool simulateInWorld = true;
  int sortingOrder = 0;
  std::string particleName = "particle";
  bool playOnEnable = false;
  // Removes the burst's entity once it has played and all its particles are gone.
  bool destroyWhenDone = false;

  const ClassInfo& GetClassInfo() const override;

  // Spawns a batch now; while the burst is not active and enabled (say, while its
  // template is still being built) the batch waits for it to be enabled.
  void Play();
  // Particles of this burst not yet removed.
  std::vector<Entity*> LiveParticles() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Spawn();
  void SpawnOne(Entity* parent, const glm::vec3& origin, float aspect);
  float SpriteAspect() const;
  void ForgetRemovedParticles();

  std::vector<Weak<Entity>> particles_;
  bool playPending_ = false;
  bool played_ = false;
};

}  // namespace eng
