#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/art/EnemyArt.h"

namespace game {

struct LevelData;
class EnemyFlail;
class EnemyWeaponPool;
struct EnemyWeapon;

// The kind of head an enemy weapon ends in, in the order of the head hit sounds.
enum class EnemyHeadKind { SpikeBall = 0, HammerHead = 1, BatHead = 2, Axe = 3, Knife = 4 };

// What one pooled enemy needs from its scene.
struct EnemySetup {
  const LevelData* levelData = nullptr;
  eng::Entity* player = nullptr;        // the player's pivot
  eng::Entity* lookAtTarget = nullptr;  // aim point of movers heading for the player
  std::string name = "NPC";

  // Called once for each break object (the entity "OnDestroy" shows), e.g. to add the pieces' flight to the
  // crusher. Its children are the pieces.
  std::function<void(eng::Entity& breakObject)> onBreakObject;
  // Called once for each weapon head (tagged "npc_ball"), e.g. to add its hit sound.
  std::function<void(eng::Entity& head, EnemyHeadKind kind)> onHead;
  // Another mode's enemy behaviour, added to the root in place of the level one; such an enemy carries the
  // shared weapon kinds only. Its reset volume is given to addResetVolume.
  std::function<EnemyFlail&(eng::Entity& root)> addBehaviour;
  std::function<void(eng::Entity& volume, EnemyFlail& behaviour)> addResetVolume;
};

// Names of the entities of an enemy tree, for scene code and tests.
namespace enemy_parts {
inline constexpr const char* kChild = "npc_child";
inline constexpr const char* kSwing = "SwingAnimator";  // carries the Animator; local rotation (90, -90, 0)
inline constexpr const char* kPivot = "mPivot";         // child of kSwing; turns the weapon in the playfield
inline constexpr const char* kResetVolume = "ResetVolume";
inline constexpr const char* kBreakObject = "BreakObject";
inline constexpr const char* kEnemyTag = "npc";             // the enemy root's tag, for counts of live enemies
inline constexpr const char* kWeaponPool = "EnemyWeapons";  // the inactive root the weapons wait under
}  // namespace enemy_parts

// Weapon kinds the setup's enemies know: all of them for the level enemy, the shared ones for other modes.
int EnemyKindCount(const EnemySetup& setup);

// One inactive weapon of `kind` (named as the weapon kinds are) under `holder`: chain variants, stacked and round
// header heads, break objects, trigger volumes ("npc_chain" on one volume along each chain and on every rod,
// "npc_ball" on every head) and the selectors that dress it.
EnemyWeapon BuildEnemyWeapon(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup, eng::Entity& holder,
                             int kind);

// The scene's weapon pool, on an inactive root entity named enemy_parts::kWeaponPool, holding
// weaponsPerKind[kind - 1] weapons of each kind to begin with; it builds more when a kind runs out.
EnemyWeaponPool& BuildEnemyWeaponPool(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup,
                                      const std::vector<int>& weaponsPerKind);

// Builds one inactive pooled enemy as a scene root (the contact rules act on the root of the touched piece):
// NPC_AI_Levels (or setup.addBehaviour) on the root, the swing animator with its eight clips, the pivot that takes
// the weapon borrowed from `weapons` on each spawn, and the volume the reset line meets.
eng::Entity& BuildEnemy(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup, EnemyWeaponPool& weapons);
// An enemy with a weapon pool of its own, one weapon of every kind it knows.
eng::Entity& BuildEnemy(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup);

// `count` enemies named setup.name + " (i)", in pool order, sharing one weapon pool built first (see
// BuildEnemyWeaponPool).
std::vector<eng::Entity*> BuildEnemyPool(eng::Scene& scene, const EnemyArt& art, const EnemySetup& setup, int count,
                                         const std::vector<int>& weaponsPerKind);

}  // namespace game
