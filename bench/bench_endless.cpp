// One frame of the endless scene in its last, hardest interval with a full field of enemies, headless.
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
#include "game/endless/EndlessSettingsLoader.h"
#include "game/endless/GamePlayManager.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/EndlessScene.h"

namespace {

void BM_EndlessFrameInTheLastInterval(benchmark::State& state) {
  eng::Log::StartCapture(false);
  // Being static, the settings load once even if the benchmark library calls this function several
  // times, and the scene builder below can use them without capturing them.
  static const game::EndlessSettings settings =
      *game::EndlessSettingsLoader::LoadFile(game::EndlessSettingsLoader::DefaultPath()).settings;
  eng::Engine engine(1);
  // An in-memory store keeps the run from reading or changing preferences on disk.
  engine.SetService<eng::PreferenceStore>(std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
  engine.SetService<eng::Screen>(std::make_shared<eng::Screen>());
  engine.AddSystem(std::make_unique<eng::Input>());
  engine.AddSystem(std::make_unique<eng::UiSystem>());
  engine.AddSystem(std::make_unique<eng::PhysicsWorld>());
  engine.AddSystem(std::make_unique<eng::AudioSystem>());
  engine.scenes().Register(game::scene_routes::kEndless, [](eng::Scene& s) { game::BuildEndlessScene(s, settings); });
  engine.scenes().LoadScene(game::scene_routes::kEndless);
  engine.Tick();
  auto& manager = *game::GamePlayManager::_Instance.get();
  // Intervals are numbered from zero, so the last is the count minus one: with 5 intervals, index
  // 4. The list must not be empty, or the index would be -1.
  manager.StartInterval(static_cast<int>(manager.endlessModeIntervals.size()) - 1);
  manager.ShowGamePlayPanel();
  // The pool fills at the spawn rate; the player keeps its health so the run goes on.
  for (int i = 0; i < 60 * 20; ++i) {
    // These 1200 frames run before the timed loop, so filling the field is not measured.
    engine.Tick();
    if (manager.currentPanel != game::GamePlayManager::kGamePlayPanel) manager.OnSuccesfullRevival();
  }
  for (auto _ : state) {
    engine.Tick();
    // This check is inside the timed loop, so a frame that needs a revival also carries its cost.
    if (manager.currentPanel != game::GamePlayManager::kGamePlayPanel) manager.OnSuccesfullRevival();
  }
  // Both counters are read once after the loop and describe the final frame, not an average.
  state.counters["interval"] = manager.currentInterval;
  state.counters["enemies"] = engine.CountActiveByTag()["npc"];
  eng::Log::StopCapture();
}
BENCHMARK(BM_EndlessFrameInTheLastInterval)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
