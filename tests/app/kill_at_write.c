/* Preloaded into the game by the fault tests: counts every call that changes a file under
   COUNTERTOP_KILL_DIR (writes, truncations, syncs, renames, removals) and, when
   COUNTERTOP_KILL_AT is N > 0, ends the process with SIGKILL just before the Nth, the way a
   phone ends an app. COUNTERTOP_KILL_LOG names a file that gets a line per call: its number and
   what it does (write, ftruncate, fsync, rename, unlink) and the file it changes.
   COUNTERTOP_FAIL_AT=N makes the Nth call and every one after it fail with EIO, as a failing
   disk does, for COUNTERTOP_FAIL_MS milliseconds from the first failure (then they work again).
   COUNTERTOP_SHADOW=DIR keeps in DIR what a power cut would leave: the content of each file as
   it was at its last fsync (or at the start), as ino-INODE, and the folder's names as they were
   at its last fsync (or at the start), as "names" (a line "NAME INODE" each). A kill then stands
   for a power cut once the folder is laid out again from DIR (powerCut() in fault_run.h). */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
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

static long long nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* Whether this call fails (after counting it). */
static int count(const char* op, const char* path) {
  long n = __atomic_add_fetch(&calls, 1, __ATOMIC_SEQ_CST);
  const char* log = getenv("COUNTERTOP_KILL_LOG");
  if (log) {
    static __typeof__(&write) logWrite;
    if (!logWrite) logWrite = (__typeof__(&write))dlsym(RTLD_NEXT, "write");
    int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      char line[4200];
      int len = snprintf(line, sizeof line, "%ld %s %s\n", n, op, path);
      logWrite(fd, line, (size_t)len);
      close(fd);
    }
  }
  const char* at = getenv("COUNTERTOP_KILL_AT");
  if (at && atol(at) == n) kill(getpid(), SIGKILL);
  const char* failAt = getenv("COUNTERTOP_FAIL_AT");
  if (!failAt || atol(failAt) <= 0 || n < atol(failAt)) return 0;
  static long long first;
  long long zero = 0, now = nowMs();
  __atomic_compare_exchange_n(&first, &zero, now, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  const char* ms = getenv("COUNTERTOP_FAIL_MS");
  if (now - __atomic_load_n(&first, __ATOMIC_SEQ_CST) >= (ms ? atol(ms) : 0)) return 0;
  errno = EIO;
  return 1;
}

/* The power-cut shadow. Its own files are written with the real calls. */
static ssize_t (*realWrite)(int, const void*, size_t);

static void keepContent(const char* path) {
  const char* shadow = getenv("COUNTERTOP_SHADOW");
  struct stat st;
  if (!shadow || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (!realWrite) realWrite = (__typeof__(realWrite))dlsym(RTLD_NEXT, "write");
  char dst[4200], tmp[4300];
  snprintf(dst, sizeof dst, "%s/ino-%lu", shadow, (unsigned long)st.st_ino);
  snprintf(tmp, sizeof tmp, "%s.%d.%ld", dst, getpid(), (long)pthread_self() & 0xffff);
  int in = open(path, O_RDONLY | O_CLOEXEC), out = open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  char buf[1 << 15];
  ssize_t got;
  while (in >= 0 && out >= 0 && (got = read(in, buf, sizeof buf)) > 0) realWrite(out, buf, (size_t)got);
  if (in >= 0) close(in);
  if (out >= 0) close(out);
  static __typeof__(&rename) realRename;
  if (!realRename) realRename = (__typeof__(realRename))dlsym(RTLD_NEXT, "rename");
  realRename(tmp, dst);
}

static void keepNames(void) {
  const char* shadow = getenv("COUNTERTOP_SHADOW");
  const char* dir = getenv("COUNTERTOP_KILL_DIR");
  if (!shadow || !dir) return;
  if (!realWrite) realWrite = (__typeof__(realWrite))dlsym(RTLD_NEXT, "write");
  char tmp[4200], dst[4200], line[4400], path[4200];
  snprintf(dst, sizeof dst, "%s/names", shadow);
  snprintf(tmp, sizeof tmp, "%s/names.%d.%ld", shadow, getpid(), (long)pthread_self() & 0xffff);
  int out = open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  DIR* d = opendir(dir);
  struct dirent* e;
  while (out >= 0 && d && (e = readdir(d))) {
    struct stat st;
    snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
    if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    int len = snprintf(line, sizeof line, "%s %lu\n", e->d_name, (unsigned long)st.st_ino);
    realWrite(out, line, (size_t)len);
  }
  if (d) closedir(d);
  if (out >= 0) close(out);
  static __typeof__(&rename) realRename;
  if (!realRename) realRename = (__typeof__(realRename))dlsym(RTLD_NEXT, "rename");
  realRename(tmp, dst);
}

/* What is on the disk when the game starts is all there is to lose. */
__attribute__((constructor)) static void keepStart(void) {
  const char* dir = getenv("COUNTERTOP_KILL_DIR");
  if (!getenv("COUNTERTOP_SHADOW") || !dir) return;
  DIR* d = opendir(dir);
  struct dirent* e;
  char path[4200];
  while (d && (e = readdir(d))) {
    snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
    keepContent(path);
  }
  if (d) closedir(d);
  keepNames();
}

/* After a sync that worked: a file's content, or a folder's names, are on the disk. */
static void synced(int fd, const char* path) {
  struct stat st;
  if (fstat(fd, &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    keepNames();
  } else {
    keepContent(path);
  }
}

#define NEXT(name)                      \
  static __typeof__(&name) real_##name; \
  if (!real_##name) real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t n) {
  NEXT(write);
  if (fdUnder(fd) && count("write", fdPath)) return -1;
  return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
  NEXT(pwrite);
  if (fdUnder(fd) && count("pwrite", fdPath)) return -1;
  return real_pwrite(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
  NEXT(pwrite64);
  if (fdUnder(fd) && count("pwrite", fdPath)) return -1;
  return real_pwrite64(fd, buf, n, off);
}

ssize_t writev(int fd, const struct iovec* v, int n) {
  NEXT(writev);
  if (fdUnder(fd) && count("writev", fdPath)) return -1;
  return real_writev(fd, v, n);
}

int ftruncate(int fd, off_t len) {
  NEXT(ftruncate);
  if (fdUnder(fd) && count("ftruncate", fdPath)) return -1;
  return real_ftruncate(fd, len);
}

int ftruncate64(int fd, off_t len) {
  NEXT(ftruncate64);
  if (fdUnder(fd) && count("ftruncate", fdPath)) return -1;
  return real_ftruncate64(fd, len);
}

int fsync(int fd) {
  NEXT(fsync);
  if (!fdUnder(fd)) return real_fsync(fd);
  char path[sizeof fdPath];
  strcpy(path, fdPath);
  if (count("fsync", path)) return -1;
  int r = real_fsync(fd);
  if (r == 0) synced(fd, path);
  return r;
}

int fdatasync(int fd) {
  NEXT(fdatasync);
  if (!fdUnder(fd)) return real_fdatasync(fd);
  char path[sizeof fdPath];
  strcpy(path, fdPath);
  if (count("fsync", path)) return -1;
  int r = real_fdatasync(fd);
  if (r == 0) synced(fd, path);
  return r;
}

int rename(const char* from, const char* to) {
  NEXT(rename);
  if ((under(from) || under(to)) && count("rename", to)) return -1;
  return real_rename(from, to);
}

int unlink(const char* path) {
  NEXT(unlink);
  if (under(path) && count("unlink", path)) return -1;
  return real_unlink(path);
}
