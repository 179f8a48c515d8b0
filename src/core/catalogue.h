#pragma once
// What a theme is, as data: its scenes and display name (assets/catalogue/themes.yaml), its
// ingredients and products, how a customer matches a plate, the dish an empty plate starts, the
// order lists of its levels, its tutorial levels, its served counters and the rules its kitchen
// plays by (how customers walk in, what their bubbles show, how dispensers are set out). One
// catalogue file per theme, assets/catalogue/NAME.yaml; themes.yaml lists them in the order of
// the theme numbers. Everything is read strictly: a name that is not in the file is an error with
// the file, the line and the field, never a zero. Code that differs by theme reads the record of
// the theme being played (Catalogue::current()) instead of testing the theme's number.
//
// Data elsewhere points into a catalogue by "catalogue/name": a product object's record
// (`ProductManager: {product: restaurant/VegBurger}`), the ingredient IDs a plate compares
// (`{product: restaurant/VegBurger}`).

#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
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
  std::string handMethod;  // the name of the hand's tutorial (its steps are the play scene's data)
};

// The theme's screens: where its levels are chosen and played.
struct ThemeScenes {
  std::string nameKey;  // text key of its display name
  std::string map;      // its level map
  std::string play;     // its play scene
  std::string intro;    // shown once before the first level ever played (the saved "showindicator")
  std::string rush;     // the endless rush, opened once the last level is won (empty: none)
};

// A round of the rush: what customers order while it lasts. A rush of one round orders from one
// menu all shift long; with more, the rounds follow each other in turn, over and over.
struct RushRound {
  float seconds = 0;      // how long it lasts (a rush of one round: for ever)
  std::vector<int> menu;  // product IDs; a repeat is drawn more often
};

// How an order bubble shows a product picture: at a scale of its own, or at the template's
// scale times a factor, optionally moved to a local position.
struct BubbleLook {
  bool ownScale = false;
  engine::Vec3 scale{1, 1, 1};
  float templateFactor = 1;
  bool moved = false;
  engine::Vec3 position;
};

// How the ingredient manager sets the theme's dispensers out, and what they hand over.
enum class DispenserPlacing {
  FirstNeed,  // in the order the level's products first need them
  Ascending,  // in ascending ingredient ID
  InScene,    // the scene stands its stations itself; the manager places none
};
enum class RawItemTable {
  Items,      // the dispenser's ingredientsArray
  HomeItems,  // its ingredientsArrayHomeTheme
  None,
};
// What a plate shows once its pieces make a finished dish.
enum class PlateLook {
  None,
  Burgers,   // the burger pictures for the three burgers' recipes
  Sandwich,  // the sandwich picture when the pieces are the sandwich's
};

class Catalogue {
 public:
  static constexpr int kLevels = 30;  // every theme's levels, each with its order list

  std::string name;  // the file's name: "restaurant"
  int theme = 0;     // its number: position in themes.yaml
  std::string file;  // for messages: the path read
  ThemeScenes scenes;
  PlateMatch plateMatch = PlateMatch::InOrder;
  PlateLook plateLook = PlateLook::None;
  float walkInHeight = 2.0f;               // the height customers walk in at
  bool handedOverUsesWaste = true;         // a product handed over counts one off the waste counter
  BubbleLook plateBubble, handedBubble;    // order pictures of plate products / handed-over ones
  std::map<int, std::string> bubbleMarks;  // product ID -> the veg mark's sprite field ("green", "red")
  std::string tutorialPlatePrefix;         // a tutorial hides the plates named so + n ...
  int tutorialPlateKeep = 0;               // ... but this one
  DispenserPlacing dispensers = DispenserPlacing::FirstNeed;
  RawItemTable rawItems = RawItemTable::Items;
  bool emptyStockHint = false;           // an empty dispenser points at the purchase panel once a level
  std::vector<std::string> ingredients;  // entry i = ingredient ID i + 1
  // Entry i: the sprite that shows ingredient ID i + 1 where a refused plate says what is
  // missing ("" for none); pictureLines: where each is written, for the check against the art.
  std::vector<std::string> ingredientPictures;
  std::vector<int> ingredientPictureLines;
  std::vector<CatalogueProduct> products;  // entry i = product ID i + 1
  std::vector<CatalogueDish> dishes;
  std::vector<std::vector<int>> orders;  // entry n - 1 = the product IDs of level n
  std::vector<TutorialRow> tutorials;
  std::vector<RushRound> rushRounds;  // the rush's rounds, in turn (none: the theme has no rush)
  std::map<std::string, std::vector<std::string>> servedCounters;  // key -> product (object) names
  std::map<std::string, int> servedCounterLines;                   // product name -> its line there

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
  // Reads the list of themes (themes.yaml): each entry's catalogue name and scenes, in order.
  static std::vector<std::pair<std::string, ThemeScenes>> parseIndex(const std::string& yamlText,
                                                                     const std::string& file);

