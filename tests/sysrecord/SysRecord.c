/* The system's record of a process's file calls, for the tests: preloaded
 * (LD_PRELOAD) into a program, it sees every call any code of the process
 * makes through the C library's entry points that take a path (the
 * program's own, Qt's, the database engine's, the printer's, a loaded
 * utility library's), not only those of the program's file layer; as an
 * audit library (LD_AUDIT) it sees every shared object the loader opens.
 * Each call is one line appended to the file $QUENDEL_SYS_LOG:
 *
 *   <pid> TAB <call> TAB <open flags, hex> TAB <0 or errno> TAB <absolute path>
 *
 * the path resolved against the folder a descriptor names or the working
 * folder, never through the C library (the record is written with raw
 * system calls, so that it neither recurses nor shows in itself). A call
 * the C library makes inside itself (fopen's open, opendir's open, mkstemp's
 * open) is recorded at the entry point that took the path.
 *
 * Under AddressSanitizer the sanitizer's runtime comes first in LD_PRELOAD;
 * its interceptors then reach these through the next symbol. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>
#include <utime.h>

#define EXPORT __attribute__((visibility("default")))

enum { kPath = 4096 };

static char g_log[kPath];

/* Looked up until found: a call made while a runtime loaded before this one
 * starts (the sanitizer's) may come before the environment is there. */
static const char* LogPath(void) {
  if (!g_log[0]) {
    const char* e = getenv("QUENDEL_SYS_LOG");
    if (e && strlen(e) < sizeof g_log) strcpy(g_log, e);
  }
  return g_log[0] ? g_log : NULL;
}

__attribute__((constructor)) static void Start(void) { (void)LogPath(); }

static size_t Append(char* out, size_t at, size_t cap, const char* s) {
  while (*s && at + 1 < cap) out[at++] = *s++;
  out[at] = 0;
  return at;
}

static size_t AppendNumber(char* out, size_t at, size_t cap, unsigned long long v, int base) {
  char digits[32];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[v % (unsigned)base];
    v /= (unsigned)base;
  } while (v && n < 31);
  while (n && at + 1 < cap) out[at++] = digits[--n];
  out[at] = 0;
  return at;
}

/* The absolute path a call names: relative to the folder of `dirfd` (or to
 * the working folder), the path as written when that cannot be found. */
static void Resolve(int dirfd, const char* path, char* out, size_t cap) {
  out[0] = 0;
  if (!path) return;
  size_t at = 0;
  if (path[0] != '/') {
    if (dirfd == AT_FDCWD) {
      long n = syscall(SYS_getcwd, out, cap);
      if (n <= 0) out[0] = 0;
    } else {
      char link[64];
      size_t l = Append(link, 0, sizeof link, "/proc/self/fd/");
      AppendNumber(link, l, sizeof link, (unsigned)dirfd, 10);
      long n = syscall(SYS_readlinkat, AT_FDCWD, link, out, cap - 1);
      out[n > 0 ? n : 0] = 0;
    }
    at = strlen(out);
    if (at && out[at - 1] != '/') at = Append(out, at, cap, "/");
  }
  Append(out, at, cap, path);
  /* A descriptor named by its /proc link (glibc's fchmodat without
   * following a link, for one): the file it stands for. */
  static const char fdPrefix[] = "/proc/self/fd/";
  if (strncmp(out, fdPrefix, sizeof fdPrefix - 1) == 0 && out[sizeof fdPrefix - 1]) {
    const char* d = out + sizeof fdPrefix - 1;
    while (*d >= '0' && *d <= '9') ++d;
    if (*d == 0) {
      char target[kPath];
      long n = syscall(SYS_readlinkat, AT_FDCWD, out, target, sizeof target - 1);
      if (n > 0 && target[0] == '/') {
        target[n] = 0;
        Append(out, 0, cap, target);
      }
    }
  }
}

/* The log's descriptor, kept open for the process (and its forks, which
 * share it: O_APPEND keeps their lines whole): a program makes thousands of
 * calls, and opening the log by its name for each cost more than the calls.
 * Moved above the descriptors a program uses, closed at an exec (the new
 * image opens its own). Opened again when the descriptor no longer stands
 * for the file it was opened on: the program closed it, or put another file
 * under its number. Threads that open it at once keep one descriptor (the
 * other closes its own after its line). */
