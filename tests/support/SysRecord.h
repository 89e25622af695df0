// The system's record of a started program's file calls: what any code of
// the process opened, created, renamed, removed, made, looked at or started,
// whatever library took the path, as opposed to what the program's own file
// layer says it did. Two of them: the preloaded interposer
// (tests/sysrecord/SysRecord.c), which sees the C library's entry points,
// and strace's trace of the system calls themselves, which also sees the C
// library's internal calls, raw system calls and every look at a path
// (stat, access, readlink).
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

struct SysCall {
  qint64 Pid = 0;
  // "openat", "rename-to", "unlink", "mkdir", "exec", "load", ...; in
  // strace's record the system call's own name, but for those that name two
  // paths ("rename-from" and "rename-to", "link-from" and "link-to"), a
  // removal of a folder ("rmdir") and a program started by its descriptor
  // ("exec-fd").
  QString Call;
  unsigned Flags = 0;  // the open flags of an open, a stream's mode as open flags
  int Error = 0;       // 0, or the errno of a failed call
  QString Path;        // absolute, as the call resolved it (not canonical)
  // strace's record only: the system call, the path as the call gave it,
  // and whether the call reached the file through an open descriptor
  // ("/proc/self/fd/<n>").
  QString Syscall;
  QString Given;
  bool OnDescriptor = false;
  // A call that creates, changes, replaces or removes what stands at Path.
  bool Writes() const;
  // An open of a folder (to list it or to reach names below it).
  bool OpensFolder() const;
  // A call that only looks at what stands at Path (stat, access, readlink,
  // an extended attribute read, a file system's figures).
  bool Looks() const;
  // strace's record: whether the call follows a link standing at its last
  // name (a stat, an open without O_NOFOLLOW, an access...), which the file
  // layer never does.
  bool FollowsLink() const;
  // The kind of call, whichever entry point or system call made it: "open"
  // (open, openat, openat2, creat, fopen...), "stat", "access", "readlink",
  // "getxattr", "utime", "chown", "chmod", "mkdir", "unlink", "rmdir", ...,
  // else Call itself.
  QString Family() const;
};

// The sanitizer's runtime loaded in this process (it must come first in a
// started program's LD_PRELOAD), empty when there is none.
QString SanitizerRuntime();

// Adds what makes a started program record its file calls into `log`: the
// interposer preloaded after the sanitizer's runtime when this process has
// one (a sanitized program refuses to start otherwise), and as the loader's
// audit library.
void AddSysRecord(QProcessEnvironment& env, const QString& interposer, const QString& log);

// The calls of a record file, in order.
std::vector<SysCall> ReadSysRecord(const QString& log);

// strace, when the machine has it (the Debian package "strace"); empty else.
QString StraceProgram();
// The program and its parameters that run `program` with `arguments` under
// strace, which follows every thread and process it starts and writes every
// call that takes or resolves a path into `log`, each descriptor and the
// working folder decoded to their paths.
QStringList StraceCommand(const QString& log, const QString& program, const QStringList& arguments,
                          const QStringList& options = {});
// What a program run under strace needs in its environment: a sanitized
// program's leak check off (LeakSanitizer's tracer cannot stop the threads
// of a traced process); and the loader's variables (a preloaded sanitizer
// runtime, the interposer) given to the traced program alone, through
// strace's -E, so that strace itself runs without them. Returns those -E
// options, to go before the program in StraceCommand's `options`.
QStringList PrepareForStrace(QProcessEnvironment& env);
// The calls of strace's record, in order, each path absolute: resolved
// against the folder its descriptor names, or the working folder of its
// process (`startFolder` for the first process, until it is seen). A call
// on a descriptor alone (fstat as newfstatat with an empty path) resolves
// no path and is left out.
std::vector<SysCall> ReadStraceRecord(const QString& log, const QString& startFolder);

}  // namespace testsupport
