// The file-changing calls of the whole test program pass through here. Unarmed they only pass on;
// armed, they are counted, and the call with the chosen number kills the process with SIGKILL
// instead of running, so that a writer dies between any two of its steps. A write of more than a
// page may first land a whole number of pages, as the kernel lets a killed writer do.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include "tests/killpoints/kill_calls.h"

// Allocation stacks are not recorded: each forked writer would otherwise copy the pages of the
// record that every allocation writes to, which costs more than the write itself.
const char* __asan_default_options(void) { return "malloc_context_size=0"; }

static int counting;
static long kill_at;
static long calls;
static unsigned long tear;
static char trace[1 << 16];

void kill_calls_arm(long at, unsigned long tear_seed) {
  calls = 0;
  trace[0] = 0;
  kill_at = at;
  tear = tear_seed;
  counting = 1;
}

long kill_calls_counted(void) { return calls; }

const char* kill_calls_trace(void) { return trace; }

static void die(void) { syscall(SYS_kill, getpid(), SIGKILL); }

// Whether this call, of the kind given by its letter in the trace, is the chosen one.
static int chosen(char kind) {
  if (!counting) return 0;
  if (calls < (long)sizeof trace - 1) {
    trace[calls] = kind;
    trace[calls + 1] = 0;
  }
  return ++calls == kill_at;
}

static void before(char kind) {
  if (chosen(kind)) die();
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

// The part of a write of size bytes that lands before the kill: a whole number of pages, less
// than the whole.
static size_t torn_part(size_t size) {
  const size_t page = 4096;
  if (size <= page) return 0;
  return (tear % ((size - 1) / page + 1)) * page;
}

ssize_t write(int fd, const void* data, size_t size) {
  if (chosen('w')) {
    const size_t part = torn_part(size);
    if (part > 0) REAL(write)(fd, data, part);
    die();
  }
  return REAL(write)(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (chosen('w')) {
    const size_t part = torn_part(size);
    if (part > 0) REAL(pwrite)(fd, data, part, offset);
    die();
  }
  return REAL(pwrite)(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) { return pwrite(fd, data, size, offset); }

static int changes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  if (changes(flags)) before('o');
  return REAL(open)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  if (changes(flags)) before('o');
  return REAL(openat)(dir, path, flags, mode);
}

int ftruncate(int fd, off_t length) {
  before('t');
  return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

int fsync(int fd) {
  if (!counting) return REAL(fsync)(fd);
  before('f');
  return 0;
}

int fdatasync(int fd) {
  if (!counting) return REAL(fdatasync)(fd);
  before('f');
  return 0;
}

int syncfs(int fd) {
  if (!counting) return REAL(syncfs)(fd);
  before('s');
  return 0;
}

int rename(const char* from, const char* to) {
  before('r');
  return REAL(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  before('r');
  return REAL(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  before('r');
  return REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  before('l');
  return REAL(link)(from, to);
}

int unlink(const char* path) {
  before('u');
  return REAL(unlink)(path);
}

int unlinkat(int dir, const char* path, int flags) {
  before('u');
  return REAL(unlinkat)(dir, path, flags);
}
