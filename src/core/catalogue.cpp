/*
 * Loads the YAML catalogue of each theme, checks it and answers lookups by number, name or scene.
 * Catalogue::all() drives the loading: parseIndex reads the list of themes, parse reads one file
 * per theme, and checks that need several catalogues or the art run over the finished set before
 * it is cached for its assets root. The static lookups go through all(), so the first one may read
 * files and throw LoadError. Themes, products and ingredients are numbered by position from 1; 0
 * or nullptr means not found. The field codecs at the end turn 'catalogue/name' references into
 * these numbers.
 */
#include "core/catalogue.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "core/globals.h"
#include "engine/assets.h"
#include "engine/engine.h"

namespace core {

// Used by all() only while no engine is current; a null pointer here falls back to "assets" as
// well.
const char* Catalogue::fallbackAssetsDir = "assets";

namespace {

using engine::LoadError;

int lineOf(const YAML::Node& n) { return n.Mark().line + 1; }

// One file being read: where errors point.
struct Reader {
  // Put into each LoadError the reader throws, so a message leads to the file as well as the line.
  std::string file;

  // Being [[noreturn]], it can end a function that returns a value, as in choice and flag, and
  // code after a failed check may rely on the check having held.
  [[noreturn]] void fail(const YAML::Node& at, const std::string& field, const std::string& msg) const {
    throw LoadError(file, lineOf(at), field, msg);
  }

  // A map's entries, each key once, every key one of `allowed`; `required` must be there.
  std::map<std::string, YAML::Node> fields(const YAML::Node& n, const std::string& field,
                                           const std::vector<std::string>& allowed,
                                           const std::vector<std::string>& required) const {
    // An empty document or a bare key is a null node, not a map, and is refused here. Callers test
    // optional keys with count() before indexing the result: operator[] on a std::map would insert
    // an empty node, and a later count() would then find the key.
    if (!n.IsMap()) fail(n, field, "expected a map");
    std::map<std::string, YAML::Node> out;
    for (auto it = n.begin(); it != n.end(); ++it) {
      // A key that is itself a list or a map has an empty Scalar(), which is in no allowed list,
      // so it ends as an unknown key.
      const std::string key = it->first.Scalar();
      // The dotted path shown in errors: key "price" inside "products[2]" becomes
      // "products[2].price"; at the top level the key stands alone.
      const std::string path = field.empty() ? key : field + "." + key;
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        std::string all;
        for (const auto& a : allowed) all += (all.empty() ? "" : ", ") + a;
        fail(it->first, path, "unknown key (one of " + all + ")");
      }
      // emplace leaves the first value in place and reports false for a repeated key, so a second
      // entry is an error instead of being silently dropped.
      if (!out.emplace(key, it->second).second) fail(it->first, path, "given twice");
    }
    // A missing key has no line of its own, so the error points at the map that should hold it.
    for (const auto& r : required) {
      if (!out.count(r)) fail(n, field.empty() ? r : field + "." + r, "missing");
    }
    return out;
  }

  // Any non-empty scalar passes, so a name written as 12 is the text "12"; null, lists and maps
  // are refused. Callers can count on the result not being empty.
  std::string text(const YAML::Node& n, const std::string& field) const {
    if (!n.IsScalar() || n.Scalar().empty()) fail(n, field, "expected a name");
    return n.Scalar();
  }

  // The conversion's own exception knows nothing of the file or field, so it is turned into a
  // LoadError. "1.5" fails here too: text left over after the digits is no whole number.
  int whole(const YAML::Node& n, const std::string& field) const {
    if (!n.IsScalar()) fail(n, field, "expected a whole number");
    try {
      return n.as<int>();
    } catch (const YAML::Exception&) {
      fail(n, field, "expected a whole number, got '" + n.Scalar() + "'");
    }
  }

  float number(const YAML::Node& n, const std::string& field) const {
    if (!n.IsScalar()) fail(n, field, "expected a number");
    float v = 0;
    try {
      v = n.as<float>();
    } catch (const YAML::Exception&) {
      fail(n, field, "expected a number, got '" + n.Scalar() + "'");
    }
    // YAML can spell infinity and not-a-number (.inf, .nan) and the conversion accepts them, so
    // they are stopped here, before they reach a scale, a position or a duration.
    if (!std::isfinite(v)) fail(n, field, "expected a finite number, got '" + n.Scalar() + "'");
    return v;
  }

  engine::Vec3 vec3(const YAML::Node& n, const std::string& field) const {
    // The length is checked first because the three elements are read by index below.
    if (!n.IsSequence() || n.size() != 3) fail(n, field, "expected [x, y, z]");
    return {number(n[0], field + "[0]"), number(n[1], field + "[1]"), number(n[2], field + "[2]")};
  }

  // One of `names`, as its index.
  size_t choice(const YAML::Node& n, const std::string& field, const std::vector<std::string>& names) const {
    // Returns the position in names, which several callers cast straight to an enum.
    std::string s = text(n, field);
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == s) return i;
    }
    std::string all;
    for (const auto& a : names) all += (all.empty() ? "" : ", ") + a;
    fail(n, field, "unknown value '" + s + "' (one of " + all + ")");
  }

  bool flag(const YAML::Node& n, const std::string& field) const {
    // Compares the text itself, since YAML's conversion to bool would also take spellings such as
    // yes and on.
    if (n.IsScalar() && (n.Scalar() == "true" || n.Scalar() == "false")) return n.Scalar() == "true";
    fail(n, field, "expected true or false");
  }

  // Returns the node so that a check and an assignment fit on one line; a YAML::Node is a handle,
  // so no list is copied. An empty list passes, and callers that need entries check the size
  // themselves.
  YAML::Node list(const YAML::Node& n, const std::string& field) const {
    if (!n.IsSequence()) fail(n, field, "expected a list");
    return n;
  }
};

