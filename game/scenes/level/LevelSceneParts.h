#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace eng {
class Button;
class SpriteRenderer;
class Text;
}  // namespace eng

namespace game {

struct LevelData;
class GamePlayManager_Levels;
class UserControl_Levels;
class BG_Gradient_Manager;

// What the parts of the level scene hand to each other while it is built.
struct LevelSceneContext {
  eng::Scene* scene = nullptr;
  const LevelData* levelData = nullptr;
  GamePlayManager_Levels* manager = nullptr;
  eng::Entity* cameraRoot = nullptr;
  eng::Entity* camera = nullptr;
  eng::Entity* player = nullptr;      // the moving pivot, with UserControl_Levels
  eng::Entity* playerBody = nullptr;  // carries the intro animation; carried out after stage 4
  eng::Entity* canvas = nullptr;
  eng::Entity* worldEffects = nullptr;
  BG_Gradient_Manager* bgColorManager = nullptr;
};

// Particle bursts of the level scene.
eng::Template MakeBurst(const std::string& name, const std::vector<eng::SpriteRef>& sprites, int count,
                        eng::Color start, eng::Color end, float size, float speed);

// World content.
void BuildCameraRig(LevelSceneContext& context);
void BuildBackground(LevelSceneContext& context);
void BuildPlayer(LevelSceneContext& context);
void BuildEnemies(LevelSceneContext& context);
void BuildFinishLines(LevelSceneContext& context);

// Interface content.
void BuildInterface(LevelSceneContext& context);
// The level-complete panel with the reward track, the treasure box and the skin pop-up.
eng::Entity& BuildLevelCompletePanel(LevelSceneContext& context);
// The rating request shown over the level-complete panel, with its RateUS_Manager.
eng::Entity& BuildRatePanel(LevelSceneContext& context);
// The offer of the levels after 30, with its UnlockLevel_Manager.
eng::Entity& BuildUnlockPanel(LevelSceneContext& context);
// The help overlays of the level-1 tutorial.
void BuildTutorial(LevelSceneContext& context);

// Pickups and hazards: their pools, the wave collectables, the timed stars and
// spiky objects, the destructive wave and the time bombs' start trigger. Needs
// the player, the camera and the interface.
void BuildPickups(LevelSceneContext& context);

// Small scene helpers.
eng::Entity& CreateChild(eng::Entity& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f));
// A world sprite on the entity; a zero size draws the sprite at its own world size.
eng::SpriteRenderer& AddSprite(eng::Entity& entity, const eng::SpriteRef& sprite, int order, glm::vec2 size = {});
// Hides the entity `seconds` after each time it is shown.
void HideAfterShown(eng::Entity& entity, float seconds);

}  // namespace game
