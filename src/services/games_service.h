#pragma once
// Wrappers over the games-services account. Each call's outcome is kept as a status text that
// the sign-in component's debug overlay shows.

#include <string>

class GamesService {
 public:
  static std::string _scoreSubmit;
  static std::string _unlockAch;
  static std::string _showlockedAch;
  static std::string _incAch;

  // Reports a score to a leaderboard; `tag` says what it was for ("1_3": theme 1, level 3).
  static void SubmitScore(int Score, const std::string& LeaderBoardID, const std::string& tag = "");
  static void UnlockAchievement(const std::string& AchievementID);
  static void ShowLockedAchievement(const std::string& AchievementID);
  static void IncrementalAchievement(int steps, const std::string& AchievementID);
  static void ShowLeaderBoard(const std::string& LeaderBoardID);
  static void ShowAchievement();
  static bool isConnected();
  static void DebugRefresh();
};
