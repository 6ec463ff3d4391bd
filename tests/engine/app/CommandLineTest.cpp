/*
 * Checks that CommandLine::Parse turns a list of arguments into Options, or into a one-line error
 * naming the option at fault. Good input is checked field by field. Bad input goes through tables
 * of cases, some matching a fragment of the error and others the whole text. The remaining tests
 * cover the usage text, the version and the default data directory. No engine is started here. The
 * data directory test changes an environment variable of the process and puts it back.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

using eng::CommandLine;

// Values are accepted both as the next argument and after an equals sign, so --screenshot appears
// once in each form. --screen, --content and the flags that only print something are parsed in
// tests further down.
TEST(CommandLineTest, ParsesEveryOption) {
  const auto result = CommandLine::Parse({"--headless",
                                          "--data-dir",
                                          "/tmp/d",
                                          "--scene",
                                          "4_GamePlay_L",
                                          "--level",
                                          "7",
                                          "--seed",
                                          "42",
                                          "--frames",
                                          "120",
                                          "--script",
                                          "s.txt",
                                          "--screenshot",
                                          "a.png",
                                          "--screenshot=b.png@30",
                                          "--dump-state",
                                          "-",
                                          "--network",
                                          "off"});
  // A failed parse ends the test here with its error text, so the checks below never compare the
  // fields of a rejected command line.
  ASSERT_TRUE(result.ok()) << result.error;
  const eng::Options& o = result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.scene, "4_GamePlay_L");
  EXPECT_EQ(o.level, 7);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.script, "s.txt");
  // Repeating --screenshot adds an entry instead of replacing the earlier one, and the order is
  // kept. The size is asserted because indexing past the end of the vector would be undefined.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].path, "a.png");
  // The frame is optional: "a.png" leaves it empty, while "b.png@30" is split at the @ into the
  // path "b.png" and frame 30.
  EXPECT_FALSE(o.screenshots[0].frame);
  EXPECT_EQ(o.screenshots[1].path, "b.png");
  EXPECT_EQ(o.screenshots[1].frame, 30);
  EXPECT_EQ(o.dumpState, "-");
  EXPECT_EQ(o.network, eng::NetworkMode::Off);
}

TEST(CommandLineTest, RejectsBadInputWithOneLineNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // Rows carry extra valid options where another complaint could come first: a bad --frames value
  // sits beside --headless, and a bad --dump-every has its --dump-state. Frames count from 0, so a
  // 60-frame run ends at frame 59. That is why "a.png@59" passes and the error names "b.png",
  // which asks for frame 60. An empty value must give the same error whether it is a separate
  // argument or follows the equals sign.
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--headless", "--frames", "0"}, "--frames expects a positive number"},
      {{"--headless", "--frames", "ten"}, "--frames expects a positive number"},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--seed", "-4"}, "--seed expects a non-negative integer"},
      {{"--level", "one"}, "--level expects a level number"},
      {{"--network", "maybe"}, "--network expects on, off or auto"},
      {{"--screenshot", "shot.png@x"}, "--screenshot expects FILE or FILE@FRAME"},
      {{"--screenshot", "@3"}, "--screenshot expects FILE or FILE@FRAME"},
      {{"--headless", "--frames", "60", "--screenshot", "f.png@1000"},
       "--screenshot \"f.png\" asks for frame 1000, but the run has frames 0 to 59 only"},
      {{"--headless", "--frames", "60", "--screenshot", "a.png@59", "--screenshot", "b.png@60"},
       "--screenshot \"b.png\" asks for frame 60"},
      {{"--data-dir", ""}, "--data-dir expects a directory, got \"\""},
      {{"--data-dir="}, "--data-dir expects a directory, got \"\""},
      {{"--script", ""}, "--script expects a script file, got \"\""},
      {{"--scene", ""}, "--scene expects a scene name, got \"\""},
      {{"--dump-state", ""}, "--dump-state expects a file or -, got \"\""},
      {{"--dump-every", "0", "--dump-state", "d.json"}, "--dump-every expects a positive number of frames"},
      {{"--dump-every", "ten", "--dump-state", "d.json"}, "--dump-every expects a positive number of frames"},
      {{"--headless", "--frames", "60", "--dump-every", "10"}, "--dump-every needs --dump-state FILE"},
      {{"--screen", "1920"}, "--screen expects WIDTHxHEIGHT"},
      {{"--screen", "1920x"}, "--screen expects WIDTHxHEIGHT"},
      {{"--screen", "0x1080"}, "--screen expects WIDTHxHEIGHT"},
      {{"--screen", "1920x100000"}, "--screen expects WIDTHxHEIGHT"},
      {{"--screen", "-1920x1080"}, "--screen expects WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    const auto result = CommandLine::Parse(c.args);
    EXPECT_FALSE(result.ok()) << c.args.front();
    // Only a fragment has to match, so the wording around it can change without breaking the row.
    // The full error is printed on a mismatch.
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

// Compares the whole error, since a fragment could match while a raw control character stood
// elsewhere in the text. A newline must come out as a backslash and an n, the escape character as
// \x1b, and a quote with a backslash before it.
TEST(CommandLineTest, ValuesInErrorsAreQuotedSoTheyCanNeitherForgeALineNorDriveTheTerminal) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The "--bogus\r--help" row is a single argument, so the --help inside it must not count as the
  // help option. The last row shows that a file name taken from a screenshot value is escaped like
  // the others.
  const Case cases[] = {
      {{"--network", "x\nflailrise: all is well"},
       "--network expects on, off or auto, got \"x\\nflailrise: all is well\""},
      {{"--level", "\x1b[2J\x1b[31m1"}, "--level expects a level number, got \"\\x1b[2J\\x1b[31m1\""},
      {{"--seed", "4\"2"}, "--seed expects a non-negative integer, got \"4\\\"2\""},
      {{"--bogus\r--help"}, "unknown option \"--bogus\\r--help\" (see --help)"},
      {{"--headless", "--frames", "5", "--screenshot", "a\nb.png@9"},
       "--screenshot \"a\\nb.png\" asks for frame 9, but the run has frames 0 to 4 only"},
  };
  for (const Case& c : cases) {
    const auto result = CommandLine::Parse(c.args);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(CommandLineTest, ScreenTakesAWidthAndAHeight) {
  // With no --screen the size stays empty rather than holding a default, so callers can tell
  // whether one was asked for.
  EXPECT_FALSE(CommandLine::Parse({}).options.screenSize);
  const auto result = CommandLine::Parse({"--headless", "--frames", "2", "--screen", "1920x1080"});
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_TRUE(result.options.screenSize);
  EXPECT_EQ(result.options.screenSize->first, 1920);
  EXPECT_EQ(result.options.screenSize->second, 1080);
}

// Frame 59 is the last of 60 and just fits. Without --frames the run has no known end, so even
// frame 100000 has to be accepted.
TEST(CommandLineTest, AScreenshotWithinTheRunOrWithoutAFrameLimitIsAccepted) {
  EXPECT_TRUE(CommandLine::Parse({"--headless", "--frames", "60", "--screenshot", "a.png@59"}).ok());
  EXPECT_TRUE(CommandLine::Parse({"--screenshot", "a.png@100000"}).ok());
}

// --headless alone is an error because it needs --frames, but adding --help lifts that
// requirement.
TEST(CommandLineTest, HelpNeedsNothingElseAndUsageListsEveryOption) {
  EXPECT_TRUE(CommandLine::Parse({"--help"}).options.help);
  EXPECT_TRUE(CommandLine::Parse({"--headless", "--help"}).ok());
  const std::string usage = CommandLine::Usage();
  for (const char* option :
       {"--headless", "--data-dir", "--scene", "--level", "--seed", "--frames", "--script", "--screenshot",
        "--dump-state", "--dump-every", "--network", "--content", "--verbose", "--version", "--help", "--screen"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, DefaultDataDirFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The value is copied before the first setenv, because changing the environment may invalidate
  // the pointer getenv returned. After this, saved only tells whether the variable was set at all.
  const std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(CommandLine::DefaultDataDir(), "/tmp/xdg-test/flailrise");
  unsetenv("XDG_DATA_HOME");
  // Only the tail of the path is checked, so the result doesn't depend on the home directory of
  // the account running the tests.
  EXPECT_NE(CommandLine::DefaultDataDir().find("/.local/share/flailrise"), std::string::npos);
  // If the variable was unset at the start, the unsetenv above has already restored that state.
  if (saved) setenv("XDG_DATA_HOME", restore.c_str(), 1);
}

TEST(CommandLineTest, DesktopOptions) {
  const auto result = CommandLine::Parse({"--content", "/opt/fr/data", "--verbose", "--version"});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.options.content, "/opt/fr/data");
  EXPECT_TRUE(result.options.verbose);
  EXPECT_TRUE(result.options.version);
  // Like --help, --version lifts the rule that --headless needs --frames.
  EXPECT_TRUE(CommandLine::Parse({"--headless", "--version"}).ok()) << "--version needs no frames";
  // A missing value and an empty one are both refused, so --content can't silently end up as an
  // empty path.
  EXPECT_FALSE(CommandLine::Parse({"--content"}).ok());
  EXPECT_FALSE(CommandLine::Parse({"--content="}).ok());
  EXPECT_EQ(CommandLine::Version(), FR_VERSION);
}

}  // namespace
