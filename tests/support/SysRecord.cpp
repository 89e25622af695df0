/*
 * Turns two kinds of log, the interposer's tab-separated lines and strace's printed calls, into
 * one list of SysCall records, and prepares the environment and command line under which a program
 * writes them. On strace's side the environment is prepared first, because the options this
 * returns go into the command line. The trace is then cut line by line into a name, arguments and
 * a result, and a table of call shapes tells which arguments are paths. Relative paths and
 * descriptors are resolved from per-process state gathered while reading, so the order of the
 * lines matters. The SysCall predicates classify a record afterwards by its name and flags alone,
 * without touching the file system.
 */
#include "tests/support/SysRecord.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <map>

namespace testsupport {

// Most names decide by themselves; an open decides by its flags. Error is not consulted, so a
// failed attempt to write counts as well.
bool SysCall::Writes() const {
  // Both ends of a rename are here because both names change. Of a link only "link-to" is, since
  // the existing file keeps its name.
  static const QSet<QString> changing = {
      QStringLiteral("creat"),       QStringLiteral("creat64"),     QStringLiteral("rename-from"),
      QStringLiteral("rename-to"),   QStringLiteral("unlink"),      QStringLiteral("remove"),
      QStringLiteral("rmdir"),       QStringLiteral("mkdir"),       QStringLiteral("link-to"),
      QStringLiteral("symlink"),     QStringLiteral("mkfifo"),      QStringLiteral("mknod"),
      QStringLiteral("truncate"),    QStringLiteral("chmod"),       QStringLiteral("chown"),
      QStringLiteral("utime"),       QStringLiteral("mkstemp"),     QStringLiteral("mkstemp64"),
      QStringLiteral("mkostemp"),    QStringLiteral("mkostemp64"),  QStringLiteral("mkstemps"),
      QStringLiteral("mkostemps"),   QStringLiteral("mkdtemp"),     QStringLiteral("tmpfile"),
      QStringLiteral("tmpfile64"),   QStringLiteral("setxattr"),    QStringLiteral("lsetxattr"),
      QStringLiteral("removexattr"), QStringLiteral("lremovexattr")};
  if (changing.contains(Call)) return true;
  // The prefixes take in the variants, such as "openat2" or "fopen64". They also match
  // "open_tree", whose Flags stay 0 in strace's record, so it counts as no write.
  const bool opens = Call.startsWith(QLatin1String("open")) || Call.startsWith(QLatin1String("fopen")) ||
                     Call.startsWith(QLatin1String("freopen"));
  // O_RDONLY is zero and cannot be tested as a bit, hence the comparison under O_ACCMODE. O_RDONLY
  // with O_CREAT still counts, as it may make a file. __O_TMPFILE contains the O_DIRECTORY bit, so
  // all its bits must be present, or each plain open of a folder would count as a write.
  return opens &&
         ((Flags & O_ACCMODE) != O_RDONLY || (Flags & (O_CREAT | O_TRUNC)) || (Flags & __O_TMPFILE) == __O_TMPFILE);
}

bool SysCall::OpensFolder() const {
  // "opendir" counts whatever its flags. For the others Writes() has to be ruled out first,
  // because an open with O_TMPFILE carries O_DIRECTORY too but makes a file.
  return Call == QLatin1String("opendir") ||
         (Call.startsWith(QLatin1String("open")) && !Writes() && (Flags & O_DIRECTORY));
}

QString SysCall::Family() const {
  // Built on the first call and shared afterwards. It holds only names that differ from their
  // family or head one.
  static const QHash<QString, QString> families = [] {
    QHash<QString, QString> f;
    for (const char* n : {"open",     "open64",     "openat",   "openat64",  "openat2", "creat",    "creat64",
                          "fopen",    "fopen64",    "freopen",  "freopen64", "opendir", "mkstemp",  "mkstemp64",
                          "mkostemp", "mkostemp64", "mkstemps", "mkostemps", "tmpfile", "tmpfile64"})
      f.insert(QString::fromLatin1(n), QStringLiteral("open"));
    for (const char* n : {"stat", "lstat", "stat64", "lstat64", "newfstatat", "fstatat64", "statx"})
      f.insert(QString::fromLatin1(n), QStringLiteral("stat"));
    for (const char* n : {"access", "faccessat", "faccessat2"})
      f.insert(QString::fromLatin1(n), QStringLiteral("access"));
    for (const char* n : {"readlink", "readlinkat"}) f.insert(QString::fromLatin1(n), QStringLiteral("readlink"));
    // Listing attributes is grouped with reading them, and below, removing them with setting them.
    for (const char* n : {"getxattr", "lgetxattr", "listxattr", "llistxattr"})
      f.insert(QString::fromLatin1(n), QStringLiteral("getxattr"));
    for (const char* n : {"setxattr", "lsetxattr", "removexattr", "lremovexattr"})
      f.insert(QString::fromLatin1(n), QStringLiteral("setxattr"));
    for (const char* n : {"statfs", "statfs64"}) f.insert(QString::fromLatin1(n), QStringLiteral("statfs"));
    f.insert(QStringLiteral("mkdtemp"), QStringLiteral("mkdir"));
    f.insert(QStringLiteral("remove"), QStringLiteral("unlink"));
    f.insert(QStringLiteral("mkfifo"), QStringLiteral("mknod"));
    return f;
  }();
  // A name without an entry is its own family, as with "rename-from" or "utime".
  return families.value(Call, Call);
}

// Tests Syscall rather than Call, since Call merges variants that differ here: lchown and chown
// are both recorded as "chown", yet only chown follows a link. The interposer's records leave
// Syscall empty and so give false.
bool SysCall::FollowsLink() const {
  // A last name of "." is a folder and can't be a link, and a call through a descriptor has its
  // file already.
  if (OnDescriptor || Given == QLatin1String(".") || Given.endsWith(QLatin1String("/."))) return false;
  const QString& n = Syscall;
  // O_CREAT and O_EXCL together make the open fail on an existing link instead of following it;
  // O_CREAT alone still follows, so both bits are compared.
  if (n == QLatin1String("open") || n == QLatin1String("openat") || n == QLatin1String("openat2"))
    return !(Flags & O_NOFOLLOW) && (Flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL);
  if (n == QLatin1String("creat")) return true;
  // These follow by default and stop only when the flag asks for it.
  if (n == QLatin1String("newfstatat") || n == QLatin1String("fstatat64") || n == QLatin1String("statx") ||
      n == QLatin1String("faccessat2") || n == QLatin1String("utimensat") || n == QLatin1String("fchownat") ||
      n == QLatin1String("fchmodat2") || n == QLatin1String("name_to_handle_at"))
    return !(Flags & AT_SYMLINK_NOFOLLOW);
  // linkat is the other way round: it links the link itself unless AT_SYMLINK_FOLLOW is given. Its
  // second path is the new name, so it is never followed.
  if (n == QLatin1String("linkat")) return Call == QLatin1String("link-from") && (Flags & AT_SYMLINK_FOLLOW);
  // Calls that follow without a flag to consider. Those that act on the link itself, such as
  // lstat, readlink, unlink and lchown, are left out and give false.
  static const QSet<QString> following = {QStringLiteral("stat"),          QStringLiteral("access"),
                                          QStringLiteral("faccessat"),     QStringLiteral("getxattr"),
                                          QStringLiteral("listxattr"),     QStringLiteral("setxattr"),
                                          QStringLiteral("removexattr"),   QStringLiteral("statfs"),
                                          QStringLiteral("chdir"),         QStringLiteral("chroot"),
                                          QStringLiteral("truncate"),      QStringLiteral("chmod"),
                                          QStringLiteral("fchmodat"),      QStringLiteral("chown"),
                                          QStringLiteral("utime"),         QStringLiteral("utimes"),
                                          QStringLiteral("futimesat"),     QStringLiteral("execve"),
                                          QStringLiteral("execveat"),      QStringLiteral("inotify_add_watch"),
                                          QStringLiteral("fanotify_mark"), QStringLiteral("open_tree"),
                                          QStringLiteral("mount")};
  return following.contains(n);
}

bool SysCall::Looks() const {
  // Going through the family lets lstat, statx or faccessat2 count without being named here.
  const QString f = Family();
  return f == QLatin1String("stat") || f == QLatin1String("access") || f == QLatin1String("readlink") ||
         f == QLatin1String("getxattr") || f == QLatin1String("statfs");
}

QString SanitizerRuntime() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    // A mapping's line holds addresses and numbers before its file, so the path begins at the
    // first slash. Anonymous mappings have none and are skipped.
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) continue;
    const QByteArray path = line.mid(slash).trimmed();
    // Matching only the start of the file name allows a version suffix after ".so". A runtime
    // linked statically has no such mapping, and the result is then empty.
    if (path.contains("/libasan.so")) return QFile::decodeName(path);
  }
  return {};
}

