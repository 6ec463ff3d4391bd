/*
 * Assembles the boss fight in code: manager, camera, background, player, interface, ball contacts
 * and one entity for each row of kBossKinds. BuildBossScene runs the steps in order, and a
 * LevelSceneContext carries the player, camera root and canvas between them. The interface step
 * returns the boss's health bar and the contacts step returns the ball component; the bosses come
 * last because each one stores both. The bosses start inactive and are handed as a list to
 * Boss_Manager_Levels, while the panels' buttons call back into the game manager.
 */
#include "game/scenes/BossScene.h"

#include <string>
#include <vector>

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
#include "game/art/BossArt.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/boss/BossHealthBarManager.h"
#include "game/boss/BossRotation.h"
#include "game/boss/Boss_AI_Levels.h"
#include "game/boss/Boss_Manager_Levels.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/boss/HealthBarManager_bosslevel.h"
#include "game/boss/UserBallCollisionManager_BossLevel.h"
#include "game/boss/UserControl_BossLevel.h"
#include "game/foundation/I_DestroyTimed.h"
#include "game/levels/InstantiateFlail_Enemys.h"
#include "game/levels/LevelData.h"
#include "game/scenes/MusicPlayerPart.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/services/ReviveManagerBoss.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;
using namespace level_ui;  // NOLINT(google-build-using-namespace): the scenes' own widget set

using M = Game_Manager_BossLevel;

const std::vector<std::string> kRandomHints = {
    "Hint : Hit chain of enemies.",
    "Hint : Guard your chain from all Opponents.",
};

// How each boss kind is built: its spinning arms, what sits at their ends, and whether it throws flails.
struct ArmSet {
  int count = 2;
  // Distance from the boss's centre to the middle of the mace or weak spot at the arm's end.
  float length = 2.3f;
  // The sign sets the direction: the kraken's inner arms use -60 against 40 for the outer ones.
  float spinSpeed = 60.0f;  // degrees per second
  bool reverses = false;    // BossRotation2 reverses by itself
  // BuildArms copies both delay bounds to the rotation component whether or not `reverses` is set.
  float reverseMin = 1.0f;
  float reverseMax = 5.0f;
  bool weakSpots = false;  // the kraken's arms end in the spots that wound it
};

// One row of the boss table. BuildBoss reads it once to make the entity; nothing keeps a reference
// to it afterwards.
struct BossKind {
  std::string name;
  ArmSet arms;
  // A second, inner set of harmful arms turning the other way; count 0 for none.
  ArmSet inner;
  bool throwsFlails = false;
};

// Row order matters: the row's index plus one becomes bossKind and also picks the body sprite, so
// golem is 1, hornet 2 and kraken 3. The values are positional and follow the member order of
// ArmSet, so a field inserted there shifts the meaning of each row. An inner set of {0} sets only
// the count and leaves the other members at their defaults.
const std::vector<BossKind> kBossKinds = {
    {"golem", {1, 3.3f, 30.0f, false, 1.0f, 5.0f, false}, {0}, false},
    {"hornet", {1, 2.6f, 45.0f, true, 2.0f, 5.0f, false}, {0}, true},
    {"kraken", {4, 2.2f, 40.0f, true, 3.0f, 6.0f, true}, {2, 1.45f, -60.0f, false, 1.0f, 5.0f, false}, false},
};

// Slightly smaller than the picture: the sprite is 2.3 across, 1.15 from centre to edge, so a hit
// registers 0.15 inside the drawn outline.
constexpr float kBodyRadius = 1.0f;
constexpr float kBodySize = 2.3f;
// Base drawing order for the boss: arms use 4, the body 5, maces and weak spots 6, and thrown
// flails 7.
constexpr int kBossOrder = 5;
// Taken from the health bar's own constant so the player's lives and a full bar cannot drift
// apart.
constexpr int kPlayerLives = HealthBarManager_bosslevel::kBossLevelFullPoints;
constexpr float kPlayerStartZ = -3.0f;

M& BuildManager(eng::Scene& scene, const LevelData& levelData) {
  auto& manager = CreateModeManager<M>(scene, "Game_Manager_BossLevel");
  // Only the address is stored, so the level data must stay alive as long as the scene does.
  manager.mLevelData = &levelData;
  manager.allRandomHints = kRandomHints;
  manager.intro2AnimName = "PlayerIntro2";
  manager.deathAudio = GetGameSounds().stageComplete;
  return manager;
}

