#include "platform/Firebird.h"

#include <fcntl.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryDir>
#include <QVariant>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {

namespace {

// Whether the engine was started in this process.
std::atomic<bool> g_folosit{false};

}  // namespace

void PrepareFirebird() {
  g_folosit = true;
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
    qputenv("FIREBIRD_LOCK", QFile::encodeName(RootFolder() + QStringLiteral("/firebird-lock")));
  // The engine reads the variable once per process: its folder must stay
  // there for every later database, whatever made it. Below the root,
  // outside the drive folders.
  QDir().mkpath(QFile::decodeName(qgetenv("FIREBIRD_LOCK")));
}

bool IsLocalFirebirdPath(const QString& name) {
  if (name.size() >= 2 && name[1] == QLatin1Char(':')) return true;  // a drive
  if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) return true;
  return !name.contains(QLatin1Char(':'));
}

QString FirebirdDatabaseName(const QString& name) {
  if (!IsLocalFirebirdPath(name)) return name;
  if (name.startsWith(QLatin1Char('/'))) return name;
  return NativePath(name);
}

QSqlDatabase OpenFirebird(const QString& connectionName, const QString& databaseName, const QStringList& parameters) {
  PrepareFirebird();
  if (IsLocalFirebirdPath(databaseName)) {
    // The engine opens by path: a link on the way or at the name, or a
    // special file, is refused and named before it is handed the path.
    const QString native = FirebirdDatabaseName(databaseName);
    const QString link = LinkOnPath(native);
    if (!link.isEmpty()) throw EFOpenError(ForeignObjectText(link, FsKind::Link));
    if (KindAt(native) == FsKind::Special) throw EFOpenError(ForeignObjectText(native, FsKind::Special));
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
  // The engine takes only a path, checked by the folder layer just above.
  db.setDatabaseName(FirebirdDatabaseName(databaseName));
  QStringList options{QStringLiteral("ISC_DPB_LC_CTYPE=UTF8")};
  for (const QString& line : parameters) {
    const int eq = line.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    if (name.isEmpty()) continue;
    if (name == QLatin1String("user_name"))
      db.setUserName(value);
    else if (name == QLatin1String("password"))
      db.setPassword(value);
    else if (name == QLatin1String("sql_role_name"))
      options << QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + value;
    else
      qInfo("Firebird: connection parameter %s not used", qPrintable(name));
  }
  db.setConnectOptions(options.join(QLatin1Char(';')));
  if (!db.open()) {
    const QString message = db.lastError().text();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    throw EDatabaseError(message);
  }
  return db;
}

namespace {

std::mutex g_copiesMutex;
// The private folders of the copies opened, by connection.
std::map<QString, std::unique_ptr<QTemporaryDir>> g_copies;

}  // namespace

QSqlDatabase OpenFirebirdCopy(const QString& connectionName, const QString& databaseName,
                              const QStringList& parameters) {
  if (!IsLocalFirebirdPath(databaseName)) return OpenFirebird(connectionName, databaseName, parameters);
  const QString native = FirebirdDatabaseName(databaseName);
  const QString shown = databaseName.startsWith(QLatin1Char('/')) ? databaseName : WindowsPath(native);
  auto refused = [&](int error) -> EFOpenError {
    const QString link = error == kErrorLink ? LinkOnPath(native) : QString();
    if (!link.isEmpty()) return EFOpenError(ForeignObjectText(link, FsKind::Link));
    if (error == kErrorSpecial) return EFOpenError(ForeignObjectText(native, FsKind::Special));
    return EFOpenError(QStringLiteral("Baza de date \"%1\" nu poate fi citită: %2.")
                           .arg(shown, RomanianReasonForFolder(QFileInfo(native).absolutePath(), error)));
  };
  const std::unique_ptr<SafeDir> dir = SafeDir::OpenParentOf(native);
  if (!dir) throw refused(errno);
  const int in = dir->OpenRead(QFileInfo(native).fileName());
  if (in < 0) throw refused(errno);
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    throw refused(kErrorSpecial);
  }
  // The copy goes to a private folder of this process:
  // outside the drive folders.
  auto folder = std::make_unique<QTemporaryDir>();
  const QString copy = folder->filePath(QStringLiteral("copie.fdb"));
  QFile out(copy);  // in the private folder, outside the drive folders
  bool whole = folder->isValid() && out.open(QIODevice::WriteOnly);
  char buffer[65536];
  while (whole) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) whole = false;
    if (n <= 0) break;
    whole = out.write(buffer, n) == n;
  }
  const int error = errno;
  ::close(in);
  out.close();
  if (!whole) throw refused(error ? error : EIO);
  QSqlDatabase db = OpenFirebird(connectionName, copy, parameters);
  std::lock_guard<std::mutex> lock(g_copiesMutex);
  g_copies[connectionName] = std::move(folder);
  return db;
}

void CloseFirebird(const QString& connectionName) {
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isValid()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
  std::lock_guard<std::mutex> lock(g_copiesMutex);
  g_copies.erase(connectionName);
}

void ShutdownFirebird() {
  if (!g_folosit.exchange(false)) return;
  for (const QString& name : QSqlDatabase::connectionNames()) {
    {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      if (db.driverName() != QLatin1String("QIBASE")) continue;
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  // The engine's threads are joined; a minute is left to a machine busy
  // enough that they take that long.
  fb_shutdown(60000, fb_shutrsn_app_stopped);
}

void CreateFirebirdDatabase(const QString& databaseName, const QString& user, const QString& password) {
  PrepareFirebird();
  const QString target = FirebirdDatabaseName(databaseName);
  if (IsLocalFirebirdPath(databaseName)) {
    // The engine takes the path: its folders are made through the folder
    // layer, and a link on the way or at the name is refused and named
    // before the engine is handed it.
    const QString link = LinkOnPath(target);
    if (!link.isEmpty()) throw EFOpenError(ForeignObjectText(link, FsKind::Link));
    const FsKind kind = KindAt(target);
    if (kind == FsKind::Link || kind == FsKind::Special) throw EFOpenError(ForeignObjectText(target, kind));
    MakeFolders(QFileInfo(target).absolutePath());
  }
  auto quote = [](QString s) -> QString {
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
  };
  const QByteArray sql =
      (QStringLiteral("CREATE DATABASE ") + quote(target) + QStringLiteral(" USER ") + quote(user) +
       QStringLiteral(" PASSWORD ") + quote(password) + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250"))
          .toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
    char buffer[512];
    QString message;
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p)) {
      if (!message.isEmpty()) message += QLatin1Char('\n');
      message += QString::fromLocal8Bit(buffer);
    }
    throw EDatabaseError(message.isEmpty() ? QStringLiteral("CREATE DATABASE failed") : message);
  }
  isc_detach_database(status, &db);
}

long long FirebirdMoney(const QVariant& value) {
  if (value.isNull()) return 0;
  bool ok = false;
  const double d = value.toDouble(&ok);
  if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e14)
    throw EConvertError(QStringLiteral("Invalid amount ") + value.toString());
  return static_cast<long long>(std::nearbyint(static_cast<long double>(d) * 10000.0L));
}

}  // namespace platform
