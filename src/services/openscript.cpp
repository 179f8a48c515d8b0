/*
 * Forwards resumes, not pauses, to the app-open advert code.
 */
#include "services/openscript.h"

#include "services/ads_seam.h"

void Openscript::onApplicationPause(bool paused) {
  if (!paused) appReturnedToForeground();
}
