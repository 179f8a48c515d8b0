/*
 * Forwards calls to the platform's account object and records how the reporting ones ended. Each
 * report passes a callback that overwrites its own status text, so a text holds just the latest
 * outcome and keeps the previous one until the callback runs.
 */
#include "services/games_service.h"

#include "platform/games_services.h"
#include "services/games_service_login.h"

std::string GamesService::_scoreSubmit = "Not Used";
std::string GamesService::_unlockAch = "Not Used";
std::string GamesService::_showlockedAch = "Not Used";
std::string GamesService::_incAch = "Not Used";

void GamesService::SubmitScore(int Score, const std::string& LeaderBoardID, const std::string& tag) {
  // The callback captures nothing and writes a static string, so it does not depend on any object
  // still being alive when it runs.
  platform::gamesServices().reportScore(Score, LeaderBoardID, tag, [](bool ok) {
    _scoreSubmit = ok ? "Score Submit Successful" : "Score Submit UnSuccessful";
  });
}

void GamesService::UnlockAchievement(const std::string& AchievementID) {
  // Full progress, 100, is what unlocks the achievement.
  platform::gamesServices().reportProgress(AchievementID, 100, [](bool ok) {
    _unlockAch = ok ? "Achievement UnLock Successful" : "Achievement UnLock UnSuccessful";
  });
}

void GamesService::ShowLockedAchievement(const std::string& AchievementID) {
  // Reporting zero progress reveals a hidden achievement without unlocking it.
  platform::gamesServices().reportProgress(AchievementID, 0, [](bool ok) {
    _showlockedAch = ok ? "Show Locked Achievement Successful" : "Show Locked Achievement UnSuccessful";
  });
}

// The game counts no steps toward any achievement yet.
void GamesService::IncrementalAchievement(int, const std::string&) {}

// The view lists every leaderboard of the game; the id is not needed to open it.
void GamesService::ShowLeaderBoard(const std::string&) { platform::gamesServices().showLeaderboard(); }

void GamesService::ShowAchievement() { platform::gamesServices().showAchievements(); }

bool GamesService::isConnected() { return GamesServiceLogin::isConnected; }

void GamesService::DebugRefresh() { _scoreSubmit = _unlockAch = _showlockedAch = _incAch = "Not Used"; }
