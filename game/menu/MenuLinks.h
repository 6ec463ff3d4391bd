#pragma once

#include <string>

namespace game {

// The addresses behind the menu's links and the rating panel, from the "links" section of config.json. A
// missing or damaged file or field keeps the built-in address, said in one line.
struct MenuLinks {
  std::string privacyPolicy = "https://flailrise.example.org/privacy";
  std::string share = "https://flailrise.example.org/store?referrer=share";
  std::string moreGames = "https://flailrise.example.org/games";
  std::string storePage = "https://flailrise.example.org/store";
  // Where the rating panel's feedback mail goes: a bare address, without "mailto:".
  std::string feedbackMail = "feedback@flailrise.example.org";

  static MenuLinks FromJsonText(const std::string& text, const std::string& origin);
  static MenuLinks LoadFile(const std::string& path);
};

}  // namespace game
