// Points the harness at the staged asset folder of this build.
#include "app/harness.h"

namespace {
struct SetAssets {
  SetAssets() { game::Harness::defaultAssetsDir = COUNTERTOP_ASSETS; }
} setAssets;
}  // namespace
