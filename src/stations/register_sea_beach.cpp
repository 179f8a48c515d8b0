// Component registration of the side requests and the sea beach's station families.
#include "engine/reflect.h"
#include "stations/popcorn_controller.h"
#include "stations/popcorn_main.h"
#include "stations/popcorn_mover.h"
#include "stations/side_request_factory.h"
#include "stations/side_request_mover.h"
#include "stations/side_requests_controller.h"

void registerSeaBeachComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<SideRequestsController>("SideRequestsController");
  r.add<SideRequestMover>("SideRequestMover");
  r.add<SideRequestFactory>("SideRequestFactory");
  r.add<PopCornController>("PopCornController");
  r.add<PopCornMain>("PopCornMain");
  r.add<PopCornMover>("PopCornMover");
}
