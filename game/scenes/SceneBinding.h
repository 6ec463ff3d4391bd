#pragma once

#include <functional>
#include <vector>

#include "engine/core/LifeToken.h"

namespace game {

// Operations of a scene component bound to a control, run in order; the component may be gone when the
// control fires, and an operation may end it (a scene load), so each step looks again.
template <class M>
std::function<void()> Calls(M& target, std::vector<void (M::*)()> operations) {
  return [weak = eng::Weak<M>(target), operations = std::move(operations)] {
    for (auto operation : operations) {
      M* live = weak.Get();
      if (!live) return;
      (live->*operation)();
    }
  };
}

}  // namespace game
