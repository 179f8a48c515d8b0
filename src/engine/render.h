#pragma once
// Drawing: sprite renderers and text labels, sorted by sorting layer, then sorting order, then
// far-to-near z, drawn by each camera in ascending depth. Backends: an SDL_Renderer (window, or
// a software renderer on a surface for headless screenshots) and a null backend that draws
// nothing.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {

class Camera;
class Renderer;
struct PictureBatch;  // pictures being decoded for a scene (render.cpp)

// Sorting layers, back to front: the running engine's asset folder lists them
// (sorting_layers.yaml). Unknown names in data are refused by the loader.
const std::vector<std::string>& sortingLayers();
int sortingLayerIndex(const std::string& name);  // -1 when unknown
// Field checks for scene files: refuse an unknown sorting layer / text alignment.
void checkSortingLayer(const std::string& name, const DataNode& at, LoadContext& ctx);
void checkAlignment(const std::string& name, const DataNode& at, LoadContext& ctx);

struct DrawnLook;  // what a drawable looked like when last drawn (render.cpp)

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  // Moves the picture on the screen and nothing else (world units of its camera): a wobble that
  // leaves its object, its collider and its reach where they are.
  Vec3 drawOffset{0, 0, 0};
  virtual void draw(Renderer& r, const Camera& cam) = 0;
  // Its world matrix as drawn: moved by `drawOffset`.
  Mat4 drawMatrix() const;

 private:
  friend class Renderer;
  // The renderer's memory of it, to tell whether it changed since the last frame.
  std::unique_ptr<DrawnLook> look_;
  uint64_t changedAt_ = 0;
  uint64_t movingUntil_ = 0;    // changed in two frames running: drawn on its own until then
  uint64_t lookChangedAt_ = 0;  // its look last changed while shown (not shown or hidden)
  uint64_t drawnShort_ = 0;     // drawn without a picture or text not made yet: the renderer's count of arrivals, + 1
  uint64_t runSerial_ = 0;      // the still run it was last drawn into, and its place there
  uint32_t runSlot_ = 0;
  bool wasVisible_ = false;
};

class SpriteRenderer : public Drawable {
 public:
  Sprite sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  Vec2 size{0, 0};           // world size; 0 = the sprite's natural size
  Vec2 textureOffset{0, 0};  // scrolls the picture inside its rectangle (wraps)
  void draw(Renderer& r, const Camera& cam) override;
  Vec2 worldSize() const;  // size before the transform's scale
  static void reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size, between(0, 1000, "a picture's size in world units"))
        .field("textureOffset", &SpriteRenderer::textureOffset)
        .field("sortingLayer", &SpriteRenderer::sortingLayer, checkSortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
  }
};

// A text in the world or on the UI layer. `fontSize` is the line height in world units.
class Label : public Drawable {
 public:
  std::string text;
  Font font;  // null: the face of the current language
  float fontSize = 0.5f;
  Color color = Color::white();
  std::string alignment = "center";  // "left", "center", "right"
  float maxWidth = 0;                // world units; longer texts shrink to fit (0 = no limit)
  bool bold = false;
  Color outlineColor{0, 0, 0, 0};  // alpha 0 = no outline
  void draw(Renderer& r, const Camera& cam) override;
  static void reflect(TypeBuilder<Label>& t) {
    t.field("text", &Label::text)
        .field("font", &Label::font)
        .field("fontSize", &Label::fontSize, positive("a line's height", 100))
        .field("color", &Label::color)
        .field("alignment", &Label::alignment, checkAlignment)
        .field("maxWidth", &Label::maxWidth, notNegative("a width"))
        .field("bold", &Label::bold)
        .field("outlineColor", &Label::outlineColor)
        .field("sortingLayer", &Label::sortingLayer, checkSortingLayer)
        .field("sortingOrder", &Label::sortingOrder);
  }

 private:
  friend class Renderer;
  // The texture it was last drawn from and its size: it stands in while a new text is made.
  mutable std::string shownText_;
  mutable int shownPx_ = 0;
};

