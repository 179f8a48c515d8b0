#include "engine/data.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/reflect.h"
#include "engine/yaml_load.h"

namespace engine {

namespace {

const DataNode& undefinedNode() {
  static const DataNode none;
  return none;
}

int lineOf(const YAML::Node& n) {
  int line = n.Mark().line;
  return line < 0 ? 0 : line + 1;
}

DataNode convert(const YAML::Node& n) {
  switch (n.Type()) {
    case YAML::NodeType::Scalar:
      return DataNode::makeScalar(n.Scalar(), lineOf(n));
    case YAML::NodeType::Sequence: {
      DataNode out = DataNode::makeSequence(lineOf(n));
      for (const auto& item : n) out.append(convert(item));
      return out;
    }
    case YAML::NodeType::Map: {
      DataNode out = DataNode::makeMap(lineOf(n));
      for (auto it = n.begin(); it != n.end(); ++it) out.append(convert(it->first), convert(it->second));
      return out;
    }
    case YAML::NodeType::Null:
      return DataNode::makeNull(lineOf(n));
    case YAML::NodeType::Undefined:
      break;
  }
  return {};
}

// [+-]digits[.digits][(e|E)[+-]digits], or with the digits after the point only.
bool plainDecimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == s.size();
}

// The YAML our data files are written in, read directly: block maps and lists by indentation,
// one-line flow maps and lists, plain, single- and double-quoted scalars without escapes,
// comments, an anchor on a map's value and an alias as a whole value. Anything else (tags,
// block texts, flows over several lines, escapes, tabs, or a mistake) makes it give up, and the
// YAML library reads the file instead: same tree, and the library's own error message for a
// broken file.
class SubsetParser {
 public:
  explicit SubsetParser(const std::string& text) { split(text); }

  bool parse(DataNode& out) {
    if (!ok_) return false;
    if (lines_.empty()) {
      out = DataNode::makeNull(0);
      return true;
    }
    if (!block(lines_[0].indent, out)) return false;
    return at_ == lines_.size();
  }

 private:
  struct Line {
    int indent;
    int number;
    std::string_view text;  // after the indentation, without a comment or trailing blanks
  };
  std::vector<Line> lines_;
  size_t at_ = 0;
  bool ok_ = true;
  int depth_ = 0;
  std::unordered_map<std::string, DataNode> anchors_;
  size_t repeated_ = 0;  // values copied by aliases
  static constexpr size_t kMaxRepeatedInSubset = 4096;

  // Past the deepest any of our files goes, the library reads the file and says where.
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(++d) {}
    ~Deeper() { --depth; }
    bool tooDeep() const { return depth > kMaxYamlDepth; }
  };

  void split(const std::string& text) {
    std::string_view all = text;
    int number = 0;
    while (!all.empty() && ok_) {
      size_t nl = all.find('\n');
      std::string_view raw = all.substr(0, nl);
      all = nl == std::string_view::npos ? std::string_view() : all.substr(nl + 1);
      ++number;
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      size_t i = 0;
      while (i < raw.size() && raw[i] == ' ') ++i;
      if (i < raw.size() && raw[i] == '\t') {
        ok_ = false;
        break;
      }
      std::string_view content = stripComment(raw.substr(i));
      if (content.empty()) continue;
      if (content == "---" || content.starts_with("--- ") || content == "..." || content.front() == '%') {
        ok_ = false;
        break;
      }
      lines_.push_back({static_cast<int>(i), number, content});
    }
  }

