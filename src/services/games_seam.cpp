/*
 * Turns the game's score and leaderboard requests into GamesService calls. Scores lose their
 * fraction and carry a tag naming the theme and level or the rush shift. Both views ask for
 * sign-in first, while score submissions go out without doing so.
 */
#include "services/games_seam.h"

#include <cstdio>
#include <string>

#include "core/catalogue.h"
#include "engine/engine.h"
#include "engine/loader.h"
#include "engine/scene.h"
#include "platform/games_services.h"
#include "services/games_service.h"
#include "services/games_service_login.h"
#include "services/settings.h"

namespace {
const std::string& leaderboard() {
  // The id is cached in the login class once found; an empty setting is looked up again on the
  // next call.
  if (GamesServiceLogin::leaderBoardId.empty())
    GamesServiceLogin::leaderBoardId = Settings::current().get("games.leaderboard");
  return GamesServiceLogin::leaderBoardId;
}
}  // namespace

void signInToGamesServices() {
  // A live instance ends the call here, so repeated calls do not add a second component.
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
  // The cast truncates: 149.9 is submitted as 149.
  GamesService::SubmitScore(static_cast<int>(score), leaderboard(),
                            std::to_string(theme) + "_" + std::to_string(level));
}

void submitRushScore(int theme, float score) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  if (!c) return;
  // The key ends in the catalogue's name, so each name has its own setting; theme 2 is tagged
  // "2_rush".
  const std::string id = Settings::current().get("games.rushLeaderboards." + c->name);
  if (id.empty()) {
    std::fprintf(stderr, "%s: no setting games.rushLeaderboards.%s; the rush score is not submitted\n",
                 Settings::current().file().c_str(), c->name.c_str());
    return;
  }
  GamesService::SubmitScore(static_cast<int>(score), id, std::to_string(theme) + "_rush");
}

void showLeaderboard() {
  signInToGamesServices();
  GamesService::ShowLeaderBoard(leaderboard());
}

void showAchievements() {
  signInToGamesServices();
  GamesService::ShowAchievement();
}
