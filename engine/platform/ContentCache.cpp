/*
 * Keeps generated byte blocks on disk, each in a file made of a 32-byte header and the bytes
 * themselves. LoadOrMake tries Load first and, only when that gives nothing, runs the generator
 * and passes its result to Store. Load treats a mismatch in the header or the bytes as a miss, so
 * a damaged entry costs a regeneration and not an error. The constructor touches no file; Store
 * creates the directory when it is needed.
 */
#include "engine/platform/ContentCache.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/StoreFiles.h"

namespace eng {
namespace {

constexpr std::array<char, 8> kMagic{'F', 'R', 'C', 'A', 'C', 'H', 'E', '2'};

// The fixed part in front of every entry's bytes.
struct Header {
  // The struct goes to disk as it lies in memory, four 8-byte fields with no padding and in the
  // machine's own byte order. Changing a field's size or place makes old files misread unless
  // kMagic changes too.
  std::array<char, 8> magic = kMagic;
  std::uint64_t key = 0;
  std::uint64_t length = 0;
  std::uint64_t checksum = 0;
};

// Entries run to megabytes (the music, the sound effects), so the checksum is the wide hash.
std::uint64_t Checksum(const std::vector<std::byte>& bytes) {
  return ContentCache::HashWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Only plain names, so an entry can never land outside the cache directory.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

ContentCache::ContentCache(std::filesystem::path directory, std::string version)
    : directory_(std::move(directory)), version_(std::move(version)) {}

std::filesystem::path ContentCache::DefaultDirectory() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "flailrise";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".cache" / "flailrise";
  }
  return {};
}

std::uint64_t ContentCache::Hash(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (char c : bytes) {
    // Without the cast a byte of 0x80 or more would be sign-extended where char is signed, and
    // would flip the upper 56 bits as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::uint64_t ContentCache::HashWide(std::string_view bytes, std::uint64_t seed) {
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
  constexpr std::size_t kLanes = 4;
  constexpr std::size_t kBlock = kLanes * sizeof(std::uint64_t);
  const auto mix = [](std::uint64_t lane, std::uint64_t word) {
    lane = (lane ^ word) * kOdd;
    return lane ^ (lane >> 29);
  };
  std::array<std::uint64_t, kLanes> lanes{};
  for (std::size_t i = 0; i < kLanes; ++i) lanes[i] = seed + i * kOdd;
  // Only whole 32-byte blocks go through the lanes: of 70 bytes, 64 do and the last 6 go to Hash
  // below.
  const std::size_t whole = bytes.size() - bytes.size() % kBlock;
  for (std::size_t at = 0; at < whole; at += kBlock) {
    for (std::size_t i = 0; i < kLanes; ++i) {
      std::uint64_t word = 0;
      for (std::size_t b = 0; b < sizeof word; ++b) {
        // Bytes are put together lowest first, so the hash is the same on machines of either byte
        // order and needs no aligned input.
        word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i * sizeof word + b])} << (8 * b);
      }
      lanes[i] = mix(lanes[i], word);
    }
  }
  std::uint64_t hash = Hash(bytes.substr(whole), seed ^ bytes.size());
  for (std::uint64_t lane : lanes) hash = mix(hash, lane);
  return hash;
}

std::filesystem::path ContentCache::PathOf(std::string_view name) const { return directory_ / std::string(name); }

std::optional<std::vector<std::byte>> ContentCache::Load(std::string_view name, std::uint64_t key) const {
  if (directory_.empty() || !IsPlainName(name)) return std::nullopt;
  const std::filesystem::path file = PathOf(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error) || !store_files::OddFileKind(file).empty()) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A shorter file must stop here, or the subtraction of the header's size below would wrap round
  // to a huge number.
  if (error || size < sizeof(Header)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  Header header;
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  // The stated length is held against the real file size before anything is allocated: a 100-byte
  // file must claim 68, so a damaged length cannot ask for more memory than the file has bytes.
  if (header.magic != kMagic || header.key != FullKey(key) || header.length != size - sizeof(Header)) {
    return std::nullopt;
  }
  std::vector<std::byte> bytes(static_cast<std::size_t>(header.length));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  if (Checksum(bytes) != header.checksum) return std::nullopt;
  return bytes;
}

bool ContentCache::Store(std::string_view name, std::uint64_t key, const std::vector<std::byte>& bytes) const {
  if (directory_.empty() || !IsPlainName(name)) return false;
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  if (error) return false;
  const std::filesystem::path file = PathOf(name);
  // A temporary name of this writer's own, so two games or threads filling one entry never write into one file.
  static std::atomic<unsigned> writes{0};
  const std::filesystem::path partial =
      PathOf(std::string(name) + ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1)));
  Header header;
  header.key = FullKey(key);
  header.length = bytes.size();
  header.checksum = Checksum(bytes);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this one test covers them all; the flush
    // brings out a full disk before the rename.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  // Being in the same directory keeps both names on one file system, where the rename replaces an
  // old entry in one step.
  std::filesystem::rename(partial, file, error);
  if (!error) return true;
  std::filesystem::remove(partial, error);
  return false;
}

std::vector<std::byte> ContentCache::LoadOrMake(std::string_view name, std::uint64_t key,
                                                const std::function<std::vector<std::byte>()>& make) const {
  if (std::optional<std::vector<std::byte>> kept = Load(name, key)) return std::move(*kept);
  std::vector<std::byte> made = make();
  // The result is ignored because the caller gets its bytes whether or not they were kept.
  Store(name, key, made);
  return made;
}

}  // namespace eng
