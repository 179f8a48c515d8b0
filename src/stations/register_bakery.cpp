// Component registration of the bakery's stations.
#include "engine/reflect.h"
#include "stations/bakery_donut_controller.h"
#include "stations/bakery_donut_mover.h"
#include "stations/bakery_items_mover.h"
#include "stations/bakery_juice_mover.h"
#include "stations/cake_controller.h"
#include "stations/cup_cake_controller.h"
#include "stations/cup_cake_ingr_controller.h"
#include "stations/cup_cake_ingr_mover.h"
#include "stations/donut_controller.h"
#include "stations/donut_ingre_controller.h"
#include "stations/donut_ingred_mover.h"
#include "stations/french_fry_controller.h"
#include "stations/french_fry_movers.h"
#include "stations/ice_cream_controller.h"
#include "stations/ice_cream_glass.h"
#include "stations/ice_cream_maker.h"
#include "stations/juice_controller.h"
#include "stations/pastry_controller.h"
#include "stations/soup_controller.h"

// Enters each bakery component in the type registry under a string equal to its class name. This
// happens when the function is called, not by including the headers. A new bakery station needs
// its include above and its own line here.
void registerBakeryStations() {
  // Bound by reference, so the additions reach the shared registry rather than a local copy.
  auto& r = engine::TypeRegistry::instance();
  // The compiler checks the class between the angle brackets but not the string, so a misspelt
  // name still builds and registers the type under the wrong name.
  r.add<BakeryDonutController>("BakeryDonutController");
  r.add<BakeryDonutMover>("BakeryDonutMover");
  r.add<DonutIngreController>("DonutIngreController");
  r.add<DonutIngredMover>("DonutIngredMover");
  r.add<CupCakeController>("CupCakeController");
  r.add<CupCakeIngrController>("CupCakeIngrController");
  r.add<CupCakeIngrMover>("CupCakeIngrMover");
  r.add<CakeController>("CakeController");
  r.add<PastryController>("PastryController");
  r.add<BakeryItemsMover>("BakeryItemsMover");
  r.add<JuiceController>("JuiceController");
  r.add<BakeryJuiceMover>("BakeryJuiceMover");
  r.add<IceCreamMaker>("IceCreamMaker");
  r.add<IceCreamGlass>("IceCreamGlass");
  r.add<FrenchFryController>("FrenchFryController");
  r.add<FrenchFryMovers>("FrenchFryMovers");
  r.add<IceCreamController>("IceCreamController");
  r.add<DonutController>("DonutController");
  r.add<SoupController>("SoupController");
}
