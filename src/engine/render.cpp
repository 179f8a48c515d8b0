#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/i18n.h"
#include "engine/scene.h"
#include "engine/workers.h"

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

void checkSortingLayer(const std::string& name, const DataNode& at, LoadContext& ctx) {
  // The layers of the asset folder being loaded from, which need not be the running engine's.
  const auto& layers = ctx.assets() ? ctx.assets()->sortingLayers() : sortingLayers();
  if (std::find(layers.begin(), layers.end(), name) != layers.end()) return;
  std::string all;
  for (const auto& l : layers) all += (all.empty() ? "" : ", ") + l;
  ctx.fail(at, ctx.fieldPath, "unknown sorting layer '" + name + "' (one of " + all + ")");
}

void checkAlignment(const std::string& name, const DataNode& at, LoadContext& ctx) {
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
  r.drawSprite(cam, sprite, drawMatrix(), worldSize(), color, flipX, flipY, textureOffset);
}

void Label::draw(Renderer& r, const Camera& cam) {
  if (text.empty()) return;
  r.drawText(cam, *this, drawMatrix());
}

namespace {

struct Tex {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  uint64_t drawnAt = 0;      // the renderer's frame it was last drawn in
  uint32_t drawnFrames = 0;  // how many frames it was drawn in
  uint32_t scene = 0;        // the scene (a count of those prepared) it was last made or wanted for
  bool inRun = false;        // drawn into a still run: shown every frame though drawn once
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
  bool peek(const Key& key) const { return map_.count(key) > 0; }  // without making it the newest
  Tex* find(const Key& key) {                                      // the same, to change it
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second->tex;
  }
  template <class F>
  void forEach(F f) {
    for (Entry& e : order_) f(e.key, e.tex);
  }
  size_t budget() const { return budget_; }
  size_t bytes() const { return bytes_; }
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
  // Destroys the entries `drop(key, tex)` says.
  template <class Drop>
  void eraseIf(Drop drop) {
    for (auto it = order_.begin(); it != order_.end();) {
      if (drop(it->key, it->tex)) {
        bytes_ -= it->bytes;
        SDL_DestroyTexture(it->tex.tex);
        map_.erase(it->key);
        it = order_.erase(it);
      } else {
        ++it;
      }
    }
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

// The picture a sprite drawn at pw x ph pixels is made from: its cache key and raster size.
struct Picture {
  SpriteKey key;
  int w = 0, h = 0;  // SVG: the size to rasterise at; PNG: 0 (its own)
};

Picture pictureFor(const SpriteAsset& sprite, float pw, float ph) {
  Picture p{{&sprite, 0}, 0, 0};
  if (!sprite.svg) return p;
  if (sprite.flat) {  // the same pixels stretched to any size: made once, at its own size exactly
    p.key.size = -1;
    p.w = static_cast<int>(sprite.width);
    p.h = static_cast<int>(sprite.height);
    return p;
  }
  float scale = std::max(pw / sprite.width, ph / sprite.height);
  float longSide = std::max(sprite.width, sprite.height);
  int bucket = std::min(4096, sizeBucket(longSide * scale));
  p.key.size = bucket;
  float s = static_cast<float>(bucket) / longSide;
  p.w = std::max(1, static_cast<int>(std::ceil(sprite.width * s)));
  p.h = std::max(1, static_cast<int>(std::ceil(sprite.height * s)));
  return p;
}

// Decoded or rasterised pixels; safe on any thread (the sprite's bytes never change).
SDL_Surface* decodePicture(const SpriteAsset& sprite, const Picture& p) {
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.data.data(), static_cast<int>(sprite.data.size()));
  if (!rw) return nullptr;
  if (!sprite.svg) return IMG_Load_RW(rw, 1);
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, p.w, p.h);
  SDL_RWclose(rw);
  return surf;
}

// An SVG whose root tag is rewritten to show only the pixel rows [top, top + rows) of the
// picture rasterised at p.w x p.h: big pictures (a kitchen's backdrop) are rasterised in bands on
// several threads. Empty when the file's units are not one to one with its view box (the shift
// would be wrong), so the picture is made whole instead.
std::string svgBand(const std::string& data, const Picture& p, int top, int rows) {
  size_t start = data.find("<svg");
  size_t end = start == std::string::npos ? start : data.find('>', start);
  if (end == std::string::npos) return {};
  std::string tag = data.substr(start + 4, end - start - 4);
  // Takes the attribute out of the tag; its value, or empty when it has none.
  auto take = [&tag](const char* name) -> std::string {
    for (size_t at = 0; (at = tag.find(name, at)) != std::string::npos; ++at) {
      size_t eq = at + std::strlen(name);
      bool separate = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
      if (!separate || eq + 1 >= tag.size() || tag[eq] != '=' || (tag[eq + 1] != '"' && tag[eq + 1] != '\'')) continue;
      size_t close = tag.find(tag[eq + 1], eq + 2);
      if (close == std::string::npos) return {};
      std::string v = tag.substr(eq + 2, close - eq - 2);
      tag.erase(at, close + 1 - at);
      return v.empty() ? std::string(" ") : v;
    }
    return {};
  };
  std::string box = take("viewBox"), w = take("width"), h = take("height");
  float vb[4];
  for (char& c : box) c = c == ',' ? ' ' : c;
  if (std::sscanf(box.c_str(), "%f %f %f %f", &vb[0], &vb[1], &vb[2], &vb[3]) != 4 || vb[2] <= 0 || vb[3] <= 0) {
    return {};
  }
  auto same = [](const std::string& attr, float v) {
    if (attr.empty()) return true;
    char* stop = nullptr;
    float f = std::strtof(attr.c_str(), &stop);
    return (*stop == '\0' || std::strcmp(stop, "px") == 0) && f == v;
  };
  if (!same(w, vb[2]) || !same(h, vb[3])) return {};
  // The scale SDL_image rasterises the whole picture at.
  float scale = std::min(static_cast<float>(p.w) / vb[2], static_cast<float>(p.h) / vb[3]);
  float bandHeight = static_cast<float>(rows) / scale;
  char head[256];
  std::snprintf(head, sizeof head, "<svg viewBox=\"%.9g %.9g %.9g %.9g\" width=\"%.9g\" height=\"%.9g\"", vb[0],
                vb[1] + static_cast<float>(top) / scale, vb[2], bandHeight, vb[2], bandHeight);
  return data.substr(0, start) + head + tag + data.substr(end);
}

// An angle within a thousandth of a degree of a multiple of 90 is made that multiple exactly,
// and half a turn becomes a flip both ways at 0: a mirrored sprite (a scale of -1, which comes
// out as a turn of about 180 degrees and a vertical flip) is then a plain horizontal flip, which
// renderers copy without their general rotation. `cs` and `sn` are the cosine and sine of the
// counter-clockwise angle on screen, made exact along with it. Returns the clockwise angle SDL
// is given.
double uprightAngle(double degrees, bool& flipH, bool& flipV, float& cs, float& sn) {
  const double quarters = std::round(degrees / 90.0);
  if (std::fabs(degrees - quarters * 90.0) >= 1e-3) return degrees;
  int k = static_cast<int>(std::fmod(quarters, 4.0));
  if (k < 0) k += 4;
  if (k == 2) {
    flipH = !flipH;
    flipV = !flipV;
    k = 0;
  }
  static constexpr float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, -1, 0, 1};
  cs = kCos[k];
  sn = kSin[k];
  return 90.0 * k;
}

// Pixel size of a sprite of `worldSize` under the matrix `world`, `ppu` pixels a unit.
void pixelSize(const Mat4& world, Vec2 worldSize, float ppu, float& pw, float& ph) {
  Vec3 ax = world.vector({worldSize.x, 0, 0});
  Vec3 ay = world.vector({0, worldSize.y, 0});
  pw = std::hypot(ax.x, ax.y) * ppu;
  ph = std::hypot(ay.x, ay.y) * ppu;
}

}  // namespace

// What a drawable's picture depends on, compared bit for bit frame to frame.
struct DrawnLook {
  Mat4 world;
  const void* asset = nullptr;  // the sprite, or the label's font
  Color color, outline;
  Vec2 size, offset;
  float fontSize = 0, maxWidth = 0;
  int kind = 0;  // 1 sprite, 2 label, 0 anything else (never taken for unchanged)
  unsigned flags = 0;
  std::string text, alignment;
};

Drawable::Drawable() = default;
Drawable::~Drawable() = default;

Mat4 Drawable::drawMatrix() const {
  Mat4 m = transform().worldMatrix();
  m.m[0][3] += drawOffset.x;
  m.m[1][3] += drawOffset.y;
  m.m[2][3] += drawOffset.z;
  return m;
}

namespace {

// Compares `d` with `look` and brings `look` up to date; true when nothing differed.
bool sameLook(Drawable* d, DrawnLook& look) {
  bool same = true;
  auto bits = [&same](auto& stored, const auto& value) {
    if (std::memcmp(&stored, &value, sizeof value) != 0) {
      std::memcpy(&stored, &value, sizeof value);
      same = false;
    }
  };
  bits(look.world, d->drawMatrix());
  if (auto* r = dynamic_cast<SpriteRenderer*>(d)) {
    bits(look.kind, 1);
    bits(look.asset, static_cast<const void*>(r->sprite.get()));
    bits(look.color, r->color);
    bits(look.size, r->size);
    bits(look.offset, r->textureOffset);
    bits(look.flags, (r->flipX ? 1u : 0u) | (r->flipY ? 2u : 0u));
    return same;
  }
  if (auto* l = dynamic_cast<Label*>(d)) {
    bits(look.kind, 2);
    bits(look.asset, static_cast<const void*>(l->font.get()));
    bits(look.color, l->color);
    bits(look.outline, l->outlineColor);
    bits(look.fontSize, l->fontSize);
    bits(look.maxWidth, l->maxWidth);
    bits(look.flags, l->bold ? 4u : 0u);
    if (look.text != l->text) look.text = l->text, same = false;
    if (look.alignment != l->alignment) look.alignment = l->alignment, same = false;
    return same;
  }
  look.kind = 0;
  return false;
}

// What a camera's mapping depends on; a run made through another mapping is made again.
struct CameraLook {
  Vec3 position;
  float size = 0;
  Color background;
  bool clear = false;
  int gameW = 0, gameH = 0;
  std::string language;
  bool operator==(const CameraLook& o) const {
    return std::memcmp(&position, &o.position, sizeof position) == 0 && size == o.size &&
           std::memcmp(&background, &o.background, sizeof background) == 0 && clear == o.clear && gameW == o.gameW &&
           gameH == o.gameH && language == o.language;
  }
};

}  // namespace

