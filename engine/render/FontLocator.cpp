/*
 * Chooses the font file: the override variable decides alone when it is set and not empty,
 * otherwise fontconfig is asked for the family. Either way the file must open for reading, or the
 * result is an empty path with a reason in the error.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>
#include <fstream>

namespace eng {
namespace {

constexpr const char* kInstallHint = "no font found: install the Debian package fonts-dejavu-core";

bool IsReadableFile(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

bool HasFamily(FcPattern* pattern, const char* family) {
  FcChar8* value = nullptr;
  // A font can list several family names, so each is compared, ignoring case, until the index runs
  // out.
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) return true;
  }
  return false;
}

std::string FileOf(FcPattern* pattern) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return {};
  // Copied into a string because the pattern owns the characters and is destroyed before the path
  // is used.
  return reinterpret_cast<const char*>(file);
}

// Asks a freshly loaded configuration, so FONTCONFIG_FILE is honoured on every call.
std::string MatchWithFontconfig(std::string& error) {
  const std::string noFamily = std::string(kInstallHint) + " (fontconfig found no \"" + FontLocator::kFamily + "\")";
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    error = std::string(kInstallHint) + " (fontconfig could not load its configuration)";
    return {};
  }
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(FontLocator::kFamily));
  // FcFontMatch expects a pattern that has been through both substitutions.
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, wanted, &result);
  std::string path;
  // Fontconfig returns the closest font it has, possibly of another family, so the match counts
  // only if it carries the wanted name.
  if (match && HasFamily(match, FontLocator::kFamily)) path = FileOf(match);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  FcConfigDestroy(config);
  if (path.empty() || !IsReadableFile(path)) {
    error = noFamily;
    return {};
  }
  return path;
}

}  // namespace

std::string FontLocator::Find(std::string& error) {
  error.clear();
  if (const char* chosen = std::getenv(kOverrideVariable); chosen && *chosen) {
    if (IsReadableFile(chosen)) return chosen;
    // An unreadable override is reported instead of falling back to fontconfig, so a mistyped path
    // does not go unnoticed.
    error = std::string("no font found: ") + kOverrideVariable + " names \"" + chosen + "\", which cannot be read";
    return {};
  }
  return MatchWithFontconfig(error);
}

}  // namespace eng