static int g_logFd = -1;
static dev_t g_logDev;
static ino_t g_logIno;

static long LogFd(const char* log, int* closeAfter) {
  struct stat st;
  *closeAfter = 0;
  int fd = __atomic_load_n(&g_logFd, __ATOMIC_ACQUIRE);
  if (fd >= 0 && syscall(SYS_fstat, fd, &st) == 0 && st.st_dev == __atomic_load_n(&g_logDev, __ATOMIC_RELAXED) &&
      st.st_ino == __atomic_load_n(&g_logIno, __ATOMIC_RELAXED))
    return fd;
  long opened = syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (opened < 0) return -1;
  const long high = syscall(SYS_fcntl, opened, F_DUPFD_CLOEXEC, 900);
  if (high >= 0) {
    syscall(SYS_close, opened);
    opened = high;
  }
  if (syscall(SYS_fstat, opened, &st) != 0) {
    syscall(SYS_close, opened);
    return -1;
  }
  /* The number and the file are set under a lock of one word: another
   * thread reading them meanwhile opens its own for that line. */
  static int busy;
  if (!__atomic_exchange_n(&busy, 1, __ATOMIC_ACQUIRE)) {
    __atomic_store_n(&g_logFd, -1, __ATOMIC_RELEASE);
    __atomic_store_n(&g_logDev, st.st_dev, __ATOMIC_RELAXED);
    __atomic_store_n(&g_logIno, st.st_ino, __ATOMIC_RELAXED);
    __atomic_store_n(&g_logFd, (int)opened, __ATOMIC_RELEASE);
    __atomic_store_n(&busy, 0, __ATOMIC_RELEASE);
  } else {
    *closeAfter = 1;
  }
  return opened;
}

static void Record(const char* call, int dirfd, const char* path, unsigned long flags, int error) {
  const char* log = LogPath();
  if (!log || !path) return;
  const int saved = errno;
  char resolved[kPath];
  Resolve(dirfd, path, resolved, sizeof resolved);
  char line[kPath + 128];
  size_t at = AppendNumber(line, 0, sizeof line, (unsigned long long)syscall(SYS_getpid), 10);
  at = Append(line, at, sizeof line, "\t");
  at = Append(line, at, sizeof line, call);
  at = Append(line, at, sizeof line, "\t");
  at = AppendNumber(line, at, sizeof line, flags, 16);
  at = Append(line, at, sizeof line, "\t");
  at = AppendNumber(line, at, sizeof line, (unsigned)error, 10);
  at = Append(line, at, sizeof line, "\t");
  /* A tab, a line end or a backslash in a name is escaped. */
  for (const char* p = resolved; *p && at + 3 < sizeof line; ++p) {
    if (*p == '\n' || *p == '\t' || *p == '\\') {
      line[at++] = '\\';
      line[at++] = *p == '\n' ? 'n' : *p == '\t' ? 't' : '\\';
    } else {
      line[at++] = *p;
    }
  }
  line[at++] = '\n';
  int closeAfter;
  const long fd = LogFd(log, &closeAfter);
  if (fd >= 0) {
    /* One write a line: O_APPEND keeps it whole among the processes. */
    long n = syscall(SYS_write, fd, line, at);
    (void)n;
    if (closeAfter) syscall(SYS_close, fd);
  }
  errno = saved;
}

/* The next definition of a call (the C library's, or the sanitizer's). */
#define REAL(name)                      \
  static __typeof__(name)* real_##name; \
  if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int Err(long result) { return result < 0 ? errno : 0; }
static int ErrPtr(const void* result) { return result ? 0 : errno; }

static int HasMode(int flags) { return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE; }

