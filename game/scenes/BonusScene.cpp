/*
 * Assembles the bonus flight in code: manager, camera, background, player, contacts, interface,
 * diamond patterns and finish line. BuildBonusScene runs the steps in order and passes along a
 * LevelSceneContext, which carries the player and the canvas to the steps that dereference them.
 * The manager is built first because the player, the contacts and the panels are given its
 * address. The ball's contacts come before the interface because the diamond counter and its blink
 * are stored on them. The layout functions only return points; BuildPatterns turns each list into
 * its own group of pickups.
 */
#include "game/scenes/BonusScene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/EffectArt.h"
#include "game/art/GameSounds.h"
#include "game/art/UiArt.h"
#include "game/bonus/BonusLevelCompleteControl.h"
#include "game/bonus/BonusPatternSelector.h"
#include "game/bonus/CameraControllerBonusLevel.h"
#include "game/bonus/GameManager_BonusLevel.h"
#include "game/bonus/UserBallCollisionManager_BonusLevel.h"
#include "game/bonus/UserControl_BonusLevel.h"
#include "game/foundation/I_MoveAndRotatePause.h"
#include "game/scenes/MusicPlayerPart.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;
using namespace level_ui;  // NOLINT(google-build-using-namespace): the scenes' own widget set

using M = GameManager_BonusLevel;

// The flight: 2.5 units a second from a standing start, about 40 s to the finish line.
constexpr float kFlightSpeed = 2.5f;
// Diamonds begin 9 units ahead of the player's start at z -3, which is 3.6 s at full flight speed.
constexpr float kPatternStart = 6.0f;
// Limits the z a layout steps along, not each diamond: the last ring is centred on z 92 and
// reaches 93.6, still short of the finish line at 98.
constexpr float kPatternEnd = 92.0f;
constexpr float kFinishLine = 98.0f;
constexpr float kPlayerStartZ = -3.0f;
constexpr float kHalfWidth = 2.8f;
constexpr float kPi = 3.14159265f;

// Where a pattern's diamonds lie, world x and z.
using Layout = std::vector<glm::vec2>;

// Rows of three across the strip, stepping from lane to lane: a line to follow.
Layout Lanes() {
  Layout out;
  // Six diamonds, 1.4 apart, share a lane before the index moves on: steps 0 to 5 lie at x -2 from
  // z 6 to 13, and step 6 opens the middle lane at z 14.4. The middle lane is listed twice so the
  // line passes through it on the way back instead of jumping from 2 to -2.
  const float lanes[] = {-2.0f, 0.0f, 2.0f, 0.0f};
  int step = 0;
  for (float z = kPatternStart; z <= kPatternEnd; z += 1.4f, ++step) out.push_back({lanes[(step / 6) % 4], z});
  return out;
}

// One long sine across the strip.
Layout Wave() {
  Layout out;
  // A full swing takes 2 pi times 5, about 31 units, so the 86-unit stretch holds a little under
  // three.
  for (float z = kPatternStart; z <= kPatternEnd; z += 1.2f) out.push_back({kHalfWidth * std::sin(z / 5.0f), z});
  return out;
}

// Two waves out of step, crossing in the middle: pick one or weave between them.
Layout DoubleHelix() {
  Layout out;
  for (float z = kPatternStart; z <= kPatternEnd; z += 1.6f) {
    out.push_back({2.2f * std::sin(z / 4.0f), z});
    // The second strand mirrors x and sits half a step further on, so where the strands cross,
    // about every 12.6 units, their diamonds do not land on one spot.
    out.push_back({-2.2f * std::sin(z / 4.0f), z + 0.8f});
  }
  return out;
}

// Loops of a spiral drawn on the flat field: the ball sweeps them as the pivot rides through.
Layout Spiral() {
  Layout out;
  float angle = 0.0f;
  for (float z = kPatternStart; z <= kPatternEnd; z += 0.5f) {
    // The bracket maps the sine to 0..1, so the radius swings between 1.2 and 2.4 and stays inside
    // kHalfWidth. At z 6 the sine is about 0.62, which gives a radius near 2.17.
    const float radius = 1.2f + 1.2f * (0.5f + 0.5f * std::sin(z / 9.0f));
    out.push_back({radius * std::cos(angle), z + radius * std::sin(angle) * 0.6f});
    // A full turn takes about 11.4 of these steps, so one loop advances about 5.7 units.
    angle += 0.55f;
  }
  return out;
}

// Rings of eight, each centred on a point that drifts across: a spinning flail takes a ring in one sweep.
Layout Rings() {
  Layout out;
  int ring = 0;
  for (float z = kPatternStart + 2.0f; z <= kPatternEnd; z += 7.0f, ++ring) {
    // The remainder less one gives -1, 0, 1, so the centres pass through x -1.6, 0 and 1.6 and
    // then start again at -1.6.
    const float centreX = static_cast<float>(ring % 3 - 1) * 1.6f;
    for (int i = 0; i < 8; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
      out.push_back({centreX + 1.6f * std::cos(a), z + 1.6f * std::sin(a)});
    }
  }
  return out;
}

