// The renderer at a busy kitchen's size: 1,000 sprites through our sorted, transformed,
// cached path against a bare loop of SDL_RenderCopyExF with the same texture and rectangles,
// timed in the same run so the ratio is what our work costs (every sprite moves by a hair each
// frame, so none is drawn from a run; Arg 1: they stand still, and are). Also: cached text
// labels, and one SVG rasterisation (the price of a cache miss).

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/scene.h"

#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

namespace {

using Clock = std::chrono::steady_clock;

engine::EngineConfig offscreen() {
  engine::EngineConfig cfg;
  cfg.assetsDir = COUNTERTOP_ASSETS;
  cfg.offscreen = true;
  cfg.vsync = false;
  return cfg;
}

void addCamera(engine::Scene& s) {
  engine::GameObject* cam = s.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<engine::Camera>();
}

engine::Vec3 spread(int i, int count) {
  const int cols = 40;
  int rows = (count + cols - 1) / cols;
  float x = -8.5f + 17.0f * static_cast<float>(i % cols) / static_cast<float>(cols - 1);
  float y = -4.5f + 9.0f * static_cast<float>(i / cols) / static_cast<float>(rows > 1 ? rows - 1 : 1);
  return {x, y, static_cast<float>(i % 9) * 0.1f};
}

constexpr int kSprites = 1000;
// World units: 32 pixels at 854x480, a whole rasterisation size, so both loops copy a texture of
// the same size.
constexpr float kSide = 32.0f / 48.0f;

void BM_Draw1000SpritesVsBareSdl(benchmark::State& state) {
  engine::Engine eng(offscreen());
  engine::Renderer& r = eng.renderer();
  engine::Sprite burger = eng.assets().sprite("food/burger");
  if (!r.sdl() || !burger) {
    state.SkipWithError("needs the offscreen renderer and the staged food/burger picture");
    return;
  }
  engine::Scene& scene = *eng.activeScene();
  addCamera(scene);
  for (int i = 0; i < kSprites; ++i) {
    engine::GameObject* g = scene.createObject("S" + std::to_string(i));
    g->transform().setPosition(spread(i, kSprites));
    g->transform().setLocalEulerAngles({0, 0, static_cast<float>(i % 4) * 15.0f});
    auto* sr = g->addComponent<engine::SpriteRenderer>();
    sr->sprite = burger;
    sr->size = {kSide, kSide};
    sr->sortingLayer = engine::sortingLayers()[static_cast<size_t>(i % 5)];
    sr->sortingOrder = i % 3;
  }
  eng.step();  // rasterises once
  std::vector<engine::Scene*> scenes = eng.scenes();
  const bool still = state.range(0) != 0;
  std::vector<engine::GameObject*> sprites(scene.objects().begin() + 1, scene.objects().end());

  // The bare loop: the same picture rasterised at the same size, the same rectangles and turns.
  SDL_Renderer* sdl = r.sdl();
  const float ppu = static_cast<float>(r.gameHeight()) / 10.0f;
  const int px = static_cast<int>(kSide * ppu);
  SDL_RWops* rw = SDL_RWFromConstMem(burger->data.data(), static_cast<int>(burger->data.size()));
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, px, px);
  SDL_RWclose(rw);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, surf);
  SDL_FreeSurface(surf);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  struct Quad {
    SDL_FRect dst;
    double angle;
  };
  std::vector<Quad> quads;
  for (int i = 0; i < kSprites; ++i) {
    engine::Vec3 p = spread(i, kSprites);
    float cx = r.gameWidth() * 0.5f + p.x * ppu, cy = r.gameHeight() * 0.5f - p.y * ppu, side = kSide * ppu;
    quads.push_back({{cx - side / 2, cy - side / 2, side, side}, -static_cast<double>(i % 4) * 15.0});
  }

  double ours = 0, bare = 0;
  uint64_t calls0 = r.drawCalls(), rasters0 = r.rasterisations();
  int frame = 0;
  for (auto _ : state) {
    if (!still) {
      float hair = (++frame % 2) ? 0.001f : -0.001f;  // a twentieth of a pixel
      for (engine::GameObject* g : sprites) {
        engine::Vec3 p = g->transform().localPosition();
        g->transform().setLocalPosition({p.x + hair, p.y, p.z});
      }
    }
    auto t0 = Clock::now();
    r.drawFrame(scenes);
    SDL_RenderFlush(sdl);
    auto t1 = Clock::now();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Quad& q : quads) SDL_RenderCopyExF(sdl, tex, nullptr, &q.dst, q.angle, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(sdl);
    auto t2 = Clock::now();
    double a = std::chrono::duration<double>(t1 - t0).count(), b = std::chrono::duration<double>(t2 - t1).count();
    ours += a;
    bare += b;
    state.SetIterationTime(a);
  }
  SDL_DestroyTexture(tex);
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["bare_sdl_ms"] = bare / n * 1e3;
  state.counters["ratio"] = bare > 0 ? ours / bare : 0;
  state.counters["draw_calls"] = static_cast<double>(r.drawCalls() - calls0) / n;
  state.counters["rasterised"] = static_cast<double>(r.rasterisations() - rasters0);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Draw1000SpritesVsBareSdl)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A HUD's worth of texts, already in the text cache (scores, timers, prices).
void BM_Draw100Labels(benchmark::State& state) {
  engine::Engine eng(offscreen());
  engine::Renderer& r = eng.renderer();
  if (!r.sdl()) {
    state.SkipWithError("needs the offscreen renderer");
    return;
  }
  engine::Scene& scene = *eng.activeScene();
  addCamera(scene);
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* g = scene.createObject("L" + std::to_string(i));
    g->transform().setPosition(spread(i, 100));
    auto* l = g->addComponent<engine::Label>();
    l->text = "$" + std::to_string(i * 5);
    l->fontSize = 0.4f;
    l->outlineColor = {0, 0, 0, 1};
  }
  eng.step();
  std::vector<engine::Scene*> scenes = eng.scenes();
  uint64_t renders0 = r.textRenders();
  for (auto _ : state) {
    r.drawFrame(scenes);
    SDL_RenderFlush(r.sdl());
  }
  state.counters["text_renders"] = static_cast<double>(r.textRenders() - renders0);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Draw100Labels)->Unit(benchmark::kMicrosecond);

// One cache miss: a Twemoji picture rasterised at a typical on-screen size.
void BM_RasteriseEmoji(benchmark::State& state) {
  engine::Assets assets(COUNTERTOP_ASSETS);
  engine::Sprite burger = assets.sprite("food/burger");
  if (!burger) {
    state.SkipWithError("needs the staged food/burger picture");
    return;
  }
  for (auto _ : state) {
    SDL_RWops* rw = SDL_RWFromConstMem(burger->data.data(), static_cast<int>(burger->data.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 96, 96);
    SDL_RWclose(rw);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}
BENCHMARK(BM_RasteriseEmoji)->Unit(benchmark::kMicrosecond);

}  // namespace
