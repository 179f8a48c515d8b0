#pragma once
// Texts the platform screens show are looked up in the player's saved language.

#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/prefs.h"

namespace platform {

inline void useSavedLanguage() {
  std::string code = engine::Prefs::getString(keys::currentLanguage);
  if (!code.empty()) engine::Loc::setLanguage(code);
}

}  // namespace platform
