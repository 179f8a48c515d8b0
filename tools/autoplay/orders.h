#pragma once
// What the customers wait for, as a player reads it off their bubbles: every order entry not
// yet served of every customer able to take a delivery, with the product's ingredient IDs (none
// for a side request), the customer's patience left and the product's ID.

#include <vector>

class CustomerController;

namespace autoplay {

struct OrderEntry {
  CustomerController* customer;
  int entry;
  std::vector<int> recipe;
  float patience;
  int product;  // the product's 1-based ID
};

std::vector<OrderEntry> openOrderEntries();

}  // namespace autoplay