// Builds an index from 0 for error paths: the third product is at("products", 2), which gives
// "products[2]", although its ID is 3.
std::string at(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// Turns a name in the file into its ID among the ingredients read so far, so it works only once
// parse has filled c.ingredients.
int ingredientNamed(const Catalogue& c, const Reader& r, const YAML::Node& n, const std::string& field) {
  std::string name = r.text(n, field);
  int id = c.ingredientId(name);
  if (id == 0) r.fail(n, field, "no ingredient named '" + name + "' in " + c.name);
  return id;
}

// The reference points into c.products, so it holds only while that vector does not grow; parse
// calls this after the last product is in.
const CatalogueProduct& productNamed(const Catalogue& c, const Reader& r, const YAML::Node& n,
                                     const std::string& field) {
  std::string name = r.text(n, field);
  const CatalogueProduct* p = c.product(name);
  if (!p) r.fail(n, field, "no product named '" + name + "' in " + c.name);
  return *p;
}

// Keys left out keep the defaults of BubbleLook; ownScale and moved record that a value was given,
// so that a given scale or position can be told from a default one.
BubbleLook bubbleLook(const Reader& r, const YAML::Node& n, const std::string& field) {
  auto f = r.fields(n, field, {"scale", "templateScale", "position"}, {});
  BubbleLook b;
  // An own scale replaces the template's and templateScale multiplies it, so with both given there
  // would be no telling which one counts.
  if (f.count("scale") && f.count("templateScale")) r.fail(n, field, "a scale of its own or the template's, not both");
  if (f.count("scale")) {
    b.ownScale = true;
    b.scale = r.vec3(f["scale"], field + ".scale");
  }
  if (f.count("templateScale")) b.templateFactor = r.number(f["templateScale"], field + ".templateScale");
  if (f.count("position")) {
    b.moved = true;
    b.position = r.vec3(f["position"], field + ".position");
  }
  return b;
}

// Compares each name by hand instead of casting a position, so the order of the PlateMatch values
// does not matter here.
PlateMatch plateMatchNamed(const Reader& r, const YAML::Node& n) {
  std::string s = r.text(n, "plateMatch");
  if (s == "inOrder") return PlateMatch::InOrder;
  if (s == "anyOrder") return PlateMatch::AnyOrder;
  if (s == "byCount") return PlateMatch::ByCount;
  r.fail(n, "plateMatch", "unknown rule '" + s + "' (inOrder, anyOrder or byCount)");
}

// Keeps one loaded set together with the assets root it came from; catalogues is null until a load
// has succeeded.
struct Cache {
  std::string root;
  std::unique_ptr<std::vector<Catalogue>> catalogues;
};

// A static inside a function is built on first use, so the cache does not depend on the order in
// which globals are initialised.
Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

// The ID is the position plus one: the first ingredient is 1, the third is 3. That leaves 0 free
// for "no such name", which callers test for.
int Catalogue::ingredientId(const std::string& ingredientName) const {
  auto it = std::find(ingredients.begin(), ingredients.end(), ingredientName);
  return it == ingredients.end() ? 0 : static_cast<int>(it - ingredients.begin()) + 1;
}

// The pointer leads into products and is good as long as this catalogue is not changed or
// destroyed.
const CatalogueProduct* Catalogue::product(const std::string& productName) const {
  for (const auto& p : products) {
    if (p.name == productName) return &p;
  }
  return nullptr;
}

// The range is checked before the subtraction and the cast, so 0 and negative numbers give nullptr
// instead of wrapping to a huge index. With 8 products, ID 8 reads index 7 and ID 9 gives nullptr.
const CatalogueProduct* Catalogue::product(int id) const {
  return id >= 1 && id <= static_cast<int>(products.size()) ? &products[static_cast<size_t>(id - 1)] : nullptr;
}

// The first match is the only one, since parse refuses a second tutorial for a level.
const TutorialRow* Catalogue::tutorial(int level) const {
  for (const auto& t : tutorials) {
    if (t.level == level) return &t;
  }
  return nullptr;
}

// One ingredient decides the dish, and parse refuses two dishes with the same first ingredient, so
// the order of the dishes has no influence.
const CatalogueDish* Catalogue::dishStartedBy(int ingredientId) const {
  for (const auto& d : dishes) {
    if (d.startsWith == ingredientId) return &d;
  }
  return nullptr;
}

const CatalogueDish* Catalogue::dish(const std::string& dishName) const {
  for (const auto& d : dishes) {
    if (d.name == dishName) return &d;
  }
  return nullptr;
}

// Both lists hold ingredient IDs. The sizes are compared before any rule is applied, so std::equal
// below, which is given no end for the second list, cannot read past it.
bool Catalogue::matches(const std::vector<int>& wanted, const std::vector<int>& delivered) const {
  // An empty plate is never a dish: a side product lists no ingredient IDs, so by count alone
  // an empty plate would pass for one.
  if (delivered.empty() || wanted.size() != delivered.size()) return false;
  switch (plateMatch) {
    case PlateMatch::InOrder:
      // Position by position: wanted 1, 2, 3 accepts 1, 2, 3 and refuses 1, 3, 2.
      return std::equal(wanted.begin(), wanted.end(), delivered.begin());
    case PlateMatch::AnyOrder:
      return std::all_of(delivered.begin(), delivered.end(),
                         [&](int id) { return std::find(wanted.begin(), wanted.end(), id) != wanted.end(); });
    case PlateMatch::ByCount:
      // The equal sizes were the whole test: wanted 1, 2 accepts 4, 5 under this rule.
      return true;
  }
  return false;
}

// Builds one catalogue from text alone. Checks that need the art, the index or other catalogues
// are left to all(), and scenes is not set here. The first problem throws, so no half-filled
// catalogue gets out.
Catalogue Catalogue::parse(const std::string& yamlText, const std::string& file, const std::string& name, int theme) {
  Reader r{file};
  YAML::Node root;
  try {
    root = YAML::Load(yamlText);
  } catch (const YAML::ParserException& e) {
    // A syntax error comes before there are any nodes, so the line is taken from the exception,
    // again counted from 0, and there is no field to name.
    throw LoadError(file, e.mark.line + 1, "", e.msg);
  }
  Catalogue c;
  c.name = name;
  c.theme = theme;
  c.file = file;
  // The sections may stand in any order in the file, since they are gathered by key first. The
  // order in which they are read below does matter: ingredients before products, products before
  // all that names a product, and orders before tutorials.
  auto top = r.fields(root, "",
                      {"plateMatch", "plateLook", "customers", "bubble", "tutorialPlate", "dispensers", "ingredients",
                       "products", "dishes", "orders", "tutorials", "rush", "servedCounters"},
                      {"plateMatch", "ingredients", "products", "orders"});
  c.plateMatch = plateMatchNamed(r, top["plateMatch"]);
  // The position in the name list is cast to the enum: "burgers" is position 1 and becomes the
  // PlateLook with value 1. The names have to stay in the order of the enum's values; the same
  // goes for the two casts under dispensers.
  if (top.count("plateLook"))
    c.plateLook = static_cast<PlateLook>(r.choice(top["plateLook"], "plateLook", {"none", "burgers", "sandwich"}));
  if (top.count("customers")) {
    auto f = r.fields(top["customers"], "customers", {"walkInHeight", "handedOverUsesWaste"}, {});
    if (f.count("walkInHeight")) c.walkInHeight = r.number(f["walkInHeight"], "customers.walkInHeight");
    if (f.count("handedOverUsesWaste"))
      c.handedOverUsesWaste = r.flag(f["handedOverUsesWaste"], "customers.handedOverUsesWaste");
  }
  if (top.count("tutorialPlate")) {
    auto f = r.fields(top["tutorialPlate"], "tutorialPlate", {"prefix", "keep"}, {"prefix", "keep"});
    c.tutorialPlatePrefix = r.text(f["prefix"], "tutorialPlate.prefix");
    c.tutorialPlateKeep = r.whole(f["keep"], "tutorialPlate.keep");
    // Checked after the conversion, as whole() accepts 0 and negative numbers.
    if (c.tutorialPlateKeep < 1) r.fail(f["keep"], "tutorialPlate.keep", "plates count from 1");
  }
  // Each key here is optional on its own; one left out keeps the default that Catalogue gives it.
  if (top.count("dispensers")) {
    auto f = r.fields(top["dispensers"], "dispensers", {"placing", "rawItems", "emptyStockHint"}, {});
    if (f.count("placing")) {
      c.dispensers = static_cast<DispenserPlacing>(
          r.choice(f["placing"], "dispensers.placing", {"firstNeed", "ascending", "inScene"}));
    }
    if (f.count("rawItems"))
      c.rawItems =
          static_cast<RawItemTable>(r.choice(f["rawItems"], "dispensers.rawItems", {"items", "homeItems", "none"}));
    if (f.count("emptyStockHint")) c.emptyStockHint = r.flag(f["emptyStockHint"], "dispensers.emptyStockHint");
  }

  // Ingredients: each its ID, in order, so a reader sees the number every station uses.
  const YAML::Node ingredients = r.list(top["ingredients"], "ingredients");
  // The names, pictures and picture lines are three parallel vectors with one entry per
  // ingredient, so the same index i fits all three.
  for (size_t i = 0; i < ingredients.size(); ++i) {
    const std::string field = at("ingredients", i);
    auto f = r.fields(ingredients[i], field, {"id", "name", "picture"}, {"id", "name"});
    int id = r.whole(f["id"], field + ".id");
    // The written ID has to equal the position, because ingredientId() works from the position
    // alone. At i = 2 only 3 is accepted, so an entry inserted in the middle without renumbering
    // is reported rather than shifting the later ones unseen.
    if (id != static_cast<int>(i) + 1)
      r.fail(f["id"], field + ".id", "expected " + std::to_string(i + 1) + " (IDs count up from 1)");
    std::string n = r.text(f["name"], field + ".name");
    // Runs before the name is added, so any hit is an earlier entry.
    if (c.ingredientId(n)) r.fail(f["name"], field + ".name", "the ingredient '" + n + "' is named twice");
    c.ingredients.push_back(n);
    c.ingredientPictures.push_back(f.count("picture") ? r.text(f["picture"], field + ".picture") : std::string());
    c.ingredientPictureLines.push_back(f.count("picture") ? lineOf(f["picture"]) : 0);
  }

  const YAML::Node products = r.list(top["products"], "products");
  // Products look up ingredients by name and are themselves looked up by the bubble marks, dishes,
  // orders, rush and served counters, so they have to be read between the two.
  for (size_t i = 0; i < products.size(); ++i) {
    const std::string field = at("products", i);
    auto f =
        r.fields(products[i], field, {"id", "name", "price", "ingredients", "sideRequest"}, {"id", "name", "price"});
    CatalogueProduct p;
    p.id = r.whole(f["id"], field + ".id");
    // product(int) indexes by ID minus one, so the written ID must match the position here too.
    if (p.id != static_cast<int>(i) + 1)
      r.fail(f["id"], field + ".id", "expected " + std::to_string(i + 1) + " (IDs count up from 1)");
    p.name = r.text(f["name"], field + ".name");
    if (c.product(p.name)) r.fail(f["name"], field + ".name", "the product '" + p.name + "' is named twice");
    p.price = r.whole(f["price"], field + ".price");
    if (p.price < 0) r.fail(f["price"], field + ".price", "a price is not negative");
    if (f.count("sideRequest")) p.sideRequest = r.flag(f["sideRequest"], field + ".sideRequest");
    // Without this key the product has no ingredient IDs; matches() then refuses every plate for
    // it, as only an empty plate would have the same size.
    if (f.count("ingredients")) {
      const YAML::Node list = r.list(f["ingredients"], field + ".ingredients");
      for (size_t k = 0; k < list.size(); ++k)
        p.ingredients.push_back(ingredientNamed(c, r, list[k], at(field + ".ingredients", k)));
    }
    c.products.push_back(std::move(p));
  }

  if (top.count("bubble")) {
    auto f = r.fields(top["bubble"], "bubble", {"plate", "handed", "marks"}, {});
    if (f.count("plate")) c.plateBubble = bubbleLook(r, f["plate"], "bubble.plate");
    if (f.count("handed")) c.handedBubble = bubbleLook(r, f["handed"], "bubble.handed");
    if (f.count("marks")) {
      const YAML::Node& marks = f["marks"];
      // The keys are product names, not a fixed set, so fields() cannot check this map; the loop
      // does its own check for unknown and repeated keys.
      if (!marks.IsMap()) r.fail(marks, "bubble.marks", "expected a map of product -> green or red");
      for (auto it = marks.begin(); it != marks.end(); ++it) {
        const std::string field = "bubble.marks." + it->first.Scalar();
        const CatalogueProduct& p = productNamed(c, r, it->first, field);
        // Marks are stored by product ID, so the test for a repeat comes after the name is
        // resolved.
        if (c.bubbleMarks.count(p.id)) r.fail(it->first, field, "given twice");
        c.bubbleMarks[p.id] = r.choice(it->second, field, {"green", "red"}) == 0 ? "green" : "red";
      }
    }
  }

  if (top.count("dishes")) {
    const YAML::Node dishes = r.list(top["dishes"], "dishes");
    for (size_t i = 0; i < dishes.size(); ++i) {
      const std::string field = at("dishes", i);
      auto f = r.fields(dishes[i], field, {"name", "startsWith", "takes"}, {"name", "startsWith"});
      CatalogueDish d;
      d.name = r.text(f["name"], field + ".name");
      if (c.dish(d.name)) r.fail(f["name"], field + ".name", "the dish '" + d.name + "' is named twice");
      d.startsWith = ingredientNamed(c, r, f["startsWith"], field + ".startsWith");
      // Keeps the answer of dishStartedBy() unique.
      if (c.dishStartedBy(d.startsWith)) r.fail(f["startsWith"], field + ".startsWith", "another dish starts with it");
      if (f.count("takes")) {
        // The key being there is what limits the dish, so an empty list makes a dish that takes
        // nothing more.
        d.takesAnything = false;
        const YAML::Node list = r.list(f["takes"], field + ".takes");
        for (size_t k = 0; k < list.size(); ++k) {
          // The file lists products, but the dish stores their ingredients, each ID once in order
          // of first appearance: products made of 1, 2 and 1, 3 give takes 1, 2, 3.
          for (int id : productNamed(c, r, list[k], at(field + ".takes", k)).ingredients) {
            if (std::find(d.takes.begin(), d.takes.end(), id) == d.takes.end()) d.takes.push_back(id);
          }
        }
      }
      c.dishes.push_back(std::move(d));
    }
  }

  // One order list per level, no more, no fewer: a level without one could not be played; from
  // level 20 on a customer may order two different products.
  const YAML::Node orders = r.list(top["orders"], "orders");
  // Too many lists are reported at the first surplus one, index kLevels, so the error's line shows
  // where the extra begins. Too few have no such entry and are reported at the whole list.
  if (orders.size() > static_cast<size_t>(kLevels)) {
    r.fail(orders[kLevels], at("orders", kLevels),
           "one order list more than the " + std::to_string(kLevels) + " levels");
  }
  if (orders.size() < static_cast<size_t>(kLevels)) {
    r.fail(orders, "orders",
           std::to_string(orders.size()) + " order lists for " + std::to_string(kLevels) + " levels: one per level");
  }
  for (size_t i = 0; i < orders.size(); ++i) {
    // Gives both countings in the message: index 4 reads "orders[4] (level 5)".
    const std::string field = at("orders", i) + " (level " + std::to_string(i + 1) + ")";
    const YAML::Node list = r.list(orders[i], field);
    if (list.size() == 0) r.fail(orders[i], field, "a level needs at least one product");
    std::vector<int> ids;
    for (size_t k = 0; k < list.size(); ++k)
      ids.push_back(productNamed(c, r, list[k], field + "[" + std::to_string(k) + "]").id);
    // i counts from 0, so the rule starts at index 19. The set drops repeats: products 3, 3, 3
    // count as one and fail, while 3, 5, 3 count as two and pass.
    if (i + 1 >= 20 && std::set<int>(ids.begin(), ids.end()).size() < 2) {
      r.fail(orders[i], field, "from level 20 on a list needs two different products (two-product orders)");
    }
    // The IDs are stored as listed, repeats included; the set above served only for counting.
    c.orders.push_back(std::move(ids));
  }

  if (top.count("tutorials")) {
    const YAML::Node rows = r.list(top["tutorials"], "tutorials");
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string field = at("tutorials", i);
      auto f = r.fields(rows[i], field, {"level", "hand", "method", "message", "flag"},
                        {"level", "hand", "method", "message", "flag"});
      TutorialRow t;
      t.theme = theme;
      t.level = r.whole(f["level"], field + ".level");
      // Compared with the orders already read, so a tutorial cannot name a level that has no order
      // list.
      if (t.level < 1 || t.level > static_cast<int>(c.orders.size())) {
        r.fail(f["level"], field + ".level", "no such level (1 to " + std::to_string(c.orders.size()) + ")");
      }
      if (c.tutorial(t.level)) r.fail(f["level"], field + ".level", "the level has a tutorial already");
      t.handItem = r.text(f["hand"], field + ".hand");
      t.handMethod = r.text(f["method"], field + ".method");
      t.messageKey = r.text(f["message"], field + ".message");
      t.flagKey = r.text(f["flag"], field + ".flag");
      c.tutorials.push_back(std::move(t));
    }
  }

  // The rush: its rounds in turn. Every round orders two different products at least (its
  // customers order two, as from level 20 on), and so does the change from one round to the next,
  // while only what both rounds make is ordered.
  if (top.count("rush")) {
    const YAML::Node rounds = r.list(top["rush"], "rush");
    if (rounds.size() == 0) r.fail(top["rush"], "rush", "a rush needs a round at least");
    for (size_t i = 0; i < rounds.size(); ++i) {
      const std::string field = at("rush", i);
      auto f = r.fields(rounds[i], field, {"seconds", "menu"}, {"menu"});
      RushRound round;
      if (f.count("seconds")) round.seconds = static_cast<float>(r.number(f["seconds"], field + ".seconds"));
      // A single round may leave the seconds out, as no other round follows it. With several, each
      // needs a time above 0, or the change to the next would have no moment to happen.
      if (rounds.size() > 1 && !(round.seconds > 0)) {
        // Points at the seconds if they were written, else at the round that lacks them.
        r.fail(f.count("seconds") ? f["seconds"] : rounds[i], field + ".seconds",
               "a rush of several rounds needs the seconds each lasts (more than 0)");
      }
      const YAML::Node menu = r.list(f["menu"], field + ".menu");
      for (size_t k = 0; k < menu.size(); ++k)
        round.menu.push_back(productNamed(c, r, menu[k], at(field + ".menu", k)).id);
      if (std::set<int>(round.menu.begin(), round.menu.end()).size() < 2)
        r.fail(f["menu"], field + ".menu", "a round needs two different products (two-product orders)");
      c.rushRounds.push_back(std::move(round));
    }
    // The modulo makes the last round's successor the first, so the rounds form a ring: with three
    // rounds the pairs are 0 and 1, 1 and 2, 2 and 0. A single round has no change to check and
    // skips the loop.
    for (size_t i = 0; rounds.size() > 1 && i < rounds.size(); ++i) {
      const RushRound& next = c.rushRounds[(i + 1) % rounds.size()];
      std::vector<int> shared = sharedMenu(c.rushRounds[i], next);
      // sharedMenu keeps repeats from the first round's menu, so distinct products are counted
      // through a set.
      if (std::set<int>(shared.begin(), shared.end()).size() < 2) {
        r.fail(rounds[i], at("rush", i),
               "shares fewer than two products with the round after it: nothing could be ordered while the "
               "kitchen changes");
      }
    }
  }

  if (top.count("servedCounters")) {
    const YAML::Node& counters = top["servedCounters"];
    if (!counters.IsMap()) r.fail(counters, "servedCounters", "expected a map of saved key -> product object names");
    // Product names seen under any key of this catalogue. Clashes between catalogues can only be
    // found in all(), once every file is read.
    std::set<std::string> counted;
    for (auto it = counters.begin(); it != counters.end(); ++it) {
      const std::string key = it->first.Scalar();
      const std::string field = "servedCounters." + key;
      if (c.servedCounters.count(key)) r.fail(it->first, field, "given twice");
      const YAML::Node list = it->second;
      r.list(list, field);
      std::vector<std::string> names;
      for (size_t k = 0; k < list.size(); ++k) {
        // What a customer counts is the product object it was served, named as its product.
        std::string n = productNamed(c, r, list[k], at(field, k)).name;
        if (!counted.insert(n).second) r.fail(list[k], at(field, k), "'" + n + "' is counted under another key too");
        names.push_back(n);
        // Kept by product name so that all(), which no longer has the YAML nodes, can still give a
        // line for a clash with another catalogue.
        c.servedCounterLines[n] = lineOf(list[k]);
      }
      c.servedCounters[key] = std::move(names);
    }
  }
  return c;
}

