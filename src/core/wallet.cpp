/*
 * Reads and changes the saved balances, going back to Prefs for every change instead of trusting
 * the mirrors in Globals. Reading coins or gems also refreshes their mirror, and a change writes
 * mirror and save together. The older screens' coins are a separate integer balance without a
 * mirror.
 */
#include "core/wallet.h"

#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/prefs.h"

namespace core {

using engine::Prefs;

float Wallet::coins() { return Globals::_totalGameCoin = Prefs::getFloat(keys::gameCoin); }

float Wallet::gems() { return Globals::_totalGameGems = Prefs::getFloat(keys::gameGems); }

int Wallet::olderScreensCoins() { return Prefs::getInt(keys::playerMoney); }

void Wallet::addCoins(float amount) {
  engine::PrefsBatch batch;
  Globals::_totalGameCoin = Prefs::getFloat(keys::gameCoin) + amount;
  Prefs::setFloat(keys::gameCoin, Globals::_totalGameCoin);
}

// Both balances are checked before either is written, so a refusal costs nothing: with 300 coins
// and 5 gems, a price of 250 and 6 returns false, while 250 and 5 leaves 50 and 0. A zero price
// leaves its key unwritten.
bool Wallet::pay(float coinPrice, float gemPrice) {
  float haveCoins = coins(), haveGems = gems();
  if (haveCoins < coinPrice || haveGems < gemPrice) return false;
  engine::PrefsBatch batch;
  if (coinPrice != 0) {
    Globals::_totalGameCoin = haveCoins - coinPrice;
    Prefs::setFloat(keys::gameCoin, Globals::_totalGameCoin);
  }
  if (gemPrice != 0) {
    Globals::_totalGameGems = haveGems - gemPrice;
    Prefs::setFloat(keys::gameGems, Globals::_totalGameGems);
  }
  return true;
}

void Wallet::addOlderScreensCoins(int amount) {
  engine::PrefsBatch batch;
  Prefs::setInt(keys::playerMoney, Prefs::getInt(keys::playerMoney) + amount);
}

bool Wallet::payOlderScreens(int price) {
  int have = Prefs::getInt(keys::playerMoney);
  if (have < price) return false;
  engine::PrefsBatch batch;
  Prefs::setInt(keys::playerMoney, have - price);
  return true;
}

void Wallet::openBalances(float firstCoins, float firstGems) {
  engine::PrefsBatch batch;
  if (!Prefs::hasKey(keys::gameCoin)) Prefs::setFloat(keys::gameCoin, firstCoins);
  if (!Prefs::hasKey(keys::gameGems)) Prefs::setFloat(keys::gameGems, firstGems);
  // Called only to fill the mirrors, once both keys have a value.
  coins();
  gems();
}

}  // namespace core
