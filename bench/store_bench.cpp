// The saved-state store on a real SQLite file: what one write costs (each is committed before
// it returns, so a killed game keeps it), what a purchase costs (a batch, synced before it ends,
// so a power cut keeps it), and what the end of a level costs, when the stars, the score, the
// unlocks and the coins are written and the store is flushed. Run it with TMPDIR on the disk
// being measured: a tmpfs makes every sync free.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs.h"

namespace {

namespace fs = std::filesystem;

struct TempStore {
  fs::path dir = fs::temp_directory_path() / ("ct-bench-store-" + std::to_string(::getpid()));
  std::unique_ptr<engine::PrefsStore> store;
  TempStore() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = engine::openSqlitePrefs((dir / "prefs.sqlite").string());
    // A player some way into the game: a few hundred keys already saved.
    for (int t = 1; t <= 4; ++t) {
      for (int l = 1; l <= 30; ++l) {
        std::string tl = std::to_string(t) + "_" + std::to_string(l);
        store->setInt("star_" + tl, l % 4);
        store->setInt("levelscore" + tl, 100 * l);
      }
    }
    store->flush();
  }
  ~TempStore() {
    store.reset();
    fs::remove_all(dir);
  }
};

void BM_StoreWriteInt(benchmark::State& state) {
  TempStore t;
  int v = 0;
  for (auto _ : state) t.store->setInt("gameCoin", ++v);
  if (t.store->getInt("gameCoin") != v) state.SkipWithError("write lost");
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond);

// What a level end writes: the stars, the score, the unlocks and the coins.
void writeLevelEnd(engine::PrefsStore& s, int level) {
  std::string l = std::to_string(level);
  s.setInt("star_1_" + l, 3);
  s.setInt("levelscore1_" + l, 450 + level);
  s.setInt("maxUnlockLevel1", level + 1);
  s.setInt("gameCoin", 1000 + level);
  s.setFloat("socialMeter", 0.5f);
  s.setString("gameMode", "CAREER");
}

// Each write a commit of its own.
void BM_StoreLevelEndWritesAndFlush(benchmark::State& state) {
  TempStore t;
  int level = 0;
  for (auto _ : state) {
    level = level % 30 + 1;
    writeLevelEnd(*t.store, level);
    t.store->flush();
  }
  state.counters["writes"] = 6;
}
BENCHMARK(BM_StoreLevelEndWritesAndFlush)->Unit(benchmark::kMicrosecond);

// The same writes as the game makes them at a level end: one transaction.
void BM_StoreLevelEndOneTransaction(benchmark::State& state) {
  TempStore t;
  int level = 0;
  for (auto _ : state) {
    level = level % 30 + 1;
    {
      engine::PrefsBatch levelEnd(*t.store);
      writeLevelEnd(*t.store, level);
    }
    t.store->flush();
  }
  state.counters["writes"] = 6;
}
BENCHMARK(BM_StoreLevelEndOneTransaction)->Unit(benchmark::kMicrosecond);

// A purchase as the screens make it: the balance and what it bought in one batch, on the disk
// before the batch ends (no flush after it).
void BM_StorePurchase(benchmark::State& state) {
  TempStore t;
  int n = 0;
  for (auto _ : state) {
    engine::PrefsBatch purchase(*t.store);
    t.store->setFloat("gameCoin", static_cast<float>(1000 - n % 1000));
    t.store->setInt("TV_Model_No", ++n);
  }
  if (t.store->getInt("TV_Model_No") != n) state.SkipWithError("write lost");
}
BENCHMARK(BM_StorePurchase)->Unit(benchmark::kMicrosecond);

// Opening the save: the lock, the integrity check and every row read and checked.
void BM_StoreOpen(benchmark::State& state) {
  TempStore t;
  std::string path = (t.dir / "prefs.sqlite").string();
  t.store.reset();
  for (auto _ : state) {
    engine::SaveOpening how;
    auto s = engine::openSave(path, how);
    benchmark::DoNotOptimize(s.get());
  }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
