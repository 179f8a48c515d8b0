#include "engine/assets.h"

#include <SDL.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/reflect.h"

namespace engine {

namespace {

bool readWhole(const std::string& path, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  Sint64 size = SDL_RWsize(rw);
  if (size < 0) {
    SDL_RWclose(rw);
    return false;
  }
  out.assign(static_cast<size_t>(size), '\0');
  size_t got = size > 0 ? SDL_RWread(rw, out.data(), 1, out.size()) : 0;
  SDL_RWclose(rw);
  if (got != out.size()) {
    out.clear();
    return false;
  }
  return true;
}

bool fileExists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

// Names come from data files; keep them inside the asset folder.
bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Reads a length attribute ("36", "36px", "36.5"); percentages and other units do not count.
bool svgLength(const std::string& tag, const char* attr, float& out) {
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
  if (stop == v.c_str() || f <= 0) return false;
  std::string unit(stop);
  if (!unit.empty() && unit != "px") return false;
  out = f;
  return true;
}

bool svgViewBox(const std::string& tag, float& w, float& h) {
  size_t p = tag.find("viewBox=");
  if (p == std::string::npos) return false;
  p += 8;
  if (p >= tag.size()) return false;
  char quote = tag[p++];
  size_t end = tag.find(quote, p);
  if (end == std::string::npos) return false;
  std::string v = tag.substr(p, end - p);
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
  if (n[2] <= 0 || n[3] <= 0) return false;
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
  std::string tag = data.substr(start, end - start);
  float vw = 0, vh = 0, aw = 0, ah = 0;
  bool hasBox = svgViewBox(tag, vw, vh);
  bool hasW = svgLength(tag, "width", aw), hasH = svgLength(tag, "height", ah);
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
    if (id == "fmt " && size >= 16 && body + 16 <= d.size()) byteRate = le32(d, body + 8);
    if (id == "data") {
      // A truncated file counts only the bytes it really has.
      dataSize = static_cast<uint32_t>(std::min<size_t>(size, d.size() - body));
      haveData = true;
    }
    p = body + size + (size & 1);
  }
  if (!haveData || byteRate == 0) return -1;
  return static_cast<float>(dataSize) / static_cast<float>(byteRate);
}

}  // namespace

Assets::Assets(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

Assets::~Assets() = default;

bool Assets::readFile(const std::string& relPath, std::string& out) const {
  if (!safeName(relPath)) return false;
  return readWhole(root_ + "/" + relPath, out);
}

bool Assets::exists(const std::string& relPath) const {
  if (!safeName(relPath)) return false;
  return fileExists(root_ + "/" + relPath);
}

void Assets::loadEmojiMap() {
  emojiLoaded_ = true;
  std::string text;
  if (!readFile("art/emoji.yaml", text)) return;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    throw std::runtime_error(root_ + "/art/emoji.yaml:" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
  if (root.IsNull()) return;
  if (!root.IsMap())
    throw std::runtime_error(root_ + "/art/emoji.yaml:1: expected a map of sprite name -> code points");
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it->second.IsScalar()) {
      throw std::runtime_error(root_ + "/art/emoji.yaml:" + std::to_string(it->second.Mark().line + 1) + ": " +
                               it->first.Scalar() + ": expected code points like 1f354");
    }
    std::string cp = it->second.Scalar();
    for (char& c : cp) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    emoji_[it->first.Scalar()] = "emoji/" + cp + ".svg";
  }
}

Sprite Assets::sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (!safeName(name)) return nullptr;
  if (!emojiLoaded_) loadEmojiMap();
  std::vector<std::pair<std::string, bool>> candidates = {{"art/" + name + ".svg", true},
                                                          {"art/" + name + ".png", false}};
  if (auto e = emoji_.find(name); e != emoji_.end()) candidates.emplace_back(e->second, true);
  for (auto& [path, svg] : candidates) {
    std::string data;
    if (!readFile(path, data)) continue;
    auto s = std::make_shared<SpriteAsset>();
    s->name = name;
    s->path = path;
    s->svg = svg;
    float w = 0, h = 0;
    bool ok = svg ? svgSize(data, w, h) : pngSize(data, w, h);
    if (!ok) throw std::runtime_error(root_ + "/" + path + ": cannot read the picture's size");
    s->width = w;
    s->height = h;
    s->data = std::move(data);
    sprites_[name] = s;
    return s;
  }
  sprites_[name] = nullptr;  // asked again, it is still missing without touching the disk
  return nullptr;
}

