#pragma once
// What the purchase panel asks of a station it refills: the station's purchase name (the third
// argument of ResetPanel), its counter, and adding bought items to it. Every stocked station
// implements it; the panel finds it on its `_source` by the purchase name, so no station is
// named here.

#include <string>

class StockCounter {
 public:
  virtual ~StockCounter() = default;
  // "ingredient", "tako", ...: the name the station opens the panel with.
  virtual const std::string& purchaseName() const = 0;
  // The counter the panel shows and adds to.
  virtual int stockCount() const = 0;
  // Adds `n` bought items and shows the new stock; false when the station takes none (nothing
  // is charged then).
  virtual bool addStock(int n) = 0;
  // Adds as many of `n` bought items as the station takes and says how many that was (0: none);
  // only those are charged. A station that takes all or none needs only addStock.
  virtual int addUpTo(int n) { return addStock(n) ? n : 0; }
};