// A zigzag from edge to edge.
Layout Zigzag() {
  Layout out;
  float x = -kHalfWidth;
  float dx = 0.55f;
  for (float z = kPatternStart; z <= kPatternEnd; z += 0.9f) {
    out.push_back({x, z});
    x += dx;
    if (x > kHalfWidth || x < -kHalfWidth) {
      // An overshoot becomes one step back from the last diamond placed: after 2.7, x is 3.25, dx
      // flips to -0.55, and adding it twice gives 2.15. The flip must come first, or the
      // correction would push x further out.
      dx = -dx;
      x += 2.0f * dx;
    }
  }
  return out;
}

// The layout function runs once per scene build, in BuildPatterns; the name only goes into the
// parent entity's name.
struct Pattern {
  const char* name;
  std::function<Layout()> layout;
};

const std::vector<Pattern> kPatterns = {
    {"lanes", Lanes},   {"wave", Wave},   {"doubleHelix", DoubleHelix},
    {"spiral", Spiral}, {"rings", Rings}, {"zigzag", Zigzag},
};

M& BuildManager(eng::Scene& scene, const LevelData& levelData) {
  auto& manager = CreateModeManager<M>(scene, "GameManager_BonusLevel");
  // The manager keeps the address, so the caller's level data must outlive the scene.
  manager.mLevelData = &levelData;
  manager.riseUpSpeed = kFlightSpeed;
  return manager;
}

UserControl_BonusLevel& BuildPlayer(LevelSceneContext& context, M& manager) {
  auto& control = BuildLevelFlowPlayer<UserControl_BonusLevel>(context, kPlayerStartZ);
  control.mGameManager = &manager;
  eng::Entity& player = *context.player;
  // Rides up with the player and meets the finish line.
  eng::Entity& finish = CreateChild(player, "finishTrigger");
  finish.AddComponent<eng::BoxCollider>().size = {0.4f, 1.0f, 0.4f};
  finish.AddComponent<BonusLevelCompleteControl>().mGameManager = &manager;
  return control;
}

void BuildPatterns(LevelSceneContext& context) {
  const EffectArt& effects = GetEffectArt();
  eng::Entity& holder = context.scene->CreateEntity("BonusPatternSelector");
  auto& selector = holder.AddComponent<BonusPatternSelector>();
  for (const Pattern& pattern : kPatterns) {
    eng::Entity& parent = context.scene->CreateEntity(std::string("pattern_") + pattern.name);
    // Switched off before its children are added, so no diamond is active while the pattern is
    // being built.
    parent.SetActive(false);
    int n = 0;
    for (const glm::vec2& at : pattern.layout()) {
      eng::Entity& diamond = CreateChild(parent, "diamond_" + std::to_string(n), {at.x, 0.0f, at.y});
      // The diamond entity holds the place in the layout, while this child carries the tag,
      // collider, sprite and spin, so turning it leaves the placement alone.
      eng::Entity& pickup = CreateChild(diamond, "pickup");
      pickup.SetTag("pick_diamond");
      pickup.AddComponent<eng::SphereCollider>().radius = 0.38f;
      // Cycles through the sprites in order, starting afresh with each pattern. The list must not
      // be empty, since the remainder by zero is undefined.
      const eng::SpriteRef& sprite = effects.diamonds[static_cast<std::size_t>(n) % effects.diamonds.size()];
      AddSprite(pickup, sprite, 2, {0.55f, 0.55f});
      pickup.AddComponent<I_MoveAndRotatePause>().rotationSpeed = {0.0f, 90.0f, 0.0f};
      ++n;
    }
    selector.allPatterns.emplace_back(parent);
  }
}

void BuildFinishLine(LevelSceneContext& context) {
  // Static, so the sprite is made on the first build and reused by later ones.
  static const eng::SpriteRef sprite = FinishLineSprite();
  eng::Entity& line = context.scene->CreateEntity("bonusFinishLine");
  line.SetTag("stageClear_4");
  line.transform().SetPosition({0.0f, -20.0f, kFinishLine});
  // The box reaches from x -20 to 20 and, being centred on y -20, from y -70 to 30, so a player in
  // any lane meets it. In z it covers only 97.85 to 98.15.
  line.AddComponent<eng::BoxCollider>().size = {40.0f, 100.0f, 0.3f};
  AddSprite(line, sprite, -10, {16.0f, 0.5f});
}

// ---------------------------------------------------------------- interface

void BuildSplashAndIntro(eng::Entity& canvas, const UiArt& art, M& m) {
  m.prevLoadingSplashPanel = &SplashPanel(canvas, "BONUS FLIGHT", "Every diamond you touch is yours.", 130.0f);
  const Intro intro = IntroPanel(
      canvas, art,
      {"introTitle", "BONUS FLIGHT", {"Sweep the diamonds with your ball.", "Nothing can hurt you here."}, 84.0f},
      BindAll(m, {&M::PlayStartButtonClickAudio, &M::ShowGamePlayPanel}), true);
  m.startButtonTextField = ButtonLabel(*intro.start);
  m.startButton = &intro.start->entity();
  m.introPanel = intro.panel;
}

