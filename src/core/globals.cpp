/*
 * Keeps app-wide state in statics and turns a theme and level into that level's order list. The
 * builders copy a theme's orders from its catalogue into one of four tables; productListOf picks
 * the table, orderListFor indexes it, and currentOrderList passes in the theme and level being
 * played. A builder has to run before a lookup can find anything, because the tables start empty
 * and reset empties them again.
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
std::vector<std::vector<int>> Globals::Theme1_ProductList;
std::vector<std::vector<int>> Globals::Theme2_ProductList;
std::vector<std::vector<int>> Globals::Theme3_ProductList;
std::vector<std::vector<int>> Globals::Theme4_ProductList;

namespace {

using Table = std::vector<std::vector<int>>;

void append(Table& to, const Table& from) { to.insert(to.end(), from.begin(), from.end()); }

// Nine significant digits are enough to restore the same float when the text is read back, and %g
// drops trailing zeros, so 12.5 prints as 12.5.
std::string jsonNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// The separator goes before every entry but the first, so {3, 1} gives [3, 1] and an empty list
// gives [].
std::string jsonList(const std::vector<int>& l) {
  std::string o = "[";
  for (size_t i = 0; i < l.size(); ++i) o += (i ? ", " : "") + std::to_string(l[i]);
  return o + "]";
}

// The lists are the theme's catalogue's, one per level in level order.
void appendOrdersOf(int theme, Table& to) {
  // A theme without a catalogue leaves its table as it was, so a lookup in a table never filled
  // gives null.
  if (const core::Catalogue* c = core::Catalogue::forTheme(theme)) append(to, c->orders);
}

}  // namespace

void Globals::SetAllProduct() { appendOrdersOf(1, Theme1_ProductList); }
void Globals::SetAllProductTheme2() { appendOrdersOf(2, Theme2_ProductList); }
void Globals::SetAllProductTheme3() { appendOrdersOf(3, Theme3_ProductList); }
void Globals::SetAllProductTheme4() { appendOrdersOf(4, Theme4_ProductList); }

void Globals::SetAllProductOfTheme(int theme) {
  switch (theme) {
    case 1:
      SetAllProduct();
      break;
    case 2:
      SetAllProductTheme2();
      break;
    case 3:
      SetAllProductTheme3();
      break;
    case 4:
      SetAllProductTheme4();
      break;
    default:
      break;
  }
}

std::vector<std::vector<int>>* Globals::productListOf(int theme) {
  switch (theme) {
    case 1:
      return &Theme1_ProductList;
    case 2:
      return &Theme2_ProductList;
    case 3:
      return &Theme3_ProductList;
    case 4:
      return &Theme4_ProductList;
    default:
      return nullptr;
  }
}

const std::vector<int>* Globals::orderListFor(int theme, int level) {
  const auto* table = productListOf(theme);
  // Level 0, the starting value of currentLavel, is turned away here, which keeps the subtraction
  // below from wrapping to a huge index. With 30 lists, level 30 reads entry 29 and level 31 gives
  // null.
  if (!table || level < 1 || level > static_cast<int>(table->size())) return nullptr;
  // The pointer aims into the table itself: a later build or a reset can invalidate it, so fetch
  // it again afterwards.
  return &(*table)[static_cast<size_t>(level - 1)];
}

const std::vector<int>* Globals::currentOrderList() { return orderListFor(currentTheme, currentLavel); }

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
  // Emptied because the builders append: the next build then puts level 1 at entry 0 again instead
  // of behind old lists.
  Theme1_ProductList.clear();
  Theme2_ProductList.clear();
  Theme3_ProductList.clear();
  Theme4_ProductList.clear();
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
  // The names stand in theme order, since theme t takes entry t - 1; t stays within 1 to 4, so
  // productListOf never returns null in the loop.
  const char* names[] = {"Theme1_ProductList", "Theme2_ProductList", "Theme3_ProductList", "Theme4_ProductList"};
  for (int t = 1; t <= 4; ++t) {
    const auto& table = *productListOf(t);
    o += std::string(", \"") + names[t - 1] + "\": [";
    for (size_t i = 0; i < table.size(); ++i) o += (i ? ", " : "") + jsonList(table[i]);
    o += "]";
  }
  // Before a level is chosen or its table is built this is null and prints as null, which keeps it
  // distinct from a level whose list is empty.
  const auto* current = currentOrderList();
  o += ", \"currentOrderList\": " + (current ? jsonList(*current) : std::string("null"));
  return o + "}";
}
