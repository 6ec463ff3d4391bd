/*
 * Keeps the scene tree consistent: who is whose child, which entities are effectively active, and
 * how a subtree goes away. SetActive and SetParent both end in UpdateHierarchyActivity, which
 * passes a change down the tree and has RefreshActivity bring the components in line. Removal has
 * two stages: Destroy marks the subtree and queues it with the engine, while DestroyNow tears it
 * down. Component callbacks may reshape the tree in the middle of a walk, so such walks use
 * indexes or snapshots of weak handles.
 */
#include "engine/core/Entity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {

Entity::Entity(Scene& scene, std::string name, std::uint64_t id) : id_(id), name_(std::move(name)), scene_(&scene) {}

Entity::~Entity() = default;

Entity* Entity::root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return e;
}

bool Entity::IsDescendantOf(const Entity& ancestor) const {
  for (const Entity* e = parent_; e; e = e->parent_) {
    if (e == &ancestor) return true;
  }
  return false;
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateHierarchyActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::UpdateHierarchyActivity(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  // An unchanged result ends the walk here, since the children depend on this entity only through
  // activeInHierarchy_.
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  RefreshActivity();
  // A callback may add, remove or re-parent children while we walk them: walk a
  // snapshot, skip those that left, then take in any that arrived.
  std::vector<Weak<Entity>> snapshot(children_.begin(), children_.end());
  for (const Weak<Entity>& handle : snapshot) {
    Entity* child = handle.Get();
    if (child && child->parent_ == this) child->UpdateHierarchyActivity(activeInHierarchy_);
  }
  // Children already brought up to date return at once from the check above, so this pass costs
  // little. It passes the member rather than nowActive, because a callback may have switched this
  // entity again meanwhile.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateHierarchyActivity(activeInHierarchy_);
}

void Entity::RefreshActivity() {
  // During construction the components stay asleep; a later call, once the flag is cleared, wakes
  // them.
  if (constructing_ || destroyed_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (activeInHierarchy_) c.RunAwake();
    c.RefreshRunning();
  }
}

void Entity::SetParent(Entity* newParent, bool keepWorldPose) {
  // Refusing itself and its own descendants as parent keeps the tree free of cycles, which root()
  // and IsDescendantOf need in order to end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsDescendantOf(*this))) return;
  // The world pose must be read before detaching, as it depends on the old parent.
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
    transform_.InvalidateWorld();
    ++structureEpoch_;
  }
  if (keepWorldPose) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
    // Guard against a zero scale without losing the sign of a mirrored parent.
    for (int axis = 0; axis < 3; ++axis) {
      if (std::abs(parentScale[axis]) < 1e-6f) parentScale[axis] = std::copysign(1e-6f, parentScale[axis]);
    }
    // Per axis, a world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
    transform_.SetLocalScale(worldScale / parentScale);
  }
  // Moving under an inactive parent switches the subtree off, and moving out may switch it on.
  // This comes last so that callbacks see the final parent and pose.
  UpdateHierarchyActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::DetachFromParent() {
  if (!parent_) return;
  transform_.InvalidateWorld();
  ++structureEpoch_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

// Takes one path part per round: "arm/hand" looks for the child "arm", then for "hand" below it.
// An empty path gives this entity. Among siblings of the same name the first is taken, with no
// return to the others if the rest of the path fails there.
Entity* Entity::Find(std::string_view path) const {
  const Entity* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Entity* next = nullptr;
    for (Entity* child : current->children_) {
      if (child->name_ == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Entity*>(current);
}

Entity* Entity::FindInDescendants(std::string_view name) const {
  for (Entity* child : children_) {
    if (child->name_ == name) return child;
    if (Entity* found = child->FindInDescendants(name)) return found;
  }
  return nullptr;
}

Component* Entity::FindComponentByClass(std::string_view className) const {
  for (const auto& c : components_) {
    if (c->GetClassInfo().IsOrDerivesFrom(className)) return c.get();
  }
  return nullptr;
}

void Entity::SendMessage(std::string_view method, const MethodArg& arg) {
  if (!activeInHierarchy_ || destroyed_) return;
  // The size is read again each round, so a component added by a receiver gets the message too.
  // Activity is checked just once, before the loop.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->CallMethod(method, arg);
}

void Entity::BroadcastMessage(std::string_view method, const MethodArg& arg) {
  if (!activeInHierarchy_ || destroyed_) return;
  SendMessage(method, arg);
  // A receiver may reshape the tree; walk a snapshot of handles.
  std::vector<Weak<Entity>> snapshot(children_.begin(), children_.end());
  for (const Weak<Entity>& child : snapshot) {
    if (Entity* e = child.Get()) e->BroadcastMessage(method, arg);
  }
}

void Entity::Destroy() {
  if (destroyPending_) return;
  // Marking before the recursion makes a repeated Destroy return early instead of queueing the
  // entity twice.
  MarkDestroyPending();
  for (Entity* child : children_) child->Destroy();
  Engine::Current().MarkForDestroy(*this);
}

void Entity::DestroyNow() {
  if (destroyed_) return;
  MarkDestroyPending();
  // Children first, so a parent's OnDestroy sees its tree already gone.
  while (!children_.empty()) children_.back()->DestroyNow();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
  destroyed_ = true;
  DetachFromParent();
  // Weak handles still work during RunDestroy and read empty from here on. Remove comes last,
  // after the final use of a member.
  life_.Expire();
  scene_->Remove(*this);
}

void Entity::MarkDestroyPending() {
  destroyPending_ = true;
  ++destroyEpoch_;
  for (const auto& c : components_) c->entityDestroyPending_ = true;
}

void Entity::Attach(std::unique_ptr<Component> component) {
  component->entity_ = this;
  component->entityDestroyPending_ = destroyPending_;
  // The index is taken before push_back, so it equals the component's position in components_.
  component->componentIndex_ = components_.size();
  ++structureEpoch_;
  components_.push_back(std::move(component));
  Component& added = *components_.back();
  if (!constructing_ && activeInHierarchy_) {
    added.RunAwake();
    added.RefreshRunning();
  }
}

}  // namespace eng
