#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "game/levels/EnemyPrefab.h"

namespace eng {
class Button;
class Camera;
class SpriteRenderer;
class Text;
}  // namespace eng

namespace game {

struct LevelData;
struct UiArt;
class BG_Gradient_Manager;
class BlackHole;
class DestructiveWave;
class PowerDownMover;
class FlailContactRules;
class FlailControl;
class GamePlayManager_Levels;
class HealthBarManager;
class LevelFlailControl;
class LevelFlowManager;
class MessagePlace;
class ModeManager;
class ReviveOffer;
class UserControl_Levels;

// What the parts of a play scene hand to each other while it is built. The level scene's parts fill the level
// manager; the parts every play scene shares (camera, flail, panels, contacts) fill the mode's manager.
struct LevelSceneContext {
  eng::Scene* scene = nullptr;
  const LevelData* levelData = nullptr;
  // The level scene's manager; null in the other play scenes.
  GamePlayManager_Levels* manager = nullptr;
  // The scene's game manager, whatever its mode.
  ModeManager* mode = nullptr;
  // The manager of a scene that plays a level number (level, boss, bonus); null in endless mode.
  LevelFlowManager* flow = nullptr;
  eng::Entity* cameraRoot = nullptr;
  eng::Entity* camera = nullptr;
  eng::Entity* player = nullptr;      // the moving pivot, with UserControl_Levels
  eng::Entity* playerBody = nullptr;  // carries the intro animation; carried out after stage 4
  eng::Entity* canvas = nullptr;
  eng::Entity* worldEffects = nullptr;
  BG_Gradient_Manager* bgColorManager = nullptr;
};

// The context of a scene that plays a level number, around its manager.
LevelSceneContext LevelFlowContext(eng::Scene& scene, const LevelData& levelData, LevelFlowManager& manager);

// Particle bursts of the level scene.
eng::Template MakeBurst(const std::string& name, const std::vector<eng::SpriteRef>& sprites, int count,
                        eng::Color start, eng::Color end, float size, float speed);

// World content.
// The camera's mover comes from `addMover` (the CameraController of level and endless mode when none is given).
void BuildCameraRig(LevelSceneContext& context, const std::function<void(eng::Entity&)>& addMover = {});
// The chequered band of a finish line.
eng::SpriteRef FinishLineSprite();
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

// --- Parts every play scene shares.

// The play screen's layout, in canvas reference pixels measured down from the top. The HUD has a band of its
// own across the top; its lowest row is the message place. The camera frames the playfield below the band, so
// enemies, pickups and finish lines come in under the band's edge, and the ball never reaches the messages.
namespace play_layout {
inline constexpr float kHudBandHeight = 300.0f;
inline constexpr float kHudRowOne = 55.0f;   // centre of the first row: score, level, kills, pause
inline constexpr float kHudRowTwo = 135.0f;  // centre of the second row: time, health, total
inline constexpr float kMessageRowTop = 195.0f;
inline constexpr float kMessageRowHeight = 100.0f;
inline constexpr float kPauseButtonSize = 110.0f;
// The pause button hangs from the top-right corner; HUD texts keep left of kHudTextRightEdge (from the right).
inline constexpr float kPauseButtonInset = 20.0f;
inline constexpr float kHudTextRightEdge = kPauseButtonSize + kPauseButtonInset + 40.0f;
// The centre of the message place, from the canvas's centre (for widgets anchored there).
inline constexpr float MessageCentreFromMiddle() { return 960.0f - kMessageRowTop - kMessageRowHeight * 0.5f; }
// The camera's half-height and its lift above the camera root so that the playfield below the band shows as much
// of the world as a screen without a band (half-height `openHalfHeight`).
float FramedHalfHeight(float openHalfHeight);
float FramedLift(float openHalfHeight);
}  // namespace play_layout

// Keeps a background sprite under the camera root centred on the camera's view and covering it in any window
// shape and through any camera shake.
void CoverTheView(LevelSceneContext& context, eng::SpriteRenderer& background);
// The HUD band across the top of `panel` (drawn first, behind the numbers).
eng::Entity& BuildHudBand(eng::Entity& panel);
// A HUD number with its caption in front of it; returns the number. `at` is the caption's left edge from the
// canvas's top left (anchor {0, 1}) or its right edge from the top right (anchor {1, 1}).
eng::Text& HudNumber(eng::Entity& panel, const std::string& name, const std::string& caption, const std::string& text,
                     glm::vec2 anchor, glm::vec2 at, float captionWidth, float numberWidth);
// A HUD number under a small caption, both centred on `at` (anchor {0.5, 1}) or right-aligned to it (anchor
// {1, 1}); narrower than HudNumber, for the first row's middle.
eng::Text& StackedHudNumber(eng::Entity& panel, const std::string& name, const std::string& caption,
                            const std::string& text, glm::vec2 anchor, glm::vec2 at, float width);
// The pause button in its corner of the band.
eng::Button& BuildHudPauseButton(eng::Entity& panel, const UiArt& art, std::function<void()> onClick);
// The message place on `canvas`, with the hint line; the scene's messages are added to it as they are built.
MessagePlace& BuildMessagePlace(eng::Entity& canvas, eng::Text& hint);
// The hint line in the message place.
eng::Text& BuildHintLine(eng::Entity& panel);
// Places a message's root (anchored at the canvas's centre) in the message place, at most `width` wide.
void PlaceInMessageRow(eng::Entity& message, float width);
// The player's flail under `player`: body, pivot hub, spinning pivot with chain and ball, shield and break pieces,
// wired to `control` and to the mode's ball skins. Returns the body.
eng::Entity& BuildPlayerFlail(LevelSceneContext& context, eng::Entity& player, FlailControl& control);
// The bar's manager comes from `addBar` (the level's HealthBarManager when none is given).
eng::Entity& BuildHealthBar(eng::Entity& panel, const UiArt& art, HealthBarManager*& out,
                            const std::function<HealthBarManager&(eng::Entity&)>& addBar = {});
// The intro glide (carried out of the level at its end) on the flail's body and the hurt pulse on its ball.
void AddPlayerAnimations(LevelSceneContext& context, eng::Entity& body, LevelFlailControl& control);
// "ENDLESS MODE UNLOCKED!" on a level's complete panel.
eng::Entity& BuildEndlessMessage(eng::Entity& panel, const UiArt& art);
eng::AnimatorController ScorePopController();
// The milestone message and the praise bubble of every third kill.
void BuildMessages(LevelSceneContext& context, const UiArt& art, FlailControl& control);
eng::Entity& BuildRevivePanel(eng::Entity& canvas, const UiArt& art,
                              const std::function<ReviveOffer&(eng::Entity&)>& addOffer);
eng::Entity& BuildLoadingPanel(eng::Entity& canvas, const UiArt& art, ModeManager& mode);
struct PauseActions {
  std::function<void()> resume;
  std::function<void()> replay;
  std::function<void()> menu;
};
eng::Entity& BuildPausePanel(eng::Entity& canvas, const UiArt& art, ModeManager& mode, FlailControl& control,
                             const PauseActions& actions);
// A result row: its caption on the left half, its number on the right.
eng::Text& CaptionedRow(eng::Entity& panel, const std::string& name, const std::string& caption,
                        const std::string& text, float y);
// The game over's total, counted up by TotalScoreAnimator.
eng::Text& BuildTotalScore(eng::Entity& panel, glm::vec2 at);
// The button and head-hit sounds of the mode's manager.
void WireModeSounds(ModeManager& mode);
// The ball's and chain's contact rules on the player's flail, with their effects and sounds.
void BuildFlailContacts(LevelSceneContext& context, FlailContactRules& ball, FlailContactRules& chain);
// The ball's alone, for a mode whose chain takes nothing.
void BuildBallContacts(LevelSceneContext& context, FlailContactRules& ball);

// The crusher in the lower left corner with its plates, conveyor and coin box, the coin generator and the diamond
// counter the coins fly to at the payout, and the path's tiles; the player's chain-break pieces fly into it. In the
// level scene the manager shows it when play begins; elsewhere it runs from the start. Needs the camera rig and the
// player.
eng::Entity& BuildCrusherRig(LevelSceneContext& context, bool endlessMode = false);
// For EnemySetup::onBreakObject: the break object's pieces fly into the crusher.
void AddCrusherFlight(eng::Entity& breakObject, bool endlessMode);
// For EnemySetup::onHead: the head's hit sound, played by the manager of `currentMode` (HitAudioManager's modes).
void AddHeadHitSound(eng::Entity& head, EnemyHeadKind kind, int currentMode);

// Motion behaviours on the scenes' content.
// The player's break object also throws off the ball, rolling away, and the pivot hub, drifting; both go for good.
void AddLooseFlailParts(LevelSceneContext& context);
// A glint over the coin box that starts after a short random wait.
void AddCoinBoxGlint(eng::Entity& coinBox);
// The endless sky's tint drifting at the climb's pace, and star dust that leapfrogs ahead of the camera.
void AddEndlessSkyMotion(LevelSceneContext& context, eng::Entity& sky);
// The line's own text typed out from the moment it is first shown.
void AddTypedLine(eng::Text& line, float charactersPerSecond);
// Logs where `npc` is on the screen while the arrow is shown.
void AddArrowTracker(eng::Entity& arrow, eng::Entity* npc);
// A slow sway from side to side that holds while the boss game is paused.
void AddBossSway(eng::Entity& body);
// The one camera zoom keeper of the run, kept across scenes.
void AddCameraZoomKeeper(eng::Scene& scene, eng::Camera* camera);

// The pickup and hazard pools every play scene holds, and the components that differ by mode.
struct PickupPools {
  using Pool = std::vector<eng::Weak<eng::Entity>>;
  Pool powerBoosters;
  Pool waveBoosters;
  Pool bombs;
  Pool digitTimeBombs;
  Pool needleTimeBombs;
  Pool blackHoles;
  Pool stars;
  Pool spikyObjects;
};
struct PickupKit {
  std::function<BlackHole&(eng::Entity& root)> addBlackHole;
  std::function<PowerDownMover&(eng::Entity& root)> addMover;
  std::function<DestructiveWave&(eng::Entity& sphere)> addWave;
};
// Builds the pools (with the time bombs' start trigger, the return line and the pickups report).
PickupPools BuildPickupPools(LevelSceneContext& context, const PickupKit& kit);
// The destructive wave the wave booster sets off around the player.
DestructiveWave& BuildDestructiveWave(LevelSceneContext& context, const PickupKit& kit);

// Pickups and hazards: their pools, the wave collectables, the timed stars and
// spiky objects, the destructive wave and the time bombs' start trigger. Needs
// the player, the camera and the interface.
void BuildPickups(LevelSceneContext& context);

// A mode's manager on an entity of its own, with its effect source and the button and head-hit sounds.
template <class M>
M& CreateModeManager(eng::Scene& scene, const std::string& name) {
  eng::Entity& entity = scene.CreateEntity(name);
  M& manager = entity.AddComponent<M>();
  manager.mAudSrc = &entity.AddComponent<eng::AudioSource>();
  WireModeSounds(manager);
  return manager;
}

// The player of a scene that plays a level number: the pivot at `startZ` below the camera with the control C,
// its flail, and the intro and hurt clips. The caller gives the control its manager and health.
template <class C>
C& BuildLevelFlowPlayer(LevelSceneContext& context, float startZ) {
  eng::Entity& player = context.scene->CreateEntity("Player");
  player.SetTag("Player");
  player.transform().SetPosition({0.0f, 0.0f, startZ});
  C& control = player.AddComponent<C>();
  eng::Entity& body = BuildPlayerFlail(context, player, control);
  AddPlayerAnimations(context, body, control);
  return control;
}

// Small scene helpers.
eng::Entity& CreateChild(eng::Entity& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f));
// A world sprite on the entity; a zero size draws the sprite at its own world size.
eng::SpriteRenderer& AddSprite(eng::Entity& entity, const eng::SpriteRef& sprite, int order, glm::vec2 size = {});
// Hides the entity `seconds` after each time it is shown.
void HideAfterShown(eng::Entity& entity, float seconds);

}  // namespace game
