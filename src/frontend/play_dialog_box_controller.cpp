/*
 * Closes the dialog by switching its own object off, or leaves the screen by loading another
 * scene.
 */
#include "frontend/play_dialog_box_controller.h"

#include "engine/scene.h"

void PlayDialogBoxController::OnCrossClicked() { gameObject().setActive(false); }
void PlayDialogBoxController::OnPlayButtonClicked() { engine::SceneManager::loadScene("SelectTheme"); }
void PlayDialogBoxController::OnUpgradeClicked() { engine::SceneManager::loadScene("UpgradeScene"); }
