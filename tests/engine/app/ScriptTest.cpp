/*
 * Feeds script text to Script::Parse, or a path to Script::Load, and inspects the commands and the
 * error that come back. A successful result holds one command per script line that has one, in
 * line order, each with its frame, source line and typed fields. A failed result holds a message
 * and an empty command list. The tests cover the accepted commands, the wording for malformed
 * lines, unusable paths and the rule that frames may repeat but not go back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Script.h"

namespace {

using eng::Script;
using Kind = eng::ScriptCommand::Kind;

TEST(ScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
  const auto result = Script::Parse(
      "# a comment\n"
      "\n"
      "at 0 touch down 540 1500\n"
      "at 1 touch move 600.5 1400   # trailing comment\n"
      "at 2 touch up\n"
      "at 3 key back\n"
      "at 4 joystick -1 0.5\n"
      "at 5 click startButton\n"
      "at 6 focus lost\n"
      "at 7 focus gained\n"
      "at 8 call GamePlayManager_Levels.ShowPanel 3\n"
      "at 9 call Manager_Menu.SetName \"Ann \\\"the\\\" Bold\"\n"
      "at 10 call Ads_Manager.ShowRewardedVideo\n");
  // ASSERT rather than EXPECT, because the checks below index into the command list, which is
  // empty after a parse error.
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.commands.size(), 11u);
  const Kind kinds[] = {Kind::TouchDown, Kind::TouchMove,   Kind::TouchUp, Kind::KeyBack, Kind::Joystick, Kind::Click,
                        Kind::FocusLost, Kind::FocusGained, Kind::Call,    Kind::Call,    Kind::Call};
  for (std::size_t i = 0; i < result.commands.size(); ++i) {
    EXPECT_EQ(result.commands[i].kind, kinds[i]) << i;
    // The script gives its commands the frames 0 to 10 in order, so each command's frame equals
    // its index.
    EXPECT_EQ(result.commands[i].frame, static_cast<std::int64_t>(i));
  }
  EXPECT_EQ(result.commands[0].line, 3);
  EXPECT_FLOAT_EQ(result.commands[1].x, 600.5f);
  EXPECT_FLOAT_EQ(result.commands[4].x, -1.0f);
  EXPECT_EQ(result.commands[5].name, "startButton");
  EXPECT_EQ(result.commands[8].name, "GamePlayManager_Levels");
  EXPECT_EQ(result.commands[8].method, "ShowPanel");
  // std::get throws when the variant holds another type, so this checks that a bare 3 became an
  // int as well as its value.
  EXPECT_EQ(std::get<int>(result.commands[8].argument), 3);
  // After the C++ escapes are resolved the script reads \"the\" inside the quoted argument, and
  // the parser must turn each \" into a plain quote.
  EXPECT_EQ(std::get<std::string>(result.commands[9].argument), "Ann \"the\" Bold");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(result.commands[10].argument));
}

TEST(ScriptTest, KeyPressesNameTheirKey) {
  const auto result =
      Script::Parse("at 0 key enter\nat 0 key space\nat 1 key up\nat 1 key down\nat 2 key left\nat 2 key right\n");
  ASSERT_TRUE(result.ok()) << result.error;
  const Kind kinds[] = {Kind::KeyEnter, Kind::KeySpace, Kind::KeyUp, Kind::KeyDown, Kind::KeyLeft, Kind::KeyRight};
  ASSERT_EQ(result.commands.size(), std::size(kinds));
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(result.commands[i].kind, kinds[i]) << i;
}

TEST(ScriptTest, MalformedLinesReportTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // In the multi-line cases the prefix proves that the right line is blamed, with comment lines
  // counted too. 1e39 parses as a number in text but exceeds the largest float, about 3.4e38, so
  // it is refused like nan and inf. The last case holds control bytes, which must come back as
  // visible \x1b and \x07 in the message.
  const Case cases[] = {
      {"at 0 key back\nat x key back\n", "2: expected \"at FRAME ...\""},
      {"at -1 key back\n", "1: expected \"at FRAME ...\""},
      {"touch down 1 2\n", "1: expected \"at FRAME ...\""},
      {"at 0 touch down 1\n", "1: expected \"at F touch down|move X Y\""},
      {"at 0 touch down one two\n", "1: expected two numbers"},
      {"at 0 touch up now\n", "1: expected \"at F touch up\""},
      {"at 0 joystick 2 0\n", "1: joystick deflection must be within -1..1"},
      {"at 0 click\n", "1: expected \"at F click NAME\""},
      {"at 0 focus maybe\n", "1: unknown command \"focus\""},
      {"at 0 key escape\n", "1: expected \"at F key back|enter|space|up|down|left|right\", got key \"escape\""},
      {"at 0 key\n", "1: expected \"at F key back|enter|space|up|down|left|right\""},
      {"at 0 key up twice\n", "1: expected \"at F key back|enter|space|up|down|left|right\""},
      {"at 0 dance\n", "1: unknown command \"dance\""},
      {"at 0 call NoDot\n", "1: expected CLASS.METHOD"},
      {"at 0 call A.B 1.5\n", "1: the argument must be an integer or a quoted string"},
      {"at 0 call A.B \"open\n", "1: unterminated quoted string"},
      {"at 0 call A.B 1 2\n", "1: expected \"at F call CLASS.METHOD [ARG]\""},
      {"at 0 touch down nan inf\n", "1: expected two numbers, got \"nan inf\""},
      {"at 0 touch move 540 -inf\n", "1: expected two numbers, got \"540 -inf\""},
      {"at 0 touch down 1e39 5\n", "1: expected two numbers, got \"1e39 5\""},
      {"at 0 joystick nan 0\n", "1: expected two numbers, got \"nan 0\""},
      {"at 0 joystick 0 NAN\n", "1: expected two numbers, got \"0 NAN\""},
      {"at 100 key back\nat 5 key back\n", "2: frame 5 comes after frame 100 of line 1; lines must be in frame order"},
      {"at 3 key back\n# a note\nat 3 touch up\nat 2 key back\n",
       "4: frame 2 comes after frame 3 of line 3; lines must be in frame order"},
      {"at 0 \x1b]0;pwned\x07\n", "1: unknown command \"\\x1b]0;pwned\\x07\""},
  };
  for (const Case& c : cases) {
    const auto result = Script::Parse(c.text);
    EXPECT_FALSE(result.ok()) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test: a message may
    // say more after the expected text.
    EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << c.text << " gave: " << result.error;
    EXPECT_TRUE(result.commands.empty());
  }
}

TEST(ScriptTest, MissingFileIsAnError) { EXPECT_FALSE(Script::Load("/nonexistent/dir/script.txt").ok()); }

TEST(ScriptTest, ADirectoryIsNotAScript) {
  const auto result = Script::Load(std::filesystem::temp_directory_path().string());
  // No line was read, so unlike the parse errors this message starts without a line number.
  EXPECT_EQ(result.error, "is a directory, not a script file");
  EXPECT_TRUE(result.commands.empty());
}

TEST(ScriptTest, LinesOfOneFrameKeepTheirOrderAndFramesMayRepeat) {
  const auto result = Script::Parse("at 4 touch down 1 2\nat 4 touch move 3 4\nat 4 touch up\nat 9 key back\n");
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.commands.size(), 4u);
  EXPECT_EQ(result.commands[0].kind, Kind::TouchDown);
  EXPECT_EQ(result.commands[1].kind, Kind::TouchMove);
  EXPECT_EQ(result.commands[2].kind, Kind::TouchUp);
}

}  // namespace