// Reads the list of themes. The order of the entries is kept and has meaning: all() numbers the
// themes by it, so moving an entry changes theme numbers.
std::vector<std::pair<std::string, ThemeScenes>> Catalogue::parseIndex(const std::string& yamlText,
                                                                       const std::string& file) {
  Reader r{file};
  YAML::Node index;
  try {
    index = YAML::Load(yamlText);
  } catch (const YAML::ParserException& ex) {
    throw LoadError(file, ex.mark.line + 1, "", ex.msg);
  }
  r.list(index, "themes");
  std::vector<std::pair<std::string, ThemeScenes>> out;
  for (size_t i = 0; i < index.size(); ++i) {
    const std::string field = at("themes", i);
    auto f = r.fields(index[i], field, {"catalogue", "name", "map", "play", "intro", "rush"},
                      {"catalogue", "name", "map", "play"});
    std::string name = r.text(f["catalogue"], field + ".catalogue");
    // A plain name: it becomes a file name.
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") != std::string::npos) {
      r.fail(f["catalogue"], field + ".catalogue", "a catalogue name is lower-case letters, digits and '_'");
    }
    // The list is searched instead of using a map, as the result has to stay in file order.
    for (const auto& other : out) {
      if (other.first == name) r.fail(f["catalogue"], field + ".catalogue", "'" + name + "' is listed twice");
    }
    ThemeScenes s;
    s.nameKey = r.text(f["name"], field + ".name");
    s.map = r.text(f["map"], field + ".map");
    s.play = r.text(f["play"], field + ".play");
    if (f.count("intro")) s.intro = r.text(f["intro"], field + ".intro");
    if (f.count("rush")) s.rush = r.text(f["rush"], field + ".rush");
    // A theme without a rush passes, since s.rush is then empty and s.play never is.
    if (s.rush == s.play) r.fail(f["rush"], field + ".rush", "the rush needs a scene of its own");
    for (const auto& other : out) {
      // Compares both scenes of this theme with both scenes of each earlier one. playing() and
      // rushOf() return the first match, so a scene shared by two themes would always lead to the
      // earlier.
      for (const std::string* mine : {&s.play, &s.rush}) {
        // Two themes without a rush both hold an empty name here and would otherwise be reported
        // as sharing a scene.
        if (mine->empty()) continue;
        if (other.second.play == *mine || other.second.rush == *mine)
          r.fail(f[mine == &s.play ? "play" : "rush"], field + (mine == &s.play ? ".play" : ".rush"),
                 "'" + *mine + "' plays another theme");
      }
    }
    out.emplace_back(name, std::move(s));
  }
  return out;
}

