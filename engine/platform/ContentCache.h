#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Generated content kept between runs, one file per entry in a cache directory. Every entry is stored with the
// key of what made it (a hash of the generator's inputs, mixed here with the game's version), its length and a
// checksum of its bytes; a file whose header, key, length or checksum does not match is never used, and making
// the entry again replaces it. Writes go to a temporary file renamed into place, so a run that stops half way
// leaves the old entry or none. The cache is an optimisation only: when the directory cannot be written the
// entry is made every run.
class ContentCache {
 public:
  ContentCache(std::filesystem::path directory, std::string version);

  // $XDG_CACHE_HOME/flailrise, else ~/.cache/flailrise; empty when neither can be told.
  static std::filesystem::path DefaultDirectory();
  // 64-bit FNV-1a of the bytes, chained through `seed`, for keys made of several inputs.
  static std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = kHashSeed);
  static constexpr std::uint64_t kHashSeed = 14695981039346656037ull;
  // A hash of large inputs, such as a whole data file, taken eight bytes a step in four independent lanes: far
  // faster than Hash on megabytes. Not the same values as Hash.
  static std::uint64_t HashWide(std::string_view bytes, std::uint64_t seed = kHashSeed);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path PathOf(std::string_view name) const;

  // The bytes kept under `name` for `key`; nothing when the entry is missing, made from other inputs or another
  // version, cut short, altered or not a regular file.
  std::optional<std::vector<std::byte>> Load(std::string_view name, std::uint64_t key) const;
  // False when the entry could not be written; the cache is left as it was.
  bool Store(std::string_view name, std::uint64_t key, const std::vector<std::byte>& bytes) const;
  // The kept bytes when they are good, otherwise `make`'s, stored for the next run.
  std::vector<std::byte> LoadOrMake(std::string_view name, std::uint64_t key,
                                    const std::function<std::vector<std::byte>()>& make) const;

 private:
  std::uint64_t FullKey(std::uint64_t key) const { return Hash(version_, key); }

  std::filesystem::path directory_;
  std::string version_;
};

}  // namespace eng
