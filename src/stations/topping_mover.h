#pragma once
// A topping carried from its bowl or jar and let go over what it tops (a donut on a plate, the
// cupcake tray): within `distance` of its target it is applied there, and in every case it is
// gone a moment later. A topping that comes at the wrong stage does nothing.
//
// A new topping derives from it, says what it tops (findTarget, and retarget while it is carried
// when the target may change under the finger) and what its `id` does there (applyTo). Its
// dispenser is a ToppingDispenser, which gives it its id.

#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflect.h"

class ToppingMover : public engine::Component {
 public:
  int id = 0;
  bool isDropped = false;
  bool carried_ = true;
  float distance = 2;
  engine::Vec3 carryOffset{-0.2f, 0.2f, -0.9f};  // under the pointer: x and y offsets, absolute z

  // Follows the pointer while the button is held.
  // Let go: applied to the target within reach; gone 0.2 s later either way.
  void CheckForCollision();

  void awake() override;
  void update() override;

 protected:
  engine::Ref<engine::GameObject> target_;
  virtual engine::GameObject* findTarget() = 0;
  virtual void retarget() {}
  virtual void applyTo(engine::GameObject& target) = 0;
  // Why the target in reach would not take it now (a text key), or null when it would.
  virtual const char* refusalAt(engine::GameObject& target) const { return nullptr; }

  template <class T>
  static void reflectTopping(engine::TypeBuilder<T>& t) {
    t.field("id", &ToppingMover::id, engine::notNegative("a topping number"))
        .field("isDropped", &ToppingMover::isDropped)
        .field("distance", &ToppingMover::distance, engine::notNegative("world units"))
        .field("carryOffset", &ToppingMover::carryOffset)
        .method("CheckForCollision", &ToppingMover::CheckForCollision);
  }
};
