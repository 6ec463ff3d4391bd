#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/UiArt.h"
#include "game/levels/ControlTutorialObjManagaer.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HelpArrowAim.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/scenes/level/LevelSceneParts.h"
#include "game/scenes/level/LevelSceneWidgets.h"

// The level-1 help overlays. None of them takes touches, but for the GOT IT button: the player steers through them.
namespace game {
namespace {

using namespace level_ui;  // NOLINT(google-build-using-namespace): the scene's own widget set
using eng::UiFactory;
using eng::UiRect;

const eng::Color kHelpBackground{0.0f, 0.0f, 0.0f, 0.5f};
// The on-screen joystick's centre, from the bottom middle of the canvas: the gameplay panel stands its
// 340 px base 260 px up.
constexpr glm::vec2 kJoystickAt{0, 430};
constexpr float kTutorLineTypingSpeed = 24.0f;  // characters per second
constexpr float kArrowReach = 235.0f;
constexpr float kArrowNudge = 18.0f;

enum Arrow { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

eng::Entity& Layer(eng::Entity& parent, const std::string& name) {
  eng::Entity& layer = UiFactory::CreateGroup(parent, name);
  UiRect::Of(layer).Stretch();
  return layer;
}

// A line of help on a dark band, so it reads over any background.
void HelpLine(eng::Entity& parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 at,
              glm::vec2 size, float fontSize, eng::Color color = kTextLight) {
  Veil(parent, name + "Band", kHelpBackground, at, size, anchor);
  Label(parent, name, text, anchor, at, size, fontSize, color);
}

void Loop(eng::Entity& entity, eng::AnimationClip clip) {
  auto& animation = entity.AddComponent<eng::Animation>();
  animation.clip = clip.name;
  animation.AddClip(std::move(clip));
}

// Bobs a picture along `direction` and back, over and over.
eng::AnimationClip Nudge(const std::string& name, const std::vector<std::pair<std::string, glm::vec2>>& parts) {
  eng::AnimationClip clip{name, eng::WrapMode::Loop};
  for (const auto& [path, direction] : parts) {
    const glm::vec3 out{kArrowNudge * direction.x, kArrowNudge * direction.y, 0};
    clip.AddLocalPosition(path, {{0.0f, {0, 0, 0}}, {0.4f, out}, {0.8f, {0, 0, 0}}});
  }
  return clip;
}

eng::Entity& BuildOverlay(eng::Entity& canvas) {
  eng::Image& veil = Veil(canvas, "tutor_Lev_1", {0, 0, 0, 0.18f}, {0, 0}, {0, 0});
  UiRect::Of(veil).Stretch();
  eng::Entity& overlay = veil.entity();
  HelpLine(overlay, "tutorLine", "Level 1 \u2014 learn the flail", {0.5f, 1.0f}, {0, -360}, {1080, 110}, 54.0f,
           kTextGold);
  AddTypedLine(*overlay.FindInDescendants("tutorLine")->GetComponent<eng::Text>(), kTutorLineTypingSpeed);
  overlay.SetActive(false);
  return overlay;
}

eng::Entity& BuildCutChainHelp(eng::Entity& canvas, const UiArt& art) {
  eng::Entity& help = Layer(canvas, "cutChainHelpObjs");
  // The arrow points up at the band's edge, where the enemies come in, until an enemy is on the field.
  HelpLine(help, "cutChainText", "Swing your ball through the\nenemies' CHAINS to cut them!", {0.5f, 0.5f}, {0, 250},
           {1000, 200}, 52.0f);
  Picture(help, "cutChainArrow", art.helpArrows[kUp], {0, 425}, {100, 100});
  Loop(help, Nudge("PointAtTheChains", {{"cutChainArrow", {0, 1}}}));
  help.SetActive(false);
  return help;
}

eng::Entity& BuildTouchHelp(eng::Entity& parent, const UiArt& art, GamePlayManager_Levels& m) {
  eng::Entity& touch = Layer(parent, "touchObj");
  HelpLine(touch, "touchText", "Drag anywhere to move your flail", {0.5f, 0.5f}, {0, 370}, {1000, 120}, 50.0f);
  Picture(touch, "hand", art.helpHand, {0, -560}, {170, 204});
  eng::AnimationClip drag{"DragAcross", eng::WrapMode::Loop};
  drag.AddLocalPosition("hand", {{0.0f, {-160, 0, 0}}, {0.9f, {160, 40, 0}}, {1.8f, {-160, 0, 0}}});
  Loop(touch, std::move(drag));
  eng::Button& gotIt =
      MakeButton(touch, "gotItButton", "GOT IT",
                 BindAll(m, {&GamePlayManager_Levels::PlayButtonClickAudio, &GamePlayManager_Levels::OffControlHelp}),
                 art.greenButton, {0.5f, 0.0f}, {0, 150}, {400, 140});
  // The world stands still until GOT IT: a see-through panel lets Enter, Space or a pad's A press it.
  auto& panel = touch.AddComponent<eng::Panel>();
  panel.color = eng::Color::Clear();
  panel.raycastTarget = false;
  SetDefaultButton(touch, gotIt);
  touch.SetActive(false);
  return touch;
}

eng::Entity& BuildJoystickHelp(eng::Entity& parent, const UiArt& art) {
  eng::Entity& joystick = Layer(parent, "joystickObj");
  HelpLine(joystick, "joystickText", "Push the joystick to move", {0.5f, 0.0f}, {0, 1150}, {1000, 120}, 50.0f);
  const struct {
    const char* name;
    Arrow arrow;
    glm::vec2 direction;
  } arrows[] = {{"arrowUp", kUp, {0, 1}},
                {"arrowRight", kRight, {1, 0}},
                {"arrowDown", kDown, {0, -1}},
                {"arrowLeft", kLeft, {-1, 0}}};
  std::vector<std::pair<std::string, glm::vec2>> nudged;
  for (const auto& a : arrows) {
    // Down has less room: the stick sits close to the bottom edge.
    const float reach = a.arrow == kDown ? kArrowReach - 10.0f : kArrowReach;
    const glm::vec2 centre = kJoystickAt + reach * a.direction;
    Picture(joystick, a.name, art.helpArrows[a.arrow], centre - glm::vec2(0, 48), {96, 96}, {0.5f, 0.0f});
    nudged.emplace_back(a.name, a.direction);
  }
  Loop(joystick, Nudge("PushOutward", nudged));
  joystick.SetActive(false);
  return joystick;
}

eng::Entity& BuildControlHelp(eng::Entity& canvas, const UiArt& art, GamePlayManager_Levels& m) {
  eng::Entity& help = Layer(canvas, "controlTutorialObj");
  auto& chooser = help.AddComponent<ControlTutorialObjManagaer>();
  chooser.touchObj = &BuildTouchHelp(help, art, m);
  chooser.joystickObj = &BuildJoystickHelp(help, art);
  help.SetActive(false);
  return help;
}

// Shown on the first enemy cut down: points at the kills counter, which starts counting a second later.
void BuildFirstKillNote(eng::Entity& canvas, const UiArt& art) {
  eng::Entity& note = Layer(canvas, "enemyFirstHitUIAnimObj");
  // Under the kills number of the HUD band, the words below the band.
  Picture(note, "killsArrow", art.helpArrows[kUp], {-200, -305}, {80, 80}, {1.0f, 1.0f});
  HelpLine(note, "firstKillText", "First chain cut!\nYour kills count up here", {1.0f, 1.0f}, {-20, -395}, {620, 130},
           40.0f, kTextGold);
  Loop(note, Nudge("PointAtTheKills", {{"killsArrow", {0, 1}}}));
  note.SetActive(false);
  HideAfterShown(note, 2.5f);
}

}  // namespace

void BuildTutorial(LevelSceneContext& context) {
  const UiArt& art = GetUiArt();
  GamePlayManager_Levels& m = *context.manager;
  eng::Entity& canvas = *context.canvas;
  m.tutor_Lev_1 = &BuildOverlay(canvas);
  m.cutChainHelpObjs = &BuildCutChainHelp(canvas, art);
  m.controlTutorialObj = &BuildControlHelp(canvas, art, m);
  BuildFirstKillNote(canvas, art);
  // The arrow over the first enemy of the pool, the one the lesson sends up first.
  const NPC_Manager_Levels* pool = m.npcManager.Get() ? m.npcManager.Get()->GetComponent<NPC_Manager_Levels>() : nullptr;
  eng::Entity* firstEnemy = pool && !pool->allNPCs.empty() ? pool->allNPCs.front().Get() : nullptr;
  eng::Entity& arrow = *m.cutChainHelpObjs.Get()->FindInDescendants("cutChainArrow");
  AddArrowTracker(arrow, firstEnemy);
  // The arrow itself points at whichever enemy of the pool is on the field.
  if (pool) {
    auto& aim = arrow.AddComponent<HelpArrowAim>();
    aim.enemies = pool->allNPCs;
    aim.playfieldTop = play_layout::kHudBandHeight;
  }
}

}  // namespace game
