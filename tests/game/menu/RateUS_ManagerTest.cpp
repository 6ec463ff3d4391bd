/*
 * Checks how text is percent-escaped and how the feedback mail link is put together from an
 * address, including one that holds the link's own separators.
 */
#include <gtest/gtest.h>

#include "game/menu/RateUS_Manager.h"

namespace {

using game::RateUS_Manager;

// A space becomes %20 and a real plus %2B, so no plus is left to be read as a space. Escaping
// works on UTF-8 bytes: one é gives two groups, %C3%A9.
TEST(RateUS_ManagerTest, EscapingKeepsPlainTextAndNeverLeavesAPlus) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"feedback", "feedback"},
      {"please type your message here", "please%20type%20your%20message%20here"},
      {"a+b c", "a%2Bb%20c"},
      {"x&cc=y?z#w", "x%26cc%3Dy%3Fz%23w"},
      {"née", "n%C3%A9e"},
      {"line\nbreak", "line%0Abreak"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RateUS_Manager::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST(RateUS_ManagerTest, NoMailAddressCanAddFieldsOrAnotherRecipient) {
  RateUS_Manager rating;
  rating.feedbackMailAddress = "feedback@flailrise.example.org";
  EXPECT_EQ(rating.FeedbackMailLink(),
            "mailto:feedback@flailrise.example.org?subject=feedback&body=please%20type%20your%20message%20here");
  // The @ and dots stay, while ?, =, & and the comma are escaped, so the link's first bare ? is
  // still the one before subject.
  rating.feedbackMailAddress = "me@x.org?bcc=evil@y.org&body=hi,other@z.org";
  EXPECT_EQ(rating.FeedbackMailLink(),
            "mailto:me@x.org%3Fbcc%3Devil@y.org%26body%3Dhi%2Cother@z.org?subject=feedback&body=please%20type%20your%20"
            "message%20here");
}

}  // namespace
