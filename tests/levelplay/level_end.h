#pragma once
// Test helper: lets a level's start delay pass, then ends it in the next frame with the given
// results (and coin target, when one is given), as the last customer walking out would.

#include <gtest/gtest.h>

#include "app/harness.h"
#include "levelplay/main_game_controller.h"

namespace levelplay_test {

inline void endLevelWith(game::Harness& h, MainGameController* mgc, float money, int customers, int paid, int waste,
                         float target = -1) {
  ASSERT_TRUE(h.stepUntil([&] { return mgc->startGamePlay; }, 30 * 50));
  if (target >= 0) MainGameController::requiredBalance = target;
  MainGameController::totalMoneyMade = money;
  MainGameController::allCustomer = customers;
  MainGameController::satisfiedCustomers = paid;
  MainGameController::ingredientsUnused = waste;
  mgc->deadCustomerCount = mgc->maxCustomer + 1;
  mgc->isTimeMode = false;
  h.step();
  ASSERT_TRUE(MainGameController::gameIsFinished);
}

}  // namespace levelplay_test
