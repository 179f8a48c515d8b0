/*
 * Declares the component whose ResetPanel() shrinks the language buttons and then hides the panel
 * through the HidePanel() routine.
 */
#pragma once
// The panel holding the language buttons.

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

class LanguagePanel : public engine::Component {
 public:
  void ResetPanel();
  engine::Routine HidePanel();
  static void reflect(engine::TypeBuilder<LanguagePanel>& t) {
    t.method("ResetPanel", &LanguagePanel::ResetPanel).method("HidePanel", &LanguagePanel::HidePanel);
  }
};
