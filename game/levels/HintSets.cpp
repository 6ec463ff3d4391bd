/*
 * Picks hint lines from two fixed tables of five, by a caller's number or by a random draw that
 * goes through the same lookup and comes back as a copy.
 */
#include "game/levels/HintSets.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"

namespace game {

namespace {

constexpr std::array<std::string_view, HintSets::kDrawCount> kSetA = {
    "Hint : Hit chain of enemies.",
    "Hint : Target chain of opponents.",
    "Hint : Collecting Stars help you regain health.",
    "Hint : Collecting Boosters helps you to clear stage.",
    "Hint : Collecting Stars help you regain power.",
};

constexpr std::array<std::string_view, HintSets::kDrawCount> kSetB = {
    "Hint : Guard your chain from all Opponents.",
    "Hint : Guard yourself from all Enemies.",
    "Hint : You have limited health.",
    "Hint : Collecting Boosters helps you to clear stage.",
    "Hint : Collecting Stars help you regain power.",
};

// Turns a draw of 1..5 into an index of 0..4. Clamping before the cast keeps the array access in
// range: 0 reads entry 0 and 9 reads entry 4.
std::size_t IndexOf(int draw) { return static_cast<std::size_t>(std::clamp(draw, 1, HintSets::kDrawCount) - 1); }

}  // namespace

std::string_view HintSets::SetA(int draw) { return kSetA[IndexOf(draw)]; }

std::string_view HintSets::SetB(int draw) { return kSetB[IndexOf(draw)]; }

std::string HintSets::RandomFromSetA() { return std::string(SetA(Draw())); }

std::string HintSets::RandomFromSetB() { return std::string(SetB(Draw())); }

// A hint never changes play, so the draw leaves the game's stream alone.
int HintSets::Draw() { return eng::Engine::Current().effectsRandom().Range(1, kDrawCount + 1); }

}  // namespace game