// Returns the loaded set, reading it on the first call and again when the assets root differs from
// the cached one. References and pointers into the set stay good until such a reload replaces it.
const std::vector<Catalogue>& Catalogue::all() {
  engine::Engine* e = engine::Engine::current();
  engine::Assets* assets = e ? &e->assets() : nullptr;
  Cache& c = cache();
  // Asked every frame by whatever reads the theme's record: the kept one costs no copy.
  if (c.catalogues) {
    // The root now in force is compared with the one the set was read from, by the same rule that
    // picks root below, so a change of assets folder is noticed without touching any file.
    if (assets ? c.root == assets->root() : c.root == (fallbackAssetsDir ? fallbackAssetsDir : "assets"))
      return *c.catalogues;
  }
  // Owns the Assets made when there is no engine; it has to outlive the checks on sprites further
  // down, which still read through the assets pointer.
  std::unique_ptr<engine::Assets> own;
  std::string root = assets ? assets->root() : std::string(fallbackAssetsDir ? fallbackAssetsDir : "assets");
  if (!assets) {
    own = std::make_unique<engine::Assets>(root);
    assets = own.get();
  }

  // Errors name the files read, under whatever folder the assets are.
  const std::string indexFile = root + "/catalogue/themes.yaml";
  std::string text;
  // A file that cannot be read has no line, so 0 is given.
  if (!assets->readFile("catalogue/themes.yaml", text))
    throw LoadError(indexFile, 0, "", "cannot read the list of themes");
  auto loaded = std::make_unique<std::vector<Catalogue>>();
  for (auto& [name, scenes] : parseIndex(text, indexFile)) {
    const std::string file = root + "/catalogue/" + name + ".yaml";
    std::string body;
    if (!assets->readFile("catalogue/" + name + ".yaml", body))
      throw LoadError(file, 0, "", "cannot read the catalogue");
    // The number is taken before the new entry is added: the first catalogue sees size 0 and
    // becomes theme 1, which is the position forTheme() later looks up.
    loaded->push_back(parse(body, file, name, static_cast<int>(loaded->size()) + 1));
    loaded->back().scenes = scenes;
    // A rush scene plays the catalogue's rounds; one without the other could not be played.
    const Catalogue& got = loaded->back();
    // An error is thrown for each direction of the mismatch, naming the file where the entry is
    // missing: the catalogue if it has no rounds, the index if it names no scene.
    if (!scenes.rush.empty() && got.rushRounds.empty())
      throw LoadError(file, 0, "rush", "missing: themes.yaml gives this theme the rush '" + scenes.rush + "'");
    if (scenes.rush.empty() && !got.rushRounds.empty())
      throw LoadError(indexFile, 0, "rush", "missing: the catalogue '" + name + "' has rush rounds but no rush scene");
  }
  // A product object counts under one served counter, whichever theme lists it.
  std::map<std::string, std::string> counted;
  // Runs after all catalogues are loaded. Each one is already free of repeats within itself, so a
  // clash found here is between two themes.
  for (const auto& cat : *loaded) {
    for (const auto& [key, names] : cat.servedCounters) {
      for (const auto& n : names) {
        // emplace hands back the existing entry when the name is taken, so it->second still says
        // where it was first counted, as "catalogue.key", and goes into the message.
        auto [it, fresh] = counted.emplace(n, cat.name + "." + key);
        if (!fresh) {
          throw LoadError(cat.file, cat.servedCounterLines.at(n), "servedCounters." + key,
                          "'" + n + "' is counted under " + it->second + " too");
        }
      }
    }
  }
  // An ingredient's picture is one of the art's sprites.
  for (const auto& cat : *loaded) {
    for (size_t i = 0; i < cat.ingredientPictures.size(); ++i) {
      const std::string& pic = cat.ingredientPictures[i];
      // Checked here because parse has no access to the art. An empty name stands for "no picture"
      // and is passed over.
      if (!pic.empty() && !assets->spriteExists(pic)) {
        throw LoadError(cat.file, cat.ingredientPictureLines[i], "ingredients[" + std::to_string(i) + "].picture",
                        "no sprite '" + pic + "' in the art");
      }
    }
  }
  // The cache is written only after every check has passed. If a load throws, the earlier set and
  // its root stay as they were, and the next call tries again.
  c.root = root;
  c.catalogues = std::move(loaded);
  return *c.catalogues;
}

