#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace eng {
namespace {

// The delay arrives as a float (0.1f is a little over 0.1) and the clock is a sum of
// frame times (30 frames of 1/60 s fall just short of 0.5), so both round. A call
// counts as due that much early, so a call due at exactly t runs in the frame whose
// time reaches t, not the frame after. The slack grows with the delay, which keeps
// calls aimed at the same moment in scheduling order.
double DueSlack(double delay) { return 1e-6 + delay * 1e-6; }

}  // namespace

void Scheduler::Schedule(Component& owner, std::string_view method, float delaySeconds) {
  const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
  calls_.push_back(Call{Weak<Component>(owner), &owner, std::string(method), now_ + delay - DueSlack(delay),
                        nextSequence_++, false});
}

void Scheduler::Cancel(const Component& owner, std::string_view method) {
  for (Call& call : calls_) {
    if (call.ownerAddress == &owner && call.method == method) call.cancelled = true;
  }
  if (!dispatching_) Prune();
}

void Scheduler::CancelAll(const Component& owner) {
  for (Call& call : calls_) {
    if (call.ownerAddress == &owner) call.cancelled = true;
  }
  if (!dispatching_) Prune();
}

bool Scheduler::IsPending(const Component& owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.cancelled && call.ownerAddress == &owner && call.method == method && call.owner.Get();
  });
}

std::size_t Scheduler::PendingCount() const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& call) {
    return !call.cancelled && call.owner.Get();
  }));
}

void Scheduler::RunDue(double now) {
  now_ = now;
  std::vector<std::pair<double, std::uint64_t>> order;
  for (const Call& call : calls_) {
    if (!call.cancelled && call.due <= now) order.emplace_back(call.due, call.sequence);
  }
  std::sort(order.begin(), order.end());
  dispatching_ = true;
  for (const auto& [dueTime, sequence] : order) {
    // Look the call up again: an earlier callback may have cancelled it or added calls.
    auto it = std::find_if(calls_.begin(), calls_.end(), [seq = sequence](const Call& c) { return c.sequence == seq; });
    if (it == calls_.end() || it->cancelled) continue;
    it->cancelled = true;  // consumed before it runs, so it can reschedule itself
    Component* owner = it->owner.Get();
    const std::string method = it->method;
    if (owner) owner->CallMethod(method);
  }
  dispatching_ = false;
  Prune();
}

void Scheduler::Prune() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& call) { return call.cancelled || !call.owner.Get(); }),
               calls_.end());
}

}  // namespace eng
