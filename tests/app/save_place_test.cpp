// Where the save lives, through the real binary: a folder the game may not write (root is not
// stopped by permissions, so a read-only mount or an immutable folder), a disk full from the
// start, and two copies of the game reaching one save through a link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "engine/prefs.h"
#include "run_game.h"

namespace {

using game_test::Scratch;
namespace fs = game_test::fs;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool waitFor(const std::function<bool()>& done, int ms = 10000) {
  for (auto start = std::chrono::steady_clock::now();
       !done() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms);) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// A save as a killed game leaves it: its last writes only in the log, no shared-memory file.
void killedSave(const std::string& save) {
  pid_t child = fork();
  if (child == 0) {
    auto s = engine::openSqlitePrefs(save);
    s->setString("currentlanguage", "de");
    s->setFloat("gameGems", 4);
    s->setInt("star_1_1", 3);
    s->setFloat("gameCoin", 640);  // the last write
    _exit(0);                      // no checkpoint, no close
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::remove(save + "-shm");
  ASSERT_TRUE(fs::exists(save + "-wal")) << "the log holds the last writes";
}

// A run on a save that cannot be written: the game is started on `save`, and once it says its
// writes are kept in memory (and a moment more), `release` lets the save be written again; the
// run is then ended as a player's quit is (SIGTERM).
struct UnwritableRun {
  bool keptInMemory = false, savedAgain = false;
  int status = 0;
  std::string err, dump;
};
UnwritableRun playUntilReleased(const std::string& save, Scratch& out, const std::function<void()>& release) {
  UnwritableRun r;
  pid_t game = game_test::startGame({"--headless", "--frames", "1000000000", "--prefs", save, "--pref",
                                     "star_1_2=int:2", "--dump-prefs", "--dump-scene"},
                                    out.path("out"), out.path("err"));
  r.keptInMemory = waitFor([&] { return has(game_test::readText(out.path("err")), "kept in memory"); });
  if (r.keptInMemory) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    release();
    r.savedAgain = waitFor([&] { return has(game_test::readText(out.path("err")), "saved again"); });
  }
  kill(game, SIGTERM);
  waitpid(game, &r.status, 0);
  r.err = game_test::readText(out.path("err"));
  r.dump = game_test::readText(out.path("out"));
  return r;
}

// A way to make a folder read-only for root, undone at the end.
struct ReadOnlyWay {
  const char* name;
  // "" when done, else why it could not be (no privilege for it here).
  std::function<std::string(const fs::path& dir)> apply;
  std::function<void(const fs::path& dir)> undo;
};
void PrintTo(const ReadOnlyWay& w, std::ostream* os) { *os << w.name; }

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

int setImmutable(const fs::path& dir, bool on) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return -1;
  int flags = 0;
  int rc = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
  if (rc == 0) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    rc = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  ::close(fd);
  return rc;
}

