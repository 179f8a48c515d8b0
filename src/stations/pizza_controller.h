#pragma once
// The board of pizza bases: a stocked dispenser (purchase name "pizzabread"; its stock pictures
// are its parent's first children). A base costs stock only once it lies on a plate.

#include "engine/reflect.h"
#include "stations/stocked_dispenser.h"

class PizzaController : public StockedDispenser {
 public:
  PizzaController() {
    purchaseName_ = "pizzabread";
    pressTag = "sideRequest";
    picturesOnParent = true;
  }

  void CreateNewObject() { onPressed(); }

  static void reflect(engine::TypeBuilder<PizzaController>& t) {
    reflectDispenser(t);
    reflectStock(t);
    t.field("pizzaObject", &StationDispenser::item).method("CreateNewObject", &PizzaController::CreateNewObject);
  }

 protected:
  void onTaken(engine::GameObject& base) override;
};
