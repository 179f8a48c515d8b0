// Where an ingredient goes on a processor or a plate, by its kind.

#include <gtest/gtest.h>

#include "stations/product_mover.h"

namespace {

using Kind = ProductMover::Kind;
using Column = ProductMover::Column;

struct PlaceCase {
  const char* what;
  Kind kind;
  Column column;
  int n;  // items already on the plate
  int theme;
  engine::Vec3 local;
  float scale;  // 0: unchanged
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }
};

class PlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacementTest, MatchesTheTable) {
  const PlaceCase& c = GetParam();
  ProductMover::Placement p = ProductMover::placementFor(c.kind, c.column, c.n, c.theme);
  EXPECT_NEAR(p.local.x, c.local.x, 1e-5f) << c.what;
  EXPECT_NEAR(p.local.y, c.local.y, 1e-5f) << c.what;
  EXPECT_NEAR(p.local.z, c.local.z, 1e-5f) << c.what;
  EXPECT_FLOAT_EQ(p.scale, c.scale) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlacementTest,
    ::testing::Values(
        // Stacked parts climb 0.15 per item and come 0.05 nearer; the home kitchen starts higher.
        PlaceCase{
            "third uncooked part, home kitchen", Kind::Stacked, Column::PlateUncooked, 2, 3, {0, 0.44f, -0.15f}, 0},
        PlaceCase{"third uncooked part, restaurant", Kind::Stacked, Column::PlateUncooked, 2, 1, {0, 0.4f, -0.15f}, 0},
        PlaceCase{"cooked patty on a bun", Kind::Stacked, Column::PlateCooked, 1, 3, {0, 0.25f, -0.1f}, 0},
        PlaceCase{"patty on the grill", Kind::Stacked, Column::OnProcessor, 0, 1, {-0.084f, -0.17f, -0.01f}, 0},
        PlaceCase{"sausage in its bun", Kind::HotDog, Column::PlateCooked, 1, 1, {0, 0, -0.15f}, 0},
        PlaceCase{"sausage back on its grill", Kind::HotDog, Column::MissedServe, 0, 1, {0, 0, -0.1f}, 0},
        PlaceCase{"egg back on the grill", Kind::Egg, Column::MissedDiscard, 0, 1, {-0.084f, -0.106f, -0.01f}, 0},
        PlaceCase{
            "fried lobster on the plate", Kind::LobsterFry, Column::PlateCooked, 0, 2, {-0.37f, 0.25f, -0.22f}, 0.5f},
        PlaceCase{"fish after a missed discard", Kind::Fish, Column::MissedDiscard, 0, 2, {-0.15f, 0.18f, -0.1f}, 0},
        PlaceCase{"rohu uncooked", Kind::Rohu, Column::PlateUncooked, 3, 2, {-0.23f, 0.15f, -0.25f}, 0.35f},
        PlaceCase{"lemon", Kind::Lemon, Column::PlateUncooked, 1, 2, {0.6f, 0.1f, -0.28f}, 0.3f}),
    [](const ::testing::TestParamInfo<PlaceCase>& i) { return "Case" + std::to_string(i.index); });

}  // namespace
