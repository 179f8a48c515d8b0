#include "stations/station_processor.h"

#include "engine/render.h"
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

void StationProcessor::showProgress() {
  if (!progressBar) return;
  bool on = cookProgress >= 0;
  if (progressBar->activeSelf() != on) progressBar->setActive(on);
  if (!on) return;
  if (engine::GameObject* fill = progressBar->findChild("Fill")) {
    float p = engine::clamp01(cookProgress);
    float width =
        fill->getComponent<engine::SpriteRenderer>() ? fill->getComponent<engine::SpriteRenderer>()->worldSize().x : 1;
    engine::Vec3 at = fill->transform().localPosition();
    fill->transform().setLocalScale({p, 1, 1});
    fill->transform().setLocalPosition({-width * (1 - p) / 2, at.y, at.z});
  }
}

void StationProcessor::setLight(int index) {
  if (!lightGO || index < 0 || index >= static_cast<int>(statusMat.size())) return;
  stations::setSprite(lightGO.get(), statusMat[static_cast<size_t>(index)]);
}
