#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/foundation/PrefKeys.h"

namespace eng {
class PreferenceStore;
}

namespace game {

template <class T>
concept PrefKey = std::same_as<T, IntKey> || std::same_as<T, FloatKey> || std::same_as<T, StringKey>;

// Text for a string key; numbers are refused, so 0 cannot slip in as a null pointer.
template <class T>
concept PrefText = std::convertible_to<const T&, std::string_view> && !std::is_arithmetic_v<T>;

// Typed access to the running engine's preference store. A key is always read and
// written as its own kind: values of another type do not compile, and an absent key
// (or one stored as another kind) reads as the key's read default.
class Prefs {
 public:
  Prefs() = delete;

  static int Get(const IntKey& key);
  static float Get(const FloatKey& key);
  static std::string Get(const StringKey& key);

  // Each returns true once the write is committed; the store reports failures itself.
  static bool Set(const IntKey& key, std::same_as<int> auto value) { return SetInt(key, value); }
  static bool Set(const FloatKey& key, std::same_as<float> auto value) { return SetFloat(key, value); }
  static bool Set(const StringKey& key, const PrefText auto& value) { return SetString(key, value); }

  static bool Exists(const PrefKey auto& key) { return HasKey(key.name()); }

  // The engine's store service; without one, an in-memory store is installed (and said so once).
  static eng::PreferenceStore& Store();

  // One line on standard error for a stored value read as another, once per key and value in a run:
  // "stored KEY VALUE is out of range LOWEST..HIGHEST; using USED".
  static void ReportOutOfRange(std::string_view key, int stored, int lowest, int highest, int used);

 private:
  static bool SetInt(const IntKey& key, int value);
  static bool SetFloat(const FloatKey& key, float value);
  static bool SetString(const StringKey& key, std::string_view value);
  static bool HasKey(std::string_view name);
};

}  // namespace game