  static std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }

  std::string_view stripComment(std::string_view s) {
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (quote) {
        if (c == quote) quote = 0;
        continue;
      }
      if ((c == '"' || c == '\'') && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '[' || s[i - 1] == '{' ||
                                      s[i - 1] == ',' || s[i - 1] == ':' || s[i - 1] == '-')) {
        quote = c;
      } else if (c == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
        return trimRight(s.substr(0, i));
      }
    }
    if (quote) ok_ = false;
    return trimRight(s);
  }

  static bool isDash(std::string_view t) { return t == "-" || t.starts_with("- "); }

  // Where a block map's key ends: a ':' followed by a blank or the end, outside quotes; npos if
  // the text is no key.
  static size_t keyEnd(std::string_view t) {
    if (t.empty()) return std::string_view::npos;
    if (t.front() == '"' || t.front() == '\'') {
      size_t close = t.find(t.front(), 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      size_t colon = close + 1;
      while (colon < t.size() && t[colon] == ' ') ++colon;
      if (colon < t.size() && t[colon] == ':' && (colon + 1 == t.size() || t[colon + 1] == ' ')) return colon;
      return std::string_view::npos;
    }
    if (t.front() == '[' || t.front() == '{') return std::string_view::npos;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == ':' && (i + 1 == t.size() || t[i + 1] == ' ')) return i;
    }
    return std::string_view::npos;
  }

  bool block(int indent, DataNode& out) {
    Deeper deeper(depth_);
    if (deeper.tooDeep()) return false;
    if (at_ >= lines_.size() || lines_[at_].indent != indent) return false;
    const Line& first = lines_[at_];
    if (isDash(first.text)) return sequence(indent, out);
    if (keyEnd(first.text) != std::string_view::npos) return map(indent, out);
    // A lone value.
    ++at_;
    return inlineValue(first.text, first.number, out);
  }

  bool sequence(int indent, DataNode& out) {
    out = DataNode::makeSequence(lines_[at_].number);
    while (at_ < lines_.size() && lines_[at_].indent == indent && isDash(lines_[at_].text)) {
      Line& l = lines_[at_];
      std::string_view rest = l.text.substr(1);
      size_t pad = 0;
      while (pad < rest.size() && rest[pad] == ' ') ++pad;
      rest = rest.substr(pad);
      DataNode item;
      if (rest.empty()) {
        int number = l.number;
        ++at_;
        if (!nested(indent, number, item)) return false;
      } else {
        // "- name: X": the item starts on this line, further in.
        l.indent = indent + 1 + static_cast<int>(pad);
        l.text = rest;
        if (!block(l.indent, item)) return false;
      }
      out.append(std::move(item));
    }
    return true;  // what follows is for the caller to take
  }

  bool map(int indent, DataNode& out) {
    out = DataNode::makeMap(lines_[at_].number);
    while (at_ < lines_.size() && lines_[at_].indent == indent) {
      const Line l = lines_[at_];
      size_t colon = keyEnd(l.text);
      if (colon == std::string_view::npos) return false;
      DataNode key;
      if (!scalar(trimRight(l.text.substr(0, colon)), l.number, key) || !key.isScalar()) return false;
      std::string_view rest = l.text.substr(colon + 1);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      ++at_;
      DataNode value;
      std::string_view anchor;
      if (!rest.empty() && rest.front() == '&' && !takeAnchor(rest, anchor)) return false;
      if (!rest.empty() && rest.front() == '*') {
        if (!alias(rest, value)) return false;
      } else if (rest.empty()) {
        // A list may stand at the key's own indentation.
        if (at_ < lines_.size() && lines_[at_].indent == indent && isDash(lines_[at_].text)) {
          if (!sequence(indent, value)) return false;
        } else if (!nested(indent, l.number, value)) {
          return false;
        }
      } else if (!inlineValue(rest, l.number, value)) {
        return false;
      }
      if (!anchor.empty()) {
        value.setLine(l.number);  // the library dates an anchored value by its anchor
        anchors_.insert_or_assign(std::string(anchor), value);
      }
      out.append(std::move(key), std::move(value));
    }
    return at_ >= lines_.size() || lines_[at_].indent < indent;
  }

  // "&name" before a map's value: the name, and `rest` left with what follows it.
  static bool takeAnchor(std::string_view& rest, std::string_view& name) {
    size_t end = rest.find(' ');
    name = rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    if (name.empty() || !plainName(name)) return false;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return true;
  }

  static bool plainName(std::string_view n) {
    for (char c : n) {
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    }
    return true;
  }

  // "*name" as a whole value: a copy of what the anchor named, lines and all (as the library
  // hands out the anchored node itself). Big repeats are left to the library and its limits.
  bool alias(std::string_view t, DataNode& out) {
    std::string_view name = t.substr(1);
    if (name.empty() || !plainName(name)) return false;
    auto it = anchors_.find(std::string(name));
    if (it == anchors_.end()) return false;
    repeated_ += countNodes(it->second);
    if (repeated_ > kMaxRepeatedInSubset) return false;
    out = it->second;
    return true;
  }

  static size_t countNodes(const DataNode& n) {
    size_t c = 1;
    for (size_t i = 0; i < n.size(); ++i) {
      c += countNodes(n.items()[i]);
      if (n.isMap()) c += 1;
    }
    return c;
  }

  // What follows a "key:" or a "-" with nothing after it: a block further in. An empty value is
  // left to the library, which dates it by the token after it.
  bool nested(int indent, int /*line*/, DataNode& out) {
    if (at_ < lines_.size() && lines_[at_].indent > indent) return block(lines_[at_].indent, out);
    return false;
  }

  bool inlineValue(std::string_view t, int line, DataNode& out) {
    if (t.empty()) return false;
    if (t.front() == '[' || t.front() == '{') {
      size_t i = 0;
      if (!flow(t, i, line, out)) return false;
      return i == t.size();
    }
    if (isDash(t) || keyEnd(t) != std::string_view::npos) return false;  // a nested list or map on one line
    return scalar(t, line, out);
  }

  static bool plainStart(char c) { return std::string_view("[]{}#&*!|>%@`,?:-\"'").find(c) == std::string_view::npos; }

  bool scalar(std::string_view t, int line, DataNode& out) {
    if (t.empty()) return false;
    if (t.front() == '"' || t.front() == '\'') {
      if (t.size() < 2 || t.back() != t.front()) return false;
      std::string_view body = t.substr(1, t.size() - 2);
      if (body.find(t.front()) != std::string_view::npos || body.find('\\') != std::string_view::npos) return false;
      out = DataNode::makeScalar(std::string(body), line);
      return true;
    }
    char c = t.front();
    // "-3" and "-x" are plain; "- x" is a list and "-" alone a null list item.
    if (!plainStart(c) && !(c == '-' && t.size() > 1 && t[1] != ' ')) return false;
    if (t.find(": ") != std::string_view::npos || t.back() == ':' || t.find(" #") != std::string_view::npos)
      return false;
    if (t == "~" || t == "null" || t == "Null" || t == "NULL") {
      out = DataNode::makeNull(line);
      return true;
    }
    out = DataNode::makeScalar(std::string(t), line);
    return true;
  }

  static void blanks(std::string_view t, size_t& i) {
    while (i < t.size() && t[i] == ' ') ++i;
  }

  // A flow scalar ends at , ] } (and, as a key, at ": ").
  bool flowScalar(std::string_view t, size_t& i, int line, bool key, DataNode& out) {
    size_t start = i;
    if (i < t.size() && (t[i] == '"' || t[i] == '\'')) {
      size_t close = t.find(t[i], i + 1);
      if (close == std::string_view::npos) return false;
      i = close + 1;
      return scalar(t.substr(start, i - start), line, out);
    }
    while (i < t.size()) {
      char c = t[i];
      if (c == ',' || c == ']' || c == '}') break;
      if (c == ':' && (i + 1 == t.size() || t[i + 1] == ' ')) {
        if (key) break;
        return false;
      }
      if (c == '[' || c == '{' || c == '#') return false;
      ++i;
    }
    std::string_view body = trimRight(t.substr(start, i - start));
    if (body.empty()) return false;
    return scalar(body, line, out);
  }

  bool flowValue(std::string_view t, size_t& i, int line, bool key, DataNode& out) {
    blanks(t, i);
    if (i < t.size() && (t[i] == '[' || t[i] == '{')) return !key && flow(t, i, line, out);
    return flowScalar(t, i, line, key, out);
  }

  bool flow(std::string_view t, size_t& i, int line, DataNode& out) {
    Deeper deeper(depth_);
    if (deeper.tooDeep()) return false;
    const bool isMap = t[i] == '{';
    const char close = isMap ? '}' : ']';
    out = isMap ? DataNode::makeMap(line) : DataNode::makeSequence(line);
    ++i;
    blanks(t, i);
    if (i < t.size() && t[i] == close) {
      ++i;
      return true;
    }
    while (true) {
      if (isMap) {
        DataNode key, value;
        if (!flowValue(t, i, line, true, key) || !key.isScalar()) return false;
        blanks(t, i);
        if (i >= t.size() || t[i] != ':') return false;
        ++i;
        blanks(t, i);
        if (i < t.size() && (t[i] == ',' || t[i] == '}')) {
          value = DataNode::makeNull(line);
        } else if (!flowValue(t, i, line, false, value)) {
          return false;
        }
        out.append(std::move(key), std::move(value));
      } else {
        DataNode item;
        if (!flowValue(t, i, line, false, item)) return false;
        out.append(std::move(item));
      }
      blanks(t, i);
      if (i >= t.size()) return false;
      if (t[i] == close) {
        ++i;
        return true;
      }
      if (t[i] != ',') return false;
      ++i;
      blanks(t, i);
      if (i < t.size() && (t[i] == close || t[i] == ',')) return false;  // an empty entry
    }
  }
};

}  // namespace