void AddSysRecord(QProcessEnvironment& env, const QString& interposer, const QString& log) {
  // The loader takes the list from left to right, so the order is the runtime, the interposer,
  // then whatever the environment already preloaded.
  QStringList preload;
  const QString runtime = SanitizerRuntime();
  if (!runtime.isEmpty()) preload << runtime;
  preload << interposer;
  const QString before = env.value(QStringLiteral("LD_PRELOAD"));
  if (!before.isEmpty()) preload << before;
  env.insert(QStringLiteral("LD_PRELOAD"), preload.join(QLatin1Char(':')));
  // Unlike LD_PRELOAD, an audit library already set in the environment is replaced, not extended.
  env.insert(QStringLiteral("LD_AUDIT"), interposer);
  env.insert(QStringLiteral("QUENDEL_SYS_LOG"), log);
}

namespace {
// Undoes the escapes that keep tabs and line breaks in a path from splitting the record:
// backslash-n and backslash-t become those bytes, and a backslash before another character yields
// that character. A lone backslash at the end is kept.
QString Unescaped(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char c = field[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += field[i];
    }
  }
  // Decoding waits until the bytes are complete, because a file name is bytes and one character
  // may span several.
  return QFile::decodeName(out);
}
}  // namespace

std::vector<SysCall> ReadSysRecord(const QString& log) {
  std::vector<SysCall> calls;
  QFile f(log);
  // A log that cannot be opened gives an empty list, the same as a log without calls.
  if (!f.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    // The fields are process, call, flags, errno and path. Anything else is dropped, including the
    // empty piece after the last line break.
    if (fields.size() != 5) continue;
    SysCall c;
    c.Pid = fields[0].toLongLong();
    c.Call = QString::fromLatin1(fields[1]);
    // The flags are hexadecimal without needing a prefix: "241" is read as 0x241, which is 577.
    c.Flags = fields[2].toUInt(nullptr, 16);
    c.Error = fields[3].toInt();
    c.Path = Unescaped(fields[4]);
    calls.push_back(std::move(c));
  }
  return calls;
}

