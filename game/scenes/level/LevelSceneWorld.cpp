/*
 * Assembles the world of a play scene: camera rig, tinted background, flail, enemy pool and finish
 * lines. The builders pass their results along in LevelSceneContext, so their order matters.
 * BuildCameraRig comes first, because the background and the flail read the camera and its root
 * from the context. BuildBackground then leaves the colour manager that BuildPlayer copies into
 * the stage trigger, and BuildEnemies comes after BuildPlayer because it looks that trigger up
 * under the player. Gameplay managers receive references to the finished entities, several of
 * which start inactive.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleBurst.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArt.h"
#include "game/art/BackgroundArt.h"
#include "game/art/EffectArt.h"
#include "game/art/EnemyArt.h"
#include "game/art/PlayerArt.h"
#include "game/art/UiArt.h"
#include "game/foundation/BG_Gradient.h"
#include "game/foundation/BG_Gradient_Manager.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/I_StateChanger.h"
#include "game/levels/CameraController.h"
#include "game/levels/EnemyPrefab.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelPickupPools.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/levels/StageTrigger.h"
#include "game/levels/UserBallCollisionManager_Levels.h"
#include "game/levels/UserChainCollisionManager_Levels.h"
#include "game/levels/UserControl_Levels.h"
#include "game/play/CoverCameraView.h"
#include "game/play/FlailControl.h"
#include "game/play/HitAudioManager.h"
#include "game/play/ModeManager.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

// Two consecutive waves of the table hold at most 25 enemies; a rise boost can
// bring the next wave in while the last one is still on its way out.
constexpr int kEnemyPoolSize = LevelPickupPools::kEnemies;
constexpr int kChainPieces = 6;
// Distance between the centres of neighbouring links. BuildChain puts the first one 0.45 from the
// pivot, so six links sit at 0.45 to 1.95, and kBallDistance comes to 0.55 + 6 * 0.3 + 0.2 = 2.55.
// Changing the count or the step moves the ball along with them.
constexpr float kChainStep = 0.3f;
// The ball sits clear of the last link, so the flail never touches itself.
constexpr float kBallDistance = 0.55f + kChainPieces * kChainStep + 0.2f;
constexpr float kPlayerStartZ = -3.0f;
// Behind every world sprite, and wide enough for any screen.
constexpr int kBackgroundOrder = -100;
// Suns and moons draw over the background at -100 and the washes at -99, yet behind the finish
// lines at -10 and the flail's positive orders.
constexpr int kSkyOrder = -90;

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A short hurt pulse: the target swells to 1.35 times its size and turns red by 0.08 s, then is
// back to normal at 0.3 s. Scale and colour share their key times so they peak together, and both
// end on the values they began with, so replaying the clip leaves nothing behind.
eng::AnimationClip HealthDecreaseClip() {
  eng::AnimationClip clip{"HealthDecrease Animation", eng::WrapMode::Once};
  clip.AddLocalScale("", {{0.0f, {1, 1, 1}}, {0.08f, {1.35f, 1.35f, 1.35f}}, {0.3f, {1, 1, 1}}})
      .AddColor("",
                {{0.0f, eng::Color::White()}, {0.08f, eng::Color::FromHex(0xFF5050FF)}, {0.3f, eng::Color::White()}});
  return clip;
}

// Plays when a run continues into the next level: the flail glides in from below.
eng::AnimationClip IntroClip(const std::string& name) {
  eng::AnimationClip clip{name, eng::WrapMode::Once};
  // The keys are local positions, so the clip moves its target relative to the parent and ends
  // exactly at the parent's origin.
  clip.AddLocalPosition("", {{0.0f, {0, 0, -6}}, {1.2f, {0, 0, 0}}});
  return clip;
}

// Hangs the links below the pivot along its negative y axis. The pieces carry colliders but no
// Rigidbody; the one on their parent serves them all, and being kinematic it follows the pivot's
// transform instead of being pushed by forces.
void BuildChain(eng::Entity& pivot, const eng::SpriteRef& link) {
  eng::Entity& chain = CreateChild(pivot, "chain");
  chain.AddComponent<eng::Rigidbody>().SetKinematic(true);
  chain.GetComponent<eng::Rigidbody>()->useGravity = false;
  for (int i = 0; i < kChainPieces; ++i) {
    const float along = 0.45f + kChainStep * static_cast<float>(i);
    eng::Entity& piece = CreateChild(chain, "chainPiece", {0.0f, -along, 0.0f});
    piece.SetTag("player_chain");
    // The collider is 0.255 long, shorter than the 0.3 step, so neighbouring links leave a gap of
    // 0.045. The sprite is 0.34 long, so the drawn links overlap and the chain looks unbroken.
    piece.AddComponent<eng::BoxCollider>().size = {0.16f, kChainStep * 0.85f, 0.4f};
    AddSprite(piece, link, 4, {0.16f, kChainStep + 0.04f}).color = kPlayerLinkTint;
  }
}

// Two soft washes over the background; each stage eases them to a new colour.
void BuildStageTints(LevelSceneContext& context, const BackgroundArt& art) {
  // The alphas stay between 0.10 and 0.18, so a wash tints the background without hiding it. Both
  // gradients get the same list.
  static const std::vector<eng::Color> kTints = {
      {1.0f, 0.55f, 0.35f, 0.18f}, {0.35f, 0.6f, 1.0f, 0.18f}, {0.5f, 1.0f, 0.6f, 0.16f}, {1.0f, 0.4f, 0.7f, 0.16f},
      {1.0f, 0.85f, 0.3f, 0.16f},  {0.6f, 0.4f, 1.0f, 0.18f},  {0.3f, 0.9f, 0.9f, 0.16f}, {1.0f, 0.3f, 0.3f, 0.14f},
      {0.8f, 0.8f, 0.8f, 0.10f},   {0.4f, 0.7f, 0.3f, 0.16f}};
  eng::Entity& holder = CreateChild(*context.cameraRoot, "bgColorManager");
  auto& manager = holder.AddComponent<BG_Gradient_Manager>();
  manager.colorChangeDelayInBothGradients = 0.6f;
  BG_Gradient* washes[2] = {};
  for (int i = 0; i < 2; ++i) {
    // One wash rises from the bottom of the screen, the other hangs from the top.
    eng::Entity& wash = CreateChild(holder, i == 0 ? "bgGradient1" : "bgGradient2", {0.0f, -4.5f, 0.0f});
    eng::SpriteRenderer& renderer = AddSprite(wash, art.newBgFade, kBackgroundOrder + 1, {16.0f, 14.4f});
    renderer.flipY = i == 1;
    // Starts fully transparent, so the background shows untinted until a stage colour is applied.
    renderer.color = eng::Color::Clear();
    // Must follow AddSprite, since CoverTheView takes the renderer's current size as its base
    // size.
    CoverTheView(context, renderer);
    auto& gradient = wash.AddComponent<BG_Gradient>();
    gradient.mSpriteRend = &renderer;
    gradient.allColors = kTints;
    washes[i] = &gradient;
  }
  manager.mBg_1_Color = washes[0];
  manager.mBg_2_Color = washes[1];
  context.bgColorManager = &manager;
}

}  // namespace

// Draws a two-row checkerboard: sixteen columns of 32 pixels fill the 512 width, and two rows of
// 16 fill the height of 32. The second row swaps the colours, so column 0 is white then dark and
// column 1 dark then white.
eng::SpriteRef FinishLineSprite() {
  eng::VectorArt art(512, 32);
  for (int i = 0; i < 16; ++i) {
    const eng::Color tile = i % 2 == 0 ? eng::Color::White() : eng::Color::FromHex(0x20242CFF);
    art.RoundedRect(static_cast<float>(i) * 32.0f, 0, 32, 16, 0, tile);
    art.RoundedRect(static_cast<float>(i) * 32.0f, 16, 32, 16, 0,
                    i % 2 == 0 ? eng::Color::FromHex(0x20242CFF) : eng::Color::White());
  }
  return art.ToSprite("finish_line", 64);
}

// Returns the new renderer so that callers can set its colour or material, or keep its address,
// straight from the call.
eng::SpriteRenderer& AddSprite(eng::Entity& entity, const eng::SpriteRef& sprite, int order, glm::vec2 size) {
  auto& renderer = entity.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.order = order;
  renderer.size = size;
  return renderer;
}

eng::Entity& CreateChild(eng::Entity& parent, const std::string& name, glm::vec3 localPosition) {
  eng::Entity& child = parent.scene().CreateEntity(name, &parent);
  child.transform().SetLocalPosition(localPosition);
  return child;
}

void HideAfterShown(eng::Entity& entity, float seconds) {
  auto& changer = entity.AddComponent<I_StateChanger>();
  changer.action = I_StateChanger::Action::DeactivateOnEnable;
  changer.timeDelay = seconds;
  changer.targetObject = &entity;
}

// Returns a recipe, not a live effect: the burst is configured when the template's function runs
// on a root entity. The lambda captures by value because that happens after these arguments are
// gone. With size 0.35 and speed 5, particles shrink to 0.07 and leave at speeds from 2 to 5. An
// empty sprite list gives a null sprite; otherwise the first one is used.
eng::Template MakeBurst(const std::string& name, const std::vector<eng::SpriteRef>& sprites, int count,
                        eng::Color start, eng::Color end, float size, float speed) {
  const eng::SpriteRef sprite = sprites.empty() ? nullptr : sprites.front();
  return eng::Template{name, [=](eng::Entity& root) {
                         auto& burst = root.AddComponent<eng::ParticleBurst>();
                         burst.sprite = sprite;
                         burst.count = count;
                         burst.startColor = start;
                         burst.endColor = end;
                         burst.startSize = size;
                         burst.endSize = size * 0.2f;
                         burst.speedRange = {speed * 0.4f, speed};
                         burst.sortingOrder = 20;
                         burst.playOnEnable = true;
                         burst.destroyWhenDone = true;
                       }};
}

// The one manager fills both the mode and the flow slot. The manager field is not set here, and
// BuildPlayer, BuildEnemies and BuildFinishLines dereference it, so a scene that uses those must
// set it first. The context holds plain pointers, so its sources must outlive it.
LevelSceneContext LevelFlowContext(eng::Scene& scene, const LevelData& levelData, LevelFlowManager& manager) {
  LevelSceneContext context;
  context.scene = &scene;
  context.levelData = &levelData;
  context.mode = &manager;
  context.flow = &manager;
  return context;
}

// The mover goes on the root and the shake on the camera below it, so travel and shake act on
// separate transforms. An empty addMover selects CameraController. Whatever is parented to the
// root, such as the background and the reset line, travels with the view.
void BuildCameraRig(LevelSceneContext& context, const std::function<void(eng::Entity&)>& addMover) {
  eng::Entity& root = context.scene->CreateEntity("cameraRoot");
  if (addMover) {
    addMover(root);
  } else {
    root.AddComponent<CameraController>();
  }
  // The playfield below the HUD band shows the world a screen without the band would.
  constexpr float kOpenHalfHeight = 7.0f;
  eng::Entity& camera = CreateChild(root, "Main Camera", {0.0f, 10.0f, play_layout::FramedLift(kOpenHalfHeight)});
  auto& lens = camera.AddComponent<eng::Camera>();
  lens.backgroundColor = eng::Color::FromHex(0x10141CFF);
  lens.orthographicSize = play_layout::FramedHalfHeight(kOpenHalfHeight);
  camera.AddComponent<I_CameraShake>();
  // Enemies that leave the bottom of the screen return to their pool here.
  eng::Entity& resetLine = CreateChild(root, "npcResetLine", {0.0f, 0.0f, -10.5f});
  // The line sits 10.5 behind the root and is one unit deep, so its near edge is at -10. It is 100
  // tall, so an enemy's height above or below the field makes no difference.
  resetLine.SetTag("npc_reset");
  resetLine.AddComponent<eng::BoxCollider>().size = {40.0f, 100.0f, 1.0f};
  context.cameraRoot = &root;
  context.camera = &camera;
  context.worldEffects = &context.scene->CreateEntity("worldEffects");
}

// Expects the background to share the camera's parent space, because it copies the camera's local
// z to centre the sprite under the lens; x and y are kept. BuildCameraRig must have run.
void CoverTheView(LevelSceneContext& context, eng::SpriteRenderer& background) {
  eng::Transform& t = background.transform();
  const glm::vec3 at = t.localPosition();
  t.SetLocalPosition({at.x, at.y, context.camera->transform().localPosition().z});
  auto& cover = background.entity().AddComponent<game::CoverCameraView>();
  cover.camera = context.camera->GetComponent<eng::Camera>();
  cover.sprite = background;
  cover.baseSize = background.size;
  // The shake can move the camera by up to kMaxOffset, so the sprite reaches that far past the
  // view plus 0.25 to keep its edges out of sight.
  cover.overscan = I_CameraShake::kMaxOffset + 0.25f;
}

// Layers are stacked by height as well as by draw order: backgrounds at y -5, washes at -4.5, suns
// and moons at -4. The first entries of allBgSprites and allNewBgSprites are used without a check,
// so neither list may be empty.
void BuildBackground(LevelSceneContext& context) {
  const BackgroundArt& art = GetBackgroundArt();
  LevelFlowManager& manager = *context.flow;
  eng::Entity& first = CreateChild(*context.cameraRoot, "bgSprite", {0.0f, -5.0f, 0.0f});
  manager.bgSpriteRenderer = &AddSprite(first, art.allBgSprites.front(), kBackgroundOrder, {16.0f, 14.4f});
  eng::Entity& second = CreateChild(*context.cameraRoot, "bgNewSprite", {0.0f, -5.0f, 0.0f});
  eng::SpriteRenderer& secondRenderer =
      AddSprite(second, art.allNewBgSprites.front(), kBackgroundOrder, {16.0f, 14.4f});
  // The manager and the second renderer share this material, so a change made through the manager
  // shows on that sprite and not on the first.
  manager.bgMat = std::make_shared<eng::Material>();
  manager.bgMat->name = "bgMat";
  secondRenderer.material = manager.bgMat;
  manager.bgNewSpriteRenderer = &secondRenderer;
  CoverTheView(context, *manager.bgSpriteRenderer);
  CoverTheView(context, secondRenderer);
  manager.allBgSprites = art.allBgSprites;
  manager.allNewBgSprites = art.allNewBgSprites;
  manager.allNewBgColors = art.allNewBgColors;
  BuildStageTints(context, art);
  for (const eng::SpriteRef& sun : art.suns) {
    // Faint, so the sky never reads as something to catch or dodge.
    eng::Entity& e = CreateChild(*context.cameraRoot, "sun", {2.6f, -4.0f, 4.4f});
    AddSprite(e, sun, kSkyOrder, {1.6f, 1.6f}).color = {1.0f, 1.0f, 1.0f, 0.45f};
    // Suns and moons start hidden and are handed over in the order of the art lists, so an index
    // into the manager's list matches the index of the art.
    e.SetActive(false);
    manager.allSunObjs.emplace_back(e);
  }
  for (const eng::SpriteRef& moon : art.moons) {
    eng::Entity& e = CreateChild(*context.cameraRoot, "moon", {-2.6f, -4.0f, 4.4f});
    AddSprite(e, moon, kSkyOrder, {1.3f, 1.3f}).color = {1.0f, 1.0f, 1.0f, 0.45f};
    e.SetActive(false);
    manager.allMoonObjs.emplace_back(e);
  }
}

// Needs the camera rig, whose root and shake it hands to the control. The visible parts hang from
// a body entity below the player, so an animation can shift the flail locally while the player
// itself keeps its place. Draw orders run glow 3, chain 4, ball 6, hub 7, shield 8.
eng::Entity& BuildPlayerFlail(LevelSceneContext& context, eng::Entity& player, FlailControl& control) {
  const PlayerArt& art = GetPlayerArt();
  const UiArt& ui = GetUiArt();
  const EffectArt& effects = GetEffectArt();
  ModeManager& mode = *context.mode;
  control.cameraRoot = context.cameraRoot;
  control.mCameraShakerScript = context.camera->GetComponent<I_CameraShake>();
  control.pDestroyParticle =
      MakeBurst("pDestroyParticle", effects.shards, 16, eng::Color::White(), {1, 1, 1, 0}, 0.35f, 5.0f);

  eng::Entity& body = CreateChild(player, "playerBody");
  AddSprite(CreateChild(body, "pivotGlow"), art.glow, 3, {0.95f, 0.95f});
  AddSprite(CreateChild(body, "pivotHub"), art.pivot, 7, {0.45f, 0.45f});

  // The pivot's z axis points out of the playfield, so turning about it sweeps the flail over the field.
  eng::Entity& pivot = CreateChild(body, "mPivot");
  pivot.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  control.mPivot = &pivot;
  BuildChain(pivot, art.chainSkins.front());

  // The last link's collider ends near 2.08 from the pivot and the ball, with radius 0.36, begins
  // at 2.19, which leaves about 0.11 between them.
  eng::Entity& ball = CreateChild(pivot, "playerBall", {0.0f, -kBallDistance, 0.0f});
  ball.SetTag("player_ball");
  // A body of its own: the ball's contacts are the ball's, the links' the chain's.
  ball.AddComponent<eng::Rigidbody>().SetKinematic(true);
  ball.GetComponent<eng::Rigidbody>()->useGravity = false;
  ball.AddComponent<eng::SphereCollider>().radius = 0.36f;
  AddSprite(CreateChild(ball, "ballGlow"), art.glow, 3, {1.45f, 1.45f});
  mode.playerDiscRenderer = &AddSprite(ball, art.ballSkins.front(), 6, {0.8f, 0.8f});
  mode.allDiscSprites = art.ballSkins;

  eng::Entity& shield = CreateChild(body, "healthFreezeSheild");
  AddSprite(shield, ui.shield, 8, {2.2f, 2.2f}).color = {1, 1, 1, 0.8f};
  shield.SetActive(false);
  control.healthFreezeSheild = &shield;

  eng::Entity& breakAnim = CreateChild(body, "breakAnimObj");
  // At most five shards, and at most two per sprite: one sprite gives two shards, three or more
  // give five. With no sprites the loop does not run, which also keeps the modulo below from
  // dividing by zero. The x offsets go from -0.6 to 0.6, with every other shard raised by 0.2 in
  // z.
  for (int i = 0; i < 5 && i < static_cast<int>(effects.shards.size() * 2); ++i) {
    eng::Entity& shard =
        CreateChild(breakAnim, "shard", {0.3f * static_cast<float>(i - 2), 0.0f, 0.2f * static_cast<float>(i % 2)});
    AddSprite(shard, effects.shards[static_cast<std::size_t>(i) % effects.shards.size()], 6, {0.3f, 0.3f});
  }
  breakAnim.SetActive(false);
  control.breakAnimObj = &breakAnim;

  mode.playerRootObj = &player;
  // Later builders find the flail's parts through these two, so they are set before the body is
  // returned.
  context.player = &player;
  context.playerBody = &body;
  return body;
}

// Run after BuildPlayerFlail, since the ball is looked up by name under context.player and used
// without a null check. Neither animation plays by itself; the manager and the control each
// receive a pointer to theirs.
void AddPlayerAnimations(LevelSceneContext& context, eng::Entity& body, LevelFlailControl& control) {
  LevelFlowManager& flow = *context.flow;
  // The intro clip carries the flail in, and out of the level at its end.
  auto& intro = body.AddComponent<eng::Animation>();
  intro.playAutomatically = false;
  intro.AddClip(IntroClip(flow.intro2AnimName));
  flow.mPlayerAnim = &intro;

  // The pulse sits on the ball, apart from the intro on the body, so one can play without
  // disturbing the other. The ball's glow is its child and swells with it.
  eng::Entity& ball = *context.player->FindInDescendants("playerBall");
  auto& hurt = ball.AddComponent<eng::Animation>();
  hurt.playAutomatically = false;
  hurt.AddClip(HealthDecreaseClip());
  control.playerDiscSpriteAnim = &hurt;
}

// Run after BuildBackground, because the colour manager's pointer is copied into the trigger here
// and would not be updated later. The trigger hangs from the player and not from the body, so the
// intro slide does not carry it across a finish line.
void BuildPlayer(LevelSceneContext& context) {
  GamePlayManager_Levels& manager = *context.manager;
  auto& control = BuildLevelFlowPlayer<UserControl_Levels>(context, kPlayerStartZ);
  control.lives = UserControl_Levels::kMaxLives;
  control.mGameManager = &manager;
  eng::Entity& player = *context.player;

  // Moves up with the player and meets the finish lines.
  eng::Entity& stageTrigger = CreateChild(player, "stageTrigger");
  stageTrigger.AddComponent<eng::BoxCollider>().size = {0.4f, 1.0f, 0.4f};
  auto& stage = stageTrigger.AddComponent<StageTrigger>();
  stage.mPlayerControl = &control;
  stage.mBgColorManager = context.bgColorManager;
}

void BuildEnemies(LevelSceneContext& context) {
  const EnemyArt& art = GetEnemyArt();
  EnemySetup setup;
  setup.levelData = context.levelData;
  setup.player = context.player;
  setup.lookAtTarget = context.player;
  setup.onBreakObject = [](eng::Entity& breakObject) { AddCrusherFlight(breakObject, false); };
  setup.onHead = [](eng::Entity& head, EnemyHeadKind kind) {
    AddHeadHitSound(head, kind, HitAudioManager::kLevelMode);
  };
  const int level = GamePlayManager_Levels::LevelToPlay();
  // With no level data, or a level the table lacks, the weapon list is empty and the pool is still
  // requested at full size.
  const std::vector<int> weapons = context.levelData && context.levelData->HasLevel(level)
                                       ? WeaponsInPlayAtOnce(context.levelData->Level(level), kEnemyPoolSize)
                                       : std::vector<int>{};
  const std::vector<eng::Entity*> pool = BuildEnemyPool(*context.scene, art, setup, kEnemyPoolSize, weapons);

  eng::Entity& managerEntity = context.scene->CreateEntity("npcManager");
  auto& spawner = managerEntity.AddComponent<NPC_Manager_Levels>();
  spawner.mLevelData = context.levelData;
  for (eng::Entity* enemy : pool) spawner.allNPCs.emplace_back(*enemy);
  // The spawner's entity stays inactive once it holds its pool, and the manager gets it in that
  // state.
  managerEntity.SetActive(false);
  context.manager->npcManager = &managerEntity;
  // Relies on BuildPlayer having made the stageTrigger entity; the lookup is not checked, only the
  // component on it.
  if (auto* trigger = context.player->FindInDescendants("stageTrigger")->GetComponent<StageTrigger>()) {
    trigger->mNpcManager = &spawner;
  }
}

void BuildFinishLines(LevelSceneContext& context) {
  // Static, so the sprite is drawn on the first call and reused by later ones, and the four lines
  // share it.
  static const eng::SpriteRef sprite = FinishLineSprite();
  // Index k - 1 belongs to stage k, so stage 3's line is tagged stageClear_3 and stored in
  // stage3FinishLine. The array holds addresses of the manager's own fields, so filling it fills
  // them.
  eng::Weak<eng::Entity>* lines[] = {&context.manager->stage1FinishLine, &context.manager->stage2FinishLine,
                                     &context.manager->stage3FinishLine, &context.manager->stage4FinishLine};
  for (int k = 1; k <= 4; ++k) {
    eng::Entity& line = context.scene->CreateEntity("stage" + std::to_string(k) + "FinishLine");
    line.SetTag("stageClear_" + std::to_string(k));
    // Tall, so it meets the player's trigger whatever the line's depth below the field.
    line.AddComponent<eng::BoxCollider>().size = {40.0f, 100.0f, 0.3f};
    AddSprite(line, sprite, -10, {16.0f, 0.5f});
    *lines[k - 1] = &line;
  }
}

}  // namespace game