  // Whether winning its last level unlocks another theme (a theme follows it in themes.yaml).
  bool unlocksNext() const;

  // The catalogues of the running engine's asset folder (else of fallbackAssetsDir), read at the
  // first use and kept. A broken file throws engine::LoadError.
  static const std::vector<Catalogue>& all();
  static const Catalogue* forTheme(int theme);  // null for a number without a catalogue
  static const Catalogue* current();            // the theme being played (Globals::currentTheme)
  // The theme whose play scene (or rush scene) this is; null for any other scene.
  static const Catalogue* playing(const std::string& playScene);
  // The theme whose rush scene this is; null for any other scene.
  static const Catalogue* rushOf(const std::string& scene);
  // The products two rounds of the rush both order, in the first one's order: what customers
  // order while the kitchen changes from one round to the next.
  static std::vector<int> sharedMenu(const RushRound& a, const RushRound& b);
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

// Of a component's tables named by theme number (its first, then theme 2's, and so on), the one of
// `theme`; a theme past the named ones reads the first.
template <typename T, size_t N>
T* tableOfTheme(T* const (&tables)[N], int theme) {
  return theme >= 1 && theme <= static_cast<int>(N) ? tables[theme - 1] : tables[0];
}

// Ingredient IDs that data gives as a catalogue product's (`{product: restaurant/VegBurger}`), or
// as a list of ingredients by name (`[restaurant/TakoShell]`) or number.
struct IngredientIds : std::vector<int> {
  using std::vector<int>::vector;
};

// A product's number as a station's data gives it: by its catalogue name ("bakery/Cake", checked
// when the template is read), never by a bare number that nothing checks.
struct ProductNumber {
  int id = 0;
  int theme = 0;  // the number of the catalogue it is of (0: not read from data)
  ProductNumber() = default;
  ProductNumber(int v) : id(v) {}  // NOLINT: code hands numbers around as ints
  operator int() const { return id; }
};

// Whether the level being played asks for one of `products`: the current theme's menu, the order
// list its customers draw from (Globals::currentOrderList()), names one of them. A station that
// stands only where it is needed asks this, as the ingredient manager sets out the dispensers the
// same menu needs.
bool menuAsksFor(const std::vector<ProductNumber>& products);
// The same for a given menu of the current theme (product IDs).
bool menuAsksFor(const std::vector<int>& menu, const std::vector<ProductNumber>& products);
// A station that stands only where the menu asks for what it serves: a shift whose menu changes
// as it goes (the rush's rounds) stands it or puts it away again (RushShift).
class MenuStation {
 public:
  virtual ~MenuStation() = default;
  virtual const std::vector<ProductNumber>& servedProducts() const = 0;
};
// An ingredient's number given the same way ("home/PizzaBase"): what an item writes on a plate.
struct IngredientNumber {
  int id = 0;
  IngredientNumber() = default;
  IngredientNumber(int v) : id(v) {}  // NOLINT
  operator int() const { return id; }
};

}  // namespace core

namespace engine {
template <>
struct FieldCodec<core::IngredientIds> {
  static void decode(const engine::DataNode& n, core::IngredientIds& out, LoadContext& ctx);
};
template <>
struct FieldCodec<core::ProductNumber> {
  static void decode(const engine::DataNode& n, core::ProductNumber& out, LoadContext& ctx);
};
template <>
struct FieldCodec<core::IngredientNumber> {
  static void decode(const engine::DataNode& n, core::IngredientNumber& out, LoadContext& ctx);
};
}  // namespace engine
