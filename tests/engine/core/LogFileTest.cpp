/*
 * Exercises the log file and the routing of log lines. The file tests use a temporary folder and
 * check that lines are appended, that the file is rotated to a single older copy once a size limit
 * would be passed, and that a failed write is reported by the return value. The last test checks
 * which lines reach a routed writer and which go to stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "tests/support/TempDir.h"

namespace {

using eng::LogFile;
using testing_support::TempDir;

TEST(LogFileTest, LinesAreAppendedToWhatAnEarlierRunLeft) {
  TempDir dir;
  dir.Write("flailrise.log", "earlier run\n");
  LogFile log(dir.path() / "flailrise.log");
  EXPECT_TRUE(log.Append("Player Chain Collided with : Untagged"));
  EXPECT_TRUE(log.Append("second"));
  EXPECT_EQ(TempDir::Read(dir.File("flailrise.log")), "earlier run\nPlayer Chain Collided with : Untagged\nsecond\n");
  EXPECT_FALSE(std::filesystem::exists(log.rotatedPath()));
}

TEST(LogFileTest, PassingTheLimitRotatesSoTheLogStaysBounded) {
  TempDir dir;
  constexpr std::uintmax_t kLimit = 100;
  LogFile log(dir.path() / "flailrise.log", kLimit);
  const std::string line(19, 'x');  // with its digit and newline, 21 bytes
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(log.Append(line + std::to_string(i % 10)));
  const auto current = std::filesystem::file_size(log.path());
  const auto rotated = std::filesystem::file_size(log.rotatedPath());
  EXPECT_LE(current, kLimit);
  EXPECT_LE(rotated, kLimit);
  // Four lines take 84 bytes and a fifth would make 105, past the limit of 100. So a full file
  // holds 84 bytes, more than the 79 required here.
  EXPECT_GT(rotated, kLimit - 21) << "a rotated file was full";
  const std::string newest = TempDir::Read(log.path().string());
  EXPECT_EQ(newest.substr(newest.size() - 21), line + "9\n") << "the newest line is kept";
  EXPECT_FALSE(std::filesystem::exists(dir.File("flailrise.log.2"))) << "one rotated file only";
}

TEST(LogFileTest, AnOversizedFileFromAnEarlierRunIsRotatedFirst) {
  TempDir dir;
  dir.Write("flailrise.log", std::string(500, 'o') + "\n");
  LogFile log(dir.path() / "flailrise.log", 100);
  ASSERT_TRUE(log.Append("fresh"));
  EXPECT_EQ(TempDir::Read(dir.File("flailrise.log")), "fresh\n");
  // The old file is moved whole, 500 characters and a newline, even though it is itself over the
  // limit.
  EXPECT_EQ(std::filesystem::file_size(log.rotatedPath()), 501u);
}

TEST(LogFileTest, AMissingFolderIsMadeAndAnUnwritablePlaceIsRefusedQuietly) {
  TempDir dir;
  LogFile nested(dir.path() / "new" / "dir" / "flailrise.log");
  EXPECT_TRUE(nested.Append("line"));
  dir.Write("plainfile", "x");
  // The parent "folder" is a regular file, so it can't be created as a directory, and Append must
  // return false.
  LogFile blocked(dir.path() / "plainfile" / "flailrise.log");
  EXPECT_FALSE(blocked.Append("line"));
}

TEST(LogFileTest, RoutedConsoleLinesGoToTheWriterAndDiagnosticsDoNot) {
  eng::Log::StartCapture(true);
  std::string written;
  eng::Log::RouteConsole([&written](std::string_view line) { written += std::string(line) + "|"; });
  eng::Log::Line("one");
  eng::Log::Warning("two");
  // Stderr is captured around the diagnostic alone, so the exact comparison below sees nothing
  // else.
  testing::internal::CaptureStderr();
  eng::Log::Diagnostic("engine trouble");
  const std::string err = testing::internal::GetCapturedStderr();
  // The writer refers to the local `written`, so the route must be replaced before this test
  // returns, or later log lines would write through a dangling reference.
  eng::Log::RouteConsole({});
  eng::Log::StopCapture();
  EXPECT_EQ(written, "one|two|");
  EXPECT_EQ(err, "flailrise: engine trouble\n");
  EXPECT_EQ(eng::Log::Captured().size(), 3u) << "capture still sees every line";
}

}  // namespace
