#include "engine/app/StateDump.h"

#include "engine/app/StateReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"

namespace eng {
namespace {

nlohmann::json PrefsToJson(const PreferenceStore* prefs) {
  nlohmann::json out = nlohmann::json::object();
  if (!prefs) return out;
  for (const auto& entry : prefs->AllEntries()) {
    std::visit([&](const auto& value) { out[entry.key] = value; }, entry.value);
  }
  return out;
}

// Listed when the run keeps a record of them (headless runs do).
void AddVibrations(const Engine& engine, nlohmann::json& dump) {
  const Platform* platform = engine.GetService<Platform>();
  const auto* record = platform ? dynamic_cast<const RecordingVibrator*>(&platform->vibrator()) : nullptr;
  if (!record) return;
  nlohmann::json list = nlohmann::json::array();
  for (const RecordingVibrator::Vibration& v : record->recorded()) {
    list.push_back({{"milliseconds", v.milliseconds}, {"frame", v.frame}});
  }
  dump["vibrations"] = list;
}

}  // namespace

nlohmann::json StateDump::Capture(Engine& engine, const PreferenceStore* prefs) {
  nlohmann::json dump = nlohmann::json::object();
  Scene* scene = engine.scenes().activeScene();
  dump["scene"] = scene ? scene->name() : "";
  dump["frame"] = engine.time().frameCount();
  dump["time"] = engine.time().time();
  dump["prefs"] = PrefsToJson(prefs);
  dump["statics"] = StaticRegistry::Get().ToJson();
  // Inactive reporters report too: a defeated player's entity is switched off,
  // and its last state is what a dump is read for.
  engine.ForEachEntity([&](Entity& e) {
    for (std::size_t i = 0; i < e.componentCount(); ++i) {
      if (const auto* reporter = dynamic_cast<const StateReporter*>(&e.componentAt(i))) reporter->ReportState(dump);
    }
  });
  nlohmann::json active = nlohmann::json::object();
  for (const auto& [tag, count] : engine.CountActiveByTag()) active[tag] = count;
  dump["active"] = active;
  AddVibrations(engine, dump);
  return dump;
}

}  // namespace eng
