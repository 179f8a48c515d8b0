#include "levelplay/hud/buy_alert_controller.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/main_game_controller.h"

BuyAlertController* BuyAlertController::find() {
  engine::GameObject* holder = engine::findObject("BuyAlert");
  if (!holder || holder->childCount() == 0) return nullptr;
  return holder->child(0)->getComponent<BuyAlertController>();
}

void BuyAlertController::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  // The very first hint freezes the kitchen so the player can read it.
  engine::Time::setTimeScale(1e-5f);
}

void BuyAlertController::SetPosition(engine::GameObject* _spurce, std::string text) {
  isActive = true;
  gameObject().setActive(true);
  engine::Camera* world = engine::Camera::main();
  engine::Camera* ui = engine::Camera::uiCamera();
  if (_spurce && world && ui) {
    engine::Vec3 screen = world->worldToScreenPoint(_spurce->transform().position());
    engine::Vec3 p = ui->screenToWorldPoint({screen.x, screen.y, 0});
    // Up and to the left of the object; near the left edge the bubble would leave the screen,
    // so there it opens to the right, its tail mirrored.
    bool mirror = p.x - 0.4f - kLeftReach < -ui->halfWidth();
    Mirror(mirror);
    transform().setPosition({mirror ? p.x + 0.4f : p.x - 0.4f, p.y + 0.5f, 0});
  }
  SetMassege(std::move(text));
}

void BuyAlertController::Mirror(bool on) {
  if (on == mirrored_) return;
  mirrored_ = on;
  for (engine::GameObject* part : gameObject().transform().children()) {
    engine::Vec3 lp = part->transform().localPosition();
    part->transform().setLocalPosition({-lp.x, lp.y, lp.z});
    if (auto* r = part->getComponent<engine::SpriteRenderer>()) r->flipX = !r->flipX;
  }
}

void BuyAlertController::SetMassege(std::string text) {
  if (massege) massege->text = std::move(text);
}

void BuyAlertController::DesableThis() {
  isActive = false;
  gameObject().setActive(false);
}

// Any finger or button held closes it: a hint that came up in the middle of a drag must not
// leave the kitchen frozen under the player's hand until the next press.
void BuyAlertController::update() {
  if (!isActive) return;
  if (engine::Input::anyPointerDown() || MainGameController::gameIsFinished) {
    engine::Time::setTimeScale(1);
    DesableThis();
  }
}