// Texts are laid out and rasterised on the loader threads, never on the main thread: SDL_ttf
// and FreeType are used there only, one job at a time (the library under them is not to be used
// from two threads at once). The main thread turns what they made into textures.
struct TextOrder {
  std::string prefix, suffix;  // the cache key around the size: prefix + px + suffix
  std::string path, script, alignment, text;
  int index = 0, px = 0;
  bool bold = false, boldFile = false, outline = false;
  float wanted = 0, maxPx = 0;  // with a width limit the smaller size is made too, when needed
  SDL_Color fg{}, edge{};
  std::string key(int size) const { return prefix + std::to_string(size) + suffix; }
};

struct TextShop {
  std::mutex ttf;  // every call into SDL_ttf
  std::unordered_map<std::string, TTF_Font*> fonts;
  std::unordered_map<std::string, float> ptPerPixel;
  std::mutex mutex;  // guards `done`
  std::condition_variable made;
  std::vector<std::pair<std::string, SDL_Surface*>> done;  // key and pixels (null: could not be made)
  JobGroup jobs;
  // Before TTF goes: nothing is made any more, the fonts are closed.
  void close() {
    jobs.wait();
    std::lock_guard<std::mutex> lock(ttf);
    for (auto& [k, f] : fonts) {
      if (f) TTF_CloseFont(f);
    }
    fonts.clear();
    std::lock_guard<std::mutex> held(mutex);
    for (auto& [k, s] : done) {
      if (s) SDL_FreeSurface(s);
    }
    done.clear();
  }
};

struct Renderer::Impl {
  TextureLru<SpriteKey, SpriteKeyHash> sprites{128u << 20};
  TextureLru<std::string> texts{8u << 20};              // a HUD's worth of texts, several times over
  std::unordered_set<SpriteKey, SpriteKeyHash> broken;  // pictures that failed to decode: reported once
  // Texts being made on the loader threads, those that could not be, and what came back.
  std::shared_ptr<TextShop> textShop = std::make_shared<TextShop>();
  std::unordered_set<std::string> textsOrdered, brokenTexts;
  std::vector<std::pair<std::string, SDL_Surface*>> textsGot;
  uint64_t textsAsked = 0;
  // Pictures and texts taken in so far: a drawable drawn without one it needed (drawnShort_) is
  // drawn again once something came.
  uint64_t arrivals = 0;
  Drawable* drawing = nullptr;  // the drawable being drawn
  uint64_t rasters = 0, textRenders = 0;
  bool ttf = false;
  std::unordered_set<std::string> unknownLayers;  // set at run time by game code: warned once

  // Every drawable of the scenes, kept sorted from frame to frame: its keys are refreshed each
  // frame and the list is sorted again only when they leave it out of order.
  struct Item {
    Drawable* d;
    const std::string* objLayer;
    int layer, order;
    float z;
    uint64_t seq;           // scene order across the scenes: the last tie-break
    std::string layerName;  // the sorting layer `layer` was looked up for
    bool visible;
    bool still;  // neither animated nor moving: drawn once with its neighbours (see Run)
  };
  std::vector<Item> items;
  uint64_t frame = 0;

  // Consecutive still drawables of one camera (the backdrop, the kitchen's furniture, the HUD's
  // frames), drawn once into textures and shown with one copy each. When some of them change,
  // come or go, the textures stay and only the patches those touch are drawn again. The first
  // run of a clearing camera includes the clear and is opaque.
  struct Run {
    const Camera* cam = nullptr;
    CameraLook camLook;
    uint64_t serial = 0;  // the drawables in it carry this and their place in it
    // Its drawables (only compared, never followed: one may be gone) and where each draws, in
    // the game area.
    std::vector<const Drawable*> items;
    std::vector<SDL_Rect> rects;
    bool base = false;
    // Its pixels: the whole game area for a base, else one texture for each patch of the screen
    // its drawables cover (a HUD's corners, not the empty screen between them). A texture is
    // drawn into and shown premultiplied where the renderer can blend so; SDL's software
    // renderer cannot, and there a patch is drawn into a scratch texture whose pixels are divided
    // by their coverage into the patch's own (see paint).
    struct Piece {
      SDL_Texture* tex = nullptr;
      SDL_Rect rect;  // in the game area
    };
    std::vector<Piece> pieces;
    uint64_t composedAt = 0, usedAt = 0;
    size_t bytes = 0;
  };
  std::vector<Run> runs;
  uint64_t runSerials = 0;
  size_t runBytes = 0;
  std::vector<const Drawable*> runItems;
  // A frame's plan, made before anything is drawn on the screen: each camera's drawables (indexes
  // into items) in stretches, a still stretch with the run it is shown from (null: drawn one by
  // one). Runs are made and patches drawn again while planning, so that a renderer which draws
  // when it leaves a target (llvmpipe) draws only the patch there, not the frame so far.
  struct Stretch {
    size_t from, to;  // into planItems
    size_t run;       // into runs (a later run made may move them), or kNoRun
    bool still;
  };
  static constexpr size_t kNoRun = ~size_t{0};
  struct CameraPlan {
    const Camera* cam;
    size_t from, to;  // into stretches
  };
  std::vector<size_t> planItems;
  std::vector<Stretch> stretches;
  std::vector<CameraPlan> plans;
  std::vector<SDL_Rect> itemRects, patches, dirty;  // where a run's drawables draw; patches; what changed
  std::vector<char> keptSlots;
  std::vector<std::pair<size_t, size_t>> votes;  // run index, drawables of this stretch in it
  bool dry = false;                              // drawables only say where they would draw (into `touched`)
  std::vector<Uint32> pixels;                    // a patch read back (software renderer)
  // Pictures a frame asked for that nobody made ahead, being made on the loader threads.
  std::vector<std::shared_ptr<PictureBatch>> demands;
  std::unordered_set<SpriteKey, SpriteKeyHash> demanded;
  bool waitForPictures = true;
  uint64_t demandCount = 0;
  uint32_t scenesPrepared = 0, sceneShown = 0;
  float shiftX = 0, shiftY = 0;  // the corner of the patch being drawn, in the output
  SDL_Rect touched{0, 0, 0, 0};
  uint64_t repaints = 0;   // patches drawn again in place
  bool composing = true;   // render targets work on this renderer
  int premultiplied = -1;  // whether textures can be shown with premultiplied blending (-1: not asked yet)
  bool software = false;   // SDL's software renderer
  bool painting = false;   // drawing a run's patch
  // OpenGL's framebuffer calls, to let go of a run's texture (see leaveTarget); -1: not looked up.
  using GlAttach = void (*)(unsigned, unsigned, unsigned, unsigned, int);
  using GlGetInt = void (*)(unsigned, int*);
  int gl = -1;
  GlAttach glAttach = nullptr;
  GlGetInt glGetInt = nullptr;
  uint64_t compositions = 0;
  TextureBytes peak;
  void notePeak() {
    peak.sprites = std::max(peak.sprites, sprites.bytes());
    peak.texts = std::max(peak.texts, texts.bytes());
    peak.runs = std::max(peak.runs, runBytes);
    peak.all = std::max(peak.all, sprites.bytes() + texts.bytes() + runBytes);
  }
  std::vector<const Scene*> listedScenes;
  std::vector<uint64_t> listedVersions;
  std::vector<Camera*> cams;
  uint64_t sorts = 0;
  std::string textKey, faceKey;  // built again for every label drawn: their capacity stays

  // The camera being drawn and its mapping.
  const Camera* viewCam = nullptr;
  float camX = 0, camY = 0, ppu = 48;

  ~Impl() {
    for (Run& r : runs) {
      for (Run::Piece& p : r.pieces) SDL_DestroyTexture(p.tex);
    }
    textShop->close();
    sprites.clear();
    texts.clear();
  }
};

Renderer::Renderer(Backend b, int width, int height, bool vsync) : impl_(std::make_unique<Impl>()), backend_(b) {
  widest_ = Screen::widestAspect();
  resize(width, height);
  // Room for a frame's runs and changes up front: a steady frame allocates nothing.
  impl_->votes.reserve(16);
  impl_->runs.reserve(16);
  // Places for the runs of a busy scene made up front, their lists sized (see composeRun): a run
  // split in two when something in it starts to change allocates nothing.
  for (int k = 0; k < 12; ++k) {
    Impl::Run& r = impl_->runs.emplace_back();
    r.items.reserve(512);
    r.rects.reserve(512);
    r.pieces.reserve(16);
  }
  impl_->dirty.reserve(64);
  impl_->planItems.reserve(2048);
  impl_->stretches.reserve(256);
  impl_->plans.reserve(8);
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
  // SDL's software renderer in a window (a machine without a usable GPU, SDL_RENDER_DRIVER=software)
  // would otherwise show its pixels through an OpenGL texture where the platform has OpenGL: on a
  // machine whose OpenGL is itself on the CPU (Mesa's llvmpipe) that costs more than drawing the
  // frame, on a dozen threads. The platform's own framebuffer (X11's shared memory) shows them
  // as they are. Platforms without one (Android) still take the texture; the environment wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  SDL_RendererInfo info{};
  impl_->software = SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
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
  Screen::fitGameArea(outW_, outH_, widest_, gameW_, gameH_);
  gameX_ = (outW_ - gameW_) / 2;
  gameY_ = (outH_ - gameH_) / 2;
}

void Renderer::setWidestAspect(float aspect) {
  widest_ = aspect;
  resize(outW_, outH_);
}

void Renderer::toOutput(float sx, float sy, float& ox, float& oy) const {
  ox = static_cast<float>(gameX_) + sx;
  oy = static_cast<float>(gameY_) + static_cast<float>(gameH_) - sy;
}

namespace {

// Layer, then order, then far to near, then scene order: a total order, so sorting the whole
// list puts the visible items where sorting only them would.
bool drawnBefore(const Renderer::Impl::Item& a, const Renderer::Impl::Item& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;
  return a.seq < b.seq;
}

}  // namespace

uint64_t Renderer::drawListSorts() const { return impl_->sorts; }
uint64_t Renderer::layerCompositions() const { return impl_->compositions; }
uint64_t Renderer::layerRepaints() const { return impl_->repaints; }

size_t Renderer::textureCacheSize() const { return impl_->sprites.size() + impl_->texts.size(); }
void Renderer::setSpriteCacheBudget(size_t bytes) { impl_->sprites.setBudget(bytes); }
uint64_t Renderer::rasterisations() const { return impl_->rasters; }
uint64_t Renderer::textRenders() const { return impl_->textRenders; }
Renderer::TextureBytes Renderer::textureBytes() const {
  const Impl& im = *impl_;
  return {im.sprites.bytes(), im.texts.bytes(), im.runBytes, im.sprites.bytes() + im.texts.bytes() + im.runBytes};
}
Renderer::TextureBytes Renderer::peakTextureBytes() const { return impl_->peak; }

