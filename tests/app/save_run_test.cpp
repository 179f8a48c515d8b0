// The save through the real binary: a damaged save restored and the player told once, kinds the
// game did not write read right, a second copy of the game turned away, a full disk told, a
// headless run stopped by a signal that quits as a player's quit does, and command lines refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/options.h"
#include "engine/prefs.h"
#include "run_game.h"

namespace {

using game_test::RunResult;
using game_test::Scratch;

// Starts the real game on saves prepared in a scratch folder and judges it by its exit code, its
// stderr, its dumps and the save as reopened afterwards. Short runs go through runGame; the signal
// tests use startGame with a frame count too large to reach, poll for a sign of progress, then
// send SIGTERM and wait before reading the results. A store the test opens must be closed before
// the game uses that save, because an open store turns the game away, which one test relies on.
// Matching is by plain substring, so expected dump fragments depend on exact spacing and field
// order.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SaveRun, ADamagedSaveIsRestoredAndThePlayerToldOnceInTheirLanguage) {
  Scratch s("restored");
  std::string save = s.path("progress.sqlite");
  {
    // The block closes this store before the rename below; a log still open beside good.sqlite
    // would not move with it.
    auto good = engine::openSqlitePrefs(s.path("good.sqlite"));
    good->setString("currentlanguage", "de");
    good->setFloat("gameCoin", 640);
    good->setFloat("gameGems", 4);
  }
  game_test::fs::rename(s.path("good.sqlite"), engine::goodCopyPath(save));
  // SQLite files begin with a fixed text header, so 6000 bytes of 0x13 cannot be taken for a
  // database.
  game_test::writeText(save, std::string(6000, '\x13'));

