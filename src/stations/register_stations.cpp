// Component registration of this folder.
#include "engine/reflect.h"
#include "stations/chicken_leg_controller.h"
#include "stations/chicken_leg_mover.h"
#include "stations/coffee_maker_controller.h"
#include "stations/cook_and_serve_mover.h"
#include "stations/direct_delivery_item.h"
#include "stations/display_case.h"
#include "stations/flame_flicker.h"
#include "stations/grill_controller.h"
#include "stations/hot_dog_pan_controller.h"
#include "stations/ingredients_controller.h"
#include "stations/pan_controller.h"
#include "stations/paneer_tikka_controller.h"
#include "stations/paneer_tikka_mover.h"
#include "stations/product_mover.h"
#include "stations/sea_beach_item_mover.h"
#include "stations/serve_ready_machine.h"
#include "stations/slot_rack.h"
#include "stations/smoke_puff.h"
#include "stations/spice_powder_controller.h"
#include "stations/spice_poweder_mover.h"
#include "stations/station_dispenser.h"
#include "stations/stocked_dispenser.h"
#include "stations/tako_mover.h"
#include "stations/tako_shell_controller.h"
#include "stations/tako_stuff_controller.h"
#include "stations/tako_stuff_mover.h"
#include "stations/timed_machine.h"
#include "stations/topping_dispenser.h"

// Fills the shared type registry with the station components, pairing each class with the text
// name that templates use for it. One call to registerStationsComponents runs the sea-beach and
// bakery groups, adds the classes listed in its own body, then ends with the home-station group.
// The groups are declared by hand, so a renamed one shows up only at link time.
void registerHomeStationsComponents();  // register_home_stations.cpp
void registerBakeryStations();
void registerSeaBeachComponents();

void registerStationsComponents() {
  // Held by reference: a plain auto would ask for a copy, and names added to that would not reach
  // the shared registry.
  auto& r = engine::TypeRegistry::instance();
  registerSeaBeachComponents();
  registerBakeryStations();
  // The blocks, for stations that need no class of their own.
  r.add<StationDispenser>("StationDispenser");
  // Adding a base block does not cover its subclasses: ShakshukaMover, for one, has its own
  // reflect() and needs its own name.
  r.add<CookAndServeMover>("CookAndServeMover");
  r.add<DirectDeliveryItem>("DirectDeliveryItem");
  r.add<SlotRack>("SlotRack");
  r.add<TimedMachine>("TimedMachine");
  r.add<StockedDispenser>("StockedDispenser");
  r.add<DisplayCase>("DisplayCase");
  r.add<ToppingDispenser>("ToppingDispenser");
  r.add<ServeReadyMachine>("ServeReadyMachine");
  // The glass is a separate component from its machine, with its own fields; isReadyToServe starts
  // false in its constructor.
  r.add<ServeReadyGlass>("ServeReadyGlass");
  r.add<GrillController>("GrillController");
  r.add<HotDogPanController>("HotDogPanController");
  r.add<CoffeeMakerController>("CoffeeMakerController");
  r.add<PanController>("PanController");
  r.add<IngredientsController>("IngredientsController");
  // Template values of factoryID and needsProcess are only defaults: SideRequestFactory::onTaken
  // overwrites both on the pieces it makes.
  r.add<ProductMover>("ProductMover");
  r.add<ChickenLegController>("ChickenLegController");
  r.add<ChickenLegMover>("ChickenLegMover");
  r.add<PaneerTikkaController>("PaneerTikkaController");
  r.add<PaneerTikkaMover>("PaneerTikkaMover");
  r.add<SpicePowderController>("SpicePowderController");
  // The compiler does not check the quoted name against the class, so renaming one leaves the
  // other unchanged.
  r.add<SpicePowederMover>("SpicePowederMover");
  r.add<TakoShellController>("TakoShellController");
  r.add<TakoMover>("TakoMover");
  r.add<TakoStuffController>("TakoStuffController");
  r.add<TakoStuffMover>("TakoStuffMover");
  r.add<SeaBeachItemMover>("SeaBeachItemMover");
  r.add<FlameFlicker>("FlameFlicker");
  r.add<SmokePuff>("SmokePuff");
  registerHomeStationsComponents();
}
