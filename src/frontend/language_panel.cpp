/*
 * Closes the language panel: ResetPanel() starts the child buttons shrinking, and HidePanel()
 * deactivates the whole panel 1.5 seconds later.
 */
#include "frontend/language_panel.h"

#include "frontend/language_button.h"

void LanguagePanel::ResetPanel() {
  for (engine::GameObject* child : gameObject().transform().children()) {
    if (auto* b = child->getComponent<LanguageButton>()) b->DesableThisPanel();
  }
  startRoutine(HidePanel());
}

engine::Routine LanguagePanel::HidePanel() {
  co_await engine::seconds(1.5);
  gameObject().setActive(false);
}
