/*
 * Sets the main camera's aspect at start, if one exists.
 */
#include "services/ad_just_screen.h"

#include "engine/camera.h"

void AdJustScreen::start() {
  if (engine::Camera* cam = engine::Camera::main()) cam->setAspect(kAspect);
}
