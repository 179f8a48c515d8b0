#pragma once
// Test helper: a play scene in a headless harness and a player's ways with it (find what stands
// there, the newest item of a kind, press and carry, let time pass, wait for a seated customer).

#include <string>
#include <vector>

#include "app/harness.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "levelplay/customer_controller.h"

namespace stations_test {

struct SceneHands {
  static constexpr int kFps = 50;  // the harness steps 0.02 s
  game::Harness h;

  explicit SceneHands(game::HarnessOptions o = {}) : h(o) {}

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
  // A seated customer able to take a delivery (the last such in the scene's list).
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
};

}  // namespace stations_test
