#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/CrusherArt.h"
#include "game/art/EffectArt.h"
#include "game/crusher/ChainBreakManager.h"
#include "game/crusher/ChainPieceAnimator.h"
#include "game/crusher/CoinAdditionPoint.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/ConveyorLine.h"
#include "game/crusher/ConveyorLine2.h"
#include "game/crusher/CrusherInputPoint.h"
#include "game/crusher/CrusherInputPoint2.h"
#include "game/crusher/CrusherPlatesActivator.h"
#include "game/crusher/CrusherPositionManager.h"
#include "game/crusher/DiamondRewardManager.h"
#include "game/crusher/EndlessCoinPayout.h"
#include "game/crusher/NewCoin.h"
#include "game/crusher/NewCoinEndless.h"
#include "game/crusher/PathGenerator.h"
#include "game/crusher/PathTriggersState.h"
#include "game/endless/I_MoveAndRotatePauseEndless.h"
#include "game/foundation/I_MoveAndRotatePause.h"
#include "game/foundation/ToAndFroRotation.h"
#include "game/levels/Boundary.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/play/HitAudioManager.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

// The rig's layout, in the crusher's own frame: x to the right from the screen's left edge, z up from its bottom
// edge. Everything stays in the lowest tenth of the screen, drawn under the enemies and pickups.
constexpr glm::vec3 kHousingAt{0.7f, 0.0f, 0.8f};
constexpr glm::vec3 kMouthAt{0.7f, 0.0f, 1.45f};
constexpr glm::vec3 kInnerAt{0.7f, 0.0f, 0.75f};
constexpr float kPlatesZ = 1.02f;
constexpr float kPlatesFromX = 0.16f;
constexpr float kPlateStep = 0.12f;
constexpr glm::vec3 kConveyorAt{1.45f, 0.0f, 0.62f};
constexpr float kBeltLength = 2.0f;
constexpr int kStudsPerRun = 7;
constexpr glm::vec3 kCoinBoxAt{3.78f, 0.0f, 0.36f};
constexpr float kCoinRadius = 0.1f;
// Falling coins drop down the screen: the playfield's "down" is -z.
constexpr glm::vec3 kCoinGravity{0.0f, 0.0f, -9.81f};

constexpr float kPathDepth = -80.0f;
constexpr glm::vec3 kTileBoundary{PathGenerator::kTileSpacing, 10.0f, PathGenerator::kTileSpacing};

constexpr float kGemTurnSpeed = 40.0f;  // degrees per second
constexpr float kGemSwingSeconds = 1.5f;

constexpr int kHousingOrder = -20;
constexpr int kRollerOrder = -19;
constexpr int kPlateOrder = -18;
constexpr int kBeltOrder = -17;
constexpr int kStudOrder = -16;
constexpr int kCoinOrder = -13;
constexpr int kBoxOrder = -14;
constexpr int kCounterOrder = 5;

eng::AnimatorController RollerController() {
  eng::AnimationClip turn("RollerTurn", eng::WrapMode::Loop);
  turn.AddLocalEulerAngles("", {{0.0f, {0, 0, 0}}, {0.6f, {0, 180, 0}}, {1.2f, {0, 360, 0}}});
  eng::AnimatorController controller;
  controller.AddState("Turn", std::move(turn), 1.0f, true);
  return controller;
}

eng::Entity& Sprite(eng::Entity& parent, const std::string& name, glm::vec3 at, const eng::SpriteRef& sprite, int order,
                    glm::vec2 size = {}) {
  eng::Entity& e = CreateChild(parent, name, at);
  AddSprite(e, sprite, order, size);
  return e;
}

eng::Entity& Volume(eng::Entity& parent, const std::string& name, glm::vec3 at, glm::vec3 size) {
  eng::Entity& e = CreateChild(parent, name, at);
  e.AddComponent<eng::BoxCollider>(size);
  return e;
}

void BuildHousing(eng::Entity& crusher, const CrusherArt& art, CrusherPositionManager& place,
                  const CrusherSounds& sounds, eng::AudioSource& source) {
  Sprite(crusher, "housing", kHousingAt, art.housing, kHousingOrder);
  for (float x : {0.38f, 1.02f}) {
    eng::Entity& roller = Sprite(crusher, "roller", {x, 0.0f, 0.5f}, art.roller, kRollerOrder, {0.42f, 0.42f});
    place.allAnimators.emplace_back(roller.AddComponent<eng::Animator>(RollerController()));
  }
  eng::Entity& mouth = CreateChild(crusher, "CrusherInputPoint", kMouthAt);
  auto& input = mouth.AddComponent<CrusherInputPoint>();
  input.mAudSrc = &source;
  input.crushAudio = sounds.crush;
  CreateChild(crusher, "CrusherInputPoint2", kInnerAt).AddComponent<CrusherInputPoint2>();

  eng::Entity& plates = CreateChild(crusher, "plates");
  auto& activator = plates.AddComponent<CrusherPlatesActivator>();
  for (int i = 0; i < CrusherPlatesActivator::kPlateCount; ++i) {
    const glm::vec3 at{kPlatesFromX + kPlateStep * static_cast<float>(i), 0.0f, kPlatesZ};
    activator.allPlates.emplace_back(Sprite(plates, "plate" + std::to_string(i), at, art.plate, kPlateOrder));
  }
}

