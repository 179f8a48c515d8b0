#include "engine/prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "engine/engine.h"

namespace engine {

namespace {

// Both stores keep every value in memory for reads; the SQLite one also writes each change
// through before the call returns.
class MapPrefs : public PrefsStore {
 public:
  int getInt(const std::string& key, int def) const override {
    auto it = map_.find(key);
    return it != map_.end() && it->second.kind == PrefKind::Int ? static_cast<int>(it->second.i) : def;
  }
  float getFloat(const std::string& key, float def) const override {
    auto it = map_.find(key);
    return it != map_.end() && it->second.kind == PrefKind::Float ? static_cast<float>(it->second.f) : def;
  }
  std::string getString(const std::string& key, const std::string& def) const override {
    auto it = map_.find(key);
    return it != map_.end() && it->second.kind == PrefKind::String ? it->second.s : def;
  }
  void setInt(const std::string& key, int v) override {
    PrefEntry e{key, PrefKind::Int, v, 0, {}};
    put(e);
  }
  void setFloat(const std::string& key, float v) override {
    PrefEntry e{key, PrefKind::Float, 0, static_cast<double>(v), {}};
    put(e);
  }
  void setString(const std::string& key, const std::string& v) override {
    PrefEntry e{key, PrefKind::String, 0, 0, v};
    put(e);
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
  std::map<std::string, PrefEntry> map_;
};

class SqlitePrefs : public MapPrefs {
 public:
  explicit SqlitePrefs(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("cannot open the save file " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL keeps the file consistent when the process dies mid-write, and every commit is in the
    // log (the OS's hands) before the call returns, so a killed or crashed game keeps it. NORMAL
    // skips the per-commit fsync: a power cut may lose the last moments, never the file, and the
    // main thread does not stall for the disk when a level writes its results.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "ival INTEGER, fval REAL, sval TEXT)");
    sqlite3_stmt* q = prepare("SELECT key, kind, ival, fval, sval FROM prefs");
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      PrefEntry e;
      e.key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      int kind = sqlite3_column_int(q, 1);
      if (kind < 0 || kind > 2) continue;  // a row from a newer version: leave it alone
      e.kind = static_cast<PrefKind>(kind);
      e.i = sqlite3_column_int64(q, 2);
      e.f = sqlite3_column_double(q, 3);
      const unsigned char* s = sqlite3_column_text(q, 4);
      if (s) e.s = reinterpret_cast<const char*>(s);
      map_[e.key] = e;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) fail("read");
    upsert_ = prepare("INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)");
    delete_ = prepare("DELETE FROM prefs WHERE key = ?");
  }
  ~SqlitePrefs() override {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    if (db_) {
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      sqlite3_close(db_);
    }
  }
  void flush() override { sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }
  void beginBatch() override {
    if (batchDepth_++ == 0) execSoft("BEGIN IMMEDIATE", "begin a batch");
  }
  void commitBatch() override {
    if (batchDepth_ > 0 && --batchDepth_ == 0) execSoft("COMMIT", "commit a batch");
  }

 protected:
  void stored(const PrefEntry& e) override {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, e.key.c_str(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(e.kind));
    sqlite3_bind_int64(upsert_, 3, e.i);
    sqlite3_bind_double(upsert_, 4, e.f);
    if (e.kind == PrefKind::String) {
      sqlite3_bind_text(upsert_, 5, e.s.c_str(), static_cast<int>(e.s.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(upsert_, 5);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) report("write " + e.key);
  }
  void erased(const std::string& key) override {
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(delete_) != SQLITE_DONE) report("delete " + key);
  }
  void erasedAll() override { exec("DELETE FROM prefs"); }

 private:
  void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "error";
      sqlite3_free(err);
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("save file " + path_ + ": " + msg);
    }
  }
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) fail("prepare");
    return s;
  }
  [[noreturn]] void fail(const std::string& what) {
    std::string msg = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("save file " + path_ + ": " + what + ": " + msg);
  }
  // Like a write: a failure is reported and the game goes on with its values.
  void execSoft(const char* sql, const std::string& what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) report(what);
  }
  // A failed write (disk full) keeps the value for this run and says so; the game goes on.
  void report(const std::string& what) {
    std::fprintf(stderr, "save file %s: cannot %s: %s\n", path_.c_str(), what.c_str(), sqlite3_errmsg(db_));
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  int batchDepth_ = 0;
};

PrefsStore& store() { return Engine::current()->prefs(); }

}  // namespace

std::unique_ptr<PrefsStore> openSqlitePrefs(const std::string& path) { return std::make_unique<SqlitePrefs>(path); }
std::unique_ptr<PrefsStore> makeMemoryPrefs() { return std::make_unique<MapPrefs>(); }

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

PrefsBatch::PrefsBatch() { store().beginBatch(); }
PrefsBatch::~PrefsBatch() { store().commitBatch(); }

}  // namespace engine
