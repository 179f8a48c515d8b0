#pragma once
// The asset folder: sprites (SVG rasterised at the size they are drawn, cached; PNG), fonts per
// language, sound clips, and raw files. Every read goes through SDL_RWops, so the same code reads
// an Android package's assets.
//
// Names: a sprite "food/bun_top" is art/food/bun_top.svg (or .png) or an entry of
// art/emoji.yaml (staged as emoji/<codepoints>.svg); a sound "sfx/pick" is audio/sfx/pick.wav;
// a font "ui" is an entry of fonts.yaml.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/reflect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SpriteAsset {
  std::string name;
  std::string path;  // relative to the asset folder
  bool svg = false;
  float width = 100, height = 100;  // natural size in pixels (SVG: its view box)
  float pixelsPerUnit = 100;        // world size = natural size / pixelsPerUnit
  float worldWidth() const { return width / pixelsPerUnit; }
  float worldHeight() const { return height / pixelsPerUnit; }
  std::string data;  // file bytes, kept for re-rasterising at other sizes
  // One colour all over (an SVG that is a single rectangle filling its view box): looks the same
  // at any size, so it is rasterised once at its own size and stretched.
  bool flat = false;
};

struct SoundClip {
  std::string name;
  std::string path;
  float length = 0;       // seconds
  std::string data;       // WAV bytes
  void* chunk = nullptr;  // backend handle (Mix_Chunk*) when audio is open
};

struct FontAsset {
  std::string name;
  std::string path;  // resolved file
  int faceIndex = 0;
  std::string boldPath;  // a bold face when the family has one (else the regular face is emboldened)
  int boldFaceIndex = 0;
  std::string script;  // HarfBuzz script tag, e.g. "Deva", "Latn", "Hani"
  // How far its lines are drawn lower, as a share of the line height, so that a script whose
  // letters hang from a high headline (Devanagari) sits in a button where Latin letters do.
  float drop = 0;
  // The face's file is a late one (LateFiles) not here yet: `path` is its stand-in, a small face
  // with only the letters the scenes themselves show in it (a language's own name), or empty.
  bool pending = false;
};

// A path that is there and is not a regular file (a folder, a FIFO, a device). Such a path is
// never opened, so a FIFO cannot hold up the start; a path the system cannot see (an asset inside
// an Android package) is not refused here.
bool notARegularFile(const std::string& path);
// The most the game reads of one file, by its kind: data (scenes, templates, tables, settings,
// input scripts) 16 MiB, pictures and sounds 64 MiB, fonts 128 MiB. Checked before a byte is
// read; a file past it is refused with its name and the limit.
long long fileSizeLimit(const std::string& path);
// "" when `size` bytes of `path` are within its limit, else the refusal.
std::string overSizeLimit(const std::string& path, long long size);
// A file past its size limit, refused unread.
class FileTooLarge : public LoadError {
 public:
  using LoadError::LoadError;
};
// The whole of a file through SDL_RWops; false when missing, not a regular file or unreadable.
// Throws FileTooLarge (the file and its limit) for a file past fileSizeLimit.
bool readWholeFile(const std::string& path, std::string& out);

class Assets {
 public:
  explicit Assets(std::string root);
  ~Assets();
  const std::string& root() const { return root_; }

  bool readFile(const std::string& relPath, std::string& out) const;
  bool exists(const std::string& relPath) const;

  Sprite sprite(const std::string& name);  // null when missing
  // For a loader thread: the picture read from its file without touching the cache (null when
  // missing or unreadable; the main thread's sprite() then says why). Call prepareForLoaders()
  // on the main thread first.
  Sprite readSprite(const std::string& name) const;
  void prepareForLoaders();
  bool hasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
  // Whether a sprite of this name is there to be read (a drawing, a picture or an emoji), without
  // reading it.
  bool spriteExists(const std::string& name);
  void adoptSprite(const std::string& name, Sprite s);  // one read by a loader thread
  // The folder and the emoji names without the caches: what a loader thread reads through.
  Assets readerCopy() const;
  Sound sound(const std::string& name);  // null when missing
  Font font(const std::string& name);    // null when missing
  // The face for texts in a language ("hi" -> Devanagari, "ja"/"zh-*" -> CJK, ...).
  Font fontForLanguage(const std::string& code);
  // The sorting layers, back to front, from sorting_layers.yaml (read once); a folder without
  // that file has the one layer "Default". A malformed file throws LoadError.
  const std::vector<std::string>& sortingLayers();
  // Refuses (LoadError) a font table that is missing, a language without a face, or a face whose
  // file cannot be opened as a font: its texts would be invisible.
  void checkFonts(const std::vector<std::string>& codes);

  // Late files: set before the font table is first read.
  void setLateFiles(LateFiles late) { late_ = std::move(late); }
  // Whether the texts of a language can be drawn (its face is here); when not, its file is
  // asked for (once) and the game waits for lateFileArrived.
  bool languageReady(const std::string& code);
  // A late file is now in the asset folder: the faces in it are drawn from it from now on.
  void lateFileArrived(const std::string& relPath);
  // The late file a language waits for ("" when none).
  std::string lateFileFor(const std::string& code);

 private:
  void loadEmojiMap();
  void loadFontTable();
  void loadSortingLayers();
  std::string root_;
  std::map<std::string, Sprite> sprites_;
  std::map<std::string, Sound> sounds_;
  std::map<std::string, Font> fonts_;
  std::map<std::string, std::string> emoji_;  // sprite name -> staged file
  std::map<std::string, std::string> languageFont_;
  std::vector<std::string> sortingLayers_;
  std::map<std::string, int> faceLines_, languageLines_;  // where fonts.yaml names them
  int languagesLine_ = 0;                                 // where its languages start
  struct LateFace {
    Font face;
    std::string file;  // relative to the folder
    int index = 0;
    bool asked = false;
  };
  LateFiles late_;
  std::map<std::string, LateFace> lateFaces_;  // by face name
  bool emojiLoaded_ = false, fontsLoaded_ = false, fontTableFound_ = false, layersLoaded_ = false;
};

}  // namespace engine
