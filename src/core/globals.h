#pragma once
// State that outlives one scene while the app runs: theme, level, balances, sound flag, and
// the per-theme order lists customers draw their orders from. Never a scene component.

#include <deque>
#include <string>
#include <vector>

class Globals {
 public:
  static int currentTheme;        // 1 restaurant, 2 sea beach, 3 home kitchen, 4 bakery
  static int currentLavel;        // 1-based level within the theme
  static int _maxUnlockedLevel;   // highest unlocked level of the current theme
  static int maxAllowedLevel;     // levels per theme; winning this one unlocks the next theme
  static float _totalGameCoin;    // mirror of the saved "gameCoin"
  static float _totalGameGems;    // mirror of the saved "gameGems"
  static float customerPatience;  // extra seconds of patience bought on the upgrade page
  static bool isSoundOn;
  static std::string prevSceneName;  // the scene that opened the upgrade page
  static int prevDemand;             // zero-based product index of the last order put up

  // One order table per theme, entry n - 1 the order list (product IDs) of level n. The first
  // four have their names too.
  static std::deque<std::vector<std::vector<int>>> orderTables;
  static std::vector<std::vector<int>>& Theme1_ProductList;
  static std::vector<std::vector<int>>& Theme2_ProductList;
  static std::vector<std::vector<int>>& Theme3_ProductList;
  static std::vector<std::vector<int>>& Theme4_ProductList;

  // Appends a theme's level lists (its catalogue's orders) in level order; building again
  // appends another copy, so the lookups of levels already present never change. A number
  // without a catalogue builds nothing.
  static void SetAllProductOfTheme(int theme);
  static void SetAllProduct() { SetAllProductOfTheme(1); }
  static void SetAllProductTheme2() { SetAllProductOfTheme(2); }
  static void SetAllProductTheme3() { SetAllProductOfTheme(3); }
  static void SetAllProductTheme4() { SetAllProductOfTheme(4); }

  // The table of `theme` (null for a number without a catalogue).
  static std::vector<std::vector<int>>* productListOf(int theme);
  // The order list of level `level` of `theme`, or null when that table holds none (the
  // theme's table was never built, or the level is out of range).
  static const std::vector<int>* orderListFor(int theme, int level);
  // The order list of the level being played (currentTheme, currentLavel), or null; during a
  // rush shift, the menu of the round under way.
  static const std::vector<int>* currentOrderList();

  // A rush shift is being played (set by its scene's RushShift while it lasts): customers draw
  // from `rushMenu` instead of a level's list.
  static bool rushShift;
  static std::vector<int> rushMenu;

  // Back to the values at the start of the app (tests, a fresh run in one process).
  static void reset();

  // A JSON object of the static fields (the order lists of the current theme included).
  static std::string dumpJson();
};
