// Account settings: the shipped test values, the file that replaces them, and refused files.

#include "services/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/harness.h"
#include "engine/reflect.h"

namespace {

// Checks the account settings in use: the shapes of the shipped values, their replacement by a
// file named in COUNTERTOP_SETTINGS, and the errors for files that cannot be used. Settings are
// kept between reads, so each change of the variable needs a reload before current() sees it. The
// SettingsFile fixture writes the temporary files and puts the shipped settings back afterwards.
TEST(Settings, ShippedValuesHaveTheShapesTheNetworksExpect) {
  game::Harness h;
  Settings::reload();
  const Settings& s = Settings::current();
  const std::regex unitId("ca-app-pub-[0-9]{16}/[0-9]{10}");
  for (const char* key : {"ads.primary.appOpen", "ads.primary.interstitial", "ads.primary.rewarded"}) {
    SCOPED_TRACE(key);
    // 38 is the 11 characters of the prefix, 16 digits, the slash and 10 digits.
    EXPECT_EQ(s.get(key).size(), 38u);
    EXPECT_TRUE(std::regex_match(s.get(key), unitId));
  }
  EXPECT_TRUE(std::regex_match(s.get("ads.fallback.sdkKey"), std::regex("[A-Za-z0-9_-]{86}")));
  EXPECT_TRUE(std::regex_match(s.get("ads.fallback.interstitial"), std::regex("[0-9a-f]{16}")));
  for (const char* key :
       {"games.leaderboard", "links.store", "links.moreGames", "links.privacy", "share.title", "share.link"}) {
    EXPECT_FALSE(s.get(key).empty()) << key;
  }
}

class SettingsFile : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = std::filesystem::path(testing::TempDir()) / ("countertop_settings_test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The variable is cleared before the reload, so later tests do not look for a file in the
    // folder removed below.
    unsetenv("COUNTERTOP_SETTINGS");
    Settings::reload();
    std::filesystem::remove_all(dir);
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string p = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anyone reads the file.
    std::ofstream(p) << text;
    return p;
  }
  std::filesystem::path dir;
};

TEST_F(SettingsFile, TheNamedFileReplacesTheShippedOne) {
  game::Harness h;
  std::string p = write("release.yaml", "links:\n  moreGames: https://example.com/dev\nshare:\n  title: Release\n");
  setenv("COUNTERTOP_SETTINGS", p.c_str(), 1);
  Settings::reload();
  EXPECT_EQ(Settings::current().get("links.moreGames"), "https://example.com/dev");
  EXPECT_EQ(Settings::current().get("share.title"), "Release");
  EXPECT_EQ(Settings::current().get("ads.primary.rewarded"), "") << "replaced, not merged";
  EXPECT_EQ(Settings::current().file(), p);
}

TEST_F(SettingsFile, BrokenFilesAreRefusedWithFileLineAndKey) {
  game::Harness h;
  struct Case {
    const char* text;
    int line;
    const char* key;
  };
  const Case cases[] = {{"ads:\n  primary:\n    rewarded: [a, b]\n", 3, "ads.primary.rewarded"},
                        {"links:\n  store: a: b\n", 2, ""},
                        {"- just\n- a list\n", 1, ""}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string p = write("broken" + std::to_string(n++) + ".yaml", c.text);
    setenv("COUNTERTOP_SETTINGS", p.c_str(), 1);
    Settings::reload();
    try {
      // The file is read here and not in reload(), so this is the call that throws.
      Settings::current();
      ADD_FAILURE() << "accepted";
    } catch (const engine::LoadError& e) {
      EXPECT_EQ(e.file(), p);
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.field(), c.key);
    }
  }
  // A named file that does not exist is an error too; the shipped file does not step in for it.
  setenv("COUNTERTOP_SETTINGS", (dir / "missing.yaml").c_str(), 1);
  Settings::reload();
  EXPECT_THROW(Settings::current(), engine::LoadError);
}

}  // namespace
