#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

// A scene object: name, tag, activity, a place in the tree, a transform and components.
class Entity {
 public:
  Entity(Scene& scene, std::string name, std::uint64_t id);
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity();

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Entity* parent() const { return parent_; }
  const std::vector<Entity*>& children() const { return children_; }
  Entity* root();
  // Re-parents (nullptr: to the scene root), keeping the world pose unless told otherwise.
  void SetParent(Entity* newParent, bool keepWorldPose = true);
  bool IsDescendantOf(const Entity& ancestor) const;

  // A path of child names separated by '/', relative to this entity.
  Entity* Find(std::string_view path) const;
  // The first entity of that name below this one, depth first.
  Entity* FindInDescendants(std::string_view name) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Entity* child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Entity* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  std::size_t componentCount() const { return components_.size(); }
  Component& componentAt(std::size_t index) const { return *components_[index]; }
  Component* FindComponentByClass(std::string_view className) const;

  // Calls the named method on every component of this entity that has it; a
  // receiver is optional. Inactive entities receive nothing.
  void SendMessage(std::string_view method, const MethodArg& arg = {});
  // The same, for this entity and everything below it.
  void BroadcastMessage(std::string_view method, const MethodArg& arg = {});

  // Marks this entity and its subtree for removal after the current frame.
  void Destroy();
  bool destroyPending() const { return destroyPending_; }

  const LifeToken& lifeToken() const { return life_; }

  // Changes whenever any entity gains a component or changes parent, so answers
  // that depend on the tree's shape (which ancestor has a body) can be cached.
  static std::uint64_t structureEpoch() { return structureEpoch_; }
  // Changes whenever any entity is marked for destruction, so a list that checked its entities can tell
  // none of them has been marked since.
  static std::uint64_t destroyEpoch() { return destroyEpoch_; }

  // Engine internals.
  bool activationDeferred() const { return constructing_; }
  void SetConstructing(bool constructing) { constructing_ = constructing; }
  void RefreshActivity();
  void DestroyNow();
  void MoveToScene(Scene& scene) { scene_ = &scene; }
  std::size_t sceneSlot() const { return sceneSlot_; }
  void SetSceneSlot(std::size_t slot) { sceneSlot_ = slot; }

 private:
  void Attach(std::unique_ptr<Component> component);
  void MarkDestroyPending();
  void UpdateHierarchyActivity(bool parentActive);
  void DetachFromParent();

  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  Scene* scene_;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::size_t sceneSlot_ = 0;
  bool constructing_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  LifeToken life_;
  inline static std::uint64_t structureEpoch_ = 1;
  inline static std::uint64_t destroyEpoch_ = 1;
};

}  // namespace eng
