// The end of a level is one write: the game killed at each of its file writes in turn (before the
// level end, inside it, after it) leaves a save that opens and holds either none or all of the
// level end's results, never a theme unlocked without the star of the level that unlocked it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "engine/prefs.h"
#include "run_game.h"

namespace {

using game_test::AssetOverlay;
using game_test::Scratch;
using game_test::fs::path;

// A key's state: absent, or its kind and value.
using KeyState = std::optional<std::pair<engine::PrefKind, std::string>>;

// What the level end writes.
const char* const kLevelEndKeys[] = {"maxunlocktheme",  "maxUnlockLevel1",  "levelscore1_30",    "star_1_30",
                                     "wasteingredient", "socialmetervalue", "socialmeterstatus", "gameCoin"};

std::map<std::string, KeyState> levelEndState(engine::PrefsStore& s) {
  std::map<std::string, KeyState> out;
  for (const char* k : kLevelEndKeys) out[k] = std::nullopt;
  for (const engine::PrefEntry& e : s.all()) {
    if (out.count(e.key)) out[e.key] = std::make_pair(e.kind, s.getString(e.key));
  }
  return out;
}

TEST(LevelEnd, AKillAtAnyWriteLeavesNoneOrAllOfIt) {
  Scratch s("level-end-kill");
  AssetOverlay assets(s.dir);
  game_test::oneSecondRestaurantLevels(assets);

  // A player on the last level of the first theme, one waste-free level short of a full meter.
  std::string start = s.path("start.sqlite");
  {
    auto st = engine::openSqlitePrefs(start);
    st->setString("gameMode", "CAREER");
    st->setString("currentlanguage", "en");
    st->setFloat("gameCoin", 500);
    st->setFloat("gameGems", 2);
    st->setInt("maxunlocktheme", 1);
    st->setInt("maxUnlockLevel1", 30);
    st->setInt("socialmetervalue", 90);
  }
  std::map<std::string, KeyState> before = levelEndState(*engine::openSqlitePrefs(start));

  // A run killed at its `killAt`th file change (0: not killed); its save and the files it changed.
  auto run = [&](long killAt, const std::string& name) {
    path dir = s.dir / name;
    game_test::fs::create_directories(dir);
    game_test::fs::copy_file(start, dir / "progress.sqlite");
    std::string log = s.path(name + ".log");
    game_test::RunResult r = game_test::runGame(
        {"--assets", assets.dir(), "--headless", "--scene", "ThemeRestaurent", "--theme", "1", "--level", "30",
         "--frames", "200", "--seed", "5", "--prefs", (dir / "progress.sqlite").string()},
        {"LD_PRELOAD=" KILL_AT_WRITE_LIB, "COUNTERTOP_KILL_DIR=" + dir.string(),
         "COUNTERTOP_KILL_AT=" + std::to_string(killAt), "COUNTERTOP_KILL_LOG=" + log,
         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
    // Lines are in the order they were written, which two threads may swap; each carries its
    // change's number, and the last number says how far the run got.
    std::vector<std::string> changed;
    long reached = 0;
    std::istringstream lines(game_test::readText(log));
    for (std::string line; std::getline(lines, line);) {
      reached = std::max(reached, std::stol(line));
      changed.push_back(line.substr(line.find(' ') + 1));
    }
    return std::make_tuple(r, (dir / "progress.sqlite").string(), changed, reached);
  };

  auto [full, fullSave, changes, fullReached] = run(0, "whole");
  ASSERT_EQ(full.code, 0) << full.err;
  const long writes = static_cast<long>(changes.size());
  // Nothing writes the save between the start and the level end (the games profile is opened at
  // the start): the level end begins with the first write to the save's log. Every change from
  // the one before it to the last is a kill point, and every eighth of the start's.
  long first = 1;
  while (first <= writes && changes[static_cast<size_t>(first - 1)].find("progress.sqlite-wal") == std::string::npos) {
    ++first;
  }
  ASSERT_LE(first, writes) << "the level end wrote nothing";
  std::map<std::string, KeyState> after = levelEndState(*engine::openSqlitePrefs(fullSave));
  for (const char* k : kLevelEndKeys) ASSERT_NE(before[k], after[k]) << k << ": the level did not end in the run";
  EXPECT_EQ(after["maxunlocktheme"]->second, "2");
  EXPECT_EQ(after["socialmeterstatus"]->second, "1");
  ASSERT_GT(writes, 5);

  std::vector<long> kills;
  for (long k = 1; k < first - 1; k += 8) kills.push_back(k);
  for (long k = std::max(1L, first - 1); k <= writes; ++k) kills.push_back(k);
  int none = 0, all = 0;
  for (long k : kills) {
    SCOPED_TRACE("killed at change " + std::to_string(k) + " of " + std::to_string(writes));
    auto [r, save, made, reached] = run(k, "kill-" + std::to_string(k));
    // Killed when it got that far (the store's worker may change a file or two while the signal
    // lands, and a line of the other thread may be missing from the log); a run whose threads
    // met differently may have made fewer changes and ended.
    if (reached >= k) {
      EXPECT_EQ(r.code, 137) << r.err;
    } else {
      EXPECT_EQ(r.code, 0) << r.err;
    }
    for (const std::string& file : {save, engine::goodCopyPath(save)}) {
      if (!game_test::fs::exists(file)) continue;
      std::unique_ptr<engine::PrefsStore> st;
      ASSERT_NO_THROW(st = engine::openSqlitePrefs(file)) << file;
      std::map<std::string, KeyState> found = levelEndState(*st);
      if (found == before) {
        if (file == save) ++none;
      } else if (found == after) {
        if (file == save) ++all;
      } else {
        for (const char* key : kLevelEndKeys) {
          ADD_FAILURE() << file << " " << key << ": " << (found[key] ? found[key]->second : "absent") << " (before "
                        << (before[key] ? before[key]->second : "absent") << ", after "
                        << (after[key] ? after[key]->second : "absent") << ")";
        }
      }
    }
  }
  // Kills landed on both sides of the level end.
  EXPECT_GT(none, 0);
  EXPECT_GT(all, 0);
  RecordProperty("kills", static_cast<int>(kills.size()));
  RecordProperty("none", none);
  RecordProperty("all", all);
  std::printf(
      "level end: %zu kills at %ld file changes (the level end from change %ld), %d saves with none of it, "
      "%d with all of it\n",
      kills.size(), writes, first, none, all);
}

}  // namespace
