// The store's replaceable pieces (the browser's): the one-copy lock, the call after each commit
// and flush that copies the files back, and a journal mode that keeps each commit in the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/prefs.h"

namespace fs = std::filesystem;

namespace {

// Each test declares its Folder first, so it is destroyed last, after the store inside it has
// closed. The process id and test name in the path keep runs side by side apart.
struct Folder {
  fs::path dir;
  Folder() {
    dir = fs::temp_directory_path() / ("ct-hooks-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() {
    // The hooks outlive a test, and their lambdas capture its locals by reference, so they are
    // cleared before the next test opens a store.
    engine::setSaveHooks({});
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string save() const { return (dir / "progress.sqlite").string(); }
};

TEST(SaveHooks, TheLockIsTheHooksAndASecondCopyIsTurnedAway) {
  Folder f;
  std::weak_ptr<void> held;
  bool elsewhere = false;
  engine::SaveHooks hooks;
  hooks.holdSave = [&](const std::string& path) -> std::shared_ptr<void> {
    if (elsewhere) throw engine::SaveInUse("open in another tab: " + path);
    auto h = std::make_shared<int>(1);
    // Only a weak reference is kept here, so the lock's life depends on whoever holds the returned
    // pointer.
    held = h;
    return h;
  };
  engine::setSaveHooks(hooks);
  {
    engine::SaveOpening how;
    auto s = engine::openSave(f.save(), how);
    EXPECT_FALSE(held.expired()) << "held while the store is open";
    EXPECT_FALSE(fs::exists(f.save() + ".lock")) << "no file lock beside it";
  }
  EXPECT_TRUE(held.expired()) << "let go with the store";
  elsewhere = true;
  engine::SaveOpening how;
  EXPECT_THROW(engine::openSave(f.save(), how), engine::SaveInUse);
}

TEST(SaveHooks, EveryCommitAndFlushIsReportedOnceAndABatchOnceAtItsEnd) {
  Folder f;
  std::mutex m;
  std::vector<bool> calls;  // flush or not
  engine::SaveHooks hooks;
  hooks.written = [&](const std::string& path, bool flush) {
    EXPECT_EQ(path, f.save());
    std::lock_guard<std::mutex> lk(m);
    calls.push_back(flush);
  };
  engine::setSaveHooks(hooks);
  auto s = engine::openSqlitePrefs(f.save());
  calls.clear();  // the opening's own table, if any
  s->setFloat("gameCoin", 540);
  EXPECT_EQ(calls, std::vector<bool>{false}) << "a write is a commit";
  {
    engine::PrefsBatch levelEnd(*s);
    for (int i = 0; i < 6; ++i) s->setInt("star_1_" + std::to_string(i + 1), 3);
    EXPECT_EQ(calls.size(), 1u) << "nothing reported inside a batch";
  }
  // The batch commits as it goes out of scope: six writes add one entry, making two with the coin
  // write.
  EXPECT_EQ(calls, (std::vector<bool>{false, false}));
  s->flush();
  EXPECT_EQ(calls.back(), true);
  const size_t before = calls.size();
  s->keepGoodCopy();
  // The count below means something only once the copy has finished, hence the wait.
  ASSERT_TRUE(s->settle(5000));
  std::lock_guard<std::mutex> lk(m);
  EXPECT_EQ(calls.size(), before + 1) << "the good copy is a file to copy back too";
  EXPECT_TRUE(fs::exists(engine::goodCopyPath(f.save())));
}

TEST(SaveHooks, WithARollbackJournalTheFileAloneHoldsEachCommit) {
  Folder f;
  engine::SaveHooks hooks;
  std::string copy = (f.dir / "copy.sqlite").string();
  // What the page does after a commit: it copies the save's file, and only that.
  hooks.written = [&](const std::string& path, bool) {
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
  };
  // Under write-ahead logging a commit can sit in the -wal file, where a copy of the main file
  // misses it. The mode is set before the store opens.
  hooks.journalMode = "TRUNCATE";
  engine::setSaveHooks(hooks);
  auto s = engine::openSqlitePrefs(f.save());
  s->setInt("maxUnlockLevel1", 2);
  EXPECT_FALSE(fs::exists(f.save() + "-wal"));
  // Cleared first, since a commit while opening the copy would make the hook copy that file onto
  // itself. The first store stays open, so the value read back cannot owe anything to its closing.
  engine::setSaveHooks({});
  auto back = engine::openSqlitePrefs(copy);
  EXPECT_EQ(back->getInt("maxUnlockLevel1"), 2);
}

}  // namespace
