/*
 * Assembles the endless run in one pass, with BuildEndlessScene as the only entry point. A
 * LevelSceneContext is carried from step to step, and later builders read what earlier ones put in
 * it, such as the camera root, the player and the canvas, so the order of the steps matters. The
 * GamePlayManager is made first and then collects pointers to the panels, texts and warning
 * animator as they are built, while the UserControl collects its health bar and joystick. The
 * enemy, contact and pickup helpers hand endless-specific components to the builders shared with
 * the levels, mostly through callbacks that return a base type.
 */
#include "game/scenes/EndlessScene.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/BackgroundArt.h"
#include "game/art/EffectArt.h"
#include "game/art/EnemyArt.h"
#include "game/art/GameSounds.h"
#include "game/art/PickupArt.h"
#include "game/art/UiArt.h"
#include "game/endless/DestructiveWaveEndless.h"
#include "game/endless/GamePlayManager.h"
#include "game/endless/I_MoveAndRotatePauseEndless.h"
#include "game/endless/NPC_AI_Endless.h"
#include "game/endless/NPC_Manager.h"
#include "game/endless/NPC_Reset.h"
#include "game/endless/PowerDownMoverEndless.h"
#include "game/endless/UserBallCollisionManager.h"
#include "game/endless/UserChainCollisionManager.h"
#include "game/endless/UserControl.h"
#include "game/levels/EnemyPrefab.h"
#include "game/levels/HealthBarManager.h"
#include "game/pickups/BlackHoleManager2.h"
#include "game/pickups/BoosterSpawner.h"
#include "game/pickups/PowerUpOutBoundCheck.h"
#include "game/pickups/PowerUpsController_2.h"
#include "game/play/HitAudioManager.h"
#include "game/play/MessagePlace.h"
#include "game/scenes/MusicPlayerPart.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/services/ReviveManagerEndless.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;
using namespace level_ui;  // NOLINT(google-build-using-namespace): the scenes' own widget set

// Enough for the busiest interval: an enemy lives at most about 15 s, and one comes every 1 / rate seconds.
constexpr int kEnemyPoolSize = 24;
// All the diamonds of a run are made up front, inactive, and handed to the booster spawner as a
// pool.
constexpr int kDiamondPoolSize = 4;
// One set of this many stars serves both the ball's contacts and the destructive wave.
constexpr int kRewardStars = 3;
// Far below the orders 2 and 15 given to the diamonds and reward stars here, which leaves the sky
// behind them.
constexpr int kBackgroundOrder = -100;
// The endless flail turns at one pace whether steered or not. At the control's own default, 50 degrees a second,
// the ball takes seven seconds to come round and hardly sweeps at all; at 200 it comes round in under two, fast
// enough to cut what it is steered at and slow enough to be aimed.
constexpr float kSteadyFlailSpin = 20.0f;

// The manager takes its settings before any panel or player exists, so applying them cannot rely
// on the pointers that later builders fill in.
GamePlayManager& BuildManager(eng::Scene& scene, const EndlessSettings& settings) {
  auto& manager = CreateModeManager<GamePlayManager>(scene, "GamePlayManager");
  manager.ApplySettings(settings);
  manager.ScoreAddAudio = GetGameSounds().scoreTick;
  manager.npcMissedAudio = GetGameSounds().minusPower;
  return manager;
}

// One deep-night sky: the endless climb has no stages to tint.
void BuildEndlessSky(LevelSceneContext& context) {
  const BackgroundArt& art = GetBackgroundArt();
  // A child of the camera root, so the sky travels with the camera; the offset of -5 is local to
  // that root.
  eng::Entity& sky = CreateChild(*context.cameraRoot, "bgSprite", {0.0f, -5.0f, 0.0f});
  // The newer set wins when it has anything in it, otherwise the older one is used. The front
  // sprite is taken without a check, so at least one of the two sets must hold a sprite.
  const std::vector<eng::SpriteRef>& sprites = art.allNewBgSprites.empty() ? art.allBgSprites : art.allNewBgSprites;
  eng::SpriteRenderer& renderer = AddSprite(sky, sprites.front(), kBackgroundOrder, {16.0f, 14.4f});
  renderer.color = Color::FromHex(0x6C7FD8FF);
  CoverTheView(context, renderer);
  AddEndlessSkyMotion(context, sky);
}

