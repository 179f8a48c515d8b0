#pragma once
// The persistent key/value store: int, float and string values under string keys.
// Reading an absent int or float gives 0 (or the given default), an absent string "".
// A key keeps the kind it was written with; reading it as another kind gives the default.

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefKind kind;
  long long i = 0;
  double f = 0;
  std::string s;
};

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual int getInt(const std::string& key, int def = 0) const = 0;
  virtual float getFloat(const std::string& key, float def = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
  virtual void setInt(const std::string& key, int v) = 0;
  virtual void setFloat(const std::string& key, float v) = 0;
  virtual void setString(const std::string& key, const std::string& v) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  virtual void flush() = 0;
  virtual std::vector<PrefEntry> all() const = 0;  // sorted by key
  // The writes between a begin and its commit reach the file together or not at all (a purchase
  // moves a balance and saves what it bought). Nested pairs count as the outermost one.
  virtual void beginBatch() {}
  virtual void commitBatch() {}
};

// Every write is committed before the call returns, so a killed process keeps it.
// Throws std::runtime_error when the file cannot be opened or is not a store.
std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path);
std::unique_ptr<PrefsStore> makeMemoryPrefs();

// Facade over the running engine's store.
class Prefs {
 public:
  static int getInt(const std::string& key, int def = 0);
  static float getFloat(const std::string& key, float def = 0);
  static std::string getString(const std::string& key, const std::string& def = "");
  static void setInt(const std::string& key, int v);
  static void setFloat(const std::string& key, float v);
  static void setString(const std::string& key, const std::string& v);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  static void save();
};

// Holds the running engine's store in one batch for its lifetime:
//   { engine::PrefsBatch batch; Prefs::setFloat("gameCoin", c); Prefs::setInt("TV_Model_No", n); }
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace engine
