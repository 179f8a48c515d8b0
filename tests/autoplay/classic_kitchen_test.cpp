// The older play scene played through the pointer by the autoplayer, in the modes the older
// menu chooses: the level ends once its customers have left, and is won; won from the career
// map (career or limited customers), it opens the map's next level.
#include <gtest/gtest.h>

#include "app/harness.h"
#include "autoplay/autoplayer.h"
#include "core/globals.h"
#include "levelplay/main_game_controller.h"

TEST(ClassicKitchen, EveryModeIsPlayedToAWonEnd) {
  for (const char* mode : {"FREEPLAY", "LIMITED_CUSTOMER", "CAREER"}) {
    SCOPED_TRACE(mode);
    Globals::reset();
    game::Harness h;
    h.prefs().setString("gameMode", mode);
    h.prefs().setInt("careerLevelID", 2);  // restaurant level 6: veg burgers and chicken legs
    h.load("ClassicKitchen");
    ASSERT_EQ(Globals::currentLavel, 6);
    autoplay::AutoPlayer player(h, autoplay::expertPace(), 1);
    for (int frame = 0; frame < 50 * 300 && !MainGameController::gameIsFinished; ++frame) player.frame();
    ASSERT_TRUE(MainGameController::gameIsFinished);
    EXPECT_EQ(MainGameController::gameMode, mode);
    EXPECT_EQ(MainGameController::allCustomer, 6);
    EXPECT_EQ(MainGameController::satisfiedCustomers, 6);
    EXPECT_GE(MainGameController::totalMoneyMade, MainGameController::requiredBalance);
    h.step(5);
    EXPECT_NE(h.find("ClassicHUD/EndWin"), nullptr);
    EXPECT_TRUE(h.find("ClassicHUD/EndWin")->activeInHierarchy());
    EXPECT_EQ(h.prefs().getInt("star_1_6"), 3);
    EXPECT_EQ(h.prefs().getInt("userLevelAdvance"), mode == std::string("FREEPLAY") ? 0 : 2);
  }
}