  // Both runs share these arguments, so the second differs only in finding what the first left
  // behind.
  std::vector<std::string> args = {"--headless", "--frames", "30", "--prefs", save, "--dump-scene", "--dump-prefs"};
  RunResult first = game_test::runGame(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_TRUE(has(first.out, "\"SaveNotice\"")) << "the notice shows";
  EXPECT_TRUE(has(first.out, "\"gameCoin\": {\"type\": \"float\", \"value\": 640")) << "the copy's balance, not 500";
  EXPECT_TRUE(has(first.err, ".damaged-"));
  int damaged = 0;
  // has() adds 0 or 1 per folder entry, so a second file set aside fails the check just as none
  // does.
  for (const auto& e : game_test::fs::directory_iterator(s.dir)) damaged += has(e.path().string(), ".damaged-");
  EXPECT_EQ(damaged, 1) << "the unreadable file is kept aside";

  RunResult second = game_test::runGame(args);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_FALSE(has(second.out, "\"SaveNotice\"")) << "told once";
}

TEST(SaveRun, CoinsSavedAsAnIntAreNotResetToTheFirstRunBalance) {
  Scratch s("kinds");
  std::string save = s.path("progress.sqlite");
  {
    auto st = engine::openSqlitePrefs(save);
    st->setInt("gameCoin", 750);  // written by another version as an int
    st->setInt("gameGems", 3);
  }
  RunResult r = game_test::runGame({"--headless", "--frames", "10", "--prefs", save, "--dump-prefs"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The type is part of the match: a balance rewritten as a float would fail even with 750 intact.
  EXPECT_TRUE(has(r.out, "\"gameCoin\": {\"type\": \"int\", \"value\": 750}")) << r.out;
  EXPECT_TRUE(has(r.out, "\"gameGems\": {\"type\": \"int\", \"value\": 3}")) << r.out;
}

// One balance's row cannot be read (or holds no finite number): the main menu starts that one
// afresh and keeps the other, never resetting both.
TEST(SaveRun, AnUnreadableBalanceIsRepairedAloneAtTheMainMenu) {
  struct Case {
    const char* what;
    // The first leaves the gems without a number; in the second, 9e999 is past a double's range
    // and SQLite stores infinity.
    const char* spoil;  // SQL run on the save
    const char* coins;  // in the dump afterwards
    const char* gems;
  } cases[] = {
      {"gems row unreadable", "UPDATE prefs SET fval = NULL, sval = 'two' WHERE key = 'gameGems';",
       "\"gameCoin\": {\"type\": \"float\", \"value\": 930.5}", "\"gameGems\": {\"type\": \"float\", \"value\": 2}"},
      {"coins infinite", "UPDATE prefs SET fval = 9e999 WHERE key = 'gameCoin';",
       "\"gameCoin\": {\"type\": \"float\", \"value\": 500}", "\"gameGems\": {\"type\": \"float\", \"value\": 7}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch s("balance");
    std::string save = s.path("progress.sqlite");
    {
      auto st = engine::openSqlitePrefs(save);
      // Neither 930.5 nor 7 equals the fresh values expected below (500 coins, 2 gems), so
      // resetting both balances cannot pass for repairing one. 930.5 is exact in a float and dumps
      // unchanged.
      st->setFloat("gameCoin", 930.5f);
      st->setFloat("gameGems", 7);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, c.spoil, nullptr, nullptr, nullptr), SQLITE_OK);
    // The test's own connection is closed before the game opens the save.
    sqlite3_close(db);
    RunResult r = game_test::runGame({"--headless", "--frames", "10", "--prefs", save, "--dump-prefs"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, c.coins)) << r.out;
    EXPECT_TRUE(has(r.out, c.gems)) << r.out;
  }
}

TEST(SaveRun, ASecondCopyOfTheGameOnOneSaveIsTurnedAway) {
  Scratch s("second");
  std::string save = s.path("progress.sqlite");
  // The test process itself plays the first copy; its hold lasts until reset() below. Had the
  // second copy got through, its --pref would have left 1 instead of 90.
  auto first = engine::openSqlitePrefs(save);  // the first copy's hold on the save
  first->setFloat("gameCoin", 90);
  RunResult r = game_test::runGame({"--headless", "--frames", "10", "--prefs", save, "--pref", "gameCoin=float:1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(has(r.err, "another copy of the game is running")) << r.err;
  EXPECT_FLOAT_EQ(first->getFloat("gameCoin"), 90);
  // The hold is released first, so that the next check opens the save anew and reads what the file
  // has, not what this store remembers.
  first.reset();
  EXPECT_FLOAT_EQ(engine::openSqlitePrefs(save)->getFloat("gameCoin"), 90) << "nothing overwritten";
}

TEST(SaveRun, ProgressThatCannotBeKeptIsToldInAPopUp) {
  Scratch s("full");
  std::string save = s.path("progress.sqlite");
  std::vector<std::string> args = {"--headless", "--frames", "100000000000", "--prefs", save, "--dump-scene"};
  for (int i = 0; i < 40; ++i) {
    args.push_back("--pref");
    // Forty notes of 2000 characters make 80,000 bytes, more than the 60000 given to startGame
    // below.
    args.push_back("note" + std::to_string(i) + "=string:" + std::string(2000, 'n'));
  }
  // The disk fills with the first writes; the player is told once a retry fails too (the first
  // is a tenth of a second later), however fast the frames run. The output stays outside the
  // full disk's folder.
  Scratch out("full-out");
  pid_t child = game_test::startGame(args, out.path("out"), out.path("err"), 60000);
  // Sleeps at most 1000 times 10 ms, about 10 s. Running out is not an error here; the "cannot
  // write" check after the run reports it.
  for (int i = 0; i < 1000 && !has(game_test::readText(out.path("err")), "cannot write"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  kill(child, SIGTERM);
  int status = 0;
  // The output files are read only after the game has ended, when nothing more can be added to
  // them.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  std::string err = game_test::readText(out.path("err"));
  EXPECT_TRUE(has(err, "cannot write")) << err;
  EXPECT_TRUE(has(game_test::readText(out.path("out")), "\"SaveNotice\"")) << "a pop-up, not only a line on stderr";
}

TEST(SaveRun, SigtermEndsAHeadlessRunAsAQuitDoes) {
  Scratch s("sigterm");
  std::string save = s.path("progress.sqlite");
  pid_t child =
      game_test::startGame({"--headless", "--frames", "100000000000", "--prefs", save, "--pref", "gameCoin=float:77",
                            "--scene", "ThemeRestaurent", "--theme", "1", "--level", "2"},
                           s.path("out"), s.path("err"));
  // Running once the save has its first write.
  for (int i = 0; i < 1000 && !game_test::fs::exists(save + "-wal"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The log's appearance only shows that writing has begun; the pause lets the run go on a little
  // before it is stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  // WEXITSTATUS means something only after a normal exit. A process killed by SIGTERM fails here,
  // while one that handles it and exits gives 128 + 15 = 143.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  // SQLite removes the log when the last connection closes cleanly. This has to be checked before
  // the save is reopened below, since that could fold in a leftover log and hide it.
  EXPECT_FALSE(game_test::fs::exists(save + "-wal")) << "quit as a player's quit: the log folded into the file";
  EXPECT_FLOAT_EQ(engine::openSqlitePrefs(save)->getFloat("gameCoin"), 77);
}

struct BadLine {
  const char* name;
  // A leading "@" stands for the scratch folder, whose path is not known when the table is built:
  // "@fifo" becomes the fifo inside it, and "@" alone the folder itself.
  std::vector<std::string> args;
  const char* why;
};
// GoogleTest finds this through BadLine's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class CommandLineRefused : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefused, ExitsWithTwoAndTheUsageLine) {
  Scratch s("cli");
  // Opening a FIFO to read normally blocks until a writer comes, so these cases need the refusal
  // to come before any such open.
  mkfifo(s.path("fifo").c_str(), 0644);
  // A case's arguments follow these, so FramesPast64Bits passes --frames twice, first 5 and then
  // the bad count, and the later one must still be refused.
  std::vector<std::string> args = {"--headless", "--frames", "5"};
  for (std::string a : GetParam().args) {
    if (a.rfind("@", 0) == 0) a = s.path(a.substr(1));
    args.push_back(a);
  }
  RunResult r = game_test::runGame(args);
  // A refused command line exits with 2, whereas a save already in use or a bad settings file
  // exits with 1.
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_TRUE(has(r.err, GetParam().why)) << r.err;
  EXPECT_TRUE(has(r.err, "usage: countertop")) << r.err;
}

// The numeric cases lie just past what their types hold: 99999999999 is above 2147483647, 1e39 is
// above a float's limit of about 3.4e38 though a double holds it, and the frame count is above
// 2^63. Names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefused,
    ::testing::Values(BadLine{"FixedDtNaN", {"--fixed-dt", "nan"}, "--fixed-dt"},
                      BadLine{"FixedDtInfinite", {"--fixed-dt", "inf"}, "--fixed-dt"},
                      BadLine{"IntPrefPast32Bits", {"--pref", "gameGems=int:99999999999"}, "out of range"},
                      BadLine{"FloatPrefNaN", {"--pref", "gameCoin=float:nan"}, "not a finite number"},
                      BadLine{"FloatPrefOverflow", {"--pref", "gameCoin=float:1e39"}, "not a finite number"},
                      BadLine{"FramesPast64Bits", {"--frames", "99999999999999999999"}, "--frames"},
                      BadLine{"InputIsAFolder", {"--input", "@"}, "--input: not a readable file"},
                      BadLine{"InputMissing", {"--input", "@none.yaml"}, "--input: not a readable file"},
                      BadLine{"AssetsMissing", {"--assets", "@no-assets"}, "--assets: no folder"},
                      BadLine{"SaveIsAFifo", {"--prefs", "@fifo"}, "--prefs: not a regular file"},
                      BadLine{"SaveIsAFolder", {"--prefs", "@"}, "--prefs: not a regular file"},
                      BadLine{"ScreenshotIsAFifo", {"--screenshot", "@fifo"}, "--screenshot: not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, FrameCountsPast32BitsAreKept) {
  game::Options o;
  std::string err;
  ASSERT_TRUE(game::parseOptions({"--frames", "4294967297"}, o, err)) << err;
  // 4294967297 is 2^32 + 1; cut to 32 bits it would become 1, a believable count that raises no
  // error.
  EXPECT_EQ(o.frames, 4294967297LL);
}

// A settings path that is a FIFO would hold the start up for ever; it is refused at once.
TEST(CommandLine, ASettingsFileThatIsAFifoIsRefused) {
  Scratch s("settings-fifo");
  mkfifo(s.path("fifo").c_str(), 0644);
  // The in-memory save keeps save files out of this run, leaving the settings path from the
  // environment as the thing to refuse.
  RunResult r = game_test::runGame({"--headless", "--frames", "5", "--prefs", ":memory:"},
                                   {"COUNTERTOP_SETTINGS=" + s.path("fifo")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(has(r.err, "not a regular file")) << r.err;
}

}  // namespace
