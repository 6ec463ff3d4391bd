/*
 * Builds the level selection panel: sixty numbered tiles on a strip three pages wide, two buttons
 * that turn the pages, and a legend for the badges. The builder makes the panel and scroll view,
 * then walks the levels in order, placing each tile from its index and storing its button in the
 * manager. The tiles start out not interactable, and their callbacks hold the manager weakly, so a
 * press after it has gone does nothing.
 */
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/MenuArt.h"
#include "game/art/UiArt.h"
#include "game/levels/LevelData.h"
#include "game/menu/LevelButtonLockCover.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/scenes/menu/MenuSceneParts.h"

namespace game {
namespace {

using eng::UiFactory;
using eng::UiRect;
using M = Manager_Menu;

using namespace level_ui;  // NOLINT(google-build-using-namespace): the game's widget set
using namespace menu_ui;   // NOLINT(google-build-using-namespace)

// The page count, 60 / 20 = 3, is also written into kPageStep and into the width given to
// CreateScrollView, so changing either number means changing those two with it.
constexpr int kLevels = 60;
constexpr int kLevelsPerPage = 20;
constexpr int kColumns = 4;
constexpr float kPageWidth = 1080.0f;
constexpr float kTile = 190.0f;
constexpr float kColumnStep = 208.0f;
constexpr float kRowStep = 230.0f;
constexpr float kPageStep = 0.5f;  // three pages: 0, 0.5 and 1

// Takes a zero-based index and fills pages left to right and rows top to bottom, five rows of four
// to a page. Index 25 is page 1, column 1, row 1: the centre is 1080 + 540 - 104 = 1516, so the
// left edge is 1421, and y is 230, one row above the middle.
glm::vec2 TilePosition(int index) {
  const int page = index / kLevelsPerPage;
  const int onPage = index % kLevelsPerPage;
  const int column = onPage % kColumns;
  const int row = onPage / kColumns;
  // The tile's left edge: a rect placed at its parent's left keeps its own left edge there.
  const float centre =
      static_cast<float>(page) * kPageWidth + 0.5f * kPageWidth + (static_cast<float>(column) - 1.5f) * kColumnStep;
  return {centre - 0.5f * kTile, (2.0f - static_cast<float>(row)) * kRowStep};
}

eng::Button& LevelButton(eng::Entity& strip, M& m, int level, bool boss, bool bonusFirst) {
  const MenuArt& art = GetMenuArt();
  const ButtonArt face{boss ? art.levelTileBoss : art.levelTile, boss ? art.levelTileBoss : art.levelTile};
  eng::Button& button = MakeButton(strip, "levelButton" + std::to_string(level), std::to_string(level),
                                   [weak = eng::Weak<M>(m), level] {
                                     if (M* live = weak.Get()) {
                                       live->PlayStartButtonClickAudio();
                                       live->LoadLevel(level);
                                     }
                                   },
                                   face, {0.0f, 0.5f}, TilePosition(level - 1), {kTile, kTile});
  if (eng::Text* label = ButtonLabel(button)) label->fontSize = 76.0f;
  button.interactable = false;
  if (boss) Picture(button.entity(), "bossBadge", art.bossBadge, {70, 74}, {72, 72});
  if (bonusFirst) Picture(button.entity(), "bonusBadge", art.bonusBadge, {-70, 74}, {72, 72});
  eng::Image& lock = Picture(button.entity(), "lockCover", art.lockIcon, {66, -62}, {70, 70});
  auto& cover = button.entity().AddComponent<LevelButtonLockCover>();
  cover.button = &button;
  cover.cover = &lock.entity();
  return button;
}

// Steps from the position at the time of the press: 0.5 becomes 1, and a further step forward is
// clamped to 1. The view is held weakly because the callback may outlive it.
std::function<void()> TurnPage(eng::ScrollView& view, float step) {
  return [weak = eng::Weak<eng::ScrollView>(view), step] {
    if (eng::ScrollView* live = weak.Get()) {
      live->SetNormalizedPosition(std::clamp(live->horizontalNormalizedPosition + step, 0.0f, 1.0f));
    }
  };
}

}  // namespace

void BuildLevelSelectionPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  eng::Entity& panel = TitledPanel(context, "levelSelectionPanel", "SELECT LEVEL");
  m.levelSelectionPanel = &panel;
  BackButton(panel, m, &M::ShowModeSelectionPanel);

  eng::ScrollView& view = UiFactory::CreateScrollView(panel, "levelSelScrollRect", kPageWidth * 3.0f);
  UiRect::Of(view).Place({0.5f, 0.5f}, {0, 40}, {kPageWidth, 1180});
  m.levelSelScrollRect = &view;
  // The tiles hang from the scrolled content, not the panel, so they move with it. The lookup is
  // dereferenced at once, so an entity of that name has to exist.
  eng::Entity& strip = *view.entity().Find("Content");
  for (int level = 1; level <= kLevels; ++level) {
    // Without level data no tile is marked as a boss.
    const bool boss = context.levelData && context.levelData->IsBossLevel(level);
    // The list grows in level order, so entry 0 holds level 1.
    m.allLevelButtons.emplace_back(LevelButton(strip, m, level, boss, scene_routes::HasBonusAfter(level)));
  }

  MakeButton(panel, "previousPageButton", "<", TurnPage(view, -kPageStep), art.blueButton, {0.5f, 0.0f}, {-330, 250},
             {200, 140});
  MakeButton(panel, "nextPageButton", ">", TurnPage(view, kPageStep), art.blueButton, {0.5f, 0.0f}, {330, 250},
             {200, 140});
  const MenuArt& badges = GetMenuArt();
  Picture(panel, "bossLegend", badges.bossBadge, {-150, 270}, {60, 60}, {0.5f, 0.0f});
  Label(panel, "bossLegendText", "boss", {0.5f, 0.0f}, {-55, 270}, {110, 60}, 38.0f, kTextDim,
        eng::TextAlign::MiddleLeft);
  Picture(panel, "bonusLegend", badges.bonusBadge, {40, 270}, {60, 60}, {0.5f, 0.0f});
  Label(panel, "bonusLegendText", "bonus", {0.5f, 0.0f}, {140, 270}, {120, 60}, 38.0f, kTextDim,
        eng::TextAlign::MiddleLeft);
}

}  // namespace game