UserControl_BossLevel& BuildPlayer(LevelSceneContext& context, M& manager) {
  auto& control = BuildLevelFlowPlayer<UserControl_BossLevel>(context, kPlayerStartZ);
  control.lives = kPlayerLives;
  control.mGameManager = &manager;
  // Player and manager point at each other, so neither link can be set until both exist.
  manager.mPlayerControl = &control;
  return control;
}

// ---------------------------------------------------------------- the bosses

eng::Entity& Harmful(eng::Entity& parent, const std::string& name, glm::vec3 at, const std::string& tag, float radius) {
  eng::Entity& part = CreateChild(parent, name, at);
  // The body, maces and weak spots are built alike and differ by this tag: "bossBody", "bossArm",
  // or "boss_Arm1" and up.
  part.SetTag(tag);
  part.AddComponent<eng::SphereCollider>().radius = radius;
  return part;
}

// A spinning set of arms about the boss's centre; its z axis points out of the playfield, as the player's pivot.
void BuildArms(eng::Entity& body, const ArmSet& set, const std::string& name) {
  const BossArt& art = GetBossArt();
  eng::Entity& spinner = CreateChild(body, name);
  // The tilt lays the spinner's local x-y plane flat on the playfield, so the arm angles about z
  // and the offsets along y below stay in the plane of play.
  spinner.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  // Only the chosen component is added. BossRotation2 derives from BossRotation, so the base
  // pointer lets the settings below serve both.
  BossRotation* rotation =
      set.reverses ? &spinner.AddComponent<BossRotation2>() : &spinner.AddComponent<BossRotation>();
  rotation->rotationSpeed = set.spinSpeed;
  rotation->directionInverseDelayMin = set.reverseMin;
  rotation->directionInverseDelayMax = set.reverseMax;
  for (int i = 0; i < set.count; ++i) {
    // The arm as a whole: it goes when its weak spot breaks.
    eng::Entity& arm = CreateChild(spinner, "arm" + std::to_string(i + 1));
    // Spreads the arms evenly: four stand at 0, 90, 180 and 270 degrees, two at 0 and 180. A count
    // of zero never enters the loop, so there is no division by zero.
    arm.transform().SetLocalEulerAngles({0.0f, 0.0f, 360.0f * static_cast<float>(i) / static_cast<float>(set.count)});
    // The segment is centred halfway out and the end piece is offset by the other half, so it
    // lands at the full length: for the golem 1.65 + 1.65 = 3.3. Its mace, of radius 0.26, then
    // reaches 3.56 from the centre.
    eng::Entity& segment = CreateChild(arm, "segment", {0.0f, set.length * 0.5f, 0.0f});
    if (set.weakSpots) {
      AddSprite(segment, art.tentacle, kBossOrder - 1, {0.5f, set.length});
      // Each weak spot carries its arm's number in the tag, counted from 1, so a hit can be traced
      // to one arm. Maces share a single tag because they need no such distinction.
      eng::Entity& spot =
          Harmful(segment, "weakSpot", {0.0f, set.length * 0.5f, 0.0f}, "boss_Arm" + std::to_string(i + 1), 0.34f);
      AddSprite(spot, art.weakSpot, kBossOrder + 1, {0.8f, 0.8f});
    } else {
      AddSprite(segment, art.armRod, kBossOrder - 1, {0.22f, set.length});
      eng::Entity& mace = Harmful(segment, "mace", {0.0f, set.length * 0.5f, 0.0f}, "bossArm", 0.26f);
      AddSprite(mace, art.mace, kBossOrder + 1, {0.85f, 0.85f});
    }
  }
}

eng::Template ThrownFlail() {
  return eng::Template{"bossThrownFlail", [](eng::Entity& root) {
                         eng::Entity& ball = CreateChild(root, "flailBall");
                         ball.SetTag("enemyflail_boss");
                         ball.AddComponent<eng::SphereCollider>().radius = 0.34f;
                         AddSprite(ball, GetBossArt().thrownFlail, kBossOrder + 2, {0.75f, 0.75f});
                         // The timer sits on the root, not on the ball, so it applies to the flail
                         // as a whole.
                         root.AddComponent<I_DestroyTimed>().timeDelay = 3.2f;
                       }};
}

