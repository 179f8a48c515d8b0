// The rush's button on each theme's level map: hidden until the theme's last level is won, then
// showing the best shift and starting the theme's rush.
#include "core/catalogue.h"
#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "menu_fixture.h"

namespace {

struct Map {
  int theme;
  const char* scene;
};
const Map kMaps[] = {{1, "RestaurentThemeLevel"}, {2, "SeaThemeLevel"}, {3, "HomeThemeLevel"}, {4, "BakeryThemeLevel"}};

}  // namespace

TEST_F(MenuTest, TheRushButtonShowsOnlyOnceTheLastLevelIsWon) {
  for (const Map& m : kMaps) {
    SCOPED_TRACE(m.scene);
    const core::Catalogue* c = core::Catalogue::forTheme(m.theme);
    ASSERT_NE(c, nullptr);
    if (c->scenes.rush.empty()) continue;  // a theme whose rush is not built yet
    prefs().deleteAll();
    h.setLevel(m.theme, 0);
    // Every level but the last open and won: no rush yet.
    prefs().setInt(keys::maxUnlockLevel(m.theme), 30);
    for (int lv = 1; lv < 30; ++lv) prefs().setInt(keys::star(m.theme, lv), 3);
    h.load(m.scene);
    h.step(3);
    EXPECT_FALSE(shown("RushButton"));

    prefs().setInt(keys::star(m.theme, 30), 1);
    h.load(m.scene);
    h.step(3);
    ASSERT_TRUE(shown("RushButton"));
    EXPECT_EQ(label("RushButton/Title"), "Rush");
    EXPECT_EQ(label("RushButton/Best"), "Endless shift") << "no shift played yet";

    prefs().setFloat(keys::rushBest(m.theme), 1234.75f);
    h.load(m.scene);
    h.step(3);
    EXPECT_EQ(label("RushButton/Best"), "Best 1234");
    click("RushButton");
    h.step(2);
    EXPECT_EQ(h.sceneName(), c->scenes.rush);
    EXPECT_EQ(Globals::currentLavel, 30);
    EXPECT_EQ(prefs().getString(keys::gameMode), keys::modeCareer);
  }
}
