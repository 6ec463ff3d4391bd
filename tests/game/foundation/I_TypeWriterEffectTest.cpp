/*
 * Checks, frame by frame, the text that I_TypeWriterEffect puts into its field. MakeWriter fills
 * in the writer while its entity is inactive and then wakes it, which clears the field. The first
 * step types one character, and each later character waits 1 / typingSpeed seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scheduler.h"
#include "game/foundation/I_TypeWriterEffect.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_TypeWriterEffectTest : public testing_support::FoundationTest {
 protected:
  game::I_TypeWriterEffect& MakeWriter(const std::string& content, float speed) {
    eng::Entity& e = MakeInactive("writer");
    field = &e.AddComponent<eng::Text>();
    // Gives the clearing something to remove; an empty field would pass that check by itself.
    field->text = "placeholder";
    auto& writer = e.AddComponent<game::I_TypeWriterEffect>();
    writer.mTextField = field;
    writer.textContent = content;
    writer.typingSpeed = speed;
    e.SetActive(true);
    return writer;
  }

  eng::Text* field = nullptr;
};

TEST_F(I_TypeWriterEffectTest, ClearsTheFieldWhenCreatedAndTypesTheFirstCharacterWhenStarted) {
  MakeWriter("Go!", 10.0f);
  EXPECT_EQ(field->text, "");
  Step();
  EXPECT_EQ(field->text, "G");
}

TEST_F(I_TypeWriterEffectTest, TypesOneCharacterEachOneOverSpeedSeconds) {
  game::I_TypeWriterEffect& writer = MakeWriter("Flail", 10.0f);  // one every 0.1 s = 6 frames
  Step();
  const char* expected[] = {"F", "Fl", "Fla", "Flai", "Flail"};
  // Each round covers one interval: five frames change nothing and the sixth adds a character, so
  // the word is complete after 1 + 4 × 6 = 25 frames.
  for (int typed = 1; typed < 5; ++typed) {
    Step(5);
    EXPECT_EQ(field->text, expected[typed - 1]) << "not yet character " << typed + 1;
    Step(1);
    EXPECT_EQ(field->text, expected[typed]);
  }
  EXPECT_FALSE(writer.IsInvoking("TypeText"));  // done: nothing more scheduled
  Step(60);
  EXPECT_EQ(field->text, "Flail");
  EXPECT_EQ(writer.typed(), "Flail");
}

TEST_F(I_TypeWriterEffectTest, KeepsMultiByteCharactersWhole) {
  // The é takes two bytes in UTF-8, so typing byte by byte would show half a character on the
  // second frame.
  MakeWriter("h\xC3\xA9!", 60.0f);  // "hé!", one character a frame
  Step();
  EXPECT_EQ(field->text, "h");
  Step();
  EXPECT_EQ(field->text, "h\xC3\xA9");
  Step();
  EXPECT_EQ(field->text, "h\xC3\xA9!");
}

TEST_F(I_TypeWriterEffectTest, AnEmptyTextTypesNothing) {
  game::I_TypeWriterEffect& writer = MakeWriter("", 10.0f);
  Step(10);
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(writer.IsInvoking("TypeText"));
}

}  // namespace
