/*
 * Picks one of the given values at random. The overloads only differ in count and type and all
 * hand their values to one template, which draws a place and returns the value there.
 */
#include "game/foundation/I_Help.h"

#include <initializer_list>

#include "engine/core/Engine.h"

namespace game {
namespace {

// A random place 1..n in the list, 1 being the first.
template <class T>
T Pick(std::initializer_list<T> values) {
  // The upper bound is exclusive, hence the + 1: nine values call Range(1, 10) and get 1 to 9. A
  // value passed twice has twice the chance.
  const int place = eng::Engine::Current().random().Range(1, static_cast<int>(values.size()) + 1);
  return *(values.begin() + (place - 1));
}

}  // namespace

const eng::ClassInfo& I_Help::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_Help>("I_Help", {});
  return info;
}

I_Help::i32 I_Help::SelectRandomFrom(i32 a1, i32 a2, i32 a3, i32 a4, i32 a5, i32 a6, i32 a7, i32 a8, i32 a9) {
  return Pick({a1, a2, a3, a4, a5, a6, a7, a8, a9});
}

I_Help::i32 I_Help::SelectRandomFrom(i32 a1, i32 a2, i32 a3, i32 a4, i32 a5, i32 a6, i32 a7, i32 a8) {
  return Pick({a1, a2, a3, a4, a5, a6, a7, a8});
}

I_Help::i32 I_Help::SelectRandomFrom(i32 a1, i32 a2, i32 a3, i32 a4, i32 a5, i32 a6) {
  return Pick({a1, a2, a3, a4, a5, a6});
}

I_Help::i32 I_Help::SelectRandomFrom(i32 a1, i32 a2) { return Pick({a1, a2}); }

float I_Help::SelectRandomFrom(float a1, float a2, float a3, float a4, float a5) { return Pick({a1, a2, a3, a4, a5}); }

}  // namespace game
