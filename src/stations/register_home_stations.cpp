// Component registration of the home kitchen's stations.
#include "engine/reflect.h"
#include "stations/bread_controller.h"
#include "stations/bread_mover.h"
#include "stations/dosa_controller.h"
#include "stations/dosa_ingredient_mover.h"
#include "stations/dosa_ingredients.h"
#include "stations/dosa_spoon_mover.h"
#include "stations/egg_controller.h"
#include "stations/egg_factory.h"
#include "stations/egg_shakshuka_mover.h"
#include "stations/fry_pan_controller.h"
#include "stations/kitchen_pan_controller.h"
#include "stations/macroni_controller.h"
#include "stations/macroni_cooker_controller.h"
#include "stations/macroni_mover.h"
#include "stations/macroni_processed_mover.h"
#include "stations/pizza_controller.h"
#include "stations/pizza_ingredient_controller.h"
#include "stations/pizza_ingredient_mover.h"
#include "stations/pizza_machine_controller.h"
#include "stations/pizza_mover.h"
#include "stations/shakshuka_controller.h"
#include "stations/shakshuka_mover.h"
#include "stations/squid_controller.h"
#include "stations/squid_mover.h"

// Makes the home kitchen's components known to the type registry, pairing each class with its own
// name as text. It has to be called before anything looks these types up by name. Stations and the
// items they hand out are separate types, so adding a station with its own mover takes two lines.
void registerHomeStationsComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<KitchenPanController>("KitchenPanController");
  // Class and string must be changed together when a type is renamed; changing the class alone
  // still compiles and leaves the old name registered.
  r.add<PizzaController>("PizzaController");
  r.add<PizzaIngredientController>("PizzaIngredientController");
  r.add<PizzaIngredientMover>("PizzaIngredientMover");
  r.add<PizzaMover>("PizzaMover");
  r.add<PizzaMachineController>("PizzaMachineController");
  r.add<DosaSpoonMover>("DosaSpoonMover");
  r.add<DosaController>("DosaController");
  r.add<DosaIngredients>("DosaIngredients");
  r.add<DosaIngredientMover>("DosaIngredientMover");
  r.add<BreadController>("BreadController");
  r.add<BreadMover>("BreadMover");
  // The spelling Macroni belongs to the registered names as well as the classes, so text that
  // names these types must use it too.
  r.add<MacroniController>("MacroniController");
  r.add<MacroniMover>("MacroniMover");
  r.add<MacroniCookerController>("MacroniCookerController");
  r.add<MacroniProcessedMover>("MacroniProcessedMover");
  r.add<SquidController>("SquidController");
  r.add<SquidMover>("SquidMover");
  r.add<ShakshukaController>("ShakshukaController");
  r.add<ShakshukaMover>("ShakshukaMover");
  r.add<EggShakshukaMover>("EggShakshukaMover");
  r.add<EggFactory>("EggFactory");
  r.add<EggController>("EggController");
  r.add<FryPanController>("FryPanController");
}
