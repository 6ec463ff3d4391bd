/*
 * Sends custom events to the console log and, where available, to the engine's analytics sink.
 * Current looks for a replacement service on each call, so one set later takes over from the
 * built-in channel.
 */
#include "game/foundation/AnalyticsEvents.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSink.h"

namespace game {
namespace {

class EngineAnalyticsChannel final : public AnalyticsEvents {
 public:
  void LogCustomEvent(std::string_view name, std::string_view intParamName, int value) override {
    eng::Log::Line("Custom event : " + std::string(name) + " (" + std::string(intParamName) + " = " +
                   std::to_string(value) + ")");
    // The console line is already written by now, so an event raised without an engine is still
    // logged.
    if (!eng::Engine::HasCurrent()) return;
    if (eng::AnalyticsSink* sink = eng::Engine::Current().GetService<eng::AnalyticsSink>()) {
      sink->Record(kChannel, name, {{std::string(intParamName), value}});
    }
  }
};

}  // namespace

AnalyticsEvents& AnalyticsEvents::Current() {
  if (AnalyticsEvents* service = eng::Engine::Current().GetService<AnalyticsEvents>()) return *service;
  static EngineAnalyticsChannel channel;
  return channel;
}

}  // namespace game