eng::Entity& BuildBoss(LevelSceneContext& context, M& manager, const BossKind& kind, int number,
                       UserBallCollisionManager_BossLevel& ball, BossHealthBarManager& bar) {
  const BossArt& art = GetBossArt();
  eng::Entity& boss = context.scene->CreateEntity("boss_" + kind.name);
  // Switched off before any component is added, so the boss is not active while half built, and
  // the several bosses in the scene do not appear together.
  boss.SetActive(false);
  auto& ai = boss.AddComponent<Boss_AI_Levels>();
  ai.bossKind = number;
  ai.mGameManager = &manager;
  ai.mcollisionManager = &ball;
  ai.mHealthBar = &bar;
  ai.player = context.player;

  eng::Entity& body = CreateChild(boss, "body");
  // The body, not the outer boss entity, is listed here; the hit area, the arms and the thrower
  // all hang beneath it.
  ai.boss_allTypes.emplace_back(body);
  AddBossSway(body);
  eng::Entity& hit = Harmful(body, "bodyHit", {0.0f, 0.0f, 0.0f}, "bossBody", kBodyRadius);
  // `number` counts from 1 and the sprites from 0, so the golem takes bodies[0]. A new row in
  // kBossKinds needs a matching sprite.
  AddSprite(hit, art.bodies[static_cast<std::size_t>(number - 1)], kBossOrder, {kBodySize, kBodySize});
  BuildArms(body, kind.arms, "arms");
  // The test avoids an empty spinner: BuildArms creates the entity and its rotation component even
  // for a count of zero.
  if (kind.inner.count > 0) BuildArms(body, kind.inner, "innerArms");
  if (kind.throwsFlails) {
    // The thrower's holder two levels up is the body: no throw once the boss is gone.
    eng::Entity& mount = CreateChild(body, "throwerMount");
    eng::Entity& thrower = CreateChild(mount, "flailThrower");
    auto& throws = thrower.AddComponent<InstantiateFlail_Enemys>();
    throws.Instantiated_flail = ThrownFlail();
    throws.player = context.player;
  }
  return boss;
}

void BuildBosses(LevelSceneContext& context, M& manager, UserBallCollisionManager_BossLevel& ball,
                 BossHealthBarManager& bar) {
  eng::Entity& holder = context.scene->CreateEntity("Boss_Manager_Levels");
  auto& bosses = holder.AddComponent<Boss_Manager_Levels>();
  // The camera rig must be built earlier, since its root is read from the context here.
  bosses.cameraT = context.cameraRoot;
  bosses.mLevelData = context.levelData;
  for (std::size_t k = 0; k < kBossKinds.size(); ++k) {
    // Every kind is built for each fight, numbered from 1 in table order, and all of them share
    // the same ball component and health bar.
    bosses.allBosses.emplace_back(BuildBoss(context, manager, kBossKinds[k], static_cast<int>(k) + 1, ball, bar));
  }
  manager.mBossManagerScript = &bosses;
}

// ---------------------------------------------------------------- interface

void BuildSplashAndIntro(eng::Entity& canvas, const UiArt& art, M& m) {
  m.prevLoadingSplashPanel = &SplashPanel(canvas, "BOSS FIGHT", "One foe. Bring it down.", 140.0f);
  // The start button is bound to four manager methods: the click sound, the switch to the play
  // panel, the first objects and the stage-start analytics.
  const Intro intro = IntroPanel(
      canvas, art,
      {"initCurrentLevelText", "Level 1", {"Strike the boss's body with your ball.", "Keep clear of its spiked arms."}},
      BindAll(m, {&M::PlayStartButtonClickAudio, &M::ShowGamePlayPanel, &M::DisplayInitialObjects,
                  &M::Stage1StartAnalytics}),
      true);
  // Looks up the title by the name passed to IntroPanel above. The result is dereferenced without
  // a test, so the two strings must be changed together.
  m.initCurrentLevelText = intro.panel->FindInDescendants("initCurrentLevelText")->GetComponent<eng::Text>();
  m.startButtonTextField = ButtonLabel(*intro.start);
  m.startButton = &intro.start->entity();
  m.introPanel = intro.panel;
}

