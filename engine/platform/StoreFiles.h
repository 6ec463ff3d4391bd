#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::store_files {

// What the stores in the data directory (preferences, analytics, leaderboards) share about their files: how an
// unusable file is recognised without hanging on it, and how it is kept aside instead of being deleted.

// The -wal, -shm and -journal files SQLite keeps beside a database.
const std::vector<std::string>& Sidecars();

// What a path holds when it is not a regular file ("a FIFO", "a directory", ...); empty for a regular file or
// nothing at all.
std::string OddFileKind(const std::filesystem::path& file);

// False only for a regular file whose first bytes are plainly not an SQLite header. Opened without blocking and
// checked again once open, so a FIFO that appears meanwhile cannot hang the game. An empty file is a fresh WAL
// database whose pages still live in the -wal; a file that cannot be read is SQLite's to report.
bool LooksLikeSqlite(const std::filesystem::path& file);

// Renames `file` to <file>.corrupt-<UTC time> (with -2, -3, ... when that name is taken), its sidecars with it,
// so the set can still be opened for inspection. Never replaces an existing file. False (with the reason in
// `failure`) when the file itself could not be moved.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& failure);

// A sidecar that is not a regular file holds nothing SQLite wrote; each is moved aside alone, with one line on
// standard error ("<what> sidecar <path> was a FIFO; moved it to <path>"), so the store keeps its data.
void MoveAsideOddSidecars(const std::filesystem::path& file, std::string_view what);

}  // namespace eng::store_files
