// Paradox tables (the archive tables of a data folder, the person tables the
// tax-sheet program reads), opened by their Windows path. Texts are the raw
// code-page-1250 bytes of the table: no conversion on either side, since the
// library's own conversion loses the Romanian s- and t-cedilla.
//
// Every change rewrites the whole table beside it and replaces it only when
// the new file is whole, so a failure leaves the table as it was.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class ParadoxType { Alpha, Date, Short, Long, Currency, Number, Logical, AutoInc, Other };

struct ParadoxField {
  std::string Name;  // code page 1250
  ParadoxType Type = ParadoxType::Alpha;
  int Size = 0;      // characters of an Alpha field; ignored for the others
};

// One field's value: Null, a text, a whole number or a floating number.
class ParadoxValue {
 public:
  ParadoxValue() = default;  // Null
  static ParadoxValue Text(std::string text);
  static ParadoxValue Integer(int64_t value);
  static ParadoxValue Number(double value);

  bool IsNull() const { return kind_ == Kind::Null; }
  // The text of an Alpha field; a number as its decimal text; Null gives "".
  std::string AsText() const;
  // A whole number; a text that holds one converts, anything else gives 0.
  int64_t AsInteger() const;
  double AsNumber() const;
  bool operator==(const ParadoxValue&) const = default;

 private:
  enum class Kind { Null, Text, Integer, Number };
  Kind kind_ = Kind::Null;
  std::string text_;
  int64_t integer_ = 0;
  double number_ = 0;
};

using ParadoxRow = std::vector<ParadoxValue>;

// A whole table read into memory.
class ParadoxTable {
 public:
  // Reads every row; raises EDBEngineError when the file is missing, and
  // "Tabela "<path>" este deteriorată: <why>." when it is not a Paradox
  // table or its header, sizes or block chain do not agree with the file
  // (no row is read then). The path is found without regard to letter case.
  static ParadoxTable Read(const QString& windowsPath);

  const std::vector<ParadoxField>& Fields() const { return fields_; }
  const std::vector<ParadoxRow>& Rows() const { return rows_; }
  // The index of a field named without regard to case; -1 when absent.
  int FieldIndex(std::string_view name) const;
  // The value of a named field in a row; raises EDatabaseError
  // ("Field '%s' not found") for an unknown field.
  const ParadoxValue& Value(size_t row, std::string_view field) const;
  // Ready-made for a row as a map from field names to values.
  ParadoxRow MakeRow(const std::vector<std::pair<std::string, ParadoxValue>>& values) const;

 private:
  std::vector<ParadoxField> fields_;
  std::vector<ParadoxRow> rows_;
  friend struct ParadoxAccess;
};

bool ParadoxTableExists(const QString& windowsPath);

// Raises what Read raises for a missing or damaged table, reading no row.
// Every change below reads the whole table first and refuses a damaged one,
// so a table is never rewritten from part of its rows.
void CheckParadoxTable(const QString& windowsPath);

// Creates (or replaces) an empty table with these fields.
void CreateParadoxTable(const QString& windowsPath, const std::vector<ParadoxField>& fields);

// Appends rows given as field names and values (fields not named are Null).
void AppendParadoxRows(const QString& windowsPath,
                       const std::vector<std::vector<std::pair<std::string, ParadoxValue>>>& rows);

// Deletes the rows whose named fields all hold the given texts (a number
// field compares as its decimal text); answers how many went. The other rows
// stay byte for byte. Raises EDatabaseError for an unknown field.
int DeleteParadoxRows(const QString& windowsPath,
                      const std::vector<std::pair<std::string, std::string>>& equalTexts);

// Deletes the rows for which Drop answers true and appends Rows, in one
// rewrite (nothing is written when nothing changes); answers how many rows
// went.
using ParadoxRowFilter = std::function<bool(const ParadoxTable& table, size_t row)>;
int ReplaceParadoxRows(const QString& windowsPath, const ParadoxRowFilter& drop,
                       const std::vector<std::vector<std::pair<std::string, ParadoxValue>>>& rows);

}  // namespace platform
