#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the real game binary with stderr folded into the captured output.
Outcome RunBinary(const std::string& arguments) {
  Outcome outcome;
  const std::string command = std::string(FR_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

TEST(BinaryTest, HelpPrintsUsageAndSucceeds) {
  const Outcome o = RunBinary("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("usage: flailrise"), std::string::npos);
}

TEST(BinaryTest, BadOptionPrintsOneLineAndExitsTwo) {
  const Outcome o = RunBinary("--headless --frames 3 --network sideways");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "flailrise: --network expects on, off or auto, got \"sideways\"\n");
}

TEST(BinaryTest, HeadlessSandboxRunIsDeterministic) {
  TempDir dir;
  const std::string common = "--headless --frames 240 --scene _sandbox --data-dir " + dir.File("data");
  ASSERT_EQ(RunBinary(common + " --dump-state " + dir.File("a.json")).status, 0);
  ASSERT_EQ(RunBinary(common + " --dump-state " + dir.File("b.json")).status, 0);
  const auto a = nlohmann::json::parse(TempDir::Read(dir.File("a.json")));
  const auto b = nlohmann::json::parse(TempDir::Read(dir.File("b.json")));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["scene"], "_sandbox");
  EXPECT_EQ(a["frame"], 239);
  EXPECT_GT(a["active"]["sandbox_target"].get<int>(), 0);
}

TEST(BinaryTest, VersionPrintsTheProjectVersion) {
  const Outcome o = RunBinary("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("flailrise ") + FR_VERSION + "\n");
}

// The game's data folder named on the command line or in FLAILRISE_CONTENT is used,
// and one that holds no data is named in the error.
TEST(BinaryTest, GameDataFolderComesFromTheOptionOrTheVariable) {
  TempDir dir;
  const std::string run = "--headless --frames 2 --scene _sandbox --data-dir " + dir.File("saves");
  const std::string data = std::string(FR_SOURCE_DIR) + "/data";
  EXPECT_EQ(RunBinary(run + " --content " + data).status, 0);
  const Outcome wrongOption = RunBinary(run + " --content " + dir.File("nothing"));
  EXPECT_EQ(wrongOption.status, 2);
  EXPECT_NE(wrongOption.out.find(dir.File("nothing") + " (--content)"), std::string::npos) << wrongOption.out;

  ASSERT_EQ(::setenv("FLAILRISE_CONTENT", dir.File("elsewhere").c_str(), 1), 0);
  const Outcome wrongVariable = RunBinary(run);
  const Outcome optionWins = RunBinary(run + " --content " + data);
  ::unsetenv("FLAILRISE_CONTENT");
  EXPECT_EQ(wrongVariable.status, 2);
  EXPECT_NE(wrongVariable.out.find(dir.File("elsewhere") + " (FLAILRISE_CONTENT)"), std::string::npos)
      << wrongVariable.out;
  EXPECT_EQ(optionWins.status, 0) << optionWins.out;
}

}  // namespace
