/*
 * Builds the pickups and hazards of a play scene as pools of inactive entities and wires them to
 * the components that bring them into play. BuildPickups chooses the level scene's component types
 * through a PickupKit, has BuildPickupPools make the pools, then hands them to the collectables
 * manager and the power-ups controller. The destructive wave is no pool but a single object
 * carried by the player. Camera, player and interface must exist beforehand, because the builders
 * look up their components and named children. Pools hold weak handles, so they never keep an
 * entity alive; the scene owns it.
 */
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/PickupArt.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "game/foundation/I_SfxPlayController.h"
#include "game/levels/CollectablesManager_Levels.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelPickupPools.h"
#include "game/levels/StageTrigger.h"
#include "game/levels/UserControl_Levels.h"
#include "game/pickups/BlackHoleManager.h"
#include "game/pickups/BombSpriteSelector.h"
#include "game/pickups/DestructiveWave.h"
#include "game/pickups/DestructiveWaveManager.h"
#include "game/pickups/ObjsTriggerCheck.h"
#include "game/pickups/Pick_Bomb.h"
#include "game/pickups/PickupsReport.h"
#include "game/pickups/PowerDownMover.h"
#include "game/pickups/PowerUpOutBoundCheck.h"
#include "game/pickups/PowerUpsController.h"
#include "game/pickups/Power_Booster.h"
#include "game/pickups/TimeBomb2Manager.h"
#include "game/pickups/TimeBombCountStarter.h"
#include "game/pickups/TimeBombManager.h"
#include "game/pickups/Wave_Booster.h"
#include "game/play/FlailContactRules.h"
#include "game/play/FlailControl.h"
#include "game/play/MessagePlace.h"
#include "game/play/ModeManager.h"
#include "game/scenes/level/LevelSceneParts.h"

