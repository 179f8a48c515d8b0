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
  bool cooking = cookProgress >= 0;
  bool warning = !cooking && burnProgress >= 0;
  bool on = cooking || warning;
  if (progressBar->activeSelf() != on) progressBar->setActive(on);
  if (!on) return;
  engine::GameObject* fill = progressBar->findChild("Fill");
  if (!fill) return;
  size_t look = warning ? 1 : 0;
  if (look < progressLooks.size()) stations::setSprite(fill, progressLooks[look]);
  float p = engine::clamp01(cooking ? cookProgress : burnProgress);
  auto* r = fill->getComponent<engine::SpriteRenderer>();
  float width = r ? r->worldSize().x : 1;
  engine::Vec3 at = fill->transform().localPosition();
  fill->transform().setLocalScale({p, 1, 1});
  fill->transform().setLocalPosition({-width * (1 - p) / 2, at.y, at.z});
}

void StationProcessor::setLight(int index) {
  if (!lightGO || index < 0 || index >= static_cast<int>(statusMat.size())) return;
  stations::setSprite(lightGO.get(), statusMat[static_cast<size_t>(index)]);
}
