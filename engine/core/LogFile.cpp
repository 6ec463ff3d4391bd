/*
 * Appends lines to a file opened on first use, counting bytes in size_ to decide when to rotate.
 * Append drives the rest: Reopen opens the file and reads its size, and Rotate moves the full one
 * aside.
 */
#include "engine/core/LogFile.h"

#include <system_error>
#include <utility>

namespace eng {

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limitBytes)
    : path_(std::move(path)), limit_(limitBytes > 0 ? limitBytes : 1) {}

std::filesystem::path LogFile::rotatedPath() const {
  std::filesystem::path rotated = path_;
  rotated += ".1";
  return rotated;
}

bool LogFile::Reopen() {
  std::error_code ignored;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
  file_.close();
  file_.clear();
  // Binary mode keeps '\n' at one byte, so size_ matches the file. Appending keeps lines of
  // earlier runs, and these count towards the limit.
  file_.open(path_, std::ios::app | std::ios::binary);
  const std::uintmax_t size = std::filesystem::file_size(path_, ignored);
  size_ = ignored ? 0 : size;
  return static_cast<bool>(file_);
}

void LogFile::Rotate() {
  file_.close();
  std::error_code ignored;
  std::filesystem::rename(path_, rotatedPath(), ignored);
  if (ignored) std::filesystem::remove(path_, ignored);  // never let the file grow without bound
}

bool LogFile::Append(std::string_view line) {
  if (!file_.is_open() && !Reopen()) return false;
  const std::uintmax_t needed = line.size() + 1;
  // With a limit of 10, "hello" needs 6 bytes; a second one would make 12, so it rotates first. An
  // empty file takes a line of any length, whole.
  if (size_ > 0 && size_ + needed > limit_) {
    Rotate();
    if (!Reopen()) return false;
  }
  file_.write(line.data(), static_cast<std::streamsize>(line.size()));
  file_.put('\n');
  file_.flush();
  if (!file_) return false;
  size_ += needed;
  return true;
}

}  // namespace eng