namespace game {
namespace {

// Pickups sit under the enemies' heads and over the background.
constexpr int kPickupOrder = 1;
// The layers are stacked relative to these two orders: blast range 0, pickups 1, bomb shells and
// swirl 2, digits, needle and black hole core 3, the swallowed disc's copy 4, the wave 5.
constexpr int kHazardOrder = 2;
// Sets both the collider's radius and half the drawn ring's size, so what the player sees stays
// equal to what the bomb reaches.
constexpr float kTimeBombRange = 1.7f;
// Together with the trigger's radius of 0.5 and its lead of 3, an unscaled bomb straight ahead is
// touched when it is 3 + 0.5 + 0.7 = 4.2 from the player, well before the blast range of 1.7.
constexpr float kTimeBombStartRadius = 0.7f;
// The start trigger runs this far ahead of the player, so a bomb starts counting before the player arrives.
constexpr float kStartTriggerLead = 3.0f;
constexpr float kBlackHoleRadius = 0.55f;
// Spiky objects use this radius too, since BuildHealthPickups makes both kinds.
constexpr float kStarRadius = 0.4f;

using Pool = PickupPools::Pool;

// Pickups are scene roots: the contact rules take a touched pickup out of play through its root.
eng::Entity& CreatePickupRoot(eng::Scene& scene, const std::string& name) {
  eng::Entity& root = scene.CreateEntity(name);
  // Hidden at once, so the components and children that the builders add afterwards join an
  // inactive root, and the pickup stays out of play until something shows it.
  root.SetActive(false);
  return root;
}

// One row variant: its sprite and a box as wide as the row, tagged for the contact rules.
eng::Entity& AddRowVariant(eng::Entity& parent, const std::string& name, const eng::SpriteRef& sprite, int width,
                           const std::string& tag) {
  // The width counts from 1 and picks kRowWidths[width - 1], so width 1 reads the first entry.
  // There is no range check: an art list with more widths than the table has entries would read
  // past its end.
  eng::Entity& variant = CreateChild(parent, name);
  variant.SetTag(tag);
  AddSprite(variant, sprite, kPickupOrder);
  // The box is as wide as the row but only 80% of its depth, so a touch needs slightly more
  // overlap along z than the row's full depth would.
  variant.AddComponent<eng::BoxCollider>().size = {PickupArt::kRowWidths[static_cast<std::size_t>(width - 1)], 1.0f,
                                                   PickupArt::kRowDepth * 0.8f};
  variant.SetActive(false);
  return variant;
}

// Every type of a row look as a child, each holding its widths; the look shows one of them.
void AddRowVariants(eng::Entity& root, TypeAndWidthLook& look,
                    const std::vector<std::vector<eng::SpriteRef>>& spritesByType, const std::string& tag) {
  // Sized before the loop so that allSizes[t] is valid in it and lines up with allTypes[t], even
  // for a type without widths.
  look.allSizes.resize(spritesByType.size());
  for (std::size_t t = 0; t < spritesByType.size(); ++t) {
    eng::Entity& type = CreateChild(root, "type_" + std::to_string(t + 1));
    look.allTypes.emplace_back(type);
    for (std::size_t w = 0; w < spritesByType[t].size(); ++w) {
      // Names count from 1 and indices from 0: allSizes[0][2] is the entity width_3 under type_1.
      eng::Entity& width =
          AddRowVariant(type, "width_" + std::to_string(w + 1), spritesByType[t][w], static_cast<int>(w + 1), tag);
      look.allSizes[t].emplace_back(width);
    }
    // Both the type and its widths start hidden, so the look has to activate one of each before
    // anything of the row can be seen.
    type.SetActive(false);
  }
}

// Look is the pickup's own component and must derive from TypeAndWidthLook, because AddRowVariants
// fills it through that base. Each root gets all variants up front, so a reused pickup can change
// its look without creating entities.
template <class Look>
Pool BuildRowPool(eng::Scene& scene, const std::string& name, int count,
                  const std::vector<std::vector<eng::SpriteRef>>& sprites, const std::string& tag) {
  Pool pool;
  for (int i = 0; i < count; ++i) {
    eng::Entity& root = CreatePickupRoot(scene, name + "_" + std::to_string(i));
    AddRowVariants(root, root.AddComponent<Look>(), sprites, tag);
    pool.emplace_back(root);
  }
  return pool;
}

Pool BuildBombs(eng::Scene& scene, const PickupArt& art) {
  Pool pool = BuildRowPool<Pick_Bomb>(scene, "bombPickUp", LevelPickupPools::kBombs, art.bombs, "pick_bomb");
  // The handles are dereferenced without a check because BuildRowPool has just created these
  // roots. The spark hangs from the root, not from a variant, so it shows with whichever type and
  // width is chosen.
  for (const eng::Weak<eng::Entity>& bomb : pool) {
    // A lit fuse over the row, a different spark each time the bomb comes in.
    eng::Entity& spark = CreateChild(*bomb.Get(), "fuseSpark", {0.0f, 0.0f, 0.45f});
    auto& selector = spark.AddComponent<BombSpriteSelector>();
    // The first spark is only the starting picture; the list must not be empty, as front() needs
    // an element.
    selector.mSpriteRenderer = &AddSprite(spark, art.bombSparks.front(), kPickupOrder + 1);
    selector.allBombSprites = art.bombSparks;
  }
  return pool;
}

// What the bombs of both kinds have in common, prepared once by BuildPickupPools: the camera's
// shaker and one template for the blast.
struct TimeBombSetup {
  I_CameraShake* shaker = nullptr;
  eng::Template blast;
};

// Takes the base class, so digit and needle bombs get the same settings from one place. Each bomb
// receives an audio source of its own, which lets several count down without sharing one.
void SetUpTimeBomb(TimeBomb& bomb, const TimeBombSetup& setup) {
  bomb.mCameraShakerScript = setup.shaker;
  bomb.bombPickParticle = setup.blast;
  bomb.isRotating = true;
  bomb.currentMode = TimeBomb::kLevelMode;
  bomb.mAudSrc = &bomb.entity().AddComponent<eng::AudioSource>();
  bomb.bombBeepAudio = GetGameSounds().bombBeep;
}

// The bomb's own volume is its blast range; the start volume is a child of its own.
eng::Entity& TimeBombBody(eng::Scene& scene, const std::string& name, const PickupArt& art) {
  eng::Entity& root = CreatePickupRoot(scene, name);
  root.SetTag("timeBomb");
  // The ring is drawn 2 * 1.7 = 3.4 across to match this radius, one order below the pickups so
  // that it doesn't cover them.
  root.AddComponent<eng::SphereCollider>().radius = kTimeBombRange;
  AddSprite(root, art.blastRange, kPickupOrder - 1, glm::vec2(2.0f * kTimeBombRange));
  return root;
}

// Gives the bomb a second, smaller volume on a child, apart from the blast range on the root. The
// type number and the Bomb class must name the same kind, since the starter holds a separate
// pointer for each.
template <class Bomb>
void AddStartVolume(eng::Entity& root, Bomb& bomb, int type) {
  eng::Entity& start = CreateChild(root, "startVolume");
  start.AddComponent<eng::SphereCollider>().radius = kTimeBombStartRadius;
  auto& starter = start.AddComponent<TimeBombCountStarter>();
  starter.timeBombType = type;
  // Resolved at compile time, because the two pointers have different types. Every class other
  // than TimeBombManager takes the second branch, so a third kind of bomb would need a branch
  // here.
  if constexpr (std::is_same_v<Bomb, TimeBombManager>) {
    starter.mTBM1 = &bomb;
  } else {
    starter.mTBM2 = &bomb;
  }
}

Pool BuildDigitTimeBombs(eng::Scene& scene, const PickupArt& art, const TimeBombSetup& setup) {
  Pool pool;
  for (int i = 0; i < LevelPickupPools::kDigitTimeBombs; ++i) {
    eng::Entity& root = TimeBombBody(scene, "timeBombType1_" + std::to_string(i), art);
    auto& bomb = root.AddComponent<TimeBombManager>();
    SetUpTimeBomb(bomb, setup);
    // Shell and timer face hang from this inner object, so the bomb can turn them without turning
    // the root, its colliders or the start volume.
    eng::Entity& inner = CreateChild(root, "internalRotObj");
    AddSprite(inner, art.timeBombShell, kHazardOrder);
    eng::Entity& face = CreateChild(inner, "timer");
    // The display starts on the last digit sprite; the whole set goes to the bomb, which can swap
    // the picture through this renderer.
    bomb.timerRend = &AddSprite(face, art.timeBombDigits.back(), kHazardOrder + 1);
    bomb.counterValues = art.timeBombDigits;
    bomb.internalRotObj = &inner;
    AddStartVolume(root, bomb, TimeBombCountStarter::kDigitBomb);
    pool.emplace_back(root);
  }
  return pool;
}

Pool BuildNeedleTimeBombs(eng::Scene& scene, const PickupArt& art, const TimeBombSetup& setup) {
  Pool pool;
  for (int i = 0; i < LevelPickupPools::kNeedleTimeBombs; ++i) {
    eng::Entity& root = TimeBombBody(scene, "timeBombType2_" + std::to_string(i), art);
    auto& bomb = root.AddComponent<TimeBomb2Manager>();
    SetUpTimeBomb(bomb, setup);
    eng::Entity& inner = CreateChild(root, "internalRotObj");
    AddSprite(inner, art.clockBombShell, kHazardOrder);
    // The dial's z axis points out of the playfield, so the needle's z rotation turns it over the face.
    eng::Entity& dial = CreateChild(inner, "dial");
    dial.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    // The needle is a child of the tilted dial instead of carrying the tilt itself, so its own
    // local rotation starts at zero and can be set as a plain angle.
    eng::Entity& needle = CreateChild(dial, "clockNeedle");
    AddSprite(needle, art.clockNeedle, kHazardOrder + 1);
    bomb.clockNeedle = &needle;
    bomb.internalRotObj = &inner;
    AddStartVolume(root, bomb, TimeBombCountStarter::kNeedleBomb);
    pool.emplace_back(root);
  }
  return pool;
}

// The playfield lies in x and z, so a spin about y turns a sprite within it. The sign gives the
// direction: 120 makes a full turn in 3 s, and -30 takes 12 s the other way.
I_MoveAndRotate& AddSpin(eng::Entity& entity, float degreesPerSecond) {
  auto& spin = entity.AddComponent<I_MoveAndRotate>();
  spin.rotationSpeed = {0.0f, degreesPerSecond, 0.0f};
  return spin;
}

Pool BuildBlackHoles(LevelSceneContext& context, const PickupArt& art, const PickupKit& kit) {
  ModeManager& manager = *context.mode;
  Pool pool;
  for (int i = 0; i < LevelPickupPools::kBlackHoles; ++i) {
    eng::Entity& root = CreatePickupRoot(*context.scene, "blackHole_" + std::to_string(i));
    // The kit decides the concrete class, and the wiring below goes through the base BlackHole so
    // that it serves every mode.
    BlackHole& hole = kit.addBlackHole(root);
    hole.mCameraShakerScript = context.camera->GetComponent<I_CameraShake>();
    hole.mPlayer = context.player;

    // The swirl turns with the hole's parent rotator, the core with the hole's own spin.
    eng::Entity& swirl = CreateChild(root, "swirl");
    AddSprite(swirl, art.blackHoleSwirl, kHazardOrder);
    hole.mParentRot = &AddSpin(swirl, -30.0f);
    // Only the core carries the tag and the collider, so contact begins at its radius of 0.55;
    // swirl and alert are pictures without a collider.
    eng::Entity& core = CreateChild(root, "core");
    core.SetTag("blackHole");
    AddSprite(core, art.blackHoleCore, kHazardOrder + 1);
    core.AddComponent<eng::SphereCollider>().radius = kBlackHoleRadius;
    hole.mRotatorScript = &AddSpin(core, 120.0f);

    eng::Entity& alert = CreateChild(root, "alertObj");
    AddSprite(alert, art.blackHoleAlert, kHazardOrder - 1);
    hole.mAlertRot = &AddSpin(alert, 30.0f);
    alert.SetActive(false);
    // alertObj belongs to BlackHoleManager alone, hence the cast. With another class from the kit
    // the alert still exists and is reached through mAlertRot.
    if (auto* levelHole = dynamic_cast<BlackHoleManager*>(&hole)) levelHole->alertObj = &alert;

    // The copy has two levels: the outer entity is shown or hidden as a whole, and the inner one
    // carries the disc sprite so that it can turn on its own.
    eng::Entity& copy = CreateChild(root, "playerGO_Obj");
    eng::Entity& copyRot = CreateChild(copy, "playGO_rot");
    // Takes the first ball skin as a starting picture, so the manager's allDiscSprites must be
    // filled before the pools are built; front() on an empty list is undefined.
    hole.playerDiscRenderer = &AddSprite(copyRot, manager.allDiscSprites.front(), kHazardOrder + 2, {0.8f, 0.8f});
    hole.playGO_rot = &copyRot;
    hole.playerGO_Obj = &copy;
    copy.SetActive(false);
    pool.emplace_back(root);
  }
  return pool;
}

// Stars and spiky objects: the collider is a child, since furniture takes them out through the parent.
Pool BuildHealthPickups(eng::Scene& scene, const std::string& name, int count, const eng::SpriteRef& sprite,
                        const std::string& tag, float spin, glm::vec3 drift, const PickupKit& kit) {
  Pool pool;
  for (int i = 0; i < count; ++i) {
    eng::Entity& root = CreatePickupRoot(scene, name + "_" + std::to_string(i));
    root.AddComponent<PowerUpOutBoundCheck>();
    // A zero drift means no mover at all, so the stars keep their place in the world while the
    // spiky objects move.
    if (drift != glm::vec3(0.0f)) kit.addMover(root).translationSpeed = drift;
    eng::Entity& body = CreateChild(root, "body");
    body.SetTag(tag);
    AddSprite(body, sprite, kPickupOrder);
    body.AddComponent<eng::SphereCollider>().radius = kStarRadius;
    AddSpin(body, spin);
    pool.emplace_back(root);
  }
  return pool;
}

}  // namespace

// Must run after the player has its FlailControl, which is read without a check, and after that
// control has its camera shaker, because the pointer is copied here once.
DestructiveWave& BuildDestructiveWave(LevelSceneContext& context, const PickupKit& kit) {
  const PickupArt& art = GetPickupArt();
  FlailControl& control = *context.player->GetComponent<FlailControl>();
  eng::Entity& waveRoot = CreateChild(*context.player, "destructiveWave");
  auto& grower = waveRoot.AddComponent<DestructiveWaveManager>();
  grower.mCamera = context.camera;
  grower.mPlayer = context.player;

  eng::Entity& sphere = CreateChild(waveRoot, "waveSphere");
  // The sprite is 2 across and the collider's radius is 1, so picture and reach match at the start
  // and stay matched when the sphere is scaled.
  AddSprite(sphere, art.waveSphere, kHazardOrder + 3, {2.0f, 2.0f});
  auto& volume = sphere.AddComponent<eng::SphereCollider>();
  volume.radius = 1.0f;
  grower.mWave = &sphere;
  grower.mCollider = &volume;

  DestructiveWave& killer = kit.addWave(sphere);
  killer.mPlayerControl = &control;
  killer.mCameraShakerScript = control.mCameraShakerScript;
  // The wave's kills look like the flail's own: the chain's burst and the shared three-kill star.
  if (eng::Entity* chain = context.player->FindInDescendants("chain")) {
    if (const auto* rules = chain->GetComponent<FlailContactRules>()) {
      killer.npcDestroyParticle = rules->npcDestroyParticle;
      killer.star_3Kills = rules->star_3Kills;
    }
  }
  // On the wave's root, so the source is live when the sphere's first activation plays through it.
  killer.mAudSrc = &waveRoot.AddComponent<eng::AudioSource>();
  // The wave plays at full scale, so the source itself follows the effect volume, set each time it rolls out.
  auto& effectVolume = waveRoot.AddComponent<I_SfxPlayController>();
  effectVolume.processAt = I_SfxPlayController::ProcessAt::onEnable;
  effectVolume.mAudSrc = killer.mAudSrc;
  killer.npcKillAudios = GetGameSounds().enemyKills;
  killer.wavePassingAudio = GetGameSounds().wavePassing;

  // Hidden only when all the wiring is done. The control receives the root, not the sphere, so
  // activating that one entity also wakes the grower and the volume setting.
  waveRoot.SetActive(false);
  control.destructiveWave = &waveRoot;
  return killer;
}

namespace {

// Travels ahead of the player and starts the time bombs it reaches.
void BuildTimeBombStartTrigger(LevelSceneContext& context) {
  // As a child of the player it keeps its lead of 3 along z without any code moving it. Its tag is
  // what tells a start volume's contact apart from the player's own.
  eng::Entity& trigger = CreateChild(*context.player, "timeBombStartTrigger", {0.0f, 0.0f, kStartTriggerLead});
  trigger.SetTag("timeBombStartTrigger");
  trigger.AddComponent<eng::SphereCollider>().radius = 0.5f;
}

eng::Entity& BuildBombWarning(LevelSceneContext& context) {
  // The interface must have been built, since gamePlayPanel is looked up by name and dereferenced.
  eng::Entity& panel = *context.canvas->FindInDescendants("gamePlayPanel");
  eng::Panel& banner = eng::UiFactory::CreatePanel(panel, "bombWarning", {0.55f, 0.05f, 0.05f, 0.85f});
  PlaceInMessageRow(banner.entity(), 1040);
  eng::Text& title =
      eng::UiFactory::CreateText(banner.entity(), "title", "WATCH OUT!", 42.0f, eng::Color::FromHex(0xFFD54AFF));
  eng::UiRect::Of(title).Place({0.5f, 1.0f}, {0, -2}, {1000, 50});
  eng::Text& line =
      eng::UiFactory::CreateText(banner.entity(), "line", "Bombs ahead: keep ball and chain clear", 30.0f);
  eng::UiRect::Of(line).Place({0.5f, 0.0f}, {0, 4}, {1000, 42});
  // Starts hidden, and HideAfterShown takes it away 2.5 s after each showing, so whoever shows it
  // need not hide it again.
  banner.entity().SetActive(false);
  HideAfterShown(banner.entity(), 2.5f);
  if (auto* place = context.canvas->GetComponent<MessagePlace>()) place->AddShownEntity(banner.entity());
  return banner.entity();
}

// Receives the six pools that belong to the level's rows and hazards; stars and spiky objects go
// to the power-ups controller instead. The level manager and the player's stage trigger are both
// pointed at the new manager, so it can be reached from either.
void BuildCollectablesManager(LevelSceneContext& context, const PickupPools& pools) {
  eng::Entity& holder = context.scene->CreateEntity("collectablesManager");
  auto& collectables = holder.AddComponent<CollectablesManager_Levels>();
  collectables.allPowerBoosters = pools.powerBoosters;
  collectables.allWaveBoosters = pools.waveBoosters;
  collectables.allBombPickUps = pools.bombs;
  collectables.allTimeBombPickUpsType1 = pools.digitTimeBombs;
  collectables.allTimeBombPickUpsType2 = pools.needleTimeBombs;
  collectables.allBlackHolePickUps = pools.blackHoles;
  collectables.cameraT = context.cameraRoot;
  collectables.mLevelData = context.levelData;
  collectables.bombWarning = &BuildBombWarning(context);
  context.manager->mCollectabelsScript = &collectables;
  // The player must already have a stageTrigger child, which is dereferenced at once; the
  // StageTrigger component on it is optional.
  if (auto* trigger = context.player->FindInDescendants("stageTrigger")->GetComponent<StageTrigger>()) {
    trigger->mCollectablesManager = &collectables;
  }
}

PowerUpsController& BuildPowerUpsController(LevelSceneContext& context, const PickupPools& pools) {
  eng::Entity& holder = context.scene->CreateEntity("powerUpsController");
  auto& controller = holder.AddComponent<PowerUpsController>();
  controller.player = context.player;
  controller.allPowerIncreaseColletables = pools.stars;
  controller.allPowerDecreaseColletables = pools.spikyObjects;
  context.manager->mPowerUpsScript = &controller;
  return controller;
}

// The spawners start with play: the start button also sets their intervals going.
void StartSpawnersWithPlay(LevelSceneContext& context, PowerUpsController& controller) {
  eng::Entity* startEntity = context.canvas->FindInDescendants("startButton");
  eng::Button* start = startEntity ? startEntity->GetComponent<eng::Button>() : nullptr;
  if (!start) return;
  eng::Weak<PowerUpsController> handle(controller);
  // The earlier handler is copied into the new one before the assignment replaces it, and runs
  // first, so play has begun by the time the collectables come in. Assigning without this copy
  // would drop the button's original action. The weak handle covers a controller that is already
  // gone.
  start->onClick = [previous = start->onClick, handle] {
    if (previous) previous();
    if (PowerUpsController* live = handle.Get()) live->InstantiateInitialCollectables();
  };
}

// The line under the screen that returns enemies to their pool also takes pickups out of play.
void ReturnPickupsAtTheBottom(LevelSceneContext& context) {
  if (eng::Entity* line = context.cameraRoot->FindInDescendants("npcResetLine")) line->AddComponent<ObjsTriggerCheck>();
}

void TrackForReport(eng::Scene& scene, const PickupPools& pools) {
  auto& report = scene.CreateEntity("pickupsReport").AddComponent<PickupsReport>();
  // The list is written out by hand, so a pool added to PickupPools is left out of the report
  // until it is named here too.
  for (const Pool* pool : {&pools.powerBoosters, &pools.waveBoosters, &pools.bombs, &pools.digitTimeBombs,
                           &pools.needleTimeBombs, &pools.blackHoles, &pools.stars, &pools.spikyObjects}) {
    report.tracked.insert(report.tracked.end(), pool->begin(), pool->end());
  }
}

}  // namespace

PickupPools BuildPickupPools(LevelSceneContext& context, const PickupKit& kit) {
  const PickupArt& art = GetPickupArt();
  eng::Scene& scene = *context.scene;
  TimeBombSetup bombSetup;
  bombSetup.shaker = context.camera->GetComponent<I_CameraShake>();
  // One burst serves all time bombs of both kinds. Its end colour has an alpha of 0, so the orange
  // particles fade out instead of vanishing.
  bombSetup.blast = MakeBurst("bombPickParticle", GetEffectArt().dust, 28, eng::Color::FromHex(0xFF9A3CFF),
                              {0.3f, 0.3f, 0.3f, 0}, 0.7f, 7.0f);

  PickupPools pools;
  pools.powerBoosters = BuildRowPool<Power_Booster>(scene, "powerBooster", LevelPickupPools::kPowerBoosters,
                                                    art.powerBoosters, "pick_power");
  pools.waveBoosters = BuildRowPool<Wave_Booster>(scene, "waveBooster", LevelPickupPools::kWaveBoosters,
                                                  art.waveBoosters, "pick_waveBooster");
  pools.bombs = BuildBombs(scene, art);
  pools.digitTimeBombs = BuildDigitTimeBombs(scene, art, bombSetup);
  pools.needleTimeBombs = BuildNeedleTimeBombs(scene, art, bombSetup);
  pools.blackHoles = BuildBlackHoles(context, art, kit);
  pools.stars =
      BuildHealthPickups(scene, "star", LevelPickupPools::kStars, art.star, "plus_power", 90.0f, glm::vec3(0.0f), kit);
  // Spiky objects spin against the stars' direction and faster, and drift 0.6 towards negative z,
  // which is towards the player, since ahead is positive z.
  pools.spikyObjects = BuildHealthPickups(scene, "spikyObject", LevelPickupPools::kSpikyObjects, art.spikyObject,
                                          "minus_power", -140.0f, {0.0f, 0.0f, -0.6f}, kit);
  BuildTimeBombStartTrigger(context);
  ReturnPickupsAtTheBottom(context);
  // Comes after the last pool is filled, because the report takes the handles as they are at this
  // point.
  TrackForReport(scene, pools);
  return pools;
}

void BuildPickups(LevelSceneContext& context) {
  // These three functions are the level scene's choice of classes. Another mode can pass its own
  // kit to BuildPickupPools and BuildDestructiveWave and skip the level managers that follow here.
  PickupKit kit;
  kit.addBlackHole = [](eng::Entity& root) -> BlackHole& { return root.AddComponent<BlackHoleManager>(); };
  kit.addMover = [](eng::Entity& root) -> PowerDownMover& { return root.AddComponent<PowerDownMover>(); };
  kit.addWave = [](eng::Entity& sphere) -> DestructiveWave& { return sphere.AddComponent<DestructiveWave>(); };
  const PickupPools pools = BuildPickupPools(context, kit);
  BuildDestructiveWave(context, kit);
  BuildCollectablesManager(context, pools);
  // The controller is built first, as the argument, and then tied to the start button, which must
  // already have its own handler for the wrapping to keep it.
  StartSpawnersWithPlay(context, BuildPowerUpsController(context, pools));
}

}  // namespace game
