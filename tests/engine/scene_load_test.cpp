// Loading in the background, as the window does: the scene before keeps playing while the next
// one is read, built and given its pictures, and the new one's first frame draws from the cache.
#include <gtest/gtest.h>

#include <string>

#include "app/harness.h"
#include "core/globals.h"
#include "engine/prefs.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/scene.h"

namespace {

class BackgroundLoad : public ::testing::Test {
 protected:
  BackgroundLoad() : h(options()) {}
  ~BackgroundLoad() override { Globals::reset(); }
  static game::HarnessOptions options() {
    game::HarnessOptions o;
    o.offscreen = true;
    o.backgroundLoads = true;
    o.loadBudgetMs = 0.5f;  // a slow phone: the load has to spread over frames
    return o;
  }
  // Steps until the active scene is `name`; the frames it took.
  int stepUntilScene(const std::string& name, int maxFrames = 600) {
    int frames = 0;
    while (h.sceneName() != name && frames < maxFrames) {
      h.step();
      ++frames;
    }
    return frames;
  }
  game::Harness h;
};

TEST_F(BackgroundLoad, LevelMapToLevelKeepsPlayingThenShowsTheLevelFromItsPictures) {
  h.setLevel(1, 0);
  h.prefs().setInt("maxUnlockLevel1", 4);
  h.load("LevelScene");
  h.step(2);
  h.clickButton("MovablePanel/Page0/Level4");
  EXPECT_EQ(h.sceneName(), "LevelScene") << "the level map still plays while the level loads";
  EXPECT_NE(h.find("Paging"), nullptr);
  int frames = stepUntilScene("ThemeRestaurent");
  ASSERT_EQ(h.sceneName(), "ThemeRestaurent");
  EXPECT_GT(frames, 1) << "the load took its time over several frames";
  EXPECT_EQ(Globals::currentLavel, 4);
  engine::Renderer& r = h.engine().renderer();
  uint64_t made = r.rasterisations();
  h.step();
  EXPECT_EQ(r.rasterisations(), made) << "the level's first frame draws only pictures made while it loaded";
}

TEST_F(BackgroundLoad, AHeldSceneWaitsReadyUntilItIsLetIn) {
  h.setLevel(1, 3);
  h.load("LevelScene");
  auto op = engine::SceneManager::loadSceneAsync("ThemeRestaurent");
  op->allowSceneActivation = false;
  EXPECT_LT(op->progress(), 0.9f);
  for (int i = 0; i < 600 && op->progress() < 0.9f; ++i) h.step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  h.step(5);
  EXPECT_EQ(h.sceneName(), "LevelScene");
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  h.step();
  EXPECT_EQ(h.sceneName(), "ThemeRestaurent");
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

TEST_F(BackgroundLoad, AMissingSceneIsRefusedAndTheSceneBeforeStays) {
  h.load("LevelScene");
  engine::SceneManager::loadScene("NoSuchScene");
  EXPECT_THROW(h.step(), engine::LoadError);
  EXPECT_EQ(h.sceneName(), "LevelScene");
  EXPECT_FALSE(h.engine().loading());
  h.step();  // and it plays on
  EXPECT_EQ(h.sceneName(), "LevelScene");
}

}  // namespace
