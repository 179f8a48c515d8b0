/*
 * Picks the label's font again every frame from the saved language code, so a language change
 * needs no notification.
 */
#include "frontend/font_change_script.h"

#include "core/saved_keys.h"
#include "engine/prefs.h"
#include "engine/render.h"

void FontChangeScript::update() {
  auto* label = getComponent<engine::Label>();
  if (!label) return;
  label->font = engine::Prefs::getString(keys::currentLanguage) == "hi" ? hindiFont : otherFont;
}
