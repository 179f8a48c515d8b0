#pragma once
// The auto-serve button: from a given level on, one tap serves the least patient waiting
// customers at once; then the button reloads for a while under its cover.

#include <vector>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class CustomerController;

class AutoServeController : public engine::Component {
 public:
  int activateLevel = 1;
  engine::Ref<engine::GameObject> covor;  // covers the button while it reloads
  bool isReady = true;
  int _customerStrength = 1;  // customers served per use
  float reLoadTime = 20;
  engine::Ref<engine::GameObject> gameController;

  void OnAutoServeClicked();
  // The customers one use serves: the least patient first (ties keep their order), at most
  // `count` of them.
  static std::vector<CustomerController*> leastPatient(const std::vector<CustomerController*>& waiting, int count);

  void awake() override;
  void update() override;

  static void reflect(engine::TypeBuilder<AutoServeController>& t) {
    t.field("activateLevel", &AutoServeController::activateLevel, engine::notNegative("a level"))
        .field("covor", &AutoServeController::covor)
        .field("isReady", &AutoServeController::isReady)
        .field("_customerStrength", &AutoServeController::_customerStrength, engine::notNegative("customers"))
        .field("reLoadTime", &AutoServeController::reLoadTime, engine::notNegative("seconds"))
        .method("OnAutoServeClicked", &AutoServeController::OnAutoServeClicked);
  }

 private:
  engine::Routine Reload();
};
