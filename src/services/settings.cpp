/*
 * Reads a YAML file of nested groups into a flat map with dotted keys and keeps the result for
 * later calls. current works out the source path, returns the cached settings while that path is
 * unchanged, and otherwise reads, parses and replaces them.
 */
#include "services/settings.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <memory>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/reflect.h"
#include "engine/yaml_load.h"

namespace {

struct Cache {
  std::string source;  // what the cached settings were read from
  std::unique_ptr<Settings> settings;
};

Cache& cache() {
  static Cache c;
  return c;
}

void flatten(const YAML::Node& n, const std::string& prefix, std::map<std::string, std::string>& out,
             const std::string& file) {
  // yaml-cpp counts lines from 0, the error message from 1.
  int line = n.Mark().line + 1;
  if (n.IsMap()) {
    for (const auto& kv : n) {
      if (!kv.first.IsScalar() || kv.first.Scalar().empty())
        throw engine::LoadError(file, line, prefix, "expected a key");
      // With ads, primary and rewarded nested, the prefix grows to "ads", then "ads.primary", and
      // the value lands under "ads.primary.rewarded".
      flatten(kv.second, prefix.empty() ? kv.first.Scalar() : prefix + "." + kv.first.Scalar(), out, file);
    }
  } else if (n.IsScalar()) {
    out[prefix] = n.Scalar();
  } else if (n.IsNull()) {
    // A key with no value is kept as empty text: has finds it, though get answers as for an absent
    // key.
    out[prefix] = "";
  } else {
    throw engine::LoadError(file, line, prefix, "expected a text or a group of settings");
  }
}

}  // namespace

Settings Settings::parse(const std::string& yamlText, const std::string& fileName) {
  Settings s;
  s.file_ = fileName;
  YAML::Node root = engine::loadYaml(yamlText, fileName);
  // An empty file is accepted and gives no settings; a list or bare text at the top is refused.
  if (!root.IsNull() && !root.IsMap()) throw engine::LoadError(fileName, 1, "", "a settings file is a map of settings");
  if (root.IsMap()) flatten(root, "", s.values_, fileName);
  return s;
}

const Settings& Settings::current() {
  Cache& c = cache();
  std::string source;
  const char* env = std::getenv("COUNTERTOP_SETTINGS");
  engine::Engine* e = engine::Engine::current();
  if (env && *env) {
    source = env;
  } else {
    source = (e ? e->assets().root() : std::string("assets")) + "/settings.yaml";
  }
  // Compares the path, not the contents, so an edited file is noticed only after reload.
  if (c.settings && c.source == source) return *c.settings;
  std::string text;
  bool ok = false;
  if (env && *env) {
    ok = engine::readWholeFile(source, text);
  } else if (e) {
    ok = e->assets().readFile("settings.yaml", text);
  } else {
    ok = engine::readWholeFile(source, text);
  }
  if (!ok) {
    throw engine::LoadError(source, 0, "",
                            engine::notARegularFile(source) ? "not a regular file" : "cannot read the settings file");
  }
  // parse finishes before the cache is touched, so a malformed file throws and leaves the earlier
  // settings in place.
  c.settings = std::make_unique<Settings>(parse(text, source));
  c.source = source;
  return *c.settings;
}

// References obtained from current end here; strings returned by get are copies and stay valid.
void Settings::reload() { cache() = Cache{}; }

std::string Settings::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool Settings::has(const std::string& key) const { return values_.count(key) > 0; }
