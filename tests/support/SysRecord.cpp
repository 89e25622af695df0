#include "tests/support/SysRecord.h"

#include <fcntl.h>

#include <QFile>
#include <QSet>

namespace testsupport {

bool SysCall::Writes() const {
  static const QSet<QString> changing = {
      QStringLiteral("creat"),     QStringLiteral("creat64"),    QStringLiteral("rename-from"),
      QStringLiteral("rename-to"), QStringLiteral("unlink"),     QStringLiteral("remove"),
      QStringLiteral("rmdir"),     QStringLiteral("mkdir"),      QStringLiteral("link-to"),
      QStringLiteral("symlink"),   QStringLiteral("mkfifo"),     QStringLiteral("mknod"),
      QStringLiteral("truncate"),  QStringLiteral("chmod"),      QStringLiteral("chown"),
      QStringLiteral("utime"),     QStringLiteral("mkstemp"),    QStringLiteral("mkstemp64"),
      QStringLiteral("mkostemp"),  QStringLiteral("mkostemp64"), QStringLiteral("mkstemps"),
      QStringLiteral("mkostemps"), QStringLiteral("mkdtemp"),    QStringLiteral("tmpfile"),
      QStringLiteral("tmpfile64")};
  if (changing.contains(Call)) return true;
  const bool opens = Call.startsWith(QLatin1String("open")) || Call.startsWith(QLatin1String("fopen")) ||
                     Call.startsWith(QLatin1String("freopen"));
  return opens &&
         ((Flags & O_ACCMODE) != O_RDONLY || (Flags & (O_CREAT | O_TRUNC)) || (Flags & __O_TMPFILE) == __O_TMPFILE);
}

bool SysCall::OpensFolder() const {
  return Call == QLatin1String("opendir") ||
         (Call.startsWith(QLatin1String("open")) && !Writes() && (Flags & O_DIRECTORY));
}

QString SanitizerRuntime() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) continue;
    const QByteArray path = line.mid(slash).trimmed();
    if (path.contains("/libasan.so")) return QFile::decodeName(path);
  }
  return {};
}

void AddSysRecord(QProcessEnvironment& env, const QString& interposer, const QString& log) {
  QStringList preload;
  const QString runtime = SanitizerRuntime();
  if (!runtime.isEmpty()) preload << runtime;
  preload << interposer;
  const QString before = env.value(QStringLiteral("LD_PRELOAD"));
  if (!before.isEmpty()) preload << before;
  env.insert(QStringLiteral("LD_PRELOAD"), preload.join(QLatin1Char(':')));
  env.insert(QStringLiteral("LD_AUDIT"), interposer);
  env.insert(QStringLiteral("QUENDEL_SYS_LOG"), log);
}

namespace {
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
  return QFile::decodeName(out);
}
}  // namespace

std::vector<SysCall> ReadSysRecord(const QString& log) {
  std::vector<SysCall> calls;
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 5) continue;
    SysCall c;
    c.Pid = fields[0].toLongLong();
    c.Call = QString::fromLatin1(fields[1]);
    c.Flags = fields[2].toUInt(nullptr, 16);
    c.Error = fields[3].toInt();
    c.Path = Unescaped(fields[4]);
    calls.push_back(std::move(c));
  }
  return calls;
}

}  // namespace testsupport
