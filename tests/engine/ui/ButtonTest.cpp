/*
 * Checks how touches become button clicks and which widget a touch belongs to. The tests put
 * fingers down, move and lift them at canvas positions, then look at the clicks list and at
 * whether the input marks the touch as consumed. A click needs a press that begins on the button,
 * never leaves it and ends there, while consumption is settled by where the touch began. Later
 * tests cover overlapping widgets, the pressed look, and handlers that remove their own button or
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::Near2;

// A 400 × 200 button centred on the canvas: x 340..740, y 860..1060.
class ButtonTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    button = &MakeButton(root(), "Play", {540, 960}, {400, 200});
  }
  // Handlers record the name they copied, so clicks shows both which buttons fired and in what
  // order.
  eng::Button& MakeButton(eng::Entity& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    eng::Button& made = eng::UiFactory::CreateButton(parent, name, name, [this, name] { clicks.push_back(name); });
    return At(made, center, size);
  }
  // The button's background: the only quad on the canvas.
  eng::DrawItem Background() const {
    const eng::DrawList list = Draw();
    for (const eng::DrawItem& item : list.items()) {
      if (item.kind == eng::DrawItem::Kind::Quad) return item;
    }
    // The failure is recorded without stopping the test, so callers go on with an empty item and
    // their own checks may fail as well.
    ADD_FAILURE() << "no background drawn";
    return {};
  }

  eng::Button* button = nullptr;
  std::vector<std::string> clicks;
};

struct HitCase {
  std::string name;
  glm::vec2 at;
  bool inside;
};

// The edges belong to the button: x 340 and the corner (740, 1060) hit, while x 339 and y 1061,
// one pixel further out, miss.
TEST_F(ButtonTest, TapClicksAndConsumesInsideAndOnTheEdgeButNotOutside) {
  const std::vector<HitCase> cases = {
      {"centre", {540, 960}, true},     {"left edge", {340, 960}, true},    {"top right corner", {740, 1060}, true},
      {"just left", {339, 960}, false}, {"just above", {540, 1061}, false}, {"far away", {100, 100}, false},
  };
  for (const HitCase& c : cases) {
    clicks.clear();
    Down(c.at);
    EXPECT_EQ(input->IsConsumed(0), c.inside) << c.name;
    Up();
    EXPECT_EQ(clicks.size(), c.inside ? 1u : 0u) << c.name;
  }
}

TEST_F(ButtonTest, OnlyTheTouchOnTheButtonIsConsumedAndItStaysConsumedWhileHeld) {
  // Finger 2 lands where there is no widget. It stays available to the game and still counts as a
  // touch, while finger 1 belongs to the button until it is lifted.
  Down({540, 960}, 1);
  Down({100, 1800}, 2);
  Step(3);
  EXPECT_TRUE(input->IsConsumed(1));
  EXPECT_FALSE(input->IsConsumed(2));
  EXPECT_EQ(input->touchCount(), 2);
  EXPECT_TRUE(clicks.empty());
  Up(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(ButtonTest, TouchesThatLeaveTheButtonOrStartBesideItDoNotClick) {
  Down({540, 960});
  Move({900, 960});
  Up();
  EXPECT_TRUE(clicks.empty()) << "ended outside";

  // Leaving cancels the press for good; coming back with the same finger does not revive it.
  Down({540, 960});
  Move({900, 960});
  Move({540, 960});
  Up();
  EXPECT_TRUE(clicks.empty()) << "left and came back";

  // A touch that began beside the button is never taken over, even when it slides onto it, so it
  // also remains unconsumed.
  Down({900, 960});
  Move({540, 960});
  Up();
  EXPECT_TRUE(clicks.empty()) << "began outside";
  EXPECT_FALSE(input->IsConsumed(0));

  Down({540, 960});
  Move({700, 1000});
  Up();
  EXPECT_EQ(clicks.size(), 1u) << "moved but stayed inside";
}

TEST_F(ButtonTest, NonInteractableButtonRefusesPressesButStillKeepsTheTouch) {
  button->interactable = false;
  EXPECT_FALSE(button->Press());
  // The disabled button still takes the touch, so a tap on it does not reach whatever lies behind
  // the interface.
  Down({540, 960});
  EXPECT_TRUE(input->IsConsumed(0));
  Up();
  EXPECT_TRUE(clicks.empty());
  button->interactable = true;
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, TheWidgetDrawnLastUnderTheTouchTakesIt) {
  // "Over" is a later sibling overlapping Play's right half; a later, higher canvas covers the top left.
  MakeButton(root(), "Over", {740, 960}, {400, 200});
  // The sheet covers x 240 to 440 and y 960 to 1160. With order 1 its canvas lies above the root
  // canvas, and as a panel it takes touches without clicking anything.
  eng::Canvas& popup = eng::UiFactory::CreateCanvas(scene(), "popup", 1);
  At(eng::UiFactory::CreatePanel(popup.entity(), "sheet"), {340, 1060}, {200, 200});
  // A canvas below everything, created last, must not win by scene order.
  eng::Canvas& below = eng::UiFactory::CreateCanvas(scene(), "below", -1);
  MakeButton(below.entity(), "Below", {540, 960}, {1000, 1000});

  // Play spans x 340 to 740 and Over x 540 to 940, so (700, 900) is on both and goes to the later
  // sibling. (360, 1040) is on Play and under the sheet, hence no click. (540, 500) is only on
  // Below.
  const std::vector<std::pair<glm::vec2, std::string>> taps = {
      {{400, 900}, "Play"}, {{700, 900}, "Over"}, {{900, 900}, "Over"}, {{360, 1040}, ""}, {{540, 500}, "Below"}};
  for (const auto& [at, expected] : taps) {
    clicks.clear();
    Down(at);
    EXPECT_TRUE(input->IsConsumed(0)) << expected;
    Up();
    EXPECT_EQ(clicks, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected}) << expected;
  }

  popup.entity().SetActive(false);
  clicks.clear();
  Tap({360, 1040});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "an inactive canvas takes no touches";
}

TEST_F(ButtonTest, LabelsAndTransparentImagesPassTouchesOnToTheButton) {
  eng::Text* label = button->entity().Find("Label")->GetComponent<eng::Text>();
  label->raycastTarget = true;  // still hit, but the touch goes up to its button
  eng::Image& glass = eng::UiFactory::CreateImage(root(), "glass");
  At(glass, {540, 960}, {1000, 1000});
  // The glass is created after the button and covers it completely, so this flag alone decides
  // whether the tap gets through.
  glass.raycastTarget = false;
  Tap({540, 960});
  EXPECT_EQ(clicks.size(), 1u);
  glass.raycastTarget = true;
  Tap({540, 960});
  EXPECT_EQ(clicks.size(), 1u) << "a raycast image on top blocks";
}

TEST_F(ButtonTest, HeldButtonIsDrawnDarkerAndSmallerUntilReleased) {
  eng::Image& background = *button->targetImage.Get();
  const eng::Color base = background.color;
  // The idle look is taken before the press as the reference. At half scale the background is 200
  // × 100, and 190 × 95 around the same centre while held.
  const eng::DrawItem idle = Background();
  Down({540, 960});
  const eng::DrawItem held = Background();
  EXPECT_TRUE(Near2(held.size, idle.size * 0.95f));
  EXPECT_TRUE(Near2(held.center, idle.center));
  EXPECT_LT(held.color.r + held.color.g + held.color.b, idle.color.r + idle.color.g + idle.color.b);
  EXPECT_EQ(held.color.a, idle.color.a);
  EXPECT_EQ(background.color, base) << "the scene's colour is left alone";
  Move({900, 960});
  EXPECT_TRUE(Near2(Background().size, idle.size)) << "moving out restores";
  Up();
  // A full press inside the button follows the cancelled one, so both ways of ending a press are
  // shown to bring the look back.
  Down({540, 960});
  Up();
  const eng::DrawItem after = Background();
  EXPECT_TRUE(Near2(after.size, idle.size));
  EXPECT_EQ(after.color, idle.color);
}

TEST_F(ButtonTest, ClickHandlerMayHideOrDestroyItsOwnPanelOrLeaveTheScene) {
  eng::Panel& panel = eng::UiFactory::CreatePanel(root(), "menu");
  // The panel fills the canvas and therefore takes every touch while it is active. Close lies
  // outside Play, so once the panel is hidden nothing is left under (540, 300).
  eng::UiRect::Of(panel).Stretch();
  eng::Button& close = MakeButton(panel.entity(), "Close", {540, 300}, {300, 100});
  close.onClick = [&panel] { panel.entity().SetActive(false); };
  Tap({540, 300});
  EXPECT_FALSE(panel.entity().activeInHierarchy());
  Down({540, 300});
  EXPECT_FALSE(input->IsConsumed(0)) << "a hidden panel no longer blocks";
  Up();

  panel.entity().SetActive(true);
  close.onClick = [&panel] { panel.entity().Destroy(); };
  Down({540, 300});
  Up();
  // The frame in between lets the destruction finish before the same spot is touched again.
  Step();
  Down({540, 300});
  EXPECT_FALSE(input->IsConsumed(0));
  Up();

  int built = 0;
  // The counter is captured by reference and must outlive the scene change. It shows that the next
  // scene was built exactly once, and since that scene is empty the old button's place takes no
  // touch.
  engine->scenes().Register("next", [&built](eng::Scene&) { ++built; });
  button->onClick = [this] { engine->scenes().LoadScene("next"); };
  Down({540, 960});
  Up();
  Step();
  EXPECT_EQ(built, 1);
  Tap({540, 960});
  EXPECT_FALSE(input->IsConsumed(0));
}

TEST_F(ButtonTest, ATouchReleasedWhileItsButtonIsHiddenGoesNowhere) {
  Down({540, 960});
  button->entity().SetActive(false);
  // This frame passes with the button hidden and the finger down, which ends the press; showing
  // the button again does not bring it back.
  Step();
  button->entity().SetActive(true);
  Up();
  EXPECT_TRUE(clicks.empty());
  Tap({540, 960});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsIndependently) {
  MakeButton(root(), "Shop", {540, 400}, {400, 200});
  Down({540, 960}, 3);
  Down({540, 400}, 4);
  // Finger 3 slides off Play while finger 4 stays on Shop. Cancelling one press must not touch the
  // other, so only Shop clicks.
  Move({1000, 1800}, 3);
  Up(4);
  Up(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"Shop"});
}

}  // namespace
