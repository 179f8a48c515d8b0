// Engine costs that decide whether a busy level keeps its frame rate on a phone: one frame of
// a crowded scene, a press test against a full kitchen, loading a scene, and drawing sprites.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/data.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

// Stands for a typical game component: some arithmetic every frame plus a per-frame routine,
// the way stations poll for a drop.
class BenchMover : public engine::Component {
 public:
  float speed = 0.1f;
  engine::Ref<engine::GameObject> target;
  int frames = 0;

  void start() override { startRoutine(poll()); }
  void update() override {
    engine::Vec3 p = transform().position();
    p.x += speed * engine::Time::deltaTime();
    if (p.x > 8) p.x = -8;
    transform().setPosition(p);
  }
  static void reflect(engine::TypeBuilder<BenchMover>& t) {
    t.field("speed", &BenchMover::speed).field("target", &BenchMover::target);
  }

 private:
  engine::Routine poll() {
    while (true) {
      ++frames;
      co_await engine::nextFrame();
    }
  }
};

void registerBenchTypes() { engine::TypeRegistry::instance().add<BenchMover>("BenchMover"); }

engine::EngineConfig headlessConfig() {
  engine::EngineConfig cfg;
  cfg.assetsDir = COUNTERTOP_ASSETS;
  return cfg;
}

engine::GameObject* addMainCamera(engine::Scene& scene) {
  engine::GameObject* cam = scene.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<engine::Camera>();
  return cam;
}

// Objects spread over the visible kitchen, in a grid, each at its own depth.
engine::Vec3 gridPosition(int i, int count) {
  int cols = 20;
  int rows = (count + cols - 1) / cols;
  float x = -8.0f + 16.0f * static_cast<float>(i % cols) / static_cast<float>(cols - 1);
  float y = -4.0f + 8.0f * static_cast<float>(i / cols) / static_cast<float>(rows > 1 ? rows - 1 : 1);
  return {x, y, static_cast<float>(i % 7) * 0.1f};
}

void BM_FrameObjects(benchmark::State& state) {
  registerBenchTypes();
  engine::Engine eng(headlessConfig());
  engine::Scene& scene = *eng.activeScene();
  addMainCamera(scene);
  const int count = static_cast<int>(state.range(0));
  std::vector<BenchMover*> movers;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = scene.createObject("Mover_" + std::to_string(i));
    g->transform().setPosition(gridPosition(i, count));
    movers.push_back(g->addComponent<BenchMover>());
  }
  eng.step();  // starts and the first routine waits happen here, not in the timed loop
  int before = movers.front()->frames;
  for (auto _ : state) eng.step();
  if (movers.front()->frames - before != static_cast<int>(state.iterations())) {
    state.SkipWithError("a routine did not resume once per frame");
  }
  state.counters["routines"] = static_cast<double>(eng.routineCount());
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The same scripted workload at four sizes: the cost per object should not grow with the scene.
BENCHMARK(BM_FrameObjects)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_Raycast200Colliders(benchmark::State& state) {
  engine::Engine eng(headlessConfig());
  engine::Scene& scene = *eng.activeScene();
  addMainCamera(scene);
  const int count = 200;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = scene.createObject("Item_" + std::to_string(i));
    g->transform().setPosition(gridPosition(i, count));
    g->addComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.2f};
  }
  eng.step();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    state.SkipWithError("no main camera");
    return;
  }
  // Sweep the whole game area so hits and misses both count.
  const int w = eng.screenWidth(), h = eng.screenHeight();
  int k = 0, hits = 0;
  for (auto _ : state) {
    engine::Vec3 screen{static_cast<float>((k * 37) % w), static_cast<float>((k * 53) % h), 0};
    ++k;
    engine::RaycastHit hit;
    if (engine::Physics::raycast(cam->screenPointToRay(screen), hit, cam)) ++hits;
    benchmark::DoNotOptimize(hit);
  }
  // (The first, one-iteration probe run may well miss.)
  if (hits == 0 && k > 50) state.SkipWithError("no ray hit a collider");
  state.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(k));
}
BENCHMARK(BM_Raycast200Colliders)->Unit(benchmark::kMicrosecond);

