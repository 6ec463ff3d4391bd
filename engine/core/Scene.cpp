/*
 * Owns a scene's entities in a vector where each entity also knows its own slot. Removing or
 * releasing one only empties its slot, so the other indexes stay valid until Compact closes the
 * gaps. Code that walks the vector before then has to expect null slots.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

Scene::~Scene() { DestroyAll(); }

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, std::move(name), Engine::NextEntityId()));
  Entity& entity = *entities_.back();
  entity.SetSceneSlot(entities_.size() - 1);
  if (Engine::HasCurrent() && Engine::Current().constructionDepth() > 0) entity.SetConstructing(true);
  if (parent) entity.SetParent(parent, false);
  return entity;
}

Entity* Scene::FindEntity(std::string_view name) const {
  // Two passes let a root win over a child of the same name that was created earlier. Both skip
  // entities waiting to be destroyed.
  for (const auto& e : entities_) {
    if (e && !e->parent() && e->name() == name && !e->destroyPending()) return e.get();
  }
  for (const auto& e : entities_) {
    if (e && e->name() == name && !e->destroyPending()) return e.get();
  }
  return nullptr;
}

std::vector<Entity*> Scene::RootEntities() const {
  std::vector<Entity*> roots;
  for (const auto& e : entities_) {
    if (e && !e->parent()) roots.push_back(e.get());
  }
  return roots;
}

std::unique_ptr<Entity>* Scene::SlotOf(const Entity& entity) {
  const std::size_t slot = entity.sceneSlot();
  // The stored slot counts only if the pointer there matches. An entity owned by another scene
  // gives null, and Remove and Release then change nothing.
  if (slot < entities_.size() && entities_[slot].get() == &entity) return &entities_[slot];
  return nullptr;
}

void Scene::Remove(Entity& entity) {
  if (std::unique_ptr<Entity>* slot = SlotOf(entity)) {
    slot->reset();
    hasHoles_ = true;
  }
}

void Scene::Compact() {
  if (!hasHoles_) return;
  hasHoles_ = false;
  // Entities before the first hole keep their slots; only those after it move down.
  const auto firstHole = std::find(entities_.begin(), entities_.end(), nullptr);
  const auto from = static_cast<std::size_t>(firstHole - entities_.begin());
  entities_.erase(std::remove(firstHole, entities_.end(), nullptr), entities_.end());
  // With slots A, null, C, D the first hole is 1, so C and D are renumbered 1 and 2 while A is
  // left alone.
  for (std::size_t i = from; i < entities_.size(); ++i) entities_[i]->SetSceneSlot(i);
}

void Scene::DestroyAll() {
  // Roots in creation order; each takes its subtree with it.
  for (Entity* root : RootEntities()) root->DestroyNow();
  // What is left hangs under an entity of another scene; it goes with this one all the same.
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    // Indexing afresh each time stays valid even if a teardown adds entities and the vector
    // reallocates.
    if (entities_[i]) entities_[i]->DestroyNow();
  }
  Compact();
}

std::unique_ptr<Entity> Scene::Release(Entity& entity) {
  std::unique_ptr<Entity>* slot = SlotOf(entity);
  if (!slot) return nullptr;
  hasHoles_ = true;
  // Moving out of the slot leaves it null, which is the hole flagged above.
  return std::move(*slot);
}

void Scene::Adopt(std::unique_ptr<Entity> entity) {
  entity->MoveToScene(*this);
  // The size before the push is the index the entity is about to fill.
  entity->SetSceneSlot(entities_.size());
  entities_.push_back(std::move(entity));
}

}  // namespace eng