class Renderer {
 public:
  enum class Backend { Null, Window, Offscreen };
  Renderer(Backend b, int width, int height, bool vsync);
  ~Renderer();
  Backend backend() const { return backend_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdl() const { return sdl_; }

  // Output size changed (window resize): recomputes the game area (Screen::fitGameArea).
  void resize(int outW, int outH);
  void setWidestAspect(float aspect);
  int gameWidth() const { return gameW_; }  // the game area in pixels
  int gameHeight() const { return gameH_; }
  int gameX() const { return gameX_; }  // its offset in the output
  int gameY() const { return gameY_; }

  void drawFrame(const std::vector<class Scene*>& scenes);
  void present();
  bool saveScreenshot(const std::string& pngPath);

  // Used by drawables: a textured quad in world space seen by `cam`.
  void drawSprite(const Camera& cam, const Sprite& sprite, const Mat4& world, Vec2 worldSize, Color color, bool flipX,
                  bool flipY, Vec2 textureOffset);
  void drawText(const Camera& cam, const Label& label, const Mat4& world);
  // Pixel point of the game area (origin bottom left) -> output pixel (origin top left).
  void toOutput(float sx, float sy, float& ox, float& oy) const;
  size_t textureCacheSize() const;
  // Bytes of sprite textures kept (least recently used go first); the newest always stays.
  void setSpriteCacheBudget(size_t bytes);
  uint64_t rasterisations() const;  // sprite textures made (SVG rasterised or PNG decoded): cache misses
  uint64_t textRenders() const;     // label textures made: cache misses
  uint64_t drawCalls() const { return drawCalls_; }
  uint64_t drawListSorts() const;      // frames whose draw order changed
  uint64_t layerCompositions() const;  // runs of still drawables made (their textures created)
  uint64_t layerRepaints() const;      // patches of a run drawn again in place, their textures kept
  // Pixel bytes of the textures the renderer holds, now and at their most since it started.
  struct TextureBytes {
    size_t sprites = 0, texts = 0, runs = 0;
    size_t all = 0;  // now: the sum; at the peak: the most the sum has been
  };
  TextureBytes textureBytes() const;
  TextureBytes peakTextureBytes() const;

  // The pictures a scene will draw, made before its first frame: every sprite renderer of
  // `scenes` (active or not) and under `roots` (templates, at their own place), at the size each
  // camera that renders it shows it, unless cached already. The loader threads decode them, those
  // shown at once first; uploadPictures moves them into the cache as they come, until `until`
  // (waiting for the threads when `wait`), and says whether all of them (or, `firstOnly`, all
  // those shown at once) are in.
  std::shared_ptr<PictureBatch> preparePictures(const std::vector<const Scene*>& scenes,
                                                const std::vector<const GameObject*>& roots);
  bool uploadPictures(PictureBatch& batch, std::chrono::steady_clock::time_point until, bool wait,
                      bool firstOnly = false);
  static size_t pictureCount(const PictureBatch& batch);
  // A picture that a frame needs and nobody made ahead is made on the loader threads, never on
  // the main thread. In real time the frame draws the nearest size of it there is (or nothing)
  // and the picture is shown from the frame it arrives in: uploadDemanded, once a frame, takes
  // in those that have. With `wait` (a replay, which must draw the same pixels on any machine)
  // the frame waits for it instead.
  void setWaitForPictures(bool wait);
  // A scene prepared with `batch` took over: pictures only earlier scenes wanted are let go.
  void sceneStarted(const PictureBatch* batch);
  void uploadDemanded();
  uint64_t picturesDemanded() const;  // pictures a frame asked for that were not made ahead
  uint64_t textsAsked() const;        // texts asked of the loader threads (ahead or for a frame)

  Assets* assets = nullptr;
  struct Impl;

 private:
  struct Composer;  // drawing a camera's drawables, in runs where they stand still (render.cpp)
  friend struct Composer;
  void track(const SDL_FRect& dst, float degrees);
  bool ttfReady() const;
  static void keepShown(const Label& label, const std::string& key, int px);
  std::unique_ptr<Impl> impl_;
  Backend backend_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  void* surface_ = nullptr;  // SDL_Surface* of the offscreen backend
  int outW_ = 0, outH_ = 0, gameW_ = 0, gameH_ = 0, gameX_ = 0, gameY_ = 0;
  float widest_ = 0;  // Screen::kWidestAspect, set by the constructor
  uint64_t drawCalls_ = 0;
};

}  // namespace engine
