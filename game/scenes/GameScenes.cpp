#include "game/scenes/GameScenes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ContentCache.h"
#include "game/art/ArtPreparation.h"
#include "game/art/GameMusic.h"
#include "game/art/GameSounds.h"
#include "game/endless/EndlessSettingsLoader.h"
#include "game/foundation/GameContent.h"
#include "game/foundation/I_PreferencesInitializer.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/menu/Manager_Menu.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/BonusScene.h"
#include "game/scenes/BossScene.h"
#include "game/scenes/EndlessScene.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/services/Ads_Manager.h"
#include "game/services/Firebase_Manager.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LocalServices.h"
#include "game/services/PlayServices.h"

namespace game {
namespace {

// The generated art and sound each scene's builder draws on. Every scene that holds the music player
// needs both pieces of music, since the first player of a run keeps them for the whole run.
const std::vector<ArtSet> kLevelSceneArt = {ArtSet::Ui,     ArtSet::Background, ArtSet::Player,
                                            ArtSet::Enemy,  ArtSet::Pickup,     ArtSet::Effect,
                                            ArtSet::Sounds, ArtSet::MenuMusic,  ArtSet::GameplayMusic};
const std::vector<ArtSet> kBossSceneArt = {ArtSet::Ui,        ArtSet::Background,   ArtSet::Player,
                                           ArtSet::Boss,      ArtSet::Effect,       ArtSet::Sounds,
                                           ArtSet::MenuMusic, ArtSet::GameplayMusic};
const std::vector<ArtSet> kBonusSceneArt = {ArtSet::Ui,     ArtSet::Background, ArtSet::Player,       ArtSet::Effect,
                                            ArtSet::Sounds, ArtSet::MenuMusic,  ArtSet::GameplayMusic};
const std::vector<ArtSet> kMenuSceneArt = {ArtSet::Ui,   ArtSet::Background, ArtSet::Player,    ArtSet::Menu,
                                           ArtSet::Shop, ArtSet::Sounds,     ArtSet::MenuMusic, ArtSet::GameplayMusic};
const std::vector<ArtSet> kLoadingSceneArt = {ArtSet::Ui, ArtSet::Background};

// The level table is read once per process; every load of a play scene shares it. A table read on an earlier
// run comes from the content cache.
std::shared_ptr<const LevelData> LoadLevelTable(std::string& error) {
  static std::shared_ptr<const LevelData> table;
  if (table) return table;
  const eng::ContentCache cache(eng::ContentCache::DefaultDirectory(), eng::CommandLine::Version());
  LevelDataLoader::Result result = LevelDataLoader::LoadFile(LevelDataLoader::DefaultPath(), cache);
  if (!result.levelData) {
    error = result.error;
    return nullptr;
  }
  table = std::make_shared<const LevelData>(std::move(*result.levelData));
  return table;
}

// The endless content, read once per process like the level table.
std::shared_ptr<const EndlessSettings> LoadEndlessSettings(std::string& error) {
  static std::shared_ptr<const EndlessSettings> settings;
  if (settings) return settings;
  EndlessSettingsLoader::Result result = EndlessSettingsLoader::LoadFile(EndlessSettingsLoader::DefaultPath());
  if (!result.settings) {
    error = result.error;
    return nullptr;
  }
  settings = std::make_shared<const EndlessSettings>(std::move(*result.settings));
  return settings;
}

std::string ChooseLevel(const eng::Options& options) {
  if (!options.level) return "";
  if (*options.level < 1 || *options.level > LevelData::kLevelCount) {
    return "--level must be a level number from 1 to 60, got " + std::to_string(*options.level);
  }
  Manager_Menu::_levelSelectedToPlay = *options.level;
  return "";
}

}  // namespace

void InstallFirstSceneComponents(eng::SceneManager& scenes) {
  scenes.SetFirstSceneHook([](eng::Scene& scene) {
    AddPreferencesInitializer(scene);
    // Apart from the ad manager, the analytics manager and the game services, which move to the scene that
    // survives loads.
    scene.CreateEntity("InternetConnect").AddComponent<I_InternetConnect>();
    scene.CreateEntity("Ads_Manager").AddComponent<Ads_Manager>();
    scene.CreateEntity("Firebase_Manager").AddComponent<Firebase_Manager>();
    scene.CreateEntity("PlayServices").AddComponent<PlayServices>();
  });
}

void RegisterGameScenes(eng::SceneManager& scenes, std::shared_ptr<const LevelData> table) {
  // The sandbox, the gallery and the splash draw only what they make themselves.
  scenes.Register(kSandboxSceneName, BuildSandboxScene, PreparationFor({}));
  scenes.Register(kGallerySceneName, BuildGalleryScene, PreparationFor({}));
  scenes.Register(kSplashSceneName, BuildSplashScene, PreparationFor({}));
  scenes.Register(kLoadingSceneName, BuildLoadingScene, PreparationFor(kLoadingSceneArt));
  scenes.Register(
      kMenuSceneName, [table](eng::Scene& scene) { BuildMenuScene(scene, *table); }, PreparationFor(kMenuSceneArt));
  scenes.Register(
      kLevelSceneName, [table](eng::Scene& scene) { BuildLevelScene(scene, *table); }, PreparationFor(kLevelSceneArt));
  scenes.Register(
      scene_routes::kBoss, [table](eng::Scene& scene) { BuildBossScene(scene, *table); },
      PreparationFor(kBossSceneArt));
  scenes.Register(
      scene_routes::kBonus, [table](eng::Scene& scene) { BuildBonusScene(scene, *table); },
      PreparationFor(kBonusSceneArt));
  std::string error;
  if (std::shared_ptr<const EndlessSettings> endless = LoadEndlessSettings(error)) {
    scenes.Register(
        scene_routes::kEndless, [endless](eng::Scene& scene) { BuildEndlessScene(scene, *endless); },
        PreparationFor(kLevelSceneArt));
  }
}

eng::GameSetup MakeGameSetup() {
  eng::GameSetup setup;
  setup.firstScene = kSplashSceneName;
  // A level asked for on the command line opens its play scene straight away.
  setup.chooseFirstScene = [](const eng::Options& options) -> std::string {
    if (!options.level) return kSplashSceneName;
    std::string error;
    std::shared_ptr<const LevelData> table = LoadLevelTable(error);
    return scene_routes::Playable(scene_routes::SceneForLevel(table.get(), *options.level), *options.level);
  };
  setup.install = [](eng::Engine& engine, const eng::Options& options) -> std::string {
    if (eng::ContentLocator::Result content = GameContent::Choose(options.content); !content.ok()) {
      return content.error;
    }
    std::string error;
    std::shared_ptr<const LevelData> table = LoadLevelTable(error);
    if (!table) return error;
    if (!LoadEndlessSettings(error)) return error;
    if (std::string levelError = ChooseLevel(options); !levelError.empty()) return levelError;
    // Sound effects are kept between runs everywhere (a headless run times them by their lengths); music is
    // synthesised only where it is heard, and kept between runs there.
    auto cache =
        std::make_shared<const eng::ContentCache>(eng::ContentCache::DefaultDirectory(), eng::CommandLine::Version());
    KeepSoundsIn(cache);
    if (!options.headless) KeepMusicIn(cache);
    InstallLocalServices(engine, options.dataDir.empty() ? eng::CommandLine::DefaultDataDir() : options.dataDir);
    InstallFirstSceneComponents(engine.scenes());
    RegisterGameScenes(engine.scenes(), table);
    return "";
  };
  return setup;
}

}  // namespace game
