// Component registration of the side requests and the sea beach's station families.
#include "engine/reflect.h"
#include "stations/coconut_factory_controller.h"
#include "stations/juice_handler.h"
#include "stations/juice_mover.h"
#include "stations/lollypop_controller.h"
#include "stations/lollypop_handlar.h"
#include "stations/milk_controller.h"
#include "stations/milk_mover.h"
#include "stations/popcorn_controller.h"
#include "stations/popcorn_main.h"
#include "stations/popcorn_mover.h"
#include "stations/rose_berry_controller.h"
#include "stations/rose_berry_handler.h"
#include "stations/side_request_factory.h"
#include "stations/side_request_mover.h"
#include "stations/side_requests_controller.h"
#include "stations/tea_controller.h"
#include "stations/tea_cup_mover.h"
#include "stations/tea_pot_controller.h"
#include "stations/water_melon_controller.h"

// Binds class names, given as strings, to C++ types in the one shared registry;
// registerStationsComponents runs it. The string and the template argument are separate and the
// compiler does not compare them, so renaming a class means changing both here, and data that
// names the class must follow the string.
void registerSeaBeachComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<SideRequestsController>("SideRequestsController");
  r.add<SideRequestMover>("SideRequestMover");
  r.add<SideRequestFactory>("SideRequestFactory");
  r.add<PopCornController>("PopCornController");
  r.add<PopCornMain>("PopCornMain");
  r.add<PopCornMover>("PopCornMover");
  r.add<CoconutFactoryController>("CoconutFactoryController");
  r.add<JuiceHandler>("JuiceHandler");
  r.add<JuiceMover>("JuiceMover");
  r.add<LollypopController>("LollypopController");
  // The string repeats the class's own spelling letter for letter; changing just one of the two
  // would part the name from the type.
  r.add<LollypopHandlar>("LollypopHandlar");
  r.add<MilkController>("MilkController");
  r.add<MilkMover>("MilkMover");
  // RoseBerryHandler looks for this component on what fills its rack, so the two entries belong
  // together.
  r.add<RoseBerryController>("RoseBerryController");
  r.add<RoseBerryHandler>("RoseBerryHandler");
  r.add<TeaController>("TeaController");
  r.add<TeaCupMover>("TeaCupMover");
  r.add<TeaPotController>("TeaPotController");
  r.add<WaterMelonController>("WaterMelonController");
}
