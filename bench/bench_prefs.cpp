// Cost of one committed preference write and one read on a real file store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// What the same committed write would cost with synchronous=FULL (an fsync of the log on every commit), on the
// store's own file and statement: the measure for making progress writes survive a power loss as well.
void BM_PrefsSetIntFullSync(benchmark::State& state) {
  BenchDir dir;
  const fs::path file = eng::PreferenceStore::Open(dir.Path())->FilePath();
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db,
                         "INSERT INTO prefs(key, kind, value) VALUES('best_height', 'int', ?1) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the store file");
  }
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_int(upsert, 1, value++);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_PrefsSetIntFullSync)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchDir dir;
  std::unique_ptr<eng::PreferenceStore> store = eng::PreferenceStore::Open(dir.Path());
  store->SetInt("best_height", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("best_height"));
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
