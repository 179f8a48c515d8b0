#pragma once
// What a theme is, as data: its ingredients and products, how a customer matches a plate, the
// dish an empty plate starts, the order lists of its levels, its tutorial levels and its served
// counters. One file per theme, assets/catalogue/NAME.yaml; assets/catalogue/themes.yaml lists
// them in the order of the theme numbers. Everything is read strictly: a name that is not in the
// file is an error with the file, the line and the field, never a zero.
//
// Data elsewhere points into a catalogue by "catalogue/name": a product object's record
// (`ProductManager: {product: restaurant/VegBurger}`), the ingredient IDs a plate compares
// (`{product: restaurant/VegBurger}`).

#include <map>
#include <string>
#include <vector>

#include "engine/reflect.h"

namespace core {

// How a customer compares a plate's ingredient IDs with an order entry of the same length.
enum class PlateMatch {
  InOrder,   // every position holds the same ID
  AnyOrder,  // every delivered ID occurs in the entry
  ByCount,   // the length alone decides
};

struct CatalogueProduct {
  int id = 0;  // 1-based within the theme
  std::string name;
  int price = 0;
  std::vector<int> ingredients;  // ingredient IDs in assembly order
  bool sideRequest = false;      // handed straight to the customer
};

// What an empty plate starts to make when a given ingredient is put on it first, and which
// ingredients it then takes (every ingredient of the products listed; none listed: any).
struct CatalogueDish {
  std::string name;  // the plate's itemToMake ("burger", ...)
  int startsWith = 0;
  std::vector<int> takes;
  bool takesAnything = true;
};

struct TutorialRow {
  int theme = 0;
  int level = 0;
  std::string flagKey;     // written once the tutorial product is served
  std::string messageKey;  // the character's message
  std::string handItem;    // the hand's itemName
  std::string handMethod;  // the hand's tutorial method
};

class Catalogue {
 public:
  std::string name;  // the file's name: "restaurant"
  int theme = 0;     // its number: position in themes.yaml
  std::string file;  // for messages
  PlateMatch plateMatch = PlateMatch::InOrder;
  std::vector<std::string> ingredients;    // entry i = ingredient ID i + 1
  std::vector<CatalogueProduct> products;  // entry i = product ID i + 1
  std::vector<CatalogueDish> dishes;
  std::vector<std::vector<int>> orders;  // entry n - 1 = the product IDs of level n
  std::vector<TutorialRow> tutorials;
  std::map<std::string, std::vector<std::string>> servedCounters;  // key -> product object names

  int ingredientId(const std::string& ingredientName) const;  // 0 when unknown
  const CatalogueProduct* product(const std::string& productName) const;
  const CatalogueProduct* product(int id) const;
  const TutorialRow* tutorial(int level) const;
  const CatalogueDish* dishStartedBy(int ingredientId) const;
  const CatalogueDish* dish(const std::string& dishName) const;
  // Whether `delivered` (a plate's IDs) fulfils an order entry whose product is `wanted`.
  bool matches(const std::vector<int>& wanted, const std::vector<int>& delivered) const;

  // Reads one catalogue; throws engine::LoadError naming `file`, the line and the field.
  static Catalogue parse(const std::string& yamlText, const std::string& file, const std::string& name, int theme);

  // The catalogues of the running engine's asset folder (else of fallbackAssetsDir), read at the
  // first use and kept. A broken file throws engine::LoadError.
  static const std::vector<Catalogue>& all();
  static const Catalogue* forTheme(int theme);          // null for a number without a catalogue
  static const Catalogue* named(const std::string& n);  // null for an unknown name
  // The served counter a product object of this name counts under, over every catalogue;
  // empty when none.
  static std::string servedCounterFor(const std::string& objectName);
  // A reference "catalogue/product" in data: the product, or ctx.fail at `at`.
  static const CatalogueProduct& productRef(const std::string& ref, const engine::DataNode& at,
                                            engine::LoadContext& ctx, const Catalogue** owner = nullptr);
  // A reference "catalogue/ingredient" in data: the ingredient's ID, or ctx.fail at `at`.
  static int ingredientRef(const std::string& ref, const engine::DataNode& at, engine::LoadContext& ctx);
  static const Catalogue& catalogueRef(const std::string& name, const engine::DataNode& at, engine::LoadContext& ctx);

  // Where the catalogues are read from when no engine runs (unit tests of the tables).
  static const char* fallbackAssetsDir;
};

// Ingredient IDs that data gives as a catalogue product's (`{product: restaurant/VegBurger}`), or
// as a list of ingredients by name (`[restaurant/TakoShell]`) or number.
struct IngredientIds : std::vector<int> {
  using std::vector<int>::vector;
};

}  // namespace core

namespace engine {
template <>
struct FieldCodec<core::IngredientIds> {
  static void decode(const engine::DataNode& n, core::IngredientIds& out, LoadContext& ctx);
};
}  // namespace engine
