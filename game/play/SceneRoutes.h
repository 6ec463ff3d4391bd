#pragma once

#include <string>

namespace game {

struct LevelData;

// The scenes of the game and which one each route of the menu and the play managers leads to.
namespace scene_routes {

inline constexpr const char* kMenu = "2_MainMenu";
inline constexpr const char* kEndless = "3_GamePlay_E";
inline constexpr const char* kLevel = "4_GamePlay_L";
inline constexpr const char* kBoss = "5_GamePlay_Boss";
inline constexpr const char* kBonus = "6_BonusLevel";

// A bonus flight comes between these levels and the next one.
bool HasBonusAfter(int level);
// The boss scene for the boss levels of the table, the level scene for the others (and without a table).
const char* SceneForLevel(const LevelData* levelData, int level);
// Next on the level-complete panel, with `level` already advanced to the one to play next.
const char* NextAfterLevel(const LevelData* levelData, int level);
// Next on the bonus panel: the level after the flight, or the menu past level 35.
const char* NextAfterBonus(const LevelData* levelData, int level);

// The scene a route really loads: `target` when the game holds it; a scene it does not hold (endless mode
// without its settings) leads nowhere (empty), said on the console so a player is never left on a loading panel.
std::string Playable(const std::string& target, int level);

}  // namespace scene_routes
}  // namespace game
