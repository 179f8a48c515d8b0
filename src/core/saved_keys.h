#pragma once
// Every key of the persistent store the game uses, in one place. Composed keys are plain
// concatenations with numbers in decimal.

#include <string>
#include <vector>

#include "core/catalogue.h"

namespace keys {

// Progress and balances.
inline const std::string gameCoin = "gameCoin";
inline const std::string gameGems = "gameGems";
inline const std::string maxUnlockTheme = "maxunlocktheme";
inline const std::string customerPatience = "customerpatience";
inline const std::string customerPatienceIndex = "customerpatienceindex";
inline const std::string chairModelNo = "Chair_Model_No";
inline const std::string tvModelNo = "TV_Model_No";
inline const std::string speakerModelNo = "Speaker_Model_No";

// Level-play options and one-time hints.
inline const std::string gameMode = "gameMode";
inline const std::string canUseCandy = "canUseCandy";
inline const std::string showIndicator = "showindicator";
inline const std::string clearPlateAlertCount = "clearPlateAlertCount";
inline const std::string traceBinAlert = "tracebinalert";
inline const std::string socialMeterValue = "socialmetervalue";
inline const std::string socialMeterStatus = "socialmeterstatus";
inline const std::string socialMeterSlot = "socialmeterslot";
inline const std::string currentLanguage = "currentlanguage";
inline const std::string soundState = "soundstate";  // 1 = muted, 0 or absent = on

// Lifetime counters (written, never read by the game).
inline const std::string satisfiedCustomer = "satisfiedcustomer";
inline const std::string wasteIngredient = "wasteingredient";

// The served counters ("burgerserved", ...) are the catalogues' (servedCounterFor below).

// Keys of the older screens.
inline const std::string playerMoney = "PlayerMoney";
inline const std::string careerLevelID = "careerLevelID";
inline const std::string careerPrize = "careerPrize";
inline const std::string careerGoalBallance = "careerGoalBallance";
inline const std::string careerAvailableTime = "careerAvailableTime";
inline const std::string availableProducts = "availableProducts";
inline const std::string userLevelAdvance = "userLevelAdvance";
inline const std::string soundInt = "soundint";

// Values of "gameMode".
inline const std::string modeFreeplay = "FREEPLAY";
inline const std::string modeCareer = "CAREER";
inline const std::string modeLimitedCustomer = "LIMITED_CUSTOMER";

// Composed keys. T theme 1-4, L 1-based level, P zero-based product index.
std::string star(int theme, int level);               // "star_T_L"
std::string levelScore(int theme, int level);         // "levelscoreT_L"
std::string maxUnlockLevel(int theme);                // "maxUnlockLevelT"
std::string rushBest(int theme);                      // "rushbestT": the best rush shift's coins (float)
std::string itemServed(int theme, int productIndex);  // "item_T_P"
std::string itemProgress(int id);                     // "Item_id_progress"
std::string shopItem(int index);                      // "shopItem-index"
std::string careerProduct(int i);                     // "careerProduct_i"
// The served counter a product object of this name counts under; empty when none. The
// counters are the catalogues' (core/catalogue.h).
std::string servedCounterFor(const std::string& objectName);

// The tutorial levels of every theme's catalogue: flag key, message key, the hand's item name
// and its tutorial method.
using TutorialEntry = core::TutorialRow;
std::vector<TutorialEntry> tutorialTable();
// The tutorial of theme/level, or null for a level that is not a tutorial level.
const TutorialEntry* tutorialFor(int theme, int level);

}  // namespace keys
