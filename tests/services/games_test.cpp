// Games services: one sign-in per run, the status overlay, real score submission and the local
// profile behind the desktop leaderboard.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../platform/platform_fixture.h"
#include "engine/render.h"
#include "platform/local_games_services.h"
#include "services/game_achievement_controller.h"
#include "services/games_seam.h"

namespace {

// Checks the games account from two sides: through a test account that records the calls it gets,
// and through the local profile behind the desktop leaderboard. The fixture installs a new test
// account after the base stage is set up, so a test can script its answers and read what reached
// it. Fixture tests mostly spawn the sign-in object, step frames so that answers can arrive, then
// read the static state of GamesServiceLogin and GamesService. The last two tests do without the
// fixture: each starts a fresh run and makes its own harness and LocalGamesServices.
class GamesServices : public platform_test::Stage {
 public:
  void SetUp() override {
    Stage::SetUp();
    account = std::make_shared<platform::TestGamesServices>();
    // The game and the member share one object, so whatever the game asks of the account shows up
    // in the counters and lists the tests read.
    platform::installGamesServices(account);
  }

  // Collects label texts from the overlay's direct children, in child order. A missing overlay and
  // a hidden one both give an empty list, and children without a Label are skipped.
  std::vector<std::string> overlayLines() {
    std::vector<std::string> out;
    engine::GameObject* overlay = h.find("StatusOverlay");
    if (!overlay || !overlay->activeInHierarchy()) return out;
    for (engine::GameObject* c : overlay->transform().children()) {
      if (auto* l = c->getComponent<engine::Label>()) out.push_back(l->text);
    }
    return out;
  }

