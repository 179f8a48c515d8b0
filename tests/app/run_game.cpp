/*
 * Runs the game as a child process with its output streams redirected to files. Both entry points
 * go through one helper that forks, prepares the child and replaces it with the game. One returns
 * the pid at once, leaving the caller to stop and reap the child; the other waits for the end and
 * gathers exit code and output into a result.
 */
#include "run_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>

namespace game_test {

namespace {
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, long fileSizeLimit,
            const std::string& outPath, const std::string& errPath) {
  pid_t child = fork();
  if (child == 0) {
    int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    // `putenv` keeps the pointer it is given, which holds because the child's copy of `env` lives
    // until the exec.
    for (const std::string& kv : env) putenv(const_cast<char*>(kv.c_str()));
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      rlimit lim{};
      getrlimit(RLIMIT_FSIZE, &lim);
      lim.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(COUNTERTOP_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(COUNTERTOP_BINARY, argv.data());
    // Reached only if the exec failed; `_exit` skips the exit handlers and buffered output
    // inherited from the test process.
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
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readText(outPath);
  r.err = readText(errPath);
  return r;
}

}  // namespace game_test