// A play scene's shape: stations with a child each, colliders, sprites, cross references.
std::string sceneYaml(int count) {
  std::ostringstream y;
  y << "objects:\n"
       "  - name: Main Camera\n"
       "    tag: MainCamera\n"
       "    position: [0, 0, -10]\n"
       "    components:\n"
       "      Camera: {orthographicSize: 5}\n";
  int parents = count / 2;
  for (int i = 0; i < parents; ++i) {
    engine::Vec3 p = gridPosition(i, parents);
    y << "  - name: Station_" << i << "\n"
      << "    tag: station\n"
      << "    position: [" << p.x << ", " << p.y << ", " << p.z << "]\n"
      << "    scale: [1, 1, 1]\n"
      << "    components:\n"
      << "      SpriteRenderer: {color: [1, 0.8, 0.6, 1], sortingOrder: " << (i % 5) << "}\n"
      << "      BoxCollider: {size: [0.8, 0.8, 0.2]}\n"
      << "      BenchMover: {speed: " << (0.1 + i * 0.01) << ", target: {ref: Station_" << (i + 1) % parents
      << "/Item}}\n"
      << "    children:\n"
      << "      - name: Item\n"
      << "        active: " << (i % 3 ? "true" : "false") << "\n"
      << "        position: [0, 0.3, -0.1]\n"
      << "        components:\n"
      << "          SpriteRenderer: {sortingOrder: 6}\n";
  }
  return y.str();
}

