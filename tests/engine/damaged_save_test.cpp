// Saves as a player's phone may leave them: rows the game did not write, kinds it does not
// expect, files that are not a store at all, a lock held by someone else, a full disk. Each opens
// with what can be read; what cannot is moved aside and the last good copy taken instead.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/prefs.h"

namespace {

namespace fs = std::filesystem;
using From = engine::SaveOpening::From;

// A scratch folder named after the process and the test, so test programs running at once do not
// share one. It is emptied on the way in as well as on the way out, because a run that crashed may
// have left files. Tests declare it before their stores, so the stores are destroyed first and the
// folder goes last.
struct Dir {
  fs::path path;
  explicit Dir(const std::string& name) {
    path = fs::temp_directory_path() / ("ct-damaged-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Dir() { fs::remove_all(path); }
  std::string save() const { return (path / "progress.sqlite").string(); }
};

// Runs statements over a plain SQLite connection, past the engine, so a case can write rows the
// store itself would not. A failed ASSERT leaves only this helper, not the test that called it.
void sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Counts what is in the file, not what the store chose to read. The checks call it while the store
// is still open. It gives -1 when the table cannot be read, so that differs from an empty table's
// 0.
int rowCount(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* q = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    n = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  sqlite3_close(db);
  return n;
}

// Ends in a semicolon so that a case can append its INSERTs. As the cases use it, kind 0 keeps its
// value in ival, 1 in fval and 2 in sval. SQLite does not enforce column types here: 'two' stays
// text in ival, while '3' is turned into the integer 3.
const char* kTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT);";

void bytes(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// A good copy as the game keeps one: 321 coins, three stars on level 1.
void goodCopy(const std::string& save) {
  // Built under another name so that nothing appears at the save's own path; the case decides what
  // lies there.
  std::string made = save + ".making";
  {
    // The block closes the store before the file is renamed, so the copy is complete and no open
    // connection follows it to its new name.
    auto s = engine::openSqlitePrefs(made);
    s->setFloat("gameCoin", 321);
    s->setInt("star_1_1", 3);
    s->setString("currentlanguage", "de");
  }
  fs::rename(made, engine::goodCopyPath(save));
  fs::remove(made + ".lock");
}

// A store of a few thousand rows, cut in the middle.
void truncatedStore(const std::string& save) {
  // One transaction for all the rows; committing each of the 3000 by itself would be far slower.
  std::string all = "BEGIN;" + std::string(kTable);
  for (int i = 0; i < 3000; ++i) {
    all += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 2, 0, 0, '" + std::string(40, 'v') + "');";
  }
  sql(save, all + "COMMIT;");
  // The first half keeps SQLite's header, so the file still begins like a database although pages
  // it counts on are gone.
  fs::resize_file(save, fs::file_size(save) / 2);
}

// One way a save can be found: how to make it, what openSave must report, and what must then be
// readable.
struct SaveCase {
  const char* name;
  // Gets the path of the save and writes whatever should lie there, which may be nothing.
  std::function<void(const std::string& save)> make;
  // Whether goodCopy() runs first. A case that needs a damaged copy leaves this false and writes
  // its own.
  bool withGoodCopy;
  From from;
  // False also when there was no file to move, as in MissingBesideAGoodCopy.
  bool movedAside;
  std::function<void(engine::PrefsStore& s, const std::string& save)> check;
};

// Two outcomes run through the table. Where single rows are bad, the file stays the save and those
// rows are passed over; where the file as a whole cannot be used, it is moved aside and the good
// copy, or else a fresh store, takes its place. An empty file is a valid empty database to SQLite:
// alone it is opened as the save, but beside a good copy it is moved aside and the copy wins.
const SaveCase kCases[] = {
    {"NullKeyRow",
     [](const std::string& p) {
       // Without NOT NULL, SQLite accepts a NULL in a TEXT primary key, so this older-looking
       // layout can hold a row with no key. Of the two rows, only gameCoin is left in the file
       // after opening.
       sql(p,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
           "INSERT INTO prefs VALUES (NULL, 0, 5, NULL, NULL); INSERT INTO prefs VALUES ('gameCoin', 1, NULL, 750.5, "
           "NULL);");
     },
     false, From::Save, false,
     [](engine::PrefsStore& s, const std::string& p) {
       EXPECT_FLOAT_EQ(s.getFloat("gameCoin"), 750.5f);
       EXPECT_EQ(s.all().size(), 1u);
       EXPECT_EQ(rowCount(p), 1) << "the table is given the store's own layout";
     }},
    {"CoinsSavedAsAnInt",
     [](const std::string& p) {
       sql(p, std::string(kTable) +
                  "INSERT INTO prefs VALUES ('gameCoin', 0, 750, NULL, NULL);"
                  "INSERT INTO prefs VALUES ('gameGems', 0, 3, NULL, NULL);");
     },
     false, From::Save, false,
     [](engine::PrefsStore& s, const std::string&) {
       EXPECT_TRUE(s.hasKey("gameCoin"));
       EXPECT_FLOAT_EQ(s.getFloat("gameCoin"), 750);
       // The default of -1 shows that the 3 was read from the row.
       EXPECT_FLOAT_EQ(s.getFloat("gameGems", -1), 3);
     }},
    {"UnlockSavedAsAFloat",
     [](const std::string& p) {
       sql(p, std::string(kTable) + "INSERT INTO prefs VALUES ('maxUnlockLevel1', 1, NULL, 5.0, NULL);");
     },
     false, From::Save, false,
     [](engine::PrefsStore& s, const std::string&) { EXPECT_EQ(s.getInt("maxUnlockLevel1"), 5); }},
    {"KindFromANewerVersionLeftAlone",
     [](const std::string& p) {
       sql(p, std::string(kTable) +
                  "INSERT INTO prefs VALUES ('future', 7, 1, 1, 'x');"
                  "INSERT INTO prefs VALUES ('star_1_1', 0, 3, NULL, NULL);");
     },
     false, From::Save, false,
     [](engine::PrefsStore& s, const std::string& p) {
       EXPECT_FALSE(s.hasKey("future"));
       EXPECT_EQ(s.getInt("star_1_1"), 3);
       EXPECT_EQ(rowCount(p), 2) << "the unknown row stays in the file";
     }},
    {"ValuesThatDoNotFitTheirKind",
     [](const std::string& p) {
       // Five rows, of which only the last can be read, so the store must list exactly one key.
       sql(p, std::string(kTable) +
                  "INSERT INTO prefs VALUES ('gameCoin', 1, NULL, NULL, 'abc');"        // a float without a number
                  "INSERT INTO prefs VALUES ('star_1_2', 0, 'two', NULL, NULL);"        // an int that is a word
                  "INSERT INTO prefs VALUES ('currentlanguage', 2, NULL, NULL, NULL);"  // a string without text
                  "INSERT INTO prefs VALUES (x'00ff', 0, 1, NULL, NULL);"               // a key that is not text
                  "INSERT INTO prefs VALUES ('star_1_1', 0, '3', NULL, NULL);");        // a number as text: read
     },
     false, From::Save, false,
     [](engine::PrefsStore& s, const std::string&) {
       EXPECT_FALSE(s.hasKey("gameCoin"));
       EXPECT_FALSE(s.hasKey("star_1_2"));
       EXPECT_FALSE(s.hasKey("currentlanguage"));
       EXPECT_EQ(s.getInt("star_1_1"), 3);
       EXPECT_EQ(s.all().size(), 1u);
     }},
    {"NotADatabaseWithAGoodCopy", [](const std::string& p) { bytes(p, std::string(8192, 'x')); }, true, From::GoodCopy,
     true,
     [](engine::PrefsStore& s, const std::string&) {
       EXPECT_FLOAT_EQ(s.getFloat("gameCoin"), 321);
       EXPECT_EQ(s.getInt("star_1_1"), 3);
     }},
    {"NotADatabase",
     [](const std::string& p) { bytes(p, "SQLite format 3 and then nonsense" + std::string(5000, '\x7f')); }, false,
     From::Fresh, true, [](engine::PrefsStore& s, const std::string&) { EXPECT_TRUE(s.all().empty()); }},
    {"Truncated", truncatedStore, true, From::GoodCopy, true,
     [](engine::PrefsStore& s, const std::string&) { EXPECT_FLOAT_EQ(s.getFloat("gameCoin"), 321); }},
    {"TruncatedWithoutACopy", truncatedStore, false, From::Fresh, true,
     [](engine::PrefsStore& s, const std::string&) { EXPECT_TRUE(s.all().empty()); }},
    {"EmptyFileBesideAGoodCopy", [](const std::string& p) { bytes(p, ""); }, true, From::GoodCopy, true,
     [](engine::PrefsStore& s, const std::string&) { EXPECT_EQ(s.getInt("star_1_1"), 3); }},
    {"EmptyFileAlone", [](const std::string& p) { bytes(p, ""); }, false, From::Save, false,
     [](engine::PrefsStore& s, const std::string&) { EXPECT_TRUE(s.all().empty()); }},
    {"TableOfAnotherLayout",
     [](const std::string& p) { sql(p, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);"); }, false,
     From::Fresh, true, [](engine::PrefsStore& s, const std::string&) { EXPECT_TRUE(s.all().empty()); }},
    {"AnotherProgramsDatabase",
     [](const std::string& p) { sql(p, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);"); }, true,
     From::GoodCopy, true, [](engine::PrefsStore& s, const std::string&) { EXPECT_EQ(s.getInt("star_1_1"), 3); }},
    {"ValueOverTheLimit",
     [](const std::string& p) {
       // SQLite's printf repeats the character as often as the precision says, which makes a value
       // one byte over the limit without putting it in the statement text. The row sits between
       // two good ones to show that reading goes on past it.
       sql(p, std::string(kTable) + "INSERT INTO prefs VALUES ('star_1_1', 0, 3, NULL, NULL);" +
                  "INSERT INTO prefs VALUES ('huge', 2, NULL, NULL, printf('%.*c', " +
                  std::to_string(engine::kSaveValueLimit + 1) + ", 'v'));" +
                  "INSERT INTO prefs VALUES ('gameCoin', 1, NULL, 75.5, NULL);");
     },
     false, From::Save, false,
     [](engine::PrefsStore& s, const std::string& p) {
       EXPECT_FALSE(s.hasKey("huge")) << "left alone, unread";
       EXPECT_EQ(s.getInt("star_1_1"), 3);
       EXPECT_FLOAT_EQ(s.getFloat("gameCoin"), 75.5f) << "the rows after it are read";
       EXPECT_EQ(rowCount(p), 3) << "and left in the file";
     }},
    {"FileOverTheLimit",
     [](const std::string& p) {
       bytes(p, "");
       // Growing the file sets its size without writing the data, so a file one byte over the
       // limit is made quickly.
       fs::resize_file(p, static_cast<uintmax_t>(engine::kSaveFileLimit) + 1);
     },
     true, From::GoodCopy, true, [](engine::PrefsStore& s, const std::string&) { EXPECT_EQ(s.getInt("star_1_1"), 3); }},
    {"MissingBesideAGoodCopy", [](const std::string&) {}, true, From::GoodCopy, false,
     [](engine::PrefsStore& s, const std::string&) { EXPECT_FLOAT_EQ(s.getFloat("gameCoin"), 321); }},
    {"GoodCopyDamagedToo",
     [](const std::string& p) {
       bytes(p, std::string(4096, 'x'));
       bytes(engine::goodCopyPath(p), std::string(4096, 'y'));
     },
     false, From::Fresh, true, [](engine::PrefsStore& s, const std::string&) { EXPECT_TRUE(s.all().empty()); }},
};

// Test names say which case; gtest would print the bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class DamagedSave : public ::testing::TestWithParam<SaveCase> {};

// Runs each case through the same steps: lay out the files, open, compare the report, run the
// case's own check, then write and reopen.
TEST_P(DamagedSave, OpensWithWhatCanBeRead) {
  const SaveCase& c = GetParam();
  Dir d(c.name);
  std::string save = d.save();
  // Comes before make, so that a case has the last word on what is in the folder.
  if (c.withGoodCopy) goodCopy(save);
  c.make(save);
  engine::SaveOpening how;
  std::unique_ptr<engine::PrefsStore> s;
  ASSERT_NO_THROW(s = engine::openSave(save, how));
  EXPECT_EQ(how.from, c.from);
  EXPECT_EQ(!how.movedTo.empty(), c.movedAside) << how.reason;
  if (c.movedAside) {
    EXPECT_TRUE(fs::exists(how.movedTo)) << "kept for a person to look at";
    EXPECT_NE(how.movedTo.find(".damaged-"), std::string::npos);
  }
  c.check(*s, save);
  // What opened is a store now: a write and a reopen keep it.
  s->setInt("after", 1);
  // The old store has to go before openSave runs. Assigning over it would open the second while
  // the first still held the save, and that is refused with SaveInUse.
  s.reset();
  engine::SaveOpening again;
  s = engine::openSave(save, again);
  // Holds for the cases that began from the good copy or from nothing too: by now a proper save
  // stands at the path.
  EXPECT_EQ(again.from, From::Save);
  EXPECT_TRUE(again.movedTo.empty());
  EXPECT_EQ(s->getInt("after"), 1);
}

// gtest needs these names to be unique and made of letters, digits and underscores, so a new
// case's name must be too.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFile, ASecondStoreOnTheSameSaveIsRefused) {
  Dir d("twice");
  auto first = engine::openSqlitePrefs(d.save());
  EXPECT_THROW(engine::openSqlitePrefs(d.save()), engine::SaveInUse);
  engine::SaveOpening how;
  // A save in use must not be taken for a damaged one: openSave passes the refusal on instead of
  // falling back to a copy.
  EXPECT_THROW(engine::openSave(d.save(), how), engine::SaveInUse);
  first.reset();
  EXPECT_NO_THROW(engine::openSqlitePrefs(d.save()));
}

TEST(SaveFile, AFolderOrAFifoIsNotOpened) {
  Dir d("special");
  fs::create_directories(d.path / "folder.sqlite");
  // Opening a FIFO for reading normally waits until someone writes to it, so a store that simply
  // opened it would hang here.
  ASSERT_EQ(mkfifo((d.path / "fifo.sqlite").c_str(), 0644), 0);
  engine::SaveOpening how;
  EXPECT_THROW(engine::openSave((d.path / "folder.sqlite").string(), how), std::runtime_error);
  EXPECT_THROW(engine::openSave((d.path / "fifo.sqlite").string(), how), std::runtime_error);  // and does not block
}

// Polls for up to 500 times 10 ms, about five seconds. The condition is asked once more at the
// end, so it must be repeatable and still hold after it first came true.
bool waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// Another program holding the file: the write is kept and made off the main thread once the lock
// goes, and a lock that stays makes the store say progress is not being kept.
TEST(SaveFile, AWriteUnderAnotherProgramsLockIsRetriedAfterIt) {
  Dir d("locked");
  auto s = engine::openSqlitePrefs(d.save());
  s->setInt("star_1_1", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(d.save().c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps every other connection from writing until it is rolled back.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  s->setInt("star_1_1", 3);
  EXPECT_EQ(s->getInt("star_1_1"), 3);
  EXPECT_EQ(s->status().unsaved, 1u) << "the write returned while the lock was held";
  ASSERT_TRUE(waitFor([&] { return s->status().failing; })) << "a lock that stays is reported";
  // One lasting lock counts as one episode, however long the wait above took.
  EXPECT_EQ(s->status().episodes, 1u);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(s->settle(5000));
  EXPECT_FALSE(s->status().failing);
  s.reset();
  // Read through a new store, so the 3 comes from the file and not from the first store's memory.
  EXPECT_EQ(engine::openSqlitePrefs(d.save())->getInt("star_1_1"), 3);
}

// The disk fills up (a file size limit stands in for it): writes are kept in memory and reach the
// file once there is room again. Run in a child, whose limit does not touch the tests.
TEST(SaveFile, WritesOnAFullDiskReachItWhenThereIsRoom) {
  Dir d("full");
  { engine::openSqlitePrefs(d.save())->setInt("before", 1); }
  // No store is open at this point, since a SQLite connection must not be carried across a fork.
  // The child leaves through _exit, which skips destructors, so its copy of the Dir does not
  // delete the folder the parent still needs.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child answers by exit code: 10 when no failure was reported, 11 when a value was lost from
  // memory, 12 when the writes did not settle, 13 when the store still says it is failing.
  if (child == 0) {
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    auto s = engine::openSqlitePrefs(d.save());
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    rlimit full = lim;
    // Only the soft limit is lowered, so the child may raise it again. The 40 values of 3000
    // characters come to 120000 bytes, three times what fits.
    full.rlim_cur = 40000;
    setrlimit(RLIMIT_FSIZE, &full);
    for (int i = 0; i < 40; ++i) s->setString("k" + std::to_string(i), std::string(3000, 'a' + i % 26));
    if (!waitFor([&] { return s->status().failing; })) _exit(10);
    if (s->getString("k39").size() != 3000) _exit(11);  // still readable in this run
    setrlimit(RLIMIT_FSIZE, &lim);                      // room again
    if (!s->settle(10000)) _exit(12);
    if (s->status().failing) _exit(13);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The child has ended without closing its store, so what is read here is what settle had already
  // put on disk.
  auto s = engine::openSqlitePrefs(d.save());
  EXPECT_EQ(s->getInt("before"), 1);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(s->getString("k" + std::to_string(i)).size(), 3000u) << i;
}

// The copy a damaged save falls back on is written after a batch is on disk, whole.
TEST(SaveFile, AGoodCopyHoldsTheLastCompletedBatch) {
  Dir d("copy");
  auto s = engine::openSqlitePrefs(d.save());
  {
    // The batch ends with this block, so both values belong together before a copy is asked for.
    engine::PrefsBatch b(*s);
    s->setInt("star_1_5", 3);
    s->setInt("maxUnlockLevel1", 6);
  }
  s->keepGoodCopy();
  // Waits for the copy to be made; without this the next write could still find its way into it.
  ASSERT_TRUE(s->settle(5000));
  s->setInt("star_1_6", 2);  // after the copy: not in it
  ASSERT_TRUE(s->settle(5000));
  std::string copy = engine::goodCopyPath(d.save());
  ASSERT_TRUE(fs::exists(copy));
  // Looks at a duplicate, so that opening a store on it leaves the good copy itself and its folder
  // entry alone.
  fs::copy_file(copy, d.path / "look.sqlite");
  auto c = engine::openSqlitePrefs((d.path / "look.sqlite").string());
  EXPECT_EQ(c->getInt("star_1_5"), 3);
  EXPECT_EQ(c->getInt("maxUnlockLevel1"), 6);
  EXPECT_FALSE(c->hasKey("star_1_6"));
}

}  // namespace
