#pragma once
// The desktop games-services account: a local profile named after the desktop user, always able
// to sign in, keeping best scores and achievement progress in a store of its own (never in the
// game's saved state, which a reset wipes). Its leaderboard view is the in-game panel
// "services/LeaderboardPanel".

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "platform/games_services.h"

namespace platform {

class LocalGamesServices : public GamesServices, public std::enable_shared_from_this<LocalGamesServices> {
 public:
  // `profileStore`: where the profile lives; the user name comes from the environment.
  LocalGamesServices(std::unique_ptr<engine::PrefsStore> profileStore, std::string userName);
  // A profile beside the game's store file (or in memory for an in-memory store).
  static std::shared_ptr<LocalGamesServices> forStore(const std::string& prefsPath);

  bool isAuthenticated() const override { return authenticated_; }
  std::string userName() const override { return name_; }
  void authenticate(std::function<void(bool)> done) override;
  void reportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
  void reportScore(long long score, const std::string& leaderboardId, const std::string& tag,
                   std::function<void(bool)> done) override;
  void showLeaderboard() override;
  void showAchievements() override;

  // Best scores, highest first (the leaderboard's rows).
  std::vector<ScoreEntry> bestScores() const;
  std::vector<std::pair<std::string, double>> achievementProgress() const;

 private:
  std::unique_ptr<engine::PrefsStore> store_;
  std::string name_;
  bool authenticated_ = false;
};

}  // namespace platform
