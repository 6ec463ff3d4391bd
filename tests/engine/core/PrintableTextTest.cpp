/*
 * Exercises turning arbitrary text into a form that stays on one line when printed. Readable UTF-8
 * passes unchanged, while control characters, invisible separators and malformed bytes become
 * visible escapes. The quoted form adds surrounding quotes and escapes those inside.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PrintableText.h"

namespace {

TEST(PrintableTextTest, ControlsSeparatorsAndBrokenBytesBecomeEscapesAndTheRestStays) {
  struct Case {
    std::string text;
    std::string printable;
  };
  const Case cases[] = {
      {"plain words, digits 123 and punctuation ./-_", "plain words, digits 123 and punctuation ./-_"},
      {"", ""},
      {"two\nlines", "two\\nlines"},
      {"tab\tand\rreturn", "tab\\tand\\rreturn"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"bell\a and del\x7f", "bell\\x07 and del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"Flail Rïse — 炎の鎖 🎮", "Flail Rïse — 炎の鎖 🎮"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\u{009b}31m"},                                      // the one-character CSI
      {"line\xe2\x80\xa8sep", "line\\u{2028}sep"},              // U+2028 LINE SEPARATOR
      {"\xe2\x80\xaeright-to-left", "\\u{202e}right-to-left"},  // U+202E RIGHT-TO-LEFT OVERRIDE
      {"cut \xe7\x82", "cut \\xe7\\x82"},                       // a sequence cut short
      {"lone \x80 and \xff", "lone \\x80 and \\xff"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printable);
    EXPECT_EQ(eng::Printable(c.text), c.printable);
    // Quoted text must hold no raw line break, whatever the input.
    EXPECT_EQ(eng::Quoted(c.text).find('\n'), std::string::npos);
  }
}

TEST(PrintableTextTest, QuotedTextEscapesItsQuotes) {
  EXPECT_EQ(eng::Quoted("sideways"), "\"sideways\"");
  EXPECT_EQ(eng::Quoted("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
  EXPECT_EQ(eng::Quoted(""), "\"\"");
}

}  // namespace
