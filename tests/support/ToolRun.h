#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

// What a command-line tool printed (standard output and error together) and how it exited.
struct ToolOutcome {
  int status = -1;  // -1 when the tool did not exit by itself
  std::string out;
};

// Runs `commandLine` through the shell; the caller quotes what needs quoting.
inline ToolOutcome RunTool(const std::string& commandLine) {
  ToolOutcome outcome;
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

}  // namespace testing_support