bool parseYamlNumber(const std::string& s, double& out) {
  if (plainDecimal(s)) {
    // Correctly rounded, as a stream read is: the same double either way.
    std::string_view v = s;
    if (v.front() == '+') v.remove_prefix(1);
    auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (err == std::errc() && end == v.data() + v.size()) return true;
    // Too large or too small: what a stream read makes of it.
    std::stringstream in(s);
    double d = 0;
    if ((in >> std::noskipws >> d) && (in >> std::ws).eof()) {
      out = d;
      return true;
    }
    return false;
  }
  // Nothing else reads as a number in a stream; YAML adds its spellings of infinity and NaN.
  if (s == ".inf" || s == ".Inf" || s == ".INF" || s == "+.inf" || s == "+.Inf" || s == "+.INF") {
    out = std::numeric_limits<double>::infinity();
    return true;
  }
  if (s == "-.inf" || s == "-.Inf" || s == "-.INF") {
    out = -std::numeric_limits<double>::infinity();
    return true;
  }
  if (s == ".nan" || s == ".NaN" || s == ".NAN") {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

const DataNode& DataNode::operator[](size_t i) const {
  if (type_ != Type::Sequence || i >= items_.size()) return undefinedNode();
  return items_[i];
}

const DataNode& DataNode::operator[](std::string_view key) const {
  if (type_ != Type::Map) return undefinedNode();
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].scalar_ == key) return items_[i];
  }
  return undefinedNode();
}

