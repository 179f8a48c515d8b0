#pragma once
// The record of one product: what the customer pays, and the ingredient IDs it is built from.

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"

class ProductManager : public engine::Component {
 public:
  int price = 0;
  int totalIngredients = 0;         // how many of ingredientsIDs make up the product
  bool isSideRequest = false;       // handed straight to the customer rather than assembled on a plate
  std::vector<int> ingredientsIDs;  // 1-based ingredient IDs in assembly order

  // The first totalIngredients IDs (all of them when the list is shorter).
  std::vector<int> Ingredients() const;

  static void reflect(engine::TypeBuilder<ProductManager>& t) {
    t.field("price", &ProductManager::price, engine::notNegative("coins"))
        .field("totalIngredients", &ProductManager::totalIngredients, engine::notNegative("ingredients"))
        .field("isSideRequest", &ProductManager::isSideRequest)
        .field("ingredientsIDs", &ProductManager::ingredientsIDs, engine::notNegative("ingredient numbers"));
  }
};
