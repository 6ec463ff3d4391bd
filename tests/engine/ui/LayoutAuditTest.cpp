/*
 * Lays out small canvases of texts, buttons and images and checks which layout faults the audit
 * reports for them. A test places widgets in canvas reference pixels, calls Faults to audit the
 * tree under the root, and looks for a phrase in the messages with Mentions. The audit reads the
 * widgets as they stand at the call, so a test can change one and ask again. The last test checks
 * the ink box arithmetic by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Texts measured by the approximate metrics: 0.55 × size a character, 1.2 × size a line.
class LayoutAuditTest : public ui_test::UiTest {
 protected:
  eng::Text& TextAt(const std::string& name, const std::string& words, glm::vec2 centre, glm::vec2 size,
                    float fontSize = 40.0f) {
    return At(eng::UiFactory::CreateText(root(), name, words, fontSize), centre, size);
  }
  // Audits the whole canvas afresh and keeps just the message of each fault, so the tests depend
  // on the wording.
  std::vector<std::string> Faults() {
    std::vector<std::string> found;
    for (const auto& fault : eng::LayoutAudit::Check(*canvas, root(), *screen)) found.push_back(fault.what);
    return found;
  }
  static bool Mentions(const std::vector<std::string>& faults, const std::string& words) {
    for (const std::string& fault : faults) {
      if (fault.find(words) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LayoutAuditTest, TextsSideBySideAreFineAndTextsRunningIntoEachOtherAreNot) {
  // At 22 px a character, SCORE is 110 px wide in the field x 200..400 and TIME is 88 px wide in x
  // 500..700, so the two cannot meet.
  TextAt("left", "SCORE", {300, 1000}, {200, 60});
  TextAt("right", "TIME", {600, 1000}, {200, 60});
  EXPECT_TRUE(Faults().empty());
  // Left-aligned in a wide field, its ink stays short of the neighbour; a centred long one runs into it.
  TextAt("long", "A long line of words", {450, 1000}, {500, 60}).alignment = eng::TextAlign::MiddleCenter;
  // The long line has 20 characters, 440 px, and centred on 450 it covers x 230..670. That reaches
  // both neighbours but fits its own 500 px field, hence two faults and no third for running out.
  const std::vector<std::string> faults = Faults();
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_TRUE(Mentions(faults, "\"SCORE\" overlaps Canvas/long \"A long line of words\""));
  EXPECT_TRUE(Mentions(faults, "\"TIME\" overlaps Canvas/long \"A long line of words\""));
}

TEST_F(LayoutAuditTest, ATextTooLongForItsFieldOrPastTheScreensEdgeIsCutOff) {
  // 23 characters at 22 px make 506 px, far more than the 200 px field.
  TextAt("field", "Far too many words here", {540, 800}, {200, 60});
  // The field spans x 1000..1120 and the 88 px of ink start at its left, so they end at 1088, 8 px
  // past the 1080 px canvas. Either message is accepted below.
  TextAt("edge", "EDGE", {1060, 400}, {120, 60}).alignment = eng::TextAlign::MiddleLeft;
  const std::vector<std::string> faults = Faults();
  EXPECT_TRUE(Mentions(faults, "\"Far too many words here\" runs out of its field"));
  EXPECT_TRUE(Mentions(faults, "\"EDGE\" runs out of its field") || Mentions(faults, "\"EDGE\" is cut off"));
}

TEST_F(LayoutAuditTest, AButtonMostlyOnTheScreenIsFineOneAQuarterPastItsEdgeIsCutOff) {
  struct Case {
    const char* name;
    float centreX;  // a 200-wide button on the 1080-wide column
    bool cutOff;
  };
  // Centre 90 puts 10 of the 200 px off the left edge, 5%, which passes; centre 40 puts 60 px off,
  // 30%, which does not.
  const Case cases[] = {{"inside", 540, false}, {"aTwentieth", 90, false}, {"aThird", 40, true}, {"half", 0, true}};
  for (const Case& c : cases) {
    eng::Button& button = eng::UiFactory::CreateButton(root(), c.name, "", [] {});
    At(button, {c.centreX, 300}, {200, 140});
    EXPECT_EQ(Mentions(Faults(), std::string("Canvas/") + c.name + " is cut off"), c.cutOff) << c.name;
    // Hidden before the next case, so one button at a time is on the canvas.
    button.entity().SetActive(false);
  }
}

TEST_F(LayoutAuditTest, AButtonsOwnLabelIsFineAnotherTextOverItIsNot) {
  eng::Button& play = eng::UiFactory::CreateButton(root(), "play", "PLAY", [] {});
  At(play, {540, 600}, {400, 140});
  EXPECT_TRUE(Faults().empty());
  // The caption's field, y 610..670, lies within the button's y 530..670.
  TextAt("caption", "NEW!", {540, 640}, {200, 60});
  EXPECT_TRUE(Mentions(Faults(), "\"NEW!\" overlaps the button Canvas/play"));
}

TEST_F(LayoutAuditTest, AButtonUnderACoverIsNotSeenSoTheCoversTextsMayLieOverIt) {
  eng::Button& ball = eng::UiFactory::CreateButton(root(), "ball", "", [] {});
  At(ball, {540, 600}, {160, 160});
  // Created after the ball, so it is drawn over it, and at x and y ±115 it hides the ball's ±80
  // completely.
  eng::Image& cover = eng::UiFactory::CreateImage(root(), "cover", nullptr);
  At(cover, {540, 600}, {230, 230});
  eng::Text& label = eng::UiFactory::CreateText(cover.entity(), "unlock", "UNLOCK", 30.0f);
  // Placed 10 px above the cover's lower edge, the label's box spans y 495..545 and reaches into
  // the ball's y 520..680; without the cover that would count as text over a button.
  eng::UiRect::Of(label).Place({0.5f, 0.0f}, {0, 10}, {200, 50});
  EXPECT_TRUE(Faults().empty());
}

TEST_F(LayoutAuditTest, HiddenAndEmptyTextsAndOtherPanelsAreLeftOut) {
  eng::Entity& panel = eng::UiFactory::CreateGroup(root(), "panel");
  eng::Entity& other = eng::UiFactory::CreateGroup(root(), "other");
  // Both groups fill the canvas, so the positions given to At inside them are still canvas
  // positions and the two texts coincide.
  eng::UiRect::Of(panel).Stretch();
  eng::UiRect::Of(other).Stretch();
  eng::Text& a = eng::UiFactory::CreateText(panel, "a", "SAME PLACE", 40.0f);
  At(a, {540, 900}, {400, 60});
  eng::Text& b = eng::UiFactory::CreateText(other, "b", "SAME PLACE", 40.0f);
  At(b, {540, 900}, {400, 60});
  EXPECT_TRUE(eng::LayoutAudit::Check(*canvas, panel, *screen).empty()) << "the other panel is not looked at";
  EXPECT_FALSE(Faults().empty());
  b.text.clear();
  EXPECT_TRUE(Faults().empty());
  // The words come back first, so that the zero alpha alone has to take the text out of the audit.
  b.text = "SAME PLACE";
  b.color.a = 0.0f;
  EXPECT_TRUE(Faults().empty());
}

TEST_F(LayoutAuditTest, InkSitsInItsRectByItsAlignment) {
  const eng::UiBox rect{{100, 100}, {500, 200}};
  const glm::vec2 ink{100, 40};
  // The y axis points up. Middle leaves (100 - 40) / 2 = 30 px below the ink, Upper puts it
  // against the high y edge at 200, and Lower against 100; Center leaves (400 - 100) / 2 = 150 px
  // on the left.
  EXPECT_EQ(eng::LayoutAudit::InkBox(rect, ink, static_cast<int>(eng::TextAlign::MiddleLeft)),
            (eng::UiBox{{100, 130}, {200, 170}}));
  EXPECT_EQ(eng::LayoutAudit::InkBox(rect, ink, static_cast<int>(eng::TextAlign::UpperRight)),
            (eng::UiBox{{400, 160}, {500, 200}}));
  EXPECT_EQ(eng::LayoutAudit::InkBox(rect, ink, static_cast<int>(eng::TextAlign::LowerCenter)),
            (eng::UiBox{{250, 100}, {350, 140}}));
}

}  // namespace
