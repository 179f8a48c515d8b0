#pragma once
// A customer: walks in to its seat, shows its order, waits while its patience drains, takes
// plates and direct deliveries, pays with a speed bonus and walks out.

#include <string>
#include <vector>

#include "core/level_flags.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "levelplay/product_manager.h"

class MainGameController;
class ProductManager;

class CustomerController : public engine::Component, public CustomerControllerStatics {
 public:
  // Editor data.
  std::vector<engine::Ref<engine::GameObject>> wishHolderFrame;  // bubble frames for 1, 2, 3 products
  std::vector<engine::Prefab> availableProducts, availableProductTheme2, availableProductTheme3,
      availableProductTheme4;  // product tables, entry i = product ID i + 1
  std::vector<engine::Prefab> availableProductsToShow, availableProductsToShowTheme2, availableProductsToShowTheme3,
      availableProductsToShowTheme4;          // bubble pictures, same indexing
  std::vector<engine::Sprite> customerMoods;  // 0 normal, 1 very impatient, 2 impatient
  std::vector<engine::Sprite> moodTexture;    // idle animation frames
  engine::Ref<engine::GameObject> requestBubble;
  engine::Ref<engine::SpriteRenderer> face;  // the renderer that shows the face (default: own)
  engine::Prefab money3dText;
  engine::Prefab particleAnim;
  engine::Sound orderIsOkSfx, orderIsNotOkSfx, receivedSomethingGoodSfx;

  // State.
  std::string customerName;
  std::vector<int> customerNeeds;  // zero-based product indices, no index twice
  int wishCount = 1;
  std::vector<std::vector<int>> IngredientsList;  // per entry, the product's ingredient IDs
  std::vector<int> correctServedProduct;          // product indices served, in serving order
  std::vector<engine::Prefab> ServedItemsRecord;
  std::vector<bool> servedMark;  // per entry
  float customerPatience = 20;
  float currentCustomerPatience = 0;
  int moodIndex = 0;
  bool canAnimate = true;
  int animationIndex = 0;
  int mySeat = 0;
  engine::Vec3 destination;
  engine::Vec3 startingPosition;
  float speed = 3;
  float timeVariance = 0;
  double creationTime = 0;
  bool isOnSeat = false, isLeaving = false, isAbleToRecieve = false, isThisDead = false, isMoneyGiven = false;
  bool patienceBarSliderFlag = false;
  bool isCloseEnoughToDelivery = false, isCloseEnoughToCandy = false, isCloseEnoughToSideRequest = false;
  engine::Ref<engine::GameObject> deliveryPlate, deliveryCandy, deliverySideRequest;
  engine::Ref<engine::GameObject> currentNeedsFrame;
  engine::Ref<engine::GameObject> patienceBarFG, patienceBarBG;

  // Result of the last plate delivery and of the last direct delivery: isCorrectProduct and
  // isCorrectSideRequest (CustomerControllerStatics).

  // What the last delivery it refused lacked, for its look to show (CustomerLook); `count` rises
  // with each refusal.
  struct Refusal {
    int count = 0;
    bool handedOver = false;          // a product handed over that it did not order
    int entry = -1;                   // the unserved order entry the plate came closest to
    std::vector<int> missing, extra;  // ingredient IDs the plate lacks, and holds besides
    bool wrongOrder = false;          // the entry's pieces, not in the order they go
  };
  Refusal lastRefusal;
  // Of the unserved entries (`served` marks the others), the one `delivered` comes closest to:
  // the fewest pieces missing and extra, the first of equals.
  static Refusal judgePlate(const std::vector<std::vector<int>>& entries, const std::vector<bool>& served,
                            const std::vector<int>& delivered);

  // The last customer, in the scene's list of customers, whose reach flag `flag` is set.
  static CustomerController* lastInReach(bool CustomerController::*flag);

  // A serving plate hands over its ingredient IDs.
  void receiveOrder(const std::vector<int>& getOrder);
  // A direct-delivery item hands over its product; `_originalId` is the 1-based product ID.
  void receiveSideRequest(int _ID, int _originalId);
  // Whether an accepted direct delivery takes one off the waste counter: everywhere but in the
  // bakery, whose pieces are never counted as taken out.
  static bool sideRequestTakesWaste();
  void receiveCandy();
  // Serves every entry not yet served (auto-serve power-up).
  engine::Routine AutoServeCustomer();
  engine::Routine leave();
  void StartAutoServe() { startRoutine(AutoServeCustomer()); }
  void StartLeaving() { startRoutine(leave()); }

  // The bubble frame finished opening.
  void OnWishAnimComplete();
  void OnCorrectMatch(int p);
  void GetProductMoney();
  int CalculateBonus(int money) const;  // f = 1 - elapsed / total; none below 0.3
  // The product table and bubble pictures of the current theme.
  const std::vector<engine::Prefab>& ProductTable() const;
  const std::vector<engine::Prefab>& PictureTable() const;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  static void reflect(engine::TypeBuilder<CustomerController>& t) {
    t.field("wishHolderFrame", &CustomerController::wishHolderFrame)
        .field(
            "availableProducts", &CustomerController::availableProducts,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 0, n, ctx); })
        .field(
            "availableProductTheme2", &CustomerController::availableProductTheme2,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 2, n, ctx); })
        .field(
            "availableProductTheme3", &CustomerController::availableProductTheme3,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 3, n, ctx); })
        .field(
            "availableProductTheme4", &CustomerController::availableProductTheme4,
            [](const auto& v, const engine::DataNode& n, engine::LoadContext& ctx) { checkProductTable(v, 4, n, ctx); })
        .field("availableProductsToShow", &CustomerController::availableProductsToShow)
        .field("availableProductsToShowTheme2", &CustomerController::availableProductsToShowTheme2)
        .field("availableProductsToShowTheme3", &CustomerController::availableProductsToShowTheme3)
        .field("availableProductsToShowTheme4", &CustomerController::availableProductsToShowTheme4)
        .field("customerMoods", &CustomerController::customerMoods)
        .field("moodTexture", &CustomerController::moodTexture)
        .field("requestBubble", &CustomerController::requestBubble)
        .field("face", &CustomerController::face)
        .field("money3dText", &CustomerController::money3dText)
        .field("particleAnim", &CustomerController::particleAnim)
        .field("orderIsOkSfx", &CustomerController::orderIsOkSfx)
        .field("orderIsNotOkSfx", &CustomerController::orderIsNotOkSfx)
        .field("receivedSomethingGoodSfx", &CustomerController::receivedSomethingGoodSfx)
        .field("speed", &CustomerController::speed, engine::positive("world units a second"))
        .method("receiveCandy", &CustomerController::receiveCandy)
        .method("AutoServeCustomer", &CustomerController::AutoServeCustomer)
        .method("leave", &CustomerController::leave)
        .method("OnWishAnimComplete", &CustomerController::OnWishAnimComplete);
  }

 private:
  void ChooseOrder();
  void BuildBubble();
  void UpdateMood();
  void MeasureReach();
  void Settle();
  void SetFace(const engine::Sprite& s);
  void ShowRefusal();
  void SetTint(engine::Color c);
  engine::Routine WalkToSeat();
  engine::Routine IdleAnimation();
  engine::Routine Patience();
  engine::Routine PopAndShrink(engine::GameObject* g, float a, float b);
  MainGameController* gameController() const;
  engine::Ref<engine::GameObject> gameController_;
  bool countedOut_ = false;
};
