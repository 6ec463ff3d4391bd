/*
 * Chooses who receives level and stage events: an engine service, then the live manager, then a
 * console writer that builds event names as the manager does. The console writer has no permission
 * or initialisation gate, so each call prints a line.
 */
#include "game/services/LevelAnalytics.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/Firebase_Manager.h"

namespace game {
namespace {

// Writes the service event each operation would send, named as the service names them
// (level 7 starts as "level_start__vc157").
class ConsoleLevelAnalytics final : public LevelAnalytics {
 public:
  void SetLevelStartEvent(int levelNumber) override { WriteLevelEvent("level_start_", levelNumber); }
  void SetLevelCompleteEvent(int levelNumber) override { WriteLevelEvent("level_complete_", levelNumber); }
  void SetLevelFailEvent(int levelNumber) override { WriteLevelEvent("level_fail_", levelNumber); }
  void SetStageStartEvent(int levelNumber, int stageNumber) override {
    Write("level" + std::to_string(levelNumber) + "_stage" + std::to_string(stageNumber) + "_start" + kVersionCode,
          levelNumber);
  }

 private:
  // Has to equal versionCode in Firebase_Manager; if the two drift apart, the console shows names
  // the service would not send.
  static constexpr const char* kVersionCode = "_vc15";

  static void WriteLevelEvent(const std::string& prefix, int levelNumber) {
    Write(prefix + kVersionCode + std::to_string(levelNumber), levelNumber);
  }
  static void Write(const std::string& eventName, int levelNumber) {
    eng::Log::Line("Analytics event : " + eventName + " (level = " + std::to_string(levelNumber) + ")");
  }
};

}  // namespace

LevelAnalytics& LevelAnalytics::Current() {
  if (LevelAnalytics* service = eng::Engine::Current().GetService<LevelAnalytics>()) return *service;
  // A live manager is chosen even while it may not send; its events are then dropped, not passed
  // on to the console.
  if (Firebase_Manager* manager = Firebase_Manager::_Instance.get()) return *manager;
  static ConsoleLevelAnalytics console;
  return console;
}

}  // namespace game
