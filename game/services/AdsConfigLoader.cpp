// Ad settings format (the "ads" section of data/config.json)
//
// {"ads": {"currentPlatform": "Android" | "Iphone", "useAdmobTestIdsForNow": bool,
//          "primary": {"name", "appId", "rewardedVideoId",
//                      "fixedIds": {"Android": {"appId", "rewardedVideoId"}, "Iphone": {...}},
//                      "fill", "loadSeconds", "videoSeconds", "fail"},
//          "vantor": {"name", "gameId", "testMode", "fill", "loadSeconds", "videoSeconds", "fail"}}}
//
// Every field may be left out. Keys the section does not know are refused, so a misspelt field is reported
// instead of silently keeping its default.

#include "game/services/AdsConfigLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "game/foundation/GameContent.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Thrown by the readers and caught in LoadText, so one bad field ends the whole read. It doesn't
// derive from std::exception, which is why LoadText has a handler of its own for it. `path` is the
// dotted place of the field, such as "ads.primary.fill", and is empty when the document's root is
// at fault.
struct Fault {
  std::string path;
  std::string what;
};

// Being [[noreturn]], it lets a reader carry on after its check as if the value had passed; no
// reader needs a return after calling it.
[[noreturn]] void Fail(std::string path, std::string what) { throw Fault{std::move(path), std::move(what)}; }

// Member("ads.primary", "fill") gives "ads.primary.fill".
std::string Member(const std::string& path, const std::string& name) { return path + "." + name; }

// Objects and arrays are named by kind to keep the error on one short line. Other values are
// printed as JSON, so a string keeps its quotes: the text "1" and the number 1 look different in
// the message.
std::string Describe(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  return value.dump();
}

// Hands back the same reference it was given, not a copy, so the result is valid only as long as
// the parsed tree that LoadText holds.
const Json& RequireObject(const Json& value, const std::string& path) {
  if (!value.is_object()) Fail(path, "must be an object, got " + Describe(value));
  return value;
}

// `known` must list every key the section's reader looks up: a field that is read but not listed
// here is refused as soon as someone sets it. The first unknown key ends the check, so a file with
// two misspelt fields reports one of them at a time.
void RefuseUnknownKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
  for (const auto& [key, value] : object.items()) {
    bool isKnown = false;
    for (const char* name : known) isKnown = isKnown || key == name;
    if (!isKnown) Fail(Member(path, key), "unknown field");
  }
}

// Each reader leaves `out` alone when the field is absent.
void ReadBool(const Json& object, const std::string& path, const char* name, bool& out) {
  // A field set to null counts as present, so it fails the type check below instead of keeping the
  // default.
  if (!object.contains(name)) return;
  const Json& value = object.at(name);
  if (!value.is_boolean()) Fail(Member(path, name), "must be true or false, got " + Describe(value));
  out = value.get<bool>();
}

void ReadString(const Json& object, const std::string& path, const char* name, std::string& out) {
  if (!object.contains(name)) return;
  const Json& value = object.at(name);
  // The type test has to come first, because get<std::string>() throws the library's own error on
  // a value that is not a string.
  if (!value.is_string() || value.get<std::string>().empty()) {
    Fail(Member(path, name), "must be a non-empty string, got " + Describe(value));
  }
  out = value.get<std::string>();
}

void ReadSeconds(const Json& object, const std::string& path, const char* name, bool zeroAllowed, float& out) {
  if (!object.contains(name)) return;
  const Json& value = object.at(name);
  const std::string rule = zeroAllowed ? "a number of seconds, 0 or more" : "a number of seconds above 0";
  // Whole and fractional numbers both pass; true, false and quoted numbers don't.
  if (!value.is_number()) Fail(Member(path, name), "must be " + rule + ", got " + Describe(value));
  const double seconds = value.get<double>();
  // The range is checked on the double, before it is narrowed to float. With zeroAllowed, 0
  // passes; without it, 0 is refused. In both cases 3600 is accepted and 3600.5 is not.
  if (!std::isfinite(seconds) || seconds < 0.0 || (!zeroAllowed && seconds == 0.0) || seconds > 3600.0) {
    Fail(Member(path, name), "must be " + rule + " (at most 3600), got " + Describe(value));
  }
  out = static_cast<float>(seconds);
}

