#pragma once
// The games-services seam: the local user and sign-in, scores on leaderboards, achievement
// progress, and the two system views. Backends: a local desktop profile whose leaderboard view
// is an in-game panel (local_games_services.h) and a scriptable test backend (below).
// Completions arrive on the main thread at a later frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ScoreEntry {
  std::string leaderboardId;
  std::string tag;  // what the score was for, e.g. "1_3" for theme 1, level 3
  long long score = 0;
};

class GamesServices {
 public:
  virtual ~GamesServices() = default;
  virtual bool isAuthenticated() const = 0;
  virtual std::string userName() const = 0;
  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual void reportProgress(const std::string& achievementId, double percent,
                              std::function<void(bool success)> done) = 0;
  // Keeps the best score per leaderboard and tag.
  virtual void reportScore(long long score, const std::string& leaderboardId, const std::string& tag,
                           std::function<void(bool success)> done) = 0;
  virtual void showLeaderboard() = 0;
  virtual void showAchievements() = 0;
};

// The backend in use: the local profile unless another was installed. The local profile follows
// the running engine (a file beside the engine's store, or memory when the store is in memory).
GamesServices& gamesServices();
void installGamesServices(std::shared_ptr<GamesServices> backend);
void resetGamesServices();

// Scripted: sign-in succeeds or fails as told, at once or when `completeSignIn` is called;
// every call is recorded.
class TestGamesServices : public GamesServices, public std::enable_shared_from_this<TestGamesServices> {
 public:
  bool signInSucceeds = true;
  bool completeSignInAutomatically = true;
  bool reportsSucceed = true;
  std::string name = "Test Player";

  int authenticateCalls = 0;
  int leaderboardShown = 0;
  int achievementsShown = 0;
  std::vector<ScoreEntry> scores;
  std::vector<std::pair<std::string, double>> progress;

  bool isAuthenticated() const override { return authenticated_; }
  std::string userName() const override { return authenticated_ ? name : ""; }
  void authenticate(std::function<void(bool)> done) override;
  void completeSignIn();
  void signInAlready() { authenticated_ = true; }  // the platform signed the player in itself
  void reportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
  void reportScore(long long score, const std::string& leaderboardId, const std::string& tag,
                   std::function<void(bool)> done) override;
  void showLeaderboard() override { ++leaderboardShown; }
  void showAchievements() override { ++achievementsShown; }

 private:
  bool authenticated_ = false;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace platform
