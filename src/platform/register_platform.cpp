// Component registration of this folder and of the platform services built on it.
#include "engine/reflect.h"
#include "platform/events.h"
#include "platform/house_advert.h"
#include "platform/leaderboard_panel.h"

void registerPlatformServicesComponents();

void registerPlatformComponents() {
  auto& r = engine::TypeRegistry::instance();
  r.add<platform::PlatformEventPump>("PlatformEventPump");
  r.add<platform::HouseAdvert>("HouseAdvert");
  r.add<platform::LeaderboardPanel>("LeaderboardPanel");
  registerPlatformServicesComponents();
}
