/*
 * Checks a single-line text field from focus to the end of the edit: typed UTF-8, deletion, the
 * character limit, caret movement and the drawn caret. The fixture places one field and records
 * both of its callbacks; Focus taps it, Type and Press queue input and run one frame, and CaretX
 * and Texts look at a fresh draw list. Text reaches the field only while it has focus, so the
 * editing tests call Focus first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Key = eng::Input::EditKey;

// A 600 × 100 field centred on the canvas: x 240..840, text from x 256.
class TextInputTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    field = &At(eng::UiFactory::CreateTextInput(root(), "name", "Your name"), {540, 960}, {600, 100});
    field->onValueChanged = [this](const std::string& t) { changes.push_back(t); };
    field->onEndEdit = [this](const std::string& t) { ends.push_back(t); };
    Step();
  }
  void Focus() {
    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
  }
  // The whole string is queued before a single frame, so it arrives as one edit with one change
  // report.
  void Type(const std::string& utf8) {
    input->QueueText(utf8);
    Step();
  }
  // Queues all the presses for the same frame.
  void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) input->QueueEditKey(key);
    Step();
  }
  // The caret's x in screen pixels, or a negative value when none is drawn.
  float CaretX() const {
    // The caret is recognised by its width, as the first quad under 5 screen pixels wide. Drawing
    // runs no frame, so looking at the caret does not advance its blinking.
    const eng::DrawList list = Draw();
    for (const eng::DrawItem& item : list.items()) {
      if (item.kind == eng::DrawItem::Kind::Quad && item.size.x < 5.0f) return item.center.x;
    }
    return -1.0f;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    const eng::DrawList list = Draw();
    for (const eng::DrawItem& item : list.items()) {
      if (item.kind == eng::DrawItem::Kind::Text) texts.push_back(item.text);
    }
    return texts;
  }

  eng::TextInput* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(TextInputTest, TypingGoesInOnlyAfterATapFocusesTheField) {
  Type("ignored");
  EXPECT_EQ(field->text, "");
  Focus();
  Type("h\xC3\xA9llo");
  Type(" you");
  EXPECT_EQ(field->text, "h\xC3\xA9llo you");
  // A report carries the whole text after the edit, not the piece just typed.
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9llo you"}));
}

struct BackspaceCase {
  std::string start;
  int presses;
  std::string expected;
};

TEST_F(TextInputTest, BackspaceRemovesWholeCodePoints) {
  const std::string mixed = "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80";  // a ñ € 😀: 1 + 2 + 3 + 4 bytes
  // Five presses on four code points empty the text, and the spare one does nothing.
  const std::vector<BackspaceCase> cases = {
      {mixed, 1, "a\xC3\xB1\xE2\x82\xAC"},
      {mixed, 2, "a\xC3\xB1"},
      {mixed, 3, "a"},
      {mixed, 5, ""},
      {"e\xCC\x81", 1, "e"},  // a combining accent is a code point of its own
  };
  Focus();
  for (const BackspaceCase& c : cases) {
    // The text is replaced while the field has focus. The expected results need the caret at the
    // end of the new text, not where the previous case left it.
    field->text = c.start;
    Press(Key::Backspace, c.presses);
    EXPECT_EQ(field->text, c.expected) << c.start << " less " << c.presses;
  }
  field->text.clear();
  changes.clear();
  Press(Key::Backspace);
  EXPECT_TRUE(changes.empty()) << "nothing to remove is no edit";
}

struct LimitCase {
  int limit;
  std::string typed;
  std::string expected;
};

TEST_F(TextInputTest, CharacterLimitCountsCharactersNotBytes) {
  // A limit of 0 means no limit. With a limit of 3, three two-byte letters all fit and the euro
  // sign after them is dropped.
  const std::vector<LimitCase> cases = {
      {5, "abcdefg", "abcde"},
      {3, "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {0, std::string(300, 'x'), std::string(300, 'x')},
  };
  Focus();
  for (const LimitCase& c : cases) {
    field->text.clear();
    field->characterLimit = c.limit;
    Type(c.typed);
    EXPECT_EQ(field->text, c.expected) << c.limit;
  }
  field->text = "abcde";
  field->characterLimit = 5;
  changes.clear();
  Type("z");
  EXPECT_TRUE(changes.empty()) << "a full field takes nothing";
  // One deletion leaves abcd and room for one character, so x goes in and y is dropped.
  Press(Key::Backspace);
  Type("xy");
  EXPECT_EQ(field->text, "abcdx");
}

TEST_F(TextInputTest, ControlCharactersAndBrokenBytesAreDropped) {
  Focus();
  // The literal is split because a hex escape takes in all the hex digits after it, and c is one.
  // The lone lead byte before c is dropped without taking c along, and so is the unfinished
  // sequence at the end.
  Type(
      "a\tb\n\xFF\xC3"
      "c\xE2\x82");
  EXPECT_EQ(field->text, "abc");
  EXPECT_EQ(eng::Utf8::Printable(field->text), field->text);
}

TEST_F(TextInputTest, CaretKeysMoveTheInsertionPoint) {
  Focus();
  Type(
      "a\xE2\x82\xAC"
      "c");
  // One step back over c, so b goes in between the euro sign and c.
  Press(Key::Left);
  Type("b");
  EXPECT_EQ(field->text,
            "a\xE2\x82\xAC"
            "bc");
  // The caret stands after b. Two steps cross b and the three-byte euro sign, so Backspace removes
  // a.
  Press(Key::Left, 2);
  Press(Key::Backspace);
  EXPECT_EQ(field->text,
            "\xE2\x82\xAC"
            "bc");
  // Nine steps over three characters stop at the end.
  Press(Key::Right, 9);
  Type("!");
  EXPECT_EQ(field->text,
            "\xE2\x82\xAC"
            "bc!");
}

TEST_F(TextInputTest, EnterATouchElsewhereOrHidingEndsTheEdit) {
  eng::Button& other = At(eng::UiFactory::CreateButton(root(), "ok", "OK", [] {}), {540, 300}, {200, 100});
  int otherClicks = 0;
  other.onClick = [&otherClicks] { ++otherClicks; };

  Focus();
  Type("abc");
  Press(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  Type("d");
  EXPECT_EQ(field->text, "abc");

  Focus();
  Tap({540, 1700});  // empty canvas
  EXPECT_FALSE(field->isFocused());

  Focus();
  // This tap does two things: it ends the edit and still clicks the button.
  Tap({540, 300});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(otherClicks, 1);

  Focus();
  Tap({600, 950});
  EXPECT_TRUE(field->isFocused()) << "a tap on the field itself keeps it";
  field->entity().SetActive(false);
  // Hiding ends the edit at once, with no frame in between.
  EXPECT_FALSE(field->isFocused());
  // Four edits end here: by Enter, by the empty canvas, by the button and by hiding. The tap on
  // the field itself adds none, and the later three report although the text had not changed.
  EXPECT_EQ(ends, (std::vector<std::string>{"abc", "abc", "abc", "abc"}));
  EXPECT_FALSE(ui->textInputActive());
}

TEST_F(TextInputTest, CaretIsDrawnAfterTheTextAtTheMeasuredWidthAndBlinks) {
  EXPECT_EQ(Texts(), std::vector<std::string>{"Your name"});
  EXPECT_LT(CaretX(), 0.0f);
  Focus();
  EXPECT_TRUE(ui->textInputActive());
  EXPECT_TRUE(Texts().empty()) << "the placeholder goes while editing";
  Type("abc");
  // Default measure at the drawn 20 px font: 3 × 0.55 × 20 = 33 px, i.e. 66 reference px after x 256.
  EXPECT_NEAR(CaretX(), (256.0f + 66.0f) * 0.5f, 1e-3f);
  // An installed measurer is used instead: 10 px a byte.
  engine->SetService<eng::TextMeasurer>(std::make_shared<eng::TextMeasurer>(
      [](const std::string& s, float) { return glm::vec2(10.0f * static_cast<float>(s.size()), 0.0f); }));
  // Drawing asks the newly installed measurer without a frame in between: 3 bytes give 30 screen
  // px, which is 60 reference px at half scale.
  EXPECT_NEAR(CaretX(), (256.0f + 60.0f) * 0.5f, 1e-3f);
  Press(Key::Left);
  // One step left leaves two bytes before the caret, 20 screen px.
  EXPECT_NEAR(CaretX(), (256.0f + 40.0f) * 0.5f, 1e-3f);
  Step(30);
  EXPECT_LT(CaretX(), 0.0f) << "off for the second half of each second";
  Step(30);
  EXPECT_GT(CaretX(), 0.0f);
}

}  // namespace