// Links the manager and the control both ways: the control gets the manager before the flail is
// built, and the manager gets the control at the end. The health bar and joystick are still unset
// on return; BuildGamePlayPanel supplies them.
UserControl& BuildPlayer(LevelSceneContext& context, GamePlayManager& manager) {
  eng::Entity& player = context.scene->CreateEntity("Player");
  player.SetTag("Player");
  auto& control = player.AddComponent<UserControl>();
  control.lives = UserControl::kMaxLives;
  control.mGameManager = &manager;
  control.flailRotationSpeed = kSteadyFlailSpin;
  BuildPlayerFlail(context, player, control);
  manager.mPlayerControl = &control;
  return control;
}

// Describes an endless enemy through callbacks, lets the shared five-argument overload build the
// pool from them, then registers each enemy with the spawner. context.player must already be set
// and carry its UserControl, because the enemies aim at the one and keep a pointer to the other.
void BuildEnemyPool(LevelSceneContext& context) {
  EnemySetup setup;
  setup.player = context.player;
  setup.lookAtTarget = context.player;
  setup.onBreakObject = [](eng::Entity& breakObject) { AddCrusherFlight(breakObject, true); };
  setup.onHead = [](eng::Entity& head, EnemyHeadKind kind) {
    AddHeadHitSound(head, kind, HitAudioManager::kEndlessMode);
  };
  // Holds the context by reference, and that context is a local of BuildEndlessScene, so this
  // callback may run only while the scene is being built.
  setup.addBehaviour = [&context](eng::Entity& root) -> EnemyFlail& {
    auto& ai = root.AddComponent<NPC_AI_Endless>();
    ai.player = context.player;
    ai.lookAtTarget = context.player;
    ai.mPlayerControl = context.player->GetComponent<UserControl>();
    return ai;
  };
  // The shared builder knows the behaviour only as an EnemyFlail. The cast recovers the
  // NPC_AI_Endless that addBehaviour returned; for a behaviour of another type it would store
  // null.
  setup.addResetVolume = [](eng::Entity& volume, EnemyFlail& behaviour) {
    volume.AddComponent<NPC_Reset>().mAI = dynamic_cast<NPC_AI_Endless*>(&behaviour);
  };
  // Any kind can come; a share of the enemies' number of each to begin with, more as the run asks for them.
  const int share = (kEnemyPoolSize + EnemyFlail::kSharedKindCount - 1) / EnemyFlail::kSharedKindCount;
  // The division above rounds up, so the shares add up to at least the pool size. With five kinds,
  // for example, (24 + 4) / 5 gives 5 of each, 25 in all, where plain division would give 4 and
  // leave the total at 20.
  const std::vector<int> weapons(static_cast<std::size_t>(EnemyFlail::kSharedKindCount), share);
  const std::vector<eng::Entity*> pool = BuildEnemyPool(*context.scene, GetEnemyArt(), setup, kEnemyPoolSize, weapons);
  auto& spawner = context.scene->CreateEntity("npcManager").AddComponent<NPC_Manager>();
  for (eng::Entity* enemy : pool) spawner.allNPCs.emplace_back(*enemy);
}

// ---------------------------------------------------------------- interface

void BuildSplashAndIntro(eng::Entity& canvas, const UiArt& art, GamePlayManager& m) {
  m.prevLoadingSplashPanel = &SplashPanel(canvas, "ENDLESS", "How long can you hold on?");

  // The limit of 10 in this text is a literal, as is the "0/10" that BuildGamePlayPanel starts the
  // missed counter with. Neither is read from EndlessSettings, so the two have to be changed
  // together.
  m.introPanel =
      IntroPanel(canvas, art, {"introTitle", "ENDLESS", {"Cut every chain. Let no more than 10 slip past."}},
                 BindAll(m, {&GamePlayManager::PlayStartButtonClickAudio, &GamePlayManager::ShowGamePlayPanel}), false)
          .panel;
}

