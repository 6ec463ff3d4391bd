#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace eng {
class Button;
}

namespace game {

struct LevelData;
class Manager_Menu;

// What the parts of the menu scene hand to each other while it is built.
struct MenuSceneContext {
  eng::Scene* scene = nullptr;
  const LevelData* levelData = nullptr;
  Manager_Menu* manager = nullptr;
  eng::Entity* canvas = nullptr;
  eng::Entity* panels = nullptr;  // the main screen: every panel of the menu
};

namespace menu_ui {

using Operation = void (Manager_Menu::*)();

// A button that plays the menu's click and then runs the operations.
std::function<void()> Clicked(Manager_Menu& manager, std::vector<Operation> operations);
// A full-screen panel of the menu with a title across its top.
eng::Entity& TitledPanel(MenuSceneContext& context, const std::string& name, const std::string& title);
// The back arrow in a panel's top left corner.
eng::Button& BackButton(eng::Entity& panel, Manager_Menu& manager, Operation back);
// A round button holding an icon, with a caption under it.
eng::Button& IconButton(eng::Entity& parent, const std::string& name, const eng::SpriteRef& icon,
                        const std::string& caption, std::function<void()> onClick, glm::vec2 at, float size = 180.0f);

}  // namespace menu_ui

// The panels, built in this order (later ones draw over earlier ones).
void BuildMenuSplashPanel(MenuSceneContext& context);
void BuildMenuMainPanel(MenuSceneContext& context);
void BuildModeSelectionPanel(MenuSceneContext& context);
void BuildLevelSelectionPanel(MenuSceneContext& context);
void BuildSettingsPanel(MenuSceneContext& context);
void BuildProfilePanel(MenuSceneContext& context);
void BuildMenuShopPanel(MenuSceneContext& context);
void BuildQuitPanel(MenuSceneContext& context);
void BuildMenuLoadingPanel(MenuSceneContext& context);
// Notices that show over whichever panel is up.
void BuildMenuNotices(MenuSceneContext& context);
// The leaderboard screen the game-services client opens, over everything else.
void BuildLeaderboardPanel(MenuSceneContext& context);

}  // namespace game