namespace {

bool drawnBefore(const Renderer::Impl::Item& a, const Renderer::Impl::Item& b);
constexpr uint64_t kSettleFrames = 25;    // a moving drawable stands still this long to be still again
constexpr uint64_t kRepeatFrames = 75;    // one that changes again this soon changes periodically
constexpr uint64_t kAnimatedFrames = 25;  // an animated object counts as animated this long after
constexpr size_t kRunMinimum = 3;         // fewer than this are cheaper drawn one by one

// Whether `g` or an object above it was said to be animated lately (GameObject::markAnimated).
bool animatedNow(const GameObject& g, uint64_t clockFrame) {
  for (const GameObject* o = &g; o; o = o->transform().parentObject()) {
    uint64_t at = o->animatedAt();
    if (at != 0 && clockFrame <= at + kAnimatedFrames) return true;
  }
  return false;
}

}  // namespace

// Showing a texture whose colours are already multiplied by their coverage.
SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Back from drawing into a run's texture to the screen. SDL's OpenGL renderers keep one
// framebuffer for each target size and leave the last texture drawn into attached to it, so a
// destroyed run's pixels would live on until a run of the same size comes; the attachment is
// undone here.
void leaveTarget(SDL_Renderer* sdl, Renderer::Impl& im) {
  if (im.gl < 0) {
    SDL_RendererInfo info{};
    im.gl = 0;
    if (SDL_GetRendererInfo(sdl, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
      im.glAttach = reinterpret_cast<Renderer::Impl::GlAttach>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
      if (!im.glAttach) {
        im.glAttach = reinterpret_cast<Renderer::Impl::GlAttach>(SDL_GL_GetProcAddress("glFramebufferTexture2DEXT"));
      }
      im.glGetInt = reinterpret_cast<Renderer::Impl::GlGetInt>(SDL_GL_GetProcAddress("glGetIntegerv"));
      im.gl = im.glAttach && im.glGetInt ? 1 : 0;
    }
  }
  if (im.gl == 1) {
    constexpr unsigned kFramebuffer = 0x8D40, kColour0 = 0x8CE0, kTexture2D = 0x0DE1, kBinding = 0x8CA6;
    SDL_RenderFlush(sdl);  // the queued draws reach the texture first
    int bound = 0;
    im.glGetInt(kBinding, &bound);
    if (bound != 0) im.glAttach(kFramebuffer, kColour0, kTexture2D, 0, 0);
  }
  SDL_SetRenderTarget(sdl, nullptr);
}

// A run's textures freed; its place, lists and all, kept for the next one.
void dropRun(Renderer::Impl& im, Renderer::Impl::Run& r) {
  for (Renderer::Impl::Run::Piece& p : r.pieces) SDL_DestroyTexture(p.tex);
  r.pieces.clear();
  im.runBytes -= r.bytes;
  r.cam = nullptr;
  r.bytes = 0;
  r.serial = 0;
  r.items.clear();
  r.rects.clear();
}

namespace {
struct TextPlan;  // what a label's text is drawn from (below)
}  // namespace

struct Renderer::Composer {
  static void clearCamera(Renderer& r, const Camera& cam);
  static void setView(Renderer& r, const Camera& cam);
  static void planCamera(Renderer& r, const Camera& cam);
  static void drawCamera(Renderer& r, const Impl::CameraPlan& plan);
  static Impl::Run* findRun(Renderer& r, const Camera& cam, const CameraLook& look, bool base);
  static Impl::Run* composeRun(Renderer& r, const Camera& cam, const CameraLook& look, bool base);
  static bool updateRun(Renderer& r, const Camera& cam, Impl::Run& run);
  static SDL_Rect whereDrawn(Renderer& r, const Camera& cam, const Drawable* d);
  static bool paint(Renderer& r, const Camera& cam, Impl::Run& run, Impl::Run::Piece& piece);
  static void adopt(Impl& im, Impl::Run& run);
  static Tex* demand(Renderer& r, const Picture& pic, const Sprite& sprite);
  static Tex* text(Renderer& r, const Label& label, const TextPlan& plan, int px, float maxPx);
  static void takeTexts(Renderer& r, bool wait, const std::string& key);
  static void orderAhead(Renderer& r, const Label& label);
};

void Renderer::drawFrame(const std::vector<Scene*>& scenes) {
  if (!sdl_) return;
  Impl& im = *impl_;

  // The list is made again only when drawables came or went.
  bool same = im.listedScenes.size() == scenes.size();
  for (size_t i = 0; same && i < scenes.size(); ++i) {
    same = im.listedScenes[i] == scenes[i] && (!scenes[i] || im.listedVersions[i] == scenes[i]->drawablesVersion());
  }
  bool sorted = same;
  ++im.frame;
  if (!same) {
    im.items.clear();
    im.listedScenes.assign(scenes.begin(), scenes.end());
    im.listedVersions.clear();
    uint64_t seq = 0;
    for (Scene* s : scenes) {
      im.listedVersions.push_back(s ? s->drawablesVersion() : 0);
      if (!s) continue;
      for (Component* c : s->drawables()) {
        auto* d = static_cast<Drawable*>(c);
        Impl::Item item;
        item.d = d;
        item.objLayer = &d->gameObject().layer();
        item.layer = item.order = 0;
        item.z = 0;
        item.seq = seq++;
        item.layerName.assign(1, '\0');  // never a layer's name: looked up below
        item.visible = item.still = false;
        im.items.push_back(std::move(item));
      }
    }
  }
  const int defaultLayer = sortingLayerIndex("Default");
  const uint64_t clockFrame = Engine::current() ? Engine::current()->clock().frame : 0;
  for (auto& it : im.items) {
    Drawable* d = it.d;
    GameObject& g = d->gameObject();
    it.visible = d->enabled() && !g.destroyRequested() && g.activeInHierarchy();
    bool changed = false, shown = false;
    if (!d->look_) {
      d->look_ = std::make_unique<DrawnLook>();
      changed = shown = true;
    }
    if (it.visible != d->wasVisible_) {
      d->wasVisible_ = it.visible;
      changed = shown = true;
    }
    if (it.visible && !sameLook(d, *d->look_)) changed = true;
    if (d->drawnShort_ != 0 && im.arrivals >= d->drawnShort_) {
      // Drawn without a picture or text it needed, which has come since: drawn again.
      d->drawnShort_ = 0;
      if (!changed) d->changedAt_ = im.frame;
    }
    if (changed) {
      // Changed in two frames running, and not said to be animated: something moves it. It is
      // drawn on its own until it has stood still a while, not drawn again into a run each frame.
      if (d->changedAt_ != 0 && d->changedAt_ + 1 == im.frame) d->movingUntil_ = im.frame + kSettleFrames;
      d->changedAt_ = im.frame;
      // So is one whose look changes again within a second and a half (a clock, a count going
      // up): its patch is not drawn again at every tick.
      if (!shown) {
        if (d->lookChangedAt_ != 0 && im.frame - d->lookChangedAt_ <= kRepeatFrames)
          d->movingUntil_ = std::max(d->movingUntil_, im.frame + kRepeatFrames);
        d->lookChangedAt_ = im.frame;
      }
    }
    // Still: neither animated (by a tween, a progress bar, a component that says so) nor moving.
    // A hidden one counts as still, animated or not: it does not break a run of its neighbours. A
    // still drawable that changes once stays in its run, which is drawn again where it changed.
    it.still = !it.visible || (d->look_->kind != 0 && im.frame >= d->movingUntil_ && !animatedNow(g, clockFrame));
    if (!it.visible) continue;
    if (it.layerName != d->sortingLayer) {
      it.layerName = d->sortingLayer;
      int layer = sortingLayerIndex(d->sortingLayer);
      if (layer < 0 && im.unknownLayers.insert(d->sortingLayer).second) {
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "%s: unknown sorting layer '%s', drawn on Default", g.name().c_str(),
                    d->sortingLayer.c_str());
      }
      it.layer = layer < 0 ? defaultLayer : layer;
    }
    it.order = d->sortingOrder;
    it.z = g.transform().position().z;
  }
  for (size_t i = 1; sorted && i < im.items.size(); ++i) sorted = !drawnBefore(im.items[i], im.items[i - 1]);
  if (!sorted) {
    std::sort(im.items.begin(), im.items.end(), drawnBefore);
    ++im.sorts;
  }

  // Cameras in ascending depth, in scene order among equals.
  im.cams.clear();
  for (Scene* s : scenes) {
    if (!s) continue;
    for (Component* c : s->cameras()) {
      GameObject& g = c->gameObject();
      if (c->enabled() && !g.destroyRequested() && g.activeInHierarchy()) im.cams.push_back(static_cast<Camera*>(c));
    }
  }
  // A stable insertion sort: a handful of cameras, and std::stable_sort would allocate.
  auto& cams = im.cams;
  for (size_t i = 1; i < cams.size(); ++i) {
    for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
  }

  // The texts of hidden labels (a panel's, a pop-up's), asked for ahead of showing when the list
  // changes: a scene starts, objects come or go. (A hidden clock that keeps ticking is not
  // followed.)
  if (ttfReady() && !same) {
    for (const auto& it : im.items) {
      if (it.visible) continue;
      if (auto* l = dynamic_cast<const Label*>(it.d)) Composer::orderAhead(*this, *l);
    }
  }
  // Every run made or brought up to date first, then the frame drawn.
  SDL_Rect game{gameX_, gameY_, gameW_, gameH_};
  im.planItems.clear();
  im.stretches.clear();
  im.plans.clear();
  for (Camera* cam : cams) {
    SDL_RenderSetClipRect(sdl_, &game);
    Composer::setView(*this, *cam);
    Composer::planCamera(*this, *cam);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  for (const Impl::CameraPlan& plan : im.plans) {
    SDL_RenderSetClipRect(sdl_, &game);
    Composer::setView(*this, *plan.cam);
    Composer::drawCamera(*this, plan);
  }
  im.viewCam = nullptr;
  SDL_RenderSetClipRect(sdl_, nullptr);
  // Runs not shown this frame are gone for good (their drawables changed or left); their
  // places are kept for the next ones, lists and all, so making one allocates nothing.
  for (Impl::Run& r : im.runs) {
    if (!r.cam || r.usedAt == im.frame) continue;
    dropRun(im, r);
  }
}

void Renderer::Composer::clearCamera(Renderer& self, const Camera& cam) {
  SDL_Renderer* sdl_ = self.sdl_;
  const int gameX_ = self.gameX_, gameY_ = self.gameY_, gameW_ = self.gameW_, gameH_ = self.gameH_;
  const Color& bg = cam.backgroundColor;
  SDL_Rect game{gameX_, gameY_, gameW_, gameH_};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
  SDL_RenderFillRect(sdl_, &game);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::Composer::setView(Renderer& self, const Camera& cam) {
  Impl& im = *self.impl_;
  Vec3 p = cam.transform().position();
  im.viewCam = &cam;
  im.camX = p.x;
  im.camY = p.y;
  im.ppu = static_cast<float>(self.gameH_) / (2.0f * std::max(1e-4f, cam.orthographicSize));
}

// One camera's drawables in order, in stretches: each stretch of still ones shown from a run
// (made or brought up to date now), the others drawn one by one.
void Renderer::Composer::planCamera(Renderer& self, const Camera& cam) {
  Impl& im = *self.impl_;
  const int gameW_ = self.gameW_, gameH_ = self.gameH_;
  auto findRun = [&self](const Camera& c, const CameraLook& l, bool b) { return Composer::findRun(self, c, l, b); };
  Impl::CameraPlan plan{&cam, im.stretches.size(), im.stretches.size()};
  const size_t first = im.planItems.size();
  for (size_t i = 0; i < im.items.size(); ++i) {
    if (cam.rendersLayer(*im.items[i].objLayer)) im.planItems.push_back(i);
  }
  CameraLook look{
      cam.transform().position(), cam.orthographicSize, cam.backgroundColor, cam.clear, gameW_, gameH_, std::string()};
  if (Engine::current()) look.language = Engine::current()->i18n().language();
  bool cleared = !cam.clear;
  size_t i = first;
  while (i < im.planItems.size()) {
    if (!im.items[im.planItems[i]].still) {
      // Drawables drawn one by one, up to the next still one.
      size_t j = i;
      while (j < im.planItems.size() && !im.items[im.planItems[j]].still) ++j;
      im.stretches.push_back({i, j, Impl::kNoRun, false});
      cleared = true;
      i = j;
      continue;
    }
    // The longest stretch of still drawables from here; hidden ones do not break it.
    im.runItems.clear();
    size_t j = i;
    for (; j < im.planItems.size(); ++j) {
      const Impl::Item& it = im.items[im.planItems[j]];
      if (!it.still) break;
      if (it.visible) im.runItems.push_back(it.d);
    }
    bool base = !cleared;
    Impl::Run* run = nullptr;
    // A camera's first stretch is drawn from a run however few it holds on the software renderer:
    // the run's copy costs what the camera's clear costs there, and a backdrop stretched past the
    // screen's edge (which SDL draws through a stretched copy of its own) is drawn once.
    const bool worth = im.runItems.size() >= kRunMinimum || (base && im.software && !im.runItems.empty());
    if (im.composing && worth) run = findRun(cam, look, base);
    if (run) run->usedAt = im.frame;
    im.stretches.push_back({i, j, run ? static_cast<size_t>(run - im.runs.data()) : Impl::kNoRun, true});
    cleared = true;
    i = j;
  }
  plan.to = im.stretches.size();
  im.plans.push_back(plan);
}

// A camera's plan drawn: runs shown from their textures, the other drawables drawn one by one.
void Renderer::Composer::drawCamera(Renderer& self, const Impl::CameraPlan& plan) {
  Impl& im = *self.impl_;
  SDL_Renderer* sdl_ = self.sdl_;
  const Camera& cam = *plan.cam;
  bool cleared = !cam.clear;
  for (size_t s = plan.from; s < plan.to; ++s) {
    const Impl::Stretch& st = im.stretches[s];
    if (st.run != Impl::kNoRun) {
      Impl::Run* run = &im.runs[st.run];
      for (const Impl::Run::Piece& p : run->pieces) {
        SDL_Rect at{p.rect.x + self.gameX_, p.rect.y + self.gameY_, p.rect.w, p.rect.h};
        SDL_RenderCopy(sdl_, p.tex, nullptr, &at);
        ++self.drawCalls_;
      }
      if (run->pieces.empty() && run->base) clearCamera(self, cam);  // the run drew nothing over the clear
      cleared = true;
      continue;
    }
    if (!cleared) clearCamera(self, cam), cleared = true;
    for (size_t k = st.from; k < st.to; ++k) {
      const Impl::Item& it = im.items[im.planItems[k]];
      if (!it.visible) continue;
      im.drawing = it.d;
      it.d->draw(self, cam);
    }
    im.drawing = nullptr;
  }
  if (!cleared) clearCamera(self, cam);
}

// Where `d` draws through `cam`, in the game area (empty when nowhere in it).
SDL_Rect Renderer::Composer::whereDrawn(Renderer& self, const Camera& cam, const Drawable* d) {
  Impl& im = *self.impl_;
  const SDL_Rect area{0, 0, self.gameW_, self.gameH_};
  const int gx = self.gameX_, gy = self.gameY_;
  self.gameX_ = self.gameY_ = 0;
  im.dry = true;
  im.touched = {0, 0, 0, 0};
  im.drawing = const_cast<Drawable*>(d);
  im.drawing->draw(self, cam);
  im.drawing = nullptr;
  im.dry = false;
  self.gameX_ = gx;
  self.gameY_ = gy;
  SDL_Rect t = im.touched, r{0, 0, 0, 0};
  if (t.w > 0 && t.h > 0 && SDL_IntersectRect(&t, &area, &r)) return r;
  return SDL_Rect{0, 0, 0, 0};
}

// The drawables of im.runItems take their places in `run`.
void Renderer::Composer::adopt(Impl& im, Impl::Run& run) {
  for (size_t k = 0; k < im.runItems.size(); ++k) {
    auto* d = const_cast<Drawable*>(im.runItems[k]);
    d->runSerial_ = run.serial;
    d->runSlot_ = static_cast<uint32_t>(k);
  }
  run.items.assign(im.runItems.begin(), im.runItems.end());
  run.rects.assign(im.itemRects.begin(), im.itemRects.end());
}

namespace {
// Whether `d` is in `run` now: its mark can be left over from a time it was in it before.
bool memberOf(const Drawable* d, uint64_t serial, uint32_t slot, const Renderer::Impl::Run& run) {
  return serial == run.serial && slot < run.items.size() && run.items[slot] == d;
}
}  // namespace

// The run of im.runItems through `look`: the one they were drawn into before, brought up to date
// in place where some of them changed, came or went; else one made now. Null when none can be
// (no render targets, or no room left for it).
Renderer::Impl::Run* Renderer::Composer::findRun(Renderer& self, const Camera& cam, const CameraLook& look, bool base) {
  Impl& im = *self.impl_;
  // The run most of these drawables were in.
  im.votes.clear();
  for (const Drawable* d : im.runItems) {
    if (d->runSerial_ == 0) continue;
    bool counted = false;
    for (auto& v : im.votes) {
      if (im.runs[v.first].serial == d->runSerial_) {
        if (memberOf(d, d->runSerial_, d->runSlot_, im.runs[v.first])) ++v.second;
        counted = true;
        break;
      }
    }
    if (counted) continue;
    for (size_t r = 0; r < im.runs.size(); ++r) {
      if (im.runs[r].cam && im.runs[r].serial == d->runSerial_) {
        if (memberOf(d, d->runSerial_, d->runSlot_, im.runs[r])) im.votes.emplace_back(r, 1);
        break;
      }
    }
  }
  Impl::Run* best = nullptr;
  size_t most = 0;
  for (const auto& [r, n] : im.votes) {
    Impl::Run& run = im.runs[r];
    if (run.cam == &cam && run.base == base && run.usedAt != im.frame && run.camLook == look && n > most) {
      best = &run;
      most = n;
    }
  }
  if (best) {
    // Unchanged: the same drawables in the same places, none of them changed this frame.
    bool same = best->rects.size() == im.runItems.size();
    for (size_t k = 0; same && k < im.runItems.size(); ++k) {
      const Drawable* d = im.runItems[k];
      same = d->runSlot_ == k && memberOf(d, d->runSerial_, d->runSlot_, *best) && d->changedAt_ != im.frame;
    }
    if (same || updateRun(self, cam, *best)) return best;
    dropRun(im, *best);
  }
  return composeRun(self, cam, look, base);
}

// Brings `run` up to im.runItems: the patches that something changed in are drawn again, their
// textures kept. False when it cannot be done in place (a drawable now reaches past the patches).
bool Renderer::Composer::updateRun(Renderer& self, const Camera& cam, Impl::Run& run) {
  Impl& im = *self.impl_;
  const size_t old = run.rects.size();
  im.keptSlots.assign(old, 0);
  im.itemRects.resize(im.runItems.size());
  im.dirty.clear();
  for (size_t k = 0; k < im.runItems.size(); ++k) {
    const Drawable* d = im.runItems[k];
    const bool member = memberOf(d, d->runSerial_, d->runSlot_, run);
    if (member) {
      im.keptSlots[d->runSlot_] = 1;
      if (d->changedAt_ != im.frame) {
        im.itemRects[k] = run.rects[d->runSlot_];
        continue;
      }
      im.dirty.push_back(run.rects[d->runSlot_]);  // where it was
    }
    im.itemRects[k] = whereDrawn(self, cam, d);
    im.dirty.push_back(im.itemRects[k]);  // where it is now
  }
  for (size_t slot = 0; slot < old; ++slot) {
    if (!im.keptSlots[slot]) im.dirty.push_back(run.rects[slot]);  // gone, or drawn on its own now
  }
  // Every drawable must lie inside one patch: patches do not overlap, and a pixel is drawn in one.
  if (!run.base) {
    for (const SDL_Rect& r : im.itemRects) {
      if (r.w <= 0 || r.h <= 0) continue;
      bool inside = false;
      for (const Impl::Run::Piece& p : run.pieces) {
        SDL_Rect cut;
        if (SDL_IntersectRect(&r, &p.rect, &cut) && cut.x == r.x && cut.y == r.y && cut.w == r.w && cut.h == r.h) {
          inside = true;
          break;
        }
      }
      if (!inside) return false;
    }
  }
  adopt(im, run);
  // The patches something changed in, drawn again whole: drawn clipped to only the changed part,
  // a stretched picture would be sampled a little differently there than around it.
  for (Impl::Run::Piece& p : run.pieces) {
    bool touched = false;
    for (const SDL_Rect& r : im.dirty) {
      if (r.w > 0 && r.h > 0 && SDL_HasIntersection(&r, &p.rect)) {
        touched = true;
        break;
      }
    }
    if (!touched) continue;
    if (!paint(self, cam, run, p)) return false;
    ++im.repaints;
  }
  return true;
}

// Draws the patch's textures from the run's drawables (im.runItems, where im.itemRects says),
// as onto the screen with the patch's corner at the target's. False when drawing into a texture
// fails here.
bool Renderer::Composer::paint(Renderer& self, const Camera& cam, Impl::Run& run, Impl::Run::Piece& piece) {
  Impl& im = *self.impl_;
  SDL_Renderer* sdl_ = self.sdl_;
  const SDL_Rect& rect = piece.rect;
  const int gx = self.gameX_, gy = self.gameY_;
  // Draws the run's drawables that reach the patch into `tex` (a render target) over `fill`;
  // with `keep`, leaves it the target (to be read back).
  auto pass = [&](SDL_Texture* tex, SDL_Color fill, bool keep) {
    if (SDL_SetRenderTarget(sdl_, tex) != 0) return false;
    // Drawn where they are on the screen, moved by the patch's corner last: the renderer rounds
    // the same fractions of a pixel as on the screen.
    im.shiftX = static_cast<float>(rect.x + gx);
    im.shiftY = static_cast<float>(rect.y + gy);
    SDL_Rect all{0, 0, rect.w, rect.h};
    SDL_RenderSetClipRect(sdl_, &all);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(sdl_, &all);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    im.painting = true;
    for (size_t k = 0; k < im.runItems.size(); ++k) {
      if (run.base || SDL_HasIntersection(&im.itemRects[k], &rect)) {
        im.drawing = const_cast<Drawable*>(im.runItems[k]);
        im.drawing->draw(self, cam);
      }
    }
    im.drawing = nullptr;
    im.painting = false;
    im.shiftX = im.shiftY = 0;
    if (!keep) leaveTarget(sdl_, im);
    return true;
  };
  bool ok = true;
  if (run.base) {
    const Color& bg = cam.backgroundColor;
    ok = pass(piece.tex, SDL_Color{byte(bg.r), byte(bg.g), byte(bg.b), 255}, false);
  } else if (im.premultiplied) {
    ok = pass(piece.tex, SDL_Color{0, 0, 0, 0}, false);  // premultiplied by drawing over nothing
  } else {
    // SDL's software renderer blends only straight colours: drawn over nothing the colours come
    // out multiplied by their coverage, and are divided back here. Its textures are pixels in
    // memory, so reading one back is a copy (no GPU waits for it), and this is done only when the
    // patch is drawn: when a run is made, or something in the patch changed.
    SDL_Texture* scratch = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rect.w, rect.h);
    ok = scratch && pass(scratch, SDL_Color{0, 0, 0, 0}, true);
    if (ok) {
      im.pixels.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
      SDL_Rect all{0, 0, rect.w, rect.h};
      ok = SDL_RenderReadPixels(sdl_, &all, SDL_PIXELFORMAT_ARGB8888, im.pixels.data(), rect.w * 4) == 0;
      leaveTarget(sdl_, im);
    }
    if (scratch) SDL_DestroyTexture(scratch);
    if (ok) {
      // c / a for every coverage and colour, rounded, looked up: a patch under a half-transparent
      // shade is a screen of divisions otherwise.
      static const std::vector<Uint8> undo = [] {
        std::vector<Uint8> t(256 * 256, 0);
        for (Uint32 a = 1; a < 256; ++a) {
          for (Uint32 c = 0; c < 256; ++c)
            t[a * 256 + c] = static_cast<Uint8>(std::min<Uint32>(255, (c * 255 + a / 2) / a));
        }
        return t;
      }();
      for (Uint32& p : im.pixels) {
        Uint32 a = p >> 24;
        if (a == 0) {
          p = 0;
        } else if (a < 255) {
          const Uint8* un = undo.data() + a * 256;
          p = (a << 24) | (Uint32{un[(p >> 16) & 255]} << 16) | (Uint32{un[(p >> 8) & 255]} << 8) | un[p & 255];
        }
      }
      ok = SDL_UpdateTexture(piece.tex, nullptr, im.pixels.data(), rect.w * 4) == 0;
    }
  }
  SDL_Rect game{self.gameX_, self.gameY_, self.gameW_, self.gameH_};
  SDL_RenderSetClipRect(sdl_, &game);
  return ok;
}

Renderer::Impl::Run* Renderer::Composer::composeRun(Renderer& self, const Camera& cam, const CameraLook& look,
                                                    bool base) {
  Impl& im = *self.impl_;
  SDL_Renderer* sdl_ = self.sdl_;
  const int gameW_ = self.gameW_, gameH_ = self.gameH_;
  const size_t full = static_cast<size_t>(gameW_) * static_cast<size_t>(gameH_) * 4;
  if (base) {
    // A camera has one base a frame: the one it had is not coming back, and goes before the new
    // one is made rather than at the frame's end.
    for (Impl::Run& r : im.runs) {
      if (r.cam == &cam && r.base && r.usedAt != im.frame) dropRun(im, r);
    }
  }
  // Room for three screens of runs; beyond that the rest are drawn one by one.
  if (im.runBytes + (base ? full : 0) > 3 * full) return nullptr;
  if (im.premultiplied < 0) {
    SDL_Texture* probe = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    im.premultiplied = probe && SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0 ? 1 : 0;
    if (probe) SDL_DestroyTexture(probe);
  }
  // Where the run draws, first, so its textures cover only that: each drawable's rectangle,
  // merged with those it overlaps or sits close to, into patches that do not overlap. A pixel
  // then lies in one patch at most, drawn there by every drawable that reaches it, in order.
  const SDL_Rect area{0, 0, gameW_, gameH_};
  im.patches.clear();
  im.itemRects.clear();
  for (const Drawable* d : im.runItems) {
    SDL_Rect r = base ? area : whereDrawn(self, cam, d);
    if (!base && r.w > 0 && r.h > 0) im.patches.push_back(r);
    im.itemRects.push_back(r);
  }
  if (base) {
    im.patches.push_back(area);
  } else {
    auto pixels = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < im.patches.size(); ++i) {
        for (size_t j = i + 1; j < im.patches.size(); ++j) {
          SDL_Rect u;
          SDL_UnionRect(&im.patches[i], &im.patches[j], &u);
          // Overlapping ones must be one; near ones are cheaper as one copy than two, while the
          // empty pixels between them come to a sixteenth of the screen at most.
          bool overlap = SDL_HasIntersection(&im.patches[i], &im.patches[j]);
          if (overlap || pixels(u) - pixels(im.patches[i]) - pixels(im.patches[j]) <= pixels(area) / 16) {
            im.patches[i] = u;
            im.patches[j] = im.patches.back();
            im.patches.pop_back();
            merged = true;
            --j;
          }
        }
      }
    }
  }
  Impl::Run* free = nullptr;
  for (Impl::Run& r : im.runs) {
    if (!r.cam) free = &r;
  }
  if (!free) {
    // Its lists sized once for the runs of any scene, so that making one again allocates nothing.
    free = &im.runs.emplace_back();
    free->items.reserve(512);
    free->rects.reserve(512);
    free->pieces.reserve(16);
  }
  Impl::Run& r = *free;
  r.pieces.clear();
  r.base = base;
  bool failed = false;
  size_t bytes = 0;
  // A whole game area read back at most, held from the first run on: a frame that draws a patch
  // again allocates nothing.
  if (!im.premultiplied) im.pixels.reserve(static_cast<size_t>(gameW_) * static_cast<size_t>(gameH_));
  // Drawn into, or (software renderer, see paint) given the pixels of a scratch texture.
  const int access = base || im.premultiplied ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  for (const SDL_Rect& rect : im.patches) {
    Impl::Run::Piece p;
    p.rect = rect;
    p.tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, access, rect.w, rect.h);
    if (!p.tex || !paint(self, cam, r, p)) {
      if (p.tex) SDL_DestroyTexture(p.tex);
      failed = true;
      break;
    }
    SDL_SetTextureBlendMode(p.tex, base               ? SDL_BLENDMODE_NONE
                                   : im.premultiplied ? premultipliedBlend()
                                                      : SDL_BLENDMODE_BLEND);
    r.pieces.push_back(p);
    bytes += static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h) * 4;
  }
  if (failed) {
    for (Impl::Run::Piece& p : r.pieces) SDL_DestroyTexture(p.tex);
    r.pieces.clear();
    im.composing = false;  // making or drawing into a texture failed: not again
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "no render target (%s): still drawables are drawn every frame",
                SDL_GetError());
    return nullptr;
  }
  r.cam = &cam;
  r.camLook = look;
  r.serial = ++im.runSerials;
  r.composedAt = r.usedAt = im.frame;
  r.bytes = bytes;
  adopt(im, r);
  im.runBytes += r.bytes;
  im.notePeak();
  ++im.compositions;
  return &r;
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

