// The save through the real binary under a phone's faults, at each of the game's file changes in
// turn: a kill, a power cut (what was not synced is lost) and a disk that fails for a moment
// (EIO), during the restore of a damaged save, a purchase on every screen that sells, and a
// level end.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/prefs.h"
#include "run_game.h"

namespace {

using game_test::AssetOverlay;
using game_test::FaultPlan;
using game_test::FaultRun;
using game_test::Scratch;
namespace fs = game_test::fs;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A key's state: absent, or its kind and value.
using KeyState = std::optional<std::pair<engine::PrefKind, std::string>>;
using State = std::map<std::string, KeyState>;

// What the next start of the game finds under `keys`.
State found(const std::string& save, const std::vector<std::string>& keys) {
  engine::SaveOpening how;
  auto s = engine::openSave(save, how);
  State out;
  for (const std::string& k : keys) out[k] = std::nullopt;
  for (const engine::PrefEntry& e : s->all()) {
    if (out.count(e.key)) out[e.key] = std::make_pair(e.kind, s->getString(e.key));
  }
  return out;
}

std::string show(const State& st) {
  std::string s;
  for (const auto& [k, v] : st) s += k + "=" + (v ? v->second : "absent") + " ";
  return s;
}

// The 1-based number of the first change matching `re` at or after `from`, or 0.
long firstChange(const FaultRun& run, const std::string& re, long from = 1) {
  std::regex r(re);
  for (long i = from; i <= static_cast<long>(run.changes.size()); ++i) {
    if (std::regex_search(run.changes[static_cast<size_t>(i - 1)], r)) return i;
  }
  return 0;
}

// The quit's checkpoint: the log synced before its pages are copied into the file.
long quitCheckpoint(const FaultRun& run) {
  for (long i = 1; i < static_cast<long>(run.changes.size()); ++i) {
    if (has(run.changes[static_cast<size_t>(i - 1)], "fsync ") &&
        has(run.changes[static_cast<size_t>(i - 1)], "progress.sqlite-wal") &&
        std::regex_search(run.changes[static_cast<size_t>(i)], std::regex("write .*progress\\.sqlite$"))) {
      return i;
    }
  }
  return 0;
}

// One folder per run, with the start's save in it.
struct Runs {
  Scratch scratch;
  std::string start;
  int n = 0;
  explicit Runs(const std::string& name) : scratch(name), start(scratch.path("start.sqlite")) {}
  fs::path fresh() {
    fs::path dir = scratch.dir / ("run-" + std::to_string(++n));
    fs::create_directories(dir);
    if (fs::exists(start)) fs::copy_file(start, dir / "progress.sqlite");
    return dir;
  }
};

// What happened to a set of keys over a range of faults.
struct Tally {
  int none = 0, all = 0;
  void add(const State& st, const State& before, const State& after, const std::string& where) {
    if (st == before) {
      ++none;
    } else if (st == after) {
      ++all;
    } else {
      ADD_FAILURE() << where << ": half of it: " << show(st) << "(before " << show(before) << ", after " << show(after)
                    << ")";
    }
  }
};

// ---- A purchase, on each screen that sells ----

struct Purchase {
  const char* name;
  const char* scene;
  const char* click;  // tapped at frame 10
  std::vector<std::string> keys;
};
void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

const Purchase kPurchases[] = {
    {"PatienceUpgrade", "UpgradeScene", "BuyButton", {"gameCoin", "customerpatienceindex", "customerpatience"}},
    {"Equipment", "KitchenEquipmentUpgrade", "DetailsPanel/UpgradeButton", {"gameCoin", "Item_0_progress"}},
    {"Interior", "KitchenInteriorUpgrade", "Screen/TvCard/BuyButton", {"gameCoin", "TV_Model_No"}},
    {"OlderShop", "ClassicShop", "shopItem-1", {"PlayerMoney", "shopItem-1"}},
    {"CoinPack", "ClassicCoins", "coinPack-2", {"PlayerMoney"}},
};

class PurchaseFaults : public ::testing::TestWithParam<Purchase> {
 protected:
  void SetUp() override {
    const Purchase& p = GetParam();
    {
      auto st = engine::openSqlitePrefs(runs.start);
      st->setString("currentlanguage", "en");
      st->setFloat("gameCoin", 500);
      st->setFloat("gameGems", 2);
      st->setInt("PlayerMoney", 300);
      st->setInt("Item_0_progress", 0);  // as the equipment screen leaves it on a first visit
    }
    script = runs.scratch.path("tap.yaml");
    game_test::writeText(script, std::string("- {frame: 10, click: ") + p.click + "}\n");
    before = found(runs.start, p.keys);
    fs::path dir = runs.fresh();
    whole = game_test::runWithFaults(args(dir, "60"), dir, {});
    ASSERT_EQ(whole.result.code, 0) << whole.result.err;
    after = found((dir / "progress.sqlite").string(), p.keys);
    for (const std::string& k : p.keys) ASSERT_NE(before[k], after[k]) << k << ": nothing was bought";
    checkpoint = quitCheckpoint(whole);
    ASSERT_GT(checkpoint, 0) << "no checkpoint at quit";
  }
  std::vector<std::string> args(const fs::path& dir, const std::string& frames) {
    return {"--assets",
            COUNTERTOP_ASSETS,
            "--headless",
            "--scene",
            GetParam().scene,
            "--frames",
            frames,
            "--prefs",
            (dir / "progress.sqlite").string(),
            "--input",
            script,
            "--dump-scene"};
  }
  Runs runs{"purchase-faults"};
  std::string script;
  State before, after;
  FaultRun whole;
  long checkpoint = 0;
};

TEST_P(PurchaseFaults, AKillOrAPowerCutAtEachChangeKeepsTheBalanceAndTheItemTogether) {
  const std::vector<std::string>& keys = GetParam().keys;
  const long changes = static_cast<long>(whole.changes.size());
  Tally killed, cut;
  long firstKept = 0;
  for (long k = 1; k <= changes; ++k) {
    fs::path dir = runs.fresh();
    FaultRun r = game_test::runWithFaults(args(dir, "60"), dir, FaultPlan::kill(k));
    killed.add(found((dir / "progress.sqlite").string(), keys), before, after, "killed at " + std::to_string(k));

    dir = runs.fresh();
    std::string shadow = runs.scratch.path("shadow");
    r = game_test::runWithFaults(args(dir, "60"), dir, FaultPlan::powerCut(k, shadow));
    game_test::powerCut(dir, shadow);
    State st = found((dir / "progress.sqlite").string(), keys);
    cut.add(st, before, after, "power cut at " + std::to_string(k) + " (" + whole.changes[k - 1] + ")");
    if (st == after && !firstKept) firstKept = k;
    if (firstKept && st != after)
      ADD_FAILURE() << "a power cut at " << k << " loses what one at " << firstKept << " kept";
  }
  EXPECT_GT(killed.none, 0);
  EXPECT_GT(killed.all, 0);
  // The purchase is on the disk before the screen moves on: a power cut just before the quit's
  // checkpoint keeps it.
  EXPECT_GT(firstKept, 0);
  EXPECT_LE(firstKept, checkpoint) << "kept only by the checkpoint at quit (change " << checkpoint << ")";
  std::printf("%s: %ld changes; kills: %d none, %d all; power cuts: %d none, %d all (kept from change %ld: %s)\n",
              GetParam().name, changes, killed.none, killed.all, cut.none, cut.all, firstKept,
              firstKept ? whole.changes[firstKept - 1].c_str() : "never");
}

bool savedAgain(const std::string& err) { return has(err, "saved again"); }

TEST_P(PurchaseFaults, ADiskFailingAtEachChangeIsRetriedAndTold) {
  // Every change of the run's writes up to the quit: from each, the disk fails for 300 ms.
  long from = firstChange(whole, "progress\\.sqlite-wal");
  ASSERT_GT(from, 0);
  int tried = 0;
  for (long k = from; k < checkpoint; ++k) {
    SCOPED_TRACE("failing from change " + std::to_string(k) + " (" + whole.changes[k - 1] + ")");
    fs::path dir = runs.fresh();
    FaultRun r = game_test::runWithFaults(args(dir, "1000000000"), dir, FaultPlan::failing(k, 300, savedAgain, 500));
    ++tried;
    EXPECT_EQ(r.result.code, 128 + SIGTERM) << r.result.err;
    EXPECT_TRUE(has(r.result.err, "cannot write")) << r.result.err;
    EXPECT_TRUE(has(r.result.err, "saved again")) << r.result.err;
    EXPECT_TRUE(has(r.result.out, "\"SaveNotice\"")) << "the player is told";
    EXPECT_EQ(found((dir / "progress.sqlite").string(), GetParam().keys), after);
  }
  std::printf("%s: the disk failed from %d points in turn; each retried, told and saved\n", GetParam().name, tried);
}

INSTANTIATE_TEST_SUITE_P(Screens, PurchaseFaults, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A level end ----

const std::vector<std::string> kLevelEndKeys = {"maxunlocktheme",  "maxUnlockLevel1",  "levelscore1_30",    "star_1_30",
                                                "wasteingredient", "socialmetervalue", "socialmeterstatus", "gameCoin"};

class LevelEndFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::oneSecondRestaurantLevels(assets);
    {
      auto st = engine::openSqlitePrefs(runs.start);
      st->setString("gameMode", "CAREER");
      st->setString("currentlanguage", "en");
      st->setFloat("gameCoin", 500);
      st->setFloat("gameGems", 2);
      st->setInt("maxunlocktheme", 1);
      st->setInt("maxUnlockLevel1", 30);
      st->setInt("socialmetervalue", 90);
    }
    before = found(runs.start, kLevelEndKeys);
    fs::path dir = runs.fresh();
    whole = game_test::runWithFaults(args(dir, "200"), dir, {});
    ASSERT_EQ(whole.result.code, 0) << whole.result.err;
    after = found((dir / "progress.sqlite").string(), kLevelEndKeys);
    ASSERT_EQ(after["maxunlocktheme"]->second, "2") << "the level did not end in the run";
    levelEnd = firstChange(whole, "progress\\.sqlite-wal");
    goodCopy = firstChange(whole, "progress\\.sqlite\\.good");
    ASSERT_GT(levelEnd, 0);
    ASSERT_GT(goodCopy, levelEnd) << "no good copy after the level end";
  }
  std::vector<std::string> args(const fs::path& dir, const std::string& frames) {
    return {"--assets",    assets.dir(), "--headless", "--scene", "ThemeRestaurent",
            "--theme",     "1",          "--level",    "30",      "--frames",
            frames,        "--seed",     "5",          "--prefs", (dir / "progress.sqlite").string(),
            "--dump-scene"};
  }
  Runs runs{"level-end-faults"};
  AssetOverlay assets{runs.scratch.dir};
  State before, after;
  FaultRun whole;
  long levelEnd = 0, goodCopy = 0;
};