// Themes count from 1, so theme 1 is index 0; 0, negative numbers and numbers past the last theme
// give nullptr.
const Catalogue* Catalogue::forTheme(int theme) {
  const auto& list = all();
  return theme >= 1 && theme <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(theme - 1)] : nullptr;
}

// nullptr whenever the current theme number fits no catalogue, so callers have to test the result.
const Catalogue* Catalogue::current() { return forTheme(Globals::currentTheme); }

// Looks through the ordinary play scenes first, then the rush scenes. parseIndex lets no scene
// name serve two themes, so at most one catalogue can match.
const Catalogue* Catalogue::playing(const std::string& playScene) {
  for (const auto& c : all()) {
    if (c.scenes.play == playScene) return &c;
  }
  return rushOf(playScene);
}

const Catalogue* Catalogue::rushOf(const std::string& scene) {
  // Themes without a rush store an empty name, so an empty question would match the first of them.
  if (scene.empty()) return nullptr;
  for (const auto& c : all()) {
    if (c.scenes.rush == scene) return &c;
  }
  return nullptr;
}

// Keeps the order of a's menu, and its repeats: 1, 2, 2, 4 with 2, 4, 5 gives 2, 2, 4. Callers
// that need distinct products have to count them themselves.
std::vector<int> Catalogue::sharedMenu(const RushRound& a, const RushRound& b) {
  std::vector<int> out;
  for (int id : a.menu) {
    if (std::find(b.menu.begin(), b.menu.end(), id) != b.menu.end()) out.push_back(id);
  }
  return out;
}