// ------------------------------------------------------------------ strace

QString StraceProgram() {
  const QString found = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (!found.isEmpty()) return found;
  // The fixed place helps when PATH does not list that folder.
  return QFile::exists(QStringLiteral("/usr/bin/strace")) ? QStringLiteral("/usr/bin/strace") : QString();
}

QStringList StraceCommand(const QString& log, const QString& program, const QStringList& arguments,
                          const QStringList& options) {
  // -f: every thread and started process; --seccomp-bpf: only the calls
  // traced stop the process; -yy: descriptors, and the working folder of
  // a call relative to it, printed with their paths; -X raw: flags as
  // numbers. The process calls give each new process its parent's working
  // folder; chdir and fchdir change it.
  QStringList c{QStringLiteral("-f"),
                QStringLiteral("-qq"),
                QStringLiteral("--seccomp-bpf"),
                QStringLiteral("-yy"),
                QStringLiteral("-X"),
                QStringLiteral("raw"),
                QStringLiteral("-s"),
                QStringLiteral("4096"),
                QStringLiteral("-e"),
                QStringLiteral("signal=none"),
                QStringLiteral("-e"),
                QStringLiteral("trace=%file,fchdir,clone,clone3,fork,vfork"),
                QStringLiteral("-o"),
                log};
  // The "--" ends strace's own options, so arguments of the program that begin with a dash reach
  // it untouched.
  return c + options + QStringList{QStringLiteral("--"), program} + arguments;
}

QStringList PrepareForStrace(QProcessEnvironment& env) {
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  // Appended last because a later sanitizer option overrides an earlier one, so the caller's other
  // settings stay in force.
  env.insert(QStringLiteral("ASAN_OPTIONS"),
             asan.isEmpty() ? QStringLiteral("detect_leaks=0") : asan + QStringLiteral(":detect_leaks=0"));
  QStringList options;
  // Only variables already in the environment are moved, so a call to AddSysRecord has to come
  // before this one.
  for (const QString& name : {QStringLiteral("LD_PRELOAD"), QStringLiteral("LD_AUDIT")}) {
    if (!env.contains(name)) continue;
    options << QStringLiteral("-E") << name + QLatin1Char('=') + env.value(name);
    env.remove(name);
  }
  return options;
}

namespace {

// A string as strace prints it (its quotes taken off): C escapes, octal
// and hexadecimal bytes.
QByteArray StraceUnescaped(const QByteArray& s) {
  QByteArray out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    // A backslash with nothing after it is kept as it stands.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'v':
        out += '\v';
        break;
      case 'f':
        out += '\f';
        break;
      case 'x': {
        int v = 0, n = 0;
        // At most two digits belong to the byte: in "\x41b" the 41 gives "A" and the b remains
        // text.
        while (n < 2 && i + 1 < s.size() && isxdigit(static_cast<unsigned char>(s[i + 1]))) {
          v = v * 16 + QByteArray(1, s[++i]).toInt(nullptr, 16);
          ++n;
        }
        out += char(v);
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          int v = c - '0', n = 1;
          // Takes up to three octal digits. For "\303" the value goes 3, 24, 195, which is byte
          // 0xC3; followed by "\244", byte 0xA4, it makes one UTF-8 character once the path is
          // decoded.
          while (n < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7') {
            v = v * 8 + (s[++i] - '0');
            ++n;
          }
          out += char(v);
        } else {
          // An escaped quote or backslash stands for itself.
          out += c;
        }
    }
  }
  return out;
}

