// What a platform that keeps its files elsewhere (the browser) relies on: every file the store
// changes is reported for copying back, and a rollback journal keeps each commit in the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/prefs.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path dir;
  Folder() {
    dir = fs::temp_directory_path() / ("ct-platform-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() {
    engine::setSavePlatform({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string save() const { return (dir / "progress.sqlite").string(); }
};

TEST(SavePlatform, NothingIsReportedInsideABatchAndTheGoodCopyIsReportedToo) {
  Folder f;
  std::mutex m;
  size_t calls = 0;
  engine::SavePlatform platform;
  platform.persisted = [&](const std::string& path) {
    EXPECT_EQ(path, f.save());
    std::lock_guard<std::mutex> lk(m);
    ++calls;
  };
  engine::setSavePlatform(platform);
  auto s = engine::openSqlitePrefs(f.save());
  {
    engine::PrefsBatch levelEnd(*s);
    const size_t before = calls;
    for (int i = 0; i < 6; ++i) s->setInt("star_1_" + std::to_string(i + 1), 3);
    EXPECT_EQ(calls, before) << "nothing reported inside a batch";
  }
  size_t before = 0;
  {
    std::lock_guard<std::mutex> lk(m);
    before = calls;
  }
  s->keepGoodCopy();
  ASSERT_TRUE(s->settle(5000));
  std::lock_guard<std::mutex> lk(m);
  EXPECT_EQ(calls, before + 1) << "the good copy is a file to copy back too";
  EXPECT_TRUE(fs::exists(engine::goodCopyPath(f.save())));
}

TEST(SavePlatform, WithARollbackJournalTheFileAloneHoldsEachCommit) {
  Folder f;
  engine::SavePlatform platform;
  std::string copy = (f.dir / "copy.sqlite").string();
  // What the page does after a commit: it copies the save's file, and only that.
  platform.persisted = [&](const std::string& path) {
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
  };
  platform.journalMode = "TRUNCATE";
  engine::setSavePlatform(platform);
  auto s = engine::openSqlitePrefs(f.save());
  s->setInt("maxUnlockLevel1", 2);
  EXPECT_FALSE(fs::exists(f.save() + "-wal"));
  engine::setSavePlatform({});
  auto back = engine::openSqlitePrefs(copy);
  EXPECT_EQ(back->getInt("maxUnlockLevel1"), 2);
}

}  // namespace