// The warning at the first enemy that slips past: its text is clear until the animator runs, and fades out
// again just before the animator is switched off at 4 s.
eng::Animator& BuildMissWarning(eng::Entity& panel) {
  eng::Entity& holder = UiFactory::CreateGroup(panel, "npcMissedAnim");
  PlaceInMessageRow(holder, 1000);
  const Color red = Color::FromHex(0xFF5A4AFF);
  const Color bright = Color::FromHex(0xFFB0A8FF);
  // Starts fully transparent, so the label can stay active in the panel without being seen before
  // the clip colours it.
  eng::Text& warning = Label(holder, "npcMissedWarning", "DON'T LET THEM PASS!", {0.5f, 0.5f}, {0, 0}, {1000, 100},
                             60.0f, Color::Clear());
  eng::AnimationClip blink{"MissWarning", eng::WrapMode::Once};
  // The track is addressed by the label's own name below the holder, so renaming the label keeps
  // the two in step. Red and bright alternate every 0.3 s up to 1.2 s, red then holds until 3.4 s,
  // and the last 0.4 s fade to clear, ending at 3.8 s, ahead of the 4 s switch-off.
  blink.AddColor(
      warning.entity().name(),
      {{0.0f, red}, {0.3f, bright}, {0.6f, red}, {0.9f, bright}, {1.2f, red}, {3.4f, red}, {3.8f, Color::Clear()}});
  eng::AnimatorController controller;
  controller.AddState("warn", blink);
  controller.defaultState = "warn";
  auto& animator = holder.AddComponent<eng::Animator>(controller);
  // Left off here, because being enabled is what marks the warning as showing: the message entry
  // in BuildEndlessInterface tests exactly that.
  animator.SetEnabled(false);
  return animator;
}

// Needs context.canvas, which BuildEndlessInterface sets just before. The widgets go to two
// owners: the texts and the warning to the manager, the health bar and the joystick to the
// player's control.
void BuildGamePlayPanel(LevelSceneContext& context, const UiArt& art, GamePlayManager& m, UserControl& control) {
  eng::Entity& panel = GamePlayPanel(*context.canvas);
  m.gamePlayPanel = &panel;

  BuildHudBand(panel);
  m.tbsText = &HudNumber(panel, "tbsText", "SCORE", "0", {0.0f, 1.0f}, {30, -play_layout::kHudRowOne}, 100, 230);
  m.tbsText->color = kTextGold;
  m.NpcMissedTextField = &StackedHudNumber(panel, "NpcMissedTextField", "MISSED", "0/10", {0.5f, 1.0f},
                                           {0, -play_layout::kHudRowOne}, 150);
  m.hintText = &BuildHintLine(panel);

  BuildHudPauseButton(panel, art,
                      BindAll(m, {&GamePlayManager::PlayButtonClickAudio, &GamePlayManager::ShowPausePanel}));

  // An out-parameter: BuildHealthBar reports the bar through it, and the control can be given the
  // bar only after that call.
  HealthBarManager* health = nullptr;
  BuildHealthBar(panel, art, health);
  control.mHealthBar = health;

  control.mJoystick = &PlaceJoystick(panel, art);
  m.npcMissedAnim = &BuildMissWarning(panel);
}

// The rows are placed by offsets from the panel's centre, running down from the title at 500 to
// the menu button at -420. The three result rows sit 80 apart, at 360, 280 and 200, so another row
// would mean moving what lies below it.
void BuildGameOverPanel(eng::Entity& canvas, const UiArt& art, GamePlayManager& m) {
  eng::Entity& over = FullPanel(canvas, "gameOverPanel");
  Backdrop(over, art.panelLarge, {960, 1300});
  Label(over, "panelTitle", "GAME OVER", {0.5f, 0.5f}, {0, 500}, {800, 140}, 96.0f, kTextGold);
  m.lcTotalTimeText = &CaptionedRow(over, "lcTotalTimeText", "TIME", "0", 360);
  m.lcTotalKillsText = &CaptionedRow(over, "lcTotalKillsText", "KILLS", "0", 280);
  m.lcTBS_Text = &CaptionedRow(over, "lcTBS_Text", "TIME x KILLS", "0", 200);
  // The row is created with a single "0" like its neighbours, but it shows a product, so its
  // starting text is replaced with one of the same shape.
  m.lcTBS_Text->text = "0 x 0";
  Label(over, "totalCaption", "SCORE", {0.5f, 0.5f}, {0, 110}, {800, 60}, 44.0f, kTextDim);
  BuildTotalScore(over, {0, 40});
  m.playerCurrentBestTextField = &CaptionedRow(over, "playerCurrentBestTextField", "BEST", "0", -70);
  eng::Button& again = MakeButton(over, "playAgainButton", "PLAY AGAIN",
                                  BindAll(m, {&GamePlayManager::PlayButtonClickAudio, &GamePlayManager::LoadGamePlay1}),
                                  art.greenButton, {0.5f, 0.5f}, {0, -230});
  SetDefaultButton(over, again);
  MakeButton(over, "menuButton", "MENU",
             BindAll(m, {&GamePlayManager::PlayButtonClickAudio, &GamePlayManager::LoadMenu}), art.orangeButton,
             {0.5f, 0.5f}, {0, -420});
  m.gameOverPanel = &over;
}

