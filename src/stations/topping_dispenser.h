#pragma once
// A bowl or jar of a topping (cream, chocolate, batter, frosting, gems): a press takes one out
// under the finger and tells it which topping it is. No stock, no sound, no waste.
//
// A family derives from it for its class name and its template field (`ingredient`).

#include "engine/reflect.h"
#include "stations/station_dispenser.h"

class ToppingDispenser : public StationDispenser {
 public:
  int id = 0;  // the topping it gives

  ToppingDispenser() {
    pressTag = "sideRequest";
    wasteOnTake = 0;
  }

  void CreateNewObject() { take(); }

  static void reflect(engine::TypeBuilder<ToppingDispenser>& t) { reflectToppingDispenser(t); }

 protected:
  void onTaken(engine::GameObject& topping) override;

  template <class T>
  static void reflectToppingDispenser(engine::TypeBuilder<T>& t) {
    reflectDispenser(t);
    t.field("ingredient", &StationDispenser::item)
        .field("id", &ToppingDispenser::id, engine::notNegative("a topping number"))
        .method("CreateNewObject", &ToppingDispenser::CreateNewObject);
  }
};
