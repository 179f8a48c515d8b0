/*
 * Narrows the shared aspect limit on start and restores it on destroy.
 */
#include "services/ad_just_screen.h"

#include "engine/camera.h"

void AdJustScreen::start() { engine::Screen::setWidestAspect(engine::Screen::kDesignAspect); }

void AdJustScreen::onDestroy() { engine::Screen::setWidestAspect(engine::Screen::kWidestAspect); }