void ReadPlatform(const Json& object, const std::string& path, gamePlatform& out) {
  if (!object.contains("currentPlatform")) return;
  const Json& value = object.at("currentPlatform");
  // Comparing a JSON value with a text is simply false for any other type, so a number or null
  // falls through to the error without a type check. Case matters: "android" is refused.
  if (value == "Android") {
    out = gamePlatform::Android;
  } else if (value == "Iphone") {
    out = gamePlatform::Iphone;
  } else {
    Fail(Member(path, "currentPlatform"), "must be \"Android\" or \"Iphone\", got " + Describe(value));
  }
}

// Reads the fields both networks share. It doesn't check for unknown keys, since only the callers
// know their section's full list. A load may take 0 seconds, but a video must last longer than 0.
void ReadNetworkBehaviour(const Json& object, const std::string& path, AdNetworkSettings& out) {
  ReadString(object, path, "name", out.name);
  ReadBool(object, path, "fill", out.fill);
  ReadSeconds(object, path, "loadSeconds", true, out.loadSeconds);
  ReadSeconds(object, path, "videoSeconds", false, out.videoSeconds);
  ReadBool(object, path, "fail", out.fail);
}

void ReadAdmobIds(const Json& object, const std::string& path, AdmobIds& out) {
  RefuseUnknownKeys(object, path, {"appId", "rewardedVideoId"});
  ReadString(object, path, "appId", out.appId);
  ReadString(object, path, "rewardedVideoId", out.rewardedVideoId);
}

void ReadPrimary(const Json& object, const std::string& path, AdsConfig& out) {
  // This list covers the fields read here as well as those read by ReadNetworkBehaviour at the
  // end, because both come from the same object.
  RefuseUnknownKeys(object, path,
                    {"name", "appId", "rewardedVideoId", "fixedIds", "fill", "loadSeconds", "videoSeconds", "fail"});
  ReadString(object, path, "appId", out.admobIds.appId);
  ReadString(object, path, "rewardedVideoId", out.admobIds.rewardedVideoId);
  // Each platform's set may be given alone or in part. With only {"Iphone": {"appId": ...}}, the
  // iPhone rewardedVideoId and the whole Android set keep their defaults.
  if (object.contains("fixedIds")) {
    const std::string fixedPath = Member(path, "fixedIds");
    const Json& fixed = RequireObject(object.at("fixedIds"), fixedPath);
    RefuseUnknownKeys(fixed, fixedPath, {"Android", "Iphone"});
    if (fixed.contains("Android")) {
      const std::string at = Member(fixedPath, "Android");
      ReadAdmobIds(RequireObject(fixed.at("Android"), at), at, out.androidFixedIds);
    }
    if (fixed.contains("Iphone")) {
      const std::string at = Member(fixedPath, "Iphone");
      ReadAdmobIds(RequireObject(fixed.at("Iphone"), at), at, out.iphoneFixedIds);
    }
  }
  ReadNetworkBehaviour(object, path, out.admob);
}

void ReadVantor(const Json& object, const std::string& path, AdsConfig& out) {
  RefuseUnknownKeys(object, path, {"name", "gameId", "testMode", "fill", "loadSeconds", "videoSeconds", "fail"});
  ReadString(object, path, "gameId", out.vantorGameId);
  ReadBool(object, path, "testMode", out.vantorAdTestMode);
  ReadNetworkBehaviour(object, path, out.vantor);
}

