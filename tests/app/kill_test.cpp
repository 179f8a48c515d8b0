// A running game killed at any moment leaves a save file that opens and holds every write that
// had completed before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/prefs.h"

namespace {

TEST(SaveFile, SurvivesSigkillAtAnyMomentOfALevel) {
  auto dir = std::filesystem::temp_directory_path() / ("ct-kill-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (int delayMs : {20, 80, 200, 450, 900}) {
    std::string save = (dir / ("save-" + std::to_string(delayMs) + ".db")).string();
    std::filesystem::remove(save);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl(COUNTERTOP_BINARY, COUNTERTOP_BINARY, "--assets", COUNTERTOP_ASSETS, "--headless", "--scene",
            "ThemeRestaurent", "--theme", "1", "--level", "2", "--frames", "200000", "--prefs", save.c_str(), "--pref",
            "gameCoin=float:500", "--pref", "star_1_1=int:3", "--pref", "maxUnlockLevel1=int:2", "--pref",
            "gameMode=string:CAREER", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
      // Killed before it could even start (or it failed): the file may not exist yet.
      ASSERT_NE(WEXITSTATUS(status), 127) << "could not start " << COUNTERTOP_BINARY;
    }
    if (!std::filesystem::exists(save)) continue;
    std::unique_ptr<engine::PrefsStore> s;
    ASSERT_NO_THROW(s = engine::openSqlitePrefs(save)) << "after " << delayMs << " ms";
    if (!s->hasKey("gameMode")) continue;  // killed while the command-line keys were being written
    EXPECT_EQ(s->getInt("star_1_1"), 3) << delayMs;
    EXPECT_EQ(s->getInt("maxUnlockLevel1"), 2) << delayMs;
    EXPECT_EQ(s->getString("gameMode"), "CAREER") << delayMs;
    // The balance may have moved by a level's reward or penalty, never to garbage.
    float coins = s->getFloat("gameCoin", -99999);
    EXPECT_GT(coins, 300) << delayMs;
    EXPECT_LT(coins, 2000) << delayMs;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
