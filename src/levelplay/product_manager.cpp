/*
 * Gives a product's ingredient IDs, cut to their stated count, and checks that a product table
 * lists one theme's products in ID order.
 */
#include "levelplay/product_manager.h"

#include <algorithm>

#include "engine/loader.h"

std::vector<int> ProductManager::Ingredients() const {
  // Clamped at both ends: a count of 5 with 3 IDs gives 3, and a count of -1 gives none.
  size_t n = std::min(ingredientsIDs.size(), static_cast<size_t>(std::max(totalIngredients, 0)));
  return {ingredientsIDs.begin(), ingredientsIDs.begin() + static_cast<std::ptrdiff_t>(n)};
}

void checkProductTable(const std::vector<engine::Prefab>& table, int theme, const engine::DataNode& at,
                       engine::LoadContext& ctx) {
  for (size_t i = 0; i < table.size(); ++i) {
    const engine::Prefab& p = table[i];
    ProductManager* pm = p ? p->get<ProductManager>() : nullptr;
    const std::string entry = ctx.fieldPath + "[" + std::to_string(i) + "]";
    // The lines below dereference `pm`, so they rely on this call not returning.
    if (!pm) ctx.fail(at[i], entry, "a product table holds product objects (with a ProductManager)");
    if (theme == 0) theme = pm->theme;
    // IDs start at 1, so the entry at index 2 must be product 3.
    if (pm->theme != theme || pm->productId != static_cast<int>(i) + 1) {
      ctx.fail(at[i], entry,
               "entry " + std::to_string(i + 1) + " must be product " + std::to_string(i + 1) + " of theme " +
                   std::to_string(theme) + ", not " + pm->product);
    }
  }
}
