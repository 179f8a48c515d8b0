#include "engine/assets.h"

#include <SDL.h>
#include <strings.h>
#include <sys/stat.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

#include "engine/reflect.h"
#include "engine/yaml_load.h"

namespace engine {

// False also when stat() finds nothing, so the caller goes on to SDL, which on Android can open
// files packed in the app that stat() does not see. Folders, pipes and devices give true.
bool notARegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Goes by the extension in either case, so "A.PNG" counts as a picture. 16LL << 20 is 16 x
// 1,048,576 = 16,777,216 bytes.
long long fileSizeLimit(const std::string& path) {
  auto endsWith = [&](const char* ext) {
    size_t n = std::strlen(ext);
    return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, ext) == 0;
  };
  if (endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc")) return 128LL << 20;
  if (endsWith(".png") || endsWith(".svg") || endsWith(".wav") || endsWith(".ogg")) return 64LL << 20;
  return 16LL << 20;
}

// An empty result means the size is accepted; a file exactly at the limit still is.
std::string overSizeLimit(const std::string& path, long long size) {
  long long limit = fileSizeLimit(path);
  if (size <= limit) return "";
  return "the file holds " + std::to_string(size) + " bytes, over the limit of " + std::to_string(limit >> 20) +
         " MiB for a file of its kind";
}

// On false, out is empty: the file is absent, not a regular one, of unknown size or read short. A
// file over its limit throws instead.
bool readWholeFile(const std::string& path, std::string& out) {
  out.clear();
  if (notARegularFile(path)) return false;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  Sint64 size = SDL_RWsize(rw);
  if (size < 0) {
    SDL_RWclose(rw);
    return false;
  }
  // The size is judged before any memory is taken for it, and rw is closed by hand because nothing
  // else would close it when the throw leaves.
  if (std::string why = overSizeLimit(path, size); !why.empty()) {
    SDL_RWclose(rw);
    throw FileTooLarge(path, 0, "", why);
  }
  out.assign(static_cast<size_t>(size), '\0');
  // An empty file skips the read; got and out.size() are then both 0, so it still counts as read.
  size_t got = size > 0 ? SDL_RWread(rw, out.data(), 1, out.size()) : 0;
  SDL_RWclose(rw);
  if (got != out.size()) {
    out.clear();
    return false;
  }
  return true;
}

namespace {

constexpr float kMaxPictureSide = 8192;

bool fileExists(const std::string& path) {
  if (notARegularFile(path)) return false;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

// Names come from data files; keep them inside the asset folder.
bool safeName(const std::string& name) {
  // Any ".." is refused, even inside "a..b". A NUL is refused too, because the C file calls would
  // stop at it and open a shorter name than the one checked.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Reads a length attribute ("36", "36px", "36.5"); percentages and other units do not count.
bool svgLength(const std::string& tag, const char* attr, float& out) {
  // The space or newline in front keeps "width" from matching the end of "stroke-width".
  std::string key = std::string(" ") + attr + "=";
  size_t p = tag.find(key);
  if (p == std::string::npos) {
    key = std::string("\n") + attr + "=";
    p = tag.find(key);
  }
  if (p == std::string::npos) return false;
  p += key.size();
  if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
  char quote = tag[p++];
  size_t end = tag.find(quote, p);
  if (end == std::string::npos) return false;
  std::string v = tag.substr(p, end - p);
  char* stop = nullptr;
  float f = std::strtof(v.c_str(), &stop);
  // Written as !(f > 0) so that NaN fails along with zero and negative lengths.
  if (stop == v.c_str() || !(f > 0) || !std::isfinite(f)) return false;
  std::string unit(stop);
  if (!unit.empty() && unit != "px") return false;
  out = f;
  return true;
}

// Gives the third and fourth numbers: "0 0 36 24" and "0,0,36,24" both yield 36 by 24. The first
// two must be there but are not handed back.
bool svgViewBox(const std::string& tag, float& w, float& h) {
  size_t p = tag.find("viewBox=");
  if (p == std::string::npos) return false;
  p += 8;
  if (p >= tag.size()) return false;
  char quote = tag[p++];
  size_t end = tag.find(quote, p);
  if (end == std::string::npos) return false;
  std::string v = tag.substr(p, end - p);
  // strtof skips leading blanks but not commas, so commas become blanks first.
  for (char& c : v) {
    if (c == ',') c = ' ';
  }
  float n[4];
  const char* s = v.c_str();
  for (float& x : n) {
    char* stop = nullptr;
    x = std::strtof(s, &stop);
    if (stop == s) return false;
    s = stop;
  }
  if (!(n[2] > 0) || !(n[3] > 0) || !std::isfinite(n[2]) || !std::isfinite(n[3])) return false;
  w = n[2];
  h = n[3];
  return true;
}

// Natural size of an SVG: its width/height in pixels when given, else its view box.
bool svgSize(const std::string& data, float& w, float& h) {
  size_t start = data.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = data.find('>', start);
  if (end == std::string::npos) return false;
  // Only the opening tag is searched, so the width of a shape inside the drawing cannot be taken
  // for the drawing's own.
  std::string tag = data.substr(start, end - start);
  float vw = 0, vh = 0, aw = 0, ah = 0;
  bool hasBox = svgViewBox(tag, vw, vh);
  bool hasW = svgLength(tag, "width", aw), hasH = svgLength(tag, "height", ah);
  // Both lengths are needed. With width="36" alone, or height="100%", the view box decides.
  if (hasW && hasH) {
    w = aw;
    h = ah;
  } else if (hasBox) {
    w = vw;
    h = vh;
  } else {
    return false;
  }
  return true;
}

// A drawing that is one rectangle filling the view box in one plain colour: no rounded corners,
// no stroke, no transform, no gradient; any other element or attribute says no. The view box is
// its natural size, in whole pixels and small (it is rasterised at that size).
bool svgIsFlat(const std::string& data, float naturalW, float naturalH) {
  size_t open = data.find("<svg");
  size_t openEnd = open == std::string::npos ? open : data.find('>', open);
  size_t close = data.rfind("</svg>");
  if (openEnd == std::string::npos || close == std::string::npos || close < openEnd) return false;
  float vx = 0, vy = 0, vw = 0, vh = 0;
  {
    std::string tag = data.substr(open, openEnd - open);
    size_t p = tag.find("viewBox=");
    // "viewBox=" has 8 characters, so p + 8 is the opening quote and p + 9 the start of the
    // numbers; the length test keeps the quote inside the tag.
    if (p == std::string::npos || p + 9 > tag.size()) return false;
    std::string v = tag.substr(p + 9, tag.find(tag[p + 8], p + 9) - (p + 9));
    if (std::sscanf(v.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4 || vx != 0 || vy != 0) return false;
    // Rasterised at its own size, whole pixels and small, the rectangle fills it to the edges.
    if (vw != naturalW || vh != naturalH || vw != std::floor(vw) || vh != std::floor(vh) || vw < 1 || vh < 1 ||
        vw > 64 || vh > 64) {
      return false;
    }
  }
  std::string body = data.substr(openEnd + 1, close - openEnd - 1);
  size_t a = body.find_first_not_of(" \t\r\n"), b = body.find_last_not_of(" \t\r\n");
  // b is the closing '>' and b - 1 the '/'. It must be at least a + 7 so that the '/' lies beyond
  // the six characters of "<rect " and the cut below cannot get a negative length.
  if (a == std::string::npos || body.compare(a, 6, "<rect ") != 0 || b < a + 7 || body.compare(b - 1, 2, "/>") != 0) {
    return false;
  }
  std::string attrs = body.substr(a + 6, b - 1 - (a + 6));
  // Another '<' means a second element, so the drawing is more than one rectangle.
  if (attrs.find('<') != std::string::npos) return false;
  bool w = false, h = false, fill = false;
  size_t p = 0;
  while ((p = attrs.find_first_not_of(" \t\r\n", p)) != std::string::npos) {
    size_t eq = attrs.find('=', p);
    if (eq == std::string::npos || eq + 1 >= attrs.size()) return false;
    // A blank before the '=' stays in the name, which then matches none of the names below, and
    // the answer is no.
    std::string name = attrs.substr(p, eq - p);
    char quote = attrs[eq + 1];
    size_t end = attrs.find(quote, eq + 2);
    if ((quote != '"' && quote != '\'') || end == std::string::npos) return false;
    std::string value = attrs.substr(eq + 2, end - eq - 2);
    char* stop = nullptr;
    float f = std::strtof(value.c_str(), &stop);
    // The whole value must be a number: "36" passes, while "36px" and "100%" do not.
    bool number = stop != value.c_str() && *stop == '\0';
    if (name == "x" || name == "y") {
      if (!number || f != 0) return false;
    } else if (name == "width" || name == "height") {
      if (!number || f != (name == "width" ? vw : vh)) return false;
      (name == "width" ? w : h) = true;
    } else if (name == "fill") {
      if (value.empty() || value.find("url(") != std::string::npos) return false;
      fill = true;
    } else if (name != "fill-opacity" && name != "opacity") {
      return false;
    }
    p = end + 1;
  }
  // x and y may be left out, since SVG takes them as 0, but width, height and fill must each have
  // been seen.
  return w && h && fill;
}

// In a PNG the 8-byte signature is followed by the length and type of the IHDR chunk, then the
// width at byte 16 and the height at byte 20, both big-endian. The first 24 bytes are therefore
// enough.
bool pngSize(const std::string& data, float& w, float& h) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (data.size() < 24 || std::memcmp(data.data(), sig, 8) != 0) return false;
  auto be32 = [&](size_t o) {
    const auto* b = reinterpret_cast<const unsigned char*>(data.data() + o);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
  };
  w = static_cast<float>(be32(16));
  h = static_cast<float>(be32(20));
  return w > 0 && h > 0;
}

// Does no range check of its own: the caller makes sure that four bytes lie at o.
uint32_t le32(const std::string& d, size_t o) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.data() + o);
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// Length in seconds from the RIFF chunks; -1 when the file is not a PCM WAV we understand.
float wavLength(const std::string& d) {
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return -1;
  uint32_t byteRate = 0, dataSize = 0;
  bool haveData = false;
  size_t p = 12;
  while (p + 8 <= d.size()) {
    std::string id = d.substr(p, 4);
    uint32_t size = le32(d, p + 4);
    size_t body = p + 8;
    // The byte rate stands 8 bytes into the "fmt " body, after the format, the channel count and
    // the sample rate.
    if (id == "fmt " && size >= 16 && body + 16 <= d.size()) byteRate = le32(d, body + 8);
    if (id == "data") {
      // A truncated file counts only the bytes it really has.
      dataSize = static_cast<uint32_t>(std::min<size_t>(size, d.size() - body));
      haveData = true;
    }
    // RIFF pads odd chunks to an even length without counting the pad: a chunk of size 5 takes 6
    // bytes.
    p = body + size + (size & 1);
  }
  // An empty data chunk gives a length of 0, not -1, so sound() accepts it. With 88,200 data bytes
  // at 44,100 bytes a second the result is 2.
  if (!haveData || byteRate == 0) return -1;
  return static_cast<float>(dataSize) / static_cast<float>(byteRate);
}

}  // namespace

// A root of "/" alone keeps its slash; otherwise trailing ones go, since every path is built as
// root_ + "/" + name.
Assets::Assets(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

Assets::~Assets() = default;

bool Assets::readFile(const std::string& relPath, std::string& out) const {
  if (!safeName(relPath)) return false;
  return readWholeFile(root_ + "/" + relPath, out);
}

bool Assets::exists(const std::string& relPath) const {
  if (!safeName(relPath)) return false;
  return fileExists(root_ + "/" + relPath);
}

void Assets::loadEmojiMap() {
  // Set before the read, so a missing or faulty map is tried once and not again for each sprite.
  emojiLoaded_ = true;
  std::string text;
  const std::string file = root_ + "/art/emoji.yaml";
  if (!readFile("art/emoji.yaml", text)) return;
  YAML::Node root = loadYaml(text, file);
  if (root.IsNull()) return;
  if (!root.IsMap()) throw LoadError(file, 1, "", "expected a map of sprite name -> code points");
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string name = it->first.Scalar();
    std::string cp = it->second.IsScalar() ? it->second.Scalar() : std::string();
    // The staged names are compared in lower case, so "1F354" is accepted too. The cast is needed
    // because tolower() is undefined for negative char values.
    for (char& c : cp) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Code points in hex joined by '-': the staged file name, never a path.
    if (cp.empty() || cp.find_first_not_of("0123456789abcdef-") != std::string::npos) {
      throw LoadError(file, it->second.Mark().line + 1, name, "expected code points like 1f354");
    }
    // An entry with "1f354" becomes "emoji/1f354.svg", relative to the root like the other
    // candidates.
    emoji_[name] = "emoji/" + cp + ".svg";
  }
}

namespace {

// The files a sprite name may stand for, in the order they are tried.
std::vector<std::pair<std::string, bool>> spriteFiles(const std::string& name,
                                                      const std::map<std::string, std::string>& emoji) {
  // The bool says whether the file is an SVG. The emoji comes last, so a picture of the same name
  // in art/ takes its place.
  std::vector<std::pair<std::string, bool>> candidates = {{"art/" + name + ".svg", true},
                                                          {"art/" + name + ".png", false}};
  if (auto e = emoji.find(name); e != emoji.end()) candidates.emplace_back(e->second, true);
  return candidates;
}

}  // namespace

// One of the candidates read; null when none exists. Throws for a picture whose size it cannot
// read.
static Sprite readSpriteFile(const Assets& a, const std::string& name,
                             const std::vector<std::pair<std::string, bool>>& candidates) {
  // A candidate that cannot be read is passed over, but the first one that reads settles the
  // matter: if its content is bad, this throws instead of trying the next.
  for (auto& [path, svg] : candidates) {
    std::string data;
    if (!a.readFile(path, data)) continue;
    auto s = std::make_shared<SpriteAsset>();
    s->name = name;
    s->path = path;
    s->svg = svg;
    float w = 0, h = 0;
    bool ok = svg ? svgSize(data, w, h) : pngSize(data, w, h);
    if (!ok) throw std::runtime_error(a.root() + "/" + path + ": cannot read the picture's size");
    // A picture is drawn at most a screen or two across; a size beyond that is a typo that would
    // have the rasteriser ask for gigabytes.
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
      throw std::runtime_error(a.root() + "/" + path + ": the picture is " + std::to_string(static_cast<long long>(w)) +
                               " x " + std::to_string(static_cast<long long>(h)) + " pixels, more than " +
                               std::to_string(static_cast<int>(kMaxPictureSide)) + " a side");
    }
    // The size sits in the opening tag, so a file cut off further down has passed the checks
    // above.
    if (svg && data.find("</svg>") == std::string::npos) {
      throw std::runtime_error(a.root() + "/" + path + ": the drawing is cut off (no </svg>)");
    }
    s->width = w;
    s->height = h;
    s->flat = svg && svgIsFlat(data, w, h);
    // Moved last, because the size, ending and flatness checks all still read data.
    s->data = std::move(data);
    return s;
  }
  return nullptr;
}

Sprite Assets::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (!safeName(name)) return nullptr;
  if (!emojiLoaded_) loadEmojiMap();
  // When this throws, nothing is cached, so the next request reads the file and reports the error
  // again.
  Sprite s = readSpriteFile(*this, name, spriteFiles(name, emoji_));
  sprites_[name] = s;  // a missing one, asked again, is still missing without touching the disk
  return s;
}

