/*
 * Names a scratch directory by process id and a counter, so that neither parallel test processes
 * nor several objects in one process share one.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace eng::platform_test {

// A fresh directory under the system temp dir, removed with everything in it.
class PlatformTempDir {
 public:
  PlatformTempDir() {
    static std::atomic<int> counter{0};
    const std::string name = "flailrise-platform-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    path = std::filesystem::temp_directory_path() / name;
    // Process ids are reused, so a run that was killed may have left a directory of this name with
    // files in it.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~PlatformTempDir() {
    // The overload with an error code does not report failures by throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // Two copies would share one path, and the first to go would delete the directory under the
  // other.
  PlatformTempDir(const PlatformTempDir&) = delete;
  PlatformTempDir& operator=(const PlatformTempDir&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace eng::platform_test
