#include "engine/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "engine/workers.h"

namespace engine {

namespace {

// A write on the main thread waits this long for another program's lock, so that a frame keeps
// its budget (20 ms at 50 frames a second); after that the write is retried off the frame.
constexpr int kFrameWaitMs = 4;
// Opening happens before the first frame and may wait longer; so may the retries and the last
// write at quit.
constexpr int kOpenWaitMs = 2000;
constexpr int kRetryWaitMs = 250;
constexpr int kQuitWaitMs = 1000;
// The pause doubles after each failed try of the worker: 100 ms before the first one, then 200,
// 400, 800, 1600 and 2000 from there on.
constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLongestRetry = std::chrono::milliseconds(2000);

// Saturates instead of wrapping: 3000000000 reads as 2147483647.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

int roundToInt(double d, int def) {
  if (!std::isfinite(d)) return def;
  d = std::round(d);
  // The limits are tested before the cast, because converting a double outside the range of int is
  // undefined. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

float toFloat(double d, float def) {
  if (!std::isfinite(d)) return def;
  // Clamped while still a double, as a value beyond FLT_MAX has no defined conversion: 1e300
  // becomes FLT_MAX.
  return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The whole text as a finite number.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // Leading blanks pass, since strtod skips them, but trailing ones do not: " 12" is a number and
  // "12 " is not. "1e999" overflows to infinity and is refused. `out` is left alone on failure.
  if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return false;
  out = d;
  return true;
}

std::string numberText(double d) {
  char buf[40];
  // Nine significant digits are enough to tell two neighbouring floats apart, so a float survives
  // the trip through text: 0.1f becomes "0.100000001".
  std::snprintf(buf, sizeof buf, "%.9g", d);
  return buf;
}

// Both stores keep every value in memory for reads; the SQLite one also writes each change
// through.
class MapPrefs : public PrefsStore {
 public:
  // A getter converts whatever kind is stored: the string "12.6" reads as 13 here, while "abc"
  // gives `def`. The stored entry keeps its own kind.
  int getInt(const std::string& key, int def) const override {
    const PrefEntry* e = find(key);
    if (!e) return def;
    double d = 0;
    switch (e->kind) {
      case PrefKind::Int:
        return clampToInt(e->i);
      case PrefKind::Float:
        return roundToInt(e->f, def);
      case PrefKind::String:
        return parseNumber(e->s, d) ? roundToInt(d, def) : def;
    }
    return def;
  }
  float getFloat(const std::string& key, float def) const override {
    const PrefEntry* e = find(key);
    if (!e) return def;
    double d = 0;
    switch (e->kind) {
      case PrefKind::Int:
        // Whole numbers above 2^24 may lose their last digits here: 16777217 reads as 16777216.
        return static_cast<float>(e->i);
      case PrefKind::Float:
        return toFloat(e->f, def);
      case PrefKind::String:
        return parseNumber(e->s, d) ? toFloat(d, def) : def;
    }
    return def;
  }
  std::string getString(const std::string& key, const std::string& def) const override {
    const PrefEntry* e = find(key);
    if (!e) return def;
    switch (e->kind) {
      case PrefKind::Int:
        return std::to_string(e->i);
      case PrefKind::Float:
        return numberText(e->f);
      case PrefKind::String:
        return e->s;
    }
    return def;
  }
  void setInt(const std::string& key, int v) override { put(PrefEntry{key, PrefKind::Int, v, 0, {}}); }
  void setFloat(const std::string& key, float v) override {
    put(PrefEntry{key, PrefKind::Float, 0, static_cast<double>(v), {}});
  }
  void setString(const std::string& key, const std::string& v) override {
    put(PrefEntry{key, PrefKind::String, 0, 0, v});
  }
  bool hasKey(const std::string& key) const override { return map_.count(key) != 0; }
  void deleteKey(const std::string& key) override {
    // Deleting a key that is not in the map reports nothing, so it causes no write.
    if (map_.erase(key)) erased(key);
  }
  void deleteAll() override {
    map_.clear();
    // Reported even when the map was empty: the file may hold rows that readRow refused, and the
    // delete reaches those too.
    erasedAll();
  }
  void flush() override {}
  std::vector<PrefEntry> all() const override {
    std::vector<PrefEntry> out;
    out.reserve(map_.size());
    for (auto& [k, e] : map_) out.push_back(e);
    return out;
  }

 protected:
  // Hooks for a store that persists. They run after map_ has changed, and the plain memory store
  // leaves them empty.
  virtual void stored(const PrefEntry&) {}
  virtual void erased(const std::string&) {}
  virtual void erasedAll() {}
  void put(const PrefEntry& e) {
    // An equal value is not filtered out: setting the same number twice reports it twice.
    map_[e.key] = e;
    stored(e);
  }
  const PrefEntry* find(const std::string& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  std::map<std::string, PrefEntry> map_;
};

bool isRegularOrAbsent(const std::string& path, bool& present, off_t& size) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    present = false;
    size = 0;
    // Absence is fine because the store can be created. Other stat failures, such as a folder that
    // may not be searched, return false with `present` false, just like "not there" to a caller
    // that looks at `present` alone.
    return errno == ENOENT;
  }
  present = true;
  size = st.st_size;
  return S_ISREG(st.st_mode);
}

bool regularFile(const std::string& path) {
  bool present = false;
  off_t size = 0;
  return isRegularOrAbsent(path, present, size) && present;
}

// SQLite answers a journal mode in lower case.
bool sameWord(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

SavePlatform& savePlatform() {
  static SavePlatform p;
  return p;
}

// One running copy of the game per save: advisory locks, let go by the system when the process
// ends however it ends. `PATH.lock` keeps the name steady while a restore replaces the file; the
// file itself is locked too, so that a hard link (another name, the same file) meets the lock.
// A lock is only ever let go with the store: closing another descriptor of a file that SQLite
// has open would drop SQLite's own locks on it.
class FileLock : public SaveLock {
 public:
  ~FileLock() override {
    for (const Held& h : held_) ::close(h.fd);
  }
  void hold(const std::string& path) override {
    if (!companion_) {
      companion_ = true;
      int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
      // A folder the game may not write has no lock file: the save itself carries the lock.
      if (fd < 0 && errno != EACCES && errno != EROFS && errno != EPERM && errno != ENOSPC && errno != EDQUOT) {
        throw std::runtime_error("cannot open the save file " + path + ": " + std::strerror(errno));
      }
      if (fd >= 0) take(fd, path);
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // not made yet: held once it is
    for (const Held& h : held_) {
      if (h.dev == st.st_dev && h.ino == st.st_ino) return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) take(fd, path);
  }

 private:
  struct Held {
    int fd;
    dev_t dev;
    ino_t ino;
  };
  void take(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      throw SaveInUse("another copy of the game is running with the save file " + path);
    }
    struct stat st {};
    ::fstat(fd, &st);
    held_.push_back({fd, st.st_dev, st.st_ino});
  }
  bool companion_ = false;
  std::vector<Held> held_;
};

std::shared_ptr<SaveLock> newLock() {
  const SavePlatform& p = savePlatform();
  return p.makeLock ? std::shared_ptr<SaveLock>(p.makeLock()) : std::shared_ptr<SaveLock>(makeFileLock());
}

// A save reached through a symbolic link is kept where the link leads: its log, its lock and its
// copies beside the file itself, whichever name reached it (SQLite names the log after the
// file the link leads to, too).
std::string followLinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) break;
    std::filesystem::path target(std::string(buf.data(), static_cast<size_t>(n)));
    p = (target.is_absolute() ? target : std::filesystem::path(p).parent_path() / target).lexically_normal().string();
  }
  return p;
}