// The belt with its studs running along the top and back along the bottom, the line coins ride, the drop point
// at its end and where new coins appear.
eng::Entity& BuildConveyor(eng::Entity& crusher, const CrusherArt& art, bool endlessMode) {
  eng::Entity& conveyor = CreateChild(crusher, "conveyor", kConveyorAt);
  const float half = 0.5f * kBeltLength;
  Sprite(conveyor, "belt", {half, 0.0f, 0.0f}, art.belt, kBeltOrder, {kBeltLength + 0.2f, 0.3f});
  eng::Entity& topRun = CreateChild(conveyor, "topRun", {half, 0.0f, 0.06f});
  eng::Entity& bottomRun = CreateChild(conveyor, "bottomRun", {half, 0.0f, -0.08f});
  for (int i = 0; i < kStudsPerRun; ++i) {
    const float x = -half + kBeltLength * (static_cast<float>(i) + 0.5f) / kStudsPerRun;
    auto& top =
        Sprite(topRun, "stud", {x, 0.0f, 0.0f}, art.plate, kStudOrder, {0.1f, 0.1f}).AddComponent<ConveyorLine>();
    top.xPosLimit = half;
    top.IsEndlessMode = endlessMode;
    auto& back = Sprite(bottomRun, "stud", {-x, 0.0f, 0.0f}, art.plate, kStudOrder, {0.07f, 0.07f})
                     .AddComponent<ConveyorLine2>();
    back.xPosLimit = -half;
    back.IsEndlessMode = endlessMode;
  }
  // Deep volumes: a coin falls fast relative to the rig while the flow runs fast, and must not pass through.
  Volume(conveyor, "topLine", {half, 0.0f, -0.09f}, {kBeltLength, 20.0f, 0.3f}).SetTag("topLine");
  Volume(conveyor, "DropPoint", {kBeltLength + 0.12f, 0.0f, 0.08f}, {0.06f, 20.0f, 0.5f});
  CreateChild(conveyor, "coinDropPoint", {0.05f, 0.0f, 0.42f});
  return conveyor;
}

void BuildCoinBox(eng::Entity& crusher, const CrusherArt& art) {
  eng::Entity& box = Sprite(crusher, "coinBoxSprite", kCoinBoxAt, art.coinBox, kBoxOrder);
  Volume(box, "coinBox", {0.0f, 0.0f, -0.2f}, {0.7f, 20.0f, 0.4f}).SetTag("coinBox");
  AddCoinBoxGlint(box);
}

eng::Template CoinTemplate(const CrusherSounds& sounds, eng::Entity& counter, bool endlessMode) {
  const eng::SpriteRef sprite = GetCrusherArt().coin;
  return eng::Template{"coin", [=, point = eng::Weak<eng::Entity>(counter)](eng::Entity& root) {
                         auto& body = root.AddComponent<eng::Rigidbody>();
                         root.AddComponent<eng::SphereCollider>(kCoinRadius);
                         auto& source = root.AddComponent<eng::AudioSource>();
                         auto& coin = endlessMode ? root.AddComponent<NewCoinEndless>() : root.AddComponent<NewCoin>();
                         coin.mRb = &body;
                         coin.mAudSrc = &source;
                         coin.coinAudio = sounds.coinLand;
                         coin.diamondAddAudio = sounds.diamondAdd;
                         coin.additionPoint = point;
                         AddSprite(root, sprite, kCoinOrder, {0.24f, 0.24f});
                       }};
}

// The diamond counter in the upper right corner, where paid coins fly.
eng::Entity& BuildCoinCounter(LevelSceneContext& context, bool endlessMode) {
  eng::Entity& counter = CreateChild(*context.camera, "CoinAdditionPoint");
  counter.AddComponent<CoinAdditionPoint>();
  counter.AddComponent<DiamondRewardManager>();
  counter.AddComponent<eng::SphereCollider>(0.2f);
  eng::Entity& gem = CreateChild(counter, "gem");
  AddSprite(gem, GetEffectArt().diamonds.front(), kCounterOrder, {0.42f, 0.42f});
  // A slow rock to and fro about its upright axis, held while the game is paused.
  I_MoveAndRotate& turn = endlessMode ? static_cast<I_MoveAndRotate&>(gem.AddComponent<I_MoveAndRotatePauseEndless>())
                                      : gem.AddComponent<I_MoveAndRotatePause>();
  turn.rotationSpeed = {0.0f, 0.0f, kGemTurnSpeed};
  auto& swing = gem.AddComponent<ToAndFroRotation>();
  swing.mRotScr = &turn;
  swing.rotInvertTime = kGemSwingSeconds;
  return counter;
}