// Opens files but does not read a picture, so one that sprite() would throw on still counts as
// existing.
bool Assets::spriteExists(const std::string& name) {
  if (!safeName(name)) return false;
  if (!emojiLoaded_) loadEmojiMap();
  for (auto& [path, svg] : spriteFiles(name, emoji_)) {
    if (exists(path)) return true;
  }
  return false;
}

// readSprite() is const and cannot load the emoji map itself; until the map has been loaded it
// gives null for every name.
void Assets::prepareForLoaders() {
  if (!emojiLoaded_) loadEmojiMap();
}

// Leaves the cache alone and turns a runtime_error into null. adoptSprite() ignores null, so a
// later sprite() call reads the file itself and reports what is wrong.
Sprite Assets::readSprite(const std::string& name) const {
  if (!safeName(name) || !emojiLoaded_) return nullptr;
  try {
    return readSpriteFile(*this, name, spriteFiles(name, emoji_));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

// Takes over the root and the emoji map, which is what readSprite() needs. The sprite cache,
// layers and fonts start out empty, so the copy shares no assets with the original.
Assets Assets::readerCopy() const {
  Assets copy(root_);
  copy.emoji_ = emoji_;
  copy.emojiLoaded_ = emojiLoaded_;
  return copy;
}

void Assets::adoptSprite(const std::string& name, Sprite s) {
  // emplace keeps an entry that is already there, so a sprite handed out earlier stays the cached
  // one and a late duplicate is dropped.
  if (s) sprites_.emplace(name, std::move(s));
}

Sound Assets::sound(const std::string& name) {
  if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
  if (!safeName(name)) return nullptr;
  std::string path = "audio/" + name + ".wav";
  std::string data;
  if (!readFile(path, data)) {
    // The miss is remembered, so asking again for a missing sound does not touch the disk.
    sounds_[name] = nullptr;
    return nullptr;
  }
  float len = wavLength(data);
  // Only a negative length is an error here; the bad file is not cached and throws on each
  // request.
  if (len < 0) throw std::runtime_error(root_ + "/" + path + ": not a PCM WAV file");
  auto s = std::make_shared<SoundClip>();
  s->name = name;
  s->path = path;
  s->length = len;
  s->data = std::move(data);
  sounds_[name] = s;
  return s;
}

// sorting_layers.yaml: a list of layer names, back to front. What a game draws above what is its
// own business, so the engine knows no layer but the one it falls back on, "Default".
void Assets::loadSortingLayers() {
  layersLoaded_ = true;
  // In place before the read, so a missing file leaves a usable list of one layer.
  sortingLayers_ = {"Default"};
  std::string text;
  const std::string file = "assets/sorting_layers.yaml";
  if (!readFile("sorting_layers.yaml", text)) return;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    // yaml-cpp counts lines from 0, hence the + 1 here and wherever a mark is reported.
    throw LoadError(file, e.mark.line + 1, "", e.msg);
  }
  if (!root.IsSequence() || root.size() == 0) {
    throw LoadError(file, root.Mark().line + 1, "", "expected a list of sorting layer names, back to front");
  }
  std::vector<std::string> layers;
  for (const auto& n : root) {
    if (!n.IsScalar() || n.Scalar().empty()) throw LoadError(file, n.Mark().line + 1, "", "expected a layer name");
    // A layer's depth is its place in the list, so a name given twice would have two depths.
    if (std::find(layers.begin(), layers.end(), n.Scalar()) != layers.end()) {
      throw LoadError(file, n.Mark().line + 1, n.Scalar(), "the layer is named twice");
    }
    layers.push_back(n.Scalar());
  }
  if (std::find(layers.begin(), layers.end(), "Default") == layers.end()) {
    throw LoadError(file, root.Mark().line + 1, "", "the list needs the layer \"Default\" (unknown layers draw there)");
  }
  // Replaced only once the whole list has passed; after a throw above, the list still holds just
  // "Default".
  sortingLayers_ = std::move(layers);
}

const std::vector<std::string>& Assets::sortingLayers() {
  if (!layersLoaded_) loadSortingLayers();
  return sortingLayers_;
}

// fonts.yaml:
//   faces:
//     ui: {script: Latn, files: [fonts/NotoSans-Regular.ttf, /usr/share/...], bold: [...], index: 0, drop: 0}
//   languages: {en: ui, hi: deva, ...}
// A relative file is looked up in the asset folder, an absolute one on the system.
void Assets::loadFontTable() {
  fontsLoaded_ = true;
  std::string text;
  const std::string file = root_ + "/fonts.yaml";
  if (!readFile("fonts.yaml", text)) return;
  fontTableFound_ = true;
  YAML::Node root = loadYaml(text, file);
  auto fail = [&](const YAML::Node& at, const std::string& field, const std::string& msg) {
    throw LoadError(file, at.Mark().line + 1, field, msg);
  };
  if (!root.IsMap()) fail(root, "fonts", "expected a map with faces and languages");
  languagesLine_ = 1;  // a table without its languages: the missing one is reported at the top
  for (auto it = root.begin(); it != root.end(); ++it) {
    // An unknown key is an error and not skipped, so a misspelt "langauges" is reported where it
    // stands.
    if (it->first.Scalar() != "faces" && it->first.Scalar() != "languages")
      fail(it->first, it->first.Scalar(), "unknown key");
    if (it->first.Scalar() == "languages") languagesLine_ = it->first.Mark().line + 1;
  }
  YAML::Node faces = root["faces"];
  if (!faces || !faces.IsMap()) fail(root, "faces", "expected a map of face name -> files");
  // Gives the full path of the first candidate that is there, or an empty string. Finding none is
  // no error at this point: checkFonts() reports it, and only for a face that a requested language
  // uses.
  auto resolve = [&](const YAML::Node& list, const std::string& field) -> std::string {
    if (!list) return {};
    if (!list.IsSequence()) fail(list, field, "expected a list of candidate files");
    for (const auto& f : list) {
      if (!f.IsScalar()) fail(f, field, "expected a file name");
      const std::string& p = f.Scalar();
      if (!p.empty() && p.front() == '/') {
        if (fileExists(p)) return p;
      } else if (exists(p)) {
        return root_ + "/" + p;
      }
    }
    return {};
  };
  auto index = [&](const YAML::Node& n, const std::string& field, int def) {
    if (!n) return def;
    // Starts out of range, so a value that is not a number ends in the same message as -1 or 256.
    long long v = -1;
    try {
      v = n.as<long long>();
    } catch (const YAML::Exception&) {
    }
    if (v < 0 || v > 255) fail(n, field, "expected a face number from 0 to 255");
    return static_cast<int>(v);
  };
  static const std::set<std::string> kFaceKeys = {"script", "files", "bold", "index", "boldIndex", "drop"};
  for (auto it = faces.begin(); it != faces.end(); ++it) {
    const std::string name = it->first.Scalar();
    const YAML::Node f = it->second;  // a copy: the iterator hands out a temporary
    if (!f.IsMap()) fail(f, "faces." + name, "expected {script, files, bold, index}");
    for (auto k = f.begin(); k != f.end(); ++k) {
      if (!kFaceKeys.count(k->first.Scalar())) fail(k->first, "faces." + name + "." + k->first.Scalar(), "unknown key");
    }
    if (!f["files"]) fail(f, "faces." + name + ".files", "a face needs its files");
    auto asset = std::make_shared<FontAsset>();
    asset->name = name;
    asset->path = resolve(f["files"], "faces." + name + ".files");
    asset->boldPath = resolve(f["bold"], "faces." + name + ".bold");
    if (f["script"]) {
      if (!f["script"].IsScalar()) fail(f["script"], "faces." + name + ".script", "expected a script tag like Latn");
      asset->script = f["script"].Scalar();
    }
    try {
      if (f["drop"]) asset->drop = f["drop"].as<float>();
    } catch (const YAML::Exception&) {
      fail(f["drop"], "faces." + name + ".drop", "expected a number (a share of the line height)");
    }
    // The finite test is needed because NaN would pass the comparison with 0.5.
    if (!std::isfinite(asset->drop) || std::fabs(asset->drop) > 0.5f)
      fail(f["drop"], "faces." + name + ".drop", "expected a share of the line height between -0.5 and 0.5");
    asset->faceIndex = index(f["index"], "faces." + name + ".index", 0);
    // Falls back on the regular index, so it has to be read after that one and before a late face
    // sets faceIndex to 0.
    asset->boldFaceIndex = index(f["boldIndex"], "faces." + name + ".boldIndex", asset->faceIndex);
    // Recorded even when no file is found, so that the languages below may name the face and
    // errors can point to its line.
    faceLines_[name] = it->first.Mark().line + 1;
    if (asset->path.empty() && late_.offered) {
      // A late file: drawn from its stand-in (FILE ".names-" INDEX ".otf") until it comes.
      for (const auto& candidate : f["files"]) {
        const std::string p = candidate.IsScalar() ? candidate.Scalar() : std::string();
        if (p.empty() || p.front() == '/' || !late_.offered(p)) continue;
        // For "fonts/a.ttc" with index 2 this is "fonts/a.ttc.names-2.otf".
        const std::string standIn = p + ".names-" + std::to_string(asset->faceIndex) + ".otf";
        lateFaces_[name] = LateFace{asset, p, asset->faceIndex, false};
        asset->pending = true;
        if (exists(standIn)) asset->path = root_ + "/" + standIn;
        asset->faceIndex = 0;
        // Entered even with an empty path, so callers already hold the asset that the late file
        // will fill.
        fonts_[name] = asset;
        break;
      }
    }
    // A face none of whose files exist is left out: asking for it gives null.
    if (!asset->path.empty() && !fonts_.count(name)) fonts_[name] = asset;
  }
  if (YAML::Node langs = root["languages"]) {
    if (!langs.IsMap()) fail(langs, "languages", "expected a map of language code -> face");
    for (auto it = langs.begin(); it != langs.end(); ++it) {
      if (!it->second.IsScalar()) fail(it->second, "languages." + it->first.Scalar(), "expected a face name");
      // Checked against faceLines_ and not fonts_, so a face whose files are all absent is still a
      // known name.
      if (!faceLines_.count(it->second.Scalar())) {
        fail(it->second, "languages." + it->first.Scalar(), "no face named '" + it->second.Scalar() + "'");
      }
      languageFont_[it->first.Scalar()] = it->second.Scalar();
      languageLines_[it->first.Scalar()] = it->second.Mark().line + 1;
    }
  }
}

namespace {
// Whether `path` holds face `index` of an OpenType or TrueType file (or collection) with a
// character map and every table inside the file: a missing, foreign or cut-off file is caught
// from its table directory alone, in microseconds, without loading the face.
bool faceIsWhole(const std::string& path, int index, std::string& why) {
  // The comma form fills in why and returns false in one statement.
  if (path.empty()) return why = "none of its files is there", false;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return why = "cannot open " + path, false;
  const Sint64 size = SDL_RWsize(rw);
  if (std::string over = overSizeLimit(path, size); !over.empty()) {
    SDL_RWclose(rw);
    return why = path + ": " + over, false;
  }
  // Succeeds only when the whole range lies within the file. If the size is unknown (negative),
  // every read fails here and the font is refused.
  auto read = [&](Sint64 at, size_t n, std::string& out) {
    out.assign(n, '\0');
    return at >= 0 && at + static_cast<Sint64>(n) <= size && SDL_RWseek(rw, at, RW_SEEK_SET) == at &&
           SDL_RWread(rw, out.data(), 1, n) == n;
  };
  auto be = [](const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + static_cast<size_t>(i)]);
    return v;
  };
  std::string head, dir;
  bool ok = read(0, 12, head);
  Sint64 offset = 0;
  // A collection has its face count at byte 8 and a 4-byte offset for each face from byte 12, so
  // face 2 is found at 12 + 8 = 20. head is then read again from that face's own start.
  if (ok && head.compare(0, 4, "ttcf") == 0) {
    std::string entry;
    ok = index >= 0 && static_cast<uint32_t>(index) < be(head, 8, 4) && read(12 + 4 * index, 4, entry);
    if (ok) offset = be(entry, 0, 4);
    ok = ok && read(offset, 12, head);
  } else if (ok && index != 0) {
    ok = false;
  }
  const uint32_t version = ok ? be(head, 0, 4) : 0;
  // The accepted openings are the TrueType version number, "OTTO" for CFF outlines and Apple's
  // "true".
  ok = ok && (version == 0x00010000 || head.compare(0, 4, "OTTO") == 0 || head.compare(0, 4, "true") == 0);
  const uint32_t tables = ok ? be(head, 4, 2) : 0;
  // The bound keeps a damaged count from asking for a large directory: at most 199 x 16 = 3,184
  // bytes are read.
  ok = ok && tables > 0 && tables < 200 && read(offset + 12, 16 * tables, dir);
  bool cmap = false;
  for (uint32_t t = 0; ok && t < tables; ++t) {
    size_t at = 16 * t;
    cmap = cmap || dir.compare(at, 4, "cmap") == 0;
    // Each 16-byte entry has its table's offset at byte 8 and its length at byte 12. They are
    // added as 64-bit numbers, since two large 32-bit values could wrap and seem to fit.
    ok = static_cast<Sint64>(be(dir, at + 8, 4)) + static_cast<Sint64>(be(dir, at + 12, 4)) <= size;
  }
  SDL_RWclose(rw);
  if (ok && cmap) return true;
  why = path + " is not a whole font (face " + std::to_string(index) + ")";
  return false;
}
}  // namespace

