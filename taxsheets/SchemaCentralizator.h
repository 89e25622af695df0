// The tables of the consolidation database that the import reads, as the
// loader creates them: the consolidation program's schema is its own, and
// this one holds just the tables and columns the import queries.
#pragma once

#include <QSqlDatabase>

namespace taxsheets {

// Creates the tables and their indexes in an empty database and commits.
void CreeazaTabeleleCentralizator(QSqlDatabase& db);

}  // namespace taxsheets
