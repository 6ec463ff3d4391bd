#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/art/UiArt.h"
#include "game/scenes/SceneBinding.h"

namespace eng {
class Button;
class Entity;
class Image;
class Joystick;
}  // namespace eng

namespace game {

// The widgets the play scenes' interfaces are made of, in their own look.
namespace level_ui {

inline const eng::Color kPanelShade{0.02f, 0.03f, 0.06f, 0.72f};
inline const eng::Color kTextLight = eng::Color::White();
inline const eng::Color kTextGold = eng::Color::FromHex(0xFFD54AFF);
inline const eng::Color kTextDim{1.0f, 1.0f, 1.0f, 0.7f};

// A manager operation bound to a control; the manager may be gone when it fires.
template <class M>
std::function<void()> Bind(M& manager, void (std::type_identity_t<M>::*operation)()) {
  return Calls(manager, {operation});
}
template <class M>
std::function<void()> BindAll(M& manager, std::vector<void (std::type_identity_t<M>::*)()> operations) {
  return Calls(manager, std::move(operations));
}

eng::Text& Label(eng::Entity& parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 at,
                 glm::vec2 size, float fontSize, eng::Color color = kTextLight,
                 eng::TextAlign align = eng::TextAlign::MiddleCenter);
eng::Button& MakeButton(eng::Entity& parent, const std::string& name, const std::string& label,
                        std::function<void()> onClick, const ButtonArt& art, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size = {480, 160});
eng::Text* ButtonLabel(eng::Button& button);
// A shade over the whole canvas that keeps touches from the game.
eng::Entity& FullPanel(eng::Entity& canvas, const std::string& name, eng::Color shade = kPanelShade);
// The button Enter, Space and a pad's A press while the panel made by FullPanel is on top.
void SetDefaultButton(eng::Entity& panel, eng::Button& button);
eng::Image& Backdrop(eng::Entity& panel, const eng::SpriteRef& sprite, glm::vec2 size);

// An empty layout entity placed in its parent.
eng::Entity& Group(eng::Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                   glm::vec2 anchor = {0.5f, 0.5f});
// A picture that lets touches through, so it never stands between the player and the game or a control.
eng::Image& Picture(eng::Entity& parent, const std::string& name, const eng::SpriteRef& sprite, glm::vec2 at,
                    glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f});
// A tinted rectangle that lets touches through.
eng::Image& Veil(eng::Entity& parent, const std::string& name, eng::Color color, glm::vec2 at, glm::vec2 size,
                 glm::vec2 anchor = {0.5f, 0.5f});

// --- Pieces the play scenes' panels share.
// The dark panel a play scene opens on: its mode's name and a line under it.
eng::Entity& SplashPanel(eng::Entity& canvas, const std::string& title, const std::string& subtitle,
                         float titleSize = 150.0f);
// The intro over the playfield: the mode's name, its rules a line each, and the start button (hidden until the
// manager shows it when `startHidden`).
struct Intro {
  eng::Entity* panel = nullptr;
  eng::Button* start = nullptr;
};
struct IntroText {
  std::string titleName;  // the title's entity
  std::string title;
  std::vector<std::string> rules;
  float titleSize = 110.0f;
};
Intro IntroPanel(eng::Entity& canvas, const UiArt& art, const IntroText& text, std::function<void()> onStart,
                 bool startHidden);
// The gameplay panel over the whole canvas; touches that no widget takes reach the game.
eng::Entity& GamePlayPanel(eng::Entity& canvas);
// The on-screen stick low in the middle of the gameplay panel.
eng::Joystick& PlaceJoystick(eng::Entity& panel, const UiArt& art);

}  // namespace level_ui
}  // namespace game
