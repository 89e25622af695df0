// dBASE tables through shapelib: the few operations the programs need of
// them (an empty table made with its fields, a table's fields and records read).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct DbfField {
  enum class Type { Text, Number };
  QString Name;  // at most 10 characters
  Type Kind = Type::Text;
  int Width = 10;
  int Decimals = 0;
};

// Writes an empty table with the given fields at a Windows path, atomically;
// raises EFCreateError when it cannot.
void CreateEmptyDbf(const QString& windowsPath, const std::vector<DbfField>& fields);

struct DbfTable {
  std::vector<DbfField> Fields;
  std::vector<QStringList> Records;  // field texts as stored, trimmed
};
// Reads a whole table; raises EFOpenError when it cannot be opened as one.
DbfTable ReadDbf(const QString& windowsPath);

}  // namespace platform