BossHealthBarManager& BuildBossBar(eng::Entity& panel) {
  const BossArt& art = GetBossArt();
  // Just under the HUD band, where the boss's fight is watched.
  eng::Entity& bar =
      Group(panel, "bossHealthBar", {0, -(play_layout::kHudBandHeight + 70.0f)}, {640, 72}, {0.5f, 1.0f});
  UiFactory::CreateImage(bar, "frame", art.healthFrame);
  // Stretches the frame by taking the bar's last child, so nothing may be added to the bar between
  // these two lines.
  UiRect::Of(*bar.children().back()).Stretch();
  // Both fills share the same sprite, horizontal fill and insets, so they line up exactly and
  // differ only in name and tint. Each starts full, at 1.0.
  auto makeFill = [&](const char* name, Color tint) -> eng::Image& {
    eng::Image& fill = UiFactory::CreateImage(bar, name, art.healthFill, tint);
    fill.type = eng::Image::Type::Filled;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.fillAmount = 1.0f;
    UiRect::Of(fill).Stretch(70, 12, 14, 12);
    return fill;
  };
  eng::Image& follower = makeFill("redHB", {1.0f, 0.85f, 0.4f, 0.9f});
  eng::Image& fill = makeFill("healthBar", Color::White());
  Picture(bar, "skull", art.skull, {-290, 0}, {60, 60});
  Label(bar, "caption", "BOSS", {0.5f, 0.5f}, {0, 58}, {300, 44}, 34.0f, kTextGold);
  // Sits on the bar itself and is returned up to BuildBossScene, which passes it on to each boss.
  auto& manager = bar.AddComponent<BossHealthBarManager>();
  manager.healthBar = &fill;
  manager.redHB = &follower;
  return manager;
}

BossHealthBarManager& BuildGamePlayPanel(LevelSceneContext& context, const UiArt& art, M& m,
                                         UserControl_BossLevel& control) {
  eng::Entity& panel = GamePlayPanel(*context.canvas);
  m.gamePlayPanel = &panel;
  BuildHudBand(panel);
  m.tbsText = &HudNumber(panel, "tbsText", "SCORE", "0", {0.0f, 1.0f}, {30, -play_layout::kHudRowOne}, 100, 230);
  m.tbsText->color = kTextGold;
  m.currentLevelDisplayField = &StackedHudNumber(panel, "currentLevelDisplayField", "LEVEL", "1/60", {0.5f, 1.0f},
                                                 {0, -play_layout::kHudRowOne}, 150);
  m.currentLevelDisplayField->color = kTextGold;
  m.hintText = &BuildHintLine(panel);

  m.mHomeButtonGP_panel =
      &BuildHudPauseButton(panel, art, BindAll(m, {&M::PlayButtonClickAudio, &M::ShowPausePanel})).entity();

  // Starts null and is handed to BuildHealthBar to receive the component. The lambda picks the
  // boss-level class, while the rest of the code sees only the base type.
  HealthBarManager* health = nullptr;
  BuildHealthBar(panel, art, health,
                 [](eng::Entity& bar) -> HealthBarManager& { return bar.AddComponent<HealthBarManager_bosslevel>(); });
  // Must follow the BuildHealthBar call, since before it the pointer is still null.
  control.mHealthBar = health;

  control.mJoystick = &PlaceJoystick(panel, art);
  return BuildBossBar(panel);
}

void BuildGameOverPanel(eng::Entity& canvas, const UiArt& art, M& m) {
  eng::Entity& over = FullPanel(canvas, "gameOverPanel");
  Backdrop(over, art.panelLarge, {960, 1300});
  m.panelTitle = &Label(over, "panelTitle", "GAME OVER", {0.5f, 0.5f}, {0, 500}, {800, 140}, 96.0f, kTextGold);
  m.dialogBoxTitle = &Label(over, "dialogBoxTitle", "TRY AGAIN", {0.5f, 0.5f}, {0, 380}, {800, 90}, 56.0f);
  m.lcTBS_Text = &CaptionedRow(over, "lcTBS_Text", "SCORE", "0", 220);
  m.playerCurrentBestTextField = &CaptionedRow(over, "playerCurrentBestTextField", "BEST", "0", 120);
  eng::Button& restart =
      MakeButton(over, "restartButton", "REPLAY", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadGamePlay2}),
                 art.greenButton, {0.5f, 0.5f}, {0, -120});
  m.restartButton = &restart.entity();
  SetDefaultButton(over, restart);
  // Shares the slot at y -120 with REPLAY, so the two would overlap if shown together. The manager
  // is given both entities so that it can switch them separately.
  eng::Button& endless =
      MakeButton(over, "endlessModeButton", "ENDLESS", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadGamePlay1}),
                 art.blueButton, {0.5f, 0.5f}, {0, -120});
  m.endlessModeButton = &endless.entity();
  MakeButton(over, "menuButton", "MENU", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadMenu}), art.orangeButton,
             {0.5f, 0.5f}, {0, -320});
  m.gameOverPanel = &over;
}

