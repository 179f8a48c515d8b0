/*
 * Deactivates the pop-up's object on OK without destroying it.
 */
#include "levelplay/hud/pop_up_manager.h"

void PopUpManager::OnOkClicked() { gameObject().setActive(false); }
