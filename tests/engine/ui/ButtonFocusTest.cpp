/*
 * Checks how the navigation and submit keys move a focus among buttons and press them. Each
 * simulated key is queued on the input and followed by one Step, after which the tests read the
 * focused button from the UI and the pressed names from the clicks list. The first key only makes
 * the focus visible, and later keys move it by direction. The remaining tests narrow down which
 * buttons qualify: they must be pressable, in sight and on the panel in front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Key = eng::Input::NavigationKey;

// A full-screen panel holding five buttons, laid out (reference pixels, y up) as
//     a (300, 1400)   b (780, 1400)
//     c (300, 1000)   d (780, 1000)     d is the panel's default
//            e (540, 600)
class ButtonFocusTest : public ui_test::UiTest {
 protected:
  // The order of creation matters: the tests address the buttons by index, 0 for a up to 4 for e,
  // and a is the one chosen when there is no default.
  void SetUp() override {
    UiTest::SetUp();
    panel = &FullPanel("menu");
    for (const auto& [name, at] : std::vector<std::pair<std::string, glm::vec2>>{
             {"a", {300, 1400}}, {"b", {780, 1400}}, {"c", {300, 1000}}, {"d", {780, 1000}}, {"e", {540, 600}}}) {
      buttons.push_back(&MakeButton(panel->entity(), name, at));
    }
    panel->defaultButton = buttons[3];
  }
  eng::Panel& FullPanel(const std::string& name) {
    eng::Panel& made = eng::UiFactory::CreatePanel(root(), name);
    return At(made, {540, 960}, {1080, 1920});
  }
  // The handler keeps its own copy of the name, because it runs long after this call has returned.
  eng::Button& MakeButton(eng::Entity& parent, const std::string& name, glm::vec2 at) {
    eng::Button& made = eng::UiFactory::CreateButton(parent, name, name, [this, name] { clicks.push_back(name); });
    return At(made, at, {300, 160});
  }
  // A queued key takes effect in the following Step, so the focus may be read as soon as this
  // returns.
  void Press(Key key) {
    input->QueueNavigationKey(key);
    Step();
  }
  void Submit() {
    input->QueueSubmitKey();
    Step();
  }
  // An empty string means that no button has the focus, so no test button may have an empty name.
  std::string Focused() const {
    const eng::Button* focused = ui->focusedButton();
    return focused ? focused->entity().name() : "";
  }

  eng::Panel* panel = nullptr;
  std::vector<eng::Button*> buttons;
  std::vector<std::string> clicks;
};

TEST_F(ButtonFocusTest, TheFirstKeyShowsTheDefaultAndLaterKeysMoveByDirection) {
  struct Case {
    std::vector<Key> keys;
    std::string focused;
  };
  // The first key shows d whatever its direction, so one key never moves. In the last case the
  // focus is on e at (540, 600): c and a are both 240 to the left, but c is 400 higher and a is
  // 800 higher, so the nearer c wins.
  const std::vector<Case> cases = {
      {{Key::Up}, "d"},
      {{Key::Down, Key::Up}, "b"},
      {{Key::Down, Key::Left}, "c"},
      {{Key::Down, Key::Left, Key::Up}, "a"},
      {{Key::Down, Key::Left, Key::Up, Key::Right}, "b"},
      {{Key::Down, Key::Down}, "e"},
      {{Key::Down, Key::Down, Key::Down}, "e"},  // nothing below: it stays
      {{Key::Down, Key::Right}, "d"},            // nothing to the right
      {{Key::Down, Key::Down, Key::Left}, "c"},
  };
  for (const Case& c : cases) {
    // All cases share one UI. Without clearing the focus, the first key of the next case would
    // already move it instead of showing the default.
    ui->OnSceneUnloaded(*engine);  // a fresh start for each case
    for (Key key : c.keys) Press(key);
    EXPECT_EQ(Focused(), c.focused) << "after " << c.keys.size() << " keys";
  }
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(ButtonFocusTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  Submit();
  EXPECT_EQ(clicks, std::vector<std::string>{"d"}) << "no focus yet";
  Press(Key::Down);
  Press(Key::Down);
  Submit();
  EXPECT_EQ(clicks, (std::vector<std::string>{"d", "e"}));
}

TEST_F(ButtonFocusTest, WithoutADefaultTheFirstKeyFocusesTheFirstButton) {
  // Right would lead from a to b, so ending on a shows that the first key only places the focus
  // here too.
  panel->defaultButton.Reset();
  Press(Key::Right);
  EXPECT_EQ(Focused(), "a");
}

TEST_F(ButtonFocusTest, OnlyButtonsATapCouldPressTakeTheFocus) {
  buttons[1]->interactable = false;                                           // b
  buttons[4]->entity().SetActive(false);                                      // e
  // The image is created after the buttons and is larger than c's 300 × 160, so it lies over the
  // whole of c and would take any tap meant for it.
  eng::Image& cover = eng::UiFactory::CreateImage(panel->entity(), "cover");  // over c, as a lock covers a tile
  At(cover, {300, 1000}, {320, 180});
  Press(Key::Down);
  // From d the button straight above is b, which is out, so the focus goes to a, 480 to the left
  // and 400 up. The next Down finds c covered and returns to d.
  Press(Key::Up);
  EXPECT_EQ(Focused(), "a") << "b is not interactable";
  Press(Key::Down);
  EXPECT_EQ(Focused(), "d") << "c is covered";
  Press(Key::Down);
  EXPECT_EQ(Focused(), "d") << "e is hidden";

  cover.entity().SetActive(false);
  Press(Key::Left);
  EXPECT_EQ(Focused(), "c");
  buttons[2]->interactable = false;
  // No key is queued: a plain frame is enough for the focus to leave a button that stopped being
  // pressable.
  Step();
  EXPECT_EQ(Focused(), "d") << "a focus that can no longer be pressed passes to the default";
}

TEST_F(ButtonFocusTest, ButtonsScrolledOutOfSightAreSkipped) {
  // The content is 2160 wide and the view 1080, which makes two pages; offPage at x 1620 is in the
  // middle of the second.
  eng::ScrollView& view = eng::UiFactory::CreateScrollView(panel->entity(), "strip", 2160.0f);
  At(view, {540, 300}, {1080, 200});
  eng::Entity& content = *view.entity().Find("Content");
  eng::Button& shown = MakeButton(content, "shown", {540, 100});
  MakeButton(content, "offPage", {1620, 100});
  panel->defaultButton = &shown;
  // Both stand at x 780, to the right of shown at 540, and could take the Right key. With them
  // hidden, only offPage lies that way.
  for (int right : {1, 3}) buttons[static_cast<std::size_t>(right)]->entity().SetActive(false);  // b and d
  Press(Key::Down);
  ASSERT_EQ(Focused(), "shown");
  Press(Key::Right);
  EXPECT_EQ(Focused(), "shown") << "the button on the next page is out of sight";
  view.SetNormalizedPosition(1.0f);
  Step();
  EXPECT_EQ(Focused(), "a") << "the page turned away under the focus: without a default in sight, the first button";
}

TEST_F(ButtonFocusTest, OnlyTheFrontPanelsButtonsAndTheFocusFollowsThePanelsOnTop) {
  // The prompt is as large as the menu and created after it, so it is in front and hides the
  // menu's buttons.
  eng::Panel& prompt = FullPanel("prompt");
  eng::Button& yes = MakeButton(prompt.entity(), "yes", {300, 800});
  eng::Button& no = MakeButton(prompt.entity(), "no", {780, 800});
  prompt.defaultButton = &no;
  Press(Key::Left);
  EXPECT_EQ(Focused(), "no");
  Press(Key::Left);
  EXPECT_EQ(Focused(), "yes");
  // Above yes at (300, 800) lie c and a of the menu, so Up would find a target if the search were
  // not limited to the front panel.
  Press(Key::Up);
  EXPECT_EQ(Focused(), "yes") << "the buttons of the panel underneath are out of reach";

  prompt.entity().SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "d") << "the prompt closed: the focus passes to the panel now in front";
  (void)yes;
}

// A play scene: its interface is a plain group with a pause button, no panel is in front, and the
// arrow keys are the player's to steer with.
TEST_F(ButtonFocusTest, WithNoPanelInFrontTheKeysMoveNothing) {
  panel->entity().SetActive(false);
  eng::Entity& hud = eng::UiFactory::CreateGroup(root(), "gamePlayPanel");
  MakeButton(hud, "pause", {1000, 1850});
  eng::Panel& banner = eng::UiFactory::CreatePanel(hud, "warning");  // a panel without buttons
  At(banner, {540, 1500}, {800, 120});
  // All four directions are tried, so the result does not depend on where pause lies.
  for (Key key : {Key::Up, Key::Left, Key::Down, Key::Right}) Press(key);
  EXPECT_EQ(Focused(), "");
  Submit();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonFocusTest, ATouchHidesTheFocusAndTheNextKeyStartsAtTheDefaultAgain) {
  Press(Key::Down);
  Press(Key::Down);
  ASSERT_EQ(Focused(), "e");
  // The point is on the panel but on no button: e, the lowest, ends at y 520. The tap therefore
  // adds nothing to clicks.
  Tap({1000, 100});
  EXPECT_EQ(Focused(), "");
  Submit();
  EXPECT_EQ(clicks, std::vector<std::string>{"d"});
  // Had Submit placed the focus on d, Left would have moved it on to c; staying on d shows that
  // pressing the default leaves the focus hidden.
  Press(Key::Left);
  EXPECT_EQ(Focused(), "d");
}

TEST_F(ButtonFocusTest, KeysInATextFieldStayThere) {
  eng::TextInput& field = eng::UiFactory::CreateTextInput(panel->entity(), "name");
  At(field, {540, 200}, {600, 100});
  ui->SetFocus(field);
  Press(Key::Down);
  EXPECT_EQ(Focused(), "");
}

TEST_F(ButtonFocusTest, TheFocusedButtonIsDrawnWithARing) {
  // Each call draws the canvas anew, so the same lambda serves before and after the key. The ring
  // is told from other quads by its colour and by having no texture.
  auto ringQuads = [this] {
    int count = 0;
    const eng::DrawList list = Draw();
    for (const eng::DrawItem& item : list.items()) {
      if (item.kind == eng::DrawItem::Kind::Quad && !item.texture && item.color == buttons[3]->focusRingColor) ++count;
    }
    return count;
  };
  EXPECT_EQ(ringQuads(), 0);
  Press(Key::Down);
  EXPECT_EQ(ringQuads(), 4);
  // The ring lies round d's rect (x 630..930 reference pixels), clear of it.
  float left = 1e9f;
  // Both limits start far beyond the opposite side, so the first ring quad replaces them; if none
  // matched, the checks below would fail.
  float right = -1e9f;
  const eng::DrawList list = Draw();
  for (const eng::DrawItem& item : list.items()) {
    if (item.kind != eng::DrawItem::Kind::Quad || item.color != buttons[3]->focusRingColor) continue;
    left = std::min(left, item.center.x - item.size.x * 0.5f);
    right = std::max(right, item.center.x + item.size.x * 0.5f);
  }
  // Draw items are in screen pixels and the layout in reference pixels. At half scale the outer
  // edges 612 and 948 are drawn at 306 and 474.
  const float scale = eng::Canvas::Scale(*screen);
  EXPECT_NEAR(left, (630.0f - 18.0f) * scale, 1e-3f);
  EXPECT_NEAR(right, (930.0f + 18.0f) * scale, 1e-3f);
}

}  // namespace
