#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

// The bounds only filter pairs for the exact test; widening them a little keeps
// rounding from hiding a pair the exact test would accept (touching shapes).
inline Aabb PaddedForBroadphase(const Aabb& bounds) {
  const glm::vec3 far = glm::max(glm::abs(bounds.min), glm::abs(bounds.max));
  return bounds.Padded(1e-5f * (1.0f + glm::max(far.x, glm::max(far.y, far.z))));
}

// How many entries on a walk over the members asks for their objects.
constexpr std::uint32_t kLookAhead = 4;

// Sorts pairs held as one word each (the lower place in the high half, both below `places`): counted out by
// their lower place, then each place's few pairs by the other. A frame finds a hundred pairs or so among a
// few hundred places, where a comparison sort would take a few times as long.
void SortPairWords(std::vector<std::uint64_t>& pairs, std::uint32_t places, std::vector<std::uint32_t>& starts,
                   std::vector<std::uint64_t>& scratch) {
  starts.assign(places + 1, 0);
  for (const std::uint64_t pair : pairs) ++starts[(pair >> 32) + 1];
  for (std::uint32_t p = 0; p < places; ++p) starts[p + 1] += starts[p];
  scratch.resize(pairs.size());
  for (const std::uint64_t pair : pairs) scratch[starts[pair >> 32]++] = pair;
  // Each place's run now ends where the next one's starts.
  std::uint32_t begin = 0;
  for (std::uint32_t p = 0; p < places; ++p) {
    const std::uint32_t end = starts[p];
    for (std::uint32_t i = begin + 1; i < end; ++i) {
      const std::uint64_t pair = scratch[i];
      std::uint32_t j = i;
      for (; j > begin && pair < scratch[j - 1]; --j) scratch[j] = scratch[j - 1];
      scratch[j] = pair;
    }
    begin = end;
  }
  pairs.swap(scratch);
}

}  // namespace

PhysicsWorld::PhysicsWorld(PairSearch search) : search_(search) {}

PhysicsWorld::~PhysicsWorld() {
  for (Member& m : colliders_) {
    m.collider->world_ = nullptr;
    m.collider->registration_ = 0;
  }
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.registration_ = nextRegistration_++;
  Member& member = colliders_.emplace_back();
  member.registration = collider.registration_;
  member.collider = &collider;
  member.entity = &collider.entity();
  member.transform = &collider.transform();
  if (dynamic_cast<const BoxCollider*>(&collider)) {
    member.kind = Member::Kind::Box;
  } else if (dynamic_cast<const SphereCollider*>(&collider)) {
    member.kind = Member::Kind::Sphere;
  }
  member.destroyPending = collider.entity().destroyPending();
}

void PhysicsWorld::Remove(Collider& collider) {
  auto found = std::lower_bound(colliders_.begin(), colliders_.end(), collider.registration_,
                                [](const Member& m, std::uint64_t r) { return m.registration < r; });
  if (found != colliders_.end() && found->collider == &collider) colliders_.erase(found);
  collider.world_ = nullptr;
  collider.registration_ = 0;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.slot_ = bodies_.size();
  bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  Rigidbody* last = bodies_.back();
  bodies_[body.slot_] = last;
  last->slot_ = body.slot_;
  bodies_.pop_back();
  body.world_ = nullptr;
}

bool PhysicsWorld::IsRegistered(std::uint64_t registration) const {
  auto found = std::lower_bound(colliders_.begin(), colliders_.end(), registration,
                                [](const Member& m, std::uint64_t r) { return m.registration < r; });
  return found != colliders_.end() && found->registration == registration;
}

void PhysicsWorld::AfterUpdate(Engine& engine) {
  Integrate(engine.time().deltaTime());
  Gather();
  FindOverlaps();
  Compare();
  Dispatch(exits_, false);
  Dispatch(enters_, true);
}

