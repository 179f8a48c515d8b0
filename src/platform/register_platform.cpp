// Component registration of this folder.
#include "engine/reflect.h"
#include "platform/events.h"
#include "platform/house_advert.h"
#include "platform/leaderboard_panel.h"

// Registers the component types under their bare class names, without the namespace; lookups by
// name must use exactly these strings.
void registerPlatformComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<platform::PlatformEventPump>("PlatformEventPump");
  r.add<platform::HouseAdvert>("HouseAdvert");
  r.add<platform::LeaderboardPanel>("LeaderboardPanel");
}
