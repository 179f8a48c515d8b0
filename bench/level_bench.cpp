// The cost of one frame of a full kitchen: five seated customers with their bubbles and patience
// bars, every station and dispenser of a late level, the HUD; the restaurant's, and the sea
// beach's and the bakery's with their stations at work. The restaurant's frame drawn (software
// and accelerated renderers); loading its scene; and the switch from the level map into it,
// frame by frame.

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/data.h"
#include "engine/loader.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/main_game_controller.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Level 30 of a theme, played until five customers have come and sat down.
void fullRoom(game::Harness& h, int theme, const char* scene, int settleFrames) {
  h.prefs().setString("gameMode", "FREEPLAY");
  h.setLevel(theme, 30);
  h.load(scene);
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(settleFrames);  // everyone seated
}

game::HarnessOptions staged() {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  return o;
}

// Level 30 with five customers seated and waiting.
std::unique_ptr<game::Harness> busyKitchen(game::HarnessOptions o) {
  o.assets = COUNTERTOP_ASSETS;
  auto h = std::make_unique<game::Harness>(o);
  fullRoom(*h, 1, "ThemeRestaurent", 5 * 50);
  return h;
}

void BM_FullRestaurantFrame(benchmark::State& state) {
  game::Harness h(staged());
  fullRoom(h, 1, "ThemeRestaurent", 5 * 50);
  for (auto _ : state) h.step();
  Globals::reset();
}
// 500 frames are 10 s of play: nobody runs out of patience meanwhile, so every frame measures
// the same full room.
BENCHMARK(BM_FullRestaurantFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The same frames drawn at 854x480: the game's update, the draw and (accelerated) the present.
void drawnKitchen(benchmark::State& state, bool accelerated) {
  game::HarnessOptions o;
  o.offscreen = !accelerated;
  o.window = accelerated;
  if (accelerated && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  std::unique_ptr<game::Harness> h;
  try {
    h = busyKitchen(o);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  engine::Renderer& r = h->engine().renderer();
  uint64_t calls = r.drawCalls();
  for (auto _ : state) {
    h->step();
    if (accelerated) {
      r.present();
    } else {
      SDL_RenderFlush(r.sdl());
    }
  }
  state.counters["draw_calls"] =
      static_cast<double>(r.drawCalls() - calls) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  Globals::reset();
}
void BM_DrawBusyKitchenSoftware(benchmark::State& state) { drawnKitchen(state, false); }
BENCHMARK(BM_DrawBusyKitchenSoftware)->Iterations(500)->Unit(benchmark::kMicrosecond);
void BM_DrawBusyKitchenAccelerated(benchmark::State& state) { drawnKitchen(state, true); }
BENCHMARK(BM_DrawBusyKitchenAccelerated)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The restaurant's scene as a load makes it: 0, its files parsed already and its templates
// built (every load after the first in a run); 1, parsed and built for the first time, templates
// and all. Per object of the scene.
void BM_LoadRestaurantScene(benchmark::State& state) {
  game::HarnessOptions o;
  o.assets = COUNTERTOP_ASSETS;
  game::Harness h(o);
  h.setLevel(1, 30);
  const bool first = state.range(0) != 0;
  auto loader = std::make_unique<engine::SceneLoader>(h.engine().assets());
  loader->load("ThemeRestaurent");
  size_t objects = 0, built = 0;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      engine::DataCache::instance().clear();
      loader = std::make_unique<engine::SceneLoader>(h.engine().assets());
      state.ResumeTiming();
    }
    size_t before = loader->objectsBuilt();
    std::unique_ptr<engine::Scene> s = loader->load("ThemeRestaurent");
    objects = s->objects().size();
    built += loader->objectsBuilt() - before;
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  // Per object made: the scene's, and the first time also its templates' (built once each).
  state.counters["scene_objects"] = static_cast<double>(objects);
  state.counters["objects_made"] =
      static_cast<double>(built) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(built), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Globals::reset();
}
BENCHMARK(BM_LoadRestaurantScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the tap on a level of the map to the level's tenth frame, loading in the background as the
// window does, drawn by the software renderer; the longest frame on the way is what a player
// would see freeze.
void BM_LevelMapToLevelSwitch(benchmark::State& state) {
  double longest = 0, total = 0;
  int loadFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::DataCache::instance().clear();  // as the first time in a run
    game::HarnessOptions o;
    o.assets = COUNTERTOP_ASSETS;
    o.offscreen = true;
    o.backgroundLoads = true;
    auto h = std::make_unique<game::Harness>(o);
    h->setLevel(1, 0);
    // Level 4 the newest: the map opens on the page that shows it.
    h->prefs().setInt("maxUnlockLevel1", 4);
    h->load("LevelScene");
    h->step(10);
    state.ResumeTiming();
    auto t0 = Clock::now();
    h->pressButton("MovablePanel/Page0/Level4");
    int frames = 0, after = 0;
    while (after < 10 && frames < 1000) {
      if (frames == 1) h->release();                // the tap: the level is asked for in this frame
      if (frames == 2) Globals::currentLavel = 30;  // the same scene; the last level places every dispenser
      auto a = Clock::now();
      h->step();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - a).count());
      ++frames;
      if (h->sceneName() == "ThemeRestaurent") ++after;
    }
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    loadFrames = frames - after - 2;
    state.PauseTiming();
    bool loaded = h->sceneName() == "ThemeRestaurent";
    h.reset();
    Globals::reset();
    if (!loaded) {
      state.SkipWithError("the level did not load");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames_loading"] = loadFrames;
  state.counters["switch_ms"] = total / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_LevelMapToLevelSwitch)->Iterations(5)->Unit(benchmark::kMillisecond);

// The beach's busiest level, 30 (every station stands), with seafood on all three grills and in
// the pot, a slush and a juice being made and the popper popping: what a player has going at
// once in a rush.
void BM_FullSeaBeachFrame(benchmark::State& state) {
  game::Harness h(staged());
  fullRoom(h, 2, "ThemeSeaBeach", 5 * 50);
  h.drag("IngredientFish", "Grill_1");
  h.drag("IngredientCrab", "Grill_2");
  h.drag("IngredientRohu", "Grill_3");
  h.drag("IngredientLobsterBoil", "BoilMachine");
  h.drag("CupStack", "SlushMachine");
  h.drag("OrangeBasket", "OrangeJuicer");
  h.tap(h.worldPos("Popper") + engine::Vec3{0, 0.45f, 0});
  for (auto _ : state) h.step();
  Globals::reset();
}
BENCHMARK(BM_FullSeaBeachFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The bakery at its busiest: a donut frying, a batch in the oven, a glass in each machine, fries
// frying, a bowl by the pot, the cases and the rack full.
void BM_FullBakeryFrame(benchmark::State& state) {
  game::Harness h(staged());
  fullRoom(h, 4, "ThemeBakery", 3 * 50);
  h.drag("DonutBox", "BakeryPan");
  h.drag("BatterBowl", "CupCakeTray");
  h.drag("CupCakeTray", "BakeryOven");
  for (const char* machine : {"JuiceMachine", "IceCreamMaker", "FryMachine", "SoupPot"}) h.tap(machine);
  for (auto _ : state) h.step();
  Globals::reset();
}
// 150 frames are 3 s: the pan, the oven and the machines are all still at work at the end.
BENCHMARK(BM_FullBakeryFrame)->Iterations(150)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

long residentKb() {
  long kb = -1;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb;
}

}  // namespace

// Twenty levels in a row through the menus, in a 1280x720 window (the accelerated renderer)
// where there is a display, else drawn by the software renderer: the theme's level map, then a
// level (levels 11 to 30 of the restaurant), thirty seconds of it with customers coming and
// going, and back to the map. The resident memory at each return to the map: it should stay
// where the first return left it.
void BM_TwentyLevelsInARowMemory(benchmark::State& state) {
  const bool window = SDL_getenv("DISPLAY") != nullptr;
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);  // as the game sets them (src/app/main.cpp)
  mallopt(M_ARENA_MAX, 2);
#endif
  for (auto _ : state) {
    game::HarnessOptions o;
    o.assets = COUNTERTOP_ASSETS;
    o.window = window;
    o.offscreen = !window;
    o.width = 1280;
    o.height = 720;
    o.backgroundLoads = true;
    auto h = std::make_unique<game::Harness>(o);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        h->step();
        h->engine().renderer().present();
      }
    };
    h->prefs().setInt("maxUnlockLevel1", 30);
    h->prefs().setString("gameMode", "CAREER");
    std::vector<long> atMap;
    for (int level = 11; level <= 30; ++level) {
      h->setLevel(1, 0);
      h->engine().loadSceneAsync("LevelScene");
      frames(60);
      atMap.push_back(residentKb());
      h->setLevel(1, level);
      h->engine().loadSceneAsync("ThemeRestaurent");
      frames(1500);
    }
    h->setLevel(1, 0);
    h->engine().loadSceneAsync("LevelScene");
    frames(60);
    atMap.push_back(residentKb());
    h.reset();
    Globals::reset();
    // From the first return to the map (one level played), and from the fifth (the renderer's
    // drivers have seen every kind of drawing by then: Mesa keeps what it compiled for each).
    auto growth = [&](size_t from) {
      long most = atMap[from];
      for (size_t i = from; i < atMap.size(); ++i) most = std::max(most, atMap[i]);
      return static_cast<double>(most - atMap[from]) / 1024.0;
    };
    state.counters["map_first_MiB"] = static_cast<double>(atMap[1]) / 1024.0;
    state.counters["map_last_MiB"] = static_cast<double>(atMap.back()) / 1024.0;
    state.counters["growth_MiB"] = growth(1);
    state.counters["growth_from_5th_MiB"] = growth(5);
    state.counters["window"] = window ? 1 : 0;
  }
}
BENCHMARK(BM_TwentyLevelsInARowMemory)->Iterations(1)->Unit(benchmark::kSecond);