namespace {

// Pixels into a cached texture (the surface is freed); null, reported once, when there are none.
Tex* uploadPicture(SDL_Renderer* sdl, Renderer::Impl& im, const Picture& pic, SDL_Surface* surf, uint32_t scene) {
  Tex* t = nullptr;
  if (surf) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, surf);
    if (tex) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      t = im.sprites.put(pic.key, Tex{tex, surf->w, surf->h, 0, 0, scene});
      im.notePeak();
      ++im.rasters;
      ++im.arrivals;
    }
    SDL_FreeSurface(surf);
  }
  if (!t && im.broken.insert(pic.key).second) {
    const SpriteAsset& sprite = *pic.key.sprite;
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "cannot %s %s: %s", sprite.svg ? "rasterise" : "decode", sprite.path.c_str(),
                 SDL_GetError());
  }
  return t;
}

}  // namespace

struct PictureBatch : std::enable_shared_from_this<PictureBatch> {
  struct Item {
    Picture pic;
    Sprite sprite;     // keeps the bytes alive while a thread reads them
    bool now = false;  // shown as the scene starts (else: made ready in the frames after)
    SDL_Surface* surface = nullptr;
    bool decoded = false, uploaded = false;
    int bandsLeft = 0;  // bands still being rasterised into `surface`
    bool wholeAgain = false;
  };
  std::mutex mutex;
  std::condition_variable decodedOne;
  std::vector<Item> items;
  size_t uploaded = 0, uploadedNow = 0, now = 0;
  size_t posted = 0;   // handed to the threads so far (the main thread alone counts this)
  uint32_t scene = 0;  // the count of scenes prepared, this one's (a picture made on demand: 0)
  JobGroup jobs;
  // The threads hold the batch too: the last one to let go frees what was never uploaded.
  ~PictureBatch() {
    for (Item& i : items) {
      if (i.surface) SDL_FreeSurface(i.surface);
    }
  }
};

