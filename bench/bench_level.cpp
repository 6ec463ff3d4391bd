// The level scene at its busiest wave (the level whose wave lists the most enemies), headless: the update hot and
// paced at 60 Hz (the hot one also reports the scene's entity, component and collider counts) beside the floor
// of that pacing on this machine (a frame that only reads memory) and after a busy wait or emptied caches
// instead of the sleep, the draw-list build and the whole frame
// painted at 1080 × 1920; a level scene's build with what it holds; and the menu painted the same way.
// Each figure is printed with its goal as the label.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"

namespace {

const eng::Screen kPortrait{1080, 1920};

const std::shared_ptr<const game::LevelData>& Table() {
  static const std::shared_ptr<const game::LevelData> table = std::make_shared<const game::LevelData>(
      std::move(*game::LevelDataLoader::LoadFile(game::LevelDataLoader::DefaultPath()).levelData));
  return table;
}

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

// How much the scene holds, in play or waiting in its pools.
void ReportSceneSize(eng::Engine& engine, benchmark::State& state) {
  double entities = 0;
  double components = 0;
  double colliders = 0;
  engine.ForEachEntity([&](eng::Entity& e) {
    ++entities;
    components += static_cast<double>(e.componentCount());
    colliders += static_cast<double>(e.GetComponents<eng::Collider>().size());
  });
  state.counters["entities"] = entities;
  state.counters["components"] = components;
  state.counters["colliders"] = colliders;
}

// An engine with the systems the game runs headless, on a portrait screen of the phone's size.
std::unique_ptr<eng::Engine> MakeEngine() {
  auto engine = std::make_unique<eng::Engine>(1);
  engine->SetService<eng::PreferenceStore>(std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
  engine->SetService<eng::Screen>(std::make_shared<eng::Screen>(kPortrait));
  auto platform = std::make_shared<eng::Platform>();
  platform->SetLauncher([](const std::vector<std::string>&) { return true; });
  engine->SetService<eng::Platform>(platform);
  engine->AddSystem(std::make_unique<eng::Input>());
  engine->AddSystem(std::make_unique<eng::UiSystem>());
  engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
  engine->AddSystem(std::make_unique<eng::AudioSystem>());
  return engine;
}

// The busiest wave in full swing.
struct BusiestLevel {
  std::unique_ptr<eng::Engine> engine = MakeEngine();
  int level = 0;
  int wave = 0;

  BusiestLevel() {
    std::tie(level, wave) = BusiestWave(*Table());
    engine->scenes().Register(game::kLevelSceneName, [](eng::Scene& s) { game::BuildLevelScene(s, *Table()); });
    game::Manager_Menu::_levelSelectedToPlay = level;
    engine->scenes().LoadScene(game::kLevelSceneName);
    for (int i = 0; i < 40; ++i) engine->Tick();
    auto& manager = *game::GamePlayManager_Levels::_Instance.get();
    manager.ShowGamePlayPanel();
    manager.DisplayInitialObjects();
    engine->Tick();
    if (auto* spawner = engine->FindActiveComponent("NPC_Manager_Levels")) {
      static_cast<game::NPC_Manager_Levels*>(spawner)->InstantiateEnemiesOfWaveNumber(wave);
    }
    for (int i = 0; i < 30; ++i) engine->Tick();
  }

  void Report(benchmark::State& state, const char* goal) {
    state.counters["level"] = level;
    state.counters["wave"] = wave;
    state.counters["enemies"] = engine->CountActiveByTag()["npc"];
    state.SetLabel(goal);
  }
};

// The menu's main panel, past its splash.
struct MainMenu {
  std::unique_ptr<eng::Engine> engine = MakeEngine();

  MainMenu() {
    game::InstallFirstSceneComponents(engine->scenes());
    game::RegisterGameScenes(engine->scenes(), Table());
    engine->scenes().LoadScene(game::kMenuSceneName);
    for (int i = 0; i < 120; ++i) engine->Tick();
  }
};

template <class Before, class Frame>
void RunTimedAfter(benchmark::State& state, Before&& before, Frame&& frame);

// The frames of the busiest wave back to back, hot. Every figure of the busiest wave times the same 300 frames
// (five seconds of play) from the wave's start: a longer run would outlast the wave and time an emptying screen.
void BM_LevelFrameAtBusiestWave(benchmark::State& state) {
  eng::Log::StartCapture(false);
  BusiestLevel busiest;
  RunTimedAfter(state, [] {}, [&] { busiest.engine->Tick(); });
  busiest.Report(state, "goal: under 15 us");
  ReportSceneSize(*busiest.engine, state);
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelFrameAtBusiestWave)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

// Runs `frame` as the game does, once every 1/60 s with the caches gone cold in between, timing only the
// frame. Both the level's update and its floor below go through here, so they are paced alike. The mean is
// the benchmark's figure; a frame the machine preempted weighs on it, so the median and the 90th percentile
// are reported beside it.
template <class Frame>
void RunPaced(benchmark::State& state, Frame&& frame) {
  RunTimedAfter(state, [] { std::this_thread::sleep_for(std::chrono::microseconds(16667)); }, frame);
}

// Runs `frame` after `before`, timing only the frame, with its median and 90th percentile beside the mean.
template <class Before, class Frame>
void RunTimedAfter(benchmark::State& state, Before&& before, Frame&& frame) {
  std::vector<double> seconds;
  seconds.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    before();
    const auto start = std::chrono::steady_clock::now();
    frame();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    seconds.push_back(took);
  }
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&](std::size_t percent) { return 1e6 * seconds[percent * (seconds.size() - 1) / 100]; };
  state.counters["median_us"] = at(50);
  state.counters["p90_us"] = at(90);
}

