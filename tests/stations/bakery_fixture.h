#pragma once
// One bakery level of the real "ThemeBakery" scene, past its target pop-up, with the order list
// replaced so that customers want what a test makes. Driven like a player: taps and drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/harness.h"
#include "core/globals.h"
#include "core/saved_keys.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"
#include "levelplay/main_game_controller.h"
#include "levelplay/plate_controller.h"

namespace bakery_test {

constexpr int kFps = 50;

struct Bakery {
  game::Harness h;

  // `orders` empty keeps the level's own list.
  explicit Bakery(int level, std::vector<int> orders = {}, const std::string& mode = keys::modeCareer) {
    Globals::reset();
    h.prefs().setString(keys::gameMode, mode);
    h.prefs().setFloat(keys::gameCoin, 200);
    h.setLevel(4, level);
    if (!orders.empty()) Globals::Theme4_ProductList[static_cast<size_t>(level - 1)] = std::move(orders);
    h.load("ThemeBakery");
    h.step(4 * kFps);  // the target pop-up
  }
  ~Bakery() { Globals::reset(); }

  engine::GameObject* obj(const std::string& name) const { return h.find(name); }
  template <class T>
  T* comp(const std::string& name) const {
    engine::GameObject* g = h.find(name);
    return g ? g->getComponent<T>() : nullptr;
  }
  engine::GameObject* newest(const std::string& prefix) const {
    auto all = h.findAllPrefix(prefix);
    return all.empty() ? nullptr : all.back();
  }
  PlateController& plate(int n = 2) const { return *comp<PlateController>("serverPlate_" + std::to_string(n)); }
  void seconds(float s) { h.step(static_cast<int>(s * kFps + 0.5f)); }
  // Press on an object, carry to a world point, release.
  void dragOut(const std::string& from, engine::Vec3 to, int frames = 8) {
    h.press(from);
    h.step();
    h.dragTo(to, frames);
  }

  std::vector<CustomerController*> customers() const {
    std::vector<CustomerController*> out;
    for (engine::GameObject* g : engine::findAllWithTag("customer")) {
      if (auto* c = g->getComponent<CustomerController>()) out.push_back(c);
    }
    return out;
  }
  // A seated customer able to take a delivery.
  CustomerController* customer() {
    CustomerController* found = nullptr;
    h.stepUntil(
        [&] {
          for (CustomerController* c : customers()) {
            if (c->isAbleToRecieve && !c->isLeaving) found = c;
          }
          return found != nullptr;
        },
        40 * kFps);
    return found;
  }
  std::string name(const CustomerController* c) const { return c->gameObject().name(); }
};

}  // namespace bakery_test
