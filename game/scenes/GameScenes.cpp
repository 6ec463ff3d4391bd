#include "game/scenes/GameScenes.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/I_PreferencesInitializer.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/services/Ads_Manager.h"
#include "game/services/I_InternetConnect.h"

namespace game {
namespace {

// The level table is read once per process; every load of a play scene shares it.
std::shared_ptr<const LevelData> LoadLevelTable(std::string& error) {
  static std::shared_ptr<const LevelData> table;
  if (table) return table;
  LevelDataLoader::Result result = LevelDataLoader::LoadFile(LevelDataLoader::DefaultPath());
  if (!result.levelData) {
    error = result.error;
    return nullptr;
  }
  table = std::make_shared<const LevelData>(std::move(*result.levelData));
  return table;
}

std::string ChooseLevel(const eng::Options& options, const std::string& firstScene) {
  if (options.level) {
    if (*options.level < 1 || *options.level > LevelData::kLevelCount) {
      return "--level must be a level number from 1 to 60, got " + std::to_string(*options.level);
    }
    Manager_Menu::_levelSelectedToPlay = *options.level;
    return "";
  }
  // Until the menu exists, starting the game plays the level the player has reached.
  // Read as every reader reads it, so a damaged value is reported; a fresh install reads 0 and plays level 1.
  if (options.scene.empty() && firstScene == kLevelSceneName) {
    Manager_Menu::_levelSelectedToPlay = std::clamp(Prefs::Get(PrefKeys::kCurrentLevel), 1, LevelData::kLevelCount);
  }
  return "";
}

}  // namespace

void InstallFirstSceneComponents(eng::SceneManager& scenes) {
  scenes.SetFirstSceneHook([](eng::Scene& scene) {
    AddPreferencesInitializer(scene);
    // Apart from the ad manager, which moves to the scene that survives loads.
    scene.CreateEntity("InternetConnect").AddComponent<I_InternetConnect>();
    scene.CreateEntity("Ads_Manager").AddComponent<Ads_Manager>();
  });
}

eng::GameSetup MakeGameSetup() {
  eng::GameSetup setup;
  setup.firstScene = kLevelSceneName;
  setup.install = [first = setup.firstScene](eng::Engine& engine, const eng::Options& options) -> std::string {
    std::string error;
    std::shared_ptr<const LevelData> table = LoadLevelTable(error);
    if (!table) return error;
    if (std::string levelError = ChooseLevel(options, first); !levelError.empty()) return levelError;
    InstallFirstSceneComponents(engine.scenes());
    engine.scenes().Register(kSandboxSceneName, BuildSandboxScene);
    engine.scenes().Register(kGallerySceneName, BuildGalleryScene);
    engine.scenes().Register(kLevelSceneName, [table](eng::Scene& scene) { BuildLevelScene(scene, *table); });
    return "";
  };
  return setup;
}

}  // namespace game
