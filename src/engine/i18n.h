#pragma once
// Texts by key in eleven languages, from assets/i18n/texts.csv: a `keys` column, then one column
// per language code (en, de, fr, it, es, pt, ja, ko, hi, zh-CN, zh-CHT). A text missing from a
// table that need not be whole falls back to English, then to the key itself. The game's own
// table is whole: every language's column, every cell filled, and a text that is the same as the
// English one says so with the mark "=en", so no player reads English by mistake.

#include <map>
#include <string>
#include <vector>

namespace engine {

class Localization {
 public:
  static const std::vector<std::string>& languageCodes();
  static constexpr const char* kSameAsEnglish = "=en";
  // Parses the table; throws LoadError (file, line, field) for a malformed one, and, when it
  // must be `whole`, for a missing column, a short row or an empty cell.
  void loadCsv(const std::string& csvText, const std::string& fileName, bool whole = false);
  void setLanguage(const std::string& code);  // unknown codes read as English
  const std::string& language() const { return lang_; }
  std::string text(const std::string& key) const;
  bool has(const std::string& key, const std::string& code) const;
  std::vector<std::string> keys() const;

 private:
  std::string lang_ = "en";
  std::map<std::string, std::map<std::string, std::string>> table_;  // key -> code -> text
};

// Facade over the running engine's table.
class Loc {
 public:
  static void setLanguage(const std::string& code);
  static std::string language();
  static std::string get(const std::string& key);
};

}  // namespace engine