const ReadOnlyWay kWays[] = {
    {"ReadOnlyBindMount",
     [](const fs::path& d) {
       if (::mount(d.c_str(), d.c_str(), nullptr, MS_BIND, nullptr) != 0) return errnoText("bind mount");
       if (::mount(nullptr, d.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
         ::umount2(d.c_str(), MNT_DETACH);
         return errnoText("read-only remount");
       }
       return std::string();
     },
     [](const fs::path& d) { ::umount2(d.c_str(), MNT_DETACH); }},
    {"ImmutableFolder",
     [](const fs::path& d) { return setImmutable(d, true) == 0 ? std::string() : errnoText("chattr +i"); },
     [](const fs::path& d) { setImmutable(d, false); }},
};

class ReadOnlySave : public ::testing::TestWithParam<ReadOnlyWay> {};

TEST_P(ReadOnlySave, IsReadPlayedAndToldAndSavedOnceItCanBe) {
  Scratch s("read-only");
  fs::path dir = s.dir / "saves";
  fs::create_directories(dir);
  std::string save = (dir / "progress.sqlite").string();
  killedSave(save);
  if (std::string why = GetParam().apply(dir); !why.empty()) GTEST_SKIP() << "cannot make a read-only folder: " << why;
  struct Undo {
    const ReadOnlyWay& way;
    fs::path dir;
    bool done = false;
    void operator()() {
      if (!done) way.undo(dir);
      done = true;
    }
    ~Undo() { (*this)(); }
  } undo{GetParam(), dir};
  ASSERT_LT(::open((dir / "new").c_str(), O_WRONLY | O_CREAT, 0644), 0) << "the folder takes no new file";

  // Runs, with what the save and its log hold, and says that nothing is being saved.
  Scratch out("read-only-out");
  // Then the folder can be written again: the write waiting in memory reaches the file.
  UnwritableRun run = playUntilReleased(save, out, [&] { undo(); });
  ASSERT_TRUE(run.keptInMemory) << run.err;
  ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
  EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGTERM) << run.err;
  EXPECT_TRUE(has(run.dump, "\"gameCoin\": {\"type\": \"float\", \"value\": 640")) << "the log's last write is read";
  EXPECT_TRUE(has(run.dump, "\"star_1_2\": {\"type\": \"int\", \"value\": 2}"));
  EXPECT_TRUE(has(run.dump, "\"SaveNotice\"")) << "the player is told";
  EXPECT_TRUE(run.savedAgain) << run.err;
  auto st = engine::openSqlitePrefs(save);
  EXPECT_FLOAT_EQ(st->getFloat("gameCoin"), 640);
  EXPECT_EQ(st->getInt("star_1_1"), 3);
  EXPECT_EQ(st->getInt("star_1_2"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadOnlySave, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

// A save on a disk with no room from the start (a small tmpfs, filled).
TEST(FullDiskSave, IsReadPlayedAndToldAndSavedOnceThereIsRoom) {
  Scratch s("full-disk");
  fs::path dir = s.dir / "disk";
  fs::create_directories(dir);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "cannot mount a small disk: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path dir;
    ~Unmount() { ::umount2(dir.c_str(), MNT_DETACH); }
  } unmount{dir};
  std::string save = (dir / "progress.sqlite").string();
  killedSave(save);
  {
    std::ofstream fill(dir / "fill", std::ios::binary);
    std::string block(4096, 'f');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  int more = ::open((dir / "more").c_str(), O_WRONLY | O_CREAT, 0644);
  bool wrote = more >= 0 && ::write(more, "x", 1) == 1;
  if (more >= 0) ::close(more);
  ASSERT_FALSE(wrote) << "the disk is full";

  Scratch out("full-disk-out");
  // Then room is made on the disk.
  UnwritableRun run = playUntilReleased(save, out, [&] { fs::remove(dir / "fill"); });
  ASSERT_TRUE(run.keptInMemory) << run.err;
  EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGTERM) << run.err;
  EXPECT_TRUE(has(run.dump, "\"gameCoin\": {\"type\": \"float\", \"value\": 640")) << "the log's last write is read";
  EXPECT_TRUE(has(run.dump, "\"SaveNotice\"")) << "the player is told";
  EXPECT_TRUE(run.savedAgain) << run.err;
  auto st = engine::openSqlitePrefs(save);
  EXPECT_FLOAT_EQ(st->getFloat("gameCoin"), 640);
  EXPECT_EQ(st->getInt("star_1_2"), 2);
}

// Two copies of the game on one save, each reaching it by another name.
struct TwoNames {
  const char* name;
  const char* first;
  const char* second;
};
void PrintTo(const TwoNames& t, std::ostream* os) { *os << t.name; }

class SaveThroughALink : public ::testing::TestWithParam<TwoNames> {};

TEST_P(SaveThroughALink, TurnsTheSecondCopyAway) {
  Scratch s("links");
  fs::create_directories(s.dir / "home");
  fs::create_directories(s.dir / "other");
  std::string real = s.path("home/progress.sqlite");
  {
    auto st = engine::openSqlitePrefs(real);
    st->setFloat("gameCoin", 90);
    st->setFloat("gameGems", 2);
  }
  fs::create_symlink("../home/progress.sqlite", s.dir / "other/symbolic.sqlite");
  fs::create_hard_link(real, s.dir / "other/hard.sqlite");
  auto named = [&](const std::string& n) {
    return n == "real" ? real : s.path("other/" + std::string(n == "symbolic" ? "symbolic" : "hard") + ".sqlite");
  };
  pid_t first = game_test::startGame(
      {"--headless", "--frames", "1000000000", "--prefs", named(GetParam().first), "--pref", "gameCoin=float:91"},
      s.path("out"), s.path("err"));
  ASSERT_TRUE(waitFor([&] { return fs::exists(real + "-wal") || fs::exists(named("hard") + "-wal"); }))
      << "the first copy never wrote";
  game_test::RunResult second = game_test::runGame(
      {"--headless", "--frames", "10", "--prefs", named(GetParam().second), "--pref", "gameCoin=float:1"});
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(second.code, 1);
  EXPECT_TRUE(has(second.err, "another copy of the game is running")) << second.err;
  EXPECT_FLOAT_EQ(engine::openSqlitePrefs(real)->getFloat("gameCoin"), 91) << "the second copy wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(Names, SaveThroughALink,
                         ::testing::Values(TwoNames{"PathThenSymbolicLink", "real", "symbolic"},
                                           TwoNames{"SymbolicLinkThenPath", "symbolic", "real"},
                                           TwoNames{"PathThenHardLink", "real", "hard"},
                                           TwoNames{"HardLinkThenPath", "hard", "real"},
                                           TwoNames{"SymbolicThenHardLink", "symbolic", "hard"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
