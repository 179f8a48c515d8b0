/*
 * Free functions that let game code use the account without knowing its components. Both views ask
 * for sign-in first, then open through GamesService, and the leaderboard id is fetched on demand.
 */
#include "services/games_seam.h"

#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "platform/games_services.h"
#include "services/games_service.h"
#include "services/games_service_login.h"
#include "services/settings.h"

namespace {
const std::string& leaderboard() {
  // The sign-in component normally sets the id in awake; this covers a score sent before that.
  if (GamesServiceLogin::leaderBoardId.empty())
    GamesServiceLogin::leaderBoardId = Settings::current().get("games.leaderboard");
  return GamesServiceLogin::leaderBoardId;
}
}  // namespace

void signInToGamesServices() {
  if (GamesServiceLogin::loginInstance) return;
  engine::Engine* e = engine::Engine::current();
  if (!e) return;
  try {
    engine::instantiate(e->loader().prefab("services/GamesServiceLogin"));
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s\n", ex.what());
  }
}

void openGamesProfile() { platform::gamesServices(); }

void submitLevelScore(int theme, int level, float score) {
  // The cast drops the fraction: 87.9 on theme 1, level 3 is sent as 87 with tag "1_3".
  GamesService::SubmitScore(static_cast<int>(score), leaderboard(),
                            std::to_string(theme) + "_" + std::to_string(level));
}

void showLeaderboard() {
  signInToGamesServices();
  GamesService::ShowLeaderBoard(leaderboard());
}

void showAchievements() {
  signInToGamesServices();
  GamesService::ShowAchievement();
}
