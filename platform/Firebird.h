// The consolidation database through Qt's QIBASE driver on Firebird's
// embedded engine: a database path without a host needs no server.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace platform {

// Firebird's default lock folder, once made by one user, refuses the next:
// FIREBIRD_LOCK is set to a folder below the root when it is unset.
void PrepareFirebird();

// The name the client library gets for a database name as the program
// speaks it: "C:\...\X.FDB" is mapped below the root, "host:path" is passed on.
QString FirebirdDatabaseName(const QString& databaseName);

// Whether the database name is a path on this machine (no host part).
bool IsLocalFirebirdPath(const QString& databaseName);

// Opens a connection under its own Qt connection name with the connection
// parameters given as "name=value" lines: "user_name", "password" and
// "sql_role_name" are used, others are logged and ignored. Texts travel as
// UTF-8. Raises EDatabaseError with the driver's message when it fails.
QSqlDatabase OpenFirebird(const QString& connectionName, const QString& databaseName, const QStringList& parameters);

// Opens a database the program only reads, as OpenFirebird does; a local
// one is first read through the folder layer (never through a link, only a
// regular file) into a private folder of this process, and the engine gets
// that copy: a name in a shared folder never reaches it. Raises EFOpenError
// with the Romanian refusal when the file cannot be read so.
QSqlDatabase OpenFirebirdCopy(const QString& connectionName, const QString& databaseName,
                              const QStringList& parameters);

// Closes and forgets a connection made by OpenFirebird or OpenFirebirdCopy.
void CloseFirebird(const QString& connectionName);

// Ends the embedded engine at a program's end: the connections Qt still
// holds closed and forgotten, every attachment detached and the engine's
// threads stopped, so that none runs on while the process exits. Nothing
// is done when this process never used the engine. No database opens in
// the process after it.
void ShutdownFirebird();

// Creates a database file with the client library ("CREATE DATABASE",
// default character set WIN1250); raises EDatabaseError when it cannot.
void CreateFirebirdDatabase(const QString& databaseName, const QString& user, const QString& password);

// A NUMERIC value as QIBASE hands it over (a double), as money with four
// decimals: the value times 10000, rounded halves to even.
long long FirebirdMoney(const QVariant& value);

}  // namespace platform
