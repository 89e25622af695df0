#include "platform/Firebird.h"

#include <ibase.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>
#include <atomic>
#include <cmath>

#include "platform/Exceptions.h"
#include "platform/Paths.h"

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
  // there for every later database, whatever made it.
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
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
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

void CloseFirebird(const QString& connectionName) {
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isValid()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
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
  if (IsLocalFirebirdPath(databaseName)) QDir().mkpath(QFileInfo(target).absolutePath());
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
