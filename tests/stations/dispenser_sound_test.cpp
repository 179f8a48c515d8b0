// A dispenser plays its own sound, through its own source, once per item it hands out, whichever
// family it is (a stocked bag, a fruit basket, a garnish bowl), on the real scenes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/scene.h"

namespace {

struct Case {
  const char* name;
  const char* scene;
  int theme, level;
  const char* dispenser;
  const char* prefix;  // what its items are called
  const char* sound;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class DispenserSound : public ::testing::TestWithParam<Case> {};

TEST_P(DispenserSound, APressPlaysItThroughTheDispensersOwnSource) {
  const Case& c = GetParam();
  game::Harness h;
  h.setLevel(c.theme, c.level);
  h.prefs().setString(keys::gameMode, keys::modeCareer);
  h.load(c.scene);
  h.step(200);
  Globals::isSoundOn = true;
  engine::GameObject* dispenser = h.find(c.dispenser);
  ASSERT_NE(dispenser, nullptr);
  auto* source = dispenser->getComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_FALSE(source->isPlaying());
  const size_t before = h.findAllPrefix(c.prefix).size();

  h.press(c.dispenser);
  h.step();
  EXPECT_EQ(h.findAllPrefix(c.prefix).size(), before + 1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, h.engine().assets().sound(c.sound));
  h.release();
  h.step();
}

INSTANTIATE_TEST_SUITE_P(
    Families, DispenserSound,
    ::testing::Values(Case{"BreadBag", "ThemeHome", 3, 30, "BreadBagPress", "toast_", "sfx/home_bread_take"},
                      Case{"FruitBasket", "ThemeSeaBeach", 2, 30, "OrangeBasket", "Orange_", "sfx/sea_fruit_pick"},
                      Case{"GarnishBowl", "ThemeSeaBeach", 2, 30, "GarnishLemon", "Lemon", "sfx/sea_pick_garnish"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
