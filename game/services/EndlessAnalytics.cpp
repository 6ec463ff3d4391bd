/*
 * Picks the receiver of the endless mode's interval events: a registered engine service first,
 * then the live manager, then a console writer that prints the same line format the manager logs.
 * The choice is made again on each call, so a manager that appears or goes away changes the next
 * answer.
 */
#include "game/services/EndlessAnalytics.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/Firebase_Manager.h"

namespace game {
namespace {

class ConsoleEndlessAnalytics final : public EndlessAnalytics {
 public:
  void EndlessMode_30Sec_Event() override { Write("endlessMode_30sec"); }
  void EndlessMode_1min_Event() override { Write("endlessMode_1min"); }
  void EndlessMode_2min_Event() override { Write("endlessMode_2min"); }
  void EndlessMode_3min_Event() override { Write("endlessMode_3min"); }
  void EndlessMode_4min_Event() override { Write("endlessMode_4min"); }
  void EndlessMode_5min_Event() override { Write("endlessMode_5min"); }

 private:
  static void Write(const std::string& eventName) { eng::Log::Line("Analytics event : " + eventName + " (level = 1)"); }
};

}  // namespace

EndlessAnalytics& EndlessAnalytics::Current() {
  if (EndlessAnalytics* service = eng::Engine::Current().GetService<EndlessAnalytics>()) return *service;
  if (Firebase_Manager* manager = Firebase_Manager::_Instance.get()) return *manager;
  // Built on first use and then shared; it holds no state, so one object serves all callers.
  static ConsoleEndlessAnalytics console;
  return console;
}

}  // namespace game