Sound Assets::sound(const std::string& name) {
  if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
  if (!safeName(name)) return nullptr;
  std::string path = "audio/" + name + ".wav";
  std::string data;
  if (!readFile(path, data)) {
    sounds_[name] = nullptr;
    return nullptr;
  }
  float len = wavLength(data);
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
  sortingLayers_ = {"Default"};
  std::string text;
  const std::string file = "assets/sorting_layers.yaml";
  if (!readFile("sorting_layers.yaml", text)) return;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    throw LoadError(file, e.mark.line + 1, "", e.msg);
  }
  if (!root.IsSequence() || root.size() == 0) {
    throw LoadError(file, root.Mark().line + 1, "", "expected a list of sorting layer names, back to front");
  }
  std::vector<std::string> layers;
  for (const auto& n : root) {
    if (!n.IsScalar() || n.Scalar().empty()) throw LoadError(file, n.Mark().line + 1, "", "expected a layer name");
    if (std::find(layers.begin(), layers.end(), n.Scalar()) != layers.end()) {
      throw LoadError(file, n.Mark().line + 1, n.Scalar(), "the layer is named twice");
    }
    layers.push_back(n.Scalar());
  }
  if (std::find(layers.begin(), layers.end(), "Default") == layers.end()) {
    throw LoadError(file, root.Mark().line + 1, "", "the list needs the layer \"Default\" (unknown layers draw there)");
  }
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
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    throw std::runtime_error(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
  auto fail = [&](const YAML::Node& at, const std::string& field, const std::string& msg) {
    throw std::runtime_error(file + ":" + std::to_string(at.Mark().line + 1) + ": " + field + ": " + msg);
  };
  if (!root.IsMap()) fail(root, "fonts", "expected a map with faces and languages");
  YAML::Node faces = root["faces"];
  if (!faces || !faces.IsMap()) fail(root, "faces", "expected a map of face name -> files");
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
  for (auto it = faces.begin(); it != faces.end(); ++it) {
    const std::string name = it->first.Scalar();
    const YAML::Node f = it->second;  // a copy: the iterator hands out a temporary
    if (!f.IsMap()) fail(f, "faces." + name, "expected {script, files, bold, index}");
    auto asset = std::make_shared<FontAsset>();
    asset->name = name;
    asset->path = resolve(f["files"], "faces." + name + ".files");
    asset->boldPath = resolve(f["bold"], "faces." + name + ".bold");
    if (f["script"]) asset->script = f["script"].Scalar();
    try {
      if (f["index"]) asset->faceIndex = f["index"].as<int>();
      asset->boldFaceIndex = f["boldIndex"] ? f["boldIndex"].as<int>() : asset->faceIndex;
    } catch (const YAML::Exception&) {
      fail(f, "faces." + name + ".index", "expected a whole number");
    }
    try {
      if (f["drop"]) asset->drop = f["drop"].as<float>();
    } catch (const YAML::Exception&) {
      fail(f["drop"], "faces." + name + ".drop", "expected a number (a share of the line height)");
    }
    // A face none of whose files exist is left out: asking for it gives null.
    if (!asset->path.empty()) fonts_[name] = asset;
  }
  if (YAML::Node langs = root["languages"]) {
    if (!langs.IsMap()) fail(langs, "languages", "expected a map of language code -> face");
    for (auto it = langs.begin(); it != langs.end(); ++it) languageFont_[it->first.Scalar()] = it->second.Scalar();
  }
}

Font Assets::font(const std::string& name) {
  if (!fontsLoaded_) loadFontTable();
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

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
