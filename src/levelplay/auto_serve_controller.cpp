/*
 * Serves the least patient customers at one tap, then locks itself while a cover shrinks away. The
 * tap gathers the level's active customers, leastPatient picks up to _customerStrength of them,
 * and Reload sets isReady again at the end.
 */
#include "levelplay/auto_serve_controller.h"

#include <algorithm>

#include "core/globals.h"
#include "core/pointer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"

void AutoServeController::awake() {
  gameController = engine::findObject("GameController");
  // With activateLevel at 10, level 9 hides the button and level 10 keeps it.
  if (Globals::currentLavel < activateLevel) gameObject().setActive(false);
}

// The button is a kitchen object: a press on it, by its own name, is a tap.
void AutoServeController::update() {
  if (core::pressTest(gameObject(), gameObject().tag())) OnAutoServeClicked();
}

std::vector<CustomerController*> AutoServeController::leastPatient(const std::vector<CustomerController*>& waiting,
                                                                   int count) {
  std::vector<CustomerController*> order;
  for (CustomerController* c : waiting) {
    // Drops nulls and repeats, so one customer cannot take two of the places.
    if (c && std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
  }
  // Stable, so equal patience keeps the waiting order: 5, 2, 2, 9 with count 2 gives the two 2s,
  // first come first.
  std::stable_sort(order.begin(), order.end(), [](const CustomerController* a, const CustomerController* b) {
    return a->currentCustomerPatience < b->currentCustomerPatience;
  });
  // A negative count, or one beyond the list, keeps everyone.
  if (count >= 0 && static_cast<size_t>(count) < order.size()) order.resize(static_cast<size_t>(count));
  return order;
}

void AutoServeController::OnAutoServeClicked() {
  if (!isReady || MainGameController::gameIsFinished) return;
  MainGameController* level = gameController ? gameController->getComponent<MainGameController>() : nullptr;
  // Returns before isReady is cleared, so a tap with nobody waiting costs no reload.
  if (!level || level->activeCustomers.empty()) return;
  std::vector<CustomerController*> waiting;
  for (auto& ref : level->activeCustomers) waiting.push_back(ref.get());
  isReady = false;
  for (CustomerController* c : leastPatient(waiting, _customerStrength)) c->StartAutoServe();
  startRoutine(Reload());
}

engine::Routine AutoServeController::Reload() {
  float t = 0;
  while (t < 1) {
    if (covor) covor->transform().setLocalScale({1, 1 - t, 1});
    co_await engine::nextFrame();
    // Progress is a share of reLoadTime: at 4 s, a 0.02 s frame adds 0.005.
    t += engine::Time::deltaTime() / reLoadTime;
  }
  // The last step may pass 1 without being drawn, so the cover is set to exactly 0.
  if (covor) covor->transform().setLocalScale({1, 0, 1});
  isReady = true;
}
