#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <numbers>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/scene.h"

namespace engine {

const std::vector<std::string>& sortingLayers() {
  if (Engine* e = Engine::current()) return e->assets().sortingLayers();
  static const std::vector<std::string> fallback = {"Default"};
  return fallback;
}

int sortingLayerIndex(const std::string& name) {
  const auto& v = sortingLayers();
  auto it = std::find(v.begin(), v.end(), name);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void checkSortingLayer(const std::string& name, const YAML::Node& at, LoadContext& ctx) {
  // The layers of the asset folder being loaded from, which need not be the running engine's.
  const auto& layers = ctx.assets() ? ctx.assets()->sortingLayers() : sortingLayers();
  if (std::find(layers.begin(), layers.end(), name) != layers.end()) return;
  std::string all;
  for (const auto& l : layers) all += (all.empty() ? "" : ", ") + l;
  ctx.fail(at, ctx.fieldPath, "unknown sorting layer '" + name + "' (one of " + all + ")");
}

void checkAlignment(const std::string& name, const YAML::Node& at, LoadContext& ctx) {
  if (name == "left" || name == "center" || name == "right") return;
  ctx.fail(at, ctx.fieldPath, "unknown alignment '" + name + "' (left, center or right)");
}

Vec2 SpriteRenderer::worldSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (!sprite) return size;
  float w = sprite->worldWidth(), h = sprite->worldHeight();
  // One side given: the other follows the picture's proportions.
  if (size.x > 0) return {size.x, size.x * h / w};
  if (size.y > 0) return {size.y * w / h, size.y};
  return {w, h};
}

void SpriteRenderer::draw(Renderer& r, const Camera& cam) {
  if (!sprite) return;
  r.drawSprite(cam, *sprite, transform().worldMatrix(), worldSize(), color, flipX, flipY, textureOffset);
}

void Label::draw(Renderer& r, const Camera& cam) {
  if (text.empty()) return;
  r.drawText(cam, *this, transform().worldMatrix());
}

namespace {

struct Tex {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
};

// A sprite picture at one rasterisation size (PNG: size 0).
struct SpriteKey {
  const SpriteAsset* sprite;
  int size;
  bool operator==(const SpriteKey&) const = default;
};
struct SpriteKeyHash {
  size_t operator()(const SpriteKey& k) const {
    return std::hash<const void*>()(k.sprite) ^ (std::hash<int>()(k.size) * 0x9e3779b97f4a7c15ull);
  }
};

// Least-recently-used textures, bounded by their pixel bytes.
template <class Key, class Hash = std::hash<Key>>
class TextureLru {
 public:
  explicit TextureLru(size_t budget) : budget_(budget) {}
  ~TextureLru() { clear(); }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;
  Tex* get(const Key& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->tex;
  }
  Tex* put(const Key& key, Tex t) {
    size_t bytes = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
    order_.push_front(Entry{key, t, bytes});
    map_[key] = order_.begin();
    bytes_ += bytes;
    evict();
    return &order_.front().tex;
  }
  size_t size() const { return order_.size(); }
  // The newest entry always stays, even when it alone is over budget.
  void evict() {
    while (bytes_ > budget_ && order_.size() > 1) {
      Entry& e = order_.back();
      bytes_ -= e.bytes;
      SDL_DestroyTexture(e.tex.tex);
      map_.erase(e.key);
      order_.pop_back();
    }
  }
  void setBudget(size_t bytes) {
    budget_ = bytes;
    evict();
  }
  void clear() {
    for (auto& e : order_) SDL_DestroyTexture(e.tex.tex);
    order_.clear();
    map_.clear();
    bytes_ = 0;
  }

