#pragma once

#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

// The scatter of broken pieces, where a coin lands and when it flies off are looks, not rules: they draw from the
// effects stream, so a broken chain never changes how the rest of a game plays out.
inline eng::Random& CrusherRandom() { return eng::Engine::Current().effectsRandom(); }

// One of `values`, each equally likely.
template <class T>
T PickCrusherValue(std::initializer_list<T> values) {
  const int index = CrusherRandom().Range(0, static_cast<int>(values.size()));
  return *(values.begin() + index);
}

// Screen width × 16/9 ÷ screen height: 1 on a 9:16 portrait screen, more on wider ones. The crusher and the coin
// counter scale their corner's x by it so they keep to their corners.
float CornerAspect();

}  // namespace game