TEST_F(LevelEndFaults, APowerCutAtEachChangeKeepsNoneOrAllOfItAndItIsKeptBeforeItsGoodCopy) {
  const long changes = static_cast<long>(whole.changes.size());
  Tally cut;
  long firstKept = 0;
  int copies = 0;
  for (long k = std::max(1L, levelEnd - 1); k <= changes; ++k) {
    fs::path dir = runs.fresh();
    std::string shadow = runs.scratch.path("shadow");
    FaultRun r = game_test::runWithFaults(args(dir, "200"), dir, FaultPlan::powerCut(k, shadow));
    game_test::powerCut(dir, shadow);
    std::string good = engine::goodCopyPath((dir / "progress.sqlite").string());
    if (fs::exists(good)) {
      // A good copy that survived is whole: the level end it was made after.
      fs::copy_file(good, dir / "look.sqlite");
      EXPECT_EQ(found((dir / "look.sqlite").string(), kLevelEndKeys), after) << "good copy after a cut at " << k;
      ++copies;
    }
    State st = found((dir / "progress.sqlite").string(), kLevelEndKeys);
    cut.add(st, before, after, "power cut at " + std::to_string(k) + " (" + whole.changes[k - 1] + ")");
    if (st == after && !firstKept) firstKept = k;
    if (firstKept && st != after)
      ADD_FAILURE() << "a power cut at " << k << " loses what one at " << firstKept << " kept";
  }
  EXPECT_GT(cut.none, 0);
  EXPECT_GT(firstKept, 0);
  // On the disk before the game goes on to copy it.
  EXPECT_LE(firstKept, goodCopy) << "kept only from change " << firstKept;
  std::printf(
      "level end: %ld changes (the level end from %ld, its good copy from %ld); power cuts: %d none, %d all "
      "(kept from change %ld: %s); %d good copies survived, each whole\n",
      changes, levelEnd, goodCopy, cut.none, cut.all, firstKept,
      firstKept ? whole.changes[firstKept - 1].c_str() : "never", copies);
}

