// The leaderboard screen of the menu: both boards, ten rows each, and the player's best under each.
#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/art/UiArt.h"
#include "game/menu/LeaderboardPanel.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/scenes/menu/MenuSceneParts.h"
#include "game/services/LeaderboardView.h"

namespace game {
namespace {

using namespace level_ui;  // NOLINT(google-build-using-namespace): the game's widget set

// Used both as the step between rows and as the height of each label, so rows touch without
// overlapping.
constexpr float kRowHeight = 56.0f;
constexpr float kRowFont = 38.0f;

// One board from its header at `top` down: the title, ten rows, the player's best.
LeaderboardPanel::BoardTexts BuildBoard(eng::Entity& panel, const std::string& name, float top) {
  // With top at 740 the ten rows run from y = 660 down to 156 and the best line falls at 90. The
  // plate is centred 360 below the top. The labels start empty; the returned pointers are how
  // LeaderboardPanel reaches them.
  LeaderboardPanel::BoardTexts texts;
  Veil(panel, name + "Plate", {0.0f, 0.0f, 0.0f, 0.35f}, {0, top - 360.0f}, {980, 780});
  texts.title = &Label(panel, name + "Title", "", {0.5f, 0.5f}, {0, top}, {900, 80}, 56.0f, kTextGold);
  for (std::size_t i = 0; i < LeaderboardView::kTopCount; ++i) {
    const float y = top - 80.0f - kRowHeight * static_cast<float>(i);
    const std::string row = name + "Row" + std::to_string(i + 1);
    LeaderboardPanel::RowTexts texts_;
    // The three columns fill the title's width of 900: rank from -450 to -360, name from -340 to
    // 220, score from 230 to 450. Rank is right-aligned and name left-aligned, so the two read as
    // a pair.
    texts_.rank = &Label(panel, row + "Rank", "", {0.5f, 0.5f}, {-405, y}, {90, kRowHeight}, kRowFont, kTextDim,
                         eng::TextAlign::MiddleRight);
    texts_.name = &Label(panel, row + "Name", "", {0.5f, 0.5f}, {-60, y}, {560, kRowHeight}, kRowFont, kTextLight,
                         eng::TextAlign::MiddleLeft);
    texts_.score = &Label(panel, row + "Score", "", {0.5f, 0.5f}, {340, y}, {220, kRowHeight}, kRowFont, kTextLight,
                          eng::TextAlign::MiddleRight);
    texts.rows.push_back(texts_);
  }
  const float bestY = top - 80.0f - kRowHeight * static_cast<float>(LeaderboardView::kTopCount) - 10.0f;
  texts.best = &Label(panel, name + "Best", "", {0.5f, 0.5f}, {0, bestY}, {900, 64}, 42.0f, kTextGold);
  return texts;
}

}  // namespace

// The LeaderboardPanel component sits on the outer group while the inner panel is what gets
// hidden, so the component's own entity stays active when the boards are closed.
void BuildLeaderboardPanel(MenuSceneContext& context) {
  const UiArt& art = GetUiArt();
  eng::Entity& screen = Group(*context.canvas, "leaderboardScreen", {0, 0}, {1080, 1920});
  auto& boards = screen.AddComponent<LeaderboardPanel>();
  eng::Entity& panel = FullPanel(screen, "leaderboardPanel", {0.02f, 0.03f, 0.06f, 0.98f});
  boards.panel = &panel;
  Label(panel, "title", "LEADERBOARDS", {0.5f, 0.5f}, {0, 860}, {1000, 110}, 76.0f, kTextGold);
  boards.levelBoard = BuildBoard(panel, "level", 740.0f);
  // The first board's plate ends at y = -10 and this one's starts at -20, so moving either top
  // closes or widens that gap.
  boards.endlessBoard = BuildBoard(panel, "endless", -50.0f);
  eng::Button& close = MakeButton(panel, "leaderboardCloseButton", "CLOSE",
                                  [weak = eng::Weak<LeaderboardPanel>(boards)] {
                                    if (LeaderboardPanel* live = weak.Get()) live->Hide();
                                  },
                                  art.orangeButton, {0.5f, 0.5f}, {0, -880}, {340, 100});
  if (eng::Text* label = ButtonLabel(close)) label->fontSize = 44.0f;
  SetDefaultButton(panel, close);
  // Hidden last, with the boards already wired, so the menu opens without them.
  panel.SetActive(false);
}

}  // namespace game
