#pragma once
// The device language at first start, as one of the game's language codes.

#include <string>

namespace frontend {

// The device's language by name ("German", "ChineseTraditional", "Russian", ...), from the
// first preferred locale the system reports; "Unknown" when it reports none.
std::string deviceLanguageName();
// A locale ("de", "zh" with region "TW") -> the language name above.
std::string languageNameForLocale(const std::string& language, const std::string& country);
// The language name -> a code of the texts; every language without texts gives "en".
std::string languageCodeForName(const std::string& name);

}  // namespace frontend
