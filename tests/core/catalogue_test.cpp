// The theme catalogues: what the game reads from them, and how strictly they are read.
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/harness.h"
#include "engine/loader.h"
#include "levelplay/ingredient_manager.h"
#include "levelplay/plate_controller.h"
#include "levelplay/product_manager.h"

using core::Catalogue;

namespace {

// Themes are numbered from 1, so theme 1 reads names[0]. The loops then look up each product ID in
// every level's order list through the same catalogue, so an order for a product its own theme
// lacks fails here with the catalogue's name and the ID.
TEST(Catalogue, EveryThemeHasOneWithThirtyLevels) {
  const char* names[] = {"restaurant", "sea_beach", "home", "bakery"};
  ASSERT_EQ(Catalogue::all().size(), 4u);
  for (int theme = 1; theme <= 4; ++theme) {
    const Catalogue* c = Catalogue::forTheme(theme);
    // The assertion ends the test on a null catalogue, because the lines after it dereference the
    // pointer.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, names[theme - 1]);
    EXPECT_EQ(c->theme, theme);
    EXPECT_EQ(c->orders.size(), 30u) << c->name;
    for (const auto& level : c->orders) {
      for (int id : level) EXPECT_NE(c->product(id), nullptr) << c->name << ": product " << id;
    }
  }
  // A theme number past the last one gives null instead of an error, so callers can test the
  // pointer.
  EXPECT_EQ(Catalogue::forTheme(5), nullptr);
}

// The restaurant's records, as the customers pay for them and the plates collect them.
TEST(Catalogue, RestaurantProductsAndIngredients) {
  const Catalogue& c = *Catalogue::named("restaurant");
  struct Case {
    int id;
    const char* name;
    int price;
    // The order matters, because the restaurant's plates match in order. Coffee has an empty list
    // and is the one side request among these cases.
    std::vector<int> ingredients;
    bool side;
  } cases[] = {
      {1, "VegBurger", 40, {1, 2, 7, 14, 8}, false},
      {2, "ChickenBurger", 45, {1, 3, 7, 14, 8}, false},
      {4, "HotDog", 30, {5, 6, 15}, false},
      {5, "Coffee", 12, {}, true},
      {11, "PaneerTikka", 35, {11, 9}, false},
      {12, "ChickenLeg", 38, {10, 9}, false},
      {13, "Tako", 50, {12, 13}, false},
  };
  for (const auto& k : cases) {
    // The lookup goes by name and the ID is checked afterwards, which ties both keys of a record
    // together.
    const core::CatalogueProduct* p = c.product(k.name);
    ASSERT_NE(p, nullptr) << k.name;
    EXPECT_EQ(p->id, k.id) << k.name;
    EXPECT_EQ(p->price, k.price) << k.name;
    EXPECT_EQ(p->ingredients, k.ingredients) << k.name;
    EXPECT_EQ(p->sideRequest, k.side) << k.name;
  }
  EXPECT_EQ(c.ingredientId("BottomBun"), 1);
  EXPECT_EQ(c.ingredientId("Sauce"), 15);
  // An unknown name gives 0, which is free to mean "none" because the loader numbers ingredients
  // from 1.
  EXPECT_EQ(c.ingredientId("Unicorn"), 0);
  // A bottom bun starts a burger, which takes every burger ingredient and nothing else.
  const core::CatalogueDish* burger = c.dishStartedBy(1);
  ASSERT_NE(burger, nullptr);
  EXPECT_EQ(burger->name, "burger");
  // Comparing as sets leaves the order of takes open. VegBurger gives 1, 2, 7, 8 and 14,
  // ChickenBurger adds 3, and 4 comes from neither of them.
  EXPECT_EQ(std::set<int>(burger->takes.begin(), burger->takes.end()), (std::set<int>{1, 2, 3, 4, 7, 8, 14}));
  // Ingredient 14 goes into a burger but starts no dish, so the lookup gives null even though the
  // burger takes it.
  EXPECT_EQ(c.dishStartedBy(14), nullptr);
}

// The plate rule each theme names.
TEST(Catalogue, PlateMatchRules) {
  struct Case {
    int theme;
    std::vector<int> wanted, delivered;
    bool match;
  } cases[] = {
      {1, {1, 2, 7, 14, 8}, {1, 2, 7, 14, 8}, true},
      {1, {1, 2, 7, 14, 8}, {1, 7, 2, 14, 8}, false},  // the restaurant stacks in order
      {1, {1, 2, 7, 14, 8}, {1, 2, 7, 14}, false},
      {2, {1, 6, 8}, {8, 1, 6}, true},  // the beach takes any order
      {2, {1, 6, 8}, {8, 1, 7}, false},
      {3, {8, 9}, {9, 8}, false},
      {4, {1}, {7}, true},  // the bakery counts pieces
      {4, {1}, {1, 1}, false},
  };
  // The loop variable has to be a reference: &k - cases is the case's index only while k lies
  // inside the array. In the bakery pair {1} and {7} both sides hold one piece and match, while
  // {1} against {1, 1} is one piece against two.
  for (const auto& k : cases) {
    EXPECT_EQ(Catalogue::forTheme(k.theme)->matches(k.wanted, k.delivered), k.match)
        << "theme " << k.theme << " case " << (&k - cases);
  }
}

// A product object's record is the catalogue's entry it names.
TEST(Catalogue, ProductObjectsTakeTheirRecordFromIt) {
  game::Harness h;
  engine::Prefab p = h.engine().loader().prefab("products/ChickenLeg");
  ProductManager* pm = p->get<ProductManager>();
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(pm->price, 38);
  // The count agrees with the length of the ingredient list, here the two entries 10 and 9.
  EXPECT_EQ(pm->totalIngredients, 2);
  EXPECT_EQ(pm->ingredientsIDs, (std::vector<int>{10, 9}));
  EXPECT_FALSE(pm->isSideRequest);
  EXPECT_EQ(pm->theme, 1);
  EXPECT_EQ(pm->productId, 12);
  // The plates compare the catalogue's burgers.
  engine::Prefab plates = h.engine().loader().prefab("RestaurantPlates");
  // The controller sits on the child serverPlate_1 of the prefab's prototype, so the child has to
  // be found before its component can be read.
  auto* plate = plates->prototype->findChild("serverPlate_1")->getComponent<PlateController>();
  EXPECT_EQ(plate->chickenBurgerIngrIds, (std::vector<int>{1, 3, 7, 14, 8}));
}

// Data that names something the catalogues lack is refused where it names it.
TEST(Catalogue, SceneDataNamingAnUnknownEntryIsRefused) {
  struct Case {
    const char* component;
    const char* needle;
  } cases[] = {
      {"ProductManager: {product: restaurant/Unicorn}", "no product named 'Unicorn'"},
      {"ProductManager: {product: circus/VegBurger}", "no catalogue named 'circus'"},
      {"ProductManager: {product: VegBurger}", "expected catalogue/product"},
      {"PlateController: {vegBurgerIngrIds: {product: restaurant/Pizza}}", "no product named 'Pizza'"},
      // A product table must list its theme's products in ID order.
      {"IngredientManager: {Theme_1_Product: [{prefab: products/ChickenBurger}]}", "must be product 1 of theme 1"},
      {"IngredientManager: {Theme_2_Product: [{prefab: products/VegBurger}]}", "must be product 1 of theme 2"},
  };
  // Each case loads into a harness of its own, so nothing from a refused load can reach the next
  // one.
  for (const auto& k : cases) {
    game::Harness h;
    try {
      h.engine().loader().loadText(
          "T", std::string("objects:\n  - name: Thing\n    components:\n      ") + k.component + "\n", "T.yaml");
      // Reached only when the load did not throw. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "accepted: " << k.component;
    } catch (const engine::LoadError& e) {
      EXPECT_EQ(e.file(), "T.yaml") << e.what();
      EXPECT_EQ(e.line(), 4) << e.what();
      // Only a fragment of the message is compared, so the wording around it may change, but the
      // offending name or rule has to stay in it.
      EXPECT_NE(std::string(e.what()).find(k.needle), std::string::npos) << e.what();
    }
  }
}

// A small valid catalogue of its 30 levels; each case breaks one line of it.
std::string thirtyLevels() {
  // Level 1 gets a list unlike the others, so that a case can find and break it by its text alone.
  // Levels 2 to 30 share one line with two different products, which also meets the rule for level
  // 20 and later.
  std::string s = "orders:\n  - [Burger, Burger]\n";
  for (int level = 2; level <= 30; ++level) s += "  - [Burger, Cola]\n";
  return s;
}
const std::string kGood = R"(plateMatch: inOrder
ingredients:
  - {id: 1, name: Bun}
  - {id: 2, name: Patty}
products:
  - {id: 1, name: Burger, price: 40, ingredients: [Bun, Patty]}
  - {id: 2, name: Cola, price: 10, sideRequest: true}
dishes:
  - {name: burger, startsWith: Bun, takes: [Burger]}
tutorials:
  - {level: 1, hand: burger, method: BurgerTutorial, message: GameScene.Burger, flag: firstburger}
servedCounters:
  burgerserved: [Burger]
)" + thirtyLevels();

