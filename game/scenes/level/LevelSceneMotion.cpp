// The small motion behaviours the play scenes place on their content: the broken flail's loose parts, the coin
// box's glint, the endless sky's star dust, the typed tutorial line, the tutorial arrow's tracking, the boss's
// sway and the camera zoom keeper.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/art/EffectArt.h"
#include "game/art/PlayerArt.h"
#include "game/crusher/BallRagdoll.h"
#include "game/crusher/ChainPieceController.h"
#include "game/foundation/BackgroundGridManager.h"
#include "game/foundation/BgAnimSpeedController.h"
#include "game/foundation/CameraZoomManager.h"
#include "game/foundation/I_DestroyTimed.h"
#include "game/foundation/I_EnableAnim.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "game/foundation/I_NullParent.h"
#include "game/foundation/I_RightLeft.h"
#include "game/foundation/I_TypeWriterEffect.h"
#include "game/foundation/TutorialArrowPosition.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

// The loose parts roll off the screen and are gone before a revived player could break again. They keep moving
// while the revive offer holds the game: the breaking flail is the defeat's own picture.
constexpr float kLoosePartSeconds = 3.0f;
constexpr int kLoosePartOrder = 6;

constexpr int kGlintOrder = -12;

constexpr int kStarsPerTile = 36;
constexpr float kSkyHalfWidth = 4.6f;
constexpr int kStarDustOrder = -99;
constexpr float kSkyDriftSeconds = 24.0f;

eng::Entity& LoosePart(eng::Entity& breakObject, const std::string& name, const eng::SpriteRef& sprite,
                       glm::vec2 size) {
  eng::Entity& part = CreateChild(breakObject, name);
  AddSprite(part, sprite, kLoosePartOrder, size);
  part.AddComponent<I_DestroyTimed>().timeDelay = kLoosePartSeconds;
  return part;
}

// A glint that pulses over the coin box; each box starts it after its own short wait.
eng::AnimatorController GlintController() {
  eng::AnimationClip pulse("CoinBoxGlint", eng::WrapMode::Loop);
  pulse.AddLocalScale("", {{0.0f, {0.4f, 0.4f, 0.4f}}, {0.5f, {1.0f, 1.0f, 1.0f}}, {1.0f, {0.4f, 0.4f, 0.4f}}});
  eng::AnimatorController controller;
  controller.AddState("Glint", std::move(pulse), 1.0f, true);
  return controller;
}

// A fixed scatter of faint stars along one tile, the same every run.
eng::SpriteRenderer* FillStarTile(eng::Entity& tile, const eng::SpriteRef& star) {
  eng::SpriteRenderer* first = nullptr;
  unsigned seed = 0x9E3779B9u;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kStarsPerTile; ++i) {
    const float x = (next() * 2.0f - 1.0f) * kSkyHalfWidth;
    const float z = (next() - 0.5f) * BackgroundGridManager::kTileLength;
    const float size = 0.06f + 0.1f * next();
    eng::SpriteRenderer& sprite =
        AddSprite(CreateChild(tile, "starDust", {x, 0.0f, z}), star, kStarDustOrder, {size, size});
    sprite.color = {1.0f, 1.0f, 1.0f, 0.35f};
    if (!first) first = &sprite;
  }
  return first;
}

}  // namespace

void AddLooseFlailParts(LevelSceneContext& context) {
  eng::Entity* breakObject = context.player ? context.player->FindInDescendants("breakAnimObj") : nullptr;
  if (!breakObject) return;
  const PlayerArt& art = GetPlayerArt();

  eng::Entity& ball = LoosePart(*breakObject, "lostBall", art.ballSkins.front(), {0.8f, 0.8f});
  ball.AddComponent<BallRagdoll>().mMotionScript = &ball.AddComponent<I_MoveAndRotate>();

  eng::Entity& hub = LoosePart(*breakObject, "brokenHub", art.pivot, {0.45f, 0.45f});
  hub.AddComponent<I_NullParent>();
  auto& drift = hub.AddComponent<ChainPieceController>();
  drift.mMotionScript = &hub.AddComponent<I_MoveAndRotate>();
  drift.rotate = true;
  drift.translate = true;
}

void AddCoinBoxGlint(eng::Entity& coinBox) {
  eng::Entity& glint = CreateChild(coinBox, "coinBoxGlint", {0.22f, 0.0f, 0.12f});
  const EffectArt& effects = GetEffectArt();
  AddSprite(glint, effects.sparks.back(), kGlintOrder, {0.28f, 0.28f});
  auto& animator = glint.AddComponent<eng::Animator>(GlintController());
  animator.SetEnabled(false);
  glint.AddComponent<I_EnableAnim>().mAnim = &animator;
}

void AddEndlessSkyMotion(LevelSceneContext& context, eng::Entity& sky) {
  // The sky's tint drifts at a pace set by the climb.
  if (auto* renderer = sky.GetComponent<eng::SpriteRenderer>()) {
    const eng::Color base = renderer->color;
    eng::AnimationClip drift("BG_Grad Animation", eng::WrapMode::Loop);
    drift.AddColor("", {{0.0f, base},
                        {0.5f * kSkyDriftSeconds, {base.r * 0.7f, base.g * 0.75f, base.b, base.a}},
                        {kSkyDriftSeconds, base}});
    auto& animation = sky.AddComponent<eng::Animation>();
    animation.clip = drift.name;
    animation.AddClip(std::move(drift));
    sky.AddComponent<BgAnimSpeedController>().mAnim = &animation;
  }

  // Two tiles of star dust fixed in the world leapfrog each other ahead of the camera.
  const eng::SpriteRef star = GetEffectArt().sparks.front();
  eng::Entity& dust = context.scene->CreateEntity("starDust");
  auto& grid = CreateChild(*context.cameraRoot, "bgGrid").AddComponent<BackgroundGridManager>();
  eng::Entity& first = CreateChild(dust, "bgTex_1", {0.0f, -4.0f, 0.0f});
  eng::Entity& second = CreateChild(dust, "bgTex_2", {0.0f, -4.0f, BackgroundGridManager::kTileLength});
  grid.bgTex_1 = &first;
  grid.bgTex_2 = &second;
  grid.tex1 = FillStarTile(first, star);
  grid.tex2 = FillStarTile(second, star);
}

void AddTypedLine(eng::Text& line, float charactersPerSecond) {
  auto& typing = line.entity().AddComponent<I_TypeWriterEffect>();
  typing.mTextField = &line;
  typing.textContent = line.text;
  typing.typingSpeed = charactersPerSecond;
}

void AddArrowTracker(eng::Entity& arrow, eng::Entity* npc) { arrow.AddComponent<TutorialArrowPosition>().NPC = npc; }

void AddBossSway(eng::Entity& body) {
  auto& sway = body.AddComponent<I_RightLeft>();
  sway.moveValue = 0.3f;
  sway.speed = 0.2f;
}

void AddCameraZoomKeeper(eng::Scene& scene, eng::Camera* camera) {
  eng::Entity& keeper = scene.CreateEntity("cameraZoomManager");
  keeper.AddComponent<CameraZoomManager>().mCam = camera;
}

}  // namespace game