// False for the last theme: with five loaded, themes 1 to 4 have a next one and 5 has not.
bool Catalogue::unlocksNext() const { return theme >= 1 && theme < static_cast<int>(all().size()); }

const Catalogue* Catalogue::named(const std::string& n) {
  for (const auto& c : all()) {
    if (c.name == n) return &c;
  }
  return nullptr;
}

// Gives the saved key under which a served product object is counted, or an empty string if none
// lists it. all() refuses a name listed twice, so the order of search does not matter.
std::string Catalogue::servedCounterFor(const std::string& objectName) {
  for (const auto& c : all()) {
    for (const auto& [key, names] : c.servedCounters) {
      if (std::find(names.begin(), names.end(), objectName) != names.end()) return key;
    }
  }
  return {};
}

const Catalogue& Catalogue::catalogueRef(const std::string& catName, const engine::DataNode& at,
                                         engine::LoadContext& ctx) {
  const Catalogue* cat = nullptr;
  // The first lookup may load every catalogue, so a mistake in any of them can surface while some
  // other file is being read. Only LoadError is translated; other exceptions pass through.
  try {
    cat = named(catName);
  } catch (const LoadError& e) {
    // The catalogue itself is broken: say so, from the file that needed it.
    ctx.fail(at, ctx.fieldPath, std::string("the catalogues cannot be read: ") + e.what());
  }
  if (!cat) ctx.fail(at, ctx.fieldPath, "no catalogue named '" + catName + "'");
  return *cat;
}

