/*
 * Finds the name of the device's preferred language and maps language names to codes. Locale tags
 * are lowercased and split into language, script and region, of which the last two matter only for
 * Chinese. A language outside the tables gives "Unknown" as a name and "en" as a code.
 */
#include "frontend/device_language.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace frontend {

namespace {
std::string lower(std::string s) {
  // std::tolower is undefined for negative values, hence the unsigned cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::string languageNameForLocale(const std::string& language, const std::string& country) {
  static const std::map<std::string, std::string> names = {
      {"de", "German"},  {"fr", "French"},     {"ja", "Japanese"}, {"hi", "Hindi"},   {"ko", "Korean"},
      {"es", "Spanish"}, {"pt", "Portuguese"}, {"it", "Italian"},  {"en", "English"}, {"ru", "Russian"},
      {"ar", "Arabic"},  {"nl", "Dutch"},      {"tr", "Turkish"},  {"pl", "Polish"},  {"sv", "Swedish"},
  };
  std::string lang = lower(language);
  // Some systems hand over a whole tag ("zh-Hant-TW", "de_DE").
  std::string region = lower(country);
  std::string script;
  // "zh-Hant-TW" splits into "zh", script "hant" and region "tw"; "de_DE" has no dash and is split
  // on the second pass.
  for (char sep : {'-', '_'}) {
    size_t at = lang.find(sep);
    if (at == std::string::npos) continue;
    std::string rest = lang.substr(at + 1);
    lang = lang.substr(0, at);
    size_t next = rest.find_first_of("-_");
    std::string first = rest.substr(0, next);
    // Four letters mean a script, anything else a region. A country passed in separately wins over
    // the tag's own.
    if (first.size() == 4) {
      script = first;
      if (next != std::string::npos && region.empty()) region = rest.substr(next + 1);
    } else if (region.empty()) {
      region = first;
    }
  }
  if (lang == "zh") {
    if (script == "hant" || region == "tw" || region == "hk" || region == "mo") return "ChineseTraditional";
    if (script == "hans" || region == "cn" || region == "sg") return "ChineseSimplified";
    return "Chinese";
  }
  auto it = names.find(lang);
  return it != names.end() ? it->second : "Unknown";
}

std::string languageCodeForName(const std::string& name) {
  static const std::map<std::string, std::string> codes = {
      {"German", "de"},     {"ChineseSimplified", "zh-CN"},
      {"Chinese", "zh-CN"}, {"ChineseTraditional", "zh-CHT"},
      {"French", "fr"},     {"Japanese", "ja"},
      {"Hindi", "hi"},      {"Korean", "ko"},
      {"Spanish", "es"},    {"Portuguese", "pt"},
      {"Italian", "it"},
  };
  auto it = codes.find(name);
  // English has no entry and gets its code here, as do named languages without one, such as
  // Russian.
  return it != codes.end() ? it->second : "en";
}

std::string deviceLanguageName() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "Unknown";
  std::string name = "Unknown";
  // Only the first, most preferred locale counts. SDL may leave its country null, which a
  // std::string cannot be built from.
  if (locales[0].language)
    name = languageNameForLocale(locales[0].language, locales[0].country ? locales[0].country : "");
  // One call frees the whole list; name already holds its own copy.
  SDL_free(locales);
  return name;
}

}  // namespace frontend