 private:
  struct Entry {
    Key key;
    Tex tex;
    size_t bytes;
  };
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> map_;
  size_t bytes_ = 0, budget_;
};

// Rasterisation size buckets: within about 1/8 of the drawn size, so an object growing in a
// tween re-rasterises a handful of times, not every frame.
int sizeBucket(float px) {
  int n = static_cast<int>(std::ceil(px));
  if (n <= 16) return 16;
  int pow = 1;
  while (pow * 2 <= n) pow *= 2;
  int step = std::max(16, pow / 8);
  return (n + step - 1) / step * step;
}

// Text sizes: exact while small (crisp), then in steps of about 1/8 (drawn a little smaller),
// so a label growing in a tween renders a dozen times rather than at every pixel size.
int textBucket(float px) {
  int n = static_cast<int>(std::ceil(px - 0.25f));
  if (n <= 24) return std::max(2, n);
  int pow = 1;
  while (pow * 2 <= n) pow *= 2;
  int step = std::max(2, pow / 8);
  return (n + step - 1) / step * step;
}

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// One axis of a wrapped texture offset: up to two pieces, each a source span [src, src+len)
// in texels shown on [disp, disp+dlen) of the unit rectangle.
struct Span {
  int src, len;
  float disp, dlen;
};

int wrapSpans(float shift, int texels, Span out[2]) {
  shift -= std::floor(shift);
  int cut = static_cast<int>(std::lround(shift * static_cast<float>(texels)));
  if (cut <= 0 || cut >= texels) {
    out[0] = {0, texels, 0, 1};
    return 1;
  }
  float first = static_cast<float>(texels - cut) / static_cast<float>(texels);
  out[0] = {cut, texels - cut, 0, first};
  out[1] = {0, cut, first, 1 - first};
  return 2;
}

}  // namespace

struct Renderer::Impl {
  TextureLru<SpriteKey, SpriteKeyHash> sprites{128u << 20};
  TextureLru<std::string> texts{32u << 20};
  std::unordered_set<SpriteKey, SpriteKeyHash> broken;  // pictures that failed to decode: reported once
  std::unordered_map<std::string, TTF_Font*> fonts;
  std::unordered_map<std::string, float> ptPerPixel;  // point size per pixel of line height
  uint64_t rasters = 0, textRenders = 0;
  bool ttf = false;
  std::unordered_set<std::string> unknownLayers;  // set at run time by game code: warned once

  struct Item {
    Drawable* d;
    const std::string* objLayer;
    int layer, order;
    float z;
    size_t seq;
  };
  std::vector<Item> items;

  // The camera being drawn and its mapping.
  const Camera* viewCam = nullptr;
  float camX = 0, camY = 0, ppu = 48;

