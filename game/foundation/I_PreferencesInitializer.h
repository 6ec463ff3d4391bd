#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Scene;
class SceneManager;
}  // namespace eng

namespace game {

// Writes the first-run preference values, reports "game_start", and adds the keys
// of later versions exactly once per install. Its routine runs in Start, once each
// time its scene starts. Components of the same scene that read keys in Awake or
// OnEnable run before it (scene build precedes every Start), so on a fresh install
// they see the read defaults; this is also what lets an analytics component created
// in that scene find "no progress yet". Readers in Start that come after it in the
// scene, and every later scene, see the first-run values.
class I_PreferencesInitializer : public eng::Component {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
};

inline constexpr std::string_view kPreferencesInitializerEntityName = "PreferencesInitializer";

// Creates the entity "PreferencesInitializer" with the initializer in `scene`; called
// before anything else is built there, it starts before the scene's other components.
void AddPreferencesInitializer(eng::Scene& scene);

// Makes AddPreferencesInitializer the first-scene hook, so the initializer belongs to
// whichever scene the game opens first (the start-up scene, or one named by --scene).
// The hook slot holds one builder: replaces any hook set before.
void InstallPreferencesInitializer(eng::SceneManager& scenes);

}  // namespace game