// The canvas comes first because the later steps hang their panels on it. The miss warning must
// exist before it can be registered as a message, so the play panel is built ahead of that step.
void BuildEndlessInterface(LevelSceneContext& context, GamePlayManager& m, UserControl& control) {
  const UiArt& art = GetUiArt();
  eng::Canvas& canvas = UiFactory::CreateCanvas(*context.scene, "Canvas");
  context.canvas = &canvas.entity();
  BuildSplashAndIntro(canvas.entity(), art, m);
  BuildGamePlayPanel(context, art, m, control);
  BuildMessages(context, art, control);
  // Looked up only after BuildMessages has run. If the canvas has no MessagePlace, or the warning
  // is gone, the registration is skipped and the rest of the interface is still built.
  auto* place = canvas.entity().GetComponent<MessagePlace>();
  if (eng::Animator* missed = m.npcMissedAnim.Get(); place && missed) {
    // Both callbacks hold the animator weakly, as they are kept by the message place and could be
    // called once the animator has been destroyed.
    const eng::Weak<eng::Animator> warning(*missed);
    place->AddMessage({"npcMissedAnim",
                       [warning] {
                         // A destroyed animator counts as not showing, just as a disabled one
                         // does.
                         const eng::Animator* live = warning.Get();
                         return live && live->isActiveAndEnabled();
                       },
                       [warning] {
                         // Dismissing the warning means switching its animator off, the same state
                         // it was built in.
                         if (eng::Animator* live = warning.Get()) live->SetEnabled(false);
                       }});
  }
  // The first action returns to the play panel and is paired with the click sound; the restart and
  // menu actions are bound on their own, without that sound.
  m.pausePanel =
      &BuildPausePanel(canvas.entity(), art, m, control,
                       {BindAll(m, {&GamePlayManager::PlayButtonClickAudio, &GamePlayManager::ShowGamePlayPanel}),
                        Bind(m, &GamePlayManager::LoadGamePlay1), Bind(m, &GamePlayManager::LoadMenu)});
  BuildGameOverPanel(canvas.entity(), art, m);
  // The callback chooses which revive component the shared panel gets; the panel builder sees it
  // only as a ReviveOffer.
  m.revivePanel = &BuildRevivePanel(canvas.entity(), art, [](eng::Entity& panel) -> ReviveOffer& {
    return panel.AddComponent<ReviveManagerEndless>();
  });
  m.loadingPanel = &BuildLoadingPanel(canvas.entity(), art, m);
}

// ---------------------------------------------------------------- contacts and pickups

std::vector<eng::Weak<eng::Entity>> BuildRewardStars(LevelSceneContext& context) {
  std::vector<eng::Weak<eng::Entity>> stars;
  for (int i = 0; i < kRewardStars; ++i) {
    eng::Entity& star = CreateChild(*context.worldEffects, "star_3Kills");
    AddSprite(star, GetUiArt().killStar, 15, {0.9f, 0.9f});
    // Hidden until awarded. The stars are reused rather than created for each award, so each one
    // must go back to inactive after it has been shown.
    star.SetActive(false);
    HideAfterShown(star, 1.0f);
    stars.emplace_back(star);
  }
  return stars;
}

// The ball and the chain are looked up by name and used without a check, so the flail must have
// been built with descendants called "playerBall" and "chain". The shared contacts are set up
// first, then the ball gets what only the endless run has: the reward stars and the diamond
// effects.
void BuildContacts(LevelSceneContext& context, const std::vector<eng::Weak<eng::Entity>>& stars) {
  auto& ball = context.player->FindInDescendants("playerBall")->AddComponent<UserBallCollisionManager>();
  auto& chain = context.player->FindInDescendants("chain")->AddComponent<UserChainCollisionManager>();
  BuildFlailContacts(context, ball, chain);
  ball.allStars_3Kill = stars;
  ball.diamondPickParticle = MakeBurst("diamondPickParticle", GetEffectArt().sparks, 16, Color::FromHex(0x7FE8FFFF),
                                       {0.4f, 0.9f, 1, 0}, 0.3f, 4.0f);
  ball.diamondPickAudio = GetGameSounds().plusPower;
}

