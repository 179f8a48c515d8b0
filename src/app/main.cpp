// countertop: the game in a window, or scripted and headless for tests and bug reports.

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/dump.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/pacing.h"
#include "app/pointer.h"
#include "app/registry.h"
#include "core/catalogue.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "frontend/device_language.h"
#include "platform/advertising.h"
#include "services/save_notice.h"
#include "services/settings.h"
#ifdef __EMSCRIPTEN__
#include "app/web_app.h"
#endif

namespace {

// Set by SIGTERM / SIGINT: the frame loop ends after the frame under way, and the game quits as
// a player's quit does (the save flushed), instead of dying mid-write or running on.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }

void installStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  // SDL would turn them into a quit event, which a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

std::string defaultAssets() {
  if (char* base = SDL_GetBasePath()) {
    std::string dir = std::string(base) + "assets";
    SDL_free(base);
    std::string probe;
    try {
      if (engine::readWholeFile(dir + "/i18n/texts.csv", probe)) return dir;
    } catch (const std::exception&) {
      return dir;  // there, and refused with its name when it is read
    }
  }
  return "assets";
}

// The message for a second copy of the game, in the device's language.
std::string saveInUseText(const std::string& assetsDir) {
  engine::Localization texts;
  std::string csv;
  try {
    if (engine::readWholeFile(assetsDir + "/i18n/texts.csv", csv)) texts.loadCsv(csv, assetsDir + "/i18n/texts.csv");
  } catch (const std::exception&) {
  }
  texts.setLanguage(frontend::languageCodeForName(frontend::deviceLanguageName()));
  std::string t = texts.text("Save.InUse");
  return t == "Save.InUse" ? "Countertop is already running. Close the other window to play here." : t;
}

std::string defaultPrefsPath() {
  if (char* p = SDL_GetPrefPath("Countertop", "countertop")) {
    std::string path = std::string(p) + "progress.sqlite";
    SDL_free(p);
    return path;
  }
  return "progress.sqlite";
}

// The most this process has held in memory (Linux and Android: VmHWM); -1 when unknown. The
// kernel's own figure for a child counts what its parent held before the exec.
long peakResidentKb() {
  long kb = -1;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb;
}

std::string keyName(SDL_Keycode k) {
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return "escape";
  std::string n = SDL_GetKeyName(k);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

// Window pixel -> game-area screen point (origin bottom left).
engine::Vec2 toGame(engine::Engine& e, float wx, float wy) {
  engine::Renderer& r = e.renderer();
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(r.window(), &winW, &winH);
  SDL_GetRendererOutputSize(r.sdl(), &outW, &outH);
  float sx = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
  float sy = winH > 0 ? static_cast<float>(outH) / static_cast<float>(winH) : 1;
  float ox = wx * sx - static_cast<float>(r.gameX());
  float oy = wy * sy - static_cast<float>(r.gameY());
  return {ox, static_cast<float>(r.gameHeight()) - oy};
}

void handleEvent(engine::Engine& e, const SDL_Event& ev) {
  engine::InputState& in = e.input();
  switch (ev.type) {
    case SDL_QUIT:
      e.quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT)
        in.pointerDown(toGame(e, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT)
        in.pointerUp(toGame(e, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      break;
    case SDL_MOUSEMOTION:
      in.pointerMove(toGame(e, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(e.renderer().window(), &w, &h);
      engine::Vec2 p = toGame(e, ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h));
      int id = static_cast<int>(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) in.touchDown(id, p);
      if (ev.type == SDL_FINGERMOTION) in.touchMove(id, p);
      if (ev.type == SDL_FINGERUP) in.touchUp(id, p);
      break;
    }
    case SDL_KEYDOWN:
      if (ev.key.repeat) break;
      if (ev.key.keysym.sym == SDLK_F11) {
        SDL_Window* win = e.renderer().window();
        bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
      }
      in.keyDown(keyName(ev.key.keysym.sym));
      break;
    case SDL_KEYUP:
      in.keyUp(keyName(ev.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(e.renderer().sdl(), &w, &h);
        e.renderer().resize(w, h);
        e.setScreenSize(e.renderer().gameWidth(), e.renderer().gameHeight());
      } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        e.setApplicationPaused(true);
      } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
        e.setApplicationPaused(false);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      e.prefs().flush();
      e.setApplicationPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      e.setApplicationPaused(false);
      break;
    case SDL_APP_TERMINATING:
      e.prefs().flush();
      break;
    default:
      break;
  }
}

// A start refused (a data file with an error, a save that cannot be opened): one line on the
// standard error, and in the browser the same line on the page instead of a blank canvas.
int refusedStart(const std::string& line) {
  std::cerr << line << "\n";
#ifdef __EMSCRIPTEN__
  game::web::startFailed(line);
#endif
  return 1;
}

// One run of the game: the engine, the pointer the input script drives, the frame count and the
// figures of its frames (--frame-stats).
struct Run {
  Run(const game::Options& opts, std::unique_ptr<engine::Engine> eng, std::unique_ptr<game::InputScript> s)
      : o(opts), e(std::move(eng)), driver(*e), script(std::move(s)) {}
  engine::Engine& engine() { return *e; }
  game::Options o;
  std::unique_ptr<engine::Engine> e;
  game::PointerDriver driver;
  std::unique_ptr<game::InputScript> script;
  long long frame = 0;
  game::FrameStats stats;
};

// One frame of the game, the same in a window, headless and in the browser: the window's events,
// the input script, an engine step (update and draw) and the save's watch. False once the run is
// over (nothing of this frame is shown then). The desktop loop paces the present that follows; the
// browser's animation frames present at once.
bool advanceFrame(Run& r) {
  const game::Options& o = r.o;
  engine::Engine& e = *r.e;
  if (e.quitRequested() || g_stopSignal || (o.frames >= 0 && r.frame >= o.frames)) return false;
  if (!o.headless) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handleEvent(e, ev);
    if (e.quitRequested()) return false;
  }
  ++r.frame;
  if (r.script) r.script->apply(static_cast<uint64_t>(r.frame), r.driver);
  e.step();
  watchSave(e);
  return true;
}

void presentFrame(Run& r) {
  const game::Options& o = r.o;
  if (!o.headless) {
    // The shot is taken from the last frame, before presenting (a presented buffer is undefined).
    const bool last = o.frames >= 0 && r.frame >= o.frames;
    if (!last || o.screenshot.empty()) r.e->renderer().present();
  }
  if (o.markFirstFrame && r.frame == 1) {
    std::fputs("first frame\n", stdout);
    std::fflush(stdout);
  }
}

#ifndef __EMSCRIPTEN__
// How long the display takes to refresh when presents wait for it (vsync); zero otherwise.
std::chrono::microseconds refreshPeriod(engine::Renderer& r) {
  SDL_RendererInfo info{};
  if (!r.sdl() || SDL_GetRendererInfo(r.sdl(), &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return {};
  SDL_DisplayMode mode{};
  int display = r.window() ? SDL_GetWindowDisplayIndex(r.window()) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return {};
  return std::chrono::microseconds(1000000 / mode.refresh_rate);
}
#endif

// After the last frame: the screenshot, the save written, what was asked to be printed.
int finishRun(Run& r) {
  const game::Options& o = r.o;
  engine::Engine& e = *r.e;
  if (o.frameStats) {
    std::printf("%s; pictures a frame asked for %llu\n", r.stats.report().c_str(),
                static_cast<unsigned long long>(e.renderer().picturesDemanded()));
  }
  int rc = 0;
  if (!o.screenshot.empty()) {
    if (!e.renderer().saveScreenshot(o.screenshot)) {
      std::cerr << "countertop: could not write " << o.screenshot << "\n";
      rc = 1;
    }
  }
  e.prefs().flush();
  if (g_stopSignal) rc = 128 + g_stopSignal;
  if (o.markFirstFrame) {
    std::printf("peak memory %ld kB\n", peakResidentKb());
    // What the renderer's own textures came to, the biggest part the game controls.
    engine::Renderer::TextureBytes t = e.renderer().peakTextureBytes();
    std::printf("peak textures %zu kB (sprites %zu, texts %zu, still runs %zu)\n", t.all >> 10, t.sprites >> 10,
                t.texts >> 10, t.runs >> 10);
  }
  if (o.dumpPrefs) std::cout << game::dumpPrefsJson(e.prefs()) << "\n";
  if (o.dumpScene) std::cout << game::dumpSceneJson(e) << "\n";
  return rc;
}

int run(const game::Options& o) {
  engine::EngineConfig cfg;
  cfg.assetsDir = o.assets.empty() ? defaultAssets() : o.assets;
  cfg.headless = o.headless;
  cfg.offscreen = o.headless && !o.screenshot.empty();
  cfg.fixedDt = o.fixedDt ? *o.fixedDt : (o.headless ? 0.02f : 0.0f);
  cfg.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  cfg.prefsPath = o.prefs.empty() ? defaultPrefsPath() : o.prefs;
  cfg.width = o.sizeGiven || !o.headless ? o.width : 854;
  cfg.height = o.sizeGiven || !o.headless ? o.height : 480;
  // A screenshot run is a picture, not a play session: no sound device.
  cfg.audio = !o.headless && o.screenshot.empty();
  // In real time the next scene loads while the current one plays; a replay loads in one frame.
  cfg.backgroundLoads = !o.headless && !o.fixedDt;
  cfg.spriteCacheBytes = static_cast<size_t>(o.spriteCacheMiB) << 20;
  cfg.firstScene = o.scene;

  cfg.strictAssets = true;
#ifdef __EMSCRIPTEN__
  game::web::installBackends();
  cfg.lateFiles = game::web::lateFiles();
#endif

  game::registerAllComponents();
  platform::setDefaultAdverts(o.simulatedAdverts ? platform::DefaultAdverts::Simulated
                                                 : platform::DefaultAdverts::None);
  std::unique_ptr<engine::Engine> eng;
  try {
    eng = std::make_unique<engine::Engine>(cfg);
    Settings::current();  // the account values are read now, so that a mistake in them stops the start
  } catch (const engine::SaveInUse& ex) {
    std::cerr << "countertop: " << ex.what() << "\n";
#ifdef __EMSCRIPTEN__
    game::web::saveInUse(saveInUseText(cfg.assetsDir));
    return 1;
#endif
    if (!o.headless) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Countertop", saveInUseText(cfg.assetsDir).c_str(), nullptr);
    }
    return 1;
  } catch (const engine::LoadError& ex) {
    return refusedStart(ex.what());
  } catch (const std::exception& ex) {
    return refusedStart(std::string("countertop: ") + ex.what());
  }
  engine::Engine& e = *eng;
  // A broken theme catalogue is refused before anything plays, as a broken scene is.
  core::Catalogue::all();

  // The values were range-checked with the command line.
  for (const auto& w : o.prefWrites) {
    if (w.kind == "int") e.prefs().setInt(w.key, static_cast<int>(std::stoll(w.value)));
    if (w.kind == "float") e.prefs().setFloat(w.key, std::stof(w.value));
    if (w.kind == "string") e.prefs().setString(w.key, w.value);
  }
  if (o.theme || o.level) game::selectLevel(o.theme ? o.theme : 1, o.level ? o.level : 1);

  std::unique_ptr<game::InputScript> script;
  if (!o.input.empty()) {
    std::string text;
    if (!engine::readWholeFile(o.input, text)) {
      std::cerr << "countertop: cannot read input script " << o.input << "\n";
      return 1;
    }
    script = std::make_unique<game::InputScript>(game::InputScript::parse(text, o.input));
  }

  e.loadSceneNow(o.scene);
  auto run = std::make_shared<Run>(o, std::move(eng), std::move(script));
#ifdef __EMSCRIPTEN__
  // The browser calls the frame from its own loop (requestAnimationFrame); this never returns.
  game::web::startFrames(run->engine(), [run] {
    if (advanceFrame(*run)) {
      presentFrame(*run);
      return true;
    }
    game::web::ended(finishRun(*run));
    return false;
  });
  return 0;
#else
  using clock = std::chrono::steady_clock;
  game::FramePacer pacer;
  if (!o.headless) pacer.setRefresh(refreshPeriod(e.renderer()));
  clock::time_point lastPresent{};
  while (true) {
    const auto start = clock::now();
    const bool loading = e.loadInProgress();
    const engine::Renderer& rd = e.renderer();
    const uint64_t runs0 = rd.layerCompositions(), patches0 = rd.layerRepaints(), texts0 = rd.textRenders(),
                   pictures0 = rd.rasterisations();
    if (!advanceFrame(*run)) break;
    const auto workEnd = clock::now();
    double gapMs = 0, presentMs = -1;
    clock::time_point presenting{};
    if (!o.headless) {
      const int fps = e.clock().targetFps > 0 ? e.clock().targetFps : 60;
      std::this_thread::sleep_until(pacer.wakeFor(pacer.deadline(start, fps)));
      presenting = clock::now();
    }
    presentFrame(*run);
    if (!o.headless) {
      const auto shown = clock::now();
      presentMs = std::chrono::duration<double, std::milli>(shown - presenting).count();
      if (lastPresent != clock::time_point{})
        gapMs = std::chrono::duration<double, std::milli>(shown - lastPresent).count();
      lastPresent = shown;
    }
    if (o.frameStats) {
      // What the renderer did in the frame, to tell its slow frames apart.
      unsigned did = (rd.layerCompositions() != runs0 ? game::FrameStats::MadeRun : 0u) |
                     (rd.layerRepaints() != patches0 ? game::FrameStats::RedrewPatch : 0u) |
                     (rd.textRenders() != texts0 ? game::FrameStats::MadeText : 0u) |
                     (rd.rasterisations() != pictures0 ? game::FrameStats::TookPicture : 0u);
      run->stats.frame(std::chrono::duration<double, std::milli>(workEnd - start).count(), gapMs,
                       loading || e.loadInProgress(), did, presentMs);
    }
  }
  return finishRun(*run);
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Big blocks (pictures, textures a software GPU keeps in memory) straight from the system and
  // back to it when freed. Left to itself glibc raises this threshold after the first such block
  // is freed and serves the next ones from its heap, which then keeps what a freed texture held.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The loader threads share two heaps rather than keep one each: what one of them freed after
  // a scene's pictures is there for the next, not held by a thread that may not run again.
  mallopt(M_ARENA_MAX, 2);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  game::Options o;
  std::string err;
  if (!game::parseOptions(args, o, err) || !game::checkOptionPaths(o, err)) {
    std::cerr << "countertop: " << err << "\n" << game::usageLine() << "\n";
    return 2;
  }
  installStopSignals();
  try {
    return run(o);
  } catch (const engine::LoadError& ex) {
    return refusedStart(ex.what());
  } catch (const std::exception& ex) {
    return refusedStart(std::string("countertop: ") + ex.what());
  }
}
