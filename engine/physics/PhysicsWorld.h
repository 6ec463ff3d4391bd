#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/LifeToken.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class Collider;
class Entity;
class Rigidbody;
class Transform;

// How a step picks the pairs that get the exact overlap test.
enum class PairSearch {
  SortAndSweep,  // through the Broadphase
  AllPairs,      // every pair, no bounds: slow, kept as the reference the broadphase must match
};

// Moves rigidbodies and reports trigger overlaps, once a frame after Update.
//
// A pair reports OnTriggerEnter when it starts overlapping and OnTriggerExit when
// it stops, to both sides: first the collider registered earlier, then the other.
// Exits go before enters, each in registration order, so a frame always reports
// the same way. A collider that is disabled, whose entity is deactivated or marked
// for destruction, drops its pairs without an exit; coming back while still
// overlapping reports a fresh enter.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(PairSearch search = PairSearch::SortAndSweep);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // The world of the running engine, or nullptr when it has none.
  static PhysicsWorld* Find();

  const glm::vec3& gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }
  PairSearch pairSearch() const { return search_; }

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  // Pairs found overlapping by the last step.
  std::size_t overlapCount() const { return overlaps_.size(); }

  void AfterUpdate(Engine& engine) override;
  void OnSceneUnloaded(Engine& engine) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  // Registrations of the two colliders, the earlier first.
  struct PairKey {
    std::uint64_t first;
    std::uint64_t second;
    auto operator<=>(const PairKey&) const = default;
  };
  // A registered collider as the last step saw it. Its volume is taken again only when its pose, its
  // settings or the tree above it may have changed since, so a collider at rest costs a look at this entry,
  // its settings and its transform's generation rather than a walk up its parents.
  struct Member {
    // The engine's own kinds are read through their own classes, any other through Collider.
    enum class Kind : std::uint8_t { Other, Box, Sphere };
    std::uint64_t registration;
    Collider* collider;
    Kind kind = Kind::Other;
    const Entity* entity;
    const Transform* transform;
    std::uint32_t poseStamp = 0;
    bool shapeKnown = false;
    bool destroyPending = false;
    bool trigger = true;
    // Colliders of one body (a compound) never report contacts with each other.
    const Rigidbody* body = nullptr;
    std::uint64_t bodyEpoch = 0;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    WorldShape shape;
    Aabb bounds;
  };
  struct Event {
    PairKey key;
    Weak<Collider> first;
    Weak<Collider> second;
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  bool IsRegistered(std::uint64_t registration) const;

  void Integrate(float deltaTime);
  void Gather();
  void Refresh(Member& member, std::uint64_t structureEpoch, bool destroyMarked);
  template <class Volume>
  static void Reshape(Member& member, const Volume& collider);
  void FindOverlaps();
  void TestPair(std::uint32_t a, std::uint32_t b);
  void Compare();
  const Member* FindParticipant(std::uint64_t registration) const;
  Event MakeEvent(const PairKey& key) const;

  void Dispatch(const std::vector<Event>& events, bool enter);
  void Notify(const Weak<Collider>& receiver, std::uint64_t registration, const Weak<Collider>& other, bool enter);
  void NotifyEntity(Entity& target, const Weak<Collider>& receiver, std::uint64_t registration,
                    const Weak<Collider>& other, bool enter);
  bool StillReceiving(const Collider& collider, std::uint64_t registration) const;

  PairSearch search_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::uint64_t nextRegistration_ = 1;
  // Ordered by registration: new ones go to the back, removal keeps the order.
  std::vector<Member> colliders_;
  std::uint64_t destroyEpochSeen_ = 0;
  std::vector<Rigidbody*> bodies_;

  // Per-step scratch, kept to avoid reallocating every frame. The colliders taking part in this step, as
  // places in colliders_ (in registration order), and their bounds in the same order.
  std::vector<std::uint32_t> participants_;
  std::vector<Aabb> bounds_;
  std::vector<IndexPair> candidates_;
  // The pairs found overlapping, as the two places in participants_ in one word, the lower in the high half.
  std::vector<std::uint64_t> hits_;
  std::vector<std::uint32_t> hitStarts_;
  std::vector<std::uint64_t> hitScratch_;
  std::vector<PairKey> found_;
  std::vector<Event> exits_;
  std::vector<Event> enters_;
  Broadphase broadphase_;

  // The pairs overlapping as of the last step, sorted.
  std::vector<PairKey> overlaps_;
};

}  // namespace eng
