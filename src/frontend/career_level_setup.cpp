/*
 * Shows a career level as open or locked from the progress held by CareerMapManager, and stores
 * its settings in Prefs when picked.
 */
#include "frontend/career_level_setup.h"

#include <string>

#include "core/saved_keys.h"
#include "engine/i18n.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "frontend/career_map_manager.h"
#include "services/screen_helpers.h"

using engine::Prefs;

// With an advance of 0, level 1 is open (0 < 0 fails) and level 2 is locked (0 < 1).
bool CareerLevelSetup::locked() const { return CareerMapManager::userLevelAdvance < levelID - 1; }

void CareerLevelSetup::start() {
  bool isLocked = locked();
  // CareerMapManager::onTap makes no lock test, so locked levels depend on this.
  if (auto* c = getComponent<engine::BoxCollider>()) c->setEnabled(!isLocked);
  screens::applySavedLanguage();
  if (label) label->text = isLocked ? engine::Loc::get("Classic.Locked") : std::to_string(levelID);
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->color = {1, 1, 1, isLocked ? 0.5f : 1.0f};
}

void CareerLevelSetup::saveCareerKeys() const {
  Prefs::setInt(keys::careerLevelID, levelID);
  Prefs::setInt(keys::careerPrize, levelPrize);
  Prefs::setInt(keys::careerGoalBallance, careerGoalBallance);
  Prefs::setInt(keys::careerAvailableTime, careerAvailableTime);
  // Entries from a longer earlier list are not erased; this count marks how many are current.
  Prefs::setInt(keys::availableProducts, static_cast<int>(availableProducts.size()));
  for (size_t i = 0; i < availableProducts.size(); ++i) {
    Prefs::setInt(keys::careerProduct(static_cast<int>(i)), availableProducts[i]);
  }
  Prefs::setInt(keys::canUseCandy, canUseCandy ? 1 : 0);
}
