#include "app/web_app.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "app/dump.h"
#include "app/pointer.h"
#include "engine/assets.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "levelplay/customer_controller.h"
#include "platform/absent_ads.h"
#include "platform/advertising.h"
#include "platform/events.h"
#include "platform/share_sheet.h"
#include "services/save_notice.h"
#include "tutorial/help_hand_controller.h"

// The page's side of each call: web/countertop.js sets Module.page before the game starts.
// clang-format off
EM_JS(int, web_lock_held, (), { return Module.page.lockHeld ? 1 : 0; });
EM_JS(void, web_written, (int flush), { Module.page.written(!!flush); });
EM_JS(int, web_late_offered, (const char* path), { return Module.page.lateOffered(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, web_late_fetch, (const char* path), { Module.page.fetchLate(UTF8ToString(path)); });
EM_JS(void, web_share, (int id, const char* subject, const char* text, const char* link), {
  Module.page.share(id, UTF8ToString(subject), UTF8ToString(text), UTF8ToString(link));
});
EM_JS(void, web_open_url, (const char* url), { Module.page.openUrl(UTF8ToString(url)); });
EM_JS(void, web_ended, (int code), { Module.page.ended(code); });
EM_JS(void, web_start_failed, (const char* message), { Module.page.startFailed(UTF8ToString(message)); });
EM_JS(void, web_save_in_use, (const char* message), { Module.page.saveInUse(UTF8ToString(message)); });
EM_JS(void, web_started, (), { Module.page.started(); });
EM_JS(double, web_now_ms, (), { return performance.now(); });
// clang-format on

namespace game::web {

namespace {

struct Page {
  engine::Engine* engine = nullptr;
  std::function<bool()> frame;
  bool visible = true;
  bool paused = false;  // portrait
  bool started = false;
  bool running = false;
  // The game's own work per frame (milliseconds), for the page's measurements.
  std::vector<float> frameMs;
  int nextShare = 1;
  std::map<int, platform::ShareDone> shares;
};

Page& page() {
  static Page p;
  return p;
}

// Through the Web Share API where the browser has it, else onto the clipboard; the page reports
// back with the result.
class WebShareSheet : public platform::ShareSheet {
 public:
  void share(const platform::ShareContent& c, platform::ShareDone done) override {
    int id = page().nextShare++;
    page().shares[id] = std::move(done);
    web_share(id, c.subject.c_str(), c.text.c_str(), c.link.c_str());
  }
};

// What the page does meanwhile stands still: no input reaches the game, no time passes for it.
void dropEvents() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void frameThunk() {
  Page& p = page();
  if (!p.running || !p.engine) return;
  engine::Engine& e = *p.engine;
  if (!p.visible || p.paused || !e.assets().languageReady(e.i18n().language())) {
    dropEvents();
    return;
  }
  const double start = web_now_ms();
  bool more = false;
  try {
    more = p.frame();
  } catch (const std::exception& ex) {
    // A scene refused later in the run ends it, as in a window; the page says why.
    std::fprintf(stderr, "%s\n", ex.what());
    e.prefs().flush();
    startFailed(ex.what());
  }
  if (p.frameMs.size() < 100000) p.frameMs.push_back(static_cast<float>(web_now_ms() - start));
  if (!p.started) {
    p.started = true;
    web_started();
  }
  if (!more) {
    p.running = false;
    emscripten_cancel_main_loop();
  }
}

// Where an object is on the page, in CSS pixels from the canvas' top left.
bool cssPoint(engine::Engine& e, engine::Vec2 game, double& x, double& y) {
  engine::Renderer& r = e.renderer();
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(r.window(), &winW, &winH);
  SDL_GetRendererOutputSize(r.sdl(), &outW, &outH);
  if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0) return false;
  double sx = static_cast<double>(outW) / winW, sy = static_cast<double>(outH) / winH;
  x = (game.x + r.gameX()) / sx;
  y = (r.gameHeight() - game.y + r.gameY()) / sy;
  return true;
}

std::string point(engine::Engine& e, engine::Vec2 game) {
  double x = 0, y = 0;
  if (!cssPoint(e, game, x, y)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", x, y);
  return buf;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

// Answers the page's tests and measurements; read-only.
std::string probe(const std::string& q) {
  Page& p = page();
  if (!p.engine) return "{\"ready\":false}";
  engine::Engine& e = *p.engine;
  PointerDriver d(e);
  auto arg = [&](const char* verb) { return q.substr(std::string(verb).size()); };
  if (q == "scene") {
    std::ostringstream o;
    o << "{\"ready\":true,\"scene\":" << quoted(e.activeScene() ? e.activeScene()->name() : "")
      << ",\"frame\":" << e.clock().frame << ",\"language\":" << quoted(e.i18n().language())
      << ",\"paused\":" << (p.paused || !p.visible ? "true" : "false") << "}";
    return o.str();
  }
  if (q.rfind("where:", 0) == 0) {
    engine::GameObject* g = d.find(arg("where:"));
    if (!g) return "{\"found\":false}";
    std::string at = "null";
    try {
      at = point(e, d.objectScreen(arg("where:")));
    } catch (const std::exception&) {
    }
    return std::string("{\"found\":true,\"active\":") + (g->activeInHierarchy() ? "true" : "false") + ",\"at\":" + at +
           "}";
  }
  if (q.rfind("text:", 0) == 0) {
    engine::GameObject* g = d.find(arg("text:"));
    auto* l = g ? g->getComponent<engine::Label>() : nullptr;
    return l ? "{\"text\":" + quoted(l->text) + "}" : "{\"text\":null}";
  }
  if (q == "hand") {
    engine::GameObject* h = d.find("HelpHand");
    auto* hand = h ? h->getComponent<HelpHandController>() : nullptr;
    auto* sprite = h ? h->getComponent<engine::SpriteRenderer>() : nullptr;
    engine::Vec3 from, to;
    bool shown = hand && h->activeInHierarchy() && sprite && sprite->enabled() && hand->fingertipPath(from, to);
    if (!shown) return "{\"shown\":false}";
    return "{\"shown\":true,\"from\":" + point(e, d.worldToScreen(from)) + ",\"to\":" + point(e, d.worldToScreen(to)) +
           "}";
  }
  if (q == "customers") {
    std::string out = "[";
    for (engine::GameObject* c : engine::findAllWithTag("customer")) {
      auto* cc = c->getComponent<CustomerController>();
      if (!cc) continue;
      if (out.size() > 1) out += ",";
      out += std::string("{\"ready\":") + (cc->isAbleToRecieve ? "true" : "false") +
             ",\"seat\":" + std::to_string(cc->mySeat) +
             ",\"at\":" + point(e, d.worldToScreen(c->transform().position())) + "}";
    }
    return out + "]";
  }
  if (q == "prefs") return dumpPrefsJson(e.prefs());
  if (q == "dump") return dumpSceneJson(e);
  if (q == "notice") return std::string("{\"shown\":") + (saveNoticeOnScreen() ? "true" : "false") + "}";
  if (q.rfind("font:", 0) == 0) {
    engine::Font f = e.assets().fontForLanguage(arg("font:"));
    if (!f) return "{\"path\":null}";
    return "{\"path\":" + quoted(f->path) + ",\"pending\":" + (f->pending ? "true" : "false") + "}";
  }
  if (q == "frametimes") {
    std::string out = "[";
    for (size_t i = 0; i < p.frameMs.size(); ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s%.3f", i ? "," : "", p.frameMs[i]);
      out += buf;
    }
    p.frameMs.clear();
    return out + "]";
  }
  return "{\"error\":\"unknown question\"}";
}

// The page holds the browser's lock on the save (Web Locks, else a BroadcastChannel) before the
// game starts; a second tab of the game never gets it.
class PageLock : public engine::SaveLock {
 public:
  void hold(const std::string& path) override {
    if (!web_lock_held()) throw engine::SaveInUse("the game is open in another tab with the save " + path);
  }
};

}  // namespace

void installBackends() {
  engine::SavePlatform save;
  save.makeLock = [] { return std::unique_ptr<engine::SaveLock>(new PageLock); };
  save.persisted = [](const std::string&) { web_written(0); };
  save.journalMode = "TRUNCATE";
  engine::setSavePlatform(std::move(save));
  platform::installShareSheet(std::make_shared<WebShareSheet>());
  platform::setUrlOpener([](const std::string& url) { web_open_url(url.c_str()); });
  platform::installAdNetworks(platform::makeAbsentAdNetwork(), platform::makeAbsentFallbackNetwork());
}

void startFrames(engine::Engine& e, std::function<bool()> frame) {
  Page& p = page();
  p.engine = &e;
  p.frame = std::move(frame);
  p.running = true;
  // What the opening did to the files (a damaged save moved aside, the good copy put back) is
  // copied back now, not at the first commit.
  web_written(1);
  // The first frame waits for the language's face like any other.
  emscripten_set_main_loop(frameThunk, 0, 0);
}

void ended(int code) { web_ended(code); }
void startFailed(const std::string& message) { web_start_failed(message.c_str()); }
void saveInUse(const std::string& message) { web_save_in_use(message.c_str()); }

engine::LateFiles lateFiles() {
  engine::LateFiles late;
  late.offered = [](const std::string& rel) { return web_late_offered(rel.c_str()) != 0; };
  late.fetch = [](const std::string& rel) { web_late_fetch(rel.c_str()); };
  return late;
}

}  // namespace game::web

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* countertop_probe(const char* question) {
  static std::string answer;
  answer = game::web::probe(question ? question : "");
  return answer.c_str();
}

// The page was hidden (another tab, the home screen, the phone locked) or shown again: as a
// phone app going to the background and coming back. The save is written now: a hidden page
// may be ended without another word.
EMSCRIPTEN_KEEPALIVE void countertop_page_visible(int visible) {
  game::web::Page& p = game::web::page();
  if (!p.engine || p.visible == (visible != 0)) return;
  p.visible = visible != 0;
  SDL_PauseAudio(p.visible ? 0 : 1);
  p.engine->setApplicationPaused(!p.visible);
}

// Portrait: the page shows its overlay and the game stands still.
EMSCRIPTEN_KEEPALIVE void countertop_set_paused(int paused) { game::web::page().paused = paused != 0; }

EMSCRIPTEN_KEEPALIVE void countertop_pack_arrived(const char* path) {
  game::web::Page& p = game::web::page();
  if (!p.engine || !path) return;
  try {
    p.engine->assets().lateFileArrived(path);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s\n", ex.what());
    game::web::startFailed(ex.what());
    p.running = false;
    emscripten_cancel_main_loop();
  }
}

EMSCRIPTEN_KEEPALIVE void countertop_share_done(int id, int shared, const char* app) {
  auto& shares = game::web::page().shares;
  auto it = shares.find(id);
  if (it == shares.end()) return;
  platform::ShareDone done = std::move(it->second);
  shares.erase(it);
  std::string target = app ? app : "";
  // As every SDK callback: on the main thread, in a frame.
  platform::post([done = std::move(done), shared, target] {
    if (done) done(shared ? platform::ShareResult::Shared : platform::ShareResult::NotShared, target);
  });
}
}
