/*
 * Copies shares to the clipboard or records them, and passes checked links to the system. The
 * first use of shareSheet() picks a backend by whether the current engine draws, and keeps it in a
 * function-local static until the engine changes or another sheet is installed. Both backends here
 * deliver their result through post(), so the caller's completion does not run inside share().
 * Links take a separate path: openUrl checks the text first, then hands it to the replaceable
 * opener or to SDL.
 */
#include "platform/share_sheet.h"

#include <SDL.h>

#include <cstdio>

#include "engine/engine.h"
#include "platform/events.h"

namespace platform {

const char* shareResultName(ShareResult r) {
  switch (r) {
    case ShareResult::Unknown:
      return "Unknown";
    case ShareResult::Shared:
      return "Shared";
    case ShareResult::NotShared:
      return "NotShared";
  }
  return "Unknown";
}

// The subject is left out. Text "Hi" with link "L" gives "Hi", a line break, then "L"; with no
// text the link stands alone, without a leading break.
std::string ClipboardShareSheet::clipboardText(const ShareContent& c) {
  std::string out = c.text;
  if (!c.link.empty()) out += (out.empty() ? "" : "\n") + c.link;
  return out;
}

void ClipboardShareSheet::share(const ShareContent& content, ShareDone done) {
  bool ok = SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(clipboardText(content).c_str()) == 0;
  if (!ok) std::fprintf(stderr, "share: the clipboard is not available (%s)\n", SDL_GetError());
  post([done = std::move(done), ok] {
    if (done) done(ok ? ShareResult::Shared : ShareResult::NotShared, ok ? kClipboardApp : "");
  });
}

void TestShareSheet::share(const ShareContent& content, ShareDone done) {
  shared.push_back(content);
  // Result and app are copied now, so changing the script after this call does not alter a
  // completion already posted.
  ShareResult r = result;
  std::string app = r == ShareResult::Shared ? targetApp : "";
  post([done = std::move(done), r, app] {
    if (done) done(r, app);
  });
}

namespace {
struct ShareBackend {
  std::shared_ptr<ShareSheet> sheet;
  bool installed = false;
  const engine::Engine* madeFor = nullptr;
};
ShareBackend& shareBackend() {
  static ShareBackend b;
  return b;
}
std::function<void(const std::string&)>& urlOpener() {
  static std::function<void(const std::string&)> f;
  return f;
}
// A headless engine that renders offscreen still counts as drawing; no engine at all does not.
bool draws(const engine::Engine* e) { return e && (!e->config().headless || e->config().offscreen); }
}  // namespace

ShareSheet& shareSheet() {
  ShareBackend& b = shareBackend();
  const engine::Engine* e = engine::Engine::current();
  // An installed sheet is kept across engines, while a default one is rebuilt when the current
  // engine differs from the one it was made for.
  if (!b.installed && (!b.sheet || b.madeFor != e)) {
    if (draws(e)) {
      b.sheet = std::make_shared<ClipboardShareSheet>();
    } else {
      b.sheet = std::make_shared<TestShareSheet>();
    }
    b.madeFor = e;
  }
  return *b.sheet;
}

void installShareSheet(std::shared_ptr<ShareSheet> sheet) {
  ShareBackend& b = shareBackend();
  b.sheet = std::move(sheet);
  b.installed = true;
}

void resetShareSheet() { shareBackend() = ShareBackend{}; }

bool openUrl(const std::string& url) {
  auto starts = [&url](const char* p) { return url.rfind(p, 0) == 0; };
  bool allowed = starts("https://") || starts("http://") || starts("market://");
  for (char c : url) {
    // Refuses spaces, control characters and quotes. The cast keeps bytes of 0x80 and above from
    // comparing as negative where char is signed.
    if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\'' || c == '`') allowed = false;
  }
  if (!allowed) {
    std::fprintf(stderr, "links: refused to open '%s'\n", url.c_str());
    return false;
  }
  if (urlOpener()) {
    urlOpener()(url);
    return true;
  }
  const engine::Engine* e = engine::Engine::current();
  if (e && !e->config().headless) {
    if (SDL_OpenURL(url.c_str()) != 0)
      std::fprintf(stderr, "links: could not open %s (%s)\n", url.c_str(), SDL_GetError());
  } else {
    std::fprintf(stderr, "links: open %s\n", url.c_str());
  }
  // True means the link passed the check, even when SDL reported that it could not open it.
  return true;
}

void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener() = std::move(opener); }

}  // namespace platform