int Catalogue::ingredientRef(const std::string& ref, const engine::DataNode& at, engine::LoadContext& ctx) {
  // Splits at the first slash: "a/b/c" means catalogue a and the ingredient "b/c".
  auto slash = ref.find('/');
  if (slash == std::string::npos) ctx.fail(at, ctx.fieldPath, "expected catalogue/ingredient, got '" + ref + "'");
  const Catalogue& cat = catalogueRef(ref.substr(0, slash), at, ctx);
  int id = cat.ingredientId(ref.substr(slash + 1));
  if (id == 0) ctx.fail(at, ctx.fieldPath, "no ingredient named '" + ref.substr(slash + 1) + "' in " + cat.file);
  return id;
}

const CatalogueProduct& Catalogue::productRef(const std::string& ref, const engine::DataNode& at,
                                              engine::LoadContext& ctx, const Catalogue** owner) {
  auto slash = ref.find('/');
  if (slash == std::string::npos) ctx.fail(at, ctx.fieldPath, "expected catalogue/product, got '" + ref + "'");
  const std::string productName = ref.substr(slash + 1);
  const Catalogue& cat = catalogueRef(ref.substr(0, slash), at, ctx);
  const CatalogueProduct* p = cat.product(productName);
  if (!p) ctx.fail(at, ctx.fieldPath, "no product named '" + productName + "' in " + cat.file);
  // owner is optional and is written only on success. Callers use it to learn the theme, since a
  // product ID alone does not say which catalogue it belongs to.
  if (owner) *owner = &cat;
  return *p;
}

