#pragma once
// Account values of the game (advert unit ids, SDK key, games-services ids, links, share
// texts), read from assets/settings.yaml, or from the file named by COUNTERTOP_SETTINGS.

#include <map>
#include <string>
#include <vector>

class Settings {
 public:
  // The settings of the running engine's asset folder (read once, then cached).
  static const Settings& current();
  // Parses a settings file; throws engine::LoadError (file, line, key) for a malformed one.
  static Settings parse(const std::string& yamlText, const std::string& fileName);
  // Drops the cache (a test that changes COUNTERTOP_SETTINGS).
  static void reload();

  // A dotted key ("links.moreGames", "ads.primary.interstitial"); "" when absent.
  std::string get(const std::string& key) const;
  bool has(const std::string& key) const;
  const std::string& file() const { return file_; }

 private:
  std::map<std::string, std::string> values_;
  std::string file_;
};
