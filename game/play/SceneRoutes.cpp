/*
 * Chooses the scene that follows a level or a bonus round from the level number and the level
 * table, and checks a chosen scene against those registered with the engine.
 */
#include "game/play/SceneRoutes.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/levels/LevelData.h"

namespace game::scene_routes {
namespace {

constexpr std::array<int, 5> kLevelsBeforeBonus = {4, 8, 14, 18, 27};
constexpr int kLastLevelWithBonusRoute = 35;

bool IsRegistered(const std::string& scene) {
  // Tests for a running engine first, because Current is needed to reach the scene manager.
  return eng::Engine::HasCurrent() && eng::Engine::Current().scenes().IsRegistered(scene);
}

}  // namespace

bool HasBonusAfter(int level) {
  return std::find(kLevelsBeforeBonus.begin(), kLevelsBeforeBonus.end(), level) != kLevelsBeforeBonus.end();
}

const char* SceneForLevel(const LevelData* levelData, int level) {
  // Without a level table each level counts as an ordinary one.
  return levelData && levelData->IsBossLevel(level) ? kBoss : kLevel;
}

const char* NextAfterLevel(const LevelData* levelData, int level) {
  return HasBonusAfter(level) ? kBonus : SceneForLevel(levelData, level);
}

const char* NextAfterBonus(const LevelData* levelData, int level) {
  // After a bonus, level 35 still leads to a level or boss scene, while 36 leads to the menu.
  return level > kLastLevelWithBonusRoute ? kMenu : SceneForLevel(levelData, level);
}

std::string Playable(const std::string& target, int /*level*/) {
  if (IsRegistered(target)) return target;
  eng::Log::Line("No scene \"" + target + "\" yet: that mode is not in the game");
  return "";
}

}  // namespace game::scene_routes