// One argument: its text, and the path strace decoded for it (a
// descriptor's "<...>"), when it has one.
struct Arg {
  // Keeps a string's quotes, by which the reader tells a path from NULL, but not a decoration:
  // "3</tmp>" has Text "3" and Decoded "/tmp".
  QByteArray Text;
  QByteArray Decoded;
  bool HasDecoded = false;
};

// Where a descriptor's decoration "<...>" that starts at `from` ends: a
// device's own "<char 1:3>" may stand inside it.
qsizetype DecorationEnd(const QByteArray& text, qsizetype from) {
  // Counts nested brackets and returns the index of the matching ">". In "</dev/null<char 1:3>>"
  // that is 20, not the inner one at 19. Without a match it returns at least the text's size,
  // which ends the callers' loops.
  int depth = 0;
  qsizetype j = from;
  for (; j < text.size(); ++j) {
    if (text[j] == '\\') {
      ++j;
      continue;
    }
    if (text[j] == '<') ++depth;
    if (text[j] == '>' && --depth == 0) break;
  }
  return j;
}

// The path of a decoration's text, without a device's "<char 1:3>" and a
// removed file's " (deleted)".
QByteArray DecodedPath(const QByteArray& inner) {
  QByteArray path = inner;
  // The cut is made before unescaping, since an escaped "<" belongs to the file's name and would
  // look like a device's mark once decoded.
  for (qsizetype j = 0; j < path.size(); ++j) {
    if (path[j] == '\\') {
      ++j;
      continue;
    }
    if (path[j] == '<') {
      path.truncate(j);
      break;
    }
  }
  path = StraceUnescaped(path);
  // Ten is the length of " (deleted)", its leading space included.
  if (path.endsWith(" (deleted)")) path.chop(10);
  return path;
}

// Splits "a, b, {c, d}, "e,f"" at its top-level commas; a quoted string
// and a descriptor's decoded path are taken whole.
std::vector<Arg> SplitArgs(const QByteArray& text) {
  // For example, 3</tmp>, "a,b", {x, y} gives three arguments: the first with Decoded "/tmp", the
  // second with its comma and quotes, the third with its braces.
  std::vector<Arg> args;
  Arg cur;
  int depth = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // A backslash steps over two characters, so an escaped quote does not end the string. An
      // unclosed string runs to the end of the text.
      qsizetype j = i + 1;
      while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
      cur.Text += text.mid(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == '<') {
      const qsizetype j = DecorationEnd(text, i);
      // A decoration inside a structure is dropped, as it does not describe the argument as a
      // whole.
      if (depth == 0) {
        cur.Decoded = DecodedPath(text.mid(i + 1, j - i - 1));
        cur.HasDecoded = true;
      }
      i = j;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      cur.Text = cur.Text.trimmed();
      args.push_back(cur);
      cur = Arg();
      continue;
    }
    cur.Text += c;
  }
  cur.Text = cur.Text.trimmed();
  // An empty list gives no arguments, but an empty one after a comma is kept so that the positions
  // still fit Shapes().
  if (!cur.Text.isEmpty() || !args.empty()) args.push_back(cur);
  return args;
}

// A number as strace writes it: decimal, hexadecimal, or flag names.
unsigned long long Number(const QByteArray& text) {
  // AT_FDCWD is cast through unsigned to stay within 32 bits, as a direct cast of the negative
  // value would set the upper bits too.
  static const std::map<QByteArray, unsigned long long> names = {
      {"O_RDONLY", O_RDONLY},
      {"O_WRONLY", O_WRONLY},
      {"O_RDWR", O_RDWR},
      {"O_CREAT", O_CREAT},
      {"O_EXCL", O_EXCL},
      {"O_NOCTTY", O_NOCTTY},
      {"O_TRUNC", O_TRUNC},
      {"O_APPEND", O_APPEND},
      {"O_NONBLOCK", O_NONBLOCK},
      {"O_DSYNC", O_DSYNC},
      {"O_SYNC", O_SYNC},
      {"O_DIRECTORY", O_DIRECTORY},
      {"O_NOFOLLOW", O_NOFOLLOW},
      {"O_CLOEXEC", O_CLOEXEC},
      {"O_PATH", O_PATH},
      {"O_TMPFILE", O_TMPFILE},
      {"O_LARGEFILE", 0},
      {"O_NOATIME", O_NOATIME},
      {"O_DIRECT", O_DIRECT},
      {"AT_SYMLINK_NOFOLLOW", AT_SYMLINK_NOFOLLOW},
      {"AT_REMOVEDIR", AT_REMOVEDIR},
      {"AT_EMPTY_PATH", AT_EMPTY_PATH},
      {"AT_SYMLINK_FOLLOW", AT_SYMLINK_FOLLOW},
      {"AT_NO_AUTOMOUNT", AT_NO_AUTOMOUNT},
      {"AT_EACCESS", AT_EACCESS},
      {"AT_FDCWD", static_cast<unsigned long long>(static_cast<unsigned>(AT_FDCWD))},
  };
  unsigned long long v = 0;
  // The parts are joined by OR: "O_WRONLY|O_CREAT" gives the same value as its number. Base 0 lets
  // the prefix choose, so "0x10" is 16 and "010" is 8. Unknown names add nothing.
  for (const QByteArray& part : text.split('|')) {
    const QByteArray t = part.trimmed();
    bool ok = false;
    const long long n = t.toLongLong(&ok, 0);
    if (ok) {
      v |= static_cast<unsigned long long>(n);
      continue;
    }
    const auto it = names.find(t);
    if (it != names.end()) v |= it->second;
  }
  return v;
}

