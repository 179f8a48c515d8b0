// Process start to first frame: how long a player waits between launching the game and
// seeing it, measured on the real executable (a fresh process each time, so every static
// initialiser, the asset folder scan, the font table and the first scene load count), and how
// much memory a level in a window holds at its peak.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef COUNTERTOP_BINARY
#define COUNTERTOP_BINARY "countertop"
#endif
#ifndef COUNTERTOP_ASSETS
#define COUNTERTOP_ASSETS "assets"
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  bool ok = false;
  double toMark = 0;   // seconds from the spawn to "first frame" on the game's output (0: none)
  double whole = 0;    // seconds to the process's exit
  double peakMiB = 0;  // its largest resident size
  std::string error;
};

// One run of the game with `args`; with --mark-first-frame among them, the moment it says so.
Run runGame(std::vector<std::string> args) {
  args.insert(args.begin(), COUNTERTOP_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  Run r;
  if (pipe(out) != 0) {
    r.error = std::string("pipe: ") + std::strerror(errno);
    return r;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&files, out[0]);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto t0 = Clock::now();
  pid_t pid = 0;
  int err = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (err != 0) {
    close(out[0]);
    r.error = "cannot start " + args[0] + ": " + std::strerror(err);
    return r;
  }
  std::string seen;
  char buf[512];
  ssize_t n = 0;
  while ((n = read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n <= 0) continue;
    seen.append(buf, static_cast<size_t>(n));
    if (r.toMark == 0 && seen.find("first frame\n") != std::string::npos) {
      r.toMark = std::chrono::duration<double>(Clock::now() - t0).count();
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.whole = std::chrono::duration<double>(Clock::now() - t0).count();
  // The game's own figure: the kernel's for a child counts this benchmark's memory too.
  if (size_t at = seen.find("peak memory "); at != std::string::npos) {
    r.peakMiB = std::strtod(seen.c_str() + at + 12, nullptr) / 1024.0;
  }
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!r.ok) r.error = "the run of countertop did not exit cleanly";
  return r;
}

bool haveDisplay() { return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY"); }

std::vector<std::string> common(std::vector<std::string> extra) {
  std::vector<std::string> args = {"--prefs", ":memory:", "--assets", COUNTERTOP_ASSETS};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Whole runs (start, one frame, exit), or with `toMark` the time to the first frame shown.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args, bool toMark) {
  double peak = 0;
  for (auto _ : state) {
    Run r = runGame(args);
    if (!r.ok || (toMark && r.toMark == 0)) {
      state.SkipWithError(r.error.empty() ? "no first frame was reported" : r.error.c_str());
      break;
    }
    peak = std::max(peak, r.peakMiB);
    state.SetIterationTime(toMark ? r.toMark : r.whole);
  }
  state.counters["peak_MiB"] = peak;
}

// The main menu's frame drawn by the software renderer and read back into a PNG: the whole road
// to pixels.
void BM_StartToFirstFrame(benchmark::State& state) {
  std::string shot = "/tmp/ct-bench-first-frame-" + std::to_string(::getpid()) + ".png";
  timeRuns(state, common({"--headless", "--frames", "1", "--screenshot", shot, "--mark-first-frame"}), false);
  std::remove(shot.c_str());
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same without drawing: start-up and the first scene alone.
void BM_StartToFirstFrameNoDraw(benchmark::State& state) {
  timeRuns(state, common({"--headless", "--frames", "1", "--mark-first-frame"}), false);
}
BENCHMARK(BM_StartToFirstFrameNoDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

const std::vector<std::string> kBusiestLevel = {"--scene", "ThemeRestaurent", "--theme", "1", "--level", "30"};

std::vector<std::string> busiest(std::vector<std::string> extra) {
  std::vector<std::string> args = kBusiestLevel;
  args.insert(args.end(), extra.begin(), extra.end());
  return common(args);
}

// Straight into the busiest level: to its first frame drawn (software, 854x480), then shown in a
// window (1280x720, the accelerated renderer, under a display).
void BM_StartToBusiestLevelDrawn(benchmark::State& state) {
  std::string shot = "/tmp/ct-bench-level-frame-" + std::to_string(::getpid()) + ".png";
  timeRuns(state, busiest({"--headless", "--frames", "1", "--screenshot", shot, "--mark-first-frame"}), true);
  std::remove(shot.c_str());
}
BENCHMARK(BM_StartToBusiestLevelDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToBusiestLevelWindow(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  timeRuns(state, busiest({"--frames", "1", "--mark-first-frame"}), true);
}
BENCHMARK(BM_StartToBusiestLevelWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Five seconds of the busiest level in a window, sound and all: the peak resident memory.
void BM_PeakMemoryWindowedLevel(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  timeRuns(state, busiest({"--frames", "250", "--mark-first-frame"}), false);
}
BENCHMARK(BM_PeakMemoryWindowedLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
