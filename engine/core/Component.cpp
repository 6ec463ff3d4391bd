/*
 * Turns enable changes and entity activity into lifecycle hooks. RefreshRunning works out whether
 * the component should run, wakes it if needed, updates the engine's lists through SetRunning and
 * then calls OnEnable or OnDisable; Start waits in the engine's queue. Named methods are found
 * through ClassInfo and called at once or through the scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace eng {

Transform& Component::transform() const { return entity_->transform(); }

const ClassInfo& Component::GetClassInfo() const {
  static const ClassInfo info("Component");
  return info;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshRunning();
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  const NamedMethod* named = GetClassInfo().FindMethod(method);
  if (!named) return false;
  named->invoke(*this, arg);
  return true;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  if (!GetClassInfo().FindMethod(method)) {
    Log::Diagnostic("Invoke: " + ClassName() + " has no method named \"" + std::string(method) + "\"");
    return;
  }
  Engine::Current().scheduler().Schedule(*this, method, delaySeconds);
}

void Component::CancelInvoke(std::string_view method) { Engine::Current().scheduler().Cancel(*this, method); }

void Component::CancelInvoke() { Engine::Current().scheduler().CancelAll(*this); }

bool Component::IsInvoking(std::string_view method) const {
  return Engine::Current().scheduler().IsPending(*this, method);
}

void Component::RunAwake() {
  if (awake_ || destroyed_) return;
  // Set before the hook, so a call that leads back here cannot wake it twice.
  awake_ = true;
  Awake();
}

void Component::RunStart() {
  if (started_ || !running_) return;
  started_ = true;
  Start();
}

void Component::RefreshRunning() {
  const bool shouldRun = !destroyed_ && enabled_ && entity_->activeInHierarchy() && !entity_->activationDeferred();
  if (shouldRun && !awake_) RunAwake();
  if (shouldRun == running_) return;
  SetRunning(shouldRun);
  if (running_) {
    OnEnable();
    // OnEnable may have disabled the component again, so running_ is read afresh.
    if (!started_ && running_) Engine::Current().QueueStart(*this);
  } else {
    OnDisable();
  }
}

void Component::SetRunning(bool running) {
  running_ = running;
  if (!Engine::HasCurrent()) return;
  if (running) {
    Engine::Current().AddRunning(*this);
  } else {
    Engine::Current().RemoveRunning(*this);
  }
}

void Component::RunDestroy() {
  if (destroyed_) return;
  if (running_) {
    SetRunning(false);
    OnDisable();
  }
  // Set after OnDisable, so that hook still runs on a component not yet marked destroyed.
  destroyed_ = true;
  if (awake_) OnDestroy();
  // Follows OnDestroy so that delayed calls scheduled by that hook are dropped too.
  Engine::Current().scheduler().CancelAll(*this);
  life_.Expire();
}

}  // namespace eng