// Both spellings are needed: with raw flags the constant is printed as its number, -100.
bool IsCwd(const QByteArray& fd) { return fd == "AT_FDCWD" || fd == "-100"; }

// errno by its name, as strace prints a failed call.
int ErrnoNamed(const QByteArray& name) {
  // The C library is asked for the name of each number and the answers are inverted; numbers
  // without a name return null and are skipped.
  static const QHash<QByteArray, int> byName = [] {
    QHash<QByteArray, int> h;
    for (int e = 1; e < 200; ++e)
      if (const char* n = strerrorname_np(e)) h.insert(QByteArray(n), e);
    return h;
  }();
  bool ok = false;
  const int n = name.toInt(&ok);
  // An unknown name becomes EIO rather than 0, because 0 would turn the failed call into a
  // successful one.
  return ok ? n : byName.value(name, EIO);
}

// Which arguments of a call are a folder's descriptor and a path.
struct PathArg {
  int Dir;         // -1: the working folder
  int Path;        // the path's argument
  const char* As;  // the record's name for it; null: the call's own
};
struct CallShape {
  // A call with two paths, such as a rename, yields one record for each.
  std::vector<PathArg> Paths;
  // Stays -1 where the call has no such argument, and for openat2, whose flags stand inside a
  // structure and are read separately.
  int Flags = -1;  // the argument holding open or AT_ flags
};

