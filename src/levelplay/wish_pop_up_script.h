#pragma once
// One frame of a customer's order bubble: the slots for the product pictures, the veg marks,
// the served ticks and the patience bar.

#include <string>
#include <vector>

#include "engine/asset_types.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

class WishPopUpScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ItemPosObject;  // one slot per order entry
  std::vector<engine::Ref<engine::SpriteRenderer>> vegNonVeg;  // the veg mark of each slot
  std::vector<engine::Ref<engine::GameObject>> servedMarks;    // per slot, shown once it is served
  engine::Sprite green, red;
  engine::Ref<engine::GameObject> patienceBarFG, patienceBarBG;

  // Puts the picture `picture` for product `productIndex` into slot `p`, scaled by theme.
  engine::GameObject* LoadWishImage(int p, const engine::Prefab& picture, int productIndex, bool sideRequest,
                                    int theme);
  // The bubble finished opening: the customer may receive from now on.
  void OnWishAnimComplete();

  static void reflect(engine::TypeBuilder<WishPopUpScript>& t) {
    t.field("ItemPosObject", &WishPopUpScript::ItemPosObject)
        .field("vegNonVeg", &WishPopUpScript::vegNonVeg)
        .field("servedMarks", &WishPopUpScript::servedMarks)
        .field("green", &WishPopUpScript::green)
        .field("red", &WishPopUpScript::red)
        .field("patienceBarFG", &WishPopUpScript::patienceBarFG)
        .field("patienceBarBG", &WishPopUpScript::patienceBarBG)
        .method("OnWishAnimComplete", &WishPopUpScript::OnWishAnimComplete);
  }
};
