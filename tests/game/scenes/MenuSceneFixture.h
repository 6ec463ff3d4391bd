/*
 * Readies an engine with all the game's scenes registered, so a test can start in the menu and
 * travel on as a player does. SetUp puts the services in place, then the systems and the scenes,
 * but loads none: a test opens the menu or loads a scene by name. Click only presses, so a test
 * steps a frame itself when the result needs one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameSystems.h"

namespace testing_support {

// Every scene of the game on the real level table, with the systems the game runs; a test opens the menu
// (or the start-up scenes) and plays on from there.
class MenuSceneTest : public EngineTest {
 protected:
  static std::shared_ptr<const game::LevelData> Table() {
    // Loaded on first use and then shared, read-only, by every test in the process. If loading
    // throws, the static stays unset and the next call tries again.
    static const std::shared_ptr<const game::LevelData> table = [] {
      auto result = game::LevelDataLoader::LoadFile(game::LevelDataLoader::DefaultPath());
      if (!result.levelData) throw std::runtime_error(result.error);
      return std::make_shared<const game::LevelData>(std::move(*result.levelData));
    }();
    return table;
  }

  void SetUp() override {
    EngineTest::SetUp();
    // Starts empty for each test; values a scene should find when it starts are written through
    // prefs before it is loaded.
    prefs = std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory());
    engine->SetService<eng::PreferenceStore>(prefs);
    platform = std::make_shared<eng::Platform>();
    platform->SetLauncher([this](const std::vector<std::string>& argv) {
      // Keeps the whole argument list of each launch and reports success, so nothing is really
      // opened.
      opened.push_back(argv);
      return true;
    });
    engine->SetService<eng::Platform>(platform);
    InstallGameSystems(*engine);
    game::InstallFirstSceneComponents(engine->scenes());
    game::RegisterGameScenes(engine->scenes(), Table());
  }

  void OpenMenu() {
    engine->scenes().LoadScene(game::kMenuSceneName);
    Step();
  }
  // Past the splash onto the main panel.
  void OpenMainPanel() {
    OpenMenu();
    // A little over a second and a half, which outlasts the splash.
    Step(95);
  }

  // Call this only while the menu scene is loaded, since the instance is dereferenced without a
  // check.
  game::Manager_Menu& Menu() { return *game::Manager_Menu::_Instance.get(); }
  std::string SceneName() { return engine->scenes().activeScene()->name(); }

  bool Click(const std::string& name) {
    eng::Entity* entity = engine->FindActiveEntity(name);
    eng::Button* button = entity ? entity->GetComponent<eng::Button>() : nullptr;
    return button && button->Press();
  }
  void PressBack() {
    eng::Input::Get()->QueueBackKey();
    Step();
  }
  // Steps until the active scene is `name`, at most `frames` frames.
  bool StepUntilScene(const std::string& name, int frames = 600) {
    // The name is tested before each step, so no frame passes if the scene is already active. The
    // default of 600 frames is ten seconds.
    for (int i = 0; i < frames && SceneName() != name; ++i) Step();
    return SceneName() == name;
  }

  std::shared_ptr<eng::PreferenceStore> prefs;
  std::shared_ptr<eng::Platform> platform;
  std::vector<std::vector<std::string>> opened;
};

}  // namespace testing_support