const std::map<QByteArray, CallShape>& Shapes() {
  // Positions count from 0, so openat has its folder at 0, its path at 1 and its flags at 2.
  // symlink starts at 1 because its first argument is the link's text, which is not resolved. The
  // third field maps variants to the names that Writes() and Family() know: "mkdirat" must become
  // "mkdir" to count as a write. ReadStraceRecord makes no record for a call that is not listed.
  static const std::map<QByteArray, CallShape> shapes = {
      {"open", {{{-1, 0, nullptr}}, 1}},
      {"creat", {{{-1, 0, nullptr}}, -1}},
      {"openat", {{{0, 1, nullptr}}, 2}},
      {"openat2", {{{0, 1, nullptr}}, -1}},
      {"stat", {{{-1, 0, nullptr}}}},
      {"lstat", {{{-1, 0, nullptr}}}},
      {"newfstatat", {{{0, 1, nullptr}}, 3}},
      {"fstatat64", {{{0, 1, nullptr}}, 3}},
      {"statx", {{{0, 1, nullptr}}, 2}},
      {"access", {{{-1, 0, nullptr}}}},
      {"faccessat", {{{0, 1, nullptr}}}},
      {"faccessat2", {{{0, 1, nullptr}}, 3}},
      {"readlink", {{{-1, 0, nullptr}}}},
      {"readlinkat", {{{0, 1, nullptr}}}},
      {"rename", {{{-1, 0, "rename-from"}, {-1, 1, "rename-to"}}}},
      {"renameat", {{{0, 1, "rename-from"}, {2, 3, "rename-to"}}}},
      {"renameat2", {{{0, 1, "rename-from"}, {2, 3, "rename-to"}}, 4}},
      {"unlink", {{{-1, 0, nullptr}}}},
      {"unlinkat", {{{0, 1, "unlink"}}, 2}},
      {"rmdir", {{{-1, 0, nullptr}}}},
      {"mkdir", {{{-1, 0, nullptr}}}},
      {"mkdirat", {{{0, 1, "mkdir"}}}},
      {"mknod", {{{-1, 0, nullptr}}}},
      {"mknodat", {{{0, 1, "mknod"}}}},
      {"link", {{{-1, 0, "link-from"}, {-1, 1, "link-to"}}}},
      {"linkat", {{{0, 1, "link-from"}, {2, 3, "link-to"}}, 4}},
      {"symlink", {{{-1, 1, nullptr}}}},
      {"symlinkat", {{{1, 2, "symlink"}}}},
      {"chmod", {{{-1, 0, nullptr}}}},
      {"fchmodat", {{{0, 1, "chmod"}}}},
      {"fchmodat2", {{{0, 1, "chmod"}}, 3}},
      {"chown", {{{-1, 0, nullptr}}}},
      {"lchown", {{{-1, 0, "chown"}}}},
      {"fchownat", {{{0, 1, "chown"}}, 4}},
      {"utime", {{{-1, 0, nullptr}}}},
      {"utimes", {{{-1, 0, "utime"}}}},
      {"futimesat", {{{0, 1, "utime"}}}},
      {"utimensat", {{{0, 1, "utime"}}, 3}},
      {"truncate", {{{-1, 0, nullptr}}}},
      {"execve", {{{-1, 0, "exec"}}}},
      {"execveat", {{{0, 1, "exec"}}, 4}},
      {"chdir", {{{-1, 0, nullptr}}}},
      {"chroot", {{{-1, 0, nullptr}}}},
      {"getxattr", {{{-1, 0, nullptr}}}},
      {"lgetxattr", {{{-1, 0, nullptr}}}},
      {"listxattr", {{{-1, 0, nullptr}}}},
      {"llistxattr", {{{-1, 0, nullptr}}}},
      {"setxattr", {{{-1, 0, nullptr}}}},
      {"lsetxattr", {{{-1, 0, nullptr}}}},
      {"removexattr", {{{-1, 0, nullptr}}}},
      {"lremovexattr", {{{-1, 0, nullptr}}}},
      {"statfs", {{{-1, 0, nullptr}}}},
      {"inotify_add_watch", {{{-1, 1, "watch"}}}},
      {"fanotify_mark", {{{3, 4, "watch"}}}},
      {"name_to_handle_at", {{{0, 1, nullptr}}, 4}},
      {"open_tree", {{{0, 1, nullptr}}}},
      {"fspick", {{{0, 1, nullptr}}}},
      {"move_mount", {{{0, 1, nullptr}, {2, 3, nullptr}}}},
      {"mount", {{{-1, 1, nullptr}}}},
      {"umount2", {{{-1, 0, nullptr}}}},
      {"mount_setattr", {{{0, 1, nullptr}}}},
      {"pivot_root", {{{-1, 0, nullptr}, {-1, 1, nullptr}}}},
      {"swapon", {{{-1, 0, nullptr}}}},
      {"swapoff", {{{-1, 0, nullptr}}}},
      {"acct", {{{-1, 0, nullptr}}}},
      {"uselib", {{{-1, 0, nullptr}}}},
      {"quotactl", {{{-1, 1, nullptr}}}},
  };
  return shapes;
}

QString Joined(const QString& folder, const QString& path) {
  // An absolute path ignores the folder, and with no folder known the path stays relative.
  if (path.startsWith(QLatin1Char('/')) || folder.isEmpty()) return path;
  return folder.endsWith(QLatin1Char('/')) ? QString(folder + path) : QString(folder + QLatin1Char('/') + path);
}

