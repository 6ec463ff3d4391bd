/*
 * Holds the small widgets the menu's panels share, and builds the splash, main, mode selection,
 * quit and loading panels plus three notices. The panel builders take the shared context, create
 * their entities under its panels or canvas entity, and store what has to be reached later in the
 * manager. Presses travel back the same way: apart from the OK button of one notice, they run
 * manager operations behind a click sound. The context's manager and parent entities must
 * therefore be set before a builder runs.
 */
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/MenuArt.h"
#include "game/art/UiArt.h"
#include "game/menu/DisplayTotalIntPrefsValue.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/SceneBinding.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/scenes/menu/MenuSceneParts.h"
#include "game/scenes/menu/MenuSceneShop.h"

namespace game {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;
using M = Manager_Menu;

using namespace level_ui;  // NOLINT(google-build-using-namespace): the game's widget set

namespace menu_ui {

// The list is taken by value, so putting the sound in front leaves the caller's list alone. A
// button given {ShowQuitPanel} hands Calls the pair {PlayButtonClickAudio, ShowQuitPanel}.
std::function<void()> Clicked(Manager_Menu& manager, std::vector<Operation> operations) {
  operations.insert(operations.begin(), &M::PlayButtonClickAudio);
  return Calls(manager, std::move(operations));
}

// The panel is only returned, not stored: the caller has to put it in the manager's field for that
// screen.
eng::Entity& TitledPanel(MenuSceneContext& context, const std::string& name, const std::string& title) {
  // Darker than a play scene's panels: the crest and the backdrop stay behind, out of the way.
  eng::Entity& panel = FullPanel(*context.panels, name, {0.02f, 0.03f, 0.06f, 0.88f});
  Label(panel, "title", title, {0.5f, 1.0f}, {0, -175}, {520, 130}, 64.0f, kTextGold);
  return panel;
}

eng::Button& BackButton(eng::Entity& panel, Manager_Menu& manager, Operation back) {
  const UiArt& art = GetUiArt();
  eng::Button& button = MakeButton(panel, "backButton", "", Clicked(manager, {back}), art.roundButton, {0.0f, 1.0f},
                                   {30, -100}, {150, 150});
  Picture(button.entity(), "icon", GetMenuArt().backIcon, {0, 4}, {84, 84});
  return button;
}

eng::Button& IconButton(eng::Entity& parent, const std::string& name, const eng::SpriteRef& icon,
                        const std::string& caption, std::function<void()> onClick, glm::vec2 at, float size) {
  eng::Button& button =
      MakeButton(parent, name, "", std::move(onClick), GetUiArt().roundButton, {0.5f, 0.5f}, at, {size, size});
  // Icon and caption both scale with size: at 124 the icon is 68.2 across and the caption's centre
  // lies 62 + 34 = 96 below the button's.
  Picture(button.entity(), "icon", icon, {0, 5}, {size * 0.55f, size * 0.55f});
  if (!caption.empty()) {
    // The caption belongs to the parent, not the button, so its position is worked out from the
    // button's own, and moving the button alone would leave it behind. An empty caption makes no
    // label, as for the quit button.
    Label(parent, name + "Caption", caption, {0.5f, 0.5f}, at - glm::vec2(0, size * 0.5f + 34.0f), {size + 40, 56},
          36.0f);
  }
  return button;
}

}  // namespace menu_ui

using namespace menu_ui;  // NOLINT(google-build-using-namespace)

void BuildMenuSplashPanel(MenuSceneContext& context) {
  eng::Entity& splash = FullPanel(*context.panels, "prevSplashPanel", Color::FromHex(0x0B0E14FF));
  Label(splash, "title", "FLAIL RISE", {0.5f, 0.5f}, {0, 80}, {1000, 220}, 150.0f, kTextGold);
  Label(splash, "subtitle", "Cut the chains. Guard your own.", {0.5f, 0.5f}, {0, -90}, {1000, 90}, 50.0f);
  context.manager->prevSplashPanel = &splash;
}

namespace {

void BuildDiamondCounter(eng::Entity& panel) {
  eng::Entity& counter = Group(panel, "diamondCounter", {-40, -110}, {330, 110}, {1.0f, 1.0f});
  Veil(counter, "plate", {0.0f, 0.0f, 0.0f, 0.45f}, {0, 0}, {330, 100});
  Picture(counter, "diamond", GetMenuArt().diamondIcon, {-110, 0}, {90, 90});
  // The "0" stands only until something writes to the label. The label must exist before the
  // component below can be pointed at it.
  eng::Text& total = Label(counter, "totalDiamonds", "0", {0.5f, 0.5f}, {50, 0}, {210, 90}, 60.0f, kTextLight,
                           eng::TextAlign::MiddleLeft);
  auto& display = counter.AddComponent<DisplayTotalIntPrefsValue>();
  display.mTextField = &total;
  display.setInStart = true;
  display.setInOnEnable = true;
}

}  // namespace

void BuildMenuMainPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  const MenuArt& icons = GetMenuArt();
  // A panel that neither shows nor takes touches: it only gives the keys and a pad their default button.
  eng::Panel& shown = UiFactory::CreatePanel(*context.panels, "mainPanel", Color::Clear());
  shown.raycastTarget = false;
  UiRect::Of(shown).Stretch();
  eng::Entity& panel = shown.entity();
  m.mainPanel = &panel;

