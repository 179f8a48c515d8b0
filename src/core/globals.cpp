/*
 * Holds the app-wide play state as plain statics and answers which order list applies right now.
 * Order tables start empty, are filled per theme from the catalogue, and are then looked up by
 * theme and level; a rush shift bypasses them with its own menu. Lookups before a theme's table is
 * built give null. Every lookup goes through one function that may add tables at the end of the
 * shared deque.
 */
#include "core/globals.h"

#include <cstdio>

#include "core/catalogue.h"
#include "engine/json.h"

int Globals::currentTheme = 1;
int Globals::currentLavel = 0;
int Globals::_maxUnlockedLevel = 0;
int Globals::maxAllowedLevel = 30;
float Globals::_totalGameCoin = 0;
float Globals::_totalGameGems = 0;
float Globals::customerPatience = 0;
bool Globals::isSoundOn = true;
std::string Globals::prevSceneName;
int Globals::prevDemand = 1000;
bool Globals::rushShift = false;
std::vector<int> Globals::rushMenu;
// A deque keeps its entries where they are as it grows, so the names stay bound.
std::deque<std::vector<std::vector<int>>> Globals::orderTables(4);
// These bindings must stay below orderTables, since statics in one source file are initialised
// from top to bottom.
std::vector<std::vector<int>>& Globals::Theme1_ProductList = Globals::orderTables[0];
std::vector<std::vector<int>>& Globals::Theme2_ProductList = Globals::orderTables[1];
std::vector<std::vector<int>>& Globals::Theme3_ProductList = Globals::orderTables[2];
std::vector<std::vector<int>>& Globals::Theme4_ProductList = Globals::orderTables[3];

namespace {

using Table = std::vector<std::vector<int>>;

void append(Table& to, const Table& from) { to.insert(to.end(), from.begin(), from.end()); }

// Nine significant digits are enough to read the same float back, so 0.1f prints as 0.100000001.
std::string jsonNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string jsonList(const std::vector<int>& l) {
  std::string o = "[";
  for (size_t i = 0; i < l.size(); ++i) o += (i ? ", " : "") + std::to_string(l[i]);
  return o + "]";
}

}  // namespace

void Globals::SetAllProductOfTheme(int theme) {
  // The lists are the theme's catalogue's, one per level in level order.
  Table* table = productListOf(theme);
  if (const core::Catalogue* c = core::Catalogue::forTheme(theme); table && c) append(*table, c->orders);
}

// Themes 1 to 4 get their table without a catalogue check. A higher number needs a catalogue and
// grows the deque up to it, so asking for 6 first also creates an empty table 5.
std::vector<std::vector<int>>* Globals::productListOf(int theme) {
  if (theme < 1) return nullptr;
  auto n = static_cast<size_t>(theme);
  if (n > orderTables.size()) {
    if (!core::Catalogue::forTheme(theme)) return nullptr;
    orderTables.resize(n);
  }
  return &orderTables[n - 1];
}

// The pointer leads into the table itself, so building that theme again or calling reset() can
// leave it dangling; fetch it anew instead of keeping it.
const std::vector<int>* Globals::orderListFor(int theme, int level) {
  const auto* table = productListOf(theme);
  if (!table || level < 1 || level > static_cast<int>(table->size())) return nullptr;
  return &(*table)[static_cast<size_t>(level - 1)];
}

const std::vector<int>* Globals::currentOrderList() {
  // The rush menu is returned even when empty, so null only arises outside a rush.
  if (rushShift) return &rushMenu;
  return orderListFor(currentTheme, currentLavel);
}

void Globals::reset() {
  currentTheme = 1;
  currentLavel = 0;
  _maxUnlockedLevel = 0;
  maxAllowedLevel = 30;
  _totalGameCoin = 0;
  _totalGameGems = 0;
  customerPatience = 0;
  isSoundOn = true;
  prevSceneName.clear();
  prevDemand = 1000;
  rushShift = false;
  rushMenu.clear();
  // Each table is emptied but the deque keeps its size, because the four named references are
  // bound to its first entries.
  for (auto& table : orderTables) table.clear();
}

std::string Globals::dumpJson() {
  std::string o = "{";
  o += "\"currentTheme\": " + std::to_string(currentTheme);
  o += ", \"currentLavel\": " + std::to_string(currentLavel);
  o += ", \"_maxUnlockedLevel\": " + std::to_string(_maxUnlockedLevel);
  o += ", \"maxAllowedLevel\": " + std::to_string(maxAllowedLevel);
  o += ", \"_totalGameCoin\": " + jsonNumber(_totalGameCoin);
  o += ", \"_totalGameGems\": " + jsonNumber(_totalGameGems);
  o += ", \"customerPatience\": " + jsonNumber(customerPatience);
  o += std::string(", \"isSoundOn\": ") + (isSoundOn ? "true" : "false");
  o += ", \"prevSceneName\": " + engine::jsonQuote(prevSceneName);
  o += ", \"prevDemand\": " + std::to_string(prevDemand);
  o += std::string(", \"rushShift\": ") + (rushShift ? "true" : "false");
  for (size_t t = 1; t <= orderTables.size(); ++t) {
    const auto& table = orderTables[t - 1];
    o += ", \"Theme" + std::to_string(t) + "_ProductList\": [";
    for (size_t i = 0; i < table.size(); ++i) o += (i ? ", " : "") + jsonList(table[i]);
    o += "]";
  }
  // Level 0, the starting value, has no list and prints null.
  const auto* current = currentOrderList();
  o += ", \"currentOrderList\": " + (current ? jsonList(*current) : std::string("null"));
  return o + "}";
}
