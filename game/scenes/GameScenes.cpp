#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/foundation/I_PreferencesInitializer.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/SandboxScene.h"

namespace game {

eng::GameSetup MakeGameSetup() {
  eng::GameSetup setup;
  setup.firstScene = kGallerySceneName;
  setup.install = [](eng::Engine& engine, const eng::Options& /*options*/) -> std::string {
    InstallPreferencesInitializer(engine.scenes());
    engine.scenes().Register(kSandboxSceneName, BuildSandboxScene);
    engine.scenes().Register(kGallerySceneName, BuildGalleryScene);
    return "";
  };
  return setup;
}

}  // namespace game
