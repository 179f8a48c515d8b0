#pragma once
// The level controller on "GameController": reads the level's parameters, runs the tutorial
// switch, seats customers on a fixed gap, runs the clock, ends the level and saves its results.
// It also owns the level-wide statics that customers and stations update.

#include <string>
#include <vector>

#include "core/level_flags.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

class CustomerController;
class RushShift;

class MainGameController : public engine::Component, public MainGameControllerStatics {
 public:
  // Per-level parameters, indexed by level - 1.
  std::vector<float> targetCoin;
  std::vector<int> availableLevelTime;
  std::vector<int> maxCustomerAvailable;
  std::vector<int> customerGap;
  std::vector<bool> isTimeModeList;

  // Scene references.
  std::vector<engine::Prefab> customers;
  std::vector<engine::Vec3> seatPositions;
  std::vector<bool> availableSeatForCustomers;  // true = free; sized to seatPositions at start
  engine::Ref<engine::GameObject> gameWinPanel;
  engine::Ref<engine::GameObject> gameLoosePanel;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> IngredientPurchasePanel;
  engine::Ref<engine::GameObject> helpHand;  // the tutorial hand; found by name "HelpHand" when unset
  engine::Ref<engine::GameObject> TargetPopUp;
  engine::Ref<engine::GameObject> gameCharacter;
  engine::Prefab gameWinParticle;
  engine::Ref<engine::GameObject> wall;
  engine::Ref<engine::Label> scoreLable;
  engine::Ref<engine::Label> targetLable;
  engine::Ref<engine::Label> timeTextLable;
  engine::Ref<engine::Label> customerCounterLable;
  engine::Ref<engine::Label> levelNoLable;
  engine::Sound winSfx;
  engine::Sound loseSfx;
  // The older play scene: a level won in a mode of the older career map opens the map's next
  // level ("userLevelAdvance", the number of career levels completed).
  bool classicCareer = false;

  // Instance state.
  int currentLevel = 1;
  int availableTime = 0;
  bool isTimeMode = false;
  int delay = 0;
  bool canCreateNewCustomer = false;
  bool startGamePlay = false;
  bool enablePauseButton = false;
  int maxCustomer = 10;  // number of customers - 1
  int customerCount = 0;
  int deadCustomerCount = 0;  // customers that walked out (counted by the customer)
  int nextCustomer = 0;
  int seconds = 0;
  int minutes = 0;
  std::string remainingTime;
  std::vector<engine::Ref<CustomerController>> activeCustomers;  // order bubble open
  std::vector<int> freeSeatIndex;
  bool isTutorial = false;
  std::string currentTutorialItem;  // the tutorial flag key
  std::string gameMsg;
  std::vector<engine::Ref<engine::GameObject>> serverPlates;
  engine::Ref<engine::GameObject> buttonSoundObject;

  // The level-wide statics (gameMode, gameTime, requiredBalance, totalMoneyMade,
  // gameIsFinished, canUseCandy, allCustomer, satisfiedCustomers, ingredientsUnused) are on
  // MainGameControllerStatics.

  // Called from other components.
  void IntroduceCharacter();
  void OnClickedToStart();
  void StartTutorial();
  void MarkTutorialDone();
  void OnPauseButtonClicked();

  // Steps of the level, public so the pieces can be driven one at a time.
  void TutorialCheck();
  void Init();
  void CreateCustomer(int seat);
  void UpdateClock();
  void CheckGameEnd();
  // 3 for a tutorial; otherwise by waste and satisfied customers.
  int StarRating() const;
  void SaveCareerProgress();
  // The older career map's progress, on a win of the older play scene picked from that map.
  void SaveClassicCareerProgress();
  // True when the money made is a new best (the caller submits it once the level end is saved).
  bool SaveLevelScore();
  // The customer in seat `seat` left it (seat index as handed to the customer).
  void FreeSeat(int seat);
  // The rush shift this scene plays (its RushShift), or null for a level.
  RushShift* rush() const;
  // The theme's best rush shift so far (0 before the first).
  static float rushBestSoFar();
  // The end of a rush shift: its best kept, its results shown.
  void EndRushShift();

  engine::Routine StartRoutine();
  engine::Routine ReArmSpawn();

  void awake() override;
  void start() override;
  void update() override;

  // The scene's data a level cannot do without: every per-level list with an entry for each
  // level, customer templates and seats.
  static std::string checkLevelData(const MainGameController& c, std::string& field);

  static void reflect(engine::TypeBuilder<MainGameController>& t) {
    t.field("targetCoin", &MainGameController::targetCoin, engine::notNegative("coins"))
        .field("availableLevelTime", &MainGameController::availableLevelTime, engine::notNegative("seconds"))
        .field("maxCustomerAvailable", &MainGameController::maxCustomerAvailable,
               engine::between(1, 1000, "customers in a level"))
        .field("customerGap", &MainGameController::customerGap, engine::notNegative("seconds between customers"))
        .field("isTimeModeList", &MainGameController::isTimeModeList)
        .field("customers", &MainGameController::customers)
        .field("seatPositions", &MainGameController::seatPositions)
        .check(&MainGameController::checkLevelData)
        .field("availableSeatForCustomers", &MainGameController::availableSeatForCustomers)
        .field("gameWinPanel", &MainGameController::gameWinPanel)
        .field("gameLoosePanel", &MainGameController::gameLoosePanel)
        .field("pausePanel", &MainGameController::pausePanel)
        .field("IngredientPurchasePanel", &MainGameController::IngredientPurchasePanel)
        .field("helpHand", &MainGameController::helpHand)
        .field("TargetPopUp", &MainGameController::TargetPopUp)
        .field("gameCharacter", &MainGameController::gameCharacter)
        .field("gameWinParticle", &MainGameController::gameWinParticle)
        .field("wall", &MainGameController::wall)
        .field("scoreLable", &MainGameController::scoreLable)
        .field("targetLable", &MainGameController::targetLable)
        .field("timeTextLable", &MainGameController::timeTextLable)
        .field("customerCounterLable", &MainGameController::customerCounterLable)
        .field("levelNoLable", &MainGameController::levelNoLable)
        .field("winSfx", &MainGameController::winSfx)
        .field("loseSfx", &MainGameController::loseSfx)
        .field("classicCareer", &MainGameController::classicCareer)
        .method("IntroduceCharacter", &MainGameController::IntroduceCharacter)
        .method("OnClickedToStart", &MainGameController::OnClickedToStart)
        .method("StartTutorial", &MainGameController::StartTutorial)
        .method("MarkTutorialDone", &MainGameController::MarkTutorialDone)
        .method("OnPauseButtonClicked", &MainGameController::OnPauseButtonClicked);
  }

 private:
  void playSound(const engine::Sound& clip);
  engine::GameObject* findHelpHand() const;
  bool ended_ = false;  // results already written
};