// From a scene file in a temporary asset folder, the way the game loads one: read, find the
// parsed tree (parsed once per process), build every object and component, resolve the
// references. `first` parses the file again each time, as the first load of a run does.
void loadScene(benchmark::State& state, int count, bool first) {
  registerBenchTypes();
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ct-bench-scene-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "BenchScene.yaml") << sceneYaml(count);
  {
    engine::EngineConfig cfg = headlessConfig();
    cfg.assetsDir = dir.string();
    engine::Engine eng(cfg);
    size_t objects = 0;
    for (auto _ : state) {
      if (first) {
        state.PauseTiming();
        engine::DataCache::instance().clear();
        state.ResumeTiming();
      }
      std::unique_ptr<engine::Scene> s = eng.loader().load("BenchScene");
      objects = s->objects().size();
      benchmark::DoNotOptimize(s.get());
      state.PauseTiming();  // tearing the scene down is not part of loading it
      s.reset();
      state.ResumeTiming();
    }
    const size_t expected = static_cast<size_t>(count / 2 * 2 + 1);
    if (objects != expected) state.SkipWithError("scene did not build the objects it has");
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(expected),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  fs::remove_all(dir);
}
// The same scene at several sizes: what an object costs should not grow with the scene.
void BM_LoadSceneObjects(benchmark::State& state) { loadScene(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_LoadSceneObjects)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
void BM_LoadScene300ObjectsFirstTime(benchmark::State& state) { loadScene(state, 300, true); }
BENCHMARK(BM_LoadScene300ObjectsFirstTime)->Unit(benchmark::kMillisecond);

// The parse alone of the same file: ours, and the YAML library's (which ours falls back on).
void BM_ParseScene300Objects(benchmark::State& state) {
  const std::string text = sceneYaml(300);
  for (auto _ : state) {
    engine::DataNode root = engine::DataNode::parse(text, "BenchScene.yaml");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseScene300Objects)->Unit(benchmark::kMillisecond);

void BM_ParseScene300ObjectsYamlLibrary(benchmark::State& state) {
  const std::string text = sceneYaml(300);
  for (auto _ : state) {
    YAML::Node root = YAML::Load(text);
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseScene300ObjectsYamlLibrary)->Unit(benchmark::kMillisecond);

// Drawing: our sprite renderers against a bare SDL loop that copies the same texture to the
// same rectangles on the same software renderer. The ratio of the two is what the sorting,
// transforms and texture cache cost.
const char* kSpriteSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 36 36' width='36' height='36'>"
    "<circle cx='18' cy='18' r='16' fill='#f4900c'/><circle cx='12' cy='14' r='3' fill='#fff'/></svg>";

engine::Sprite makeSprite() {
  auto s = std::make_shared<engine::SpriteAsset>();
  s->name = "bench/dot";
  s->path = "bench/dot.svg";
  s->svg = true;
  s->width = 36;
  s->height = 36;
  s->pixelsPerUnit = 36;  // one world unit
  s->data = kSpriteSvg;
  return s;
}

engine::EngineConfig offscreenConfig() {
  engine::EngineConfig cfg = headlessConfig();
  cfg.offscreen = true;
  cfg.vsync = false;
  return cfg;
}

constexpr int kSprites = 300;

void BM_DrawSpritesEngine(benchmark::State& state) {
  engine::Engine eng(offscreenConfig());
  engine::Scene& scene = *eng.activeScene();
  addMainCamera(scene);
  engine::Sprite sprite = makeSprite();
  for (int i = 0; i < kSprites; ++i) {
    engine::GameObject* g = scene.createObject("Sprite_" + std::to_string(i));
    g->transform().setPosition(gridPosition(i, kSprites));
    auto* r = g->addComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = i % 5;
  }
  eng.step();  // rasterises and caches the texture
  if (!eng.renderer().sdl()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  std::vector<engine::Scene*> scenes = eng.scenes();
  std::vector<engine::GameObject*> sprites(scene.objects().begin() + 1, scene.objects().end());
  const bool still = state.range(0) != 0;
  uint64_t callsBefore = eng.renderer().drawCalls();
  int frame = 0;
  for (auto _ : state) {
    if (!still) {  // a hair each frame: drawn one by one, not from a run
      state.PauseTiming();
      float hair = (++frame % 2) ? 0.001f : -0.001f;
      for (engine::GameObject* g : sprites) {
        engine::Vec3 p = g->transform().localPosition();
        g->transform().setLocalPosition({p.x + hair, p.y, p.z});
      }
      state.ResumeTiming();
    }
    eng.renderer().drawFrame(scenes);
    SDL_RenderFlush(eng.renderer().sdl());  // the software renderer batches until a flush
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(eng.renderer().drawCalls() - callsBefore) / static_cast<double>(state.iterations());
}
// 0: every sprite moves a hair each frame; 1: they stand still (drawn from a run).
BENCHMARK(BM_DrawSpritesEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawSpritesBareSdl(benchmark::State& state) {
  engine::Engine eng(offscreenConfig());
  SDL_Renderer* sdl = eng.renderer().sdl();
  if (!sdl) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  const int w = eng.renderer().gameWidth(), h = eng.renderer().gameHeight();
  const int side = h / 10;  // one world unit at the world camera's half-height of 5
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 244, 144, 12, 255));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, surf);
  SDL_FreeSurface(surf);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  std::vector<SDL_FRect> rects;
  for (int i = 0; i < kSprites; ++i) {
    engine::Vec3 p = gridPosition(i, kSprites);
    float cx = w * 0.5f + p.x * side, cy = h * 0.5f - p.y * side;
    rects.push_back({cx - side * 0.5f, cy - side * 0.5f, static_cast<float>(side), static_cast<float>(side)});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 26, 26, 31, 255);
    SDL_RenderClear(sdl);
    for (const SDL_FRect& r : rects) SDL_RenderCopyExF(sdl, tex, nullptr, &r, 0.0, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(sdl);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  SDL_DestroyTexture(tex);
}
BENCHMARK(BM_DrawSpritesBareSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
