#pragma once
// The player's balances, and the one place that changes them: the coins and gems of the main
// screens (saved "gameCoin" and "gameGems", mirrored in Globals::_totalGameCoin and _totalGameGems
// for the screens that show them) and the older screens' own coins ("PlayerMoney"). Each change
// is one saved transaction that keeps the mirror, so no screen shows or spends a stale copy; a
// caller that saves what the coins bought opens an engine::PrefsBatch around both.

namespace core {

class Wallet {
 public:
  // The saved balances (the coins' and gems' mirrors refreshed).
  static float coins();
  static float gems();
  static int olderScreensCoins();

  // Adds to the coins (a negative amount is a penalty: the balance may go below zero).
  static void addCoins(float amount);
  // Pays `coins` and `gems` together when the balance holds both, and returns true; otherwise
  // changes nothing and returns false.
  static bool pay(float coins, float gems = 0);
  static void addOlderScreensCoins(int amount);
  static bool payOlderScreens(int price);

  // A balance the save holds no readable value of starts at its first value, alone: the other
  // keeps what it holds. The main screens call it as they open.
  static void openBalances(float firstCoins, float firstGems);
};

}  // namespace core
