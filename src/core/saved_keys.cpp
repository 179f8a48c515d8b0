#include "core/saved_keys.h"

#include <map>

namespace keys {

std::string star(int theme, int level) { return "star_" + std::to_string(theme) + "_" + std::to_string(level); }
std::string levelScore(int theme, int level) {
  return "levelscore" + std::to_string(theme) + "_" + std::to_string(level);
}
std::string maxUnlockLevel(int theme) { return "maxUnlockLevel" + std::to_string(theme); }
std::string itemServed(int theme, int productIndex) {
  return "item_" + std::to_string(theme) + "_" + std::to_string(productIndex);
}
std::string itemProgress(int id) { return "Item_" + std::to_string(id) + "_progress"; }
std::string shopItem(int index) { return "shopItem-" + std::to_string(index); }
std::string careerProduct(int i) { return "careerProduct_" + std::to_string(i); }

std::string servedCounterFor(const std::string& objectName) {
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> m;
    auto add = [&m](const std::string& key, std::initializer_list<const char*> names) {
      for (const char* n : names) m[n] = key;
    };
    add(burgerServed, {"VegBurger", "ChickenBurger", "EggBurger"});
    add(teaServed, {"LemonTea", "IceTea", "GreenTea", "StrawberryTea"});
    add(cornServed, {"PlaneCorn", "ButterCorn", "CheesCorn", "CaramelCorn"});
    add(lollypopServed, {"Lollypop_1", "Lollypop_2", "Lollypop_3", "Lollypop_4"});
    add(fishServed, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    add(dosaServed, {"DosaOnion", "DosaPotato", "DosaPanner"});
    add(cakeServed, {"Cake"});
    add(pastryServed, {"Pastry"});
    add(roseBerryJuiceServed, {"RoseBerry_Juice"});
    add(breadToastServed, {"BreadToast_Show"});
    add(pizzaServed, {"PizzaToShow"});
    add(iceCreamCupServed, {"IceCreamCup"});
    add(microniServed, {"MicroniToShow"});
    return m;
  }();
  auto it = table.find(objectName);
  return it == table.end() ? std::string() : it->second;
}

const std::vector<TutorialEntry>& tutorialTable() {
  static const std::vector<TutorialEntry> table = {
      {1, 1, "firstvegburger", "GameScene.VegBurgerTutorial", "vegBurger", "VegBurgerTutorial"},
      {1, 3, "fistchickenburger", "GameScene.ChickenBurgerTutorial", "chickenBurger", "ChickenBurgerTutorial"},
      {1, 5, "firstchickenleg", "GameScene.ChickenLegTutorial", "chickenLeg", "ChickenLegTutorial"},
      {1, 8, "firstpaneer", "GameScene.PaneerTutorial", "paneer", "PaneerTutorial"},
      {1, 14, "firsttako", "GameScene.TakoTutorial", "tako", "TakoTutorial"},
      {2, 1, "first_Item1", "GameScene.SeaItem1Tutorial", "item1", "Sea_Item1_Tutorial"},
      {2, 5, "first_Item4", "GameScene.SeaItem4Tutorial", "item4", "Sea_Item4_Tutorial"},
      {2, 8, "first_Item5", "GameScene.SeaItem5Tutorial", "item5", "Sea_Item5_Tutorial"},
      {2, 13, "first_Item10", "GameScene.SeaItem10Tutorial", "item10", "Sea_Item10_Tutorial"},
      {3, 1, "breadtoast", "GameScene.BreadToastTutorial", "breadToast", "BreadToastTutorial"},
      {3, 3, "firstmacroni", "GameScene.PastaTutorial", "macroni", "MacroniTutorial"},
      {3, 5, "firstpizza", "GameScene.PizzaTutorial", "pizza", "PizzaTutorial"},
      {3, 8, "firstdosa", "GameScene.DosaTutorial", "dosa", "DosaTutorial"},
      {3, 14, "firstshakshuka", "GameScene.ShakshukaTutorial", "shakshuka", "ShakShukaTutorial"},
      {3, 18, "firstsquid", "GameScene.SquidTutorial", "squid", "SquidTutorial"},
      {4, 1, "firstDonut", "GameScene.DonuTutorial", "donut", "DonutTutorial"},
      {4, 10, "firstCupCake", "GameScene.CupCakeTutorial", "cupcake", "CupCakeTutorial"},
  };
  return table;
}

const TutorialEntry* tutorialFor(int theme, int level) {
  for (const auto& e : tutorialTable()) {
    if (e.theme == theme && e.level == level) return &e;
  }
  return nullptr;
}

}  // namespace keys
