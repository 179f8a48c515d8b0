#include "stations/station_processor.h"

#include "stations/station_pattern.h"

void StationProcessor::awake() { DeActivateSmoke(); }

void StationProcessor::start() { setLight(0); }

void StationProcessor::ActivateSmoke() {
  if (smoke) smoke->setActive(true);
}

void StationProcessor::DeActivateSmoke() {
  if (smoke) smoke->setActive(false);
}

void StationProcessor::playSfx(const engine::Sound& clip) { stations::playOn(&gameObject(), clip); }

void StationProcessor::setLight(int index) {
  if (!lightGO || index < 0 || index >= static_cast<int>(statusMat.size())) return;
  stations::setSprite(lightGO.get(), statusMat[static_cast<size_t>(index)]);
}
