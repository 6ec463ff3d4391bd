#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifeToken.h"

namespace eng {

class Component;

// Delayed calls of components' own methods by name, due in scaled engine time.
// Keyed by a weak handle of the owner plus the name: a call whose owner is gone
// is dropped, and cancelling during a dispatch is safe.
class Scheduler {
 public:
  void Schedule(Component& owner, std::string_view method, float delaySeconds);
  void Cancel(const Component& owner, std::string_view method);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view method) const;
  std::size_t PendingCount() const;

  // Runs every call due at `now` that was pending when the dispatch began, in
  // order of due time, then of scheduling.
  void RunDue(double now);
  void SetClock(double now) { now_ = now; }

 private:
  struct Call {
    Weak<Component> owner;
    const Component* ownerAddress;
    std::string method;
    double due;
    std::uint64_t sequence;
    bool cancelled;
  };

  void Prune();

  std::vector<Call> calls_;
  std::uint64_t nextSequence_ = 0;
  double now_ = 0.0;
  bool dispatching_ = false;
};

}  // namespace eng
