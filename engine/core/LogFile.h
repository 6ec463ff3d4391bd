#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace eng {

// A log file kept to a bounded size: when a line would take it past the limit,
// the file becomes `<name>.1` (replacing the previous one) and a fresh file
// starts, so the two never hold much more than twice the limit together.
class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 512 * 1024;

  explicit LogFile(std::filesystem::path path, std::uintmax_t limitBytes = kDefaultLimit);

  // Appends one line and flushes it, so a crash keeps what came before.
  // Returns false when the file cannot be written (the line is dropped).
  bool Append(std::string_view line);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path rotatedPath() const;

 private:
  bool Reopen();
  void Rotate();

  std::filesystem::path path_;
  std::uintmax_t limit_;
  std::uintmax_t size_ = 0;
  std::ofstream file_;
};

}  // namespace eng
