#pragma once
// The record of one product: what the customer pays, and the ingredient IDs it is built from.
// The record is the theme catalogue's: a product object names its entry
// (`ProductManager: {product: restaurant/VegBurger}`) and the loader fills the rest, so a price
// or a recipe is written in one place only.

#include <string>
#include <vector>

#include "core/catalogue.h"
#include "engine/object.h"
#include "engine/reflect.h"

class ProductManager : public engine::Component {
 public:
  std::string product;  // "catalogue/name"
  int price = 0;
  int totalIngredients = 0;         // how many of ingredientsIDs make up the product
  bool isSideRequest = false;       // handed straight to the customer rather than assembled on a plate
  std::vector<int> ingredientsIDs;  // 1-based ingredient IDs in assembly order
  // Where the record came from: the catalogue's theme and the product's ID in it.
  int theme = 0;
  int productId = 0;

  // The first totalIngredients IDs (all of them when the list is shorter).
  std::vector<int> Ingredients() const;

  static void reflect(engine::TypeBuilder<ProductManager>& t) {
    t.field("product", &ProductManager::product,
            [](ProductManager& self, const std::string& ref, const engine::DataNode& at, engine::LoadContext& ctx) {
              const core::Catalogue* owner = nullptr;
              const core::CatalogueProduct& p = core::Catalogue::productRef(ref, at, ctx, &owner);
              self.price = p.price;
              self.ingredientsIDs = p.ingredients;
              self.totalIngredients = static_cast<int>(p.ingredients.size());
              self.isSideRequest = p.sideRequest;
              self.theme = owner->theme;
              self.productId = p.id;
            });
  }
};

// Refuses a product table (entry i = product ID i + 1) whose entries are not the products of one
// catalogue in ID order; `theme` 0 takes the catalogue of the first entry.
void checkProductTable(const std::vector<engine::Prefab>& table, int theme, const engine::DataNode& at,
                       engine::LoadContext& ctx);
