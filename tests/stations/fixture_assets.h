#pragma once
// Test helper: the staged assets with fixture prefabs under prefabs/fixtures/ and a scene
// "Fixture", a real play scene with the fixture objects added to its list. Scenes, templates and
// catalogues can be added or replaced (write).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/harness.h"

namespace stations_test {

struct FixtureAssets {
  std::filesystem::path dir;
  FixtureAssets(const std::string& fixtureObjects, const std::vector<std::pair<std::string, std::string>>& prefabs,
                const std::string& baseScene = "ThemeRestaurent") {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("ct-fixture-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path staged = COUNTERTOP_ASSETS;
    for (const auto& e : fs::directory_iterator(staged)) {
      const std::string n = e.path().filename().string();
      if (n == "prefabs" || n == "scenes" || n == "catalogue") {
        fs::create_directories(dir / n);
        for (const auto& c : fs::directory_iterator(e.path()))
          fs::create_symlink(c.path(), dir / n / c.path().filename());
      } else {
        fs::create_symlink(e.path(), dir / n);
      }
    }
    for (const auto& [name, text] : prefabs) write("prefabs/fixtures/" + name + ".yaml", text);
    std::ifstream in(staged / ("scenes/" + baseScene + ".yaml"));
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write("scenes/Fixture.yaml", scene + fixtureObjects);
  }
  ~FixtureAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Replaces a staged file (its link, never the file it points at) or adds one.
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((dir / rel).parent_path());
    if (std::filesystem::is_symlink(dir / rel)) std::filesystem::remove(dir / rel);
    std::ofstream(dir / rel) << text;
  }
  static std::string staged(const std::string& rel) {
    std::ifstream in(std::filesystem::path(COUNTERTOP_ASSETS) / rel);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  game::HarnessOptions options() const {
    game::HarnessOptions o;
    o.assets = dir.string();
    return o;
  }
};

}  // namespace stations_test
