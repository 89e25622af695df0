/* Makes each call that takes a path, inside the folder given as its
 * parameter, and writes to standard output one line "<record's call name>
 * TAB <path>" for each: the test of the system's record checks that each is
 * in the record, in the plain and in the sanitized build. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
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

static void Made(const char* call, const char* path) { printf("%s\t%s\n", call, path); }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  snprintf(g_folder, sizeof g_folder, "%s", argv[1]);
  int fd;
  if ((fd = open(At("open.txt"), O_WRONLY | O_CREAT | O_EXCL, 0600)) >= 0) close(fd);
  Made("open", At("open.txt"));
  if ((fd = creat(At("creat.txt"), 0600)) >= 0) close(fd);
  Made("creat", At("creat.txt"));
  const int dir = open(g_folder, O_RDONLY | O_DIRECTORY);
  if ((fd = openat(dir, "openat.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600)) >= 0) close(fd);
  Made("openat", At("openat.txt"));
  FILE* f = fopen(At("fopen.txt"), "w");
  if (f) fclose(f);
  Made("fopen", At("fopen.txt"));
  if ((f = fopen(At("fopen.txt"), "r"))) {
    if (freopen(At("creat.txt"), "r", f)) fclose(f);
  }
  Made("freopen", At("creat.txt"));
  DIR* d = opendir(g_folder);
  if (d) closedir(d);
  Made("opendir", g_folder);
  if (mkdir(At("mkdir"), 0700) == 0) Made("mkdir", At("mkdir"));
  if (mkdirat(dir, "mkdirat", 0700) == 0) Made("mkdir", At("mkdirat"));
  if (rmdir(At("mkdir")) == 0) Made("rmdir", At("mkdir"));
  if (unlinkat(dir, "mkdirat", AT_REMOVEDIR) == 0) Made("rmdir", At("mkdirat"));
  if (rename(At("open.txt"), At("renamed.txt")) == 0) {
    Made("rename-from", At("open.txt"));
    Made("rename-to", At("renamed.txt"));
  }
  if (renameat(dir, "renamed.txt", dir, "renamedat.txt") == 0) Made("rename-to", At("renamedat.txt"));
  if (renameat2(dir, "renamedat.txt", dir, "renamedat2.txt", 0) == 0) Made("rename-to", At("renamedat2.txt"));
  if (link(At("renamedat2.txt"), At("link.txt")) == 0) Made("link-to", At("link.txt"));
  if (linkat(dir, "link.txt", dir, "linkat.txt", 0) == 0) Made("link-to", At("linkat.txt"));
  if (symlink("nothing", At("symlink")) == 0) Made("symlink", At("symlink"));
  if (symlinkat("nothing", dir, "symlinkat") == 0) Made("symlink", At("symlinkat"));
  if (mkfifo(At("fifo"), 0600) == 0) Made("mkfifo", At("fifo"));
  if (truncate(At("creat.txt"), 3) == 0) Made("truncate", At("creat.txt"));
  if (chmod(At("creat.txt"), 0644) == 0) Made("chmod", At("creat.txt"));
  if (utime(At("creat.txt"), NULL) == 0) Made("utime", At("creat.txt"));
  if (unlink(At("link.txt")) == 0) Made("unlink", At("link.txt"));
  if (unlinkat(dir, "linkat.txt", 0) == 0) Made("unlink", At("linkat.txt"));
  if (remove(At("fopen.txt")) == 0) Made("remove", At("fopen.txt"));
  char tmpl[4096];
  snprintf(tmpl, sizeof tmpl, "%s/mkstempXXXXXX", g_folder);
  if ((fd = mkstemp(tmpl)) >= 0) {
    close(fd);
    Made("mkstemp", tmpl);
  }
  snprintf(tmpl, sizeof tmpl, "%s/mkdtempXXXXXX", g_folder);
  if (mkdtemp(tmpl)) Made("mkdtemp", tmpl);
  /* A program started both ways. */
  pid_t pid;
  char* args[] = {(char*)"true", NULL};
  if (posix_spawn(&pid, "/bin/true", NULL, NULL, args, environ) == 0) {
    waitpid(pid, NULL, 0);
    Made("exec", "/bin/true");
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
        Made("exec-fd", real);
    }
    close(program);
  }
  close(dir);
  return 0;
}