// Changes the first occurrence only, in a copy, so kGood stays whole for the other cases. A text
// that is not found counts as a failure, which keeps a mistyped case from passing for a broken
// catalogue.
std::string replaced(const std::string& from, const std::string& to) {
  std::string s = kGood;
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return s.replace(at, from.size(), to);
}

TEST(Catalogue, TheLoaderIsStrict) {
  // The unbroken text has to parse first. Otherwise a refusal below could come from kGood itself
  // and not from the one line a case changes.
  Catalogue good = Catalogue::parse(kGood, "good.yaml", "good", 7);
  // The file names its ingredients and the parsed record holds their IDs: Bun and Patty become 1
  // and 2.
  EXPECT_EQ(good.product("Burger")->ingredients, (std::vector<int>{1, 2}));
  ASSERT_EQ(good.orders.size(), 30u);
  // The orders are indexed from 0, so level 1 is orders[0], while tutorial() below takes the level
  // number itself.
  EXPECT_EQ(good.orders[0], (std::vector<int>{1, 1}));
  EXPECT_EQ(good.tutorial(1)->handMethod, "BurgerTutorial");

  struct Case {
    std::string yaml;
    int line;
    // The path to the refused value, with indexes from 0. In "orders[0] (level 1)[1]" the last
    // index is the second product of level 1's list.
    const char* field;
    const char* needle;
  } cases[] = {
      {replaced("plateMatch: inOrder", "plateMatch: sorted"), 1, "plateMatch", "unknown rule 'sorted'"},
      {replaced("{id: 2, name: Patty}", "{id: 3, name: Patty}"), 4, "ingredients[1].id", "expected 2"},
      {replaced("{id: 2, name: Patty}", "{id: 2, name: Bun}"), 4, "ingredients[1].name", "named twice"},
      {replaced("[Bun, Patty]", "[Bun, Cheese]"), 6, "products[0].ingredients[1]", "no ingredient named 'Cheese'"},
      {replaced("price: 40", "price: forty"), 6, "products[0].price", "expected a whole number"},
      {replaced("price: 40", "price: 40, colour: red"), 6, "products[0].colour", "unknown key"},
      {replaced("name: Cola, price: 10", "name: Cola"), 7, "products[1].price", "missing"},
      {replaced("sideRequest: true", "sideRequest: yes"), 7, "products[1].sideRequest", "expected true or false"},
      {replaced("takes: [Burger]", "takes: [Fries]"), 9, "dishes[0].takes[0]", "no product named 'Fries'"},
      {replaced("startsWith: Bun", "startsWith: Patty, startsWith: Bun"), 9, "dishes[0].startsWith", "given twice"},
      {replaced("[Burger, Burger]", "[Burger, Burgr]"), 15, "orders[0] (level 1)[1]", "no product named 'Burgr'"},
      {replaced("[Burger, Burger]", "[]"), 15, "orders[0] (level 1)", "at least one product"},
      {replaced("  - [Burger, Burger]\n", ""), 15, "orders", "29 order lists for 30 levels"},
      {replaced("  - [Burger, Burger]\n", "  - [Burger, Burger]\n  - [Cola]\n"), 45, "orders[30]",
       "one order list more than the 30 levels"},
      {replaced("{level: 1, hand", "{level: 31, hand"), 11, "tutorials[0].level", "no such level"},
      {replaced(", flag: firstburger", ""), 11, "tutorials[0].flag", "missing"},
      {replaced("burgerserved: [Burger]", "burgerserved: [Burger, Burger]"), 13, "servedCounters.burgerserved[1]",
       "counted under another key"},
      {replaced("burgerserved: [Burger]", "burgerserved: [Buger]"), 13, "servedCounters.burgerserved[0]",
       "no product named 'Buger'"},
      {replaced("orders:", "order:"), 14, "order", "unknown key"},
      // The kitchen's rules.
      {replaced("plateMatch: inOrder", "plateMatch: inOrder\ncustomers: {walkInHeight: high}"), 2,
       "customers.walkInHeight", "expected a number"},
      {replaced("plateMatch: inOrder", "plateMatch: inOrder\nplateLook: pizza"), 2, "plateLook",
       "unknown value 'pizza'"},
      {replaced("plateMatch: inOrder", "plateMatch: inOrder\ndispensers: {placing: sideways}"), 2, "dispensers.placing",
       "unknown value 'sideways'"},
      {replaced("plateMatch: inOrder", "plateMatch: inOrder\ntutorialPlate: {prefix: plate_}"), 2, "tutorialPlate.keep",
       "missing"},
      {replaced("dishes:", "bubble:\n  plate: {scale: [1, 2]}\ndishes:"), 9, "bubble.plate.scale",
       "expected [x, y, z]"},
      {replaced("dishes:", "bubble:\n  plate: {scale: [1, 1, 1], templateScale: 2}\ndishes:"), 9, "bubble.plate",
       "not both"},
      {replaced("dishes:", "bubble:\n  marks: {Fries: green}\ndishes:"), 9, "bubble.marks.Fries",
       "no product named 'Fries'"},
      {replaced("dishes:", "bubble:\n  marks: {Burger: blue}\ndishes:"), 9, "bubble.marks.Burger",
       "unknown value 'blue'"},
  };
  for (const auto& k : cases) {
    try {
      // Each error must carry the file name given here, the line, the field path and the reason,
      // so that whoever edits a catalogue is led to the exact entry.
      Catalogue::parse(k.yaml, "broken.yaml", "broken", 1);
      ADD_FAILURE() << "accepted:\n" << k.yaml;
    } catch (const engine::LoadError& e) {
      EXPECT_EQ(e.file(), "broken.yaml") << e.what();
      EXPECT_EQ(e.line(), k.line) << e.what();
      EXPECT_EQ(e.field(), k.field) << e.what();
      EXPECT_NE(std::string(e.what()).find(k.needle), std::string::npos) << e.what();
    }
  }
}