// The descriptor's number in "/proc/self/fd/N", "/proc/<pid>/fd/N",
// "/dev/fd/N"; -1 for any other path.
int FdNamed(const QString& path) {
  // Anchored at both ends, so "/dev/fd/5" gives 5 while "/proc/self/fd/5/x", a name below the
  // descriptor, gives -1.
  static const QRegularExpression fd(QStringLiteral("^/(?:proc/(?:self|[0-9]+|thread-self)/fd|dev/fd)/([0-9]+)$"));
  const QRegularExpressionMatch m = fd.match(path);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

std::vector<SysCall> ReadStraceRecord(const QString& log, const QString& startFolder) {
  std::vector<SysCall> calls;
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return calls;
  // One pending piece for each process id is enough, since a thread is inside one system call at a
  // time.
  std::map<qint64, QByteArray> unfinished;
  std::map<qint64, QString> cwd;
  // The paths of the descriptors each process opened; the last opened in
  // any process, for a thread using another's.
  std::map<qint64, std::map<int, QString>> fds;
  std::map<int, QString> lastFd;
  qint64 first = -1;
  static const QRegularExpression head(QStringLiteral("^([0-9]+) +(.*)$"));
  static const QRegularExpression resumed(QStringLiteral("^<\\.\\.\\. [a-z0-9_]+ resumed>(.*)$"));
  for (QByteArray line : f.readAll().split('\n')) {
    // Latin-1 makes one character of each byte, so the positions of the match are valid in the raw
    // line as well.
    const QRegularExpressionMatch h = head.match(QString::fromLatin1(line));
    if (!h.hasMatch()) continue;
    const qint64 pid = h.captured(1).toLongLong();
    if (first < 0) {
      first = pid;
      cwd[pid] = startFolder;
    }
    QByteArray text = line.mid(h.capturedStart(2));
    // strace splits a call when another process gets in between. The start is held back and joined
    // to the resumed part, so the record takes its place where the call ended: openat(AT_FDCWD,
    // "a" and , 0) = 3 become one line again.
    if (text.endsWith(" <unfinished ...>")) {
      unfinished[pid] = text.left(text.size() - int(strlen(" <unfinished ...>")));
      continue;
    }
    if (const QRegularExpressionMatch r = resumed.match(QString::fromLatin1(text)); r.hasMatch()) {
      text = unfinished[pid] + text.mid(r.capturedStart(1));
      unfinished.erase(pid);
    }
    // name(args) = result
    const qsizetype paren = text.indexOf('(');
    if (paren <= 0) continue;
    const QByteArray name = text.left(paren);
    // The bracket that closes the arguments is found by depth, skipping strings and decorations,
    // because a file name may contain brackets itself.
    qsizetype shut = -1;
    {
      int depth = 0;
      for (qsizetype i = paren; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
          qsizetype j = i + 1;
          while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
          i = j;
          continue;
        }
        if (c == '<') {
          i = DecorationEnd(text, i);
          continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
          if (--depth == 0) {
            shut = i;
            break;
          }
        }
      }
    }
    if (shut < 0) continue;
    const std::vector<Arg> args = SplitArgs(text.mid(paren + 1, shut - paren - 1));
    const QByteArray result = text.mid(shut + 1).trimmed();
    // Without a result after "=" the line is no complete call and is dropped.
    if (!result.startsWith('=')) continue;
    const QByteArray value = result.mid(1).trimmed();
    const QByteArray number = value.left(value.indexOf(' ') < 0 ? value.size() : value.indexOf(' '));
    int error = 0;
    long long returned = 0;
    QString returnedPath;
    // In "-1 ENOENT (No such file or directory)" the name starts at position 3. The space at
    // position 2 keeps other numbers beginning with -1 from being taken for a failure.
    if (number.startsWith("-1") && value.size() > 2 && value[2] == ' ') {
      error = ErrnoNamed(value.mid(3).split(' ').value(0));
    } else {
      const qsizetype lt = number.indexOf('<');
      returned = (lt < 0 ? number : number.left(lt)).toLongLong(nullptr, 0);
      // Searched in value, not number: number ends at the first space, which may lie within the
      // path.
      const qsizetype a = value.indexOf('<');
      if (a >= 0) returnedPath = QFile::decodeName(DecodedPath(value.mid(a + 1, DecorationEnd(value, a) - a - 1)));
    }

    // The working folder, wherever a call shows it.
    for (const Arg& a : args)
      if (IsCwd(a.Text) && a.HasDecoded && a.Decoded.startsWith('/')) cwd[pid] = QFile::decodeName(a.Decoded);
    // A new process or thread starts in its parent's working folder.
    if ((name == "clone" || name == "clone3" || name == "fork" || name == "vfork") && !error && returned > 0) {
      // The new process's own lines can come before its parent's call returns. What they have
      // already shown is kept, not overwritten by the parent's folder.
      if (!cwd.count(returned)) cwd[returned] = cwd[pid];
      if (!fds.count(returned)) fds[returned] = fds[pid];
      continue;
    }
    if (name == "fchdir") {
      // The new folder is known only from the descriptor's decoration. No record is made, as the
      // call names no path.
      if (!error && !args.empty() && args[0].HasDecoded) cwd[pid] = QFile::decodeName(args[0].Decoded);
      continue;
    }
    const auto shape = Shapes().find(name);
    if (shape == Shapes().end()) continue;
    const unsigned long long flagArg = shape->second.Flags >= 0 && size_t(shape->second.Flags) < args.size()
                                           ? Number(args[size_t(shape->second.Flags)].Text)
                                           : 0;
    // The process's own opens take precedence over the last open in any process. Closing is not
    // traced, so an entry lasts until an open returns the same number again.
    const auto fdPath = [&](int fd) -> QString {
      const auto& own = fds[pid];
      if (const auto it = own.find(fd); it != own.end()) return it->second;
      if (const auto it = lastFd.find(fd); it != lastFd.end()) return it->second;
      return QString();
    };
    for (const PathArg& p : shape->second.Paths) {
      if (size_t(p.Path) >= args.size()) continue;
      const Arg& pathArg = args[size_t(p.Path)];
      // Null when the shape has no folder argument, which means the working folder.
      const Arg* dirArg = p.Dir >= 0 && size_t(p.Dir) < args.size() ? &args[size_t(p.Dir)] : nullptr;
      SysCall c;
      c.Pid = pid;
      c.Error = error;
      c.Call = p.As ? QString::fromLatin1(p.As) : QString::fromLatin1(name);
      if (!pathArg.Text.startsWith('"')) {
        // NULL: the call works on the descriptor alone (futimens).
        continue;
      }
      // Cutting at the last quote also drops anything strace prints behind the string.
      const QString path = QFile::decodeName(StraceUnescaped(pathArg.Text.mid(1, pathArg.Text.lastIndexOf('"') - 1)));
      if (path.isEmpty()) {
        // An empty path names the descriptor itself: a call on an open
        // file, which resolves no name; only a program started through it
        // is recorded.
        if (name == "execveat" && (flagArg & AT_EMPTY_PATH) && dirArg && dirArg->HasDecoded) {
          c.Call = QStringLiteral("exec-fd");
          c.Path = QDir::cleanPath(QFile::decodeName(dirArg->Decoded));
          calls.push_back(c);
        }
        continue;
      }
      QString folder;
      if (!path.startsWith(QLatin1Char('/'))) {
        if (dirArg && !IsCwd(dirArg->Text)) {
          // The decoration on this very call is preferred; the remembered opens serve only when it
          // is absent.
          folder = dirArg->HasDecoded ? QFile::decodeName(dirArg->Decoded) : fdPath(int(Number(dirArg->Text)));
        } else {
          // The folder printed with the call comes first, then the one tracked for the process,
          // then the start folder for a process whose own was never seen.
          folder = dirArg && dirArg->HasDecoded ? QFile::decodeName(dirArg->Decoded) : cwd[pid];
          if (folder.isEmpty()) folder = startFolder;
        }
        folder.remove(QStringLiteral(" (deleted)"));
      }
      // ".." is taken away in the text alone, without looking at links: "../c" in "/a/b" becomes
      // "/a/c".
      c.Path = QDir::cleanPath(Joined(folder, path));
      c.Syscall = QString::fromLatin1(name);
      // The path before cleaning is kept because cleaning removes a final "/.", which FollowsLink
      // has to see.
      c.Given = path;
      // A descriptor named by its link: the file it stands for (but for a
      // read of the link itself, which reaches no file).
      if (const int n = FdNamed(c.Path); n >= 0 && c.Family() != QLatin1String("readlink")) {
        const QString target = fdPath(n);
        // An unknown descriptor leaves the link's own path in the record and OnDescriptor false.
        if (!target.isEmpty()) {
          c.Path = target;
          c.OnDescriptor = true;
          if (c.Call == QLatin1String("exec")) c.Call = QStringLiteral("exec-fd");
        }
      }
      // With this flag unlinkat removes a folder, so the table's "unlink" is replaced.
      if (name == "unlinkat" && (flagArg & AT_REMOVEDIR)) c.Call = QStringLiteral("rmdir");
      if (name == "creat") {
        // creat takes no flags, but is defined as an open with these three. Without them Flags
        // would read as a plain read.
        c.Flags = O_WRONLY | O_CREAT | O_TRUNC;
      } else if (name == "openat2") {
        // {flags=0x..., mode=..., resolve=...}
        const QByteArray how = args.size() > 2 ? args[2].Text : QByteArray();
        // SplitArgs keeps the braces together as one argument. In "{flags=0x241, mode=0}" the text
        // after the six characters of "flags=" up to the comma is "0x241".
        const qsizetype at = how.indexOf("flags=");
        c.Flags = at < 0 ? 0 : unsigned(Number(how.mid(at + 6).split(',').value(0).trimmed()));
      } else {
        c.Flags = unsigned(flagArg);
      }
      calls.push_back(c);
    }
    // What a call opened: its descriptor's path.
    if (!error && returned >= 0 && returnedPath.startsWith(QLatin1Char('/')) &&
        (name == "open" || name == "openat" || name == "openat2" || name == "creat")) {
      // This is the file the kernel reached, with links resolved, so it may differ from the Path
      // just recorded for the same call.
      const QString p = QDir::cleanPath(returnedPath.remove(QStringLiteral(" (deleted)")));
      fds[pid][int(returned)] = p;
      lastFd[int(returned)] = p;
    }
    // Uses the resolved path of the record the loop has just added, so it must stand after the
    // loop. A failed chdir leaves the folder as it was.
    if (name == "chdir" && !error && !calls.empty() && calls.back().Pid == pid) cwd[pid] = calls.back().Path;
  }
  return calls;
}

}  // namespace testsupport
