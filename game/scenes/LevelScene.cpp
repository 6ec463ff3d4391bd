/*
 * Assembles the level-mode scene by running a fixed sequence of builders over one shared
 * LevelSceneContext. The manager is created first because the context is made from it. The player
 * and the interface are built before the contacts, which look up entities by name inside both. The
 * manager keeps the level data by address, so that data must outlive it.
 */
#include "game/scenes/LevelScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/levels/UserChainCollisionManager_Levels.h"
#include "game/levels/UserControl_Levels.h"
#include "game/play/FlailContactRules.h"
#include "game/scenes/MusicPlayerPart.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

const std::vector<std::string> kRandomHints = {
    "Hint : Hit chain of enemies.",
    "Hint : Guard your chain from all Opponents.",
    "Hint : Collecting Stars help you regain health.",
    "Hint : Collecting Boosters helps you to clear stage.",
};

GamePlayManager_Levels& BuildManager(eng::Scene& scene, const LevelData& levelData) {
  auto& manager = CreateModeManager<GamePlayManager_Levels>(scene, "GamePlayManager_Levels");
  manager.mLevelData = &levelData;
  manager.allRandomHints = kRandomHints;
  manager.intro2AnimName = "PlayerIntro2";
  return manager;
}

// The ball and the chain are dereferenced without a check, so BuildPlayer must have made both
// names under the player. The two interface lookups are optional: when one finds nothing, its
// field keeps its default.
void BuildContacts(LevelSceneContext& context) {
  eng::Entity& ball = *context.player->FindInDescendants("playerBall");
  auto& ballContact = ball.AddComponent<UserBallCollisionManager_Levels>();
  eng::Entity& chain = *context.player->FindInDescendants("chain");
  auto& chainContact = chain.AddComponent<UserChainCollisionManager_Levels>();
  BuildFlailContacts(context, ballContact, chainContact);
  if (eng::Entity* bar = context.canvas->FindInDescendants("healthBarGroup")) {
    ballContact.healthBarFHAnim = bar->GetComponent<eng::Animation>();
  }
  if (eng::Entity* firstKill = context.canvas->FindInDescendants("enemyFirstHitUIAnimObj")) {
    ballContact.enemyFirstHitUIAnimObj = firstKill;
  }
}

}  // namespace

void BuildLevelScene(eng::Scene& scene, const LevelData& levelData) {
  AddMusicPlayer(scene);
  GamePlayManager_Levels& manager = BuildManager(scene, levelData);
  LevelSceneContext context = LevelFlowContext(scene, levelData, manager);
  // BuildCrusherRig reads this pointer: when it is set, the rig starts hidden and is handed to the
  // manager.
  context.manager = &manager;
  BuildCameraRig(context);
  BuildBackground(context);
  BuildPlayer(context);
  BuildEnemies(context);
  BuildCrusherRig(context);
  BuildFinishLines(context);
  BuildInterface(context);
  BuildContacts(context);
  BuildPickups(context);
}

}  // namespace game
