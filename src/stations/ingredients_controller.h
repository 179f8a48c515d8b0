#pragma once
// The stocked ingredient dispenser: gives raw or ready items for the burgers, hot dogs and
// their kin, counts its stock down as the items are used, shows the stock, and opens the
// purchase panel when it is empty (the stocked-dispenser block).

#include <string>
#include <vector>

#include "core/level_flags.h"
#include "engine/asset_types.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "stations/stocked_dispenser.h"

class IngredientsController : public StockedDispenser, public IngredientsControllerStatics {
 public:
  // Item templates, entry i = factoryID i + 1; the second list holds the home kitchen's raw items.
  std::vector<engine::Prefab> ingredientsArray;
  std::vector<engine::Prefab> ingredientsArrayHomeTheme;
  int factoryID = 0;
  bool needsProcess = false;
  std::string processorTag;
  float delayTime = 1;
  bool canCreate = true;
  engine::Sound itemPick;
  bool alertShown = false;
  engine::Ref<engine::GameObject> prod;  // the last raw item made
  engine::Vec3 readyItemRotation;        // a ready item's turn as it comes out (the sauce bottle's tilt)

  // itemIsInHand (IngredientsControllerStatics): the player carries an item, a plate or a
  // candy. At most one thing at a time.

  IngredientsController();

  void CreateNewObject();  // a ready item
  void CreateRawObject();  // a raw item for the processor `processorTag`
  void UpdateStockDisplay() { RefreshIngredients(); }
  // The item's mover calls this when the item is used (on its processor or on a plate).
  void OnItemUsed() { useOne(); }

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<IngredientsController>& t) {
    reflectPress(t);
    reflectStock(t);
    t.field("ingredientsArray", &IngredientsController::ingredientsArray)
        .field("ingredientsArrayHomeTheme", &IngredientsController::ingredientsArrayHomeTheme)
        .field("factoryID", &IngredientsController::factoryID, engine::notNegative("an ingredient number"))
        .field("needsProcess", &IngredientsController::needsProcess)
        .field("processorTag", &IngredientsController::processorTag)
        .field("itemPick", &IngredientsController::itemPick)
        .field("readyItemRotation", &IngredientsController::readyItemRotation)
        .method("UpdateStockDisplay", &IngredientsController::UpdateStockDisplay);
  }

 protected:
  // Taking an item: nothing while the last one is just out or after the level's end; the
  // purchase panel when the stock is gone; else a raw or a ready item.
  void onPressed() override;

 private:
  engine::GameObject* spawnItem(const engine::Prefab& tpl, bool raw);
  void ShowEmptyStockHint();
  static bool emptyStockHint();  // the theme's empty dispensers point at the purchase panel
};