  ~Impl() {
    sprites.clear();
    texts.clear();
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
  }
};

Renderer::Renderer(Backend b, int width, int height, bool vsync) : impl_(std::make_unique<Impl>()), backend_(b) {
  resize(width, height);
  if (b == Backend::Null) return;
  // The destructor does not run for a constructor that throws: undo by hand.
  auto fail = [this](const std::string& what) {
    std::string msg = what + ": " + SDL_GetError();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
    if (impl_->ttf) TTF_Quit();
    throw std::runtime_error(msg);
  };
  impl_->ttf = TTF_Init() == 0;
  if (!impl_->ttf) SDL_LogError(SDL_LOG_CATEGORY_RENDER, "no text: %s", TTF_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (b == Backend::Window) {
    window_ = SDL_CreateWindow("Countertop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) fail("cannot open a window");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdl_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) fail("cannot create a renderer");
    int ow = width, oh = height;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    resize(ow, oh);
  } else {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) fail("cannot create the offscreen surface");
    surface_ = s;
    sdl_ = SDL_CreateSoftwareRenderer(s);
    if (!sdl_) fail("cannot create the offscreen renderer");
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  bool ttf = impl_->ttf;
  impl_.reset();  // textures and fonts first, while their renderer and TTF still live
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
  if (ttf) TTF_Quit();
}

void Renderer::resize(int outW, int outH) {
  outW_ = std::max(1, outW);
  outH_ = std::max(1, outH);
  const float aspect = Camera::kAspect;
  if (static_cast<float>(outW_) / static_cast<float>(outH_) > aspect) {
    gameH_ = outH_;
    gameW_ = std::min(outW_, static_cast<int>(std::lround(static_cast<float>(outH_) * aspect)));
  } else {
    gameW_ = outW_;
    gameH_ = std::min(outH_, static_cast<int>(std::lround(static_cast<float>(outW_) / aspect)));
  }
  // An output within half a percent of the game's shape (1280x720, 1920x1080) is used whole
  // rather than losing a pixel row to the letterbox.
  if (outW_ - gameW_ <= outW_ / 200 && outH_ - gameH_ <= outH_ / 200) {
    gameW_ = outW_;
    gameH_ = outH_;
  }
  gameX_ = (outW_ - gameW_) / 2;
  gameY_ = (outH_ - gameH_) / 2;
}

void Renderer::toOutput(float sx, float sy, float& ox, float& oy) const {
  ox = static_cast<float>(gameX_) + sx;
  oy = static_cast<float>(gameY_) + static_cast<float>(gameH_) - sy;
}

size_t Renderer::textureCacheSize() const { return impl_->sprites.size() + impl_->texts.size(); }
void Renderer::setSpriteCacheBudget(size_t bytes) { impl_->sprites.setBudget(bytes); }
uint64_t Renderer::rasterisations() const { return impl_->rasters; }
uint64_t Renderer::textRenders() const { return impl_->textRenders; }

void Renderer::drawFrame(const std::vector<Scene*>& scenes) {
  if (!sdl_) return;
  Impl& im = *impl_;
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);

  // Every active drawable once, sorted; each camera then draws the ones on its layers.
  im.items.clear();
  std::vector<Camera*> cams;
  size_t seq = 0;
  const int defaultLayer = sortingLayerIndex("Default");
  for (Scene* s : scenes) {
    if (!s) continue;
    for (GameObject* g : s->objects()) {
      if (g->destroyRequested() || !g->activeInHierarchy()) continue;
      bool positioned = false;
      float z = 0;
      for (const auto& c : g->components()) {
        if (!c->enabled()) continue;
        if (auto* d = dynamic_cast<Drawable*>(c.get())) {
          if (!positioned) {
            z = g->transform().position().z;
            positioned = true;
          }
          int layer = sortingLayerIndex(d->sortingLayer);
          if (layer < 0 && im.unknownLayers.insert(d->sortingLayer).second) {
            SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "%s: unknown sorting layer '%s', drawn on Default", g->name().c_str(),
                        d->sortingLayer.c_str());
          }
          im.items.push_back({d, &g->layer(), layer < 0 ? defaultLayer : layer, d->sortingOrder, z, seq++});
        } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
          cams.push_back(cam);
        }
      }
    }
  }
  std::sort(im.items.begin(), im.items.end(), [](const Impl::Item& a, const Impl::Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  SDL_Rect game{gameX_, gameY_, gameW_, gameH_};
  for (Camera* cam : cams) {
    SDL_RenderSetClipRect(sdl_, &game);
    if (cam->clear) {
      const Color& bg = cam->backgroundColor;
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
      SDL_RenderFillRect(sdl_, &game);
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    Vec3 p = cam->transform().position();
    im.viewCam = cam;
    im.camX = p.x;
    im.camY = p.y;
    im.ppu = static_cast<float>(gameH_) / (2.0f * std::max(1e-4f, cam->orthographicSize));
    for (const auto& it : im.items) {
      if (cam->rendersLayer(*it.objLayer)) it.d->draw(*this, *cam);
    }
  }
  im.viewCam = nullptr;
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::present() {
  if (!sdl_) return;
  if (backend_ == Backend::Window) {
    SDL_RenderPresent(sdl_);
  } else {
    SDL_RenderFlush(sdl_);
  }
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
  if (!sdl_) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, gameW_, gameH_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_Rect r{gameX_, gameY_, gameW_, gameH_};
  bool ok = SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, pngPath.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

namespace {

// Camera mapping for drawables called outside drawFrame (tests, tools).
void ensureView(const Camera& cam, const Camera*& viewCam, float& cx, float& cy, float& ppu, int gameH) {
  if (viewCam == &cam) return;
  Vec3 p = cam.transform().position();
  cx = p.x;
  cy = p.y;
  ppu = static_cast<float>(gameH) / (2.0f * std::max(1e-4f, cam.orthographicSize));
  viewCam = &cam;
}

}  // namespace

void Renderer::drawSprite(const Camera& cam, SpriteAsset& sprite, const Mat4& world, Vec2 worldSize, Color color,
                          bool flipX, bool flipY, Vec2 textureOffset) {
  if (!sdl_ || color.a <= 0) return;
  Impl& im = *impl_;
  ensureView(cam, im.viewCam, im.camX, im.camY, im.ppu, gameH_);
  Vec3 c = world.point({0, 0, 0});
  Vec3 ax = world.vector({worldSize.x, 0, 0});
  Vec3 ay = world.vector({0, worldSize.y, 0});
  float pw = std::hypot(ax.x, ax.y) * im.ppu, ph = std::hypot(ay.x, ay.y) * im.ppu;
  if (pw < 0.25f || ph < 0.25f) return;
  float angle = std::atan2(ax.y, ax.x);
  // A mirrored transform (one negative scale) shows the picture flipped about its x axis once
  // the rotation has turned the x axis round.
  bool mirrored = ax.x * ay.y - ax.y * ay.x < 0;
  bool fh = flipX, fv = flipY != mirrored;

  Tex* t = nullptr;
  SpriteKey key{&sprite, 0};
  // A picture decoded once per cache key; one that cannot be is reported once and skipped.
  auto decode = [&](auto load, const char* what) {
    t = im.sprites.get(key);
    if (t || im.broken.count(key)) return;
    SDL_RWops* rwops = SDL_RWFromConstMem(sprite.data.data(), static_cast<int>(sprite.data.size()));
    SDL_Surface* surf = rwops ? load(rwops) : nullptr;
    if (surf) {
      SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl_, surf);
      if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        t = im.sprites.put(key, Tex{tex, surf->w, surf->h});
        ++im.rasters;
      }
      SDL_FreeSurface(surf);
    }
    if (!t) {
      im.broken.insert(key);
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "cannot %s %s: %s", what, sprite.path.c_str(), SDL_GetError());
    }
  };
  if (sprite.svg) {
    float scale = std::max(pw / sprite.width, ph / sprite.height);
    float longSide = std::max(sprite.width, sprite.height);
    int bucket = std::min(4096, sizeBucket(longSide * scale));
    key.size = bucket;
    float s = static_cast<float>(bucket) / longSide;
    int rw = std::max(1, static_cast<int>(std::ceil(sprite.width * s)));
    int rh = std::max(1, static_cast<int>(std::ceil(sprite.height * s)));
    decode(
        [rw, rh](SDL_RWops* ops) {
          SDL_Surface* surf = IMG_LoadSizedSVG_RW(ops, rw, rh);
          SDL_RWclose(ops);
          return surf;
        },
        "rasterise");
  } else {
    decode([](SDL_RWops* ops) { return IMG_Load_RW(ops, 1); }, "decode");
  }
  if (!t) return;

  SDL_SetTextureColorMod(t->tex, byte(color.r), byte(color.g), byte(color.b));
  SDL_SetTextureAlphaMod(t->tex, byte(color.a));
  float sx = static_cast<float>(gameX_) + static_cast<float>(gameW_) * 0.5f + (c.x - im.camX) * im.ppu;
  float sy = static_cast<float>(gameY_) + static_cast<float>(gameH_) * 0.5f - (c.y - im.camY) * im.ppu;
  float cs = std::cos(angle), sn = std::sin(angle);
  double sdlAngle = -angle * 180.0 / std::numbers::pi;
  int flip = (fh ? SDL_FLIP_HORIZONTAL : 0) | (fv ? SDL_FLIP_VERTICAL : 0);

  // The offset scrolls the picture: texture u = shown u + offset.x; v runs upwards.
  Span xs[2], ys[2];
  int nx = wrapSpans(textureOffset.x, t->w, xs);
  int ny = wrapSpans(-textureOffset.y, t->h, ys);
  for (int iy = 0; iy < ny; ++iy) {
    for (int ix = 0; ix < nx; ++ix) {
      SDL_Rect src{xs[ix].src, ys[iy].src, xs[ix].len, ys[iy].len};
      float dw = xs[ix].dlen * pw, dh = ys[iy].dlen * ph;
      float lx = (xs[ix].disp + xs[ix].dlen * 0.5f - 0.5f) * pw;  // from the centre, screen axes
      float ly = (ys[iy].disp + ys[iy].dlen * 0.5f - 0.5f) * ph;
      if (fh) lx = -lx;
      if (fv) ly = -ly;
      // Turn the piece's offset with the sprite (counter-clockwise on screen, y down).
      float ox = lx * cs + ly * sn, oy = -lx * sn + ly * cs;
      SDL_FRect dst{sx + ox - dw * 0.5f, sy + oy - dh * 0.5f, dw, dh};
      SDL_RenderCopyExF(sdl_, t->tex, &src, &dst, sdlAngle, nullptr, static_cast<SDL_RendererFlip>(flip));
      ++drawCalls_;
    }
  }
}

namespace {

// The language whose face a text's letters need: Devanagari, Hangul, kana or Han characters
// cannot be drawn by a Latin face. Empty when the text has none of them.
std::string languageOfLetters(const std::string& utf8, const std::string& current) {
  const bool currentCjk = current == "ja" || current == "zh-CN" || current == "zh-CHT";
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = b;
    size_t n = 1;
    if (b >= 0xF0) {
      cp = b & 0x07u;
      n = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0Fu;
      n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1Fu;
      n = 2;
    }
    if (i + n > utf8.size()) break;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += n;
    if (cp < 0x0900) continue;
    if (cp <= 0x097F) return "hi";
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF)) return "ko";
    if (cp >= 0x3040 && cp <= 0x30FF) return "ja";
    if ((cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF)) {
      return currentCjk ? current : "zh-CN";
    }
  }
  return {};
}

