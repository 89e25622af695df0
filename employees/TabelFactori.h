// The factor-table files (".tdf") of the teaching-position properties: the
// number of band columns, then per column the twelve value texts of the
// study categories, in the typed value stream, without bounds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace employees {

// The bytes of a table: `valori` column by column, twelve per column.
QByteArray ScrieTabelFactori(int coloane, const QStringList& valori);
// Writes the table through a temporary file (native path).
void SalveazaTabelFactori(const QString& caleNativa, int coloane, const QStringList& valori);
// Reads a whole table for a grid of `coloane` columns: another count raises
// "Numarul de coloane difera"; a short or damaged file the stream's read
// error. Nothing is given back unless the whole table was read.
QStringList CitesteTabelFactori(const QByteArray& continut, int coloane);
QStringList IncarcaTabelFactori(const QString& caleNativa, int coloane);

}  // namespace employees