  std::shared_ptr<platform::TestGamesServices> account;
};

TEST_F(GamesServices, SignsInOncePerRunHoweverManyScenesCarryTheComponent) {
  spawn("services/GamesServiceLogin");
  h.step(3);
  EXPECT_TRUE(GamesServiceLogin::isConnected);
  EXPECT_EQ(GamesServiceLogin::logName, "LogIn Successful : Test Player");
  // Kept as an identity: after three scene loads the live instance must still be this very object,
  // not a later copy that took its place.
  engine::GameObject* live = &GamesServiceLogin::loginInstance->gameObject();

  for (int scene = 0; scene < 3; ++scene) {
    h.engine().loadSceneNow("MainScene");
    // Each round offers one more copy of the component, which has to give way to the first
    // instance within the three steps.
    spawn("services/GamesServiceLogin");
    h.step(3);
  }
  EXPECT_EQ(account->authenticateCalls, 1);
  EXPECT_EQ(&GamesServiceLogin::loginInstance->gameObject(), live);
  int copies = 0;
  // Looks through every scene the engine holds, not just the active one, because an object that
  // outlives a load need not sit in the scene loaded last.
  for (engine::Scene* s : h.engine().scenes()) {
    for (engine::GameObject* g : s->objects()) copies += g->getComponent<GamesServiceLogin>() != nullptr;
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(GamesServices, AFailedSignInIsNotRetriedInTheSameRun) {
  account->signInSucceeds = false;
  spawn("services/GamesServiceLogin");
  h.step(3);
  EXPECT_FALSE(GamesServiceLogin::isConnected);
  EXPECT_EQ(GamesServiceLogin::logName, "LogIn UnSuccessful");
  // With the first instance dropped, the duplicate check can no longer be what holds back a second
  // call; only a memory of the attempt that outlives the component keeps the count at 1.
  dropServices();
  spawn("services/GamesServiceLogin");  // a fresh first instance, but the run already tried
  h.step(3);
  EXPECT_EQ(account->authenticateCalls, 1);
}

TEST_F(GamesServices, APlayerSignedInByThePlatformIsNotSignedInAgain) {
  // Signed in before the component exists, so the component has to read the connection from the
  // account's state: no call, yet the same flag and log text as after its own sign-in.
  account->signInAlready();
  spawn("services/GamesServiceLogin");
  h.step(3);
  EXPECT_EQ(account->authenticateCalls, 0);
  EXPECT_TRUE(GamesServiceLogin::isConnected);
  EXPECT_EQ(GamesServiceLogin::logName, "LogIn Successful : Test Player");
}

TEST_F(GamesServices, StatusOverlayShowsTheAccountCallsOnlyWhenDebugging) {
  // Leaves the sign-in pending until completeSignIn is called, so that the "Authenticating" line
  // can be read at all.
  account->completeSignInAutomatically = false;
  engine::GameObject* login = spawn("services/GamesServiceLogin");
  h.step(2);
  EXPECT_TRUE(overlayLines().empty()) << "nothing drawn with the overlay off";

  // Switched on while the component is already running; one step is enough for the five lines to
  // appear. The first line follows the sign-in and the third the achievement.
  login->getComponent<GamesServiceLogin>()->debugOverlay = true;
  h.step();
  EXPECT_EQ(overlayLines(),
            (std::vector<std::string>{"Authenticating", "Not Used", "Not Used", "Not Used", "Not Used"}));
  account->completeSignIn();
  GamesService::UnlockAchievement("CgkIach");
  h.step(3);
  EXPECT_EQ(overlayLines(), (std::vector<std::string>{"LogIn Successful : Test Player", "Not Used",
                                                      "Achievement UnLock Successful", "Not Used", "Not Used"}));
  // Stops the test on a wrong count, as indexing an empty list below would be undefined. An unlock
  // arrives as progress of 100 on the given id.
  ASSERT_EQ(account->progress.size(), 1u);
  EXPECT_EQ(account->progress[0], (std::pair<std::string, double>{"CgkIach", 100}));
}

TEST_F(GamesServices, LevelScoresReachTheLeaderboardWithTheirLevel) {
  spawn("services/GamesServiceLogin");
  h.step(3);
  // The first two arguments become the tag, 1 and 7 giving "1_7", and the score loses its
  // fraction: 212.6 arrives as 212, not rounded up to 213.
  submitLevelScore(1, 7, 212.6f);
  h.step(2);
  ASSERT_EQ(account->scores.size(), 1u);
  EXPECT_EQ(account->scores[0].leaderboardId, Settings::current().get("games.leaderboard"));
  EXPECT_EQ(account->scores[0].tag, "1_7");
  EXPECT_EQ(account->scores[0].score, 212);
  EXPECT_EQ(GamesService::_scoreSubmit, "Score Submit Successful");

  // From here the account answers with a failure, and the new answer must replace the success text
  // left by the first submission.
  account->reportsSucceed = false;
  submitLevelScore(1, 8, 50);
  h.step(2);
  EXPECT_EQ(GamesService::_scoreSubmit, "Score Submit UnSuccessful");
}

TEST_F(GamesServices, LeaderboardButtonOpensTheViewEvenWhenSignedOut) {
  // The one sign-in attempt fails, and the view must open all the same: the outcome of the sign-in
  // does not decide whether it is shown.
  account->signInSucceeds = false;
  showLeaderboard();  // no sign-in component yet: it is brought first
  h.step(3);
  EXPECT_EQ(account->leaderboardShown, 1);
  EXPECT_EQ(account->authenticateCalls, 1);
}

TEST_F(GamesServices, AchievementIdsComeFromTheSettings) {
  spawn("services/GamesServiceLogin");
  // Read straight after the spawn with no further step, so the ids have to be in place by the time
  // the object is up.
  EXPECT_EQ(GameAchievementController::_100Customer, Settings::current().get("games.achievements._100Customer"));
  EXPECT_EQ(GameAchievementController::_50Fish, Settings::current().get("games.achievements._50Fish"));
  EXPECT_FALSE(GameAchievementController::_20Microni.empty());
}

// The back key while the desktop leaderboard is open belongs to that view, as on a phone: the
// main menu behind does not open its exit card under it.
// The back key closes the view, as on a phone, and only the view: the menu behind asks nothing;
// the next press is the menu's.
TEST(LocalLeaderboard, TheBackKeyClosesTheViewAndOnlyTheView) {
  platform_test::freshRun();
  game::Harness h;
  // Installed before the scene loads, so the menu and the leaderboard view work with the local
  // profile from their first frame.
  platform::installGamesServices(platform::LocalGamesServices::forStore(":memory:"));
  h.load("MainScene");
  h.step(10);
  showLeaderboard();
  h.step(2);
  // The Rows object exists only while the view is open, so finding it or not tells the view's
  // state.
  ASSERT_NE(h.find("Rows"), nullptr);
  h.key("escape");
  h.step(2);
  EXPECT_EQ(h.find("Rows"), nullptr);
  // The exit card is found even while hidden, so its own active flag shows whether the menu
  // reacted to the key.
  EXPECT_FALSE(h.find("ExitPopUp")->activeSelf());
  h.key("escape");
  h.step(2);
  EXPECT_TRUE(h.find("ExitPopUp")->activeSelf());
}

// The desktop account keeps the best score per level in a profile of its own.
TEST(LocalGamesProfile, KeepsBestScoresInItsOwnFileBesideTheStore) {
  platform_test::freshRun();
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time apart, and clearing the folder first removes what
  // an earlier run with that id may have left.
  fs::path dir = fs::path(testing::TempDir()) / ("countertop_profile_test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string prefs = (dir / "progress.sqlite").string();
  {
    // The harness and this pointer to the profile end with the block, before the same path is
    // opened again below, so the scores read back have to come from the file.
    game::Harness h;
    auto profile = platform::LocalGamesServices::forStore(prefs);
    bool done = false;
    // The flag turns true only on an answer of false, so a score that is accepted and a callback
    // that never comes both fail the check.
    profile->reportScore(10, "LB", "1_1", [&done](bool ok) { done = !ok; });
    h.step(2);
    EXPECT_TRUE(done) << "a signed-out profile refuses scores";
    profile->authenticate({});
    h.step(20);
    ASSERT_TRUE(profile->isAuthenticated());
    // Three reports for two levels: 70 comes after 90 on 1_1 and must not replace it, while 30 on
    // 1_2 gets an entry of its own. That leaves two entries, 90 and 30.
    profile->reportScore(90, "LB", "1_1", {});
    profile->reportScore(70, "LB", "1_1", {});
    profile->reportScore(30, "LB", "1_2", {});
    h.step(2);
    EXPECT_FALSE(h.prefs().hasKey("best.LB.1_1")) << "nothing of it in the game's saved state";
  }
  auto again = platform::LocalGamesServices::forStore(prefs);
  auto best = again->bestScores();
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0].tag, "1_1");
  EXPECT_EQ(best[0].score, 90);
  EXPECT_EQ(best[1].score, 30);
  EXPECT_TRUE(fs::exists(dir / "games_profile.sqlite"));
  fs::remove_all(dir);
}

}  // namespace