// Looks only at the faces that the given languages use and throws at the first problem; other
// faces in the table may lack their files.
void Assets::checkFonts(const std::vector<std::string>& codes) {
  if (!fontsLoaded_) loadFontTable();
  const std::string file = root_ + "/fonts.yaml";
  if (!fontTableFound_) throw LoadError(file, 0, "", "the font table is missing");
  std::set<std::string> checked;
  for (const std::string& code : codes) {
    auto lang = languageFont_.find(code);
    if (lang == languageFont_.end())
      throw LoadError(file, languagesLine_, "languages." + code, "no face for this language");
    const std::string& face = lang->second;
    // Several languages may share a face, which is then opened and checked once.
    if (!checked.insert(face).second) continue;
    std::string why;
    auto it = fonts_.find(face);
    int line = faceLines_.count(face) ? faceLines_[face] : languageLines_[code];
    if (it == fonts_.end()) throw LoadError(file, line, "faces." + face + ".files", "none of its files is there");
    // A late face is checked by its stand-in now; its own file is checked when it comes.
    if (it->second->pending && it->second->path.empty()) continue;
    if (!faceIsWhole(it->second->path, it->second->faceIndex, why)) throw LoadError(file, line, "faces." + face, why);
    if (!it->second->boldPath.empty() && !faceIsWhole(it->second->boldPath, it->second->boldFaceIndex, why)) {
      throw LoadError(file, line, "faces." + face + ".bold", why);
    }
  }
}

