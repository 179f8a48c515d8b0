/*
 * Hides its own object; the back key takes the button's path.
 */
#include "levelplay/hud/pop_up_manager.h"

#include "services/screen_helpers.h"

void PopUpManager::OnOkClicked() { gameObject().setActive(false); }

void PopUpManager::update() {
  if (screens::takeBackKey()) OnOkClicked();
}