void BuildGamePlayPanel(LevelSceneContext& context, const UiArt& art, M& m, UserControl_BonusLevel& control,
                        UserBallCollisionManager_BonusLevel& ball) {
  eng::Entity& panel = GamePlayPanel(*context.canvas);
  m.gamePlayPanel = &panel;
  BuildHudBand(panel);
  eng::Image& gem = Picture(panel, "diamondIcon", GetEffectArt().diamonds.front(),
                            {-150, -play_layout::kHudRowOne - 30}, {90, 90}, {0.5f, 1.0f});
  gem.preserveAspect = true;
  eng::AnimationClip blink{"DiamondBarBlink Animation", eng::WrapMode::Once};
  // Swells to 1.4 in 0.1 s and shrinks back over the next 0.2 s; for the 90-unit icon that is a
  // peak of 126. Ending on scale 1 keeps the icon from staying enlarged.
  blink.AddLocalScale("", {{0.0f, {1, 1, 1}}, {0.1f, {1.4f, 1.4f, 1}}, {0.3f, {1, 1, 1}}});
  auto& blinkAnim = gem.entity().AddComponent<eng::Animation>();
  // The blink must not run when the panel appears; the ball's contact component gets the animation
  // below so that it can start it.
  blinkAnim.playAutomatically = false;
  blinkAnim.AddClip(blink);
  ball.diamondBarAnim = &blinkAnim;
  ball.diamondCountText =
      &StackedHudNumber(panel, "diamondCountText", "DIAMONDS", "0", {0.5f, 1.0f}, {40, -play_layout::kHudRowOne}, 200);
  // Get is used without a null test because the field was set just above.
  ball.diamondCountText.Get()->color = kTextGold;
  control.mJoystick = &PlaceJoystick(panel, art);
}

void BuildCompletePanel(eng::Entity& canvas, const UiArt& art, M& m) {
  eng::Entity& panel = FullPanel(canvas, "levelCompletePanel");
  Backdrop(panel, art.panelLarge, {960, 1100});
  Label(panel, "title", "FLIGHT COMPLETE", {0.5f, 0.5f}, {0, 380}, {900, 120}, 80.0f, kTextGold);
  Label(panel, "subtitle", "Your diamonds are safe in the bank.", {0.5f, 0.5f}, {0, 260}, {900, 80}, 44.0f);
  eng::Button& next = MakeButton(panel, "nextButton", "NEXT", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadNextLevel}),
                                 art.greenButton, {0.5f, 0.5f}, {0, -60});
  SetDefaultButton(panel, next);
  MakeButton(panel, "menuButton", "MENU", BindAll(m, {&M::PlayButtonClickAudio, &M::LoadMenu}), art.orangeButton,
             {0.5f, 0.5f}, {0, -250});
  m.levelCompletePanel = &panel;
}

UserBallCollisionManager_BonusLevel& BuildContacts(LevelSceneContext& context, M& manager) {
  // The search result is dereferenced at once, so the player must already have a descendant with
  // exactly this name.
  auto& ball = context.player->FindInDescendants("playerBall")->AddComponent<UserBallCollisionManager_BonusLevel>();
  BuildBallContacts(context, ball);
  ball.mGameManager = &manager;
  ball.diamondPickParticle = MakeBurst("diamondPickParticle", GetEffectArt().sparks, 16, Color::FromHex(0x7FE8FFFF),
                                       {0.4f, 0.9f, 1, 0}, 0.3f, 4.0f);
  ball.diamondPickAudio = GetGameSounds().plusPower;
  return ball;
}

void BuildBonusInterface(LevelSceneContext& context, M& m, UserControl_BonusLevel& control,
                         UserBallCollisionManager_BonusLevel& ball) {
  const UiArt& art = GetUiArt();
  eng::Canvas& canvas = UiFactory::CreateCanvas(*context.scene, "Canvas");
  // Must be set before BuildGamePlayPanel, which reads the canvas from the context.
  context.canvas = &canvas.entity();
  BuildSplashAndIntro(canvas.entity(), art, m);
  BuildGamePlayPanel(context, art, m, control, ball);
  BuildCompletePanel(canvas.entity(), art, m);
  m.loadingPanel = &BuildLoadingPanel(canvas.entity(), art, m);
}

}  // namespace

void BuildBonusScene(eng::Scene& scene, const LevelData& levelData) {
  AddMusicPlayer(scene);
  M& manager = BuildManager(scene, levelData);
  LevelSceneContext context = LevelFlowContext(scene, levelData, manager);
  BuildCameraRig(context, [](eng::Entity& root) { root.AddComponent<CameraControllerBonusLevel>(); });
  BuildBackground(context);
  UserControl_BonusLevel& control = BuildPlayer(context, manager);
  UserBallCollisionManager_BonusLevel& ball = BuildContacts(context, manager);
  BuildBonusInterface(context, manager, control, ball);
  BuildPatterns(context);
  BuildFinishLine(context);
}

}  // namespace game
