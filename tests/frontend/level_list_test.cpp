// The list-style map "LevelScene": unlocking, balances, taps, and the paging of its pages.
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "frontend/level_block.h"
#include "frontend/level_screen_movement_controller.h"
#include "frontend/movable_stage.h"
#include "menu_fixture.h"

namespace {
// Looks the block up by its object name alone, so the level number must match a "LevelN" object in
// the loaded scene; the result is dereferenced without a null check.
bool active(game::Harness& h, int level) {
  return h.find("Level" + std::to_string(level))->getComponent<LevelBlock>()->isLevelActive;
}
}  // namespace

TEST_F(MenuTest, ListMapUnlocksTheFirstLevelsAndShowsTheBalances) {
  struct Case {
    int stored;
    int wantActive;
    // The expected pages fit ten levels a page: 7 lies on page 0, 11 and 20 both on page 1, and 31
    // is held to level 30, on page 2.
    int page;  // it opens on the page of the newest level
  } cases[] = {{-1, 1, 0}, {7, 7, 0}, {11, 11, 1}, {20, 20, 1}, {31, 30, 2}};
  for (const Case& c : cases) {
    game::Harness run;
    Globals::currentTheme = 1;
    Globals::_totalGameCoin = 1234.5f;
    Globals::_totalGameGems = 3;
    // A stored value of -1 leaves the key absent, as on a new install, and loading the map must
    // then write 1 itself.
    if (c.stored >= 0) run.prefs().setInt("maxUnlockLevel1", c.stored);
    run.load("LevelScene");
    run.step(2);
    // A stored 31 stays 31 in the prefs even though the map has only 30 levels to activate.
    EXPECT_EQ(run.prefs().getInt("maxUnlockLevel1"), c.stored >= 0 ? c.stored : 1);
    for (int lv = 1; lv <= 30; ++lv) EXPECT_EQ(active(run, lv), lv <= c.wantActive) << c.stored << " level " << lv;
    EXPECT_EQ(run.find("Balances/Coins")->getComponent<engine::Label>()->text, "1234")
        << "whole coins, the store keeps the fraction";
    EXPECT_EQ(run.find("Balances/Gems")->getComponent<engine::Label>()->text, "3");
    auto* pager = run.find("Paging")->getComponent<LevelScreenMovementController>();
    EXPECT_EQ(pager->slotNo, c.page) << c.stored;
    EXPECT_TRUE(run.find("MovablePanel/Page" + std::to_string(c.page))->activeSelf()) << c.stored;
    // Pages lie 20 units apart and the panel moves left to show a later one, so page 2 puts it at
    // x = -40.
    EXPECT_NEAR(run.find("MovablePanel")->transform().position().x, -20.0f * static_cast<float>(c.page), 1e-4);
  }
}

TEST_F(MenuTest, ListMapTapStartsTheLevelWithoutTheIndicator) {
  h.setLevel(1, 0);
  prefs().setInt("maxUnlockLevel1", 4);
  h.load("LevelScene");
  h.step(2);
  // The locked tap must leave the scene in place, because the next tap relies on the same map
  // still being open.
  click("MovablePanel/Page0/Level5");  // locked
  EXPECT_EQ(h.sceneName(), "LevelScene");
  EXPECT_TRUE(shown("MovablePanel/Page0/Level5/Lock"));
  click("MovablePanel/Page0/Level4");
  EXPECT_EQ(h.sceneName(), "ThemeRestaurent");
  EXPECT_EQ(Globals::currentLavel, 4);
  EXPECT_EQ(prefs().getString("gameMode"), "CAREER");
  EXPECT_FALSE(prefs().hasKey("showindicator"));
}