// The end of level 30 of each theme at 1280x720, software renderer: from the frame the time runs
// out until the results panel has opened and stood still (three seconds), the longest frame, its
// drawing included, in real time (pictures and texts not made ahead are drawn when they come, as
// in the window). Its panel, shade and pictures are what a player would see stutter.
void BM_LevelEndPanel(benchmark::State& state) {
  static const char* const kScenes[] = {"ThemeRestaurent", "ThemeSeaBeach", "ThemeHome", "ThemeBakery"};
  const int theme = static_cast<int>(state.range(0));
  double longest = 0;
  uint64_t compositions = 0, repaints = 0;
  for (auto _ : state) {
    game::HarnessOptions o;
    o.assets = COUNTERTOP_ASSETS;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    auto h = std::make_unique<game::Harness>(o);
    h->prefs().setString("gameMode", "CAREER");
    h->setLevel(theme, 30);
    h->load(kScenes[theme - 1]);
    h->step(5 * 50);
    auto* mgc = h->find("GameController")->getComponent<MainGameController>();
    // The time is up, or (a level of so many customers) the last of them walked out.
    mgc->availableTime = static_cast<int>(engine::Time::timeSinceLevelLoad());
    if (!mgc->isTimeMode) mgc->deadCustomerCount = mgc->maxCustomer + 1;
    engine::Renderer& r = h->engine().renderer();
    r.setWaitForPictures(false);  // as in the window: nothing made on the frame, nothing waited for
    const uint64_t c0 = r.layerCompositions(), r0 = r.layerRepaints();
    double worst = 0;
    for (int f = 0; f < 3 * 50; ++f) {
      auto a = Clock::now();
      h->step();
      SDL_RenderFlush(r.sdl());
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
      if (std::getenv("LEVEL_END_TRACE") && ms > 3)
        std::fprintf(stderr, "frame %d: %.2f ms, runs %llu, repaints %llu, texts %llu, pics %llu\n", f, ms,
                     (unsigned long long)(r.layerCompositions() - c0), (unsigned long long)(r.layerRepaints() - r0),
                     (unsigned long long)r.textRenders(), (unsigned long long)r.picturesDemanded());
      worst = std::max(worst, ms);
    }
    compositions = r.layerCompositions() - c0;
    repaints = r.layerRepaints() - r0;
    longest = std::max(longest, worst);
    state.SetIterationTime(worst / 1000.0);
    h.reset();
    Globals::reset();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["runs_made"] = static_cast<double>(compositions);
  state.counters["patches_redrawn"] = static_cast<double>(repaints);
}
BENCHMARK(BM_LevelEndPanel)->DenseRange(1, 4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