namespace {

// Hands the next `count` pictures of the batch to the loader threads, a big one in bands.
void postPictures(const std::shared_ptr<PictureBatch>& batch, size_t count) {
  constexpr double kBandPixels = 160 * 1024;
  const int threads = std::max(1, Workers::instance().threads());  // none: each job runs as posted
  for (; count > 0 && batch->posted < batch->items.size(); --count) {
    const size_t i = batch->posted++;
    PictureBatch::Item& item = batch->items[i];
    double pixels = static_cast<double>(item.pic.w) * item.pic.h;
    int bands = item.sprite->svg ? std::clamp(static_cast<int>(pixels / kBandPixels), 1, threads) : 1;
    if (bands > 1) {
      item.surface = SDL_CreateRGBSurfaceWithFormat(0, item.pic.w, item.pic.h, 32, SDL_PIXELFORMAT_RGBA32);
      if (!item.surface || svgBand(item.sprite->data, item.pic, 0, 1).empty()) bands = 1;
      if (bands == 1 && item.surface) SDL_FreeSurface(std::exchange(item.surface, nullptr));
    }
    item.bandsLeft = bands;
    for (int k = 0; k < bands; ++k) {
      int top = item.pic.h * k / bands, rows = item.pic.h * (k + 1) / bands - top;
      batch->jobs.run([b = batch, i, bands, top, rows] {
        PictureBatch::Item& item = b->items[i];
        SDL_Surface* surf = nullptr;
        try {
          if (bands == 1) {
            surf = decodePicture(*item.sprite, item.pic);
          } else {
            std::string svg = svgBand(item.sprite->data, item.pic, top, rows);
            if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
              surf = IMG_LoadSizedSVG_RW(rw, item.pic.w, rows);
              SDL_RWclose(rw);
            }
          }
        } catch (...) {  // out of memory: drawn (or reported) from the frame that needs it
        }
        const bool made = surf != nullptr;
        if (bands > 1 && surf && item.surface) {
          // Each band writes its own rows of the whole picture.
          SDL_LockSurface(surf);
          for (int y = 0; y < rows && y < surf->h; ++y) {
            std::memcpy(static_cast<Uint8*>(item.surface->pixels) + static_cast<size_t>(top + y) * item.surface->pitch,
                        static_cast<Uint8*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch,
                        static_cast<size_t>(std::min(surf->w, item.surface->w)) * 4);
          }
          SDL_UnlockSurface(surf);
          SDL_FreeSurface(surf);
          surf = nullptr;
        }
        std::lock_guard<std::mutex> lock(b->mutex);
        if (bands == 1) {
          item.surface = surf;
        } else if (!made) {
          item.wholeAgain = true;  // a band failed: the main thread makes it in one piece
        }
        if (--item.bandsLeft == 0) {
          item.decoded = true;
          b->decodedOne.notify_all();
        }
      });
    }
  }
}

}  // namespace