/* Opening. */
#define OPEN_FAMILY(name)                                        \
  EXPORT int name(const char* path, int flags, ...) {            \
    mode_t mode = 0;                                             \
    if (HasMode(flags)) {                                        \
      va_list ap;                                                \
      va_start(ap, flags);                                       \
      mode = va_arg(ap, mode_t);                                 \
      va_end(ap);                                                \
    }                                                            \
    REAL(name);                                                  \
    const int r = real_##name(path, flags, mode);                \
    Record(#name, AT_FDCWD, path, (unsigned long)flags, Err(r)); \
    return r;                                                    \
  }
OPEN_FAMILY(open)
OPEN_FAMILY(open64)

#define OPENAT_FAMILY(name)                                      \
  EXPORT int name(int dirfd, const char* path, int flags, ...) { \
    mode_t mode = 0;                                             \
    if (HasMode(flags)) {                                        \
      va_list ap;                                                \
      va_start(ap, flags);                                       \
      mode = va_arg(ap, mode_t);                                 \
      va_end(ap);                                                \
    }                                                            \
    REAL(name);                                                  \
    const int r = real_##name(dirfd, path, flags, mode);         \
    Record(#name, dirfd, path, (unsigned long)flags, Err(r));    \
    return r;                                                    \
  }
OPENAT_FAMILY(openat)
OPENAT_FAMILY(openat64)

/* The fortified entry points (_FORTIFY_SOURCE). */
EXPORT int __open_2(const char* path, int flags) {
  REAL(__open_2);
  const int r = real___open_2(path, flags);
  Record("open", AT_FDCWD, path, (unsigned long)flags, Err(r));
  return r;
}
EXPORT int __open64_2(const char* path, int flags) {
  REAL(__open64_2);
  const int r = real___open64_2(path, flags);
  Record("open64", AT_FDCWD, path, (unsigned long)flags, Err(r));
  return r;
}
EXPORT int __openat_2(int dirfd, const char* path, int flags) {
  REAL(__openat_2);
  const int r = real___openat_2(dirfd, path, flags);
  Record("openat", dirfd, path, (unsigned long)flags, Err(r));
  return r;
}
EXPORT int __openat64_2(int dirfd, const char* path, int flags) {
  REAL(__openat64_2);
  const int r = real___openat64_2(dirfd, path, flags);
  Record("openat64", dirfd, path, (unsigned long)flags, Err(r));
  return r;
}

EXPORT int creat(const char* path, mode_t mode) {
  REAL(creat);
  const int r = real_creat(path, mode);
  Record("creat", AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, Err(r));
  return r;
}
EXPORT int creat64(const char* path, mode_t mode) {
  REAL(creat64);
  const int r = real_creat64(path, mode);
  Record("creat64", AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, Err(r));
  return r;
}

/* A stream's mode as open flags. */
static unsigned long StreamFlags(const char* mode) {
  unsigned long f = O_RDONLY;
  if (!mode) return f;
  if (mode[0] == 'w') f = O_WRONLY | O_CREAT | O_TRUNC;
  if (mode[0] == 'a') f = O_WRONLY | O_CREAT | O_APPEND;
  if (strchr(mode, '+')) f = (f & ~(unsigned long)O_WRONLY) | O_RDWR;
  if (strchr(mode, 'x')) f |= O_EXCL;
  if (strchr(mode, 'e')) f |= O_CLOEXEC;
  return f;
}

#define FOPEN_FAMILY(name)                                       \
  EXPORT FILE* name(const char* path, const char* mode) {        \
    REAL(name);                                                  \
    FILE* r = real_##name(path, mode);                           \
    Record(#name, AT_FDCWD, path, StreamFlags(mode), ErrPtr(r)); \
    return r;                                                    \
  }
FOPEN_FAMILY(fopen)
FOPEN_FAMILY(fopen64)

#define FREOPEN_FAMILY(name)                                            \
  EXPORT FILE* name(const char* path, const char* mode, FILE* stream) { \
    REAL(name);                                                         \
    FILE* r = real_##name(path, mode, stream);                          \
    Record(#name, AT_FDCWD, path, StreamFlags(mode), ErrPtr(r));        \
    return r;                                                           \
  }
FREOPEN_FAMILY(freopen)
FREOPEN_FAMILY(freopen64)

EXPORT DIR* opendir(const char* path) {
  REAL(opendir);
  DIR* r = real_opendir(path);
  Record("opendir", AT_FDCWD, path, O_RDONLY | O_DIRECTORY, ErrPtr(r));
  return r;
}

/* Temporaries the C library names. */
#define MKSTEMP_FAMILY(name)                                          \
  EXPORT int name(char* tmpl) {                                       \
    REAL(name);                                                       \
    const int r = real_##name(tmpl);                                  \
    Record(#name, AT_FDCWD, tmpl, O_RDWR | O_CREAT | O_EXCL, Err(r)); \
    return r;                                                         \
  }
MKSTEMP_FAMILY(mkstemp)
MKSTEMP_FAMILY(mkstemp64)

#define MKOSTEMP_FAMILY(name)                                                                \
  EXPORT int name(char* tmpl, int flags) {                                                   \
    REAL(name);                                                                              \
    const int r = real_##name(tmpl, flags);                                                  \
    Record(#name, AT_FDCWD, tmpl, (unsigned long)flags | O_RDWR | O_CREAT | O_EXCL, Err(r)); \
    return r;                                                                                \
  }
MKOSTEMP_FAMILY(mkostemp)
MKOSTEMP_FAMILY(mkostemp64)

EXPORT int mkstemps(char* tmpl, int suffix) {
  REAL(mkstemps);
  const int r = real_mkstemps(tmpl, suffix);
  Record("mkstemps", AT_FDCWD, tmpl, O_RDWR | O_CREAT | O_EXCL, Err(r));
  return r;
}
EXPORT int mkostemps(char* tmpl, int suffix, int flags) {
  REAL(mkostemps);
  const int r = real_mkostemps(tmpl, suffix, flags);
  Record("mkostemps", AT_FDCWD, tmpl, (unsigned long)flags | O_RDWR | O_CREAT | O_EXCL, Err(r));
  return r;
}
EXPORT char* mkdtemp(char* tmpl) {
  REAL(mkdtemp);
  char* r = real_mkdtemp(tmpl);
  Record("mkdtemp", AT_FDCWD, tmpl, O_CREAT | O_EXCL | O_DIRECTORY, ErrPtr(r));
  return r;
}
EXPORT FILE* tmpfile(void) {
  REAL(tmpfile);
  FILE* r = real_tmpfile();
  Record("tmpfile", AT_FDCWD, P_tmpdir, O_RDWR | O_CREAT | O_EXCL, ErrPtr(r));
  return r;
}
EXPORT FILE* tmpfile64(void) {
  REAL(tmpfile64);
  FILE* r = real_tmpfile64();
  Record("tmpfile64", AT_FDCWD, P_tmpdir, O_RDWR | O_CREAT | O_EXCL, ErrPtr(r));
  return r;
}

/* Renaming, removing, making. */
EXPORT int rename(const char* from, const char* to) {
  REAL(rename);
  const int r = real_rename(from, to);
  Record("rename-from", AT_FDCWD, from, 0, Err(r));
  Record("rename-to", AT_FDCWD, to, 0, Err(r));
  return r;
}
EXPORT int renameat(int fromfd, const char* from, int tofd, const char* to) {
  REAL(renameat);
  const int r = real_renameat(fromfd, from, tofd, to);
  Record("rename-from", fromfd, from, 0, Err(r));
  Record("rename-to", tofd, to, 0, Err(r));
  return r;
}
EXPORT int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
  REAL(renameat2);
  const int r = real_renameat2(fromfd, from, tofd, to, flags);
  Record("rename-from", fromfd, from, flags, Err(r));
  Record("rename-to", tofd, to, flags, Err(r));
  return r;
}
EXPORT int unlink(const char* path) {
  REAL(unlink);
  const int r = real_unlink(path);
  Record("unlink", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int unlinkat(int dirfd, const char* path, int flags) {
  REAL(unlinkat);
  const int r = real_unlinkat(dirfd, path, flags);
  Record((flags & AT_REMOVEDIR) ? "rmdir" : "unlink", dirfd, path, (unsigned long)flags, Err(r));
  return r;
}
EXPORT int remove(const char* path) {
  REAL(remove);
  const int r = real_remove(path);
  Record("remove", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int rmdir(const char* path) {
  REAL(rmdir);
  const int r = real_rmdir(path);
  Record("rmdir", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int mkdir(const char* path, mode_t mode) {
  REAL(mkdir);
  const int r = real_mkdir(path, mode);
  Record("mkdir", AT_FDCWD, path, mode, Err(r));
  return r;
}
EXPORT int mkdirat(int dirfd, const char* path, mode_t mode) {
  REAL(mkdirat);
  const int r = real_mkdirat(dirfd, path, mode);
  Record("mkdir", dirfd, path, mode, Err(r));
  return r;
}
EXPORT int link(const char* from, const char* to) {
  REAL(link);
  const int r = real_link(from, to);
  Record("link-from", AT_FDCWD, from, 0, Err(r));
  Record("link-to", AT_FDCWD, to, 0, Err(r));
  return r;
}
EXPORT int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  REAL(linkat);
  const int r = real_linkat(fromfd, from, tofd, to, flags);
  Record("link-from", fromfd, from, (unsigned long)flags, Err(r));
  Record("link-to", tofd, to, (unsigned long)flags, Err(r));
  return r;
}
EXPORT int symlink(const char* target, const char* at) {
  REAL(symlink);
  const int r = real_symlink(target, at);
  Record("symlink", AT_FDCWD, at, 0, Err(r));
  return r;
}
EXPORT int symlinkat(const char* target, int dirfd, const char* at) {
  REAL(symlinkat);
  const int r = real_symlinkat(target, dirfd, at);
  Record("symlink", dirfd, at, 0, Err(r));
  return r;
}
EXPORT int mkfifo(const char* path, mode_t mode) {
  REAL(mkfifo);
  const int r = real_mkfifo(path, mode);
  Record("mkfifo", AT_FDCWD, path, mode, Err(r));
  return r;
}
EXPORT int mkfifoat(int dirfd, const char* path, mode_t mode) {
  REAL(mkfifoat);
  const int r = real_mkfifoat(dirfd, path, mode);
  Record("mkfifo", dirfd, path, mode, Err(r));
  return r;
}
EXPORT int mknod(const char* path, mode_t mode, dev_t dev) {
  REAL(mknod);
  const int r = real_mknod(path, mode, dev);
  Record("mknod", AT_FDCWD, path, mode, Err(r));
  return r;
}
EXPORT int mknodat(int dirfd, const char* path, mode_t mode, dev_t dev) {
  REAL(mknodat);
  const int r = real_mknodat(dirfd, path, mode, dev);
  Record("mknod", dirfd, path, mode, Err(r));
  return r;
}

/* Changing a file by its name. */
EXPORT int truncate(const char* path, off_t length) {
  REAL(truncate);
  const int r = real_truncate(path, length);
  Record("truncate", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int truncate64(const char* path, off64_t length) {
  REAL(truncate64);
  const int r = real_truncate64(path, length);
  Record("truncate", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int chmod(const char* path, mode_t mode) {
  REAL(chmod);
  const int r = real_chmod(path, mode);
  Record("chmod", AT_FDCWD, path, mode, Err(r));
  return r;
}
EXPORT int fchmodat(int dirfd, const char* path, mode_t mode, int flags) {
  REAL(fchmodat);
  const int r = real_fchmodat(dirfd, path, mode, flags);
  Record("chmod", dirfd, path, mode, Err(r));
  return r;
}
EXPORT int chown(const char* path, uid_t u, gid_t g) {
  REAL(chown);
  const int r = real_chown(path, u, g);
  Record("chown", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int lchown(const char* path, uid_t u, gid_t g) {
  REAL(lchown);
  const int r = real_lchown(path, u, g);
  Record("chown", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int fchownat(int dirfd, const char* path, uid_t u, gid_t g, int flags) {
  REAL(fchownat);
  const int r = real_fchownat(dirfd, path, u, g, flags);
  Record("chown", dirfd, path, (unsigned long)flags, Err(r));
  return r;
}
EXPORT int utime(const char* path, const struct utimbuf* t) {
  REAL(utime);
  const int r = real_utime(path, t);
  Record("utime", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int utimes(const char* path, const struct timeval t[2]) {
  REAL(utimes);
  const int r = real_utimes(path, t);
  Record("utime", AT_FDCWD, path, 0, Err(r));
  return r;
}
EXPORT int utimensat(int dirfd, const char* path, const struct timespec t[2], int flags) {
  REAL(utimensat);
  const int r = real_utimensat(dirfd, path, t, flags);
  /* futimens(fd) comes here with no path. */
  const char* volatile named = path;
  if (named) Record("utime", dirfd, path, (unsigned long)flags, Err(r));
  return r;
}

/* Starting programs: recorded before, as a started program does not return. */
EXPORT int execve(const char* path, char* const argv[], char* const envp[]) {
  Record("exec", AT_FDCWD, path, 0, 0);
  REAL(execve);
  return real_execve(path, argv, envp);
}
EXPORT int execv(const char* path, char* const argv[]) {
  Record("exec", AT_FDCWD, path, 0, 0);
  REAL(execv);
  return real_execv(path, argv);
}
/* A program started by its open descriptor ("exec-fd": the file the
 * descriptor stands for, which its opener reached by a name before), or by
 * a name relative to a folder's descriptor. */
static void RecordAt(int dirfd, const char* path, int flags) {
  if (path && !path[0] && (flags & AT_EMPTY_PATH)) {
    char link[64];
    size_t l = Append(link, 0, sizeof link, "/proc/self/fd/");
    AppendNumber(link, l, sizeof link, (unsigned)dirfd, 10);
    Record("exec-fd", AT_FDCWD, link, 0, 0);
  } else {
    Record("exec", dirfd, path, 0, 0);
  }
}
EXPORT int execveat(int dirfd, const char* path, char* const argv[], char* const envp[], int flags) {
  RecordAt(dirfd, path, flags);
  REAL(execveat);
  return real_execveat(dirfd, path, argv, envp, flags);
}
EXPORT int fexecve(int fd, char* const argv[], char* const envp[]) {
  RecordAt(fd, "", AT_EMPTY_PATH);
  REAL(fexecve);
  return real_fexecve(fd, argv, envp);
}
/* A name without a slash is searched on PATH: recorded as given. */
static void RecordSearched(const char* file) {
  if (file && strchr(file, '/'))
    Record("exec", AT_FDCWD, file, 0, 0);
  else if (file) {
    char p[kPath] = "PATH:";
    Append(p, 5, sizeof p, file);
    Record("exec", AT_FDCWD, p, 0, 0);
  }
}
EXPORT int execvp(const char* file, char* const argv[]) {
  RecordSearched(file);
  REAL(execvp);
  return real_execvp(file, argv);
}
EXPORT int execvpe(const char* file, char* const argv[], char* const envp[]) {
  RecordSearched(file);
  REAL(execvpe);
  return real_execvpe(file, argv, envp);
}
/* The list forms gather their arguments and go through the vector forms. */
#define GATHER(first, ap, args, extra)                             \
  char* args[256];                                                 \
  int n_ = 0;                                                      \
  args[n_++] = (char*)(first);                                     \
  while (n_ < 255 && (args[n_] = va_arg(ap, char*)) != NULL) ++n_; \
  args[n_] = NULL;                                                 \
  extra
EXPORT int execl(const char* path, const char* arg, ...) {
  va_list ap;
  va_start(ap, arg);
  GATHER(arg, ap, args, );
  va_end(ap);
  return execv(path, args);
}
EXPORT int execlp(const char* file, const char* arg, ...) {
  va_list ap;
  va_start(ap, arg);
  GATHER(arg, ap, args, );
  va_end(ap);
  return execvp(file, args);
}
EXPORT int execle(const char* path, const char* arg, ...) {
  va_list ap;
  va_start(ap, arg);
  GATHER(arg, ap, args, char* const* envp = va_arg(ap, char* const*););
  va_end(ap);
  return execve(path, args, envp);
}
EXPORT int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                       const posix_spawnattr_t* attr, char* const argv[], char* const envp[]) {
  Record("exec", AT_FDCWD, path, 0, 0);
  REAL(posix_spawn);
  return real_posix_spawn(pid, path, actions, attr, argv, envp);
}
EXPORT int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                        const posix_spawnattr_t* attr, char* const argv[], char* const envp[]) {
  RecordSearched(file);
  REAL(posix_spawnp);
  return real_posix_spawnp(pid, file, actions, attr, argv, envp);
}

/* The loader, as an audit library: every shared object it opens, the
 * program's own included (dlopen's own opens are inside the C library). */
EXPORT unsigned la_version(unsigned version) { return version ? LAV_CURRENT : 0; }
EXPORT unsigned la_objopen(struct link_map* map, Lmid_t lmid, uintptr_t* cookie) {
  (void)lmid;
  (void)cookie;
  if (map && map->l_name && map->l_name[0]) Record("load", AT_FDCWD, map->l_name, O_RDONLY, 0);
  return 0;
}
EXPORT char* la_objsearch(const char* name, uintptr_t* cookie, unsigned flag) {
  (void)cookie;
  (void)flag;
  if (name && strchr(name, '/')) Record("load-search", AT_FDCWD, name, O_RDONLY, 0);
  return (char*)name;
}
