#include "stations/ingredients_controller.h"

#include <algorithm>
#include <cstdio>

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
  if (p->prototype) return p->prototype->name();
  auto slash = p->name.rfind('/');
  return slash == std::string::npos ? p->name : p->name.substr(slash + 1);
}

}  // namespace

void IngredientsController::awake() {
  itemIsInHand = false;
  delayTime = 1;
}

void IngredientsController::start() {
  int level = Globals::currentLavel;
  if (_maxAvailableItem.empty()) {
    std::fprintf(stderr, "dispenser \"%s\": _maxAvailableItem is empty, no stock\n", name().c_str());
    availableItemsCount = 0;
  } else if (level < 1 || level > static_cast<int>(_maxAvailableItem.size())) {
    std::fprintf(stderr, "dispenser \"%s\": _maxAvailableItem has no entry for level %d, using the last\n",
                 name().c_str(), level);
    availableItemsCount = _maxAvailableItem.back();
  } else {
    availableItemsCount = _maxAvailableItem[static_cast<size_t>(level - 1)];
  }
  UpdateStockDisplay();
}

void IngredientsController::update() {
  UpdateStockDisplay();
  if (availableItemsCount == 0 && !alertShown && Globals::currentTheme == 1) ShowEmptyStockHint();
  if (!itemIsInHand && stations::pressTest(gameObject(), "ingredient")) ManageClick();
  if (!engine::Input::anyPointerDown()) itemIsInHand = false;
}

const std::string& IngredientsController::purchaseName() const {
  static const std::string name = "ingredient";
  return name;
}

bool IngredientsController::addStock(int n) {
  availableItemsCount += n;
  UpdateStockDisplay();
  return true;
}

void IngredientsController::UpdateStockDisplay() {
  if (GameObject* holder = transform().parentObject()) {
    int n = std::min(itemsToShow, holder->childCount());
    auto picture = [&](int i) -> GameObject* {
      GameObject* c = holder->child(i);
      return c == &gameObject() ? nullptr : c;
    };
    for (int i = 0; i < n; ++i) {
      if (GameObject* c = picture(i)) c->setActive(true);
    }
    for (int i = n - 1; i >= std::max(availableItemsCount, 0); --i) {
      if (GameObject* c = picture(i)) c->setActive(false);
    }
  }
  if (countText) countText->text = std::to_string(availableItemsCount);
}

void IngredientsController::ShowEmptyStockHint() {
  alertShown = true;
  if (auto* col = getComponent<engine::BoxCollider>()) col->setEnabled(true);
  if (BuyAlertController* alert = BuyAlertController::find()) {
    alert->gameObject().setActive(true);
    alert->SetPosition(&gameObject(), engine::Loc::get("GameScene.BuyAlert"));
  }
}

void IngredientsController::ManageClick() {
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

void IngredientsController::OpenPurchasePanel() {
  GameObject* gc = engine::findWithTag("GameController");
  auto* level = gc ? gc->getComponent<MainGameController>() : nullptr;
  GameObject* panel = level ? level->IngredientPurchasePanel.get() : nullptr;
  if (!panel) return;  // a kitchen without a purchase panel simply has nothing more to sell
  panel->setActive(true);
  if (auto* purchase = panel->getComponent<IngredientPurchaseController>()) {
    purchase->_source = &gameObject();
    purchase->ResetPanel(_price, itemSprite, purchaseName());
  }
}

void IngredientsController::CreateNewObject() {
  int i = factoryID - 1;
  if (i < 0 || i >= static_cast<int>(ingredientsArray.size()) || !ingredientsArray[static_cast<size_t>(i)]) {
    std::fprintf(stderr, "dispenser \"%s\": no item template for factoryID %d\n", name().c_str(), factoryID);
    return;
  }
  spawnItem(ingredientsArray[static_cast<size_t>(i)], false);
}

void IngredientsController::CreateRawObject() {
  const std::vector<engine::Prefab>* list = nullptr;
  int theme = Globals::currentTheme;
  if (theme == 1 || theme == 2) list = &ingredientsArray;
  if (theme == 3) list = &ingredientsArrayHomeTheme;
  int i = factoryID - 1;
  if (!list || i < 0 || i >= static_cast<int>(list->size()) || !(*list)[static_cast<size_t>(i)]) {
    std::fprintf(stderr, "dispenser \"%s\": no raw item template for factoryID %d in theme %d\n", name().c_str(),
                 factoryID, theme);
    return;
  }
  prod = spawnItem((*list)[static_cast<size_t>(i)], true);
}

GameObject* IngredientsController::spawnItem(const engine::Prefab& tpl, bool raw) {
  canCreate = false;
  itemIsInHand = true;
  Vec3 at = transform().position() + Vec3{0, 0, -1};
  Vec3 rot = (!raw && name() == "Saucce") ? Vec3{0, 0, 120} : Vec3{};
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
    if (src && !src->isPlaying()) {
      src->clip = itemPick;
      src->play();
    }
  }
  startRoutine([](IngredientsController* self) -> engine::Routine {
    co_await engine::seconds(self->delayTime);
    self->canCreate = true;
  }(this));
  return item;
}