TTF_Font* openFace(std::unordered_map<std::string, TTF_Font*>& fonts, std::unordered_map<std::string, float>& ratio,
                   const std::string& path, int index, float& ptPerPx) {
  std::string key = path + "#" + std::to_string(index);
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, 64, index) : nullptr;
    if (!f) {
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "cannot open font %s (face %d): %s", path.c_str(), index, TTF_GetError());
    } else {
      int h = TTF_FontHeight(f);
      ratio[key] = h > 0 ? 64.0f / static_cast<float>(h) : 0.75f;
    }
    it = fonts.emplace(key, f).first;
  }
  if (it->second) ptPerPx = ratio[key];
  return it->second;
}

}  // namespace

void Renderer::drawText(const Camera& cam, const Label& label, const Mat4& world) {
  if (!sdl_ || !impl_->ttf || label.text.empty() || label.color.a <= 0) return;
  Impl& im = *impl_;
  ensureView(cam, im.viewCam, im.camX, im.camY, im.ppu, gameH_);
  const std::string lang = Engine::current() ? Loc::language() : std::string("en");
  Font face = label.font;
  if (!face && assets) face = assets->fontForLanguage(lang);
  if (!face) return;
  // A Latin face (a title font, say) cannot draw a translated text in another script, and the
  // Devanagari face has no Latin letters: an untranslated word ("x5", the game's name) under
  // Hindi takes the Latin face.
  if (assets && face->script == "Latn") {
    std::string need = languageOfLetters(label.text, lang);
    if (!need.empty()) {
      if (Font f = assets->fontForLanguage(need)) face = f;
    }
  } else if (assets && face->script == "Deva" && languageOfLetters(label.text, lang).empty() &&
             std::any_of(label.text.begin(), label.text.end(),
                         [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); })) {
    if (Font f = assets->fontForLanguage("en")) face = f;
  }

  Vec3 c = world.point({0, 0, 0});
  Vec3 ax = world.vector({1, 0, 0}), ay = world.vector({0, 1, 0});
  float scaleX = std::hypot(ax.x, ax.y), scaleY = std::hypot(ay.x, ay.y);
  if (scaleX < 1e-6f || scaleY < 1e-6f) return;
  float linePx = label.fontSize * scaleY * im.ppu;
  if (linePx < 2) return;

  bool useBoldFile = label.bold && !face->boldPath.empty();
  const std::string& path = useBoldFile ? face->boldPath : face->path;
  int index = useBoldFile ? face->boldFaceIndex : face->faceIndex;
  float ptPerPx = 0.75f;
  TTF_Font* font = openFace(im.fonts, im.ptPerPixel, path, index, ptPerPx);
  if (!font) return;

  char colour[64];
  std::snprintf(colour, sizeof colour, "%02x%02x%02x|%02x%02x%02x%02x", byte(label.color.r), byte(label.color.g),
                byte(label.color.b), byte(label.outlineColor.r), byte(label.outlineColor.g), byte(label.outlineColor.b),
                byte(label.outlineColor.a));
  const bool outline = label.outlineColor.a > 0;

  auto render = [&](int px) -> Tex* {
    px = std::max(px, 2);
    std::string key = path + "#" + std::to_string(index) + "|" + (label.bold ? "b" : "r") + "|" + std::to_string(px) +
                      "|" + colour + "|" + label.alignment + "|" + label.text;
    if (Tex* t = im.texts.get(key)) return t;
    TTF_SetFontSize(font, std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * ptPerPx))));
    TTF_SetFontStyle(font, label.bold && !useBoldFile ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    if (!face->script.empty()) TTF_SetFontScriptName(font, face->script.c_str());
    int ow = outline ? std::max(1, px / 14) : 0;
    SDL_Color fg{byte(label.color.r), byte(label.color.g), byte(label.color.b), 255};
    SDL_Color oc{byte(label.outlineColor.r), byte(label.outlineColor.g), byte(label.outlineColor.b),
                 byte(label.outlineColor.a)};

    // Lines, each with its outline underneath.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
      size_t nl = label.text.find('\n', start);
      lines.push_back(label.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    struct Line {
      SDL_Surface* body = nullptr;
      SDL_Surface* edge = nullptr;
      int w = 0;
    };
    std::vector<Line> rendered(lines.size());
    int skip = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)) + 2 * ow;
    int width = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      Line& l = rendered[i];
      l.body = TTF_RenderUTF8_Blended(font, lines[i].c_str(), fg);
      if (outline) {
        TTF_SetFontOutline(font, ow);
        l.edge = TTF_RenderUTF8_Blended(font, lines[i].c_str(), oc);
        TTF_SetFontOutline(font, 0);
      }
      if (l.body) l.w = l.body->w + 2 * ow;
      if (l.edge) l.w = std::max(l.w, l.edge->w);
      skip = std::max(skip, l.body ? l.body->h + 2 * ow : 0);
      width = std::max(width, l.w);
    }
    int height = skip * static_cast<int>(lines.size());
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    Tex* result = nullptr;
    if (all) {
      SDL_FillRect(all, nullptr, 0);
      for (size_t i = 0; i < rendered.size(); ++i) {
        Line& l = rendered[i];
        int x = 0;
        if (label.alignment == "center") x = (width - l.w) / 2;
        if (label.alignment == "right") x = width - l.w;
        int y = static_cast<int>(i) * skip;
        if (l.edge) {
          SDL_SetSurfaceBlendMode(l.edge, SDL_BLENDMODE_NONE);
          SDL_Rect d{x, y, l.edge->w, l.edge->h};
          SDL_BlitSurface(l.edge, nullptr, all, &d);
        }
        if (l.body) {
          SDL_SetSurfaceBlendMode(l.body, l.edge ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_Rect d{x + ow, y + ow, l.body->w, l.body->h};
          SDL_BlitSurface(l.body, nullptr, all, &d);
        }
      }
      SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl_, all);
      if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        result = im.texts.put(key, Tex{tex, width, height});
        ++im.textRenders;
      }
      SDL_FreeSurface(all);
    }
    for (Line& l : rendered) {
      if (l.body) SDL_FreeSurface(l.body);
      if (l.edge) SDL_FreeSurface(l.edge);
    }
    return result;
  };

  // Rendered at the drawn line height up to kMaxTextPx; taller texts are drawn enlarged.
  constexpr float kMaxTextPx = 512;
  float wanted = linePx;
  int px = textBucket(std::min(wanted, kMaxTextPx));
  Tex* t = render(px);
  if (!t) return;
  float scale = wanted / static_cast<float>(px);
  float fit = 1;
  if (label.maxWidth > 0) {
    // Compared before the horizontal stretch: both sides scale with it.
    float maxPx = label.maxWidth * scaleY * im.ppu;
    float width = static_cast<float>(t->w) * scale;
    if (width > maxPx) {
      wanted = std::max(2.0f, std::floor(wanted * maxPx / width));
      int smaller = textBucket(std::min(wanted, kMaxTextPx));
      if (Tex* t2 = render(smaller)) {
        t = t2;
        scale = wanted / static_cast<float>(smaller);
      }
      width = static_cast<float>(t->w) * scale;
      if (width > maxPx) fit = maxPx / width;
    }
  }
  float dw = static_cast<float>(t->w) * scale * fit * scaleX / scaleY, dh = static_cast<float>(t->h) * scale * fit;
  // Upright along the object's y axis, so a mirrored x scale does not turn the text over.
  float angle = std::atan2(-ay.x, ay.y);
  float cs = std::cos(angle), sn = std::sin(angle);
  float lx = 0;
  if (label.alignment == "left") lx = dw * 0.5f;
  if (label.alignment == "right") lx = -dw * 0.5f;
  float sx = static_cast<float>(gameX_) + static_cast<float>(gameW_) * 0.5f + (c.x - im.camX) * im.ppu + lx * cs;
  float sy = static_cast<float>(gameY_) + static_cast<float>(gameH_) * 0.5f - (c.y - im.camY) * im.ppu - lx * sn;
  // The face's drop moves the text down along its own up axis.
  float drop = face->drop * wanted * fit;
  sx += drop * sn;
  sy += drop * cs;
  SDL_FRect dst{sx - dw * 0.5f, sy - dh * 0.5f, dw, dh};
  SDL_SetTextureAlphaMod(t->tex, byte(label.color.a));
  SDL_RenderCopyExF(sdl_, t->tex, nullptr, &dst, -angle * 180.0 / std::numbers::pi, nullptr, SDL_FLIP_NONE);
  ++drawCalls_;
}

}  // namespace engine