off_t sizeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

// The file and its log past the limit: refused before a byte is read.
void checkSaveSize(const std::string& path) {
  long long size = static_cast<long long>(sizeOf(path)) + sizeOf(path + "-wal");
  if (size > kSaveFileLimit) {
    throw SaveDamaged("the save file " + path + " holds " + std::to_string(size) + " bytes, over the limit of " +
                      std::to_string(kSaveFileLimit) + " bytes");
  }
}

uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The log's running checksum, over whole 8-byte steps, in the byte order the log's header names.
void walChecksum(bool bigEndian, const unsigned char* p, size_t n, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t a = bigEndian ? be32(p + i)
                           : (uint32_t{p[i + 3]} << 24) | (uint32_t{p[i + 2]} << 16) | (uint32_t{p[i + 1]} << 8) |
                                 uint32_t{p[i]};
    uint32_t b = bigEndian ? be32(p + i + 4)
                           : (uint32_t{p[i + 7]} << 24) | (uint32_t{p[i + 6]} << 16) | (uint32_t{p[i + 5]} << 8) |
                                 uint32_t{p[i + 4]};
    s0 += a + s1;
    s1 += b + s0;
  }
}

// The save as SQLite would read it, made in memory from the file and the committed part of its
// log: for a save whose folder or disk forbids the files SQLite needs beside it to read a log.
void applyLog(std::string& image, const std::string& wal) {
  const auto* w = reinterpret_cast<const unsigned char*>(wal.data());
  if (wal.size() < 32) return;
  uint32_t magic = be32(w);
  if (magic != 0x377f0682 && magic != 0x377f0683) return;
  const bool big = magic & 1;
  const uint32_t pageSize = be32(w + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return;
  uint32_t s0 = 0, s1 = 0;
  walChecksum(big, w, 24, s0, s1);
  if (s0 != be32(w + 24) || s1 != be32(w + 28)) return;
  std::map<uint32_t, size_t> pending, committed;  // page -> offset of its newest frame
  uint32_t pages = 0;
  for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
    const unsigned char* f = w + at;
    if (be32(f + 8) != be32(w + 16) || be32(f + 12) != be32(w + 20)) break;  // a frame of an older log
    walChecksum(big, f, 8, s0, s1);
    walChecksum(big, f + 24, pageSize, s0, s1);
    if (s0 != be32(f + 16) || s1 != be32(f + 20) || be32(f) == 0) break;  // torn: the end of what counts
    pending[be32(f)] = at + 24;
    if (uint32_t size = be32(f + 4)) {
      for (auto& [page, off] : pending) committed[page] = off;
      pending.clear();
      pages = size;
    }
  }
  if (committed.empty()) return;
  image.resize(static_cast<size_t>(pages) * pageSize, '\0');
  for (auto& [page, off] : committed) {
    if (page <= pages) image.replace(static_cast<size_t>(page - 1) * pageSize, pageSize, wal, off, pageSize);
  }
}

// A connection with the statements that write changes.
struct Conn {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* del = nullptr;
  Conn() = default;
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  ~Conn() { close(); }
  // Statements go first, because sqlite3_close refuses a connection that still has some. Clearing
  // the pointers makes a second call harmless, which the destructor relies on after an explicit
  // close.
  void close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(del);
    upsert = del = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  bool prepare() {
    // OR REPLACE overwrites a key's old row only while the key column is unique; hence the check
    // in hasTable and the rebuild. If the first statement fails, the second stays null, and
    // commitPending tests both.
    return sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)",
                              -1, &upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  }
  // The text lives in the connection, so callers copy it before close().
  std::string error() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
};

