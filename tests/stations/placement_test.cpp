// Where an ingredient goes on a processor or a plate: the placements its template gives.

#include <gtest/gtest.h>

#include "app/harness.h"
#include "engine/loader.h"
#include "stations/product_mover.h"

namespace {

// Checks placements from two sides: the numbers that loaded templates hold, and the errors that
// malformed ones raise. A table row names a template, a column and a count of items on the plate;
// placementOf turns the column into a ProductMover field, and localFor turns the count into the
// local position compared with the row. The second test hands bad onPlate values to the loader as
// text and expects a LoadError with the right line and reason.
enum class Column { OnProcessor, PlateUncooked, PlateCooked, MissedServe, MissedDiscard };

struct PlaceCase {
  const char* what;
  const char* item;  // the template
  Column column;
  int n;  // items already on the plate
  engine::Vec3 local;
  float scale;  // 0: unchanged
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }
};

const Placement& placementOf(const ProductMover& m, Column c) {
  switch (c) {
    case Column::OnProcessor:
      return m.onProcessor;
    case Column::PlateUncooked:
      return m.onPlate;
    case Column::PlateCooked:
      return m.onPlateCooked;
    case Column::MissedServe:
      return m.afterMissedServe;
    case Column::MissedDiscard:
      return m.afterMissedDiscard;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler that
  // checks enum switches can warn when a new Column lacks its case.
  return m.onPlate;
}

class PlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacementTest, MatchesTheTable) {
  const PlaceCase& c = GetParam();
  game::Harness h;
  ProductMover* m = h.engine().loader().prefab(c.item)->get<ProductMover>();
  // A null mover has to end the case here, because the next line dereferences it.
  ASSERT_NE(m, nullptr) << c.item;
  const Placement& p = placementOf(*m, c.column);
  // For stacked kinds the count shifts a base position: home bread with 2 items already there
  // gives y 0.14 + 2 * 0.15 = 0.44 and z -0.05 - 2 * 0.05 = -0.15.
  engine::Vec3 local = p.localFor(c.n);
  EXPECT_NEAR(local.x, c.local.x, 1e-5f) << c.what;
  EXPECT_NEAR(local.y, c.local.y, 1e-5f) << c.what;
  EXPECT_NEAR(local.z, c.local.z, 1e-5f) << c.what;
  // Scale is read straight from the placement, so a row's 0 demands a stored 0, not 1.
  EXPECT_FLOAT_EQ(p.scale, c.scale) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlacementTest,
    ::testing::Values(
        // Stacked parts climb 0.15 per item and come 0.05 nearer; the home kitchen starts higher.
        PlaceCase{
            "third uncooked part, home kitchen", "home/items/Bread", Column::PlateUncooked, 2, {0, 0.44f, -0.15f}, 0},
        PlaceCase{"third uncooked part, restaurant", "items/Lettuce", Column::PlateUncooked, 2, {0, 0.4f, -0.15f}, 0},
        PlaceCase{"cooked patty on a bun", "items/VegPatty", Column::PlateCooked, 1, {0, 0.25f, -0.1f}, 0},
        PlaceCase{"patty on the grill", "items/VegPatty", Column::OnProcessor, 0, {-0.084f, -0.17f, -0.01f}, 0},
        PlaceCase{"sausage in its bun", "items/Sausage", Column::PlateCooked, 1, {0, 0, -0.15f}, 0},
        PlaceCase{"sausage back on its grill", "items/Sausage", Column::MissedServe, 0, {0, 0, -0.1f}, 0},
        PlaceCase{"egg back on the grill", "items/Egg", Column::MissedDiscard, 0, {-0.084f, -0.106f, -0.01f}, 0},
        PlaceCase{"fried lobster on the plate",
                  "items/sea/LobsterFry",
                  Column::PlateCooked,
                  0,
                  {-0.37f, 0.25f, -0.22f},
                  0.5f},
        PlaceCase{"fish after a missed discard", "items/sea/Fish", Column::MissedDiscard, 0, {-0.15f, 0.18f, -0.1f}, 0},
        PlaceCase{"rohu uncooked", "items/sea/Rohu", Column::PlateUncooked, 3, {-0.23f, 0.15f, -0.25f}, 0.35f},
        PlaceCase{"lemon", "items/sea/Lemon", Column::PlateUncooked, 1, {0.6f, 0.1f, -0.28f}, 0.3f},
        // The sauce lies over the sausage, nearer than every piece below it, and upright.
        PlaceCase{"sauce over a hot dog", "items/Sauce", Column::PlateUncooked, 2, {0, 0, -0.2f}, 0}),
    [](const ::testing::TestParamInfo<PlaceCase>& i) { return "Case" + std::to_string(i.index); });

// A placement in data is a map of known keys; anything else is refused where it stands.
TEST(Placement, MalformedPlacementsAreRefused) {
  struct Case {
    const char* value;
    const char* needle;
  } cases[] = {
      {"[0, 0, -0.2]", "expected {at"},
      {"{at: [0, 0, -0.2], height: 2}", "unknown key"},
      {"{at: fish, scale: 1}", "onPlate.at"},
      {"{scale: -1}", "not negative"},
      {"{at: [0, 0, 0], at: [1, 1, 1]}", "given twice"},
  };
  for (const auto& c : cases) {
    game::Harness h;
    try {
      h.engine().loader().loadText(
          "T",
          std::string("objects:\n  - name: Bun\n    components:\n      ProductMover: {onPlate: ") + c.value + "}\n",
          "T.yaml");
      // Reached only when loadText returns without throwing. The failure is non-fatal, so the
      // remaining values are still tried.
      ADD_FAILURE() << "accepted: " << c.value;
    } catch (const engine::LoadError& e) {
      // The value sits in the ProductMover line, fourth after the objects, name and components
      // lines, so each error must point there.
      EXPECT_EQ(e.line(), 4) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
}

}  // namespace
