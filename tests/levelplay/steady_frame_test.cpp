// A steady frame of the game allocates nothing: no lookup builds a list, no text key is made
// again, no snapshot is copied. Counted by replacing operator new in the test binary; under
// AddressSanitizer too (ours takes precedence over its own, and allocates through its malloc,
// which it still checks), so the sanitized build that CI runs counts as well.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/scene.h"
#include "levelplay/main_game_controller.h"

namespace {
// Only the thread that plays counts: a loader thread may well allocate meanwhile.
thread_local bool t_counting = false;
thread_local long t_allocations = 0;

struct Counting {
  Counting() { t_allocations = 0, t_counting = true; }
  ~Counting() { t_counting = false; }
  long allocations() const { return t_allocations; }
};
}  // namespace

// Memory from the sanitizer's own operator new (a library's inline code) may come back through
// ours, to free(): a mix it would report, and the only check this binary gives up.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }

// The replacements pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (t_counting) ++t_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Scenario {
  const char* name;
  int theme;
  const char* scene;
  int level;
  // Brings the kitchen to the state to measure; returns what one measured frame does.
  std::function<std::function<void(int)>(game::Harness&)> setUp;
  // What its customers order, when not the level's own list.
  std::vector<int> menu = {};
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class SteadyFrame : public ::testing::TestWithParam<Scenario> {
 protected:
  void TearDown() override { Globals::reset(); }
};

// Every customer seated and waiting; the frame is drawn by the software renderer.
std::function<void(int)> waiting(game::Harness& h) {
  auto* mgc = h.find("GameController")->getComponent<MainGameController>();
  h.stepUntil([&] { return mgc->customerCount >= 5; }, 60 * 50);
  h.step(5 * 50);
  return [&h](int) { h.step(); };
}

std::function<void(int)> cooking(game::Harness& h) {
  h.step(200);
  h.drag("IngredientVegPatty", "Grill_1");
  h.step(10);
  return [&h](int) { h.step(); };
}

// An item taken from its dispenser and carried around the kitchen.
std::function<void(int)> carrying(game::Harness& h) {
  h.step(200);
  h.press("IngredientLettuce");
  h.step(3);
  return [&h](int i) {
    float t = static_cast<float>(i % 40) / 40.0f;
    h.move(engine::Vec3{-4 + 8 * t, -1.5f + t, 0});
    h.step();
  };
}

// The beach in a rush: seafood on the three grills and in the pot, a slush and a juice on the
// go, the popper popping, customers waiting.
std::function<void(int)> beachRush(game::Harness& h) {
  waiting(h);
  h.drag("IngredientFish", "Grill_1");
  h.drag("IngredientCrab", "Grill_2");
  h.drag("IngredientRohu", "Grill_3");
  h.drag("IngredientLobsterBoil", "BoilMachine");
  h.drag("CupStack", "SlushMachine");
  h.drag("OrangeBasket", "OrangeJuicer");
  h.tap(h.worldPos("Popper") + engine::Vec3{0, 0.45f, 0});
  h.step(10);
  return [&h](int) { h.step(); };
}

// The home kitchen: squid in two pans, macaroni cooking, a dosa on the third pan.
std::function<void(int)> homeCooking(game::Harness& h) {
  waiting(h);
  h.drag("SquidTrayPress", "Pan_1");
  h.drag("SquidTrayPress", "Pan_3");
  h.drag("MacaroniJarPress", "MaroniCooker");
  h.drag("DosaSpoon", "Pan_2");
  h.step(10);
  return [&h](int) { h.step(); };
}

// The bakery: a donut frying, a batch in the oven, every machine at work.
std::function<void(int)> bakeryRush(game::Harness& h) {
  waiting(h);
  h.drag("DonutBox", "BakeryPan");
  h.drag("BatterBowl", "CupCakeTray");
  h.drag("CupCakeTray", "BakeryOven");
  for (const char* machine : {"JuiceMachine", "IceCreamMaker", "FryMachine", "SoupPot"}) h.tap(machine);
  h.step(10);
  return [&h](int) { h.step(); };
}

TEST_P(SteadyFrame, AllocatesNothing) {
  const Scenario& s = GetParam();
  game::HarnessOptions o;
  o.offscreen = true;
  game::Harness h(o);
  h.prefs().setString("gameMode", "FREEPLAY");
  h.prefs().setInt("tracebinalert", 1);
  h.setLevel(s.theme, s.level);
  if (!s.menu.empty()) (*Globals::productListOf(s.theme))[static_cast<size_t>(s.level - 1)] = s.menu;
  h.load(s.scene);
  std::function<void(int)> frame = s.setUp(h);
  frame(0);  // a first frame may size the renderer's lists
  Counting counting;
  for (int i = 1; i <= 50; ++i) frame(i);
  EXPECT_EQ(counting.allocations(), 0) << "allocations in 50 frames";
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, SteadyFrame,
    ::testing::Values(Scenario{"CustomersWaiting", 1, "ThemeRestaurent", 30, waiting},
                      Scenario{"PattyOnTheGrill", 1, "ThemeRestaurent", 12, cooking},
                      Scenario{"ItemCarried", 1, "ThemeRestaurent", 12, carrying},
                      Scenario{"BeachRush", 2, "ThemeSeaBeach", 30, beachRush},
                      Scenario{"HomeCooking", 3, "ThemeHome", 30, homeCooking},
                      // Its customers order what its stations at work make
                      // (a customer's look changing as it waits recomposes
                      // the renderer's still runs, which allocates).
                      Scenario{"BakeryRush", 4, "ThemeBakery", 30, bakeryRush, {1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