void PhysicsWorld::OnSceneUnloaded(Engine& /*engine*/) {
  std::erase_if(overlaps_, [this](const PairKey& k) { return !IsRegistered(k.first) || !IsRegistered(k.second); });
}

void PhysicsWorld::Integrate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic || body->entity().destroyPending()) continue;
    if (body->useGravity) body->velocity += gravity_ * deltaTime;
    if (body->velocity == glm::vec3(0.0f)) continue;
    Transform& t = body->transform();
    t.SetPosition(t.position() + body->velocity * deltaTime);
  }
}

void PhysicsWorld::Gather() {
  participants_.clear();
  bounds_.clear();
  const std::uint64_t structureEpoch = Entity::structureEpoch();
  // Marks only ever go on, so entries seen unmarked stay so until someone is marked again.
  const bool destroyMarked = destroyEpochSeen_ != Entity::destroyEpoch();
  destroyEpochSeen_ = Entity::destroyEpoch();
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    if (i + kLookAhead < colliders_.size()) {
      // Each collider and transform is its own object: ask for those a few entries on now, so that a frame
      // after the caches went cold waits for their loads side by side rather than one after another.
      const Member& ahead = colliders_[i + kLookAhead];
      __builtin_prefetch(ahead.collider);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead.collider) + 64);  // its settings, past the base
      __builtin_prefetch(ahead.transform);
    }
    Member& m = colliders_[i];
    Refresh(m, structureEpoch, destroyMarked);
    if (m.destroyPending) continue;
    participants_.push_back(i);
    bounds_.push_back(m.bounds);
  }
}

void PhysicsWorld::Refresh(Member& m, std::uint64_t structureEpoch, bool destroyMarked) {
  if (destroyMarked) m.destroyPending = m.entity->destroyPending();
  if (m.destroyPending) return;
  if (m.bodyEpoch != structureEpoch) {
    m.body = m.collider->attachedRigidbody();
    m.bodyEpoch = structureEpoch;
  }
  switch (m.kind) {
    case Member::Kind::Box:
      Reshape(m, static_cast<const BoxCollider&>(*m.collider));
      break;
    case Member::Kind::Sphere:
      Reshape(m, static_cast<const SphereCollider&>(*m.collider));
      break;
    case Member::Kind::Other:
      Reshape(m, *m.collider);
      break;
  }
}

// The final classes' functions are called directly, where the virtual calls' targets would change from one
// member to the next.
template <class Volume>
void PhysicsWorld::Reshape(Member& m, const Volume& c) {
  m.trigger = c.isTrigger;
  const glm::vec3 size = c.SizeSetting();
  const bool poseMoved = m.transform->worldGeneration() != m.poseStamp;
  if (m.shapeKnown && !poseMoved && c.center == m.center && size == m.size) return;
  if constexpr (std::is_same_v<Volume, Collider>) {
    m.shape = c.ComputeWorldShape();
  } else {
    c.PlaceWorldShape(m.shape);
  }
  m.bounds = PaddedForBroadphase(m.shape.Bounds());
  m.poseStamp = m.transform->WorldStamp();
  m.center = c.center;
  m.size = size;
  m.shapeKnown = true;
}

void PhysicsWorld::FindOverlaps() {
  hits_.clear();
  if (search_ == PairSearch::SortAndSweep) {
    broadphase_.FindPairs(bounds_, candidates_);
    for (const IndexPair& p : candidates_) TestPair(p.first, p.second);
  } else {
    const auto count = static_cast<std::uint32_t>(participants_.size());
    for (std::uint32_t a = 0; a < count; ++a) {
      for (std::uint32_t b = a + 1; b < count; ++b) TestPair(a, b);
    }
  }
  // Participants are in registration order, so the places' order is the registrations' (one word a pair to sort).
  SortPairWords(hits_, static_cast<std::uint32_t>(participants_.size()), hitStarts_, hitScratch_);
  found_.clear();
  for (const std::uint64_t hit : hits_) {
    const Member& first = colliders_[participants_[static_cast<std::uint32_t>(hit >> 32)]];
    const Member& second = colliders_[participants_[static_cast<std::uint32_t>(hit)]];
    found_.push_back({first.registration, second.registration});
  }
}

