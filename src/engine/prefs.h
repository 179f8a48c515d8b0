#pragma once
// The persistent key/value store: int, float and string values under string keys.
// Reading an absent int or float gives 0 (or the given default), an absent string "".
// A key keeps the kind it was written with. Read as another kind it is converted: an int read
// as a float and a float read as an int (rounded to the nearest) give the stored number, a
// number read as a string its decimal text, a string read as a number the number it spells
// (else the default). So whenever hasKey() says yes, a typed read gives what is stored.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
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

// How the writes are doing, for the game to tell the player.
struct SaveStatus {
  size_t unsaved = 0;     // changes not on disk yet (a failed write waiting for its retry)
  bool failing = false;   // a write failed and so did its retry: progress may not be kept
  uint64_t episodes = 0;  // times saving stopped working since the store opened
  std::string error;      // the last failure, for the log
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

  // Groups writes: every write from begin() to the matching commit() reaches the disk in one
  // transaction, so a game killed in between keeps all of them or none. Reads see each write at
  // once. Pairs nest; the outermost commit() writes.
  virtual void begin() {}
  virtual void commit() {}
  virtual SaveStatus status() const { return {}; }
  // Keeps a copy of the store as it is on disk now, opened instead of the store when the store
  // cannot be read. Written off the main thread, once every earlier write is on disk.
  virtual void keepGoodCopy() {}
  // Waits (at most `ms`) until the changes are on disk and any copy asked for is written; for
  // tests and tools. True when nothing is left to do.
  virtual bool settle(int ms) { return true; }
};

// begin() now, commit() at the end of the scope.
class PrefsBatch {
 public:
  explicit PrefsBatch(PrefsStore& s) : s_(s) { s_.begin(); }
  // The running engine's store, e.g. a purchase:
  //   { engine::PrefsBatch batch; Prefs::setFloat("gameCoin", c); Prefs::setInt("TV_Model_No", n); }
  PrefsBatch();
  ~PrefsBatch() { s_.commit(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  PrefsStore& s_;
};

// Another running copy of the game holds this save.
class SaveInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is there but cannot be read as a store (not a database, damaged pages, a table the
// store does not know).
class SaveDamaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the player's save was opened.
struct SaveOpening {
  enum class From { Save, GoodCopy, Fresh };
  From from = From::Save;
  std::string movedTo;  // where the unreadable file was moved, when it was
  std::string reason;   // why it could not be read
  // False when the save was read but cannot be written (a read-only folder, a full disk): the game
  // plays with its progress kept in memory and retried. `writeError` says why.
  bool writable = true;
  std::string writeError;
  bool recovered() const { return from != From::Save; }
};

// One running copy of the game per save. A seam of its own: the web build holds a browser lock.
class SaveLock {
 public:
  virtual ~SaveLock() = default;
  // Holds the save at `path` for this copy of the game or throws SaveInUse. Called again when the
  // file is made or replaced (a restored copy), so that the lock follows the file.
  virtual void hold(const std::string& path) = 0;
};
// The desktop's and the phone's lock: `PATH.lock` beside the save and the save file itself, so
// that every name reaching the file (a symbolic or a hard link) meets the same lock.
std::unique_ptr<SaveLock> makeFileLock();

// What a platform changes in how the save is kept; empty members keep the defaults.
struct SavePlatform {
  std::function<std::unique_ptr<SaveLock>()> makeLock;
  // After every committed transaction and every flush, on the thread that committed: where the
  // file is copied on to storage that outlives the process (the browser's).
  std::function<void(const std::string& path)> persisted;
  // SQLite's journal mode. A log beside the file (WAL) by default; where the files are a copy
  // written back after each commit, every committed state in the one file ("TRUNCATE").
  std::string journalMode = "WAL";
};
void setSavePlatform(SavePlatform platform);

// The most one save file (with its log) may hold, and one saved value (a key and its text):
// checked before reading; past it the file is refused, as one that cannot be read, and the value
// left alone.
constexpr long long kSaveFileLimit = 64LL << 20;
constexpr int kSaveValueLimit = 1 << 20;

// Every write is committed before the call returns (unless it fails: then it is kept in memory
// and retried off the main thread, and status() says so). The file is locked for the store's
// life: a second store on it throws SaveInUse. Throws SaveDamaged for a file that is not a store
// and std::runtime_error when it cannot be opened at all (a missing folder, not a regular file).
std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path);
// The player's save: as openSqlitePrefs, but a file that cannot be read is moved aside (PATH
// ".damaged-" date "-" time) and the last good copy (goodCopyPath) opened in its place, or a
// fresh store when there is none; `report` says which. A kill at any moment of that leaves the
// next start to finish it. A save that can be read but not written opens all the same
// (`report.writable` false).
std::unique_ptr<PrefsStore> openSave(const std::string& path, SaveOpening& report);
std::string goodCopyPath(const std::string& path);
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
  static void keepGoodCopy();
  static PrefsStore& store();
};

}  // namespace engine
