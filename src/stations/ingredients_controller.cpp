/*
 * Hands out an ingredient on a press, or opens the purchase panel when the stock is at zero.
 * onPressed chooses between the raw and the ready template, and both ways end in spawnItem, which
 * names, tags and links the new item. spawnItem also clears canCreate, which blocks further
 * presses until its routine sets the flag again after delayTime.
 */
#include "stations/ingredients_controller.h"

#include <algorithm>
#include <cstdio>

#include "core/catalogue.h"
#include "core/globals.h"
#include "engine/audio.h"
#include "engine/i18n.h"
#include "engine/input.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "levelplay/hud/buy_alert_controller.h"
#include "levelplay/ingredient_purchase_controller.h"
#include "levelplay/main_game_controller.h"
#include "stations/product_mover.h"
#include "stations/station_pattern.h"

using engine::GameObject;
using engine::Vec3;

namespace {

std::string templateName(const engine::Prefab& p) {
  // A prototype gives its own name; without one the last part of the path serves, so "food/bun"
  // gives "bun" and a name without a slash is kept whole.
  if (p->prototype) return p->prototype->name();
  auto slash = p->name.rfind('/');
  return slash == std::string::npos ? p->name : p->name.substr(slash + 1);
}

}  // namespace

// Its pictures are the first children of its parent, beside it; the dispenser stays raised
// after the item it gave and rearms itself.
IngredientsController::IngredientsController() {
  picturesOnParent = true;
  raisesHandFlag = false;
}

void IngredientsController::awake() {
  itemIsInHand = false;
  // Overwrites a value set before awake; it is the number of seconds between two items.
  delayTime = 1;
}

void IngredientsController::update() {
  RefreshIngredients();
  if (availableItemsCount == 0 && !alertShown && emptyStockHint()) ShowEmptyStockHint();
  ManageClick();
  if (!engine::Input::anyPointerDown()) itemIsInHand = false;
}

bool IngredientsController::emptyStockHint() {
  const core::Catalogue* theme = core::Catalogue::current();
  return theme && theme->emptyStockHint;
}

void IngredientsController::ShowEmptyStockHint() {
  alertShown = true;
  if (auto* col = getComponent<engine::BoxCollider>()) col->setEnabled(true);
  if (BuyAlertController* alert = BuyAlertController::find()) {
    alert->gameObject().setActive(true);
    alert->SetPosition(&gameObject(), engine::Loc::get("GameScene.BuyAlert"));
  }
}

void IngredientsController::onPressed() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  if (availableItemsCount <= 0) {
    OpenPurchasePanel();
    return;
  }
  if (needsProcess) {
    CreateRawObject();
  } else {
    CreateNewObject();
  }
}

void IngredientsController::CreateNewObject() {
  // factoryID counts from 1 and the table from 0: 3 reads entry 2, while 0 gives -1 and is turned
  // down. This happens before spawnItem, so a failed lookup leaves canCreate set.
  int i = factoryID - 1;
  if (i < 0 || i >= static_cast<int>(ingredientsArray.size()) || !ingredientsArray[static_cast<size_t>(i)]) {
    std::fprintf(stderr, "dispenser \"%s\": no item template for factoryID %d\n", name().c_str(), factoryID);
    return;
  }
  spawnItem(ingredientsArray[static_cast<size_t>(i)], false);
}

void IngredientsController::CreateRawObject() {
  // The theme's record says which of the dispenser's tables holds its raw items.
  const std::vector<engine::Prefab>* list = nullptr;
  const core::Catalogue* theme = core::Catalogue::current();
  // With no current theme, or a record that names neither table, list stays null and the check
  // below reports it instead of reading through it.
  if (theme && theme->rawItems == core::RawItemTable::Items) list = &ingredientsArray;
  if (theme && theme->rawItems == core::RawItemTable::HomeItems) list = &ingredientsArrayHomeTheme;
  int i = factoryID - 1;
  if (!list || i < 0 || i >= static_cast<int>(list->size()) || !(*list)[static_cast<size_t>(i)]) {
    std::fprintf(stderr, "dispenser \"%s\": no raw item template for factoryID %d in theme %d\n", name().c_str(),
                 factoryID, Globals::currentTheme);
    return;
  }
  prod = spawnItem((*list)[static_cast<size_t>(i)], true);
}

GameObject* IngredientsController::spawnItem(const engine::Prefab& tpl, bool raw) {
  canCreate = false;
  itemIsInHand = true;
  Vec3 at = transform().position() + Vec3{0, 0, -1};
  Vec3 rot = raw ? Vec3{} : readyItemRotation;
  GameObject* item = engine::instantiate(tpl, at, rot);
  std::string base = templateName(tpl);
  item->setName(raw ? base + "-RAW" : base);
  item->setTag(raw ? "rawIngredient" : "deliveryQueueItem");
  if (auto* col = item->getComponent<engine::BoxCollider>()) col->setEnabled(false);
  if (auto* mover = item->getComponent<ProductMover>()) {
    mover->factoryID = factoryID;
    mover->needsProcess = needsProcess;
    mover->_parent = this;
    if (raw) mover->processorTag = processorTag;
  }
  if (itemPick && Globals::isSoundOn) {
    auto* src = getComponent<engine::AudioSource>();
    // A pick sound still playing is left to finish, so a quick second pick does not restart it.
    if (src && !src->isPlaying()) {
      src->clip = itemPick;
      src->play();
    }
  }
  // The dispenser goes in as a parameter, not a capture: a coroutine copies its parameters into
  // its own frame, while captures live in the lambda object, which is gone at the end of this
  // statement, long before the wait is over.
  startRoutine([](IngredientsController* self) -> engine::Routine {
    co_await engine::seconds(self->delayTime);
    self->canCreate = true;
  }(this));
  return item;
}