void PhysicsWorld::TestPair(std::uint32_t a, std::uint32_t b) {
  const Member& pa = colliders_[participants_[a]];
  const Member& pb = colliders_[participants_[b]];
  if (pa.entity == pb.entity || !(pa.trigger || pb.trigger)) return;
  if (pa.body && pa.body == pb.body) return;
  if (!ShapesOverlap(pa.shape, pb.shape)) return;
  // a < b, so the earlier registration goes first.
  hits_.push_back(static_cast<std::uint64_t>(a) << 32 | b);
}

const PhysicsWorld::Member* PhysicsWorld::FindParticipant(std::uint64_t registration) const {
  auto found = std::lower_bound(participants_.begin(), participants_.end(), registration,
                                [this](std::uint32_t p, std::uint64_t r) { return colliders_[p].registration < r; });
  if (found == participants_.end() || colliders_[*found].registration != registration) return nullptr;
  return &colliders_[*found];
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(const PairKey& key) const {
  return {key, FindParticipant(key.first)->collider, FindParticipant(key.second)->collider};
}

void PhysicsWorld::Compare() {
  exits_.clear();
  enters_.clear();
  std::size_t was = 0;
  std::size_t now = 0;
  while (was < overlaps_.size() || now < found_.size()) {
    if (now == found_.size() || (was < overlaps_.size() && overlaps_[was] < found_[now])) {
      // Stopped overlapping. A side that left the step is dropped, not reported.
      const PairKey& key = overlaps_[was++];
      if (FindParticipant(key.first) && FindParticipant(key.second)) exits_.push_back(MakeEvent(key));
    } else if (was == overlaps_.size() || found_[now] < overlaps_[was]) {
      enters_.push_back(MakeEvent(found_[now++]));
    } else {
      ++was;
      ++now;
    }
  }
  overlaps_.swap(found_);
}

void PhysicsWorld::Dispatch(const std::vector<Event>& events, bool enter) {
  for (const Event& event : events) {
    Notify(event.first, event.key.first, event.second, enter);
    Notify(event.second, event.key.second, event.first, enter);
  }
}

void PhysicsWorld::Notify(const Weak<Collider>& receiver, std::uint64_t registration, const Weak<Collider>& other,
                          bool enter) {
  Collider* self = receiver.Get();
  if (!self || !StillReceiving(*self, registration)) return;
  Entity& own = self->entity();
  // A child volume without a body of its own is part of its ancestor's body.
  Weak<Entity> body;
  if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->entity() != &own) body.Reset(&rb->entity());
  NotifyEntity(own, receiver, registration, other, enter);
  if (Entity* e = body.Get()) NotifyEntity(*e, receiver, registration, other, enter);
}

void PhysicsWorld::NotifyEntity(Entity& target, const Weak<Collider>& receiver, std::uint64_t registration,
                                const Weak<Collider>& other, bool enter) {
  const Weak<Entity> handle(target);
  // Any callback may disable, deactivate or destroy either side: look again before each.
  for (std::size_t i = 0;; ++i) {
    Entity* e = handle.Get();
    Collider* self = receiver.Get();
    Collider* o = other.Get();
    // A live collider implies its entity and the ancestors are active and not marked for destruction.
    if (!e || !self || !o || !StillReceiving(*self, registration) || i >= e->componentCount()) return;
    Component& c = e->componentAt(i);
    if (!c.isActiveAndEnabled()) continue;
    if (enter) {
      c.RunTriggerEnter(*o);
    } else {
      c.RunTriggerExit(*o);
    }
  }
}

bool PhysicsWorld::StillReceiving(const Collider& collider, std::uint64_t registration) const {
  return collider.world_ == this && collider.registration_ == registration && !collider.entity().destroyPending();
}

}  // namespace eng