// Empty when the language has no late file, is unknown, or its file has already come.
std::string Assets::lateFileFor(const std::string& code) {
  if (!fontsLoaded_) loadFontTable();
  auto lang = languageFont_.find(code);
  if (lang == languageFont_.end()) return {};
  auto late = lateFaces_.find(lang->second);
  return late != lateFaces_.end() && late->second.face->pending ? late->second.file : std::string();
}

// True means there is nothing to wait for, which includes an unknown language. While the file is
// outstanding it can be called again and again: the fetch starts once and the answer stays false.
bool Assets::languageReady(const std::string& code) {
  const std::string file = lateFileFor(code);
  if (file.empty()) return true;
  LateFace& f = lateFaces_[languageFont_[code]];
  if (!f.asked && late_.fetch) {
    // One file can serve several faces, so all of them are marked before the fetch starts and
    // another language on the same file does not ask for it again.
    for (auto& [name, other] : lateFaces_) {
      if (other.file == file) other.asked = true;
    }
    late_.fetch(file);
  }
  return false;
}

void Assets::lateFileArrived(const std::string& relPath) {
  // Goes through every face, since several may wait for the same file. One that is no longer
  // pending is passed over, so a repeated arrival changes nothing.
  for (auto& [name, f] : lateFaces_) {
    if (f.file != relPath || !f.face->pending) continue;
    std::string why;
    if (!faceIsWhole(root_ + "/" + relPath, f.index, why)) {
      throw LoadError(root_ + "/fonts.yaml", faceLines_[name], "faces." + name, why);
    }
    f.face->path = root_ + "/" + relPath;
    f.face->faceIndex = f.index;
    f.face->pending = false;
  }
}

Font Assets::font(const std::string& name) {
  if (!fontsLoaded_) loadFontTable();
  auto it = fonts_.find(name);
  // Null for an unknown name as well as for a face left out because none of its files exist.
  return it == fonts_.end() ? nullptr : it->second;
}

// Tries the language's own face, then the English one, then whichever comes first in fonts_; null
// only when no face was loaded at all. A language whose face was left out falls through in the
// same way as an unknown one.
Font Assets::fontForLanguage(const std::string& code) {
  if (!fontsLoaded_) loadFontTable();
  auto it = languageFont_.find(code);
  if (it != languageFont_.end()) {
    if (Font f = font(it->second)) return f;
  }
  // An unknown language reads in the English face.
  if (auto en = languageFont_.find("en"); en != languageFont_.end()) {
    if (Font f = font(en->second)) return f;
  }
  return fonts_.empty() ? nullptr : fonts_.begin()->second;
}

}  // namespace engine
