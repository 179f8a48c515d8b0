#include "engine/yaml_load.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/reflect.h"

namespace engine {

namespace {

// What aliases may add to a file's own values: none of our files uses them for more than a
// handful, and a million repeated values is already more than a scene could hold.
constexpr size_t kMaxRepeatedValues = 1 << 20;

int lineOf(const YAML::Node& n) { return n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

class Checker {
 public:
  explicit Checker(const std::string& file) : file_(file) {}

  // In document order a value seen for the first time starts further on than any before it; one
  // that starts earlier is a part of the file an alias repeats.
  void walk(const YAML::Node& n, int depth, bool repeated) {
    if (depth > kMaxYamlDepth) throw LoadError(file_, lineOf(n), "", "nested too deeply (or an alias contains itself)");
    int pos = n.Mark().pos;
    repeated = repeated || pos < lastPos_;
    if (repeated) {
      if (++repeatedValues_ > kMaxRepeatedValues) {
        throw LoadError(file_, lineOf(n), "", "too many values once its aliases are expanded");
      }
    } else {
      lastPos_ = std::max(lastPos_, pos);
    }
    if (n.IsSequence()) {
      size_t i = 0;
      for (const auto& c : n) {
        path_.push_back({nullptr, i++});
        walk(c, depth + 1, repeated);
        path_.pop_back();
      }
    } else if (n.IsMap()) {
      if (!repeated) checkKeys(n);
      for (auto it = n.begin(); it != n.end(); ++it) {
        walk(it->first, depth + 1, repeated);
        path_.push_back({it->first.IsScalar() ? &it->first.Scalar() : nullptr, 0});
        walk(it->second, depth + 1, repeated);
        path_.pop_back();
      }
    }
  }

 private:
  void checkKeys(const YAML::Node& map) {
    // Maps are small: a linear look beats hashing until they are not.
    std::vector<const std::string*> small;
    std::unordered_set<std::string> big;
    for (auto it = map.begin(); it != map.end(); ++it) {
      if (!it->first.IsScalar()) continue;
      const std::string& k = it->first.Scalar();
      bool repeated = false;
      if (big.empty() && small.size() < 32) {
        repeated = std::any_of(small.begin(), small.end(), [&](const std::string* s) { return *s == k; });
        small.push_back(&k);
      } else {
        if (big.empty()) {
          for (const std::string* s : small) big.insert(*s);
        }
        repeated = !big.insert(k).second;
      }
      if (repeated) throw LoadError(file_, lineOf(it->first), where(k), "key given twice in one map");
    }
  }

  std::string where(const std::string& last) const { return yamlField(path_, last); }

  const std::string& file_;
  size_t repeatedValues_ = 0;
  int lastPos_ = -1;
  YamlPath path_;
};

}  // namespace

YAML::Node loadYaml(const std::string& text, const std::string& file) {
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    throw LoadError(file, e.mark.line >= 0 ? e.mark.line + 1 : 0, "", e.msg);
  }
  Checker(file).walk(root, 0, false);
  return root;
}

std::string yamlField(const YamlPath& path, const std::string& last) {
  std::string out;
  for (const auto& [key, index] : path) {
    if (key) {
      if (!out.empty()) out += '.';
      out += *key;
    } else {
      out += "[" + std::to_string(index) + "]";
    }
  }
  return out.empty() ? last : out + "." + last;
}

}  // namespace engine
