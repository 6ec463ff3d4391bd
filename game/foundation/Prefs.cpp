#include "game/foundation/Prefs.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace game {

eng::PreferenceStore& Prefs::Store() {
  eng::Engine& engine = eng::Engine::Current();
  if (eng::PreferenceStore* store = engine.GetService<eng::PreferenceStore>()) return *store;
  eng::Log::Diagnostic("no preference store is set; preferences live in memory for this run");
  std::shared_ptr<eng::PreferenceStore> fallback = eng::PreferenceStore::OpenInMemory();
  engine.SetService<eng::PreferenceStore>(fallback);
  return *fallback;
}

int Prefs::Get(const IntKey& key) { return Store().GetInt(std::string(key.name()), key.readDefault()); }

float Prefs::Get(const FloatKey& key) { return Store().GetFloat(std::string(key.name()), key.readDefault()); }

std::string Prefs::Get(const StringKey& key) {
  return Store().GetString(std::string(key.name()), std::string(key.readDefault()));
}

bool Prefs::SetInt(const IntKey& key, int value) { return Store().SetInt(std::string(key.name()), value); }

bool Prefs::SetFloat(const FloatKey& key, float value) { return Store().SetFloat(std::string(key.name()), value); }

bool Prefs::SetString(const StringKey& key, std::string_view value) {
  return Store().SetString(std::string(key.name()), std::string(value));
}

bool Prefs::HasKey(std::string_view name) { return Store().HasKey(std::string(name)); }

}  // namespace game