TEST_F(LevelEndFaults, ADiskFailingAtEachChangeIsRetriedAndToldOrLeavesTheLastGoodCopy) {
  // The store's worker makes the good copy while the game goes on writing, so which of them a
  // failure meets first is told by the run's own log.
  int retried = 0, quick = 0, copyFailed = 0;
  const long rename = firstChange(whole, "rename .*progress\\.sqlite\\.good$", goodCopy);
  ASSERT_GT(rename, 0);
  // A commit that fails late in the failing spell (a busy machine) may be saved by the first retry:
  // then nothing lasted long enough to tell the player about.
  auto saved = [](const std::string& err) { return has(err, "saved again") || has(err, "saved on its first retry"); };
  auto settled = [&](const std::string& err) {
    return has(err, "cannot write") ? saved(err) : has(err, "cannot keep a good copy");
  };
  for (long k = levelEnd; k <= rename; ++k) {
    fs::path dir = runs.fresh();
    FaultRun r = game_test::runWithFaults(args(dir, "1000000000"), dir, FaultPlan::failing(k, 300, settled, 500));
    SCOPED_TRACE("failing from change " + std::to_string(k) + " (" +
                 (k <= static_cast<long>(r.changes.size()) ? r.changes[k - 1] : "none") + ")");
    EXPECT_EQ(r.result.code, 128 + SIGTERM) << r.result.err;
    std::string save = (dir / "progress.sqlite").string();
    if (has(r.result.err, "cannot write")) {
      EXPECT_TRUE(saved(r.result.err)) << r.result.err;
      if (has(r.result.err, "saved on its first retry")) {
        ++quick;
      } else {
        ++retried;
        EXPECT_TRUE(has(r.result.out, "\"SaveNotice\"")) << "the player is told";
      }
    }
    if (has(r.result.err, "cannot keep a good copy")) {
      // Not half made: the next level end makes it.
      ++copyFailed;
      EXPECT_FALSE(fs::exists(engine::goodCopyPath(save)));
    } else {
      ASSERT_TRUE(fs::exists(engine::goodCopyPath(save))) << r.result.err;
      fs::copy_file(engine::goodCopyPath(save), dir / "look.sqlite");
      EXPECT_EQ(found((dir / "look.sqlite").string(), kLevelEndKeys), after) << "the good copy";
    }
    EXPECT_TRUE(has(r.result.err, "cannot write") || has(r.result.err, "cannot keep a good copy")) << r.result.err;
    EXPECT_EQ(found(save, kLevelEndKeys), after);
  }
  std::printf(
      "level end: the disk failed from %ld points in turn: %d met a commit (each retried, told and saved), %d a "
      "commit its first retry saved, %d the good copy (logged, the copy left for the next level end)\n",
      rename - levelEnd + 1, retried, quick, copyFailed);
}

