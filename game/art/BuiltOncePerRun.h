#pragma once

#include <atomic>

namespace game {

// A set of generated art or sound, built the first time it is asked for and kept for the rest of the run.
// Every build function gets a cache of its own. Asking whether a set is ready never builds it, so a scene
// load can tell which sets are still to be made and make them one at a time.
template <auto Build>
class BuiltOncePerRun {
 public:
  using Value = decltype(Build());

  static const Value& Get() {
    static const Value value = Build();
    ready_.store(true, std::memory_order_release);
    return value;
  }

  static bool IsReady() { return ready_.load(std::memory_order_acquire); }

 private:
  static inline std::atomic<bool> ready_{false};
};

}  // namespace game
