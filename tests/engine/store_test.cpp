// The persistent store: absent-key results, kinds, has-key, durability across a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/prefs.h"

namespace {

std::string tempPath(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("countertop-store-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto p = dir / name;
  std::filesystem::remove(p);
  std::filesystem::remove(p.string() + "-wal");
  std::filesystem::remove(p.string() + "-shm");
  return p.string();
}

class StoreKinds : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<engine::PrefsStore> open() {
    return GetParam() ? engine::openSqlitePrefs(tempPath("kinds.db")) : engine::makeMemoryPrefs();
  }
};

TEST_P(StoreKinds, AbsentKeysReadAsZeroOrEmptyAndHasKeyTellsZeroFromNever) {
  auto s = open();
  EXPECT_EQ(s->getInt("gameCoin"), 0);
  EXPECT_EQ(s->getFloat("gameCoin"), 0.f);
  EXPECT_EQ(s->getFloat("gameCoin", -1), -1.f);
  EXPECT_EQ(s->getString("currentlanguage"), "");
  EXPECT_FALSE(s->hasKey("socialmetervalue"));
  s->setInt("socialmetervalue", 0);
  EXPECT_TRUE(s->hasKey("socialmetervalue"));
  EXPECT_EQ(s->getInt("socialmetervalue", 5), 0);
}

// A key keeps the kind it was written with; read as another kind it is converted, so that a
// save whose coins were written as an int, or an unlock level as a float, still reads right.
TEST_P(StoreKinds, AKeyKeepsItsKindAndOtherKindsReadItConverted) {
  auto s = open();
  s->setFloat("gameCoin", -12.5f);  // a penalty may take the balance below zero
  s->setInt("maxUnlockLevel1", 7);
  s->setString("currentlanguage", "de");
  s->setString("digits", "42");
  EXPECT_EQ(s->getFloat("gameCoin"), -12.5f);
  EXPECT_EQ(s->getInt("gameCoin", 3), -13);  // to the nearest
  EXPECT_EQ(s->getString("gameCoin", "x"), "-12.5");
  EXPECT_EQ(s->getFloat("maxUnlockLevel1"), 7.f);
  EXPECT_EQ(s->getString("maxUnlockLevel1"), "7");
  EXPECT_EQ(s->getInt("digits"), 42);
  EXPECT_EQ(s->getInt("currentlanguage", 3), 3);  // no number in it: the default
  EXPECT_EQ(s->getFloat("currentlanguage", -1), -1.f);
  auto kinds = s->all();
  ASSERT_EQ(kinds.size(), 4u);
  EXPECT_EQ(kinds[2].kind, engine::PrefKind::Float);  // gameCoin
  EXPECT_EQ(kinds[3].kind, engine::PrefKind::Int);    // maxUnlockLevel1
  s->setString("gameCoin", "text");
  EXPECT_EQ(s->getString("gameCoin"), "text");
  EXPECT_EQ(s->getFloat("gameCoin"), 0.f);
}

TEST_P(StoreKinds, DeleteKeyAndDeleteAll) {
  auto s = open();
  s->setInt("a", 1);
  s->setInt("b", 2);
  s->deleteKey("a");
  EXPECT_FALSE(s->hasKey("a"));
  EXPECT_TRUE(s->hasKey("b"));
  s->deleteAll();
  EXPECT_TRUE(s->all().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Sqlite") : std::string("Memory"); });

TEST(SqliteStore, ValuesSurviveReopenWithKindsAndUnicode) {
  std::string path = tempPath("reopen.db");
  {
    auto s = engine::openSqlitePrefs(path);
    s->setInt("star_1_5", 3);
    s->setFloat("levelscore1_5", 123.25f);
    s->setString("currentlanguage", "zh-CHT");
    s->setString("name", "नमस्ते, \"quoted\"");
  }
  auto s = engine::openSqlitePrefs(path);
  EXPECT_EQ(s->getInt("star_1_5"), 3);
  EXPECT_EQ(s->getFloat("levelscore1_5"), 123.25f);
  EXPECT_EQ(s->getString("currentlanguage"), "zh-CHT");
  EXPECT_EQ(s->getString("name"), "नमस्ते, \"quoted\"");
  auto all = s->all();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front().key, "currentlanguage");  // sorted by key
}

// Runs `writes` on the store at `path` in a child process that then kills itself.
void writeThenGetKilled(const std::string& path, const std::function<void(engine::PrefsStore&)>& writes) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto s = engine::openSqlitePrefs(path);
    writes(*s);
    kill(getpid(), SIGKILL);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// A process killed right after its writes keeps every write that returned.
TEST(SqliteStore, EveryCompletedWriteSurvivesSigkill) {
  std::string path = tempPath("killed.db");
  writeThenGetKilled(path, [](engine::PrefsStore& s) {
    for (int i = 0; i < 200; ++i) s.setInt("k" + std::to_string(i), i);
    s.setFloat("gameCoin", 777.5f);
  });
  auto s = engine::openSqlitePrefs(path);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(s->getInt("k" + std::to_string(i), -1), i) << i;
  EXPECT_EQ(s->getFloat("gameCoin"), 777.5f);
}

// A purchase writes a balance and what it bought in one batch: a process killed inside the batch
// keeps neither, one killed after it keeps both, and nested batches commit with the outermost.
TEST(SqliteStore, ABatchReachesTheFileWholeOrNotAtAll) {
  for (bool finish : {false, true}) {
    std::string path = tempPath(finish ? "batch-done.db" : "batch-cut.db");
    {
      auto s = engine::openSqlitePrefs(path);
      s->setFloat("gameCoin", 500);
    }
    writeThenGetKilled(path, [finish](engine::PrefsStore& s) {
      s.begin();
      s.setFloat("gameCoin", 0);
      s.begin();
      s.setInt("TV_Model_No", 1);
      s.commit();
      if (finish) s.commit();
    });
    auto s = engine::openSqlitePrefs(path);
    EXPECT_EQ(s->getFloat("gameCoin"), finish ? 0.f : 500.f) << finish;
    EXPECT_EQ(s->hasKey("TV_Model_No"), finish) << finish;
  }
}

TEST(SqliteStore, AFileThatIsNotAStoreIsRefused) {
  std::string path = tempPath("garbage.db");
  {
    std::ofstream f(path, std::ios::binary);
    f << std::string(4096, 'x');
  }
  EXPECT_THROW(engine::openSqlitePrefs(path), std::runtime_error);
}

TEST(SqliteStore, AnUnopenablePathIsRefused) {
  EXPECT_THROW(engine::openSqlitePrefs("/nonexistent-dir/for/sure/save.db"), std::runtime_error);
}

}  // namespace

namespace {

// The seams a platform replaces (the web build: a browser lock, a copy to browser storage after
// each commit): the lock is asked for the save and every file that takes its place, and the hook
// runs once per committed transaction and per flush.
TEST(SavePlatform, TheLockAndTheHookAreThePlatformsOwn) {
  struct Seen {
    std::vector<std::string> held, persisted;
    bool refuse = false;
  };
  static Seen seen;
  seen = Seen{};
  struct Lock : engine::SaveLock {
    void hold(const std::string& path) override {
      if (seen.refuse) throw engine::SaveInUse("held elsewhere: " + path);
      seen.held.push_back(path);
    }
  };
  engine::SavePlatform platform;
  platform.makeLock = [] { return std::make_unique<Lock>(); };
  platform.persisted = [](const std::string& path) { seen.persisted.push_back(path); };
  engine::setSavePlatform(platform);
  struct Restore {
    ~Restore() { engine::setSavePlatform({}); }
  } restore;

  std::string path = tempPath("platform.db");
  std::filesystem::remove(path + ".good");
  {
    engine::SaveOpening how;
    auto s = engine::openSave(path, how);
    ASSERT_FALSE(seen.held.empty());
    EXPECT_EQ(seen.held.front(), path);
    EXPECT_FALSE(std::filesystem::exists(path + ".lock")) << "the file lock is not taken as well";
    size_t before = seen.persisted.size();
    s->setInt("star_1_1", 3);
    EXPECT_EQ(seen.persisted.size(), before + 1);
    {
      engine::PrefsBatch levelEnd(*s);
      s->setInt("star_1_2", 3);
      s->setInt("maxUnlockLevel1", 3);
    }
    EXPECT_EQ(seen.persisted.size(), before + 2) << "a batch is one transaction";
    s->flush();
    EXPECT_EQ(seen.persisted.size(), before + 3);
    for (const std::string& p : seen.persisted) EXPECT_EQ(p, path);
  }
  seen.refuse = true;
  engine::SaveOpening how;
  EXPECT_THROW(engine::openSave(path, how), engine::SaveInUse);
}

}  // namespace
