/*
 * Chooses the receiver of the menu's button events anew on each call, so a service or manager that
 * arrives or goes between two clicks is taken into account.
 */
#include "game/services/MenuAnalytics.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/Firebase_Manager.h"

namespace game {
namespace {

class ConsoleMenuAnalytics final : public MenuAnalytics {
 public:
  void SetPlayButtonClickEvent() override { Write("playButtonClick"); }
  void SetLevelButtonClickEvent() override { Write("levelButtonClick"); }
  void SetEndlessButtonClickEvent() override { Write("endlessButtonClick"); }

 private:
  static void Write(const std::string& eventName) { eng::Log::Line("Analytics event : " + eventName + " (level = 1)"); }
};

}  // namespace

MenuAnalytics& MenuAnalytics::Current() {
  if (MenuAnalytics* service = eng::Engine::Current().GetService<MenuAnalytics>()) return *service;
  if (Firebase_Manager* manager = Firebase_Manager::_Instance.get()) return *manager;
  // Built when first needed and kept for the rest of the process, so the reference handed out
  // stays valid.
  static ConsoleMenuAnalytics console;
  return console;
}

}  // namespace game
