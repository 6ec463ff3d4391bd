#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"

namespace eng {

// The entities of one loaded scene, in creation order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }

  // A new entity, active, under `parent` or at the root.
  Entity& CreateEntity(std::string name, Entity* parent = nullptr);
  // The first entity of that name anywhere in the scene (root entities first).
  Entity* FindEntity(std::string_view name) const;
  std::vector<Entity*> RootEntities() const;
  std::size_t entitySlotCount() const { return entities_.size(); }
  Entity* entityAt(std::size_t slot) const { return entities_[slot].get(); }

  // Engine internals.
  void Remove(Entity& entity);
  void Compact();
  void DestroyAll();
  std::unique_ptr<Entity> Release(Entity& entity);
  void Adopt(std::unique_ptr<Entity> entity);

 private:
  std::unique_ptr<Entity>* SlotOf(const Entity& entity);

  std::string name_;
  std::vector<std::unique_ptr<Entity>> entities_;
  bool hasHoles_ = false;
};

}  // namespace eng
