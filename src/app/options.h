#pragma once
// The command line of `countertop`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PrefWrite {
  std::string key;
  std::string kind;  // "int", "float", "string"
  std::string value;
};

struct Options {
  std::string assets;  // empty: beside the executable, else ./assets
  std::string scene = "MainScene";
  int theme = 0, level = 0;  // 0: not given
  bool headless = false;
  long long frames = -1;  // -1: until quit
  std::optional<float> fixedDt;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string prefs;  // empty: the player's save file
  std::string input;
  std::vector<PrefWrite> prefWrites;
  bool dumpPrefs = false, dumpScene = false;
  std::string screenshot;
  int width = 1280, height = 720;
  bool sizeGiven = false;
  int spriteCacheMiB = 48;        // the bound on the rasterised pictures kept
  bool markFirstFrame = false;    // print "first frame" once it is shown (start-up timing)
  bool simulatedAdverts = false;  // the simulated advert networks instead of none
  bool frameStats = false;        // print each frame's work and the gaps between presents at exit
};

// Parses argv; on a bad command line returns false with a one-line reason in `error`.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// The paths given: the asset folder must be a folder, the input script a regular file, and the
// save and the screenshot regular files when they are there (a FIFO would hold the run up).
bool checkOptionPaths(const Options& o, std::string& error);
const char* usageLine();

}  // namespace game
