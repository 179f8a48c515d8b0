#pragma once
// Every YAML file the game reads goes through here. YAML itself keeps one of two values given
// under one key without a word, and lets aliases repeat a part of the file without limit (a few
// lines can stand for billions of values, or for a value that contains itself); a data file of
// ours needs neither, so both are refused, naming the file and the line.

#include <yaml-cpp/yaml.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Scenes nest a few dozen levels deep; an alias that contains itself nests without end.
constexpr int kMaxYamlDepth = 128;

// Throws LoadError (file, line, field) for a syntax error, a key given twice in one map, or a
// document that, with its aliases expanded, is larger or deeper than any of our files.
YAML::Node loadYaml(const std::string& text, const std::string& file);

// Where a reader stands in a document: the map keys and list places from the top (a null key
// is a list place).
using YamlPath = std::vector<std::pair<const std::string*, size_t>>;
// "objects[3].components.Label.text": the field an error names, `last` under `path`.
std::string yamlField(const YamlPath& path, const std::string& last);

}  // namespace engine
