/* Preloaded into the game by the kill test: counts every call that changes a file under
   COUNTERTOP_KILL_DIR (writes, truncations, syncs, renames, removals) and, when
   COUNTERTOP_KILL_AT is N > 0, ends the process with SIGKILL just before the Nth, the way a
   phone ends an app. COUNTERTOP_KILL_LOG names a file that gets a line per call: its number and
   the file it changes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long calls;

static int under(const char* path) {
  const char* dir = getenv("COUNTERTOP_KILL_DIR");
  return dir && path && strncmp(path, dir, strlen(dir)) == 0;
}

static __thread char fdPath[4096]; /* the main thread and the store's worker both write */

static int fdUnder(int fd) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, fdPath, sizeof fdPath - 1);
  if (n <= 0) return 0;
  fdPath[n] = 0;
  return under(fdPath);
}

static void count(const char* path) {
  long n = __atomic_add_fetch(&calls, 1, __ATOMIC_SEQ_CST);
  const char* log = getenv("COUNTERTOP_KILL_LOG");
  if (log) {
    static __typeof__(&write) logWrite;
    if (!logWrite) logWrite = (__typeof__(&write))dlsym(RTLD_NEXT, "write");
    int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      char line[4200];
      int len = snprintf(line, sizeof line, "%ld %s\n", n, path);
      logWrite(fd, line, (size_t)len);
      close(fd);
    }
  }
  const char* at = getenv("COUNTERTOP_KILL_AT");
  if (at && atol(at) == n) kill(getpid(), SIGKILL);
}

#define NEXT(name)                      \
  static __typeof__(&name) real_##name; \
  if (!real_##name) real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t n) {
  NEXT(write);
  if (fdUnder(fd)) count(fdPath);
  return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
  NEXT(pwrite);
  if (fdUnder(fd)) count(fdPath);
  return real_pwrite(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
  NEXT(pwrite64);
  if (fdUnder(fd)) count(fdPath);
  return real_pwrite64(fd, buf, n, off);
}

ssize_t writev(int fd, const struct iovec* v, int n) {
  NEXT(writev);
  if (fdUnder(fd)) count(fdPath);
  return real_writev(fd, v, n);
}

int ftruncate(int fd, off_t len) {
  NEXT(ftruncate);
  if (fdUnder(fd)) count(fdPath);
  return real_ftruncate(fd, len);
}

int ftruncate64(int fd, off_t len) {
  NEXT(ftruncate64);
  if (fdUnder(fd)) count(fdPath);
  return real_ftruncate64(fd, len);
}

int fsync(int fd) {
  NEXT(fsync);
  if (fdUnder(fd)) count(fdPath);
  return real_fsync(fd);
}

int fdatasync(int fd) {
  NEXT(fdatasync);
  if (fdUnder(fd)) count(fdPath);
  return real_fdatasync(fd);
}

int rename(const char* from, const char* to) {
  NEXT(rename);
  if (under(from) || under(to)) count(to);
  return real_rename(from, to);
}

int unlink(const char* path) {
  NEXT(unlink);
  if (under(path)) count(path);
  return real_unlink(path);
}
