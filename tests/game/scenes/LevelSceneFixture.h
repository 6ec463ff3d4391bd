/*
 * Gives scene tests an engine with an in-memory preference store, the game systems and a
 * registered level scene built from the real level table. A test calls OpenLevel, steps frames
 * until the scene has started, then acts through Click or Manager().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/I_PreferencesInitializer.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelDataLoader.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameSystems.h"

namespace testing_support {

// The real level scene on the real level table, with the systems the game runs.
class LevelSceneTest : public EngineTest {
 protected:
  static const game::LevelData& Table() {
    // Loaded once and kept for the whole test run. A load failure throws with the loader's error
    // text.
    static const game::LevelData table = [] {
      auto result = game::LevelDataLoader::LoadFile(game::LevelDataLoader::DefaultPath());
      if (!result.levelData) throw std::runtime_error(result.error);
      return *result.levelData;
    }();
    return table;
  }

  void SetUp() override {
    EngineTest::SetUp();
    engine->SetService<eng::PreferenceStore>(
        std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
    InstallGameSystems(*engine);
    game::InstallFirstSceneComponents(engine->scenes());
    engine->scenes().Register(game::kLevelSceneName, [](eng::Scene& s) { game::BuildLevelScene(s, Table()); });
  }

  void OpenLevel(int level) {
    // Set before the load, because the scene's name alone does not say which level is wanted.
    game::Manager_Menu::_levelSelectedToPlay = level;
    engine->scenes().LoadScene(game::kLevelSceneName);
  }

  // Dereferenced unchecked, so a level scene must be up.
  game::GamePlayManager_Levels& Manager() { return *game::GamePlayManager_Levels::_Instance.get(); }

  // Presses an active button by its entity's name, as a player's tap would.
  bool Click(const char* name);
};

}  // namespace testing_support
