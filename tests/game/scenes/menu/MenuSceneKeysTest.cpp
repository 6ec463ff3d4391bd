/*
 * Leads the menu by keys and compares two things: the default button UiSystem picks for what is
 * showing, and the button that holds the focus. Each test starts from the main panel, and both are
 * read only after a Step, which lets a panel change or a queued key take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace {

using game::Manager_Menu;
using Key = eng::Input::NavigationKey;

// The menu from a keyboard or a pad: every panel that has buttons has a default one, which the keys' focus
// starts on; so Enter, Space or a pad's A alone lead through the menu.
class MenuSceneKeysTest : public testing_support::MenuSceneTest {
 protected:
  // A missing component gives an empty name, so a check on it fails with a readable message
  // instead of crashing.
  std::string Name(const eng::Component* component) const { return component ? component->entity().name() : ""; }
  std::string Default() const { return Name(eng::UiSystem::DefaultButton()); }
  std::string Focused() const { return Name(eng::UiSystem::Find()->focusedButton()); }
  // One key a frame, so a series of presses moves the focus one move at a time.
  void Press(Key key) {
    eng::Input::Get()->QueueNavigationKey(key);
    Step();
  }
};

TEST_F(MenuSceneKeysTest, EveryPanelHasADefaultButtonAndTheFocusFollowsThePanels) {
  struct Case {
    const char* panel;
    void (Manager_Menu::*show)();
    const char* button;
  };
  const std::vector<Case> cases = {
      {"main", &Manager_Menu::ShowMainPanel, "playButton"},
      {"mode selection", &Manager_Menu::ShowModeSelectionPanel, "levelModeButton"},
      {"level selection", &Manager_Menu::ShowLevelSelectionPanel, "levelButton1"},
      {"settings", &Manager_Menu::ShowSettingsPanel, "backButton"},
      {"profile", &Manager_Menu::ShowProfilePanel, "profileContinueButton"},
      {"shop", &Manager_Menu::ShowShopPanel, "shopBackButton"},
      {"quit prompt", &Manager_Menu::ShowQuitPanel, "quitNoButton"},
  };
  // Stored before the menu loads, so it starts from level 1 and levelButton1 is the default to
  // expect in the level selection.
  prefs->SetInt("First_Time_Run", 1);
  prefs->SetInt("CurrentLevel", 1);
  OpenMainPanel();
  // This Down only brings up the focus; it does not move on to shopButton, as a Down from
  // playButton does in the arrow test.
  Press(Key::Down);
  ASSERT_EQ(Focused(), "playButton") << "the first key shows the focus on the main panel's default";
  for (const Case& c : cases) {
    (Menu().*c.show)();
    Step();
    EXPECT_EQ(Default(), c.button) << c.panel;
    EXPECT_EQ(Focused(), c.button) << c.panel << ": the focus passes to the panel shown, in reach";
  }
}

TEST_F(MenuSceneKeysTest, TheShopsViewsAndTheLeaderboardNoticeHaveTheirOwnDefaults) {
  OpenMainPanel();
  Menu().ShowShopPanel();
  Step();
  ASSERT_TRUE(Click("ballsAndChainsButton"));
  Step();
  EXPECT_EQ(Default(), "browserBackButton");
  // Leaves the shop first, so its back button is no longer a candidate when the notice comes up.
  Menu().ShowMainPanel();
  Step();
  Menu().gpg_notification.Get()->SetActive(true);  // as the leaderboard button shows it
  Step();
  EXPECT_EQ(Default(), "gpgOkButton");
}

TEST_F(MenuSceneKeysTest, TheArrowsGoRoundTheMainPanelByDirection) {
  OpenMainPanel();
  // Within this test the type hides the fixture's Step function; the frames are stepped inside
  // Press.
  struct Step {
    Key key;
    const char* focused;
  };
  // The list is one path: each press starts from where the last one ended, so entries cannot be
  // reordered. The first Up only shows the focus on playButton, while the last one, made from the
  // same button, goes on to quitButton.
  const std::vector<Step> steps = {
      {Key::Up, "playButton"},   {Key::Down, "shopButton"},        {Key::Right, "videoButton"},
      {Key::Left, "shopButton"}, {Key::Down, "leaderboardButton"}, {Key::Left, "settingsButton"},
      {Key::Up, "shopButton"},   {Key::Up, "playButton"},          {Key::Up, "quitButton"},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(Focused(), s.focused);
  }
}

}  // namespace
