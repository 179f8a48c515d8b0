#include "core/globals.h"

#include <cstdio>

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

// Levels 1 to 30. The last level mixes every dish the theme has taught, each twice, so from
// level 20 on every list holds at least two different products (two-product orders need it).
const Table kTheme1 = {
    {1, 1},
    {1, 1},
    {2, 2, 2},
    {1, 1, 2, 2},
    {12, 12, 12},
    {1, 1, 12, 12},
    {2, 2, 12, 12},
    {11, 11, 11, 11},
    {1, 1, 11, 11},
    {2, 11, 2, 11},
    {11, 11, 12, 12},
    {1, 2, 1, 2},
    {1, 2, 11, 1, 2, 11},
    {13, 13, 13, 13},
    {12, 12, 13, 13},
    {1, 1, 13, 13},
    {11, 11, 12, 12},
    {2, 2, 13, 13},
    {2, 2, 12, 12},
    {11, 11, 13, 13},
    {1, 12, 1, 12},
    {2, 12, 2, 12},
    {1, 12, 13, 1, 12, 13},
    {2, 11, 13, 2, 11, 13},
    {1, 13, 12, 1, 13, 12},
    {11, 12, 13, 11, 12, 13},
    {1, 12, 11, 1, 12, 11},
    {1, 12, 13, 1, 12, 13},
    {2, 11, 12, 2, 11, 12},
    {1, 2, 11, 12, 13, 1, 2, 11, 12, 13},
};

const Table kTheme2 = {
    {1, 1, 1},
    {1, 1, 2, 2},
    {2, 3, 2, 3},
    {1, 3, 1, 3},
    {4, 4, 4, 4},
    {1, 1, 4, 4},
    {2, 3, 4, 2, 3, 4},
    {5, 5, 5},
    {5, 6, 5, 6},
    {1, 1, 5, 5},
    {2, 4, 6, 2, 4, 6},
    {1, 3, 6, 1, 3, 6},
    {10, 10, 10},
    {8, 8, 6},
    {6, 6, 10, 10},
    {4, 4, 9, 9},
    {3, 3, 8, 8},
    {1, 2, 7, 1, 2, 7},
    {4, 5, 10, 4, 5, 10},
    {3, 6, 9, 3, 6, 9},
    {1, 7, 8, 1, 7, 8},
    {2, 5, 10, 2, 5, 10},
    {3, 4, 9, 3, 4, 9},
    {1, 6, 7, 1, 6, 7},
    {2, 8, 10, 2, 8, 10},
    {3, 5, 9, 3, 5, 9},
    {1, 4, 7, 1, 4, 7},
    {2, 6, 8, 2, 6, 8},
    {3, 5, 10, 3, 5, 10},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
};

const Table kTheme3 = {
    {1, 1},
    {1, 1, 1, 1},
    {2, 2, 2},
    {1, 2, 1, 2},
    {3, 3},
    {1, 3, 1, 3},
    {2, 3, 2, 3},
    {4, 4, 4},
    {1, 4, 1, 4},
    {2, 4, 2, 4},
    {4, 3, 4, 3},
    {1, 2, 3, 1, 2, 3},
    {2, 3, 4, 2, 3, 4},
    {5, 5, 5},
    {1, 2, 5, 1, 2, 5},
    {3, 4, 5, 3, 4, 5},
    {1, 2, 4, 1, 2, 4},
    {6, 6, 6},
    {3, 5, 6, 3, 5, 6},
    {1, 2, 6, 1, 2, 6},
    {3, 4, 5, 3, 4, 5},
    {1, 3, 6, 1, 3, 6},
    {2, 4, 5, 2, 4, 5},
    {1, 2, 3, 1, 2, 3},
    {4, 5, 6, 4, 5, 6},
    {2, 3, 4, 2, 3, 4},
    {1, 5, 6, 1, 5, 6},
    {1, 2, 4, 1, 2, 4},
    {2, 3, 6, 2, 3, 6},
    {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6},
};

const Table kTheme4 = {
    {5, 5, 5},
    {5, 5, 8, 8},
    {1, 2, 3, 7, 8},
    {5, 7, 9},
    {2, 3, 4, 5, 8},
    {7, 8, 9},
    {3, 4, 5, 9},
    {5, 7, 8},
    {1, 2, 8, 9},
    {6, 6, 6},
    {6, 7},
    {1, 3, 6, 9},
    {2, 4, 5, 7, 8},
    {6, 7, 9},
    {1, 2, 3, 5, 9},
    {2, 3, 4, 6, 7, 8},
    {5, 6, 8, 9},
    {1, 3, 4, 6, 7},
    {5, 7, 8, 9},
    {1, 2, 3, 4, 5, 6},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6},
};

void append(Table& to, const Table& from) { to.insert(to.end(), from.begin(), from.end()); }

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

void Globals::SetAllProduct() { append(Theme1_ProductList, kTheme1); }
void Globals::SetAllProductTheme2() { append(Theme2_ProductList, kTheme2); }
void Globals::SetAllProductTheme3() { append(Theme3_ProductList, kTheme3); }
void Globals::SetAllProductTheme4() { append(Theme4_ProductList, kTheme4); }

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
  if (!table || level < 1 || level > static_cast<int>(table->size())) return nullptr;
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
  const char* names[] = {"Theme1_ProductList", "Theme2_ProductList", "Theme3_ProductList", "Theme4_ProductList"};
  for (int t = 1; t <= 4; ++t) {
    const auto& table = *productListOf(t);
    o += std::string(", \"") + names[t - 1] + "\": [";
    for (size_t i = 0; i < table.size(); ++i) o += (i ? ", " : "") + jsonList(table[i]);
    o += "]";
  }
  const auto* current = currentOrderList();
  o += ", \"currentOrderList\": " + (current ? jsonList(*current) : std::string("null"));
  return o + "}";
}