void BuildLevelCompletePanel(LevelSceneContext& context, const UiArt& art, M& m) {
  eng::Entity& panel = FullPanel(*context.canvas, "levelCompletePanel");
  Backdrop(panel, art.panelLarge, {960, 1300});
  m.lcTitleText =
      &Label(panel, "lcTitleText", "LEVEL 1 COMPLETED", {0.5f, 0.5f}, {0, 490}, {900, 110}, 66.0f, kTextGold);
  Label(panel, "bossDown", "BOSS DEFEATED!", {0.5f, 0.5f}, {0, 370}, {900, 90}, 56.0f);
  m.lcScoreText = &CaptionedRow(panel, "lcScoreText", "SCORE", "0", 240);
  m.lcTotalTimeText = &CaptionedRow(panel, "lcTotalTimeText", "RUN", "0", 160);
  // The message entity is kept by the manager so it can be shown or hidden apart from the panel.
  m.endlessModeMessageObj = &BuildEndlessMessage(panel, art);
  eng::Button& next = MakeButton(panel, "nextButton", "NEXT", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadNextLevel}),
                                 art.greenButton, {0.5f, 0.5f}, {0, -220});
  SetDefaultButton(panel, next);
  MakeButton(panel, "menuButton", "MENU", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadMenu}), art.orangeButton,
             {0.5f, 0.5f}, {0, -410});
  m.levelCompletePanel = &panel;
}

BossHealthBarManager& BuildBossInterface(LevelSceneContext& context, M& m, UserControl_BossLevel& control) {
  const UiArt& art = GetUiArt();
  eng::Canvas& canvas = UiFactory::CreateCanvas(*context.scene, "Canvas");
  // Set before the panels are built, because the play and level-complete builders take the canvas
  // from the context and not as an argument.
  context.canvas = &canvas.entity();
  BuildSplashAndIntro(canvas.entity(), art, m);
  BossHealthBarManager& bar = BuildGamePlayPanel(context, art, m, control);
  BuildMessages(context, art, control);
  // The three actions resume, restart and leave for the menu, in that order. Only the first adds
  // the click sound; restart uses the same LoadGamePlay2 as REPLAY on the game-over panel.
  m.pausePanel = &BuildPausePanel(canvas.entity(), art, m, control,
                                  {BindAll(m, {&M::PlayButtonClickAudio, &M::ShowGamePlayPanel}),
                                   Bind(m, &M::LoadGamePlay2), Bind(m, &M::LoadMenu)});
  BuildGameOverPanel(canvas.entity(), art, m);
  BuildLevelCompletePanel(context, art, m);
  // The shared panel builder works with the ReviveOffer base; the lambda supplies the boss
  // version.
  m.revivePanel = &BuildRevivePanel(
      canvas.entity(), art, [](eng::Entity& panel) -> ReviveOffer& { return panel.AddComponent<ReviveManagerBoss>(); });
  m.loadingPanel = &BuildLoadingPanel(canvas.entity(), art, m);
  m.ratePannel = &BuildRatePanel(context);
  return bar;
}

UserBallCollisionManager_BossLevel& BuildContacts(LevelSceneContext& context, M& manager) {
  // Depends on BuildPlayer having made a descendant named "playerBall", as the search result is
  // not tested.
  auto& ball = context.player->FindInDescendants("playerBall")->AddComponent<UserBallCollisionManager_BossLevel>();
  BuildBallContacts(context, ball);
  ball.mGameManager = &manager;
  ball.bossHitParticle = MakeBurst("bossHitParticle", GetEffectArt().sparks, 22, Color::FromHex(0xFFD166FF),
                                   {1.0f, 0.4f, 0.2f, 0.0f}, 0.4f, 6.0f);
  return ball;
}

}  // namespace

void BuildBossScene(eng::Scene& scene, const LevelData& levelData) {
  AddMusicPlayer(scene);
  M& manager = BuildManager(scene, levelData);
  LevelSceneContext context = LevelFlowContext(scene, levelData, manager);
  BuildCameraRig(context);
  BuildBackground(context);
  UserControl_BossLevel& control = BuildPlayer(context, manager);
  // Needs the player's control, because the joystick, health bar and messages are attached to it
  // while the panels are built.
  BossHealthBarManager& bar = BuildBossInterface(context, manager, control);
  UserBallCollisionManager_BossLevel& ball = BuildContacts(context, manager);
  BuildBosses(context, manager, ball, bar);
}

}  // namespace game
