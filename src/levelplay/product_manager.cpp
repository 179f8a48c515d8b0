#include "levelplay/product_manager.h"

#include <algorithm>

std::vector<int> ProductManager::Ingredients() const {
  size_t n = std::min(ingredientsIDs.size(), static_cast<size_t>(std::max(totalIngredients, 0)));
  return {ingredientsIDs.begin(), ingredientsIDs.begin() + static_cast<std::ptrdiff_t>(n)};
}