// As the game runs it: a frame every 1/60 s, the caches gone cold in between. Only the update is timed.
void BM_LevelFrameAtBusiestWavePaced(benchmark::State& state) {
  eng::Log::StartCapture(false);
  BusiestLevel busiest;
  RunPaced(state, [&] { busiest.engine->Tick(); });
  busiest.Report(state, "goal: under 30 us");
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelFrameAtBusiestWavePaced)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

// The paced frame's cost told apart: the same update after 1/60 s of busy waiting instead of the sleep (0: the
// core never idles, so what waking up costs drops out), and straight after reading 64 MB (1: no wait at all,
// every cache emptied of the scene and of the update's code).
void BM_LevelFrameAtBusiestWaveCold(benchmark::State& state) {
  eng::Log::StartCapture(false);
  BusiestLevel busiest;
  std::vector<char> elsewhere(64 << 20, 1);
  const auto spin = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
    while (std::chrono::steady_clock::now() < until) {
    }
  };
  const auto flush = [&] {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < elsewhere.size(); i += 64) sum += static_cast<std::uint64_t>(elsewhere[i]);
    benchmark::DoNotOptimize(sum);
  };
  const auto tick = [&] { busiest.engine->Tick(); };
  if (state.range(0) == 0) {
    RunTimedAfter(state, spin, tick);
  } else {
    RunTimedAfter(state, flush, tick);
  }
  busiest.Report(state, state.range(0) == 0 ? "after a busy wait" : "after the caches were emptied");
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelFrameAtBusiestWaveCold)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

