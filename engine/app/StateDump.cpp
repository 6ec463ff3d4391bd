#include "engine/app/StateDump.h"

#include "engine/app/StateReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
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

}  // namespace

nlohmann::json StateDump::Capture(Engine& engine, const PreferenceStore* prefs) {
  nlohmann::json dump = nlohmann::json::object();
  Scene* scene = engine.scenes().activeScene();
  dump["scene"] = scene ? scene->name() : "";
  dump["frame"] = engine.time().frameCount();
  dump["time"] = engine.time().time();
  dump["prefs"] = PrefsToJson(prefs);
  dump["statics"] = StaticRegistry::Get().ToJson();
  engine.ForEachEntity([&](Entity& e) {
    if (!e.activeInHierarchy()) return;
    for (std::size_t i = 0; i < e.componentCount(); ++i) {
      Component& c = e.componentAt(i);
      if (!c.isActiveAndEnabled()) continue;
      if (const auto* reporter = dynamic_cast<const StateReporter*>(&c)) reporter->ReportState(dump);
    }
  });
  nlohmann::json active = nlohmann::json::object();
  for (const auto& [tag, count] : engine.CountActiveByTag()) active[tag] = count;
  dump["active"] = active;
  return dump;
}

}  // namespace eng
