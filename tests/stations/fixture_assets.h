/*
 * Builds a throwaway asset directory for one test and removes it when the object goes. Existing
 * assets are symlinked, while the prefab and scene folders are real directories, so new files land
 * beside the links and not in the staged tree. options() passes on only the path, so the object
 * must outlive the harness using it.
 */
#pragma once
// Test helper: the staged assets with fixture prefabs under prefabs/fixtures/ and a scene
// "Fixture", a real play scene with the fixture objects added to its list.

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
    // Process ID and test name keep parallel runs apart. Two objects alive in one test would share
    // the path, and the second would wipe the first.
    dir = fs::temp_directory_path() / ("ct-fixture-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path staged = COUNTERTOP_ASSETS;
    for (const auto& e : fs::directory_iterator(staged)) {
      const std::string n = e.path().filename().string();
      if (n == "prefabs" || n == "scenes") {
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
    // Plain text concatenation: the base scene must end inside its object list, and the added
    // entries must match its indentation.
    write("scenes/Fixture.yaml", scene + fixtureObjects);
  }
  ~FixtureAssets() {
    std::error_code ec;
    // The error_code form reports failure without throwing from the destructor, and symlinks are
    // removed without touching their targets.
    std::filesystem::remove_all(dir, ec);
  }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << text;
  }
  game::HarnessOptions options() const {
    game::HarnessOptions o;
    o.assets = dir.string();
    return o;
  }
};

}  // namespace stations_test
