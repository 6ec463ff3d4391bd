#pragma once

#include <memory>

namespace eng {

// Shared by an object and every weak handle to it; expires when the object is destroyed.
class LifeToken {
 public:
  LifeToken() : token_(std::make_shared<char>(0)) {}
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  void Expire() { token_.reset(); }
  bool Alive() const { return token_ != nullptr; }
  std::weak_ptr<char> Watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

// A non-owning handle that reads empty once its target is destroyed.
// T must offer `const LifeToken& lifeToken() const`.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor): handles convert like pointers
  Weak(T& target) { Reset(&target); }  // NOLINT(google-explicit-constructor)

  void Reset(T* target = nullptr) {
    target_ = target;
    life_ = target ? target->lifeToken().Watch() : std::weak_ptr<char>();
  }

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Expired() const { return Get() == nullptr; }

  friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace eng
