#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs the real game binary with stderr folded into the captured output; `prefix` goes before it in the shell.
Outcome RunBinary(const std::string& arguments, const std::string& prefix = "") {
  Outcome outcome;
  const std::string command = prefix + std::string(FR_BINARY) + " " + arguments + " 2>&1";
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

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(BinaryTest, WithoutADisplayTheWindowedGameSaysSoOnceAndFails) {
  struct Case {
    const char* name;
    std::string environment;
    std::string reason;
  };
  const Case cases[] = {
      {"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ",
       "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is usable) (try --headless)"},
      {"an X11 driver without a server", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ",
       "cannot open a window: x11 not available (try --headless)"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = RunBinary("--frames 30 --scene _sandbox --data-dir " + dir.File("data"), c.environment);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("flailrise: " + c.reason + "\n"), std::string::npos) << o.out;
    EXPECT_EQ(Count(o.out, "cannot open a window"), 1u) << o.out;
  }
}

}  // namespace