DataNode DataNode::makeScalar(std::string s, int line) {
  DataNode n;
  n.type_ = Type::Scalar;
  n.line_ = line;
  n.isNumber_ = parseYamlNumber(s, n.number_);
  n.scalar_ = std::move(s);
  return n;
}

DataNode DataNode::makeNull(int line) {
  DataNode n;
  n.type_ = Type::Null;
  n.line_ = line;
  return n;
}

DataNode DataNode::makeSequence(int line) {
  DataNode n;
  n.type_ = Type::Sequence;
  n.line_ = line;
  return n;
}

DataNode DataNode::makeMap(int line) {
  DataNode n;
  n.type_ = Type::Map;
  n.line_ = line;
  return n;
}

void DataNode::append(DataNode item) { items_.push_back(std::move(item)); }

void DataNode::append(DataNode key, DataNode value) {
  keys_.push_back(std::move(key));
  items_.push_back(std::move(value));
}

bool DataNode::parseSubset(const std::string& text, DataNode& out) { return SubsetParser(text).parse(out); }

namespace {

// What loadYaml refuses in a file the library reads, refused in one read directly too, with the
// same words: a key given twice in one map, nesting past what any of our files needs. (The
// direct reader takes no aliases, so nothing in its tree repeats.)
class TreeChecker {
 public:
  explicit TreeChecker(const std::string& file) : file_(file) {}

  void walk(const DataNode& n, int depth) {
    if (depth > kMaxYamlDepth) throw LoadError(file_, n.line(), "", "nested too deeply (or an alias contains itself)");
    if (n.isSequence()) {
      for (size_t i = 0; i < n.size(); ++i) {
        path_.push_back({nullptr, i});
        walk(n[i], depth + 1);
        path_.pop_back();
      }
    } else if (n.isMap()) {
      checkKeys(n);
      for (size_t i = 0; i < n.size(); ++i) {
        walk(n.key(i), depth + 1);
        path_.push_back({&n.key(i).scalar(), 0});
        walk(n.value(i), depth + 1);
        path_.pop_back();
      }
    }
  }

 private:
  void checkKeys(const DataNode& map) {
    // Maps are small: a linear look beats hashing until they are not.
    if (map.size() <= 32) {
      for (size_t i = 1; i < map.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
          if (map.key(j).scalar() == map.key(i).scalar()) repeated(map.key(i));
        }
      }
      return;
    }
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < map.size(); ++i) {
      if (!seen.insert(map.key(i).scalar()).second) repeated(map.key(i));
    }
  }

  [[noreturn]] void repeated(const DataNode& key) const {
    throw LoadError(file_, key.line(), where(key.scalar()), "key given twice in one map");
  }

  std::string where(const std::string& last) const { return yamlField(path_, last); }

  const std::string& file_;
  YamlPath path_;
};

}  // namespace

DataNode DataNode::parse(const std::string& text, const std::string& file) {
  DataNode fast;
  if (!parseSubset(text, fast)) return parseWithLibrary(text, file);
  TreeChecker(file).walk(fast, 0);
  return fast;
}

DataNode DataNode::parseWithLibrary(const std::string& text, const std::string& file) {
  return convert(loadYaml(text, file));
}

DataCache& DataCache::instance() {
  static DataCache cache;
  return cache;
}

std::shared_ptr<const DataNode> DataCache::get(const std::string& file, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = byFile_.find(file);
    if (it != byFile_.end() && it->second.text == text) return it->second.tree;
  }
  auto tree = std::make_shared<const DataNode>(DataNode::parse(text, file));
  std::lock_guard<std::mutex> lock(mutex_);
  ++parses_;
  Entry& e = byFile_[file];
  if (e.tree && e.text == text) return e.tree;  // another thread was quicker
  e.text = text;
  e.tree = tree;
  return tree;
}

size_t DataCache::parses() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return parses_;
}

void DataCache::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  byFile_.clear();
}

}  // namespace engine
