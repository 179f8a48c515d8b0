/*
 * Runs the exit pop-up: its label is rewritten every frame in the saved language, and its buttons
 * quit, close the pop-up or open the store link. The Play button is hidden on each showing, and
 * cancelling brings it back.
 */
#include "frontend/exit_panel_controller.h"

#include "engine/i18n.h"
#include "services/level_load.h"
#include "services/screen_helpers.h"

void ExitPanelController::awake() { buttonSoundObject = screens::findButtonSoundObject(); }

void ExitPanelController::start() {
  refresh();
  if (playbutton) playbutton->setActive(false);
}

// Every later showing of the pop-up hides the Play button as well.
void ExitPanelController::onEnable() {
  if (playbutton) playbutton->setActive(false);
}

// A language chosen while the panel is up shows at once.
void ExitPanelController::update() { refresh(); }

void ExitPanelController::refresh() {
  // The language goes first, because the text below is looked up in whichever one is set.
  screens::applySavedLanguage();
  if (exit) exit->text = engine::Loc::get("Exit.WantExit");
}

void ExitPanelController::OnExitOk() {
  screens::playButtonSound(buttonSoundObject.get());
  screens::quitApplication();
  if (playbutton) playbutton->setActive(true);
}

void ExitPanelController::OnExitCancel() {
  screens::playButtonSound(buttonSoundObject.get());
  // The pop-up is this object's parent, so the parent is what gets hidden. Without a parent
  // nothing closes, yet the Play button still returns.
  if (engine::GameObject* pop = gameObject().transform().parentObject()) pop->setActive(false);
  if (playbutton) playbutton->setActive(true);
}

void ExitPanelController::OnLikeClicked() {
  screens::openSettingsLink("links.store");
  if (playbutton) playbutton->setActive(false);
  LevelLoad::appInBackground = false;
}
