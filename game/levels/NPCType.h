#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Weapon kind of an enemy; `random` draws one of the kinds 1..14 when the enemy is configured.
enum class NPCType : std::int32_t {
  random = 0,
  flail = 1,
  chainHammer = 2,
  fullHammer = 3,
  chainBat = 4,
  fullBat = 5,
  chainAxe = 6,
  fullAxe = 7,
  flail_2Heads = 8,
  chainKnifeBig = 9,
  rodKnifeBig = 10,
  chainKnifeSmall = 11,
  rodKnifeSmall = 12,
  chainHammerBlack = 13,
  fullHammerBlack = 14,
  flail_3Heads = 15,
  flail_4Heads = 16,
  headerLayers = 17,
  header_roundRot = 18,
};

// The weapon kinds proper (every value but `random`).
inline constexpr int kWeaponKindCount = 18;

// Names by value, as the level table spells them.
inline constexpr std::array<std::string_view, kWeaponKindCount + 1> kNPCTypeNames = {
    "random",       "flail",           "chainHammer",   "fullHammer",       "chainBat",
    "fullBat",      "chainAxe",        "fullAxe",       "flail_2Heads",     "chainKnifeBig",
    "rodKnifeBig",  "chainKnifeSmall", "rodKnifeSmall", "chainHammerBlack", "fullHammerBlack",
    "flail_3Heads", "flail_4Heads",    "headerLayers",  "header_roundRot"};

}  // namespace game
