#pragma once

#include <string>
#include <vector>

namespace eng {

// Starts helper programs (browser, mail client) without a shell and without waiting for them.
class ProcessLauncher {
 public:
  // argv[0] is looked up on PATH. The program is double-forked so it never becomes our zombie;
  // returns true once exec succeeded, false (with a diagnostic) when it could not be started.
  static bool LaunchDetached(const std::vector<std::string>& argv);
};

}  // namespace eng
