// The tables of the consolidation database that the import reads, as the
// loader creates them: the consolidation program's schema is its own, and
// this one holds just the tables and columns the import queries.
#pragma once

#include <QSqlDatabase>

namespace taxsheets {

// The column under which the loader keeps, per employee and month, whether
// the statement is the employee's base post ("functia de baza", the payroll
// program's "impozitat aici"): 1 at the base post, 2 at another post. An
// employee without a figure there, or a month without this column (a
// database the loader did not fill), says nothing about the post.
constexpr int kGrupaFunctiaDeBaza = 999999;
constexpr int kZevFunctiaDeBaza = 9999090;
constexpr int kLaFunctiaDeBaza = 1;
constexpr int kInAfaraFunctieiDeBaza = 2;

// Creates the tables and their indexes in an empty database and commits.
void CreeazaTabeleleCentralizator(QSqlDatabase& db);

}  // namespace taxsheets
