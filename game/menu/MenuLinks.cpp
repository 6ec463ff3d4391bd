/*
 * Fills a MenuLinks from JSON, starting with the built-in addresses. LoadFile reads the file and
 * hands its text to FromJsonText, which gives the links section to ReadAddress one field at a
 * time. A bad field is skipped alone, so the others still load.
 */
#include "game/menu/MenuLinks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace game {
namespace {

void ReadAddress(const nlohmann::json& links, const char* field, std::string& address, const std::string& origin) {
  const auto found = links.find(field);
  if (found == links.end()) return;
  if (!found->is_string()) {
    eng::Log::Diagnostic(origin + ": links." + field + " is not a text; the built-in address stays");
    return;
  }
  address = found->get<std::string>();
}

}  // namespace

MenuLinks MenuLinks::FromJsonText(const std::string& text, const std::string& origin) {
  MenuLinks links;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    eng::Log::Diagnostic(origin + ": not valid JSON; the menu links keep their built-in addresses");
    return links;
  }
  const auto section = root.find("links");
  // find also returns end() when the root is not an object, such as a bare array, so this test
  // covers that case too.
  if (section == root.end() || !section->is_object()) return links;
  ReadAddress(*section, "privacyPolicy", links.privacyPolicy, origin);
  ReadAddress(*section, "share", links.share, origin);
  ReadAddress(*section, "moreGames", links.moreGames, origin);
  ReadAddress(*section, "storePage", links.storePage, origin);
  ReadAddress(*section, "feedbackMail", links.feedbackMail, origin);
  return links;
}

MenuLinks MenuLinks::LoadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    eng::Log::Diagnostic(path + ": cannot be read; the menu links keep their built-in addresses");
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file gives an empty text, which fails to parse and so also ends in the built-in
  // addresses.
  return FromJsonText(text.str(), path);
}

}  // namespace game
