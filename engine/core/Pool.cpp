/*
 * Reuses a fixed set of entities by switching them on and off. Entries are weak handles that are
 * never removed, so indexes stay stable and a destroyed entity simply reads as null.
 */
#include "engine/core/Pool.h"

namespace eng {

void Pool::Add(Entity& entity) {
  entity.SetActive(false);
  entries_.emplace_back(entity);
}

Entity* Pool::FirstInactive() const {
  for (const Weak<Entity>& entry : entries_) {
    Entity* e = entry.Get();
    // Tests the entity's own switch, so one spawned under an inactive parent still counts as
    // taken.
    if (e && !e->activeSelf() && !e->destroyPending()) return e;
  }
  return nullptr;
}

Entity* Pool::Spawn() {
  Entity* e = FirstInactive();
  if (e) e->SetActive(true);
  return e;
}

Entity* Pool::Spawn(const glm::vec3& position, const glm::quat& rotation) {
  Entity* e = FirstInactive();
  // The pool does not grow: with no free entry the caller gets null.
  if (!e) return nullptr;
  e->transform().SetPosition(position);
  e->transform().SetRotation(rotation);
  // Activated last, so callbacks run with the new pose in place.
  e->SetActive(true);
  return e;
}

std::size_t Pool::ActiveCount() const {
  std::size_t count = 0;
  for (const Weak<Entity>& entry : entries_) {
    if (Entity* e = entry.Get(); e && e->activeSelf()) ++count;
  }
  return count;
}

std::size_t Pool::LiveCount() const {
  std::size_t count = 0;
  for (const Weak<Entity>& entry : entries_) count += entry.Get() ? 1 : 0;
  return count;
}

void Pool::DeactivateAll() {
  for (const Weak<Entity>& entry : entries_) {
    if (Entity* e = entry.Get()) e->SetActive(false);
  }
}

}  // namespace eng