// ---- The restore of a damaged save ----

struct Restore {
  const char* name;
  bool goodCopy;
};
void PrintTo(const Restore& r, std::ostream* os) { *os << r.name; }

class RestoreFaults : public ::testing::TestWithParam<Restore> {};

TEST_P(RestoreFaults, AKillOrAFailingDiskAtEachChangeLeavesTheNextStartToFinishIt) {
  Runs runs("restore-faults");
  const std::string damaged(6000, '\x13');
  auto lay = [&](const fs::path& dir) {
    game_test::writeText(dir / "progress.sqlite", damaged);
    if (!GetParam().goodCopy) return;
    auto good = engine::openSqlitePrefs((dir / "made.sqlite").string());
    good->setString("currentlanguage", "de");
    good->setFloat("gameCoin", 640);
    good->setFloat("gameGems", 4);
    good.reset();
    fs::rename(dir / "made.sqlite", engine::goodCopyPath((dir / "progress.sqlite").string()));
    fs::remove(dir / "made.sqlite.lock");
  };
  auto args = [](const fs::path& dir) {
    return std::vector<std::string>{"--assets",
                                    COUNTERTOP_ASSETS,
                                    "--headless",
                                    "--frames",
                                    "30",
                                    "--prefs",
                                    (dir / "progress.sqlite").string(),
                                    "--dump-scene",
                                    "--dump-prefs"};
  };
  fs::path dir = runs.fresh();
  lay(dir);
  FaultRun whole = game_test::runWithFaults(args(dir), dir, {});
  ASSERT_EQ(whole.result.code, 0) << whole.result.err;
  // The restore ends when its replacement has the save's name, and that name is on the disk.
  long placed = firstChange(whole, "rename .*progress\\.sqlite$");
  ASSERT_GT(placed, 0) << "no restore";
  const std::string coins = GetParam().goodCopy ? "640" : "500";
  int finishedNext = 0;
  for (long k = 1; k <= placed + 1; ++k) {
    SCOPED_TRACE("killed at change " + std::to_string(k) + " (" + whole.changes[k - 1] + ")");
    dir = runs.fresh();
    lay(dir);
    FaultRun killed = game_test::runWithFaults(args(dir), dir, FaultPlan::kill(k));
    EXPECT_EQ(killed.result.code, 137);
    game_test::RunResult next = game_test::runGame(args(dir));
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_TRUE(has(next.out, "\"gameCoin\": {\"type\": \"float\", \"value\": " + coins)) << next.out.substr(0, 300);
    // Told by the run that finishes the restore (once its replacement has the save's name, the
    // restore is over and the save opens as it is).
    if (k <= placed) {
      EXPECT_TRUE(has(next.out, "\"SaveNotice\"")) << "the player is told";
    }
    finishedNext += has(next.err, "was interrupted");
    // The unreadable file is kept for a person, and the good copy was not overwritten.
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir)) kept += game_test::readText(e.path()) == damaged;
    EXPECT_EQ(kept, 1);
    if (GetParam().goodCopy) {
      fs::copy_file(engine::goodCopyPath((dir / "progress.sqlite").string()), dir / "look.sqlite");
      EXPECT_EQ(engine::openSqlitePrefs((dir / "look.sqlite").string())->getFloat("gameCoin"), 640);
    }
  }
  EXPECT_GT(finishedNext, 0) << "no kill landed between the move aside and the rename";
  // The disk failing from each change of the restore: the game plays what it could read, says so,
  // and a later start (the disk well again) finishes the restore.
  int told = 0;
  for (long k = 1; k <= placed; ++k) {
    SCOPED_TRACE("failing from change " + std::to_string(k) + " (" + whole.changes[k - 1] + ")");
    dir = runs.fresh();
    lay(dir);
    FaultRun failed = game_test::runWithFaults(args(dir), dir, FaultPlan::failing(k, 200, nullptr, 0));
    EXPECT_EQ(failed.result.code, 0) << failed.result.err;
    EXPECT_TRUE(has(failed.result.out, "\"gameCoin\": {\"type\": \"float\", \"value\": " + coins));
    told += has(failed.result.out, "\"SaveNotice\"");
    EXPECT_TRUE(has(failed.result.out, "\"SaveNotice\"")) << failed.result.err;
    game_test::RunResult next = game_test::runGame(args(dir));
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_TRUE(has(next.out, "\"gameCoin\": {\"type\": \"float\", \"value\": " + coins)) << next.err;
    if (GetParam().goodCopy) {
      fs::copy_file(engine::goodCopyPath((dir / "progress.sqlite").string()), dir / "look.sqlite");
      EXPECT_EQ(engine::openSqlitePrefs((dir / "look.sqlite").string())->getFloat("gameCoin"), 640);
    }
  }
  std::printf(
      "restore %s: %ld kills, %d finished by the next start, every one found the progress; the disk failed from %ld "
      "points, %d told, each finished by the next start\n",
      GetParam().name, placed + 1, finishedNext, placed, told);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreFaults,
                         ::testing::Values(Restore{"FromTheGoodCopy", true}, Restore{"Afresh", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
