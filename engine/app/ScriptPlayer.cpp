/*
 * Plays a parsed script against the running engine. BeforeUpdate takes the commands that are due,
 * in list order, and Run turns each into queued input, a focus callback, a button press or a
 * method call. next_ marks the first command not yet taken, so the list must be sorted by frame.
 * The first Click or Call that cannot be carried out stores a message through Fail, and from then
 * on no further command runs.
 */
#include "engine/app/ScriptPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"
#include "engine/input/PressTarget.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// Canvas pixels (1080 × 1920, origin top left, scaled to the screen about its
// centre) to screen pixels (origin bottom left).
glm::vec2 CanvasToScreen(const Engine& engine, float x, float y) {
  Screen screen;
  if (const Screen* live = engine.GetService<Screen>()) screen = *live;
  const float scale = screen.CanvasScale();
  // x is measured from the middle and y down from the top edge. On a 540 by 960 screen at scale
  // 0.5, canvas (270, 480) becomes (-270 * 0.5 + 270, 960 - 240) = (135, 720).
  const float sx = (x - Screen::kCanvasWidth / 2.0f) * scale + static_cast<float>(screen.width) / 2.0f;
  const float sy = static_cast<float>(screen.height) - y * scale;
  return {sx, sy};
}

// Scripted touches share this one finger, so a move or up acts on the same finger as the down
// before it, and two touches cannot overlap.
constexpr int kScriptFinger = 0;

// What the keyboard sends for one press of the key (its steering while held is the joystick command's).
void PressKey(Input& input, ScriptCommand::Kind key) {
  using Kind = ScriptCommand::Kind;
  switch (key) {
    case Kind::KeyEnter:
      input.QueueEditKey(Input::EditKey::Enter);
      input.QueueSubmitKey();
      return;
    case Kind::KeySpace:
      input.QueueSubmitKey();
      return;
    case Kind::KeyUp:
      input.QueueNavigationKey(Input::NavigationKey::Up);
      return;
    case Kind::KeyDown:
      input.QueueNavigationKey(Input::NavigationKey::Down);
      return;
    case Kind::KeyLeft:
      input.QueueEditKey(Input::EditKey::Left);
      input.QueueNavigationKey(Input::NavigationKey::Left);
      return;
    case Kind::KeyRight:
      input.QueueEditKey(Input::EditKey::Right);
      input.QueueNavigationKey(Input::NavigationKey::Right);
      return;
    default:
      return;
  }
}

}  // namespace

void ScriptPlayer::BeforeUpdate(Engine& engine) {
  const std::int64_t frame = engine.time().frameCount();
  while (next_ < commands_.size() && !failed()) {
    const ScriptCommand& command = commands_[next_];
    // Commands whose frame has already passed still run. At frame 5, with commands at 3, 5, 5 and
    // 8 and none taken yet, the first three run and the fourth waits.
    if (command.frame > frame) break;
    // Advanced before running, so a command is taken only once, even if it fails.
    ++next_;
    Run(engine, command);
  }
}

void ScriptPlayer::Run(Engine& engine, const ScriptCommand& command) {
  // Device commands are dropped without an error when there is no Input; Click and Call do not
  // need it.
  Input* input = engine.GetSystem<Input>();
  switch (command.kind) {
    case ScriptCommand::Kind::TouchDown:
      if (input) input->QueueTouchDown(kScriptFinger, CanvasToScreen(engine, command.x, command.y));
      return;
    case ScriptCommand::Kind::TouchMove:
      if (input) input->QueueTouchMove(kScriptFinger, CanvasToScreen(engine, command.x, command.y));
      return;
    case ScriptCommand::Kind::TouchUp:
      if (input) input->QueueTouchUp(kScriptFinger);
      return;
    case ScriptCommand::Kind::KeyBack:
      if (input) input->QueueBackKey();
      return;
    case ScriptCommand::Kind::KeyEnter:
    case ScriptCommand::Kind::KeySpace:
    case ScriptCommand::Kind::KeyUp:
    case ScriptCommand::Kind::KeyDown:
    case ScriptCommand::Kind::KeyLeft:
    case ScriptCommand::Kind::KeyRight:
      if (input) PressKey(*input, command.kind);
      return;
    case ScriptCommand::Kind::Joystick:
      if (input) input->SetStickDeflection({command.x, command.y});
      return;
    case ScriptCommand::Kind::FocusLost:
    case ScriptCommand::Kind::FocusGained:
      if (onFocus) onFocus(command.kind == ScriptCommand::Kind::FocusGained);
      return;
    case ScriptCommand::Kind::Click:
      Click(engine, command);
      return;
    case ScriptCommand::Kind::Call:
      Call(engine, command);
      return;
  }
}

void ScriptPlayer::Click(Engine& engine, const ScriptCommand& command) {
  PressTarget* target = nullptr;
  engine.ForEachEntity([&](Entity& e) {
    // The callback returns nothing to end the walk with, so once a target is found the later
    // entities are passed over. An entity of the right name without an enabled PressTarget does
    // not end the search.
    if (target || !e.activeInHierarchy() || e.name() != command.name) return;
    for (std::size_t i = 0; i < e.componentCount() && !target; ++i) {
      Component& c = e.componentAt(i);
      if (c.isActiveAndEnabled()) target = dynamic_cast<PressTarget*>(&c);
    }
  });
  if (!target) return Fail(command, "no active button named " + Quoted(command.name));
  // Press runs after the walk, so what the button does happens outside the iteration.
  if (!target->Press()) return Fail(command, "the button " + Quoted(command.name) + " is not interactable");
}

void ScriptPlayer::Call(Engine& engine, const ScriptCommand& command) {
  Component* component = engine.FindActiveComponent(command.name);
  if (!component) return Fail(command, "no active component of class " + Quoted(command.name));
  const NamedMethod* method = component->GetClassInfo().FindMethod(command.method);
  if (!method) return Fail(command, "class " + Quoted(command.name) + " has no method " + Quoted(command.method));
  const ArgKind given = std::holds_alternative<int>(command.argument)           ? ArgKind::Int
                        : std::holds_alternative<std::string>(command.argument) ? ArgKind::String
                                                                                : ArgKind::None;
  // The kinds must match exactly, with no conversion: a bare 5 for a method that takes a string
  // fails, and so does a missing argument.
  if (given != method->argKind) {
    // Indexed by ArgKind's value, so the texts must follow that enum's order.
    static const char* const kNames[] = {"no argument", "an integer", "a string"};
    return Fail(command, command.name + "." + command.method + " takes " + kNames[static_cast<int>(method->argKind)]);
  }
  method->invoke(*component, command.argument);
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& reason) {
  error_ = "script line " + std::to_string(command.line) + ": " + reason;
}

}  // namespace eng
