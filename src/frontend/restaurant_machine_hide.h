#pragma once
// A play-scene station present only on the levels that need it: those whose orders ask for one of
// the products it serves (`serves: [bakery/Juice]`, checked against the catalogue when read). The
// levels are never listed by hand: they follow the catalogue's order lists, or whatever menu the
// level's customers draw from (a rush's round, which stands and puts away its stations as its
// rounds change).

#include <vector>

#include "core/catalogue.h"
#include "engine/object.h"
#include "engine/reflect.h"

class RestaurantMachineHide : public engine::Component, public core::MenuStation {
 public:
  std::vector<core::ProductNumber> serves;
  void awake() override;
  const std::vector<core::ProductNumber>& servedProducts() const override { return serves; }
  static void reflect(engine::TypeBuilder<RestaurantMachineHide>& t) {
    t.field("serves", &RestaurantMachineHide::serves).check([](const RestaurantMachineHide& c, std::string& field) {
      field = "serves";
      return c.serves.empty() ? std::string("missing: the products the station serves, or it would never stand")
                              : std::string();
    });
  }
};
