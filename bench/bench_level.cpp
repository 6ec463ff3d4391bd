// One frame of the level scene at its busiest wave, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/LevelScene.h"

namespace {

// The level whose largest wave holds the most enemies, and that wave.
std::pair<int, int> BusiestWave(const game::LevelData& table) {
  std::pair<int, int> best{1, 1};
  std::size_t most = 0;
  for (int level = 1; level <= game::LevelData::kLevelCount; ++level) {
    const auto& waves = table.Level(level).numberOfWaves;
    for (std::size_t w = 0; w < waves.size() && w < 4; ++w) {
      if (waves[w].numberOfEnemies.size() > most) {
        most = waves[w].numberOfEnemies.size();
        best = {level, static_cast<int>(w) + 1};
      }
    }
  }
  return best;
}

void BM_LevelFrameAtBusiestWave(benchmark::State& state) {
  eng::Log::StartCapture(false);
  static const game::LevelData table = *game::LevelDataLoader::LoadFile(game::LevelDataLoader::DefaultPath()).levelData;
  const auto [level, wave] = BusiestWave(table);
  eng::Engine engine(1);
  engine.SetService<eng::PreferenceStore>(std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
  engine.SetService<eng::Screen>(std::make_shared<eng::Screen>());
  engine.AddSystem(std::make_unique<eng::Input>());
  engine.AddSystem(std::make_unique<eng::UiSystem>());
  engine.AddSystem(std::make_unique<eng::PhysicsWorld>());
  engine.AddSystem(std::make_unique<eng::AudioSystem>());
  engine.scenes().Register(game::kLevelSceneName, [](eng::Scene& s) { game::BuildLevelScene(s, table); });
  game::Manager_Menu::_levelSelectedToPlay = level;
  engine.scenes().LoadScene(game::kLevelSceneName);
  for (int i = 0; i < 40; ++i) engine.Tick();
  auto& manager = *game::GamePlayManager_Levels::_Instance.get();
  manager.ShowGamePlayPanel();
  manager.DisplayInitialObjects();
  engine.Tick();
  if (auto* spawner = engine.FindActiveComponent("NPC_Manager_Levels")) {
    static_cast<game::NPC_Manager_Levels*>(spawner)->InstantiateEnemiesOfWaveNumber(wave);
  }
  for (int i = 0; i < 30; ++i) engine.Tick();
  for (auto _ : state) engine.Tick();
  state.counters["level"] = level;
  state.counters["wave"] = wave;
  state.counters["enemies"] = engine.CountActiveByTag()["npc"];
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelFrameAtBusiestWave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
