#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

Scene::~Scene() { DestroyAll(); }

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, std::move(name), Engine::NextEntityId()));
  Entity& entity = *entities_.back();
  if (Engine::HasCurrent() && Engine::Current().constructionDepth() > 0) entity.SetConstructing(true);
  if (parent) entity.SetParent(parent, false);
  return entity;
}

Entity* Scene::FindEntity(std::string_view name) const {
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

void Scene::Remove(Entity& entity) {
  for (auto& slot : entities_) {
    if (slot.get() == &entity) {
      slot.reset();
      return;
    }
  }
}

void Scene::Compact() {
  entities_.erase(std::remove(entities_.begin(), entities_.end(), nullptr), entities_.end());
}

void Scene::DestroyAll() {
  // Roots in creation order; each takes its subtree with it.
  for (Entity* root : RootEntities()) root->DestroyNow();
  // What is left hangs under an entity of another scene; it goes with this one all the same.
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    if (entities_[i]) entities_[i]->DestroyNow();
  }
  Compact();
}

std::unique_ptr<Entity> Scene::Release(Entity& entity) {
  for (auto& slot : entities_) {
    if (slot.get() == &entity) return std::move(slot);
  }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<Entity> entity) {
  entity->MoveToScene(*this);
  entities_.push_back(std::move(entity));
}

}  // namespace eng
