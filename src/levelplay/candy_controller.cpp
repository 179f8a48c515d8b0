/*
 * Polls the pointer each frame, turns a press on the candy into a carried object and a press on
 * the buy button into five more candies, then refreshes the count, the button and the icon.
 * CreateCandy raises the flags for a carried candy but leaves the count alone; CandyMover takes
 * one off when a customer gets it. The count is static, so awake resets it.
 */
#include "levelplay/candy_controller.h"

#include <string>

#include "core/globals.h"
#include "core/level_flags.h"
#include "core/objects.h"
#include "core/pointer.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/hud/text_mesh_controller.h"
#include "levelplay/main_game_controller.h"

int CandyController::availableCandy = 5;

void CandyController::awake() {
  canDeliverCandy = false;
  canCreate = true;
  canBuyCandy = false;
  availableCandy = 5;
}

void CandyController::start() {
  if (!MainGameController::canUseCandy) gameObject().setActive(false);
}

void CandyController::update() {
  engine::Vec3 screen;
  if (core::pressPoint(screen)) {
    engine::GameObject* hit = core::hitAt(screen);
    if (hit && hit->compareTag("candy") && !core::itemInHand() && availableCandy > 0) {
      CreateCandy();
    } else if (hit && hit->compareTag("buyMoreCandy") && MainGameController::totalMoneyMade >= 100) {
      BuyCandies();
    }
  }
  if (availableCandyText) {
    if (auto* label = availableCandyText->getComponent<engine::Label>()) {
      label->text = "x" + std::to_string(availableCandy);
    }
  }
  if (buyMoreCandyBtn && buyMoreCandyBtn->activeSelf() != canBuyCandy) buyMoreCandyBtn->setActive(canBuyCandy);
  if (ingameCandyIcon) {
    if (auto* r = ingameCandyIcon->getComponent<engine::SpriteRenderer>()) r->color.a = availableCandy <= 0 ? 0.5f : 1;
  }
  // Set after the button was handled above, so the button follows the count one frame later.
  canBuyCandy = availableCandy <= 0;
}

void CandyController::CreateCandy() {
  if (!canCreate || MainGameController::gameIsFinished || !candyGO) return;
  engine::GameObject* candy =
      engine::instantiate(candyGO, transform().position() + engine::Vec3{0, 0, -1}, engine::Vec3{180, 180, 0});
  candy->setName("DeliveryCandy");
  candy->setTag("deliveryCandy");
  core::setCollider(candy, false);
  candy->transform().setLocalScale({1.3f, 1.3f, 0.001f});
  canDeliverCandy = true;
  play(itemPick);
  canCreate = false;
  core::setItemInHand(true);
  // Until ReArm runs, canCreate stays false and further presses take nothing out.
  invoke("ReArm", delayTime);
}

void CandyController::BuyCandies() {
  availableCandy += 5;
  // At the default price of 20 this is 100, the sum update asks for before it calls here.
  const int cost = candyPrice * 5;
  MainGameController::totalMoneyMade -= static_cast<float>(cost);
  play(checkout);
  if (moneyText) {
    engine::GameObject* text = engine::instantiate(moneyText, transform().position() + engine::Vec3{3, 0, 0});
    if (auto* t = text->getComponent<TextMeshController>()) t->myText = "-$" + std::to_string(cost);
  }
}

void CandyController::play(const engine::Sound& clip) { core::playOn(&gameObject(), clip); }