std::shared_ptr<PictureBatch> Renderer::preparePictures(const std::vector<const Scene*>& scenes,
                                                        const std::vector<const GameObject*>& roots) {
  auto batch = std::make_shared<PictureBatch>();
  if (!sdl_) return batch;
  Impl& im = *impl_;
  batch->scene = ++im.scenesPrepared;
  std::vector<const Camera*> cams;
  for (const Scene* s : scenes) {
    for (Component* c : s->cameras()) {
      if (c->enabled() && c->gameObject().activeInHierarchy()) cams.push_back(static_cast<const Camera*>(c));
    }
  }
  std::unordered_map<SpriteKey, size_t, SpriteKeyHash> wanted;
  size_t bytes = 0;
  auto consider = [&](const SpriteRenderer& r, bool now) {
    if (!r.sprite) return;
    for (const Camera* cam : cams) {
      if (!cam->rendersLayer(r.gameObject().layer())) continue;
      float ppu = static_cast<float>(gameH_) / (2.0f * std::max(1e-4f, cam->orthographicSize));
      float pw = 0, ph = 0;
      pixelSize(r.transform().worldMatrix(), r.worldSize(), ppu, pw, ph);
      if (pw < 0.25f || ph < 0.25f) continue;
      Picture pic = pictureFor(*r.sprite, pw, ph);
      if (Tex* kept = im.sprites.find(pic.key)) {
        kept->scene = batch->scene;  // wanted by this scene too: it stays when the scene comes
        continue;
      }
      if (im.broken.count(pic.key)) continue;
      if (auto it = wanted.find(pic.key); it != wanted.end()) {
        batch->items[it->second].now = batch->items[it->second].now || now;
        continue;
      }
      size_t size = static_cast<size_t>(pic.w ? pic.w : r.sprite->width) *
                    static_cast<size_t>(pic.h ? pic.h : r.sprite->height) * 4;
      // More than the cache holds would only push out what this scene itself needs.
      if (bytes + size > im.sprites.budget()) continue;
      bytes += size;
      wanted.emplace(pic.key, batch->items.size());
      batch->items.push_back({pic, r.sprite, now});
    }
  };
  // What the scene shows as it starts first; then, in the frames after, every picture it can
  // show: its hidden parts (the pause and results panels, pop-ups) and its templates (customers,
  // items, a level-end panel), at the size they are shown at rest. A panel that opens with a
  // tween is drawn smaller from that picture on the way, and no frame has to make one.
  for (const Scene* s : scenes) {
    for (Component* c : s->drawables()) {
      auto* r = dynamic_cast<const SpriteRenderer*>(c);
      if (r) consider(*r, r->enabled() && r->gameObject().activeInHierarchy());
    }
  }
  for (const GameObject* root : roots) {
    root->forEachComponentInChildren<SpriteRenderer>([&](SpriteRenderer* r) { consider(*r, false); }, true);
  }
  // Those shown first, and the biggest first among them: the threads finish together.
  auto pixels = [](const PictureBatch::Item& i) {
    return static_cast<double>(i.pic.w ? i.pic.w : i.sprite->width) * (i.pic.h ? i.pic.h : i.sprite->height);
  };
  std::stable_sort(batch->items.begin(), batch->items.end(),
                   [&](const auto& a, const auto& b) { return a.now != b.now ? a.now : pixels(a) > pixels(b); });
  for (const auto& i : batch->items) batch->now += i.now;
  // A few at a time ahead of the uploads, so that decoded pictures do not pile up waiting.
  batch->posted = 0;
  postPictures(batch, static_cast<size_t>(2 * std::max(1, Workers::instance().threads())));
  return batch;
}

// Decoded pictures into the cache as they come, until `until`; with `wait`, waits for them (for
// those shown first only, when `firstOnly`).
bool Renderer::uploadPictures(PictureBatch& batch, std::chrono::steady_clock::time_point until, bool wait,
                              bool firstOnly) {
  const size_t target = firstOnly ? batch.now : batch.items.size();
  auto finished = [&] { return (firstOnly ? batch.uploadedNow : batch.uploaded) >= target; };
  while (!finished()) {
    PictureBatch::Item* next = nullptr;
    SDL_Surface* surf = nullptr;
    {
      std::unique_lock<std::mutex> lock(batch.mutex);
      auto pick = [&] {
        for (auto& item : batch.items) {
          if (item.decoded && !item.uploaded && (!firstOnly || item.now)) return &item;
        }
        return static_cast<PictureBatch::Item*>(nullptr);
      };
      next = pick();
      if (!next && wait) {
        batch.decodedOne.wait(lock, [&] { return (next = pick()) != nullptr; });
      }
      if (!next) return false;
      next->uploaded = true;
      surf = std::exchange(next->surface, nullptr);
      if (next->wholeAgain && surf) SDL_FreeSurface(std::exchange(surf, nullptr));
    }
    if (next->wholeAgain) surf = decodePicture(*next->sprite, next->pic);
    ++batch.uploaded;
    if (next->now) ++batch.uploadedNow;
    postPictures(batch.shared_from_this(), 1);
    if (sdl_ && !impl_->sprites.peek(next->pic.key)) {
      uploadPicture(sdl_, *impl_, next->pic, surf, batch.scene);
    } else if (surf) {
      SDL_FreeSurface(surf);
    }
    if (!wait && std::chrono::steady_clock::now() >= until) break;
  }
  return finished();
}

size_t Renderer::pictureCount(const PictureBatch& batch) { return batch.items.size(); }

void Renderer::setWaitForPictures(bool wait) { impl_->waitForPictures = wait; }

void Renderer::sceneStarted(const PictureBatch* batch) {
  Impl& im = *impl_;
  if (!batch) return;
  im.sceneShown = batch->scene;
  // What the scenes before drew and this one does not want goes now rather than fill the cache
  // (and the process) level after level, and so do the texts not drawn in the last frame.
  const uint32_t shown = im.sceneShown;
  im.sprites.eraseIf([shown](const SpriteKey&, const Tex& t) { return t.scene < shown; });
  const uint64_t frame = im.frame;
  im.texts.eraseIf(
      [frame, shown](const std::string&, const Tex& t) { return t.drawnAt + 1 < frame && t.scene != shown; });
#ifdef __GLIBC__
  // What the scenes before freed goes back to the system, from every thread's heap (the loader
  // threads' too, where pictures and texts are made): off the main thread.
  Workers::instance().post([] { malloc_trim(0); });
#endif
}
uint64_t Renderer::picturesDemanded() const { return impl_->demandCount; }
uint64_t Renderer::textsAsked() const { return impl_->textsAsked; }
bool Renderer::ttfReady() const { return sdl_ && impl_->ttf; }

void Renderer::uploadDemanded() {
  Impl& im = *impl_;
  if (sdl_) Composer::takeTexts(*this, false, std::string());
  for (size_t i = 0; i < im.demands.size();) {
    PictureBatch& b = *im.demands[i];
    if (uploadPictures(b, std::chrono::steady_clock::time_point::min(), false)) {
      im.demanded.erase(b.items.front().pic.key);
      im.demands[i] = std::move(im.demands.back());
      im.demands.pop_back();
    } else {
      ++i;
    }
  }
}

// The picture `pic` of `sprite`, asked for by a frame that draws it: made on the loader threads.
// Waited for in a replay; in real time the nearest size of it in the cache stands in until it
// comes (a bigger one first: drawn smaller it looks as it should), or nothing.
Tex* Renderer::Composer::demand(Renderer& self, const Picture& pic, const Sprite& sprite) {
  Impl& im = *self.impl_;
  auto nearest = [&] {
    Tex* bigger = nullptr;
    Tex* smaller = nullptr;
    int biggerSize = 0;
    im.sprites.forEach([&](const SpriteKey& k, Tex& t) {
      if (k.sprite != pic.key.sprite) return;
      if (k.size >= pic.key.size) {
        if (!bigger || k.size < biggerSize) bigger = &t, biggerSize = k.size;
      } else if (!smaller || t.w > smaller->w) {
        smaller = &t;
      }
    });
    return std::make_tuple(bigger, biggerSize, smaller);
  };
  if (!im.waitForPictures) {
    // Up to twice the size drawn smaller looks as it should (a panel's opening tween drawn from
    // its picture at rest): nothing need be made. Nor for a picture that moves or grows (a tween
    // from nothing): drawn smaller from the size it comes to rest at for the few frames it passes.
    auto [bigger, biggerSize, smaller] = nearest();
    if (bigger && biggerSize <= 2 * pic.key.size) return bigger;
    const uint64_t clockFrame = Engine::current() ? Engine::current()->clock().frame : 0;
    if (bigger && im.drawing &&
        (im.frame < im.drawing->movingUntil_ || animatedNow(im.drawing->gameObject(), clockFrame)))
      return bigger;
  }
  if (im.demanded.insert(pic.key).second) {
    auto batch = std::make_shared<PictureBatch>();
    batch->scene = im.sceneShown;
    batch->items.push_back({pic, sprite, true});
    batch->now = 1;
    postPictures(batch, 1);
    im.demands.push_back(batch);
    ++im.demandCount;
    if (im.waitForPictures) {
      self.uploadPictures(*batch, std::chrono::steady_clock::time_point::max(), true);
      im.demanded.erase(pic.key);
      im.demands.pop_back();
      return im.sprites.get(pic.key);
    }
  }
  if (im.waitForPictures) return nullptr;                     // it failed: reported once
  if (im.drawing) im.drawing->drawnShort_ = im.arrivals + 1;  // drawn again once it comes
  auto [bigger, biggerSize, smaller] = nearest();
  return bigger ? bigger : smaller;
}

