#include "game/foundation/AnalyticsEvents.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {
namespace {

class ConsoleAnalyticsEvents final : public AnalyticsEvents {
 public:
  void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) override {
    eng::Log::Line("Custom event : " + std::string(name) + " (" + std::string(intParamName) + " = " +
                   std::to_string(value) + ")");
  }
};

}  // namespace

AnalyticsEvents& AnalyticsEvents::Current() {
  if (AnalyticsEvents* service = eng::Engine::Current().GetService<AnalyticsEvents>()) return *service;
  static ConsoleAnalyticsEvents console;
  return console;
}

}  // namespace game