// Another program holds the file.
class SaveBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool busyCode(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

bool damagedCode(int rc) {
  // Extended result codes carry the primary code in their low byte: 267, a special case of
  // SQLITE_CORRUPT, masks to 11, which is SQLITE_CORRUPT itself.
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// Best effort: a path that cannot be opened is passed over. Syncing a folder is what makes a
// rename inside it last through a power cut.
void fsyncPath(const std::string& path, bool dir) {
  int fd = ::open(path.c_str(), (dir ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  // "saves/a.db" gives "saves", "a.db" gives "." and "/a.db" gives "/".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

class SqlitePrefs : public MapPrefs {
 public:
  // `emptyIsDamaged`: a file without the store's table counts as damaged (there is a good copy,
  // and an empty save beside it is a save the system lost). A file that can be read but not
  // written is read from memory; its writes wait there and are retried.
  SqlitePrefs(const std::string& path, std::shared_ptr<SaveLock> lock, bool emptyIsDamaged)
      : path_(path), lock_(std::move(lock)) {
    bool present = false;
    off_t size = 0;
    if (!isRegularOrAbsent(path, present, size)) {
      throw std::runtime_error("the save file " + path + " is not a regular file");
    }
    checkSaveSize(path);
    std::string why;
    if (openWritable(emptyIsDamaged && present, why)) return;
    // Its writes go to the worker, which tries the file until it takes them.
    fromMemory_ = true;
    readFromMemory(path, emptyIsDamaged && present, why);
  }

  // Progress kept in memory only, read from `source` ("" for none): a damaged save that could not
  // be put right (a read-only folder, a full disk). Nothing is written to `path`; the next start
  // puts it right when it can.
  SqlitePrefs(const std::string& path, std::shared_ptr<SaveLock> lock, const std::string& source,
              const std::string& why, bool requireTable = false)
      : path_(path), lock_(std::move(lock)), noRetry_(true) {
    if (!source.empty()) {
      checkSaveSize(source);
      readFromMemory(source, requireTable, why);
    } else {
      markUnwritable(why);
    }
  }

  bool writable() const { return main_.db != nullptr; }
  std::string writeError() const {
    std::lock_guard<std::mutex> lk(mu_);
    return lastError_;
  }

  ~SqlitePrefs() override {
    {
      std::lock_guard<std::mutex> lk(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    // A save read from memory has one last try at its file.
    if (!main_.db && fromMemory_ && hasChanges()) openWorkerConn(main_);
    if (!main_.db) {
      if (hasChanges()) {
        std::fprintf(stderr, "save file %s: %zu changes could not be written: %s\n", path_.c_str(), dirty_.size(),
                     lastError_.c_str());
      }
      return;
    }
    if (hasChanges()) {
      // The last chance: a quit may wait a little for a lock, never lose a write silently.
      sqlite3_busy_timeout(main_.db, kQuitWaitMs);
      std::string err;
      if (!commitPending(main_, err)) {
        std::fprintf(stderr, "save file %s: %zu changes could not be written: %s\n", path_.c_str(), dirty_.size(),
                     err.c_str());
      }
    }
    sqlite3_wal_checkpoint_v2(main_.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

  void flush() override {
    sync();
    workHere();
    if (main_.db &&
        sqlite3_wal_checkpoint_v2(main_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
      persisted();
    }
  }

  void begin() override {
    std::lock_guard<std::mutex> lk(mu_);
    ++depth_;
  }
  void commit() override {
    {
      std::lock_guard<std::mutex> lk(mu_);
      if (depth_ == 0 || --depth_ > 0) return;
    }
    cv_.notify_all();
    sync(true);
    workHere();
  }

  SaveStatus status() const override {
    std::lock_guard<std::mutex> lk(mu_);
    // A pending "delete all" counts as one change: with three keys set after it, four are
    // reported.
    return {dirty_.size() + (clearAll_ ? 1 : 0), failing_, episodes_, lastError_};
  }

  void keepGoodCopy() override {
    {
      std::lock_guard<std::mutex> lk(mu_);
      wantCopy_ = true;
      startWorker();
    }
    cv_.notify_all();
    workHere();
  }

  bool settle(int ms) override {
    std::unique_lock<std::mutex> lk(mu_);
    // False when the time runs out first. Changes held in an open batch count as unfinished, so
    // waiting inside one runs to the timeout.
    return idle_.wait_for(lk, std::chrono::milliseconds(ms),
                          [&] { return !hasChanges() && !workerOwns_ && !wantCopy_ && !copying_; });
  }

 protected:
  void stored(const PrefEntry& e) override { change(e.key, Change{false, e, 0}); }
  void erased(const std::string& key) override {
    change(key, Change{true, PrefEntry{key, PrefKind::Int, 0, 0, {}}, 0});
  }
  void erasedAll() override {
    {
      std::lock_guard<std::mutex> lk(mu_);
      dirty_.clear();
      clearAll_ = true;
      clearVersion_ = ++version_;
    }
    sync();
    workHere();
  }

 private:
  // The latest wish for one key. dirty_ holds one per key, so ten sets of a key within a batch
  // write a single row.
  struct Change {
    bool erase = false;
    PrefEntry entry;
    uint64_t version = 0;
  };
  using Clock = std::chrono::steady_clock;

  void change(const std::string& key, Change c) {
    {
      std::lock_guard<std::mutex> lk(mu_);
      c.version = ++version_;
      dirty_[key] = std::move(c);
    }
    sync();
    workHere();
  }

  // Call with mu_ held, or after the worker has been joined.
  bool hasChanges() const { return !dirty_.empty() || clearAll_; }

  // Writes what is pending on the main thread, unless a batch is open or the worker is retrying
  // (then it goes with the worker's next try). `durable`: a batch, on the disk before the call
  // returns.
  void sync(bool durable = false) {
    {
      std::lock_guard<std::mutex> lk(mu_);
      if (depth_ > 0 || !hasChanges()) return;
      if (workerOwns_) {
        cv_.notify_all();
        return;
      }
    }
    if (!main_.db && reopenMain_.exchange(false)) reopenMain();
    std::string err;
    if (main_.db && commitPending(main_, err, durable)) return;
    if (!main_.db && err.empty()) err = writeError();
    {
      std::lock_guard<std::mutex> lk(mu_);
      workerOwns_ = true;
      lastError_ = err;
      nextTry_ = Clock::now() + (main_.db ? kFirstRetry : std::chrono::milliseconds(0));
      backoff_ = kFirstRetry;
      startWorker();
    }
    // A save that could not be written from the start says so once, at opening.
    if (main_.db) std::fprintf(stderr, "save file %s: cannot write: %s; retrying\n", path_.c_str(), err.c_str());
    cv_.notify_all();
  }

  // The save can be written again (the worker wrote to it): the main thread writes its own again.
  void reopenMain() {
    Conn c;
    if (sqlite3_open_v2(path_.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    sqlite3_limit(c.db, SQLITE_LIMIT_LENGTH, kSaveValueLimit);
    sqlite3_busy_timeout(c.db, kFrameWaitMs);
    sqlite3_exec(c.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (!c.prepare()) return;
    std::swap(main_.db, c.db);
    std::swap(main_.upsert, c.upsert);
    std::swap(main_.del, c.del);
  }

  void persisted() {
    if (const auto& hook = savePlatform().persisted) hook(path_);
  }

  // One transaction with every change pending when it starts. The changes it wrote leave the
  // pending list unless they were changed again meanwhile.
  bool commitPending(Conn& c, std::string& err, bool durable = false) {
    std::map<std::string, Change> snapshot;
    bool clear = false;
    uint64_t clearVersion = 0;
    {
      std::lock_guard<std::mutex> lk(mu_);
      snapshot = dirty_;
      clear = clearAll_;
      clearVersion = clearVersion_;
    }
    if (snapshot.empty() && !clear) return true;
    if (!c.upsert || !c.del) {
      err = c.error();
      return false;
    }
    // The worker's connection is always FULL; the main one only for a batch.
    const bool raise = durable && &c == &main_;
    if (raise) sqlite3_exec(c.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    auto lower = [&] {
      if (raise) sqlite3_exec(c.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    };
    auto failed = [&](const char* what) {
      err = std::string(what) + ": " + c.error();
      sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
      lower();
      return false;
    };
    if (sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      err = "begin: " + c.error();
      lower();
      return false;
    }
    if (clear && sqlite3_exec(c.db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
      return failed("delete all");
    }
    for (const auto& [key, ch] : snapshot) {
      sqlite3_stmt* s = ch.erase ? c.del : c.upsert;
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (!ch.erase) {
        const PrefEntry& e = ch.entry;
        sqlite3_bind_int(s, 2, static_cast<int>(e.kind));
        sqlite3_bind_int64(s, 3, e.i);
        sqlite3_bind_double(s, 4, e.f);
        if (e.kind == PrefKind::String) {
          sqlite3_bind_text(s, 5, e.s.c_str(), static_cast<int>(e.s.size()), SQLITE_TRANSIENT);
        } else {
          sqlite3_bind_null(s, 5);
        }
      }
      int rc = sqlite3_step(s);
      sqlite3_reset(s);
      if (rc != SQLITE_DONE) return failed(ch.erase ? "delete" : "write");
    }
    if (sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("commit");
    lower();
    persisted();
    {
      std::lock_guard<std::mutex> lk(mu_);
      for (const auto& [key, ch] : snapshot) {
        auto it = dirty_.find(key);
        if (it != dirty_.end() && it->second.version == ch.version) dirty_.erase(it);
      }
      if (clear && clearVersion_ == clearVersion) clearAll_ = false;
    }
    idle_.notify_all();
    return true;
  }

  // Under mu_. Without threads the main thread takes the worker's rounds (workHere).
  void startWorker() {
    if (kHaveThreads && !worker_.joinable()) worker_ = std::thread([this] { work(); });
  }

  // Retries failed writes with growing pauses and writes the good copies.
  void work() {
    Conn conn;
    std::unique_lock<std::mutex> lk(mu_);
    for (;;) {
      // A copy asked for is still made at quit (the level end that asked is on disk).
      if (stop_ && !copyDue()) break;
      if (round(lk, conn)) continue;
      if (workerOwns_ && !noRetry_) {
        cv_.wait_until(lk, nextTry_);
      } else {
        cv_.wait(lk);
      }
    }
  }

  // What the worker would do now, done on the calling thread without waiting (no threads): until
  // nothing is due; a failed retry waits for its pause (the next write or flush after it).
  void workHere() {
    if (kHaveThreads) return;
    std::unique_lock<std::mutex> lk(mu_);
    while (!stop_ && round(lk, main_)) {
      if (workerOwns_ && Clock::now() < nextTry_) break;
    }
  }

  bool copyDue() const { return wantCopy_ && !workerOwns_ && !noRetry_ && depth_ == 0; }

  // One retry or one good copy, if one is due; false when none was. Under mu_ (let go meanwhile).
  bool round(std::unique_lock<std::mutex>& lk, Conn& conn) {
    auto ready = [&] { return conn.db != nullptr || openWorkerConn(conn); };
    auto due = [&] { return workerOwns_ && !noRetry_ && depth_ == 0 && Clock::now() >= nextTry_; };
    if (!stop_ && due()) {
      lk.unlock();
      std::string err;
      bool ok = ready() && commitPending(conn, err);
      if (!conn.db && err.empty()) err = openError_.empty() ? "cannot open the save file again" : openError_;
      // A save read from memory starts over on each try: its folder may have changed.
      if (!ok && fromMemory_) conn.close();
      lk.lock();
      if (ok && !hasChanges()) {
        workerOwns_ = false;
        // A failure the first retry outlasted was told to the player; one it did not, only here.
        std::fprintf(stderr, failing_ ? "save file %s: saved again\n" : "save file %s: saved on its first retry\n",
                     path_.c_str());
        failing_ = false;
        if (fromMemory_) reopenMain_ = true;  // the main thread opens its own again
      } else if (!ok) {
        if (!failing_) ++episodes_;
        failing_ = true;
        lastError_ = err;
        backoff_ = std::min(backoff_ * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kLongestRetry));
        nextTry_ = Clock::now() + backoff_;
      }
      idle_.notify_all();
      return true;
    }
    if (copyDue()) {
      wantCopy_ = false;
      copying_ = true;
      lk.unlock();
      if (ready()) writeGoodCopy(conn);
      lk.lock();
      copying_ = false;
      idle_.notify_all();
      return true;
    }
    return false;
  }

  bool openWorkerConn(Conn& c) {
    // A save read from memory may not be there yet, nor have its log or its table.
    int flags = SQLITE_OPEN_READWRITE | (fromMemory_ ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path_.c_str(), &c.db, flags, nullptr) != SQLITE_OK) {
      openError_ = "cannot open the save file again: " + c.error();
      c.close();
      return false;
    }
    sqlite3_limit(c.db, SQLITE_LIMIT_LENGTH, kSaveValueLimit);
    sqlite3_busy_timeout(c.db, kRetryWaitMs);
    bool ok = sqlite3_db_readonly(c.db, "main") == 0;
    if (!ok) openError_ = "the save file " + path_ + " is read-only";
    if (ok && fromMemory_) {
      try {
        lock_->hold(path_);
      } catch (const std::exception&) {
        ok = false;
      }
      ok = ok && sqlite3_exec(c.db,
                              ("PRAGMA journal_mode=" + savePlatform().journalMode +
                               "; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT "
                               "NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)")
                                  .c_str(),
                              nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ok = ok && sqlite3_exec(c.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK && c.prepare();
    if (!ok) openError_ = "cannot open the save file again: " + c.error();
    if (!ok) c.close();
    return ok;
  }

  // The copy is written beside the good copy and renamed over it, so a kill at any moment
  // leaves the previous good copy whole.
  void writeGoodCopy(Conn& src) {
    const std::string good = goodCopyPath(path_), tmp = good + ".tmp";
    ::unlink(tmp.c_str());
    sqlite3* dst = nullptr;
    bool ok = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_backup* b = sqlite3_backup_init(dst, "main", src.db, "main");
      ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
      if (b) sqlite3_backup_finish(b);
      ok = ok && sqlite3_errcode(dst) == SQLITE_OK;
    }
    std::string err = dst ? sqlite3_errmsg(dst) : "cannot create";
    sqlite3_close(dst);
    if (ok) {
      fsyncPath(tmp, false);
      ok = ::rename(tmp.c_str(), good.c_str()) == 0;
      if (ok) fsyncPath(folderOf(good), true);
      if (ok) persisted();
      if (!ok) err = std::strerror(errno);
    }
    if (!ok) {
      ::unlink(tmp.c_str());
      std::fprintf(stderr, "save file %s: cannot keep a good copy: %s\n", path_.c_str(), err.c_str());
    }
  }

  // Opens the file for reading and writing, with its log; false (and `why`) when the file, its
  // folder or the disk forbid writing. Throws SaveDamaged for a file that is not a store.
  bool openWritable(bool emptyIsDamaged, std::string& why) {
    try {
      if (sqlite3_open_v2(path_.c_str(), &main_.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open the save file " + path_ + ": " + main_.error());
      }
      sqlite3_limit(main_.db, SQLITE_LIMIT_LENGTH, kSaveValueLimit);
      sqlite3_busy_timeout(main_.db, kOpenWaitMs);
      if (sqlite3_db_readonly(main_.db, "main") == 1)
        throw std::runtime_error("the save file " + path_ + " is read-only");
      checkIntegrity();
      // WAL keeps the file consistent when the process dies mid-write, and every commit is in the
      // log (the OS's hands) before the call returns, so a killed or crashed game keeps it. A
      // single write is NORMAL: no fsync, so the main thread does not wait for the disk each time
      // a customer pays; a power cut may take the last of them, never the file. A batch (a level
      // end, a purchase) is FULL, on the disk before commit() returns (see commitPending).
      if (!sameWord(journalMode(), savePlatform().journalMode))
        throw std::runtime_error("save file " + path_ + ": cannot keep a log beside it");
      exec("PRAGMA synchronous=NORMAL", false);
      bool rebuild = false;
      if (!hasTable(emptyIsDamaged, rebuild)) {
        exec(
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ival INTEGER, fval REAL, sval TEXT)",
            true);
      } else {
        readRows();
        if (rebuild) rebuildTable();
      }
      sqlite3_busy_timeout(main_.db, kFrameWaitMs);
      if (!main_.prepare()) fail("prepare");
      lock_->hold(path_);  // a file made just now is held from now on
      return true;
    } catch (const SaveDamaged&) {
      throw;
    } catch (const SaveInUse&) {
      throw;
    } catch (const SaveBusy&) {
      // Another program holding the file for seconds: not a file to read around.
      main_.close();
      throw;
    } catch (const std::runtime_error& e) {
      main_.close();
      map_.clear();
      why = e.what();
      return false;
    }
  }

  std::string journalMode() {
    sqlite3_stmt* q = nullptr;
    std::string mode;
    const std::string ask = "PRAGMA journal_mode=" + savePlatform().journalMode;
    if (sqlite3_prepare_v2(main_.db, ask.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(q, 0);
      mode = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(q);
    return mode;
  }

  // Reads `file` (and the committed part of its log) through a copy in memory, which needs no file
  // beside it; what is read is checked as a file on disk would be. Throws SaveDamaged when it
  // cannot be read at all.
  void readFromMemory(const std::string& file, bool emptyIsDamaged, const std::string& why) {
    std::string image, wal;
    auto slurp = [](const std::string& p, std::string& out) {
      FILE* f = std::fopen(p.c_str(), "rb");
      if (!f) return errno == ENOENT;
      char buf[1 << 16];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && out.size() < static_cast<size_t>(kSaveFileLimit)) {
        out.append(buf, n);
      }
      bool ok = !std::ferror(f) && out.size() <= static_cast<size_t>(kSaveFileLimit);
      std::fclose(f);
      return ok;
    };
    // A log that is not a file (a folder in its place) is no log.
    const bool log = regularFile(file + "-wal");
    if (!slurp(file, image) || (log && !slurp(file + "-wal", wal))) {
      throw SaveDamaged("the save file " + file + " cannot be read: " + std::strerror(errno));
    }
    applyLog(image, wal);
    // Read as a file without a log: the copy has no log of its own.
    if (image.size() >= 20) image[18] = image[19] = 1;
    try {
      if (sqlite3_open_v2(":memory:", &main_.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("open");
      sqlite3_limit(main_.db, SQLITE_LIMIT_LENGTH, kSaveValueLimit);
      if (!image.empty()) {
        auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        if (!buf) fail("memory");
        std::memcpy(buf, image.data(), image.size());
        if (sqlite3_deserialize(main_.db, "main", buf, static_cast<sqlite3_int64>(image.size()),
                                static_cast<sqlite3_int64>(image.size()),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
          fail("read");
        }
      }
      checkIntegrity();
      bool rebuild = false;
      if (hasTable(emptyIsDamaged, rebuild)) readRows();
    } catch (const SaveDamaged&) {
      main_.close();
      throw;
    } catch (const std::runtime_error& e) {
      main_.close();
      throw SaveDamaged("the save file " + file + " cannot be read: " + e.what());
    }
    main_.close();
    markUnwritable(why);
  }

  void markUnwritable(const std::string& why) {
    std::lock_guard<std::mutex> lk(mu_);
    failing_ = true;
    episodes_ = 1;
    lastError_ = why;
    if (!why.empty()) std::fprintf(stderr, "%s; progress is kept in memory until it can be saved\n", why.c_str());
  }

  // The file must be a store before anything is written to it.
  void checkIntegrity() {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(main_.db, "PRAGMA quick_check", -1, &q, nullptr);
    std::string result;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(q);
      if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(q, 0);
        result = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
      }
    }
    std::string msg = main_.error();
    sqlite3_finalize(q);
    if (rc == SQLITE_OK && result == "ok") return;
    main_.close();
    if (rc == SQLITE_OK || damagedCode(rc)) {
      throw SaveDamaged("the save file " + path_ + " is damaged: " + (rc == SQLITE_OK ? result : msg));
    }
    if (busyCode(rc)) throw SaveBusy("cannot read the save file " + path_ + ": " + msg);
    throw std::runtime_error("cannot read the save file " + path_ + ": " + msg);
  }

  // Whether the store's table is there; `rebuild` when it is, but from an older or foreign layout
  // that lets a key be NULL or repeated.
  bool hasTable(bool emptyIsDamaged, bool& rebuild) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(main_.db, "PRAGMA table_info(prefs)", -1, &q, nullptr) != SQLITE_OK) fail("read");
    std::map<std::string, std::pair<int, int>> cols;  // name -> (notnull, pk)
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      const unsigned char* n = sqlite3_column_text(q, 1);
      // In table_info column 1 is the name, 3 the NOT NULL flag and 5 the place in the primary
      // key, counted from 1, with 0 for none.
      if (n) cols[reinterpret_cast<const char*>(n)] = {sqlite3_column_int(q, 3), sqlite3_column_int(q, 5)};
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) fail("read");
    if (cols.empty()) {
      // A database with something else in it is not adopted by adding a table to it; it is
      // reported like a lost save.
      if (emptyIsDamaged || otherTables()) {
        main_.close();
        throw SaveDamaged("the save file " + path_ + " holds no saved game");
      }
      return false;
    }
    for (const char* c : {"key", "kind", "ival", "fval", "sval"}) {
      if (!cols.count(c)) {
        main_.close();
        throw SaveDamaged("the save file " + path_ + " has a table the game does not know (no column " + c + ")");
      }
    }
    int pks = 0;
    for (auto& [n, c] : cols) pks += c.second > 0;
    // The layout fits only if `key` alone is the primary key and is NOT NULL. A plain "key TEXT
    // PRIMARY KEY" gives {0, 1} and is rebuilt, since SQLite allows NULL in such a key.
    rebuild = pks != 1 || cols["key"].second != 1 || cols["key"].first != 1;
    return true;
  }

  bool otherTables() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(main_.db, "SELECT count(*) FROM sqlite_master", -1, &q, nullptr) != SQLITE_OK) fail("read");
    bool any = sqlite3_step(q) == SQLITE_ROW && sqlite3_column_int(q, 0) > 0;
    sqlite3_finalize(q);
    return any;
  }

  // Every row is checked: a key that is not a text, a kind this version does not know or a
  // value that does not fit its kind is skipped (and left in the file) instead of trusted.
  void readRows() {
    // A row past the value limit stops the statement before its value is read (SQLITE_TOOBIG):
    // it is skipped, and reading goes on after it.
    sqlite3_stmt* q = nullptr;
    sqlite3_stmt* next = nullptr;
    if (sqlite3_prepare_v2(main_.db,
                           "SELECT key, kind, ival, fval, sval, rowid FROM prefs WHERE rowid > ? ORDER BY rowid", -1,
                           &q, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(main_.db, "SELECT rowid FROM prefs WHERE rowid > ? ORDER BY rowid LIMIT 1", -1, &next,
                           nullptr) != SQLITE_OK) {
      sqlite3_finalize(q);
      fail("read");
    }
    int rc, skipped = 0, tooBig = 0;
    sqlite3_int64 last = INT64_MIN;
    for (;;) {
      sqlite3_reset(q);
      sqlite3_bind_int64(q, 1, last);
      while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        last = sqlite3_column_int64(q, 5);
        PrefEntry e;
        if (readRow(q, e)) {
          map_[e.key] = std::move(e);
        } else {
          ++skipped;
        }
      }
      if (rc != SQLITE_TOOBIG) break;
      sqlite3_reset(next);
      sqlite3_bind_int64(next, 1, last);
      if (sqlite3_step(next) != SQLITE_ROW) break;
      last = sqlite3_column_int64(next, 0);
      ++tooBig;
    }
    sqlite3_finalize(q);
    sqlite3_finalize(next);
    if (rc != SQLITE_DONE) fail("read");
    if (skipped) std::fprintf(stderr, "save file %s: %d unreadable rows left alone\n", path_.c_str(), skipped);
    if (tooBig) {
      std::fprintf(stderr, "save file %s: %d rows over the limit of %d bytes a value left alone\n", path_.c_str(),
                   tooBig, kSaveValueLimit);
    }
  }

  static bool readRow(sqlite3_stmt* q, PrefEntry& e) {
    // Types are checked before the values are fetched, since fetching a number as text converts it
    // and its type can no longer be relied on.
    if (sqlite3_column_type(q, 0) != SQLITE_TEXT || sqlite3_column_type(q, 1) != SQLITE_INTEGER) return false;
    const unsigned char* key = sqlite3_column_text(q, 0);
    if (!key) return false;
    e.key.assign(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
    if (e.key.find('\0') != std::string::npos) return false;
    long long kind = sqlite3_column_int64(q, 1);
    // A SQLite column may hold a type other than its declared one, so 5, 5.0 and "5" all count as
    // the number 5. NULL and blobs do not.
    auto number = [&](int col, double& out) {
      switch (sqlite3_column_type(q, col)) {
        case SQLITE_INTEGER:
          out = static_cast<double>(sqlite3_column_int64(q, col));
          return true;
        case SQLITE_FLOAT:
          out = sqlite3_column_double(q, col);
          return std::isfinite(out);
        case SQLITE_TEXT: {
          const unsigned char* t = sqlite3_column_text(q, col);
          return t && parseNumber(reinterpret_cast<const char*>(t), out);
        }
        default:
          return false;
      }
    };
    double d = 0;
    switch (kind) {
      case 0:
        e.kind = PrefKind::Int;
        // Integers are read directly: by way of a double, those beyond 2^53 could change.
        if (sqlite3_column_type(q, 2) == SQLITE_INTEGER) {
          e.i = sqlite3_column_int64(q, 2);
          return true;
        }
        // The bound lies below 2^63, about 9.22e18, so llround has a result that fits.
        if (!number(2, d) || std::fabs(d) > 9.0e18) return false;
        e.i = std::llround(d);
        return true;
      case 1:
        e.kind = PrefKind::Float;
        if (!number(3, d)) return false;
        e.f = d;
        return true;
      case 2: {
        e.kind = PrefKind::String;
        int t = sqlite3_column_type(q, 4);
        if (t == SQLITE_TEXT) {
          const unsigned char* s = sqlite3_column_text(q, 4);
          e.s.assign(reinterpret_cast<const char*>(s), static_cast<size_t>(sqlite3_column_bytes(q, 4)));
          return true;
        }
        if (!number(4, d)) return false;
        e.s = numberText(d);
        return true;
      }
      default:
        return false;  // a kind from a newer version
    }
  }

  // Gives the table the store's own layout, with the rows read; the old table goes only once
  // the new one is complete.
  void rebuildTable() {
    bool ok = sqlite3_exec(main_.db,
                           "BEGIN IMMEDIATE; DROP TABLE IF EXISTS prefs_new; CREATE TABLE prefs_new (key TEXT "
                           "PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* ins = nullptr;
    ok =
        ok && sqlite3_prepare_v2(main_.db, "INSERT INTO prefs_new (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)",
                                 -1, &ins, nullptr) == SQLITE_OK;
    // `ok` ends the loop at the first failed insert, and keeps it from starting when the statement
    // was not prepared.
    for (auto it = map_.begin(); ok && it != map_.end(); ++it) {
      const PrefEntry& e = it->second;
      sqlite3_reset(ins);
      sqlite3_bind_text(ins, 1, e.key.c_str(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(ins, 2, static_cast<int>(e.kind));
      sqlite3_bind_int64(ins, 3, e.i);
      sqlite3_bind_double(ins, 4, e.f);
      if (e.kind == PrefKind::String) {
        sqlite3_bind_text(ins, 5, e.s.c_str(), static_cast<int>(e.s.size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(ins, 5);
      }
      ok = sqlite3_step(ins) == SQLITE_DONE;
    }
    // Finalized before the old table is dropped, as a statement still in use would block that.
    sqlite3_finalize(ins);
    // sqlite3_exec stops at the first statement that fails, so COMMIT is reached only after the
    // drop and the rename have worked.
    ok = ok && sqlite3_exec(main_.db, "DROP TABLE prefs; ALTER TABLE prefs_new RENAME TO prefs; COMMIT", nullptr,
                            nullptr, nullptr) == SQLITE_OK;
    // Not fatal: the rollback brings the old table back and the game goes on with the rows already
    // in map_.
    if (!ok) {
      std::fprintf(stderr, "save file %s: cannot renew the table: %s\n", path_.c_str(), main_.error().c_str());
      sqlite3_exec(main_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

  void exec(const char* sql, bool required) {
    char* err = nullptr;
    int rc = sqlite3_exec(main_.db, sql, nullptr, nullptr, &err);
    std::string msg = err ? err : "error";
    sqlite3_free(err);
    if (rc == SQLITE_OK || !required) return;
    main_.close();
    if (damagedCode(rc)) throw SaveDamaged("the save file " + path_ + " is damaged: " + msg);
    if (busyCode(rc)) throw SaveBusy("save file " + path_ + ": " + msg);
    throw std::runtime_error("save file " + path_ + ": " + msg);
  }

  [[noreturn]] void fail(const std::string& what) {
    int rc = sqlite3_errcode(main_.db);
    std::string msg = main_.error();
    main_.close();
    if (damagedCode(rc)) throw SaveDamaged("the save file " + path_ + " is damaged: " + msg);
    if (busyCode(rc)) throw SaveBusy("save file " + path_ + ": " + what + ": " + msg);
    throw std::runtime_error("save file " + path_ + ": " + what + ": " + msg);
  }

  std::string path_;
  std::shared_ptr<SaveLock> lock_;
  Conn main_;
  std::string openError_;    // the worker's: why it could not open the file
  bool fromMemory_ = false;  // read from a copy in memory: the worker makes the file's log and table
  bool noRetry_ = false;     // nothing is written to the file (a damaged save that could not be put right)
  std::atomic<bool> reopenMain_{false};

  // Shared with the worker, under mu_.
  mutable std::mutex mu_;
  std::condition_variable cv_;    // wakes the worker
  std::condition_variable idle_;  // a commit or a copy finished
  std::map<std::string, Change> dirty_;
  bool clearAll_ = false;
  uint64_t clearVersion_ = 0, version_ = 0;
  int depth_ = 0;            // open batches
  bool workerOwns_ = false;  // a write failed: the worker writes until everything is on disk
  bool failing_ = false;
  uint64_t episodes_ = 0;
  std::string lastError_;
  bool wantCopy_ = false, copying_ = false, stop_ = false;
  Clock::time_point nextTry_{};
  std::chrono::milliseconds backoff_{kFirstRetry};
  std::thread worker_;
};

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists(const std::string& p) {
  struct stat st {};
  // lstat also sees a link whose target is gone, so moveAside does not choose a name that is taken
  // by one.
  return ::lstat(p.c_str(), &st) == 0;
}

using From = SaveOpening::From;

// Opens nothing and holds nothing: for a look at a copy.
class NoLock : public SaveLock {
 public:
  void hold(const std::string&) override {}
};

[[noreturn]] void fileError(const std::string& what, const std::string& path) {
  throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

// Moves an unreadable file (and its log) aside, where nothing opens it again but a person can. The
// log goes first: a log left behind alone would be read into the file put in its place.
std::string moveAside(const std::string& path) {
  std::string base = path + ".damaged-" + timeStamp(), target = base;
  for (int n = 2; exists(target) || exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
  if (exists(path + "-wal") && ::rename((path + "-wal").c_str(), (target + "-wal").c_str()) != 0) {
    fileError("move the log of the damaged save file aside:", path);
  }
  if (exists(path) && ::rename(path.c_str(), target.c_str()) != 0) fileError("move the damaged save file aside:", path);
  ::unlink((path + "-shm").c_str());
  fsyncPath(folderOf(path), true);
  return target;
}

// The last file moved aside from `path` (names sort by their time).
std::string newestDamaged(const std::string& path) {
  std::string prefix = std::filesystem::path(path).filename().string() + ".damaged-", best;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folderOf(path), ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") != 0 && name > best) {
      best = name;
    }
  }
  return best.empty() ? "" : (std::filesystem::path(folderOf(path)) / best).string();
}

// `to` holds what `from` holds, on the disk, before anything else happens.
void copyDurably(const std::string& from, const std::string& to) {
  checkSaveSize(from);
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fileError("read", from);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    fileError("write", to);
  }
  char buf[1 << 16];
  ssize_t n = 0;
  bool ok = true;
  while (ok && (n = ::read(in, buf, sizeof buf)) > 0) {
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
  }
  ok = ok && n == 0 && ::fsync(out) == 0;
  int err = errno;
  ::close(in);
  ok = ::close(out) == 0 && ok;
  errno = err;
  if (!ok) fileError("write", to);
  fsyncPath(folderOf(to), true);
}

// The replacement takes the save's name; a log still there belongs to the file moved aside.
void putInPlace(const std::string& temp, const std::string& path) {
  if (exists(path + "-wal")) moveAside(path);
  ::unlink((path + "-shm").c_str());
  if (::rename(temp.c_str(), path.c_str()) != 0) fileError("put the save file in place:", path);
  fsyncPath(folderOf(path), true);
}

}  // namespace

// writeGoodCopy and openSave both take the name from here, so the copy that is written is the one
// looked for.
std::string goodCopyPath(const std::string& path) { return path + ".good"; }

std::unique_ptr<SaveLock> makeFileLock() { return std::make_unique<FileLock>(); }

void setSavePlatform(SavePlatform platform) { savePlatform() = std::move(platform); }

std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& given) {
  const std::string path = followLinks(given);
  auto lock = newLock();
  lock->hold(path);
  return std::make_unique<SqlitePrefs>(path, lock, false);
}

namespace {

bool opensAsStore(const std::string& file, std::string& why) {
  try {
    SqlitePrefs look(file, std::make_shared<NoLock>(), file, "", true);
    return true;
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}

// Puts `source` (the good copy; "" for a fresh store) in the save's place, in an order that a kill
// at any moment leaves for the next start to finish: the replacement is made whole beside the
// save, then the damaged save moves aside, then the replacement takes its name. A folder or a
// disk that forbids it leaves everything where it was and plays `source` from memory.
std::unique_ptr<SqlitePrefs> restore(std::string source, const std::string& path, std::shared_ptr<SaveLock> lock,
                                     SaveOpening& report) {
  std::string why;
  if (!source.empty() && !opensAsStore(source, why)) {
    std::fprintf(stderr, "the good copy cannot be read either: %s\n", why.c_str());
    try {
      moveAside(source);  // kept for a person: a fresh start overwrites no copy
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
    }
    source.clear();
  }
  report.from = source.empty() ? From::Fresh : From::GoodCopy;
  const std::string temp = path + (source.empty() ? ".starting" : ".restoring");
  bool moved = false;
  try {
    if (source.empty()) {
      int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::fsync(fd) != 0) fileError("write", temp);
      ::close(fd);
      fsyncPath(folderOf(temp), true);
    } else {
      copyDurably(source, temp);
    }
    lock->hold(temp);
    if (exists(path)) {
      report.movedTo = moveAside(path);
      std::fprintf(stderr, "%s; moved to %s\n", report.reason.c_str(), report.movedTo.c_str());
    }
    moved = true;
    putInPlace(temp, path);
  } catch (const std::runtime_error& e) {
    if (!moved) ::unlink(temp.c_str());
    return std::make_unique<SqlitePrefs>(path, lock, source, std::string("the save cannot be put right: ") + e.what());
  }
  return std::make_unique<SqlitePrefs>(path, lock, false);
}

}  // namespace

std::unique_ptr<PrefsStore> openSave(const std::string& given, SaveOpening& report) {
  report = SaveOpening{};
  const std::string path = followLinks(given);
  const std::string good = goodCopyPath(path), restoring = path + ".restoring", starting = path + ".starting";
  auto lock = newLock();
  lock->hold(path);
  auto opened = [&](std::unique_ptr<SqlitePrefs> s) -> std::unique_ptr<PrefsStore> {
    report.writable = s->writable();
    if (!report.writable) report.writeError = s->writeError();
    return s;
  };
  if (exists(path)) {
    // A restore killed before the damaged save moved aside: it starts again from the beginning.
    ::unlink(restoring.c_str());
    ::unlink(starting.c_str());
  } else if (regularFile(restoring) || regularFile(starting)) {
    // A restore killed after the damaged save moved aside: its replacement, whole by then, goes in.
    const bool copy = regularFile(restoring);
    report.from = copy ? From::GoodCopy : From::Fresh;
    report.movedTo = newestDamaged(path);
    report.reason = "a restore of the save file " + path + " was interrupted";
    std::fprintf(stderr, "%s; finishing it\n", report.reason.c_str());
    try {
      putInPlace(copy ? restoring : starting, path);
    } catch (const std::runtime_error& e) {
      return opened(std::make_unique<SqlitePrefs>(path, lock, copy ? restoring : "", e.what()));
    }
  } else if (regularFile(good)) {
    // The save is gone and its good copy is not (a system that lost the file): the copy goes in.
    report.reason = "the save file " + path + " is missing";
    std::fprintf(stderr, "%s; its good copy is put in its place\n", report.reason.c_str());
    return opened(restore(good, path, lock, report));
  }
  const bool haveCopy = regularFile(good);
  try {
    return opened(std::make_unique<SqlitePrefs>(path, lock, haveCopy));
  } catch (const SaveDamaged& e) {
    report.reason = e.what();
    report.movedTo.clear();
  }
  return opened(restore(haveCopy ? good : "", path, lock, report));
}

std::unique_ptr<PrefsStore> makeMemoryPrefs() { return std::make_unique<MapPrefs>(); }

// Needs a current engine: the pointer is used without a test.
PrefsStore& Prefs::store() { return Engine::current()->prefs(); }

PrefsBatch::PrefsBatch() : PrefsBatch(Prefs::store()) {}
int Prefs::getInt(const std::string& key, int def) { return store().getInt(key, def); }
float Prefs::getFloat(const std::string& key, float def) { return store().getFloat(key, def); }
std::string Prefs::getString(const std::string& key, const std::string& def) { return store().getString(key, def); }
void Prefs::setInt(const std::string& key, int v) { store().setInt(key, v); }
void Prefs::setFloat(const std::string& key, float v) { store().setFloat(key, v); }
void Prefs::setString(const std::string& key, const std::string& v) { store().setString(key, v); }
bool Prefs::hasKey(const std::string& key) { return store().hasKey(key); }
void Prefs::deleteKey(const std::string& key) { store().deleteKey(key); }
void Prefs::deleteAll() { store().deleteAll(); }
// Setters outside a batch have already tried to write, so with the SQLite store this mainly asks
// for a checkpoint.
void Prefs::save() { store().flush(); }
void Prefs::keepGoodCopy() { store().keepGoodCopy(); }

}  // namespace engine
