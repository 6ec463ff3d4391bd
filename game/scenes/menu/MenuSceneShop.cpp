/*
 * Builds the inside of the shop panel: a title and two views laid over each other, a grid of balls
 * and a browser for balls and chains. Each view carries the component that runs it, and the
 * builders fill that component's fields with the widgets they create. Presses play the click, then
 * mostly act through weak handles. One view is active at a time: the grid at first, the browser
 * after its button, and the grid again through ShowShopGrid, which the menu's own shop button
 * calls too.
 */
#include "game/scenes/menu/MenuSceneShop.h"

#include <string>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/EffectArt.h"
#include "game/art/PlayerArt.h"
#include "game/art/ShopArt.h"
#include "game/art/UiArt.h"
#include "game/menu/ShopManager.h"
#include "game/menu/ShopManagerDisc.h"
#include "game/scenes/level/LevelSceneWidgets.h"

namespace game {
namespace {

using eng::UiFactory;
using eng::UiRect;

using namespace level_ui;  // NOLINT(google-build-using-namespace): the interface's own widget set

// Anchored positions from the panel's centre, y up.
constexpr float kTitleY = 850.0f;
constexpr float kSubtitleY = 720.0f;
constexpr float kStatusY = -680.0f;
constexpr float kBottomRowY = -830.0f;
// These sizes nest around one grid position: the 190 ball sits 20 inside the 230 tile, and the 250
// frame shows 10 beyond it.
constexpr glm::vec2 kTileSize{230.0f, 230.0f};
constexpr glm::vec2 kDiscSize{190.0f, 190.0f};
constexpr glm::vec2 kFrameSize{250.0f, 250.0f};
// With the drop below, the badge spans y -112 to -36, just inside the cover's lower edge at -115.
constexpr glm::vec2 kBadgeSize{210.0f, 76.0f};
// The badge sits on the lower part of its cover, under the padlock.
constexpr float kBadgeDrop = -74.0f;

// A press: the menu's click sound, then the operation if its component is still there.
template <class C>
std::function<void()> Press(const std::function<void()>& onClick, C& target, std::function<void(C&)> operation) {
  // The click function is copied, since the press outlives the builder's reference to it. An empty
  // onClick is skipped, but the operation is not tested, so it must hold something.
  return [onClick, weak = eng::Weak<C>(target), operation = std::move(operation)] {
    if (onClick) onClick();
    if (C* live = weak.Get()) operation(*live);
  };
}

// Hides before it shows, so the two views are not active together. It serves only the way into the
// browser; the way back is ShowShopGrid, which also puts the selection frame in place.
std::function<void()> Switch(const std::function<void()>& onClick, eng::Entity& hide, eng::Entity& show) {
  return [onClick, hidden = eng::Weak<eng::Entity>(hide), shown = eng::Weak<eng::Entity>(show)] {
    if (onClick) onClick();
    if (eng::Entity* e = hidden.Get()) e->SetActive(false);
    if (eng::Entity* e = shown.Get()) e->SetActive(true);
  };
}

// A view is a panel of its own that neither shows nor takes touches, so each view has its default button.
eng::Entity& View(eng::Entity& panel, const char* name) {
  eng::Panel& view = UiFactory::CreatePanel(panel, name, eng::Color::Clear());
  view.raycastTarget = false;
  UiRect::Of(view).Stretch();
  return view.entity();
}

// A layer as large as the canvas and centred on the panel, so its children's positions are the grid's.
eng::Entity& CentredLayer(eng::Entity& parent, const char* name) {
  return Group(parent, name, {0, 0}, {eng::Screen::kCanvasWidth, eng::Screen::kCanvasHeight});
}

void BuildDiamondTotal(eng::Entity& view, ShopManagerDisc& disc) {
  Picture(view, "diamondIcon", GetEffectArt().diamonds.front(), {-70, kSubtitleY}, {96, 96});
  disc.diamondTextField = &Label(view, "diamondTextField", "0", {0.5f, 0.5f}, {150, kSubtitleY}, {340, 100}, 68.0f,
                                 kTextGold, eng::TextAlign::MiddleLeft);
}

// The ball index counts from 0, but the button's name and the advert call count from 1: ball 3
// gets a name ending in 4 and calls ShowRewardedAD(4). The button is a child of the lock cover, so
// its position is measured from that cover.
void BuildVideoButton(eng::Entity& cover, int ball, ShopManagerDisc& disc, const std::function<void()>& onClick) {
  const int argument = ball + 1;
  eng::Button& video =
      MakeButton(cover, shop_ui::kVideoButton + std::to_string(argument), "UNLOCK",
                 Press<ShopManagerDisc>(onClick, disc, [argument](ShopManagerDisc& s) { s.ShowRewardedAD(argument); }),
                 GetShopArt().videoBadge, {0.5f, 0.5f}, {0, kBadgeDrop}, kBadgeSize);
  if (eng::Text* label = ButtonLabel(video)) {
    label->fontSize = 30.0f;
    // Right of the badge's play mark.
    UiRect::Of(*label).Stretch(74, 10, 8, 0);
  }
}

void BuildDiscGrid(eng::Entity& view, ShopManagerDisc& disc, const std::function<void()>& onClick) {
  const ShopArt& shop = GetShopArt();
  const std::vector<eng::SpriteRef>& skins = GetPlayerArt().ballSkins;
  eng::Entity& grid = CentredLayer(view, "discGrid");
  const auto at = [](int ball) { return ShopManagerDisc::SelectorPositionFor(ball); };
  // The grid is stacked in passes because later children draw over earlier ones: tiles, then the
  // frame, then the buttons, then the covers. In a single loop a later tile could be drawn over
  // the frame's overhang.
  for (int i = 0; i < ShopManagerDisc::kDiscCount; ++i) {
    Picture(grid, "discTile" + std::to_string(i), shop.ballTile, at(i), kTileSize);
  }
  disc.selectorImage = &UiRect::Of(Picture(grid, "selectorImage", shop.selectorFrame, at(0), kFrameSize));
  for (int i = 0; i < ShopManagerDisc::kDiscCount; ++i) {
    // A ball without a skin gets a null sprite instead of an index past the end of the list.
    const eng::SpriteRef skin = static_cast<std::size_t>(i) < skins.size() ? skins[i] : nullptr;
    eng::Button& button =
        MakeButton(grid, shop_ui::kDiscButton + std::to_string(i), "",
                   Press<ShopManagerDisc>(onClick, disc, [i](ShopManagerDisc& s) { s.SelectDisc(i); }),
                   ButtonArt{skin, skin}, {0.5f, 0.5f}, at(i), kDiscSize);
    if (auto* image = button.entity().GetComponent<eng::Image>()) image->preserveAspect = true;
    // Both lists are indexed by ball number: this one by direct assignment, allLockObjs by being
    // filled in the same order.
    disc.allDiscButtons[static_cast<std::size_t>(i)] = &button;
  }
  // Drawn over the buttons and taking the touches that land on them, so a locked ball cannot be pressed.
  for (int i = 0; i < ShopManagerDisc::kDiscCount; ++i) {
    eng::Image& cover = UiFactory::CreateImage(grid, shop_ui::kLockCover + std::to_string(i), shop.lockCover);
    UiRect::Of(cover).Place({0.5f, 0.5f}, at(i), kTileSize);
    disc.allLockObjs.emplace_back(cover.entity());
  }
  // Runs after the covers exist, because each ball number is used as an index into allLockObjs; an
  // entry must be below kDiscCount.
  for (const int ball : ShopManagerDisc::kVideoDiscs) {
    BuildVideoButton(*disc.allLockObjs[static_cast<std::size_t>(ball)].Get(), ball, disc, onClick);
  }
}

eng::Entity& BuildGridView(eng::Entity& panel, std::function<void()> onBack, const std::function<void()>& onClick) {
  eng::Entity& view = View(panel, shop_ui::kGridView);
  auto& disc = view.AddComponent<ShopManagerDisc>();
  BuildDiamondTotal(view, disc);
  BuildDiscGrid(view, disc, onClick);
  disc.videoStatusTextField =
      &Label(view, "videoStatusTextField", "", {0.5f, 0.5f}, {0, kStatusY}, {1000, 140}, 46.0f, kTextLight);
  const UiArt& ui = GetUiArt();
  // Leaves the shop altogether. The click plays here, so onBack is expected to carry no sound of
  // its own.
  eng::Button& back = MakeButton(view, shop_ui::kBackButton, "BACK",
                                 [onBack = std::move(onBack), onClick] {
                                   if (onClick) onClick();
                                   if (onBack) onBack();
                                 },
                                 ui.redButton, {0.5f, 0.5f}, {-260, kBottomRowY}, {300, 150});
  SetDefaultButton(view, back);
  return view;
}

// One row of the browser as the scene lays it out: a heading, the item between two arrows, its lock message
// and the dots along the row.
struct BrowserRowLayout {
  const char* name;
  const char* heading;
  float y;
  // Also the number of dot slots drawn, so it has to match the number of items the browser steps
  // through.
  int count;
  eng::SpriteRef firstSprite;
  void (ShopManager::*previous)();
  void (ShopManager::*next)();
};

// Carries the widgets ShopManager needs out of the row builder. The pointers own nothing;
// BuildBrowser copies them into the component's fields.
struct BrowserRowParts {
  eng::Image* display = nullptr;
  eng::Entity* dot = nullptr;
  eng::Entity* lockMessage = nullptr;
};

eng::Button& Arrow(eng::Entity& row, const std::string& name, const eng::SpriteRef& icon, float x, ShopManager& browser,
                   void (ShopManager::*operation)(), const std::function<void()>& onClick) {
  eng::Button& arrow =
      MakeButton(row, name, "", Press<ShopManager>(onClick, browser, [operation](ShopManager& s) { (s.*operation)(); }),
                 GetUiArt().roundButton, {0.5f, 0.5f}, {x, 0}, {180, 180});
  Picture(arrow.entity(), "icon", icon, {0, 6}, {110, 110});
  return arrow;
}

BrowserRowParts BuildBrowserRow(eng::Entity& view, const BrowserRowLayout& layout, ShopManager& browser,
                                const std::function<void()>& onClick) {
  const std::string name = layout.name;
  const std::vector<eng::SpriteRef>& arrows = GetUiArt().helpArrows;  // up, right, down, left
  BrowserRowParts parts;
  Label(view, name + "Heading", layout.heading, {0.5f, 0.5f}, {0, layout.y + 190}, {600, 80}, 52.0f, kTextDim);
  eng::Entity& row = Group(view, name + "Row", {0, layout.y}, {1080, 300});
  Picture(row, name + "Tile", GetShopArt().ballTile, {0, 0}, {300, 300});
  parts.display = &Picture(row, name + "Display", layout.firstSprite, {0, 0}, {250, 250});
  Arrow(row, name + "PreviousButton", arrows[3], -330, browser, layout.previous, onClick);
  Arrow(row, name + "NextButton", arrows[1], 330, browser, layout.next, onClick);

  // Made after the display so that it covers it. At 300 wide it ends at x 150, while the arrows
  // begin at 240, so a locked item can still be stepped past.
  eng::Entity& lock = Group(row, name + "LockMessage", {0, 0}, {300, 300});
  Picture(lock, "cover", GetShopArt().lockCover, {0, 0}, {300, 300});
  Label(lock, "text", "LOCKED", {0.5f, 0.5f}, {0, -80}, {280, 70}, 46.0f, kTextLight);
  parts.lockMessage = &lock;

  // A child of the view, not the row, so y is worked out from the view's centre: the ball row at
  // 370 puts its dots at 170.
  eng::Entity& dots = Group(view, name + "Dots", {0, layout.y - 200}, {480, 40});
  for (int i = 0; i < layout.count; ++i) {
    Picture(dots, "slot", GetShopArt().dotSlot, {ShopManager::SelectionDotX(i, layout.count), 0}, {20, 20});
  }
  // Made last to lie over the slots. It starts at x 0, which need not be a slot; ShopManager
  // receives the pointer through parts.
  parts.dot = &Picture(dots, name + "SelectionDot", GetShopArt().selectionDot, {0, 0}, {32, 32}).entity();
  return parts;
}

void BuildBrowser(eng::Entity& view, const std::function<void()>& onClick) {
  auto& browser = view.AddComponent<ShopManager>();
  // The sprite lists are set before the rows are built because each row takes its first picture
  // from them; neither may be empty.
  browser.allSpikeBallSprites = GetPlayerArt().ballSkins;
  browser.allChainSprites = GetPlayerArt().chainSkins;
  Label(view, "browserTitle", "BALLS & CHAINS", {0.5f, 0.5f}, {0, kSubtitleY}, {900, 100}, 64.0f, kTextLight);

  const BrowserRowParts ball =
      BuildBrowserRow(view,
                      {"spikeBall", "BALL", 370.0f, ShopManager::kBallsInBrowser, browser.allSpikeBallSprites.front(),
                       &ShopManager::OnBallPreviousClick, &ShopManager::OnBallNextClick},
                      browser, onClick);
  browser.spikeBallDisplay = ball.display;
  browser.selectionDotSpikeBall = ball.dot;
  browser.spikeBallLockMessage = ball.lockMessage;

  const BrowserRowParts chain =
      BuildBrowserRow(view,
                      {"chain", "CHAIN", -250.0f, ShopManager::kChainsInBrowser, browser.allChainSprites.front(),
                       &ShopManager::OnChainPreviousClick, &ShopManager::OnChainNextClick},
                      browser, onClick);
  browser.chainDisplay = chain.display;
  browser.selectionDotChain = chain.dot;
  browser.chainLockMesssage = chain.lockMessage;
}

eng::Entity& BuildBrowserView(eng::Entity& panel, const std::function<void()>& onClick) {
  eng::Entity& view = View(panel, shop_ui::kBrowserView);
  BuildBrowser(view, onClick);
  return view;
}

}  // namespace

void BuildShopPanelContent(eng::Entity& shopPanel, std::function<void()> onBack, std::function<void()> onClick) {
  Label(shopPanel, "shopTitle", "SHOP", {0.5f, 0.5f}, {0, kTitleY}, {900, 160}, 120.0f, kTextGold);
  eng::Entity& grid = BuildGridView(shopPanel, std::move(onBack), onClick);
  eng::Entity& browser = BuildBrowserView(shopPanel, onClick);
  const UiArt& ui = GetUiArt();
  // Added here and not in BuildGridView because it needs both views to exist.
  eng::Button& toBrowser = MakeButton(grid, shop_ui::kBrowserButton, "BALLS & CHAINS", Switch(onClick, grid, browser),
                                      ui.blueButton, {0.5f, 0.5f}, {160, kBottomRowY}, {520, 150});
  if (eng::Text* label = ButtonLabel(toBrowser)) label->fontSize = 44.0f;
  // This is the last use of onClick, which is why it can be moved; a later use would find it moved
  // from.
  eng::Button& back = MakeButton(browser, shop_ui::kBrowserBackButton, "BACK",
                                 [onClick = std::move(onClick), panel = eng::Weak<eng::Entity>(shopPanel)] {
                                   if (onClick) onClick();
                                   if (eng::Entity* live = panel.Get()) ShowShopGrid(*live);
                                 },
                                 ui.redButton, {0.5f, 0.5f}, {0, kBottomRowY}, {420, 150});
  SetDefaultButton(browser, back);
  browser.SetActive(false);
}

void ShowShopGrid(eng::Entity& shopPanel) {
  // A missing view is skipped, so the call is harmless on a panel that has no shop content yet.
  if (eng::Entity* browser = shopPanel.Find(shop_ui::kBrowserView)) browser->SetActive(false);
  eng::Entity* grid = shopPanel.Find(shop_ui::kGridView);
  if (!grid) return;
  // The grid is activated before its component is asked whether it is awake; one that is not yet
  // awake is left alone.
  grid->SetActive(true);
  // The browser may have changed the ball since the grid last placed its frame.
  if (auto* disc = grid->GetComponent<ShopManagerDisc>(); disc && disc->awake()) disc->SetSelecctorImagePosition();
}

}  // namespace game
