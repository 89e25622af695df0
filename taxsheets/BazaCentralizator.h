// Which consolidation database the import opens, and with which connection
// parameters: from "dbname.txt" and "dbparams.txt" in the consolidation
// program's folder, made with their defaults when absent.
#pragma once

#include <QString>
#include <QStringList>

namespace taxsheets {

// The consolidation program's folder.
QString DirectorCentralizator();
// The local copy of the database used on Windows newer than XP.
QString BazaLocala();

// The connection's settings, with the import form's built-in values.
struct TConexiuneBD {
  QString DatabaseName = QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB");
  QStringList Params{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=quorbilex")};
};

void PregatesteBazaDeDate(TConexiuneBD& conexiune, const QString& director, bool copieLocala);

}  // namespace taxsheets
