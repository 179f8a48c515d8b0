#pragma once
// The level-wide statics that components of different folders share, each on a small base
// class named after the component that owns it. The component inherits its base, so
// `MainGameController::gameIsFinished` or `IngredientsController::itemIsInHand` read the same
// as before everywhere; code in a folder below the owner names the base instead.

#include <string>

// The level controller's statics.
class MainGameControllerStatics {
 public:
  inline static std::string gameMode = "FREEPLAY";  // "FREEPLAY", "CAREER" or "LIMITED_CUSTOMER"
  inline static int gameTime = 0;
  inline static float requiredBalance = 0;
  inline static float totalMoneyMade = 0;  // coins earned in this level, never below 0
  inline static bool gameIsFinished = false;
  inline static bool canUseCandy = false;
  inline static int allCustomer = 0;
  inline static int satisfiedCustomers = 0;
  inline static int lostCustomers = 0;      // customers who left and paid nothing (a rush ends at three)
  inline static int ingredientsUnused = 0;  // the waste counter
};

// The stocked dispenser's item-in-hand flag: the player carries an item, a plate or a candy.
// At most one thing at a time; cleared in every frame without a touch or a button.
class IngredientsControllerStatics {
 public:
  inline static bool itemIsInHand = false;
};

// True while the current level is a tutorial level (set at every level start).
class HelpHandControllerStatics {
 public:
  inline static bool isThisTutorial = false;
};

// Set by the level controller when winning the last level unlocks a theme; consumed by the
// first visit to the theme screen afterwards. Not saved.
class ThemeSelectionControllerStatics {
 public:
  inline static bool isNewThemeUnlocked = false;
};

// Plates may be picked up, and customers and the bin measure their reach to the carried plate.
// Off for 0.25 s after a plate returns to its place.
class PlateControllerStatics {
 public:
  inline static bool canDeliverOrder = true;
};

// A candy is being carried: customers measure their reach to it.
class CandyControllerStatics {
 public:
  inline static bool canDeliverCandy = false;
};

// A direct-delivery item is being carried: customers measure their reach to it.
class SideRequestsControllerStatics {
 public:
  inline static bool canDeliverSideRequest = false;
};

// The result of the last delivery to a customer: on a plate, and handed over directly.
class CustomerControllerStatics {
 public:
  inline static bool isCorrectProduct = false;
  inline static bool isCorrectSideRequest = false;
};

namespace core {

inline bool itemInHand() { return IngredientsControllerStatics::itemIsInHand; }
inline void setItemInHand(bool on) { IngredientsControllerStatics::itemIsInHand = on; }
inline void addWaste(int delta) { MainGameControllerStatics::ingredientsUnused += delta; }
inline bool isTutorial() { return HelpHandControllerStatics::isThisTutorial; }

}  // namespace core
