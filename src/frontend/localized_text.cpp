/*
 * Compares the saved language with the one last shown on each frame, and looks the label's text up
 * again when they differ or the label is enabled.
 */
#include "frontend/localized_text.h"

#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"
#include "engine/render.h"

void LocalizedText::onEnable() { refresh(); }

void LocalizedText::update() {
  if (engine::Prefs::getString(keys::currentLanguage) != shownLanguage_) refresh();
}

void LocalizedText::refresh() {
  shownLanguage_ = engine::Prefs::getString(keys::currentLanguage);
  engine::Loc::setLanguage(shownLanguage_);
  if (auto* label = getComponent<engine::Label>()) label->text = engine::Loc::get(key);
}