// The floor under the paced update on this machine: the same pacing with a frame that only reads the first
// argument's bytes, one load a cache line, front to back (second argument 0, which the prefetcher helps) or
// in a scattered order (1, as a walk through heap objects goes). 0 bytes: an empty frame, the wake-up alone.
// A frame touching as much memory as the update cannot be paced faster than this.
void BM_PacedFloor(benchmark::State& state) {
  struct alignas(64) Line {
    std::uint64_t value = 1;
  };
  std::vector<Line> memory(static_cast<std::size_t>(state.range(0)) / sizeof(Line));
  std::vector<std::uint32_t> order(memory.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  if (state.range(1) != 0) {
    eng::Random random(7);
    for (std::size_t i = order.size(); i > 1; --i) {
      std::swap(order[i - 1], order[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    }
  }
  RunPaced(state, [&] {
    std::uint64_t sum = 0;
    for (const std::uint32_t i : order) sum += memory[i].value;
    benchmark::DoNotOptimize(sum);
  });
  state.SetLabel("goal of the paced update: under 30 us");
}
BENCHMARK(BM_PacedFloor)
    ->Args({0, 0})
    ->Args({16 << 10, 0})
    ->Args({256 << 10, 0})
    ->Args({16 << 10, 1})
    ->Args({256 << 10, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);

// Gathering the frame's draws from the scene, without painting them.
void BM_LevelDrawListBuild(benchmark::State& state) {
  eng::Log::StartCapture(false);
  BusiestLevel busiest;
  eng::FrameBuilder builder;
  eng::DrawList list;
  for (auto _ : state) {
    builder.Build(*busiest.engine, kPortrait, list);
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["items"] = static_cast<double>(list.items().size());
  busiest.Report(state, "part of the painted frame");
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelDrawListBuild)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Building the scene of level N (55: the start-up benchmark's level) and what it holds before play begins.
void BM_LevelSceneLoad(benchmark::State& state) {
  eng::Log::StartCapture(false);
  auto engine = MakeEngine();
  engine->scenes().Register(game::kLevelSceneName, [](eng::Scene& s) { game::BuildLevelScene(s, *Table()); });
  game::Manager_Menu::_levelSelectedToPlay = static_cast<int>(state.range(0));
  for (auto _ : state) engine->scenes().LoadScene(game::kLevelSceneName);
  ReportSceneSize(*engine, state);
  state.counters["level"] = static_cast<double>(state.range(0));
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelSceneLoad)->Arg(55)->Unit(benchmark::kMillisecond)->MinTime(1.0);

bool FontsOk(benchmark::State& state) {
  std::string error;
  if (eng::Fonts::Check(error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

const char* PaintGoal(const benchmark::State& state) {
  return state.range(0) == 1 ? "goal: under 6 ms" : "goal: under 2.5 ms";
}

// The busiest frame painted at 1080 × 1920; the argument is the number of painting threads (0: one per core,
// as the game runs).
void BM_LevelFramePainted(benchmark::State& state) {
  if (!FontsOk(state)) return;
  eng::Log::StartCapture(false);
  BusiestLevel busiest;
  eng::OffscreenRenderer renderer(static_cast<unsigned>(state.range(0)));
  renderer.Render(*busiest.engine);  // uploads and lays out once
  for (auto _ : state) {
    renderer.Render(*busiest.engine);
    benchmark::DoNotOptimize(renderer.ReadPixel(540, 960));
  }
  busiest.Report(state, PaintGoal(state));
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelFramePainted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame as play goes on: the level moves between paints (the update is not timed), so the layers
// that stay put from frame to frame are all the painter can keep.
void BM_LevelFramePaintedInPlay(benchmark::State& state) {
  if (!FontsOk(state)) return;
  eng::Log::StartCapture(false);
  BusiestLevel busiest;
  eng::OffscreenRenderer renderer(static_cast<unsigned>(state.range(0)));
  renderer.Render(*busiest.engine);
  for (auto _ : state) {
    state.PauseTiming();
    busiest.engine->Tick();
    state.ResumeTiming();
    renderer.Render(*busiest.engine);
    benchmark::DoNotOptimize(renderer.ReadPixel(540, 960));
  }
  busiest.Report(state, PaintGoal(state));
  eng::Log::StopCapture();
}
BENCHMARK(BM_LevelFramePaintedInPlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MenuFramePainted(benchmark::State& state) {
  if (!FontsOk(state)) return;
  eng::Log::StartCapture(false);
  MainMenu menu;
  eng::OffscreenRenderer renderer(static_cast<unsigned>(state.range(0)));
  renderer.Render(*menu.engine);
  for (auto _ : state) {
    renderer.Render(*menu.engine);
    benchmark::DoNotOptimize(renderer.ReadPixel(540, 960));
  }
  state.SetLabel(PaintGoal(state));
  eng::Log::StopCapture();
}
BENCHMARK(BM_MenuFramePainted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
