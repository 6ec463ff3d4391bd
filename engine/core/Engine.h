#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace eng {

class ClassInfo;

// The running engine: clock, random streams, scenes, delayed calls, frame systems
// and services. One exists at a time; components reach it through Current().
class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool HasCurrent();
  static std::uint64_t NextEntityId();

  Time& time() { return time_; }
  // The stream for game rules.
  Random& random() { return random_; }
  // The stream for visual effects, so a particle never changes a game's outcome.
  Random& effectsRandom() { return effectsRandom_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }

  // One frame lasting `unscaledSeconds` of real time.
  void Tick(double unscaledSeconds = kFixedStep);
  static constexpr double kFixedStep = 1.0 / 60.0;

  Entity* Instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                      Entity* parent = nullptr);

  // Called for every live entity of the persistent and the active scene, in order.
  template <class Fn>
  void ForEachEntity(Fn&& fn) {
    ForEachEntityIn(scenes_.persistentScene(), fn);
    if (Scene* active = scenes_.activeScene()) ForEachEntityIn(*active, fn);
  }
  Entity* FindActiveEntity(std::string_view name);
  // The first running component, in scene order, of the class or of a class derived from it; read from the
  // running components of those classes, without a walk of the scene.
  Component* FindActiveComponent(std::string_view className);
  std::map<std::string, int> CountActiveByTag();
  void DispatchFocus(bool focused);

  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto found = systemsByType_.find(std::type_index(typeid(T)));
    return found == systemsByType_.end() ? nullptr : static_cast<T*>(found->second);
  }
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* GetService() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
  }
  // The service with a share in its ownership, for holders that may outlive the engine's own hold.
  template <class T>
  std::shared_ptr<T> GetSharedService() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Engine internals.
  void QueueStart(Component& component);
  // The components that get Update and LateUpdate, kept in scene-creation order.
  void AddRunning(Component& component);
  void RemoveRunning(Component& component);
  // The running components that draw (world or overlay drawables), in no order; the frame builder puts
  // them in scene order, so a frame's draws are gathered without a walk of every entity.
  const std::vector<Component*>& runningDrawables() const { return drawables_; }
  void MarkForDestroy(Entity& entity);
  int constructionDepth() const { return constructionDepth_; }
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction(Scene& scene);
  void EndConstruction(Entity& root);
  void OnSceneUnloaded();

 private:
  template <class Fn>
  static void ForEachEntityIn(Scene& scene, Fn& fn) {
    const std::size_t count = scene.entitySlotCount();
    for (std::size_t i = 0; i < count && i < scene.entitySlotCount(); ++i) {
      Entity* e = scene.entityAt(i);
      if (e && !e->destroyPending()) fn(*e);
    }
  }
  void RunPendingStarts();
  void StartActivatedScene();
  void RunUpdates(bool late);
  struct HookList;
  static void DropAt(HookList& list, std::size_t index);
  void SweepDestroyed();

  Time time_;
  Random random_;
  Random effectsRandom_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemsByType_;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  struct RunningEntry {
    std::uint64_t entityId;
    std::size_t componentIndex;
    Component* component;  // null once it stopped running; swept after the pass
    bool operator<(const RunningEntry& o) const {
      return entityId != o.entityId ? entityId < o.entityId : componentIndex < o.componentIndex;
    }
  };
  // The running components given one of the per-frame hooks, in scene-creation order. The list only gains
  // entries between passes: components that start running join before the next pass, those that stop, or
  // whose hook turned out to be the empty default, are nulled in place.
  struct HookList {
    std::vector<RunningEntry> entries;
    std::vector<RunningEntry> joining;
    bool hasHoles = false;

    void Join(const RunningEntry& entry) { joining.push_back(entry); }
    void Leave(const RunningEntry& key);
    void Merge();
  };
  void JoinClassRoster(Component& component);
  void LeaveDrawables(Component& component);
  void LeaveClassRoster(Component& component);
  const std::vector<const ClassInfo*>& ClassesNamed(std::string_view className);
  HookList updates_;
  HookList lateUpdates_;
  std::vector<Component*> drawables_;
  // The running components of each class, in no order (a class's own list, not its bases').
  std::unordered_map<const ClassInfo*, std::vector<Component*>> rosters_;
  // For each name looked up, the classes of rosters_ that are or derive from it; forgotten when a class joins.
  std::map<std::string, std::vector<const ClassInfo*>, std::less<>> classesNamed_;
  std::vector<Weak<Component>> pendingStarts_;
  std::vector<Weak<Entity>> pendingDestroy_;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
  // Declared last: its scenes are torn down first, while the rest still exists.
  SceneManager scenes_;
};

}  // namespace eng