// The list of themes: each entry its catalogue and its scenes, no play scene for two themes.
TEST(Catalogue, TheListOfThemesIsStrict) {
  // The result keeps the order of the list: each element pairs a catalogue's name with its scenes.
  auto themes = Catalogue::parseIndex(
      "- {catalogue: a, name: ThemeName.A, map: AMap, play: APlay, intro: AIntro}\n"
      "- {catalogue: b, name: ThemeName.B, map: BMap, play: BPlay}\n",
      "themes.yaml");
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_EQ(themes[0].first, "a");
  EXPECT_EQ(themes[0].second.intro, "AIntro");
  EXPECT_EQ(themes[1].second.play, "BPlay");
  // The second entry gives no intro, which is allowed and leaves the field empty. A missing play
  // is refused, as the first case below shows.
  EXPECT_EQ(themes[1].second.intro, "");

  struct Case {
    const char* yaml;
    int line;
    const char* field;
    const char* needle;
  } cases[] = {
      {"- {catalogue: a, name: N, map: M}\n", 1, "themes[0].play", "missing"},
      {"- {catalogue: a, name: N, map: M, play: P}\n- {catalogue: b, name: N, map: M2, play: P}\n", 2, "themes[1].play",
       "plays another theme"},
      {"- {catalogue: a, name: N, map: M, play: P}\n- {catalogue: a, name: N, map: M2, play: Q}\n", 2,
       "themes[1].catalogue", "listed twice"},
      {"- {catalogue: ../a, name: N, map: M, play: P}\n", 1, "themes[0].catalogue", "lower-case letters"},
      {"- {catalogue: a, name: N, map: M, play: P, colour: red}\n", 1, "themes[0].colour", "unknown key"},
  };
  for (const auto& k : cases) {
    try {
      Catalogue::parseIndex(k.yaml, "themes.yaml");
      ADD_FAILURE() << "accepted:\n" << k.yaml;
    } catch (const engine::LoadError& e) {
      EXPECT_EQ(e.line(), k.line) << e.what();
      EXPECT_EQ(e.field(), k.field) << e.what();
      EXPECT_NE(std::string(e.what()).find(k.needle), std::string::npos) << e.what();
    }
  }
}

// From level 20 on customers may order two products, so a list needs two different ones.
TEST(Catalogue, LateLevelsNeedTwoProducts) {
  std::string yaml = kGood;
  // Only the length of this text is used, to cut out exactly one line. Levels 2 to 30 read the
  // same, so replaced() would change level 2 instead of level 20.
  std::string level20 = "  - [Burger, Cola]\n";
  size_t at = yaml.find("orders:\n");
  // Each search starts one character past the last hit, so the first pass finds level 1's list and
  // the twentieth stops at the start of level 20's.
  for (int level = 1; level <= 20; ++level) at = yaml.find("  - [", at + 1);
  yaml.replace(at, level20.size(), "  - [Burger, Burger]\n");
  try {
    Catalogue::parse(yaml, "late.yaml", "late", 1);
    ADD_FAILURE() << "accepted a level 20 of one product";
  } catch (const engine::LoadError& e) {
    // Level 20 is index 19. Its list has two entries but a single product, which is refused here
    // although the same list is accepted for level 1.
    EXPECT_EQ(e.field(), "orders[19] (level 20)") << e.what();
    EXPECT_NE(std::string(e.what()).find("two different products"), std::string::npos) << e.what();
  }
}

}  // namespace
