/*
 * Turns the status that items write into what the player sees: a light, smoke and a progress bar.
 * Nothing here advances the cooking; showProgress reads cookProgress and burnProgress afresh on
 * each call, while light and smoke change when their setters are called.
 */
#include "stations/station_processor.h"

#include <cmath>
#include <numbers>

#include "engine/render.h"
#include "engine/time.h"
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
  // Cooking wins if both values are set, and 0 already counts as running because idle is -1.
  bool warning = !cooking && burnProgress >= 0;
  bool on = cooking || warning;
  if (progressBar->activeSelf() != on) progressBar->setActive(on);
  if (!on) return;
  progressBar->markAnimated();  // it fills, changes look and beats while it shows
  engine::GameObject* fill = progressBar->findChild("Fill");
  if (!fill) return;
  // Cooked: a tick shows it is ready to take; late in the countdown to burning, the bar turns
  // its third look and a warning beats beside it.
  bool late = warning && burnProgress >= kLateFrom;
  // With two looks a late bar keeps look 1; with a single look the fill keeps the sprite it has.
  size_t look = late && progressLooks.size() > 2 ? 2 : (warning ? 1 : 0);
  if (look < progressLooks.size()) stations::setSprite(fill, progressLooks[look]);
  if (engine::GameObject* ready = progressBar->findChild("Ready")) {
    if (ready->activeSelf() != (warning && !late)) ready->setActive(warning && !late);
  }
  if (engine::GameObject* warn = progressBar->findChild("Warn")) {
    if (warn->activeSelf() != late) warn->setActive(late);
    if (late) {
      // beat swings between 0 and 1 two and a half times a second, so the sign swells from 1 to
      // 1.3.
      float beat = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::time()) * 5 * std::numbers::pi_v<float>);
      warn->transform().setLocalScale({1 + 0.3f * beat, 1 + 0.3f * beat, 1});
    }
  }
  float p = engine::clamp01(cooking ? cookProgress : burnProgress);
  auto* r = fill->getComponent<engine::SpriteRenderer>();
  float width = r ? r->worldSize().x : 1;
  engine::Vec3 at = fill->transform().localPosition();
  fill->transform().setLocalScale({p, 1, 1});
  // Shrinking a centred fill would pull in both ends, so it moves left by half the lost width:
  // width 2 at p 0.25 gives x -0.75.
  fill->transform().setLocalPosition({-width * (1 - p) / 2, at.y, at.z});
}

void StationProcessor::setLight(int index) {
  // An index without a sprite leaves the light as it was.
  if (!lightGO || index < 0 || index >= static_cast<int>(statusMat.size())) return;
  stations::setSprite(lightGO.get(), statusMat[static_cast<size_t>(index)]);
}
