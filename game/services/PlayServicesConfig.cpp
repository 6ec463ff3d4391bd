/*
 * Builds the client's settings by starting from the built-in values and replacing the ones the
 * JSON gives in valid form. LoadFile reads the text, FromJsonText checks it from the root down to
 * the fields, and Shared keeps the first result. Each field is judged alone, so one bad value does
 * not cost the others.
 */
#include "game/services/PlayServicesConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "game/services/AdsConfigLoader.h"

namespace game {
namespace {

using Json = nlohmann::json;

void Say(const std::string& origin, const std::string& what) {
  eng::Log::Diagnostic(origin + ": " + what + "; the game-services client keeps its built-in value");
}

// `out` holds the built-in value on entry and is written only for a real JSON boolean: 1 or "true"
// in quotes is reported and ignored. An absent field is passed over without a message.
void ReadFlag(const Json& section, const char* field, bool& out, const std::string& origin) {
  const auto found = section.find(field);
  if (found == section.end()) return;
  if (!found->is_boolean()) {
    Say(origin, std::string("playServices.") + field + " must be true or false");
    return;
  }
  out = found->get<bool>();
}

void ReadBoardId(const Json& section, const char* field, std::string& out, const std::string& origin) {
  const auto found = section.find(field);
  if (found == section.end()) return;
  // The type is tested first because get<std::string>() throws on a value that is not a string.
  if (!found->is_string() || found->get<std::string>().empty()) {
    Say(origin, std::string("playServices.") + field + " must be a non-empty text");
    return;
  }
  out = found->get<std::string>();
}

}  // namespace

PlayServicesConfig PlayServicesConfig::FromJsonText(const std::string& text, const std::string& origin) {
  PlayServicesConfig config;
  // With exceptions off, malformed text gives a discarded value, which the next check turns into
  // the defaults.
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    Say(origin, "not a JSON object");
    return config;
  }
  const auto section = root.find("playServices");
  if (section == root.end()) return config;
  if (!section->is_object()) {
    Say(origin, "playServices must be an object");
    return config;
  }
  for (const auto& [key, value] : section->items()) {
    // A new setting must be added to this list as well as read below, or it would take effect and
    // still be reported as unknown.
    if (key != "supported" && key != "signInSucceeds" && key != "levelBoardId" && key != "endlessBoardId") {
      Say(origin, "playServices." + eng::Printable(key) + " is not a known field");
    }
  }
  ReadFlag(*section, "supported", config.supported, origin);
  ReadFlag(*section, "signInSucceeds", config.signInSucceeds, origin);
  ReadBoardId(*section, "levelBoardId", config.levelBoardId, origin);
  ReadBoardId(*section, "endlessBoardId", config.endlessBoardId, origin);
  return config;
}

PlayServicesConfig PlayServicesConfig::LoadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    Say(eng::Printable(path), "cannot be read");
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return FromJsonText(text.str(), eng::Printable(path));
}

const PlayServicesConfig& PlayServicesConfig::Shared() {
  // Read on the first call; a change to the file after that is not seen until the next process.
  // The path is the one the ads settings use.
  static const PlayServicesConfig shared = LoadFile(AdsConfigLoader::DefaultPath());
  return shared;
}

}  // namespace game
