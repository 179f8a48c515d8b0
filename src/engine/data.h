#pragma once
// A parsed data file (scene, template) as a plain tree: maps keep every entry in file order,
// every node keeps its line, and numbers are read once, when the file is parsed. A file is
// refused as loadYaml refuses it (a key given twice in one map, nesting too deep, aliases that
// repeat too much). The tree never changes after that:
// one parse serves every load and every instantiation of the file for the whole process.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class DataNode {
 public:
  enum class Type : unsigned char { Undefined, Null, Scalar, Sequence, Map };

  DataNode() = default;
  Type type() const { return type_; }
  bool defined() const { return type_ != Type::Undefined; }
  bool isNull() const { return type_ == Type::Null; }
  bool isScalar() const { return type_ == Type::Scalar; }
  bool isSequence() const { return type_ == Type::Sequence; }
  bool isMap() const { return type_ == Type::Map; }
  explicit operator bool() const { return defined(); }

  const std::string& scalar() const { return scalar_; }  // empty unless a scalar
  // The scalar read as a YAML number (12, -3.5, 1e3, .inf); false when it is not one.
  bool number(double& out) const {
    out = number_;
    return isNumber_;
  }
  int line() const { return line_; }  // 1-based; 0 when unknown (a missing node)

  size_t size() const { return items_.size(); }                  // items of a sequence, entries of a map
  const DataNode& operator[](size_t i) const;                    // a sequence's item; undefined when out of range
  const DataNode& operator[](std::string_view key) const;        // the first entry with that key
  const std::vector<DataNode>& items() const { return items_; }  // a sequence's items, a map's values
  const DataNode& key(size_t i) const { return keys_[i]; }       // a map's keys, parallel to items()
  const DataNode& value(size_t i) const { return items_[i]; }

  // Parses YAML text; throws LoadError (file, line, field, message) when it is not well formed
  // or loadYaml would refuse it.
  static DataNode parse(const std::string& text, const std::string& file);
  // The two ways parse() reads: the plain YAML our files are written in, directly (false when
  // the text is anything else), and the YAML library for everything.
  static bool parseSubset(const std::string& text, DataNode& out);
  static DataNode parseWithLibrary(const std::string& text, const std::string& file);

  // Building (the parser; tests).
  static DataNode makeScalar(std::string s, int line);
  static DataNode makeNull(int line);
  static DataNode makeSequence(int line);
  static DataNode makeMap(int line);
  void append(DataNode item);
  void append(DataNode key, DataNode value);
  void setLine(int line) { line_ = line; }

 private:
  Type type_ = Type::Undefined;
  bool isNumber_ = false;
  int line_ = 0;
  double number_ = 0;
  std::string scalar_;
  std::vector<DataNode> keys_;
  std::vector<DataNode> items_;
};

// How a YAML scalar reads as a number: plain decimals the fast way, anything else the way a
// YAML library converts it (a stream read of the whole text, then the YAML spellings of
// infinity and not-a-number).
bool parseYamlNumber(const std::string& s, double& out);

// Parsed files for the whole process, by path and content: a file read again with the same
// bytes is not parsed again, one that changed is. Safe to use from any thread.
class DataCache {
 public:
  static DataCache& instance();
  // The tree of `text` (read from `file`); parses it on the calling thread when new.
  std::shared_ptr<const DataNode> get(const std::string& file, const std::string& text);
  size_t parses() const;  // files parsed so far (tests, benchmarks)
  void clear();

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const DataNode> tree;
  };
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> byFile_;
  size_t parses_ = 0;
};

}  // namespace engine
