/*
 * Installs the build tree into a temporary prefix and checks the result from outside, through
 * shell commands. SetUp makes a new installation for each test, so one test may damage its files
 * without touching another's. Commands go through Shell, which returns exit status and output
 * together, and the output is added to failure messages.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A status of -1 means that the command could not be started or did not exit normally, so it
// cannot pass for success.
struct Outcome {
  int status = -1;
  std::string out;
};

// Runs a shell command (its arguments are this test's own paths) with stderr folded in.
Outcome Shell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
  // pclose returns a wait status, not the exit code, so it is decoded below; a process ended by a
  // signal has no exit code and keeps -1.
  const int raw = ::pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

// Inside single quotes the shell leaves spaces and characters such as $ in a path alone.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The build tree installed into a temporary prefix, as `make install PREFIX=…` does.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix = root.path() / "prefix";
    const Outcome installed =
        Shell(std::string("'") + FR_CMAKE + "' --install '" + FR_BUILD_DIR + "' --prefix " + Quoted(prefix));
    ASSERT_EQ(installed.status, 0) << installed.out;
    fs::create_directories(root.path() / "elsewhere");
  }
  // The installed game, started from a folder that holds nothing of it.
  Outcome RunInstalled(const std::string& arguments) const {
    // The variable is removed so that a value from the caller's environment cannot influence the
    // run.
    return Shell("cd " + Quoted(root.path() / "elsewhere") + " && env -u FLAILRISE_CONTENT " +
                 Quoted(prefix / "bin" / "flailrise") + " " + arguments);
  }

  TempDir root;
  fs::path prefix;
};

TEST_F(InstallTest, InstallsTheBinaryDataDesktopEntryMetainfoAndIcons) {
  const fs::path share = prefix / "share";
  for (const fs::path& file :
       {prefix / "bin" / "flailrise", share / "flailrise" / "levels.json", share / "flailrise" / "config.json",
        share / "applications" / "flailrise.desktop", share / "metainfo" / "flailrise.metainfo.xml"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = share / "icons" / "hicolor" / name / "apps" / "flailrise.png";
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    std::ifstream png(icon, std::ios::binary);
    std::array<char, 24> header{};
    png.read(header.data(), header.size());
    // Byte 0 of a PNG file is a non-text marker, so the letters start at byte 1.
    EXPECT_EQ(std::string(header.data() + 1, 3), "PNG") << icon;
    // The width is a big-endian number at byte 16 of the header chunk.
    const int width = (static_cast<unsigned char>(header[18]) << 8) | static_cast<unsigned char>(header[19]);
    // Only the two low bytes of the width are read, enough for these sizes: 512 is 2 and 0, or 2 *
    // 256 + 0. Without the unsigned casts the byte for 128 could turn negative.
    EXPECT_EQ(width, size) << icon;
  }
  const std::string metainfo = TempDir::Read((share / "metainfo" / "flailrise.metainfo.xml").string());
  EXPECT_NE(metainfo.find(std::string("version=\"") + FR_VERSION + "\""), std::string::npos) << metainfo;
}

TEST_F(InstallTest, TheInstalledGameRunsHeadlessFromAnotherFolderOnItsInstalledData) {
  const std::string run = "--headless --frames 30 --level 1 --dump-state - --data-dir " + Quoted(root.path() / "saves");
  const Outcome played = RunInstalled(run);
  ASSERT_EQ(played.status, 0) << played.out;
  // Other output may come before the dump, so parsing starts at the first brace that ends its
  // line. Nothing may follow the dump, as the parser rejects trailing text.
  const std::size_t dump = played.out.find("{\n");
  ASSERT_NE(dump, std::string::npos) << played.out;
  // Frames count from 0, so the last of 30 is 29.
  EXPECT_EQ(nlohmann::json::parse(played.out.substr(dump))["frame"], 29);

  // Proof that the installed table is the one read, not the source tree's.
  const fs::path table = prefix / "share" / "flailrise" / "levels.json";
  // The unnamed stream closes at the end of this statement, so the spoiled table is on disk before
  // the game starts again.
  std::ofstream(table, std::ios::trunc) << "{ not json";
  const Outcome broken = RunInstalled(run);
  EXPECT_NE(broken.status, 0);
  EXPECT_NE(broken.out.find(table.string()), std::string::npos) << broken.out;
}

TEST_F(InstallTest, VersionOfTheInstalledGame) {
  const Outcome version = RunInstalled("--version");
  EXPECT_EQ(version.status, 0);
  // Since stderr is folded in, an exact match also means that no warning was printed.
  EXPECT_EQ(version.out, std::string("flailrise ") + FR_VERSION + "\n");
}

}  // namespace
