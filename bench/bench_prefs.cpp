// Cost of one committed preference write and one read on a real file store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() : path(fs::temp_directory_path() / ("flailrise-bench-prefs-" + std::to_string(getpid()))) {
    fs::remove_all(path);
  }
  ~BenchDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const fs::path& Path() const { return path; }

 private:
  fs::path path;
};

void BM_PrefsSetInt(benchmark::State& state) {
  BenchDir dir;
  std::unique_ptr<eng::PreferenceStore> store = eng::PreferenceStore::Open(dir.Path());
  int value = 0;
  for (auto _ : state) {
    if (!store->SetInt("best_height", value++)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchDir dir;
  std::unique_ptr<eng::PreferenceStore> store = eng::PreferenceStore::Open(dir.Path());
  store->SetInt("best_height", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("best_height"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
