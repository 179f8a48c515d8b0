#pragma once
// Test helpers for runs of the real game binary: a scratch folder, an asset folder that is the
// staged one except for the files a test changes, and a run that captures the exit code and
// both output streams.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace game_test {

namespace fs = std::filesystem;

// A folder of its own under /tmp, removed at the end.
struct Scratch {
  fs::path dir;
  explicit Scratch(const std::string& name) {
    static int n = 0;
    dir = fs::temp_directory_path() / ("ct-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string& rel) const { return (dir / rel).string(); }
};

inline std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The staged assets seen through links, so that a test changes one file without copying the rest.
class AssetOverlay {
 public:
  explicit AssetOverlay(const fs::path& root) : root_(root / "assets") { linkChildren(COUNTERTOP_ASSETS, root_); }
  std::string dir() const { return root_.string(); }
  // The staged file's text, to change and write back.
  static std::string staged(const std::string& rel) { return readText(fs::path(COUNTERTOP_ASSETS) / rel); }
  void write(const std::string& rel, const std::string& text) {
    fs::path p = unlinkPath(rel);
    writeText(p, text);
  }
  void remove(const std::string& rel) { fs::remove(unlinkPath(rel)); }

 private:
  static void linkChildren(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) fs::create_symlink(e.path(), to / e.path().filename());
  }
  // Turns every folder on the way to `rel` into a real folder of links; the file itself is no
  // longer a link.
  fs::path unlinkPath(const std::string& rel) {
    fs::path at = root_, src = COUNTERTOP_ASSETS;
    fs::path relPath(rel);
    for (auto it = relPath.begin(); it != relPath.end(); ++it) {
      at /= *it;
      src /= *it;
      if (std::next(it) == relPath.end()) break;
      if (fs::is_symlink(at)) {
        fs::remove(at);
        linkChildren(src, at);
      }
    }
    if (fs::is_symlink(at)) fs::remove(at);
    return at;
  }
  fs::path root_;
};

struct RunResult {
  int code = -1;  // exit code, or 128 + signal
  std::string out, err;
};

// Runs the game with `args`; `env` entries ("NAME=value") are added to its environment. A
// `fileSizeLimit` above 0 caps the size of every file it writes, as a full disk would.
RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                  long fileSizeLimit = 0);
// Starts the game and returns at once (its output goes to `out` and `err`), with the same file
// size cap as runGame's.
pid_t startGame(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                long fileSizeLimit = 0);

// A run with the fault library (kill_at_write.c) preloaded over the files of `dir`.
struct FaultPlan {
  long killAt = 0;     // killed just before this change of a file (0: not killed)
  long failAt = 0;     // this change and those after it fail with EIO ...
  long failMs = 0;     // ... for this long from the first
  std::string shadow;  // where what a power cut would leave is kept ("": not kept)
  // When set, the run (give it frames enough) is stopped with SIGTERM, as a player quits, once
  // this holds of its error output and the output has been still for `quietMs`, or after
  // `stopWithinMs`: long enough for a sanitized build on a busy machine to reach the level end and
  // its retries (reaching it is what the run waits for; the limit only ends a run that never does).
  std::function<bool(const std::string& err)> stopWhen;
  int quietMs = 0;
  int stopWithinMs = 60000;

  static FaultPlan kill(long at) {
    FaultPlan p;
    p.killAt = at;
    return p;
  }
  // A kill that stands for a power cut once powerCut() lays the folder out.
  static FaultPlan powerCut(long at, const std::string& shadow) {
    FaultPlan p = kill(at);
    p.shadow = shadow;
    return p;
  }
  static FaultPlan failing(long from, long ms, std::function<bool(const std::string& err)> stopWhen, int quietMs) {
    FaultPlan p;
    p.failAt = from;
    p.failMs = ms;
    p.stopWhen = std::move(stopWhen);
    p.quietMs = quietMs;
    return p;
  }
};
struct FaultRun {
  RunResult result;
  std::vector<std::string> changes;  // each change in order: what it did and to which file ("fsync PATH")
  long reached = 0;                  // the number of the last change made or tried
};
FaultRun runWithFaults(const std::vector<std::string>& args, const fs::path& dir, const FaultPlan& plan);
// Lays `dir` out as a power cut at the end of a run kept in `shadow` leaves it: each name the
// folder had at its last fsync, each file as it was at its own last fsync (empty when it never
// had one), nothing else.
void powerCut(const fs::path& dir, const fs::path& shadow);

// The restaurant's levels, in `assets`, won with nothing earned on a clock of one second: a level
// end that comes at once.
void oneSecondRestaurantLevels(AssetOverlay& assets);

}  // namespace game_test
