/*
 * Fills a set of shared id strings from the settings when the component awakes. The strings are
 * static, so code can read them without holding an instance, and each awake refreshes all of them
 * through loadIds. A single table in loadIds ties each settings name to the string it fills, which
 * keeps the lookup in one loop.
 */
#include "services/game_achievement_controller.h"

#include <utility>

#include "services/settings.h"

engine::Ref<GameAchievementController> GameAchievementController::Instance;

// These strings are empty until loadIds has run, so code that may need an id before the first
// awake has to call loadIds itself.
std::string GameAchievementController::_100Customer, GameAchievementController::_200Customer,
    GameAchievementController::_300Customer, GameAchievementController::_400Customer;
std::string GameAchievementController::_25Ingredients, GameAchievementController::_50Ingredients,
    GameAchievementController::_75Ingredients, GameAchievementController::_100Ingredients;
std::string GameAchievementController::_10SocialMeter, GameAchievementController::_20SocialMeter,
    GameAchievementController::_30SocialMeter, GameAchievementController::_40SocialMeter;
std::string GameAchievementController::_10Burgers;
std::string GameAchievementController::_20Popcorn, GameAchievementController::_20Toast,
    GameAchievementController::_20Pizza, GameAchievementController::_20Microni, GameAchievementController::_20Pastry,
    GameAchievementController::_20Donut, GameAchievementController::_20Juice, GameAchievementController::_20Cake,
    GameAchievementController::_20Lollypop, GameAchievementController::_20Icecream;
std::string GameAchievementController::_25Tea;
std::string GameAchievementController::_50Fish;

void GameAchievementController::loadIds() {
  const Settings& s = Settings::current();
  // Each row pairs a settings name with the address of its string. A new id needs a declaration, a
  // definition and a row here; without the row its string stays empty. The names must match the
  // settings keys exactly, odd spellings such as _20Microni included.
  std::pair<const char*, std::string*> ids[] = {{"_100Customer", &_100Customer},
                                                {"_200Customer", &_200Customer},
                                                {"_300Customer", &_300Customer},
                                                {"_400Customer", &_400Customer},
                                                {"_25Ingredients", &_25Ingredients},
                                                {"_50Ingredients", &_50Ingredients},
                                                {"_75Ingredients", &_75Ingredients},
                                                {"_100Ingredients", &_100Ingredients},
                                                {"_10SocialMeter", &_10SocialMeter},
                                                {"_20SocialMeter", &_20SocialMeter},
                                                {"_30SocialMeter", &_30SocialMeter},
                                                {"_40SocialMeter", &_40SocialMeter},
                                                {"_10Burgers", &_10Burgers},
                                                {"_20Popcorn", &_20Popcorn},
                                                {"_20Toast", &_20Toast},
                                                {"_20Pizza", &_20Pizza},
                                                {"_20Microni", &_20Microni},
                                                {"_20Pastry", &_20Pastry},
                                                {"_20Donut", &_20Donut},
                                                {"_20Juice", &_20Juice},
                                                {"_20Cake", &_20Cake},
                                                {"_20Lollypop", &_20Lollypop},
                                                {"_20Icecream", &_20Icecream},
                                                {"_25Tea", &_25Tea},
                                                {"_50Fish", &_50Fish}};
  // The full key is the prefix plus the row's name, so the row "_25Tea" reads
  // "games.achievements._25Tea" and writes the result into _25Tea through the pointer.
  for (auto& [name, field] : ids) *field = s.get(std::string("games.achievements.") + name);
}

void GameAchievementController::awake() {
  // The first instance keeps its place. A later copy is not destroyed and still reloads the ids,
  // which rewrites the same shared strings.
  if (!Instance) Instance = this;
  loadIds();
}

void GameAchievementController::ReportAchievementProgerss(const std::string&, int) {}