// False when there is no current order list, so nothing counts as asked for outside a level that
// has one.
bool menuAsksFor(const std::vector<ProductNumber>& products) {
  const std::vector<int>* menu = Globals::currentOrderList();
  return menu && menuAsksFor(*menu, products);
}

// True as soon as one of the products is on the menu. IDs start from 1 again in each catalogue, so
// product 3 of another theme must not match a 3 on this menu; the theme is compared first.
bool menuAsksFor(const std::vector<int>& menu, const std::vector<ProductNumber>& products) {
  for (const ProductNumber& p : products) {
    if (p.theme != Globals::currentTheme) continue;  // another kitchen's product
    if (std::find(menu.begin(), menu.end(), p.id) != menu.end()) return true;
  }
  return false;
}

}  // namespace core

void engine::FieldCodec<core::IngredientIds>::decode(const engine::DataNode& n, core::IngredientIds& out,
                                                     LoadContext& ctx) {
  if (n.isMap()) {
    // The size is tested along with the key, so an extra key beside product is an error and not
    // ignored.
    if (n.size() != 1 || !n["product"])
      ctx.fail(n, ctx.fieldPath, "expected {product: catalogue/product} or a list of IDs");
    const DataNode& ref = n["product"];
    if (!ref.isScalar()) ctx.fail(ref, ctx.fieldPath, "expected catalogue/product");
    const auto& p = core::Catalogue::productRef(ref.scalar(), ref, ctx);
    // Copies the IDs as they are in the catalogue; a product that lists no ingredients gives an
    // empty result, not an error.
    out.assign(p.ingredients.begin(), p.ingredients.end());
    return;
  }
  if (!n.isSequence()) ctx.fail(n, ctx.fieldPath, "expected {product: catalogue/product} or a list of ingredients");
  // Emptied first, as the loop only appends and out may already hold values.
  out.clear();
  for (size_t i = 0; i < n.size(); ++i) {
    const DataNode& item = n[i];
    // The slash decides for each item, so names and plain numbers may be mixed in one list. A
    // number is taken as it stands and not checked against any catalogue.
    if (item.isScalar() && item.scalar().find('/') != std::string::npos) {
      out.push_back(core::Catalogue::ingredientRef(item.scalar(), item, ctx));
    } else {
      int id = 0;
      FieldCodec<int>::decode(item, id, ctx);
      out.push_back(id);
    }
  }
}

void engine::FieldCodec<core::ProductNumber>::decode(const engine::DataNode& n, core::ProductNumber& out,
                                                     LoadContext& ctx) {
  // Bare numbers are refused, since an ID without its catalogue would leave the theme unknown.
  if (!n.isScalar() || n.scalar().find('/') == std::string::npos)
    ctx.fail(n, ctx.fieldPath, "expected a product by name: catalogue/product");
  const core::Catalogue* owner = nullptr;
  out.id = core::Catalogue::productRef(n.scalar(), n, ctx, &owner).id;
  // productRef has set owner whenever it returns, so it is not null here. The theme is stored with
  // the ID for menuAsksFor(), which compares both.
  out.theme = owner->theme;
}

void engine::FieldCodec<core::IngredientNumber>::decode(const engine::DataNode& n, core::IngredientNumber& out,
                                                        LoadContext& ctx) {
  // The catalogue's name serves only to find the ingredient: the ID alone is stored, without a
  // theme.
  if (!n.isScalar() || n.scalar().find('/') == std::string::npos)
    ctx.fail(n, ctx.fieldPath, "expected an ingredient by name: catalogue/ingredient");
  out.id = core::Catalogue::ingredientRef(n.scalar(), n, ctx);
}
