#include "levelplay/wish_pop_up_script.h"

#include "core/catalogue.h"
#include "engine/loader.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"

using engine::GameObject;
using engine::Vec3;

GameObject* WishPopUpScript::LoadWishImage(int p, const engine::Prefab& picture, int productIndex, bool sideRequest,
                                           int theme) {
  if (p < 0 || p >= static_cast<int>(ItemPosObject.size()) || !picture) return nullptr;
  GameObject* slot = ItemPosObject[static_cast<size_t>(p)].get();
  if (!slot) return nullptr;
  slot->setActive(true);
  GameObject* g = engine::instantiate(picture, slot->transform().position(), Vec3{}, nullptr);
  g->setName("customerNeeds_" + std::to_string(productIndex));
  // A picture, not a thing to pick up: whatever would let it be carried or pressed is off.
  for (auto& c : g->components()) {
    std::string type = c->typeName();
    if (type.size() >= 5 && type.compare(type.size() - 5, 5, "Mover") == 0) c->setEnabled(false);
  }
  for (auto* col : g->getComponentsInChildren<engine::BoxCollider>(true)) col->setEnabled(false);
  Vec3 templateScale = g->transform().localScale();
  g->transform().setParent(&slot->transform(), true);
  g->transform().setLocalPosition({0, 0, -0.01f});
  g->transform().setLocalEulerAngles({});

  engine::SpriteRenderer* mark =
      p < static_cast<int>(vegNonVeg.size()) ? vegNonVeg[static_cast<size_t>(p)].get() : nullptr;
  if (mark) mark->gameObject().setActive(false);
  // How the theme's bubbles show a product: its record's look for plate products and for
  // products handed over, and the veg mark of the products that carry one.
  const core::Catalogue* record = core::Catalogue::forTheme(theme);
  const core::BubbleLook look =
      record ? (sideRequest ? record->handedBubble : record->plateBubble) : core::BubbleLook{};
  g->transform().setLocalScale(look.ownScale ? look.scale : templateScale * look.templateFactor);
  if (look.moved) g->transform().setLocalPosition(look.position);
  if (mark && record && !sideRequest) {
    auto it = record->bubbleMarks.find(productIndex + 1);
    if (it != record->bubbleMarks.end()) {
      mark->sprite = it->second == "green" ? green : red;
      mark->gameObject().setActive(true);
    }
  }
  // Drawn in the bubble, above the customers and the counter.
  for (auto* r : g->getComponentsInChildren<engine::SpriteRenderer>(true)) {
    r->sortingLayer = "Bubble";
    r->sortingOrder += 2;
  }
  return g;
}

void WishPopUpScript::OnWishAnimComplete() {
  if (auto* customer = gameObject().getComponentInParent<CustomerController>()) customer->OnWishAnimComplete();
}
