// The system's record of a started program's file calls
// (tests/sysrecord/SysRecord.c, preloaded): what any code of the process
// opened, created, renamed, removed, made or started, whatever library took
// the path, as opposed to what the program's own file layer says it did.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <vector>

namespace testsupport {

struct SysCall {
  qint64 Pid = 0;
  QString Call;        // "openat", "rename-to", "unlink", "mkdir", "exec", "load", ...
  unsigned Flags = 0;  // the open flags of an open, a stream's mode as open flags
  int Error = 0;       // 0, or the errno of a failed call
  QString Path;        // absolute, as the call resolved it (not canonical)
  // A call that creates, changes, replaces or removes what stands at Path.
  bool Writes() const;
  // An open of a folder (to list it or to reach names below it).
  bool OpensFolder() const;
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

}  // namespace testsupport
