/*
 * Builds the keys of the numbered lock families: the strings of a family are made together on its
 * first use, and a range-checked index then picks the one the key refers to.
 */
#include "game/foundation/PrefKeys.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// The key strings of one indexed family, built once so the keys can refer to them for good.
template <std::size_t Count>
std::array<std::string, Count> BuildFamily(std::string_view prefix, std::string_view suffix) {
  std::array<std::string, Count> names;
  for (std::size_t n = 0; n < Count; ++n) names[n] = std::string(prefix) + std::to_string(n) + std::string(suffix);
  return names;
}

template <std::size_t Count>
std::string_view FamilyMember(const std::array<std::string, Count>& names, int n, std::string_view family) {
  if (n < 0 || static_cast<std::size_t>(n) >= Count) {
    throw std::out_of_range(std::string(family) + " index " + std::to_string(n) + " is outside 0.." +
                            std::to_string(Count - 1));
  }
  return names[static_cast<std::size_t>(n)];
}

}  // namespace

IntKey PrefKeys::BallLocked(int n) {
  // IntKey keeps only a string_view, so the strings must outlive the keys; a function static does.
  // For n = 3 the key is "Ball_3_Locked".
  static const auto names = BuildFamily<kBallSkinCount>("Ball_", "_Locked");
  // The default 0 makes a lock that was never stored read as unlocked.
  return IntKey{FamilyMember(names, n, "ball lock key"), 0};
}

IntKey PrefKeys::ChainLocked(int n) {
  static const auto names = BuildFamily<kChainSkinCount>("Chain_", "_Locked");
  return IntKey{FamilyMember(names, n, "chain lock key"), 0};
}

}  // namespace game
