/* Makes each call that takes or resolves a path, inside the folder given as
 * its parameter, and writes to standard output one line "<the interposer's
 * call name> TAB <path> TAB <the kind of call>" for each: the tests of the
 * system's records check that each is in the record, in the plain and in
 * the sanitized build. The interposer's name is "-" for a call it cannot
 * see (a raw system call, a look at a path, the C library's own internal
 * opens): only the trace of the system calls has those. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

extern char** environ;

static char g_folder[2048];

static const char* At(const char* name) {
  static char paths[8][4096];
  static int next;
  char* p = paths[next++ % 8];
  snprintf(p, 4096, "%s/%s", g_folder, name);
  return p;
}

static void Made(const char* call, const char* path, const char* kind) { printf("%s\t%s\t%s\n", call, path, kind); }

/* What nftw met below the tree. */
static int Walked(const char* path, const struct stat* st, int type, struct FTW* at) {
  (void)st;
  (void)at;
  Made("-", path, type == FTW_D || type == FTW_DP ? "open" : "stat");
  return 0;
}

/* The descriptor that holds the system's record's log, or -1 (none held
 * open). */
static int LogNumber(void) {
  const char* log = getenv("QUENDEL_SYS_LOG");
  char real[4096], target[4096], link[300];
  if (!log || !realpath(log, real)) return -1;
  DIR* d = opendir("/proc/self/fd");
  int found = -1;
  for (struct dirent* e; d && (e = readdir(d));) {
    snprintf(link, sizeof link, "/proc/self/fd/%s", e->d_name);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n > 0) {
      target[n] = 0;
      if (strcmp(target, real) == 0) found = atoi(e->d_name);
    }
  }
  if (d) closedir(d);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  snprintf(g_folder, sizeof g_folder, "%s", argv[1]);
  int fd;
  if ((fd = open(At("open.txt"), O_WRONLY | O_CREAT | O_EXCL, 0600)) >= 0) close(fd);
  Made("open", At("open.txt"), "open");
  if ((fd = creat(At("creat.txt"), 0600)) >= 0) close(fd);
  Made("creat", At("creat.txt"), "open");
  const int dir = open(g_folder, O_RDONLY | O_DIRECTORY);
  if ((fd = openat(dir, "openat.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600)) >= 0) close(fd);
  Made("openat", At("openat.txt"), "open");
  FILE* f = fopen(At("fopen.txt"), "w");
  if (f) fclose(f);
  Made("fopen", At("fopen.txt"), "open");
  if ((f = fopen(At("fopen.txt"), "r"))) {
    if (freopen(At("creat.txt"), "r", f)) fclose(f);
  }
  Made("freopen", At("creat.txt"), "open");
  DIR* d = opendir(g_folder);
  if (d) closedir(d);
  Made("opendir", g_folder, "open");
  if (mkdir(At("mkdir"), 0700) == 0) Made("mkdir", At("mkdir"), "mkdir");
  if (mkdirat(dir, "mkdirat", 0700) == 0) Made("mkdir", At("mkdirat"), "mkdir");
  if (rmdir(At("mkdir")) == 0) Made("rmdir", At("mkdir"), "rmdir");
  if (unlinkat(dir, "mkdirat", AT_REMOVEDIR) == 0) Made("rmdir", At("mkdirat"), "rmdir");
  if (rename(At("open.txt"), At("renamed.txt")) == 0) {
    Made("rename-from", At("open.txt"), "rename-from");
    Made("rename-to", At("renamed.txt"), "rename-to");
  }
  if (renameat(dir, "renamed.txt", dir, "renamedat.txt") == 0) Made("rename-to", At("renamedat.txt"), "rename-to");
  if (renameat2(dir, "renamedat.txt", dir, "renamedat2.txt", 0) == 0)
    Made("rename-to", At("renamedat2.txt"), "rename-to");
  if (link(At("renamedat2.txt"), At("link.txt")) == 0) Made("link-to", At("link.txt"), "link-to");
  if (linkat(dir, "link.txt", dir, "linkat.txt", 0) == 0) Made("link-to", At("linkat.txt"), "link-to");
  if (symlink("nothing", At("symlink")) == 0) Made("symlink", At("symlink"), "symlink");
  if (symlinkat("nothing", dir, "symlinkat") == 0) Made("symlink", At("symlinkat"), "symlink");
  if (mkfifo(At("fifo"), 0600) == 0) Made("mkfifo", At("fifo"), "mknod");
  if (truncate(At("creat.txt"), 3) == 0) Made("truncate", At("creat.txt"), "truncate");
  if (chmod(At("creat.txt"), 0644) == 0) Made("chmod", At("creat.txt"), "chmod");
  if (utime(At("creat.txt"), NULL) == 0) Made("utime", At("creat.txt"), "utime");
  if (unlink(At("link.txt")) == 0) Made("unlink", At("link.txt"), "unlink");
  if (unlinkat(dir, "linkat.txt", 0) == 0) Made("unlink", At("linkat.txt"), "unlink");
  if (remove(At("fopen.txt")) == 0) Made("remove", At("fopen.txt"), "unlink");
  char tmpl[4096];
  snprintf(tmpl, sizeof tmpl, "%s/mkstempXXXXXX", g_folder);
  if ((fd = mkstemp(tmpl)) >= 0) {
    close(fd);
    Made("mkstemp", tmpl, "open");
  }
  snprintf(tmpl, sizeof tmpl, "%s/mkdtempXXXXXX", g_folder);
  if (mkdtemp(tmpl)) Made("mkdtemp", tmpl, "mkdir");
  /* A program started both ways. */
  pid_t pid;
  char* args[] = {(char*)"true", NULL};
  if (posix_spawn(&pid, "/bin/true", NULL, NULL, args, environ) == 0) {
    waitpid(pid, NULL, 0);
    Made("exec", "/bin/true", "exec");
  }
  pid = fork();
  if (pid == 0) {
    execv("/bin/true", args);
    _exit(127);
  }
  if (pid > 0) waitpid(pid, NULL, 0);
  /* And by its open descriptor, both ways. */
  char real[4096];
  const int program = open("/bin/true", O_RDONLY | O_CLOEXEC);
  if (program >= 0 && realpath("/bin/true", real)) {
    for (int way = 0; way < 2; ++way) {
      pid = fork();
      if (pid == 0) {
        if (way == 0)
          execveat(program, "", args, environ, AT_EMPTY_PATH);
        else
          fexecve(program, args, environ);
        _exit(127);
      }
      int status = 0;
      if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        Made("exec-fd", real, "exec-fd");
    }
    close(program);
  }
  /* What the interposer cannot see. A raw system call, in this process and
   * in a child. */
  if ((fd = (int)syscall(SYS_openat, dir, "raw.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) >= 0) {
    close(fd);
    Made("-", At("raw.txt"), "open");
  }
  pid = fork();
  if (pid == 0) {
    const long c = syscall(SYS_openat, AT_FDCWD, At("child.txt"), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (c >= 0) close((int)c);
    _exit(c >= 0 ? 0 : 1);
  }
  int status = 1;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    Made("-", At("child.txt"), "open");
  if (syscall(SYS_unlink, At("raw.txt")) == 0) Made("-", At("raw.txt"), "unlink");
  /* Looks at a path. */
  struct stat st;
  if (stat(At("creat.txt"), &st) == 0) Made("-", At("creat.txt"), "stat");
  if (lstat(At("symlink"), &st) == 0) Made("-", At("symlink"), "stat");
  struct statx sx;
  if (statx(dir, "openat.txt", AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0) Made("-", At("openat.txt"), "stat");
  if (access(At("creat.txt"), R_OK) == 0) Made("-", At("creat.txt"), "access");
  if (faccessat(dir, "openat.txt", R_OK, 0) == 0) Made("-", At("openat.txt"), "access");
  char target[64];
  if (readlink(At("symlink"), target, sizeof target) > 0) Made("-", At("symlink"), "readlink");
  char value[64];
  (void)getxattr(At("creat.txt"), "user.quendel", value, sizeof value);
  Made("-", At("creat.txt"), "getxattr");
  /* The C library's own opens: a walk and a folder's scan. */
  if (mkdir(At("tree"), 0700) == 0) Made("mkdir", At("tree"), "mkdir");
  if (mkdir(At("tree/sub"), 0700) == 0) Made("mkdir", At("tree/sub"), "mkdir");
  if ((fd = open(At("tree/sub/file.txt"), O_WRONLY | O_CREAT | O_EXCL, 0600)) >= 0) {
    close(fd);
    Made("open", At("tree/sub/file.txt"), "open");
  }
  nftw(At("tree"), Walked, 8, FTW_PHYS);
  struct dirent** names = NULL;
  const int n = scandir(At("tree/sub"), &names, NULL, alphasort);
  for (int i = 0; i < n; ++i) free(names[i]);
  free(names);
  if (n >= 0) Made("-", At("tree/sub"), "open");
  /* A folder watched. */
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch >= 0 && inotify_add_watch(watch, At("tree"), IN_MODIFY) >= 0) Made("-", At("tree"), "watch");
  if (watch >= 0) close(watch);
  /* Relative names, resolved against the working folder it changed to. */
  if (chdir(At("tree")) == 0) {
    Made("-", At("tree"), "chdir");
    if (access("sub/file.txt", F_OK) == 0) Made("-", At("tree/sub/file.txt"), "access");
    if (mkdir("made-here", 0700) == 0) Made("mkdir", At("tree/made-here"), "mkdir");
  }
  close(dir);
  /* Every descriptor above the standard ones closed under the record (a
   * program that closes what it did not open), then another file put under
   * the number of the record's log: the calls after each are recorded
   * still, and that file gets none of the record's lines. */
  syscall(SYS_close_range, 3u, ~0u, 0u);
  if ((fd = open(At("after-close.txt"), O_WRONLY | O_CREAT | O_EXCL, 0600)) >= 0) {
    close(fd);
    Made("open", At("after-close.txt"), "open");
  }
  const int logNumber = LogNumber();
  const int other = open(At("under-the-log.txt"), O_WRONLY | O_CREAT | O_EXCL, 0600);
  Made("open", At("under-the-log.txt"), "open");
  int status2 = 0;
  if (logNumber >= 0 && other >= 0 && dup2(other, logNumber) == logNumber) {
    if (mkdir(At("after-dup"), 0700) == 0) Made("mkdir", At("after-dup"), "mkdir");
    if (stat(At("under-the-log.txt"), &st) == 0 && st.st_size != 0) {
      fprintf(stderr, "the record wrote %lld bytes into the file put under its log's number\n",
              (long long)st.st_size);
      status2 = 1;
    }
  }
  return status2;
}