// Each diamond is an inactive root with a visible body below it. The bounds check sits on the
// root, while the tag, sprite, collider and spin sit on the body, so the spin does not turn the
// root.
std::vector<eng::Weak<eng::Entity>> BuildDiamonds(eng::Scene& scene) {
  std::vector<eng::Weak<eng::Entity>> pool;
  for (int i = 0; i < kDiamondPoolSize; ++i) {
    eng::Entity& root = scene.CreateEntity("diamond_" + std::to_string(i));
    root.SetActive(false);
    root.AddComponent<PowerUpOutBoundCheck>();
    eng::Entity& body = CreateChild(root, "body");
    body.SetTag("pick_diamond");
    AddSprite(body, GetEffectArt().diamonds.front(), 2, {0.6f, 0.6f});
    // The sprite is 0.6 across, 0.3 from its centre to its edge, so a radius of 0.4 lets the ball
    // pick the diamond up 0.1 before it touches the picture.
    body.AddComponent<eng::SphereCollider>().radius = 0.4f;
    body.AddComponent<I_MoveAndRotatePauseEndless>().rotationSpeed = {0.0f, 60.0f, 0.0f};
    pool.emplace_back(root);
  }
  return pool;
}

// The kit supplies the endless variants of the black hole, mover and wave, so the shared pickup
// builders need to know only their base types. The resulting pools are split between two owners:
// the booster spawner and the PowerUpsController_2.
void BuildEndlessPickups(LevelSceneContext& context, const std::vector<eng::Weak<eng::Entity>>& stars) {
  PickupKit kit;
  kit.addBlackHole = [](eng::Entity& root) -> BlackHole& { return root.AddComponent<BlackHoleManager2>(); };
  kit.addMover = [](eng::Entity& root) -> PowerDownMover& { return root.AddComponent<PowerDownMoverEndless>(); };
  kit.addWave = [](eng::Entity& sphere) -> DestructiveWave& { return sphere.AddComponent<DestructiveWaveEndless>(); };
  const PickupPools pools = BuildPickupPools(context, kit);
  // The wave comes back as its base type. The kit's addWave makes a DestructiveWaveEndless, so the
  // cast finds it, and the wave then shares the ball's stars instead of having its own.
  if (auto* wave = dynamic_cast<DestructiveWaveEndless*>(&BuildDestructiveWave(context, kit))) {
    wave->allStars_3Kill = stars;
  }

  auto& boosters = context.scene->CreateEntity("boosterSpawner").AddComponent<BoosterSpawner>();
  boosters.player = context.player;
  boosters.allPowerBoosters = pools.powerBoosters;
  boosters.allWaveBoosters = pools.waveBoosters;
  boosters.allBombPickups = pools.bombs;
  boosters.allTimeBombPickUps = pools.needleTimeBombs;
  boosters.allTimeBombPickUpsT2 = pools.digitTimeBombs;
  boosters.allBlackHolePickUps = pools.blackHoles;
  boosters.allDiamondPickUps = BuildDiamonds(*context.scene);

  auto& ring = context.scene->CreateEntity("powerUpsController_2").AddComponent<PowerUpsController_2>();
  ring.player = context.player;
  ring.allColletables = pools.stars;
  // Stars and spiky objects end up in one list, stars first; the pools themselves are left
  // unchanged because the list is a copy.
  ring.allColletables.insert(ring.allColletables.end(), pools.spikyObjects.begin(), pools.spikyObjects.end());
}

}  // namespace

// The camera rig precedes the sky, which is parented to it, and the player precedes the enemies,
// contacts and pickups that point at it. The context lives only for this call, so nothing built
// here may keep a reference to it.
void BuildEndlessScene(eng::Scene& scene, const EndlessSettings& settings) {
  AddMusicPlayer(scene);
  LevelSceneContext context;
  context.scene = &scene;
  GamePlayManager& manager = BuildManager(scene, settings);
  context.mode = &manager;
  BuildCameraRig(context);
  manager.mainCamera = context.cameraRoot;
  BuildEndlessSky(context);
  UserControl& control = BuildPlayer(context, manager);
  BuildEnemyPool(context);
  BuildCrusherRig(context, true);
  BuildEndlessInterface(context, manager, control);
  // Built once and passed to both the contacts and the pickups, so the ball and the wave draw on
  // the same stars.
  const std::vector<eng::Weak<eng::Entity>> stars = BuildRewardStars(context);
  BuildContacts(context, stars);
  BuildEndlessPickups(context, stars);
}

}  // namespace game