// Grows the rectangle a run being made has drawn into by `dst` turned `degrees` about its centre.
void Renderer::track(const SDL_FRect& dst, float degrees) {
  Impl& im = *impl_;
  float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
  float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  if (degrees != 0) {
    float r = degrees * static_cast<float>(std::numbers::pi) / 180.0f;
    float c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    float w = hw * c + hh * sn, h = hw * sn + hh * c;
    hw = w;
    hh = h;
  }
  SDL_Rect r{static_cast<int>(std::floor(cx - hw)) - 1, static_cast<int>(std::floor(cy - hh)) - 1,
             static_cast<int>(std::ceil(2 * hw)) + 3, static_cast<int>(std::ceil(2 * hh)) + 3};
  if (im.touched.w <= 0 || im.touched.h <= 0) {
    im.touched = r;
  } else {
    SDL_Rect u;
    SDL_UnionRect(&im.touched, &r, &u);
    im.touched = u;
  }
}

void Renderer::drawSprite(const Camera& cam, const Sprite& owned, const Mat4& world, Vec2 worldSize, Color color,
                          bool flipX, bool flipY, Vec2 textureOffset) {
  if (!sdl_ || color.a <= 0 || !owned) return;
  SpriteAsset& sprite = *owned;
  Impl& im = *impl_;
  ensureView(cam, im.viewCam, im.camX, im.camY, im.ppu, gameH_);
  Vec3 c = world.point({0, 0, 0});
  Vec3 ax = world.vector({worldSize.x, 0, 0});
  Vec3 ay = world.vector({0, worldSize.y, 0});
  float pw = 0, ph = 0;
  pixelSize(world, worldSize, im.ppu, pw, ph);
  if (pw < 0.25f || ph < 0.25f) return;
  float angle = std::atan2(ax.y, ax.x);
  // A mirrored transform (one negative scale) shows the picture flipped about its x axis once
  // the rotation has turned the x axis round.
  bool mirrored = ax.x * ay.y - ax.y * ay.x < 0;
  bool fh = flipX, fv = flipY != mirrored;

  float sx = static_cast<float>(gameX_) + static_cast<float>(gameW_) * 0.5f + (c.x - im.camX) * im.ppu;
  float sy = static_cast<float>(gameY_) + static_cast<float>(gameH_) * 0.5f - (c.y - im.camY) * im.ppu;
  float cs = std::cos(angle), sn = std::sin(angle);
  double sdlAngle = uprightAngle(-angle * 180.0 / std::numbers::pi, fh, fv, cs, sn);
  if (im.dry) {  // only where it would go: the whole quad, whatever the offset cuts it into
    track({sx - pw * 0.5f, sy - ph * 0.5f, pw, ph}, static_cast<float>(sdlAngle));
    return;
  }

  Picture pic = pictureFor(sprite, pw, ph);
  Tex* t = im.sprites.get(pic.key);
  // A picture decoded once per cache key; one that cannot be is reported once and skipped.
  if (!t && !im.broken.count(pic.key)) {
    // A picture growing or shrinking in a tween passes through a size a frame or two each:
    // those it has passed are of no more use, and go rather than wait for the cache to fill.
    const uint64_t frame = im.frame;
    im.sprites.eraseIf([&](const SpriteKey& k, const Tex& old) {
      return k.sprite == &sprite && !old.inRun && old.drawnFrames > 0 && old.drawnFrames <= 2 &&
             old.drawnAt + 3 <= frame;
    });
    t = Composer::demand(*this, pic, owned);
  }
  if (!t) return;
  if (t->drawnAt != im.frame || t->drawnFrames == 0) {
    t->drawnAt = im.frame;
    ++t->drawnFrames;
  }
  if (im.painting) t->inRun = true;

  SDL_SetTextureColorMod(t->tex, byte(color.r), byte(color.g), byte(color.b));
  SDL_SetTextureAlphaMod(t->tex, byte(color.a));
  int flip = (fh ? SDL_FLIP_HORIZONTAL : 0) | (fv ? SDL_FLIP_VERTICAL : 0);

  if (sprite.flat && sdlAngle == 0 && im.software) {
    // One flat colour, upright: every part of it looks alike, flipped or scrolled. SDL's software
    // renderer stretches a copy that reaches past its target into a whole picture of its own
    // first (a shade over the screen: four megabytes a frame); cut to the target here, on the
    // pixels it would cover (the renderer takes a rectangle's corner and size whole), it is
    // drawn at once, to the same pixels.
    SDL_FRect f{sx - pw * 0.5f - im.shiftX, sy - ph * 0.5f - im.shiftY, pw, ph};
    SDL_Rect whole{static_cast<int>(f.x), static_cast<int>(f.y), std::max(1, static_cast<int>(f.w)),
                   std::max(1, static_cast<int>(f.h))};
    SDL_Rect clip, cut;
    SDL_RenderGetClipRect(sdl_, &clip);
    if (clip.w <= 0 || clip.h <= 0) SDL_GetRendererOutputSize(sdl_, &clip.w, &clip.h), clip.x = clip.y = 0;
    if (!SDL_IntersectRect(&whole, &clip, &cut)) return;
    SDL_FRect at{static_cast<float>(cut.x), static_cast<float>(cut.y), static_cast<float>(cut.w),
                 static_cast<float>(cut.h)};
    SDL_RenderCopyF(sdl_, t->tex, nullptr, &at);
    ++drawCalls_;
    return;
  }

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
      SDL_FRect dst{sx + ox - dw * 0.5f - im.shiftX, sy + oy - dh * 0.5f - im.shiftY, dw, dh};
      if (sdlAngle == 0 && flip == 0) {
        SDL_RenderCopyF(sdl_, t->tex, &src, &dst);
      } else {
        SDL_RenderCopyExF(sdl_, t->tex, &src, &dst, sdlAngle, nullptr, static_cast<SDL_RendererFlip>(flip));
      }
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
                   const std::string& path, int index, float& ptPerPx, std::string& key) {
  key.assign(path).append("#").append(std::to_string(index));
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (std::string over = rw ? overSizeLimit(path, SDL_RWsize(rw)) : ""; !over.empty()) {
      SDL_RWclose(rw);
      rw = nullptr;
      TTF_SetError("%s", over.c_str());
    }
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

// Rendered at the drawn line height up to kMaxTextPx; taller texts are drawn enlarged.
constexpr float kMaxTextPx = 512;

// A label with a width limit whose text at `px` (drawn `w` pixels wide there at `wanted`) is too
// wide is drawn from a smaller size: that size, with the line height it is drawn at; 0 when the
// text fits. The same sums on the main thread and the loader threads, so both name one texture.
int smallerTextPx(float wanted, int px, int w, float maxPx, float& smallerWanted) {
  float width = static_cast<float>(w) * (wanted / static_cast<float>(px));
  if (maxPx <= 0 || width <= maxPx) return 0;
  smallerWanted = std::max(2.0f, std::floor(wanted * maxPx / width));
  return textBucket(std::min(smallerWanted, kMaxTextPx));
}

}  // namespace

namespace {

// The text of `o` at `px`: lines, each with its outline underneath. Called with shop.ttf held.
SDL_Surface* renderText(TTF_Font* font, const TextOrder& o, int px, float ptPerPx) {
  TTF_SetFontSize(font, std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * ptPerPx))));
  TTF_SetFontStyle(font, o.bold && !o.boldFile ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  if (!o.script.empty()) TTF_SetFontScriptName(font, o.script.c_str());
  int ow = o.outline ? std::max(1, px / 14) : 0;
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = o.text.find('\n', start);
    lines.push_back(o.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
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
    l.body = TTF_RenderUTF8_Blended(font, lines[i].c_str(), o.fg);
    if (o.outline) {
      TTF_SetFontOutline(font, ow);
      l.edge = TTF_RenderUTF8_Blended(font, lines[i].c_str(), o.edge);
      TTF_SetFontOutline(font, 0);
    }
    if (l.body) l.w = l.body->w + 2 * ow;
    if (l.edge) l.w = std::max(l.w, l.edge->w);
    skip = std::max(skip, l.body ? l.body->h + 2 * ow : 0);
    width = std::max(width, l.w);
  }
  int height = skip * static_cast<int>(lines.size());
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (all) {
    SDL_FillRect(all, nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
      Line& l = rendered[i];
      int x = 0;
      if (o.alignment == "center") x = (width - l.w) / 2;
      if (o.alignment == "right") x = width - l.w;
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
  }
  for (Line& l : rendered) {
    if (l.body) SDL_FreeSurface(l.body);
    if (l.edge) SDL_FreeSurface(l.edge);
  }
  return all;
}

// A loader thread's job: the order's text at its size, and at the smaller size its width limit
// asks for.
void makeText(TextShop& shop, const TextOrder& o) {
  std::vector<std::pair<std::string, SDL_Surface*>> out;
  try {
    std::lock_guard<std::mutex> lock(shop.ttf);
    float ptPerPx = 0.75f;
    std::string faceKey;
    TTF_Font* font = openFace(shop.fonts, shop.ptPerPixel, o.path, o.index, ptPerPx, faceKey);
    SDL_Surface* s = font ? renderText(font, o, o.px, ptPerPx) : nullptr;
    out.emplace_back(o.key(o.px), s);
    float smallerWanted = 0;
    if (int smaller = s ? smallerTextPx(o.wanted, o.px, s->w, o.maxPx, smallerWanted) : 0; smaller > 0) {
      out.emplace_back(o.key(smaller), renderText(font, o, smaller, ptPerPx));
    }
  } catch (...) {  // out of memory: the main thread reports it, once
    if (out.empty()) out.emplace_back(o.key(o.px), nullptr);
  }
  std::lock_guard<std::mutex> lock(shop.mutex);
  for (auto& d : out) shop.done.push_back(std::move(d));
  shop.made.notify_all();
}

// What a label's text is drawn from through a camera of `ppu` pixels a unit: the face, the size
// and the cache key, everything but the drawing. False when it draws nothing.
struct TextPlan {
  Font face;
  const std::string* path = nullptr;
  int index = 0;
  bool boldFile = false;
  float linePx = 0, scaleX = 0, scaleY = 0;
  int px = 0;
  char colour[64];
};

bool planText(Assets* assets, const Label& label, const Mat4& world, float ppu, TextPlan& p) {
  if (label.text.empty() || label.color.a <= 0) return false;
  static const std::string kEnglish = "en";
  const std::string& lang = Engine::current() ? Engine::current()->i18n().language() : kEnglish;
  p.face = label.font;
  if (!p.face && assets) p.face = assets->fontForLanguage(lang);
  if (!p.face) return false;
  // A Latin face (a title font, say) cannot draw a translated text in another script, and the
  // Devanagari face has no Latin letters: an untranslated word ("x5", the game's name) under
  // Hindi takes the Latin face.
  if (assets && p.face->script == "Latn") {
    std::string need = languageOfLetters(label.text, lang);
    if (!need.empty()) {
      if (Font f = assets->fontForLanguage(need)) p.face = f;
    }
  } else if (assets && p.face->script == "Deva" && languageOfLetters(label.text, lang).empty() &&
             std::any_of(label.text.begin(), label.text.end(),
                         [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); })) {
    if (Font f = assets->fontForLanguage("en")) p.face = f;
  }
  Vec3 ax = world.vector({1, 0, 0}), ay = world.vector({0, 1, 0});
  p.scaleX = std::hypot(ax.x, ax.y);
  p.scaleY = std::hypot(ay.x, ay.y);
  if (p.scaleX < 1e-6f || p.scaleY < 1e-6f) return false;
  p.linePx = label.fontSize * p.scaleY * ppu;
  if (p.linePx < 2) return false;
  p.boldFile = label.bold && !p.face->boldPath.empty();
  p.path = p.boldFile ? &p.face->boldPath : &p.face->path;
  if (p.path->empty()) return false;  // a late face without a stand-in, not here yet
  p.index = p.boldFile ? p.face->boldFaceIndex : p.face->faceIndex;
  std::snprintf(p.colour, sizeof p.colour, "%02x%02x%02x|%02x%02x%02x%02x", byte(label.color.r), byte(label.color.g),
                byte(label.color.b), byte(label.outlineColor.r), byte(label.outlineColor.g), byte(label.outlineColor.b),
                byte(label.outlineColor.a));
  p.px = std::max(textBucket(std::min(p.linePx, kMaxTextPx)), 2);
  return true;
}

