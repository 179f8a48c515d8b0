/*
 * Builds the composed save keys by plain concatenation, and passes tutorial and served-counter
 * lookups on to core::Catalogue.
 */
#include "core/saved_keys.h"

namespace keys {

// Existing saves are found by these exact texts: theme 2, level 5 gives "star_2_5", and a changed
// prefix or separator would leave the saved value unread.
std::string star(int theme, int level) { return "star_" + std::to_string(theme) + "_" + std::to_string(level); }
std::string levelScore(int theme, int level) {
  return "levelscore" + std::to_string(theme) + "_" + std::to_string(level);
}
std::string maxUnlockLevel(int theme) { return "maxUnlockLevel" + std::to_string(theme); }
std::string rushBest(int theme) { return "rushbest" + std::to_string(theme); }
std::string itemServed(int theme, int productIndex) {
  return "item_" + std::to_string(theme) + "_" + std::to_string(productIndex);
}
// The capital "Item_" sets these keys apart from the lower-case "item_" of itemServed.
std::string itemProgress(int id) { return "Item_" + std::to_string(id) + "_progress"; }
std::string shopItem(int index) { return "shopItem-" + std::to_string(index); }
std::string careerProduct(int i) { return "careerProduct_" + std::to_string(i); }

std::string servedCounterFor(const std::string& objectName) { return core::Catalogue::servedCounterFor(objectName); }

std::vector<TutorialEntry> tutorialTable() {
  std::vector<TutorialEntry> all;
  for (const auto& c : core::Catalogue::all()) all.insert(all.end(), c.tutorials.begin(), c.tutorials.end());
  return all;
}

// A theme without a catalogue gives null as well, so callers need one test for both cases.
const TutorialEntry* tutorialFor(int theme, int level) {
  const core::Catalogue* c = core::Catalogue::forTheme(theme);
  return c ? c->tutorial(level) : nullptr;
}

}  // namespace keys
