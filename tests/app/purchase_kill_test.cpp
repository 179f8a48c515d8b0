// A game killed right after a purchase on the equipment, interior or older shop screen keeps the
// purchase whole: the balance paid and what it bought.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/prefs.h"

namespace {

// The int under `key` as the file holds it now, read without the store's lock (the game being
// watched holds that), or -1.
long long peekInt(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  long long v = -1;
  // Opened read-only, so the polling cannot create the database or change a value in it. A file
  // that does not open, a table not made yet, a missing key or a lock held past the 50 ms all give
  // -1, and the caller simply looks again.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 50);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key, -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) v = sqlite3_column_int64(q, 0);
    }
    // This comes before the close, which refuses while a statement is still open. After a failed
    // prepare q is null, and finalizing null does nothing.
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return v;
}

struct Purchase {
  const char* scene;
  const char* script;  // the input script: one tap
  std::vector<const char*> prefs;
  const char* boughtKey;  // watched: the game is killed as soon as the file holds `bought` there
  int bought;
  const char* balanceKey;
  // The starting balance less the price: 500 to 400 on the first screen, 300 to 0 in ClassicShop.
  float balanceAfter;
  bool intBalance;
};

TEST(SaveFile, APurchaseSurvivesAKillRightAfterIt) {
  const Purchase purchases[] = {
      {"KitchenEquipmentUpgrade",
       "- {frame: 10, click: DetailsPanel/UpgradeButton}\n",
       {"gameCoin=float:500", "gameGems=float:2"},
       "Item_0_progress",
       1,
       "gameCoin",
       400,
       false},
      {"KitchenInteriorUpgrade",
       "- {frame: 10, click: Screen/TvCard/BuyButton}\n",
       {"gameCoin=float:500", "gameGems=float:2"},
       "TV_Model_No",
       1,
       "gameCoin",
       0,
       false},
      {"ClassicShop",
       "- {frame: 10, click: shopItem-1}\n",
       {"PlayerMoney=int:300"},
       "shopItem-1",
       1,
       "PlayerMoney",
       0,
       true},
  };
  auto dir = std::filesystem::temp_directory_path() / ("ct-buykill-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const Purchase& p : purchases) {
    SCOPED_TRACE(p.scene);
    std::string save = (dir / (std::string(p.scene) + ".db")).string();
    std::string script = (dir / (std::string(p.scene) + ".yaml")).string();
    // The log and shared-memory files go with the database, or SQLite could find an old log beside
    // a new file.
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(save + end);
    std::ofstream(script) << p.script;
    std::vector<std::string> args = {COUNTERTOP_BINARY, "--assets", COUNTERTOP_ASSETS, "--headless", "--scene", p.scene,
                                     "--frames",        "200000",   "--prefs",         save,         "--input", script};
    for (const char* kv : p.prefs) {
      args.push_back("--pref");
      args.push_back(kv);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(COUNTERTOP_BINARY, argv.data());
      _exit(127);
    }
    bool seen = false;
    // Looks every 2 ms for at most 20 s, so the kill falls soon after the file first shows the
    // bought key.
    for (auto start = std::chrono::steady_clock::now();
         !seen && std::chrono::steady_clock::now() - start < std::chrono::seconds(20);) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!std::filesystem::exists(save)) continue;
      seen = peekInt(save, p.boughtKey) == p.bought;
    }
    // The child is killed and reaped before the assertions, so a failing case leaves no game
    // running. Until waitpid its pid cannot pass to another process, even if it has already ended.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(seen) << "the purchase never reached the save file";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    auto s = engine::openSqlitePrefs(save);
    EXPECT_EQ(s->getInt(p.boughtKey), p.bought);
    // The default of -1 matches no expected balance. A default of 0 would let a missing key pass
    // for a balance spent to nothing.
    if (p.intBalance) {
      EXPECT_EQ(s->getInt(p.balanceKey, -1), static_cast<int>(p.balanceAfter));
    } else {
      EXPECT_FLOAT_EQ(s->getFloat(p.balanceKey, -1), p.balanceAfter);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