  Veil(panel, "titleBand", {0.0f, 0.0f, 0.0f, 0.4f}, {0, -240}, {1080, 200}, {0.5f, 1.0f});
  Label(panel, "title", "FLAIL RISE", {0.5f, 1.0f}, {0, -245}, {1000, 190}, 150.0f, kTextGold);
  IconButton(panel, "quitButton", icons.powerIcon, "", Clicked(m, {&M::ShowQuitPanel}), {-345, 850}, 150.0f);
  BuildDiamondCounter(panel);

  eng::Button& play =
      MakeButton(panel, "playButton", "PLAY", Clicked(m, {&M::AnalyticsEventForPlayButton, &M::ShowModeSelectionPanel}),
                 art.greenButton, {0.5f, 0.5f}, {0, -330}, {620, 200});
  SetDefaultButton(panel, play);
  // The shop always opens on its grid, wherever the player left it.
  auto openShop = [weak = eng::Weak<M>(m), click = Clicked(m, {&M::ShowShopPanel})] {
    // Showing comes first, because ShowShopGrid places the selection frame only on a component
    // that is already awake. The manager and its shop panel are looked up after that, so if either
    // has gone the last step is skipped.
    click();
    M* live = weak.Get();
    if (eng::Entity* shop = live ? live->shopPanel.Get() : nullptr) ShowShopGrid(*shop);
  };
  MakeButton(panel, "shopButton", "SHOP", openShop, art.orangeButton, {0.5f, 0.5f}, {-215, -540}, {400, 150});
  eng::Button& video = MakeButton(panel, "videoButton", "    VIDEO", Clicked(m, {&M::ShowRewardedAD}), art.blueButton,
                                  {0.5f, 0.5f}, {215, -540}, {400, 150});
  Picture(video.entity(), "videoIcon", art.videoIcon, {-140, 6}, {80, 80});

  // A row of the table below. The icon is a pointer into the menu art, so the table copies no
  // sprites and must not outlive that art.
  struct Link {
    const char* name;
    const eng::SpriteRef* icon;
    const char* caption;
    Operation operation;
  };
  const std::vector<Link> links = {{"settingsButton", &icons.gearIcon, "Settings", &M::ShowSettingsPanel},
                                   {"leaderboardButton", &icons.trophyIcon, "Ranks", &M::ShowLeaderBoard},
                                   {"rateButton", &icons.starIcon, "Rate", &M::RateUs},
                                   {"shareButton", &icons.shareIcon, "Share", &M::OpenFacebookPage},
                                   {"moreGamesButton", &icons.moreIcon, "More", &M::OpenMoreLink},
                                   {"privacyButton", &icons.privacyIcon, "Privacy", &M::OpenPrivacyPolicyLink}};
  // Six links run from x -350 to 350. With half a 124-point button added the row ends at 412,
  // inside the 432 that half of 864 leaves; a seventh at 490 would not fit.
  for (std::size_t i = 0; i < links.size(); ++i) {
    // The row fits the narrowest screen the menu is laid out for (a 9:20 phone shows 864 of the 1080 points).
    const float x = -350.0f + 140.0f * static_cast<float>(i);
    IconButton(panel, links[i].name, *links[i].icon, links[i].caption, Clicked(m, {links[i].operation}), {x, -740},
               124.0f);
  }
}

void BuildModeSelectionPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  eng::Entity& panel = TitledPanel(context, "modeSelectionPanel", "CHOOSE MODE");
  m.modeSelectionPanel = &panel;
  BackButton(panel, m, &M::ShowMainPanel);
  eng::Button& levels = MakeButton(panel, "levelModeButton", "LEVELS",
                                   Clicked(m, {&M::AnalyticsEventForLevelButton, &M::ShowLevelSelectionPanel}),
                                   art.greenButton, {0.5f, 0.5f}, {0, 260}, {640, 200});
  SetDefaultButton(panel, levels);
  // Fixed text: the 60 is not taken from kLevels in the level panel's code, so the two have to be
  // changed together.
  Label(panel, "levelModeCaption", "60 levels of four stages", {0.5f, 0.5f}, {0, 110}, {1000, 70}, 44.0f, kTextDim);
  // The level 10 condition in the caption is not tested here: the button is wired to
  // LoadEndlessGame, and nothing in this builder disables it.
  MakeButton(panel, "endlessModeButton", "ENDLESS",
             Clicked(m, {&M::AnalyticsEventForEndlessButton, &M::LoadEndlessGame}), art.blueButton, {0.5f, 0.5f},
             {0, -140}, {640, 200});
  Label(panel, "endlessModeCaption", "Opens when level 10 is complete", {0.5f, 0.5f}, {0, -290}, {1000, 70}, 44.0f,
        kTextDim);
}

void BuildQuitPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  eng::Entity& panel = FullPanel(*context.panels, "quitPanel");
  m.quitPanel = &panel;
  Backdrop(panel, art.panelSmall, {840, 520});
  Label(panel, "question", "QUIT GAME?", {0.5f, 0.5f}, {0, 110}, {760, 120}, 80.0f, kTextGold);
  MakeButton(panel, "quitYesButton", "YES", Clicked(m, {&M::QuitGame}), art.redButton, {0.5f, 0.5f}, {-190, -80},
             {320, 140});
  // Staying is the default: a stray Enter after Escape must not end the game.
  eng::Button& stay = MakeButton(panel, "quitNoButton", "NO", Clicked(m, {&M::ShowMainPanel}), art.greenButton,
                                 {0.5f, 0.5f}, {190, -80}, {320, 140});
  SetDefaultButton(panel, stay);
}

void BuildMenuLoadingPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  eng::Entity& loading = FullPanel(*context.panels, "loadingPanel", Color::FromHex(0x0B0E14FF));
  Label(loading, "title", "FLAIL RISE", {0.5f, 0.5f}, {0, 300}, {1000, 200}, 130.0f, kTextGold);
  m.loadingText = &Label(loading, "loadingText", "Loading 0%", {0.5f, 0.5f}, {0, 60}, {800, 100}, 60.0f);
  UiFactory::CreateImage(loading, "loadingBarFrame", art.healthBarFrame);
  // The reference to the frame was not kept, so it is fetched as the newest child. Creating
  // anything else under the panel between these two lines would resize that entity instead.
  UiRect::Of(*loading.children().back()).Place({0.5f, 0.5f}, {0, -60}, {760, 96});
  eng::Image& bar = UiFactory::CreateImage(loading, "loadingBarImage", art.healthBarFill);
  bar.type = eng::Image::Type::Filled;
  bar.fillMethod = eng::Image::FillMethod::Horizontal;
  // Starts empty to agree with the "Loading 0%" text above; the manager gets both pointers, so
  // progress can be written to both.
  bar.fillAmount = 0.0f;
  // Shares the frame's centre and is 36 smaller each way, which leaves an 18-point border: (760 -
  // 724) / 2 and (96 - 60) / 2.
  UiRect::Of(bar).Place({0.5f, 0.5f}, {0, -60}, {724, 60});
  m.loadingBarImage = &bar;
  Label(loading, "tip", "Tip: your chain is your life.", {0.5f, 0.5f}, {0, -200}, {800, 60}, 36.0f, kTextDim);
  Label(loading, "tipMore", "Keep enemy heads off it.", {0.5f, 0.5f}, {0, -256}, {800, 60}, 36.0f, kTextDim);
  m.loadingPanel = &loading;
}

// The notices hang from the canvas instead of the panels entity, so switching panels does not hide
// them. Each is built, switched off and handed to the manager, whose pointer is the way to bring
// it up.
void BuildMenuNotices(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  const MenuArt& icons = GetMenuArt();

  eng::Entity& lock = Group(*context.canvas, "endlessModeLock", {0, -470}, {840, 520});
  Picture(lock, "backdrop", art.panelSmall, {0, 0}, {840, 520});
  Picture(lock, "lock", icons.lockIcon, {0, 110}, {120, 120});
  Label(lock, "text", "ENDLESS MODE LOCKED\nComplete level 10 to unlock it.", {0.5f, 0.5f}, {0, -70}, {780, 200},
        44.0f);
  lock.SetActive(false);
  m.endlessModeLock = &lock;

  eng::Entity& gpg = FullPanel(*context.canvas, "gpg_notification", {0.0f, 0.0f, 0.0f, 0.5f});
  Backdrop(gpg, art.panelSmall, {840, 520});
  // Starts blank, so the text has to be set through the manager's pointer before the notice is of
  // use.
  m.gpg_statusTextField = &Label(gpg, "gpg_statusTextField", "", {0.5f, 0.5f}, {0, 80}, {740, 240}, 44.0f);
  eng::Button& ok = MakeButton(gpg, "gpgOkButton", "OK",
                               [weak = eng::Weak<eng::Entity>(gpg)] {
                                 // OK closes the notice directly, with no manager operation and
                                 // therefore no click sound. The weak handle makes a press after
                                 // the notice is destroyed do nothing.
                                 if (eng::Entity* notice = weak.Get()) notice->SetActive(false);
                               },
                               art.greenButton, {0.5f, 0.5f}, {0, -130}, {320, 130});
  SetDefaultButton(gpg, ok);
  gpg.SetActive(false);
  m.gpg_notification = &gpg;

  // This notice has no button, so it goes away only when something else switches it off.
  eng::Entity& offline = Group(*context.canvas, "noInternetImage", {0, 0}, {700, 520});
  Picture(offline, "icon", icons.noInternetIcon, {0, 80}, {256, 256});
  Veil(offline, "plate", {0.0f, 0.0f, 0.0f, 0.7f}, {0, -140}, {700, 100});
  Label(offline, "text", "No Internet connection", {0.5f, 0.5f}, {0, -140}, {680, 90}, 50.0f);
  offline.SetActive(false);
  m.noInternetImage = &offline;
}

}  // namespace game
