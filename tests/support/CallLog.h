#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"

namespace testing_support {

// A component that offers methods by name and writes every call it receives to a
// shared log as "<label>.<Method>" or "<label>.<Method>(<arg>)". The hooks let a
// test act from inside a call (cancel, reschedule, reshape the tree).
class Probe : public eng::Component {
 public:
  Probe(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(&log) {}

  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info =
        eng::ClassInfo::Make<Probe>("Probe", {{"Ping", &Probe::Ping}, {"Count", &Probe::Count}, {"Say", &Probe::Say}});
    return info;
  }

  void Ping() {
    Write("Ping");
    if (onPing) onPing();
  }
  void Count(int n) { Write("Count(" + std::to_string(n) + ")"); }
  void Say(const std::string& text) { Write("Say(" + text + ")"); }

  const std::string& label() const { return label_; }
  std::function<void()> onPing;
  std::function<void()> onAwake;
  std::function<void()> onEnable;
  std::function<void()> onStart;
  std::function<void()> onUpdate;

 protected:
  void Awake() override {
    if (onAwake) onAwake();
  }
  void OnEnable() override {
    if (onEnable) onEnable();
  }
  void Start() override {
    if (onStart) onStart();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const std::string& what) { log_->push_back(label_ + "." + what); }

  std::string label_;
  std::vector<std::string>* log_;
};

// A component with no methods offered by name.
class Mute : public eng::Component {};

}  // namespace testing_support
