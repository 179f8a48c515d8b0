/*
 * Runs the game binary as a child process and turns what it leaves behind, an exit status and text
 * files, into results for the tests. Both the plain run and the fault run go through one
 * fork-and-exec helper; the fault run also passes its plan to a preloaded library through
 * environment variables and reads back the log of file changes. A power cut is laid out afterwards
 * from the shadow folder which that run filled, so the run has to end first.
 */
#include "run_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

namespace game_test {

namespace {
// Returns the child's pid without waiting; the caller reaps it with waitpid. Redirection,
// environment and limit are set after the fork, so the test process keeps its own.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, long fileSizeLimit,
            const std::string& outPath, const std::string& errPath) {
  pid_t child = fork();
  if (child == 0) {
    int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    // putenv keeps the pointer instead of copying, which holds here because the child's copy of
    // `env` lives until execv.
    for (const std::string& kv : env) putenv(const_cast<char*>(kv.c_str()));
    if (fileSizeLimit > 0) {
      // An ignored signal stays ignored across execv, so this reaches the game.
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      rlimit lim{};
      // Read first so that the hard limit goes back unchanged; only the soft one is lowered.
      getrlimit(RLIMIT_FSIZE, &lim);
      lim.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(COUNTERTOP_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(COUNTERTOP_BINARY, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process.
    _exit(127);
  }
  return child;
}
}  // namespace

pid_t startGame(const std::vector<std::string>& args, const std::string& out, const std::string& err,
                long fileSizeLimit) {
  return spawn(args, {}, fileSizeLimit, out, err);
}

RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env, long fileSizeLimit) {
  // The output goes beside the system's temporary files, out of reach of the size limit's run.
  Scratch out("run");
  std::string outPath = out.path("out"), errPath = out.path("err");
  pid_t child = spawn(args, env, fileSizeLimit, outPath, errPath);
  RunResult r;
  int status = 0;
  waitpid(child, &status, 0);
  // A run ended by SIGKILL gives 128 + 9 = 137.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readText(outPath);
  r.err = readText(errPath);
  return r;
}

FaultRun runWithFaults(const std::vector<std::string>& args, const fs::path& dir, const FaultPlan& plan) {
  static int n = 0;
  // The log lies beside `dir`, not in it, and the counter gives each run in this process its own
  // name.
  fs::path log = dir.parent_path() / (dir.filename().string() + "-" + std::to_string(++n) + ".log");
  fs::remove(log);
  std::vector<std::string> env = {"LD_PRELOAD=" KILL_AT_WRITE_LIB, "COUNTERTOP_KILL_DIR=" + dir.string(),
                                  "COUNTERTOP_KILL_LOG=" + log.string(),
                                  "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  if (plan.killAt) env.push_back("COUNTERTOP_KILL_AT=" + std::to_string(plan.killAt));
  if (plan.failAt) {
    env.push_back("COUNTERTOP_FAIL_AT=" + std::to_string(plan.failAt));
    env.push_back("COUNTERTOP_FAIL_MS=" + std::to_string(plan.failMs));
  }
  if (!plan.shadow.empty()) {
    // Emptied first, so nothing kept by an earlier run is taken for this one's.
    fs::remove_all(plan.shadow);
    fs::create_directories(plan.shadow);
    env.push_back("COUNTERTOP_SHADOW=" + plan.shadow);
  }
  FaultRun r;
  if (!plan.stopWhen) {
    r.result = runGame(args, env);
  } else {
    Scratch out("fault-run");
    std::string outPath = out.path("out"), errPath = out.path("err");
    pid_t child = spawn(args, env, 0, outPath, errPath);
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now(), changed = start;
    for (std::string last;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::string err = readText(errPath);
      // Any new error output restarts the quiet period: with quietMs 500, a line at 2.0 s puts the
      // stop at 2.5 s or later, even if stopWhen already held.
      if (err != last) changed = Clock::now();
      last = err;
      if (plan.stopWhen(err) && Clock::now() - changed >= std::chrono::milliseconds(plan.quietMs)) break;
      if (Clock::now() - start >= std::chrono::milliseconds(plan.stopWithinMs)) break;
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    r.result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.result.out = readText(outPath);
    r.result.err = readText(errPath);
  }
  // Lines are in the order they were written, which two threads may swap; each carries its
  // change's number.
  std::istringstream lines(readText(log));
  for (std::string line; std::getline(lines, line);) {
    r.reached = std::max(r.reached, std::stol(line));
    // "7 fsync PATH" raises `reached` to 7 and is stored as "fsync PATH".
    r.changes.push_back(line.substr(line.find(' ') + 1));
  }
  fs::remove(log);
  return r;
}

void powerCut(const fs::path& dir, const fs::path& shadow) {
  // Whatever the run left goes first, so files absent from `names` stay gone.
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  std::istringstream names(readText(shadow / "names"));
  // Pairs of a name and an inode number, split at whitespace; contents are kept by inode, so a
  // renamed file still finds its own.
  for (std::string name, ino; names >> name >> ino;) {
    fs::path kept = shadow / ("ino-" + ino);
    if (fs::exists(kept)) {
      fs::copy_file(kept, dir / name);
    } else {
      writeText(dir / name, "");
    }
  }
}

void oneSecondRestaurantLevels(AssetOverlay& assets) {
  auto levelList = [](const std::string& value) {
    std::string s = "[";
    for (int i = 0; i < 30; ++i) s += value + (i < 29 ? ", " : "]");
    return s;
  };
  std::string scene = AssetOverlay::staged("scenes/ThemeRestaurent.yaml");
  for (auto [field, value] : {std::pair{"targetCoin", "0"}, std::pair{"availableLevelTime", "1"},
                              std::pair{"customerGap", "1"}, std::pair{"isTimeModeList", "true"}}) {
    // The pattern ends at the first closing bracket, so a list spread over several lines is
    // replaced whole, by 30 equal values.
    scene = std::regex_replace(scene, std::regex(std::string(field) + ": \\[[^\\]]*\\]"),
                               std::string(field) + ": " + levelList(value));
  }
  assets.write("scenes/ThemeRestaurent.yaml", scene);
}

}  // namespace game_test