// Tests call open() first: it sets the pager that shownPages() reads, and loads the scene that
// panelX() and swipe() act on.
class PagingTest : public MenuTest {
 protected:
  // LevelScene's pager, set up before its first frame with `pages` pages (extra ones added).
  LevelScreenMovementController* open(int pages, int level, int perPage) {
    h.setLevel(1, 0);
    h.load("LevelScene");
    pager = obj("Paging")->getComponent<LevelScreenMovementController>();
    engine::Scene* s = engine::SceneManager::activeScene();
    // Starts at the number of pages the scene already has, so it only adds the missing ones;
    // asking for fewer removes none.
    for (int p = static_cast<int>(pager->movable_Item_List.size()); p < pages; ++p) {
      engine::GameObject* g = s->createObject("Page" + std::to_string(p), obj("MovablePanel"));
      g->transform().setLocalPosition({20.0f * static_cast<float>(p), 0, 0});
      pager->movable_Item_List.emplace_back(g);
    }
    // These fields are set between the load and the first step, so the pager's first frame already
    // works with them.
    pager->openOnNewest = false;  // paged by its own level, as a map without the newest-level rule
    pager->currentLavel = level;
    pager->noOfLevelPerSlot = perPage;
    h.step(1);
    return pager;
  }
  std::vector<bool> shownPages() {
    std::vector<bool> v;
    for (auto& p : pager->movable_Item_List) v.push_back(p->activeSelf());
    return v;
  }
  float panelX() { return obj("MovablePanel")->transform().position().x; }
  // A horizontal drag across the screen by `dx` pixels, over `frames` frames.
  void swipe(float dx, int frames = 4) {
    engine::InputState& in = h.engine().input();
    in.pointerDown({427, 60});
    h.step();
    for (int k = 1; k <= frames; ++k) {
      // Spreads the drag evenly: swipe(-200) over 4 frames passes x = 377, 327, 277 and 227.
      in.pointerMove({427 + dx * static_cast<float>(k) / static_cast<float>(frames), 60});
      h.step();
    }
    in.pointerUp({427 + dx, 60});
    h.step();
  }
  LevelScreenMovementController* pager = nullptr;
};

TEST_F(PagingTest, OpensOnThePageOfItsLevelWithItsNeighbours) {
  // With five levels a page, level 12 belongs to levels 11 to 15, the third page, which is slot 2.
  open(5, 12, 5);
  EXPECT_EQ(pager->slotNo, 2);
  EXPECT_EQ(shownPages(), (std::vector<bool>{false, true, true, true, false}));
  EXPECT_FLOAT_EQ(panelX(), obj("Paging")->transform().position().x - 40);
}

TEST_F(PagingTest, PagesShownForEachSlot) {
  open(4, 0, 10);
  struct Case {
    int slot;
    std::vector<bool> pages;
  } cases[] = {{0, {true, true, false, false}},
               {1, {true, true, true, false}},
               {3, {false, false, true, true}},
               {4, {false, false, false, false}},
               {-1, {false, false, false, false}}};
  // An end slot shows its single neighbour, while slots outside 0 to 3 hide every page.
  for (const Case& c : cases) {
    pager->SetCurrentSlot(c.slot);
    EXPECT_EQ(shownPages(), c.pages) << c.slot;
  }
  // Loads the scene again and fetches its pager anew, with a page size of zero that must still
  // give slot 0.
  open(1, 0, 0);  // no levels per page: the first page
  EXPECT_EQ(pager->slotNo, 0);
}

TEST_F(PagingTest, SwipesSlideOnePageAtATimeAndStopAtTheEnds) {
  open(3, 0, 10);
  float start = panelX();
  swipe(+200);  // right on the first page: nothing
  EXPECT_EQ(pager->slotNo, 0);
  EXPECT_FLOAT_EQ(panelX(), start);

  swipe(-200);  // left: the next page
  EXPECT_EQ(pager->slotNo, 1);
  EXPECT_FALSE(obj("MovablePanel")->getComponent<MovableStage>()->canSlidethis);
  // Called directly, so the request arrives while canSlidethis is still false and no frames pass
  // before it.
  pager->OnSwipeLeft();  // during the slide: ignored
  EXPECT_EQ(pager->slotNo, 1);
  seconds(0.7f);
  EXPECT_TRUE(obj("MovablePanel")->getComponent<MovableStage>()->canSlidethis);
  EXPECT_NEAR(panelX(), start - 20, 1e-3);

  swipe(-200);
  seconds(0.7f);
  EXPECT_EQ(pager->slotNo, 2);
  swipe(-200);  // left on the last page: nothing
  seconds(0.7f);
  EXPECT_EQ(pager->slotNo, 2);
  EXPECT_NEAR(panelX(), start - 40, 1e-3);

  swipe(+200);
  seconds(0.7f);
  EXPECT_EQ(pager->slotNo, 1);
  EXPECT_NEAR(panelX(), start - 20, 1e-3);
}

TEST_F(PagingTest, ATapWithATinyJitterIsNotASwipe) {
  open(3, 0, 10);
  // One move of 2 pixels, from x = 427 to 425, then the release.
  swipe(-2, 1);
  EXPECT_EQ(pager->slotNo, 0);
  click("NextPage");
  EXPECT_EQ(pager->slotNo, 1);
}
