#pragma once
// The achievement ids of the game's milestones (settings "games.achievements.*"). Nothing counts
// toward them yet; progress reports are accepted and dropped.

#include <string>

#include "engine/object.h"
#include "engine/reflect.h"

class GameAchievementController : public engine::Component {
 public:
  static engine::Ref<GameAchievementController> Instance;

  static std::string _100Customer, _200Customer, _300Customer, _400Customer;
  static std::string _25Ingredients, _50Ingredients, _75Ingredients, _100Ingredients;
  static std::string _10SocialMeter, _20SocialMeter, _30SocialMeter, _40SocialMeter;
  static std::string _10Burgers;
  static std::string _20Popcorn, _20Toast, _20Pizza, _20Microni, _20Pastry, _20Donut, _20Juice, _20Cake, _20Lollypop,
      _20Icecream;
  static std::string _25Tea;
  static std::string _50Fish;

  // Reads the 25 ids from the settings.
  static void loadIds();
  void awake() override;
  void ReportAchievementProgerss(const std::string& id, int value);

  static void reflect(engine::TypeBuilder<GameAchievementController>&) {}
};