// Starts from the default settings and overwrites the fields it finds, so a file without an "ads"
// section is valid and yields plain defaults. When a reader throws, the half-filled config is lost
// with the exception and no mixture of file and default values gets out.
AdsConfig ReadAds(const Json& root) {
  AdsConfig config;
  if (!root.is_object()) Fail("", "the file must hold a JSON object, got " + Describe(root));
  if (!root.contains("ads")) return config;
  const std::string path = "ads";
  const Json& ads = RequireObject(root.at("ads"), path);
  RefuseUnknownKeys(ads, path, {"currentPlatform", "useAdmobTestIdsForNow", "primary", "vantor"});
  ReadPlatform(ads, path, config.currentPlatform);
  ReadBool(ads, path, "useAdmobTestIdsForNow", config.useAdmobTestIdsForNow);
  if (ads.contains("primary")) {
    ReadPrimary(RequireObject(ads.at("primary"), "ads.primary"), "ads.primary", config);
  }
  if (ads.contains("vantor")) {
    ReadVantor(RequireObject(ads.at("vantor"), "ads.vantor"), "ads.vantor", config);
  }
  return config;
}

// "[json.exception.out_of_range.406] number overflow parsing '1e400'" becomes "a number too large: 1e400".
std::string LibraryErrorText(const Json::exception& error) {
  // Other library messages lose their bracketed tag: "[json.exception.type_error.302] type must be
  // string" becomes "cannot be read: type must be string". A message without "] " is kept whole.
  const std::string what = error.what();
  constexpr std::string_view kOverflow = "number overflow parsing '";
  if (const std::size_t at = what.find(kOverflow); at != std::string::npos) {
    const std::size_t start = at + kOverflow.size();
    return "a number too large: " + what.substr(start, what.find('\'', start) - start);
  }
  const std::size_t close = what.find("] ");
  return "cannot be read: " + (close == std::string::npos ? what : what.substr(close + 2));
}

constexpr const char* kFallback = "; using the default ad settings";

// Every failure ends here, with a fresh AdsConfig and an error that is never empty, which is how a
// caller tells a failure from a clean read.
AdsConfigLoader::Result Defaults(std::string error) { return {AdsConfig{}, std::move(error) + kFallback}; }

}  // namespace

std::string AdsConfigLoader::DefaultPath() { return GameContent::File("config.json"); }

AdsConfigLoader::Result AdsConfigLoader::LoadFile(const std::string& path) {
  // Passing an error code selects the overloads that don't throw, so a path that can't be examined
  // is reported as missing.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return Defaults(path + ": no such file");
  if (std::filesystem::is_directory(path, ignored)) return Defaults(path + ": is a directory, not a file");
  // Binary mode keeps the bytes as they are on disk, so the byte position in a malformed JSON
  // error matches the file.
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return Defaults(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Defaults(path + ": cannot be read");
  return LoadText(text.str(), path);
}

AdsConfigLoader::Result AdsConfigLoader::LoadText(std::string_view text, const std::string& fileName) {
  Json root;
  // parse_error derives from Json::exception, so its handler must stand first or the byte position
  // would be lost. Empty text is a parse error too. Numbers too large for a double arrive as the
  // general exception.
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    return Defaults(fileName + ": malformed JSON at byte " + std::to_string(error.byte));
  } catch (const Json::exception& error) {
    return Defaults(fileName + ": " + LibraryErrorText(error));
  }
  try {
    return {ReadAds(root), ""};
  } catch (const Fault& fault) {
    const std::string where = fault.path.empty() ? "" : fault.path + ": ";
    return Defaults(fileName + ": " + where + fault.what);
  } catch (const Json::exception& error) {
    return Defaults(fileName + ": " + LibraryErrorText(error));
  }
}

const AdsConfig& AdsConfigLoader::Shared() {
  // The static is initialised on the first call, even when several threads arrive together, so the
  // file is read and its error logged once. Later edits to the file have no effect until the
  // process restarts.
  static const AdsConfig shared = [] {
    Result result = LoadFile(DefaultPath());
    if (!result.error.empty()) eng::Log::Diagnostic(result.error);
    return std::move(result.config);
  }();
  return shared;
}

}  // namespace game
