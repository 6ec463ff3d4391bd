#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"

namespace eng {

class StaticSlot;

// Every piece of state that outlives scenes registers here, so a test can reset
// them all and the state dump can list them.
class StaticRegistry {
 public:
  static StaticRegistry& Get();
  void Add(StaticSlot& slot);
  void Remove(StaticSlot& slot);
  void ResetAll();
  nlohmann::json ToJson() const;

 private:
  std::vector<StaticSlot*> slots_;
};

class StaticSlot {
 public:
  explicit StaticSlot(std::string name) : name_(std::move(name)) { StaticRegistry::Get().Add(*this); }
  StaticSlot(const StaticSlot&) = delete;
  StaticSlot& operator=(const StaticSlot&) = delete;
  virtual ~StaticSlot() { StaticRegistry::Get().Remove(*this); }

  const std::string& name() const { return name_; }
  virtual void Reset() = 0;
  // Values shown in the state dump; handles are not shown.
  virtual bool Dumped() const { return true; }
  virtual nlohmann::json ToJson() const { return nullptr; }

 private:
  std::string name_;
};

// A run value that survives scene loads, e.g. Static<int> totalKills{"GamePlayManager_Levels.totalKills", 0}.
template <class T>
class Static final : public StaticSlot {
 public:
  Static(std::string name, T initial) : StaticSlot(std::move(name)), initial_(initial), value_(initial) {}

  const T& get() const { return value_; }
  T& ref() { return value_; }
  void set(T value) { value_ = std::move(value); }
  Static& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor): reads like the value

  void Reset() override { value_ = initial_; }
  nlohmann::json ToJson() const override { return value_; }

 private:
  T initial_;
  T value_;
};

// The `_Instance` pattern: a weak handle to the one live component of a class.
template <class T>
class Instance final : public StaticSlot {
 public:
  explicit Instance(std::string name) : StaticSlot(std::move(name)) {}

  T* get() const { return handle_.Get(); }
  T* operator->() const { return handle_.Get(); }
  explicit operator bool() const { return handle_.Get() != nullptr; }
  void set(T* component) { handle_.Reset(component); }
  // Takes the slot when it is empty or its holder is gone; true when taken.
  bool Claim(T& component) {
    if (handle_.Get()) return false;
    handle_.Reset(&component);
    return true;
  }

  void Reset() override { handle_.Reset(); }
  bool Dumped() const override { return false; }

 private:
  Weak<T> handle_;
};

}  // namespace eng
