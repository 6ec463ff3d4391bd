#pragma once

#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/LifeToken.h"

namespace eng {

class Entity;
class Transform;
class Collider;
class Engine;

// The base of every behaviour attached to an entity. The engine calls the
// non-virtual entry points; subclasses override the protected hooks.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Entity& entity() const { return *entity_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an entity that is active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return running_; }
  bool started() const { return started_; }

  // The class name and the methods offered by name.
  virtual const ClassInfo& GetClassInfo() const;
  const std::string& ClassName() const { return GetClassInfo().Name(); }
  // Calls a method offered by name; false when this class has no such method.
  bool CallMethod(std::string_view method, const MethodArg& arg = {});

  // Delayed calls of this component's own methods, in scaled seconds.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  const LifeToken& lifeToken() const { return life_; }

  // Entry points for the engine: each runs its hook at most when the rules allow.
  void RunAwake();
  void RunStart();
  void RunUpdate() { Update(); }
  void RunLateUpdate() { LateUpdate(); }
  void RunDestroy();
  void RunTriggerEnter(Collider& other) { OnTriggerEnter(other); }
  void RunTriggerExit(Collider& other) { OnTriggerExit(other); }
  void RunApplicationFocus(bool focused) { OnApplicationFocus(focused); }
  // Brings OnEnable/OnDisable in line with the entity's activity and the enable flag.
  void RefreshRunning();
  bool awake() const { return awake_; }
  // Where the component sits in its entity's list; with the entity's id, its place in the update order.
  std::size_t componentIndex() const { return componentIndex_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  friend class Entity;
  friend class Engine;

  // Overridden for a behaviour each frame. The defaults only note that they ran, so the engine stops calling
  // a component whose class has no such behaviour; being private, no override can call them.
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void LateUpdate() { lateUpdateIsEmpty_ = true; }

  void SetRunning(bool running);

  Entity* entity_ = nullptr;
  std::size_t componentIndex_ = 0;
  // Where the engine keeps it among the running components of its class, while it runs.
  const ClassInfo* rosterClass_ = nullptr;
  std::size_t rosterSlot_ = 0;
  // Its place in the engine's list of running drawables, or kNotDrawn.
  static constexpr std::size_t kNotDrawn = static_cast<std::size_t>(-1);
  std::size_t drawableSlot_ = kNotDrawn;
  bool enabled_ = true;
  bool awake_ = false;
  bool running_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // A copy of the entity's destroyPending, so the frame's update pass reads only this object.
  bool entityDestroyPending_ = false;
  bool updateIsEmpty_ = false;
  bool lateUpdateIsEmpty_ = false;
  LifeToken life_;
};

}  // namespace eng
