/*
 * Examines the files of a SQLite store and renames unsuitable ones instead of deleting them. One
 * check judges the file type without opening the file, the other reads its header; the move
 * functions pick an unused quarantine name and rename to it without overwriting. The moves share
 * one suffix list, so a database and its companion files keep matching names.
 */
#include "engine/platform/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace eng::store_files {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool AnyExists(const fs::path& base) {
  std::error_code error;
  if (fs::exists(base, error)) return true;
  for (const std::string& suffix : Sidecars()) {
    if (fs::exists(fs::path(base.string() + suffix), error)) return true;
  }
  return false;
}

fs::path FreeQuarantineName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path candidate = base;
  // The stamp counts whole seconds, so a second file moved within the same second gets "-2" and
  // the next "-3". A name is taken if even one of its sidecars exists, because MoveAside appends
  // those suffixes too.
  for (int suffix = 2; AnyExists(candidate); ++suffix) candidate = base + "-" + std::to_string(suffix);
  return candidate;
}

// Never replaces an existing file, even if one appeared since the name was chosen.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean the kernel or file system lacks the no-replace flag. Only then is plain
  // rename used, after an existence check, because rename alone would overwrite the target.
  if (errno != EINVAL && errno != ENOSYS) return false;
  std::error_code error;
  if (fs::exists(to, error)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

const std::vector<std::string>& Sidecars() {
  static const std::vector<std::string> suffixes = {"-wal", "-shm", "-journal"};
  return suffixes;
}

std::string OddFileKind(const fs::path& file) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes. A path that cannot be
  // examined, such as a missing one, also gives the empty string.
  if (stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISDIR(info.st_mode)) return "a directory";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  return "not a regular file";
}

bool LooksLikeSqlite(const fs::path& file) {
  // O_NONBLOCK keeps open from waiting for a writer if the path is a FIFO.
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return true;  // missing or unreadable: SQLite creates it or reports why not
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  char header[16] = {};
  ssize_t got = 0;
  while (regular && (got = read(fd, header, sizeof header)) < 0 && errno == EINTR) {
  }
  close(fd);
  if (!regular) return false;
  if (got < 0) return true;  // a read error is SQLite's to report, never a reason to move the file aside
  // The literal's 15 characters plus its terminating zero make the 16 bytes compared. An empty
  // file passes, since SQLite treats it as a new database; one of 1 to 15 bytes fails.
  return got == 0 || (got == sizeof header && std::memcmp(header, "SQLite format 3", sizeof header) == 0);
}

bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& failure) {
  movedTo = FreeQuarantineName(file);
  if (!RenameNoReplace(file, movedTo)) {
    failure = std::strerror(errno);
    return false;
  }
  for (const std::string& suffix : Sidecars()) {
    const fs::path sidecar = file.string() + suffix;
    std::error_code error;
    if (fs::exists(sidecar, error)) RenameNoReplace(sidecar, movedTo.string() + suffix);
  }
  return true;
}

void MoveAsideOddSidecars(const fs::path& file, std::string_view what) {
  for (const std::string& suffix : Sidecars()) {
    const fs::path sidecar = file.string() + suffix;
    const std::string kind = OddFileKind(sidecar);
    if (kind.empty()) continue;
    const fs::path movedTo = FreeQuarantineName(sidecar);
    if (RenameNoReplace(sidecar, movedTo)) {
      Log::Diagnostic(std::string(what) + " sidecar " + Printable(sidecar.string()) + " was " + kind +
                      "; moved it to " + Printable(movedTo.string()));
    }
  }
}

}  // namespace eng::store_files
