// Process start to first frame: how long a player waits between launching the game and
// seeing it, measured on the real executable (a fresh process each time, so every static
// initialiser, the asset folder scan, the font table and the first scene load count).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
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

// One whole run of the game for one frame; `extra` picks the path.
void runFirstFrame(benchmark::State& state, std::vector<std::string> extra) {
  std::vector<std::string> args = {COUNTERTOP_BINARY, "--headless", "--frames", "1",
                                   "--prefs",         ":memory:",   "--assets", COUNTERTOP_ASSETS};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The game's own output would flood the report.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int err = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    if (err != 0) {
      state.SkipWithError(("cannot start " + args[0] + ": " + std::strerror(err)).c_str());
      break;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the one-frame run of countertop did not exit cleanly");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  posix_spawn_file_actions_destroy(&files);
}

// The frame drawn by the software renderer and read back into a PNG: the whole road to pixels.
void BM_StartToFirstFrame(benchmark::State& state) {
  std::string shot = "/tmp/ct-bench-first-frame-" + std::to_string(::getpid()) + ".png";
  runFirstFrame(state, {"--screenshot", shot});
  std::remove(shot.c_str());
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same without drawing: start-up and the first scene alone.
void BM_StartToFirstFrameNoDraw(benchmark::State& state) { runFirstFrame(state, {}); }
BENCHMARK(BM_StartToFirstFrameNoDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