// The cache key of the plan's text at `px`, built in `key` (kept: a label drawn from the cache
// allocates nothing).
void textKey(const Label& label, const TextPlan& p, int px, std::string& key) {
  char nums[32];
  std::snprintf(nums, sizeof nums, "#%d|%c|%d|", p.index, label.bold ? 'b' : 'r', px);
  key.assign(*p.path).append(nums).append(p.colour).append("|").append(label.alignment).append("|").append(label.text);
}

}  // namespace

// The text of `label` at `px` as planned, from the cache, else asked of the loader threads:
// waited for in a replay; in real time null until it comes (or when it cannot be made).
Tex* Renderer::Composer::text(Renderer& self, const Label& label, const TextPlan& p, int px, float maxPx) {
  Impl& im = *self.impl_;
  px = std::max(px, 2);
  std::string& key = im.textKey;
  textKey(label, p, px, key);
  if (Tex* t = im.texts.get(key)) {
    t->drawnAt = im.frame;
    return t;
  }
  if (im.brokenTexts.count(key)) return nullptr;
  if (im.textsOrdered.insert(key).second) {
    auto order = std::make_shared<TextOrder>();
    char nums[32];
    std::snprintf(nums, sizeof nums, "#%d|%c|", p.index, label.bold ? 'b' : 'r');
    order->prefix.assign(*p.path).append(nums);
    order->suffix.assign("|").append(p.colour).append("|").append(label.alignment).append("|").append(label.text);
    order->path = *p.path;
    order->script = p.face->script;
    order->alignment = label.alignment;
    order->text = label.text;
    order->index = p.index;
    order->px = px;
    order->bold = label.bold;
    order->boldFile = p.boldFile;
    order->outline = label.outlineColor.a > 0;
    order->wanted = p.linePx;
    order->maxPx = maxPx;
    order->fg = SDL_Color{byte(label.color.r), byte(label.color.g), byte(label.color.b), 255};
    order->edge = SDL_Color{byte(label.outlineColor.r), byte(label.outlineColor.g), byte(label.outlineColor.b),
                            byte(label.outlineColor.a)};
    std::shared_ptr<TextShop> shop = im.textShop;
    shop->jobs.run([shop, order] { makeText(*shop, *order); });
    ++im.textsAsked;
  }
  // Made at once where the jobs run inline (a browser's build), or already.
  takeTexts(self, false, key);
  if (im.waitForPictures && !im.texts.peek(key) && !im.brokenTexts.count(key)) takeTexts(self, true, key);
  Tex* t = im.texts.get(key);
  if (t) t->drawnAt = im.frame;
  return t;
}

// What the loader threads made, into textures; with `wait`, until `key` is among it.
void Renderer::Composer::takeTexts(Renderer& self, bool wait, const std::string& key) {
  Impl& im = *self.impl_;
  TextShop& shop = *im.textShop;
  std::vector<std::pair<std::string, SDL_Surface*>>& got = im.textsGot;
  got.clear();
  {
    std::unique_lock<std::mutex> lock(shop.mutex);
    if (wait) {
      shop.made.wait(lock, [&] {
        return std::any_of(shop.done.begin(), shop.done.end(), [&](const auto& d) { return d.first == key; });
      });
    }
    got.swap(shop.done);
  }
  for (auto& [k, surf] : got) {
    im.textsOrdered.erase(k);
    if (!surf) {
      if (im.brokenTexts.insert(k).second) SDL_LogError(SDL_LOG_CATEGORY_RENDER, "cannot make the text %s", k.c_str());
      continue;
    }
    if (!im.texts.peek(k)) {
      if (SDL_Texture* tex = SDL_CreateTextureFromSurface(self.sdl_, surf)) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        im.texts.put(k, Tex{tex, surf->w, surf->h, im.frame, 0, im.sceneShown});
        im.notePeak();
        ++im.textRenders;
        ++im.arrivals;
      }
    }
    SDL_FreeSurface(surf);
  }
  got.clear();
}

// The texts of labels not shown yet (a hidden panel's, a pop-up's) asked of the loader threads
// ahead of showing, at the size the first camera that renders them shows them at rest.
void Renderer::Composer::orderAhead(Renderer& self, const Label& label) {
  Impl& im = *self.impl_;
  for (const Camera* cam : im.cams) {
    if (!cam->rendersLayer(label.gameObject().layer())) continue;
    float ppu = static_cast<float>(self.gameH_) / (2.0f * std::max(1e-4f, cam->orthographicSize));
    TextPlan p;
    if (!planText(self.assets, label, label.transform().worldMatrix(), ppu, p)) return;
    float maxPx = label.maxWidth > 0 ? label.maxWidth * p.scaleY * ppu : 0;
    const bool wait = im.waitForPictures;
    im.waitForPictures = false;  // never held up for a text not shown yet
    textKey(label, p, p.px, im.textKey);
    if (!im.texts.peek(im.textKey)) text(self, label, p, p.px, maxPx);
    im.waitForPictures = wait;
    return;
  }
}

// The texture a label is drawn from, kept as what stands in for its next text. Room for a text
// somewhat longer: a count that gains a digit allocates nothing.
void Renderer::keepShown(const Label& label, const std::string& key, int px) {
  if (label.shownText_ == key) return;
  if (label.shownText_.capacity() < key.size()) label.shownText_.reserve(key.size() + 16);
  label.shownText_.assign(key);
  label.shownPx_ = px;
}

void Renderer::drawText(const Camera& cam, const Label& label, const Mat4& world) {
  if (!sdl_ || !impl_->ttf) return;
  Impl& im = *impl_;
  ensureView(cam, im.viewCam, im.camX, im.camY, im.ppu, gameH_);
  TextPlan plan;
  if (!planText(assets, label, world, im.ppu, plan)) return;
  const Font& face = plan.face;
  const float scaleX = plan.scaleX, scaleY = plan.scaleY;
  Vec3 c = world.point({0, 0, 0});
  Vec3 ay = world.vector({0, 1, 0});
  const float maxPx = label.maxWidth > 0 ? label.maxWidth * scaleY * im.ppu : 0;

  float wanted = plan.linePx;
  int px = plan.px;
  Tex* t = Composer::text(*this, label, plan, px, maxPx);
  if (!t) {
    // Not made yet: the label's last text stands in (a count's previous number) until it comes,
    // and the run it is drawn into is drawn again then.
    if (im.drawing) im.drawing->drawnShort_ = im.arrivals + 1;
    t = label.shownText_.empty() ? nullptr : im.texts.get(label.shownText_);
    if (!t) return;
    px = label.shownPx_;
  } else {
    keepShown(label, im.textKey, px);
  }
  float scale = wanted / static_cast<float>(px);
  float fit = 1;
  if (maxPx > 0) {
    // Compared before the horizontal stretch: both sides scale with it.
    float width = static_cast<float>(t->w) * scale;
    float smallerWanted = 0;
    if (int smaller = smallerTextPx(wanted, px, t->w, maxPx, smallerWanted); smaller > 0) {
      wanted = smallerWanted;
      if (Tex* t2 = Composer::text(*this, label, plan, smaller, maxPx)) {
        t = t2;
        scale = wanted / static_cast<float>(smaller);
        keepShown(label, im.textKey, std::max(smaller, 2));
      } else if (im.drawing) {
        im.drawing->drawnShort_ = im.arrivals + 1;
      }
      width = static_cast<float>(t->w) * scale;
      if (width > maxPx) fit = maxPx / width;
    }
  }
  float dw = static_cast<float>(t->w) * scale * fit * scaleX / scaleY, dh = static_cast<float>(t->h) * scale * fit;
  // Upright along the object's y axis, so a mirrored x scale does not turn the text over.
  float angle = std::atan2(-ay.x, ay.y);
  float cs = std::cos(angle), sn = std::sin(angle);
  // (The alignment and the drop below keep the turn itself: a half turn is not a mirror of them.)
  bool textFlipH = false, textFlipV = false;
  float exactCos = cs, exactSin = sn;
  double textAngle = uprightAngle(-angle * 180.0 / std::numbers::pi, textFlipH, textFlipV, exactCos, exactSin);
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
  if (im.dry) {
    track(dst, static_cast<float>(textAngle));
    return;
  }
  int textFlip = (textFlipH ? SDL_FLIP_HORIZONTAL : 0) | (textFlipV ? SDL_FLIP_VERTICAL : 0);
  dst.x -= im.shiftX;
  dst.y -= im.shiftY;
  if (textAngle == 0 && textFlip == 0) {
    SDL_RenderCopyF(sdl_, t->tex, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(sdl_, t->tex, nullptr, &dst, textAngle, nullptr, static_cast<SDL_RendererFlip>(textFlip));
  }
  ++drawCalls_;
}

}  // namespace engine
