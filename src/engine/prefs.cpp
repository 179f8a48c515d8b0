#include "engine/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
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
constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLongestRetry = std::chrono::milliseconds(2000);

SaveHooks& saveHooks() {
  static SaveHooks hooks;
  return hooks;
}

void written(const std::string& path, bool flush) {
  if (saveHooks().written) saveHooks().written(path, flush);
}

int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

int roundToInt(double d, int def) {
  if (!std::isfinite(d)) return def;
  d = std::round(d);
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

float toFloat(double d, float def) {
  if (!std::isfinite(d)) return def;
  return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The whole text as a finite number.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return false;
  out = d;
  return true;
}

std::string numberText(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", d);
  return buf;
}

// Both stores keep every value in memory for reads; the SQLite one also writes each change
// through.
class MapPrefs : public PrefsStore {
 public:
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
    if (map_.erase(key)) erased(key);
  }
  void deleteAll() override {
    map_.clear();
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
  virtual void stored(const PrefEntry&) {}
  virtual void erased(const std::string&) {}
  virtual void erasedAll() {}
  void put(const PrefEntry& e) {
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

// One running copy of the game per save: an advisory lock on a file beside it, let go by the
// system when the process ends however it ends.
class SaveLock {
 public:
  explicit SaveLock(const std::string& path) {
    std::string lockPath = path + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    // A folder the game may not write: the save itself carries the lock (it is only read).
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd_ < 0) {
      throw std::runtime_error("cannot open the save file " + path + ": " + std::strerror(errno));
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
      throw SaveInUse("another copy of the game is running with the save file " + path);
    }
  }
  ~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  int fd_ = -1;
};

std::shared_ptr<void> holdSave(const std::string& path) {
  if (saveHooks().holdSave) return saveHooks().holdSave(path);
  return std::make_shared<SaveLock>(path);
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
  void close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(del);
    upsert = del = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  bool prepare() {
    return sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)",
                              -1, &upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  }
  std::string error() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
};

bool damagedCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

void fsyncPath(const std::string& path, bool dir) {
  int fd = ::open(path.c_str(), (dir ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

class SqlitePrefs : public MapPrefs {
 public:
  // `emptyIsDamaged`: a file without the store's table counts as damaged (there is a good copy,
  // and an empty save beside it is a save the system lost).
  SqlitePrefs(const std::string& path, std::shared_ptr<void> lock, bool emptyIsDamaged)
      : path_(path), lock_(std::move(lock)) {
    bool present = false;
    off_t size = 0;
    if (!isRegularOrAbsent(path, present, size)) {
      throw std::runtime_error("the save file " + path + " is not a regular file");
    }
    if (sqlite3_open_v2(path.c_str(), &main_.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      std::string msg = main_.error();
      main_.close();
      throw std::runtime_error("cannot open the save file " + path + ": " + msg);
    }
    sqlite3_busy_timeout(main_.db, kOpenWaitMs);
    checkIntegrity();
    // WAL keeps the file consistent when the process dies mid-write, and every commit is in the
    // log (the OS's hands) before the call returns, so a killed or crashed game keeps it. NORMAL
    // skips the per-commit fsync: a power cut may lose the last moments, never the file, and the
    // main thread does not stall for the disk when a level writes its results. A file the game
    // may not write is read all the same; its writes fail and the player is told.
    exec(("PRAGMA journal_mode=" + saveHooks().journalMode).c_str(), false);
    exec("PRAGMA synchronous=NORMAL", false);
    readOnly_ = sqlite3_db_readonly(main_.db, "main") == 1;
    bool rebuild = false;
    if (!hasTable(emptyIsDamaged && present, rebuild)) {
      if (!readOnly_) {
        exec(
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ival INTEGER, fval REAL, sval TEXT)",
            true);
      }
    } else {
      readRows();
      if (rebuild && !readOnly_) rebuildTable();
    }
    sqlite3_busy_timeout(main_.db, kFrameWaitMs);
    if (!main_.prepare() && !readOnly_) fail("prepare");
  }

  ~SqlitePrefs() override {
    {
      std::lock_guard<std::mutex> lk(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (!main_.db) return;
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
    if (main_.db) sqlite3_wal_checkpoint_v2(main_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    written(path_, true);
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
    sync();
    workHere();
  }

  SaveStatus status() const override {
    std::lock_guard<std::mutex> lk(mu_);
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

  bool hasChanges() const { return !dirty_.empty() || clearAll_; }

  // Writes what is pending on the main thread, unless a batch is open or the worker is retrying
  // (then it goes with the worker's next try).
  void sync() {
    {
      std::lock_guard<std::mutex> lk(mu_);
      if (depth_ > 0 || !hasChanges()) return;
      if (workerOwns_) {
        cv_.notify_all();
        return;
      }
    }
    std::string err;
    if (main_.db && commitPending(main_, err)) return;
    {
      std::lock_guard<std::mutex> lk(mu_);
      workerOwns_ = true;
      lastError_ = err;
      nextTry_ = Clock::now() + kFirstRetry;
      backoff_ = kFirstRetry;
      startWorker();
    }
    std::fprintf(stderr, "save file %s: cannot write: %s; retrying\n", path_.c_str(), err.c_str());
    cv_.notify_all();
  }

  // One transaction with every change pending when it starts. The changes it wrote leave the
  // pending list unless they were changed again meanwhile.
  bool commitPending(Conn& c, std::string& err) {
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
      err = readOnly_ ? "the save file is read-only" : c.error();
      return false;
    }
    auto failed = [&](const char* what) {
      err = std::string(what) + ": " + c.error();
      sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    };
    if (sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      err = "begin: " + c.error();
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
    written(path_, false);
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
      if (workerOwns_) {
        cv_.wait_until(lk, nextTry_);
      } else {
        cv_.wait(lk);
      }
    }
  }

  // What the worker would do now, done on the calling thread, without waiting (no threads).
  void workHere() {
    if (kHaveThreads) return;
    std::unique_lock<std::mutex> lk(mu_);
    // Until nothing is due; a failed retry waits for its pause (the next write or flush after it).
    while (!stop_ && round(lk, main_)) {
      if (workerOwns_ && Clock::now() < nextTry_) break;
    }
  }

  bool copyDue() const { return wantCopy_ && !workerOwns_ && depth_ == 0; }

  // One retry or one good copy, if one is due; false when none was. Under mu_ (let go meanwhile).
  bool round(std::unique_lock<std::mutex>& lk, Conn& conn) {
    auto ready = [&] { return conn.db != nullptr || openWorkerConn(conn); };
    auto due = [&] { return workerOwns_ && depth_ == 0 && Clock::now() >= nextTry_; };
    {
      if (!stop_ && due()) {
        lk.unlock();
        std::string err;
        bool ok = ready() && commitPending(conn, err);
        if (!conn.db && err.empty()) err = "cannot open the save file again";
        lk.lock();
        if (ok && !hasChanges()) {
          workerOwns_ = false;
          if (failing_) std::fprintf(stderr, "save file %s: saved again\n", path_.c_str());
          failing_ = false;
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
    }
    return false;
  }

  bool openWorkerConn(Conn& c) {
    if (sqlite3_open_v2(path_.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      c.close();
      return false;
    }
    sqlite3_busy_timeout(c.db, kRetryWaitMs);
    if (!c.prepare()) {
      c.close();
      return false;
    }
    return true;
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
      if (ok) written(path_, false);
      if (!ok) err = std::strerror(errno);
    }
    if (!ok) {
      ::unlink(tmp.c_str());
      std::fprintf(stderr, "save file %s: cannot keep a good copy: %s\n", path_.c_str(), err.c_str());
    }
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
      if (n) cols[reinterpret_cast<const char*>(n)] = {sqlite3_column_int(q, 3), sqlite3_column_int(q, 5)};
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) fail("read");
    if (cols.empty()) {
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
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(main_.db, "SELECT key, kind, ival, fval, sval FROM prefs ORDER BY rowid", -1, &q, nullptr) !=
        SQLITE_OK) {
      fail("read");
    }
    int rc, skipped = 0;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      PrefEntry e;
      if (readRow(q, e)) {
        map_[e.key] = std::move(e);
      } else {
        ++skipped;
      }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) fail("read");
    if (skipped) std::fprintf(stderr, "save file %s: %d unreadable rows left alone\n", path_.c_str(), skipped);
  }

  static bool readRow(sqlite3_stmt* q, PrefEntry& e) {
    if (sqlite3_column_type(q, 0) != SQLITE_TEXT || sqlite3_column_type(q, 1) != SQLITE_INTEGER) return false;
    const unsigned char* key = sqlite3_column_text(q, 0);
    if (!key) return false;
    e.key.assign(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
    if (e.key.find('\0') != std::string::npos) return false;
    long long kind = sqlite3_column_int64(q, 1);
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
        if (sqlite3_column_type(q, 2) == SQLITE_INTEGER) {
          e.i = sqlite3_column_int64(q, 2);
          return true;
        }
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
    sqlite3_finalize(ins);
    ok = ok && sqlite3_exec(main_.db, "DROP TABLE prefs; ALTER TABLE prefs_new RENAME TO prefs; COMMIT", nullptr,
                            nullptr, nullptr) == SQLITE_OK;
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
    throw std::runtime_error("save file " + path_ + ": " + msg);
  }

  [[noreturn]] void fail(const std::string& what) {
    int rc = sqlite3_errcode(main_.db);
    std::string msg = main_.error();
    main_.close();
    if (damagedCode(rc)) throw SaveDamaged("the save file " + path_ + " is damaged: " + msg);
    throw std::runtime_error("save file " + path_ + ": " + what + ": " + msg);
  }

  std::string path_;
  std::shared_ptr<void> lock_;
  Conn main_;
  bool readOnly_ = false;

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
  return ::lstat(p.c_str(), &st) == 0;
}

// Moves an unreadable save (and its log) aside, where nothing opens it again but a person can.
std::string moveAside(const std::string& path) {
  std::string base = path + ".damaged-" + timeStamp(), target = base;
  for (int n = 2; exists(target) || exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    throw std::runtime_error("cannot move the damaged save file " + path + " aside: " + std::strerror(errno));
  }
  if (exists(path + "-wal")) ::rename((path + "-wal").c_str(), (target + "-wal").c_str());
  ::unlink((path + "-shm").c_str());
  fsyncPath(folderOf(path), true);
  return target;
}

// Puts the good copy where the save was (through a file of its own, so a kill leaves no half).
bool restoreCopy(const std::string& good, const std::string& path) {
  std::string tmp = path + ".restoring";
  FILE* in = std::fopen(good.c_str(), "rb");
  if (!in) return false;
  FILE* out = std::fopen(tmp.c_str(), "wb");
  bool ok = out != nullptr;
  char buf[1 << 16];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  ok = ok && !std::ferror(in);
  std::fclose(in);
  if (out) ok = std::fclose(out) == 0 && ok;
  if (ok) fsyncPath(tmp, false);
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

std::string goodCopyPath(const std::string& path) { return path + ".good"; }

std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path) {
  return std::make_unique<SqlitePrefs>(path, holdSave(path), false);
}

std::unique_ptr<PrefsStore> openSave(const std::string& path, SaveOpening& report) {
  report = SaveOpening{};
  auto lock = holdSave(path);
  const std::string good = goodCopyPath(path);
  const bool haveCopy = regularFile(good);
  try {
    return std::make_unique<SqlitePrefs>(path, lock, haveCopy);
  } catch (const SaveDamaged& e) {
    report.reason = e.what();
  }
  report.movedTo = moveAside(path);
  std::fprintf(stderr, "%s; moved to %s\n", report.reason.c_str(), report.movedTo.c_str());
  if (haveCopy && restoreCopy(good, path)) {
    try {
      auto s = std::make_unique<SqlitePrefs>(path, lock, false);
      report.from = SaveOpening::From::GoodCopy;
      return s;
    } catch (const SaveDamaged& e) {
      std::fprintf(stderr, "the good copy cannot be read either: %s\n", e.what());
      ::unlink(path.c_str());
      ::unlink((path + "-wal").c_str());
      ::unlink((path + "-shm").c_str());
    }
  }
  report.from = SaveOpening::From::Fresh;
  return std::make_unique<SqlitePrefs>(path, lock, false);
}

std::unique_ptr<PrefsStore> makeMemoryPrefs() { return std::make_unique<MapPrefs>(); }

void setSaveHooks(SaveHooks hooks) { saveHooks() = std::move(hooks); }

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
void Prefs::save() { store().flush(); }
void Prefs::keepGoodCopy() { store().keepGoodCopy(); }

}  // namespace engine