// Nine ground tiles kept in a block around the camera as it travels. The ground itself is drawn by the
// background, so the tiles carry only their boundaries; they lie far below the field, where nothing but the
// path's own volume meets them.
void BuildPath(LevelSceneContext& context) {
  eng::Entity& path = context.scene->CreateEntity("path");
  auto& triggers = path.AddComponent<PathTriggersState>();
  eng::Entity& traveller = CreateChild(*context.cameraRoot, "pathGenerator", {0.0f, kPathDepth, 0.0f});
  auto& volume = traveller.AddComponent<eng::BoxCollider>(glm::vec3(0.5f));
  auto& generator = traveller.AddComponent<PathGenerator>();
  generator.mCollider = &volume;
  for (int n = 1; n <= PathGenerator::kTileCount; ++n) {
    const int column = (n - 1) % 3 - 1;
    const int row = 1 - (n - 1) / 3;
    const glm::vec3 at{PathGenerator::kTileSpacing * static_cast<float>(column), kPathDepth,
                       PathGenerator::kTileSpacing * static_cast<float>(row)};
    eng::Entity& tile = CreateChild(path, "pathGroup" + std::to_string(n), at);
    eng::Entity& boundary = Volume(tile, "boundary", glm::vec3(0.0f), kTileBoundary);
    boundary.SetTag("path" + std::to_string(n) + "_boundary");
    boundary.AddComponent<Boundary>().mPathTriggerer = eng::Weak<eng::Component>(&triggers);
    triggers.allPathTriggers.emplace_back(boundary);
    generator.pathGroups[static_cast<std::size_t>(n - 1)] = tile;
  }
}

}  // namespace

void AddCrusherFlight(eng::Entity& breakObject, bool endlessMode) {
  auto& pieces = breakObject.AddComponent<ChainBreakManager>();
  pieces.parentObjTran = breakObject.parent();
  for (eng::Entity* child : breakObject.children()) {
    auto& piece = child->AddComponent<ChainPieceAnimator>();
    piece.initialPosition = child->transform().localPosition();
    piece.IsEndlessMode = endlessMode;
    pieces.allChainPiecesAnimator.emplace_back(piece);
  }
}

void AddHeadHitSound(eng::Entity& head, EnemyHeadKind kind, int currentMode) {
  auto& sound = head.AddComponent<HitAudioManager>();
  sound.objType = static_cast<HitAudioManager::ObjType>(static_cast<int>(kind));
  sound.currentMode = currentMode;
}

eng::Entity& BuildCrusherRig(LevelSceneContext& context, bool endlessMode) {
  if (eng::PhysicsWorld* physics = eng::PhysicsWorld::Find()) physics->SetGravity(kCoinGravity);
  BuildPath(context);
  const CrusherArt& art = GetCrusherArt();
  const CrusherSounds& sounds = GetCrusherSounds();
  eng::Entity& counter = BuildCoinCounter(context, endlessMode);

  // On the camera itself, so it keeps to its corner while the camera shakes.
  eng::Entity& crusher = CreateChild(*context.camera, "crusher");
  auto& place = crusher.AddComponent<CrusherPositionManager>();
  auto& source = crusher.AddComponent<eng::AudioSource>();
  BuildHousing(crusher, art, place, sounds, source);
  eng::Entity& conveyor = BuildConveyor(crusher, art, endlessMode);
  BuildCoinBox(crusher, art);

  auto& generator = crusher.AddComponent<CoinGenerator>();
  generator.coinPrefab = CoinTemplate(sounds, counter, endlessMode);
  generator.refTransform = conveyor.FindInDescendants("coinDropPoint");
  generator.mAudSrc = &source;
  generator.coinAudio = sounds.coinDrop;
  // An endless run has no completion: its coins are paid when the run ends.
  if (endlessMode) crusher.AddComponent<EndlessCoinPayout>().mCoinGenerator = &generator;

  // The player's own chain breaks into the crusher too, at the end of a run.
  if (eng::Entity* playerBreak = context.player ? context.player->FindInDescendants("breakAnimObj") : nullptr) {
    AddCrusherFlight(*playerBreak, endlessMode);
    AddLooseFlailParts(context);
  }
  // The level manager shows the crusher when play begins.
  if (context.manager) {
    crusher.SetActive(false);
    context.manager->crusher = &crusher;
  }
  return crusher;
}

}  // namespace game
