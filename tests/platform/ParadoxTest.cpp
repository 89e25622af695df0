#include <gtest/gtest.h>

#include <QDir>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

using Values = std::vector<std::pair<std::string, ParadoxValue>>;

const QString kTable = "C:\\Quendel\\Scoala\\arhiva.DB";

std::vector<ParadoxField> ArchiveFields() {
  return {{"CNPAngajat", ParadoxType::Alpha, 13},
          {"Luna", ParadoxType::Alpha, 2},
          {"Anul", ParadoxType::Alpha, 4},
          {"Nume", ParadoxType::Alpha, 40},
          {"TotalSalariiDeBazaTL", ParadoxType::Long, 0},
          {"Zile", ParadoxType::Short, 0},
          {"Suma", ParadoxType::Number, 0},
          {"Activ", ParadoxType::Logical, 0}};
}

Values Row(const std::string& cnp, int luna, int anul, int64_t total) {
  return {{"CNPAngajat", ParadoxValue::Text(cnp)},
          {"Luna", ParadoxValue::Text(std::to_string(luna))},
          {"Anul", ParadoxValue::Text(std::to_string(anul))},
          {"TotalSalariiDeBazaTL", ParadoxValue::Integer(total)}};
}

// Six rows over three months of two years.
std::vector<Values> SixRows() {
  return {Row("1700101000001", 3, 2010, 100), Row("1700101000002", 4, 2010, 200),
          Row("1700101000003", 3, 2010, 300), Row("1700101000004", 3, 2009, 400),
          Row("1700101000005", 12, 2010, 500), Row("1700101000006", 4, 2010, 600)};
}

// The data blocks of a table file: what follows the header, whose size is
// the little-endian word at offset 2. The header also holds the time of the
// last change.
QByteArray DataBlocks(const QByteArray& file) {
  if (file.size() < 4) return {};
  const int header = static_cast<unsigned char>(file[2]) | static_cast<unsigned char>(file[3]) << 8;
  return file.mid(header);
}

std::vector<std::string> Column(const ParadoxTable& t, const char* field) {
  std::vector<std::string> out;
  for (size_t r = 0; r < t.Rows().size(); ++r) out.push_back(t.Value(r, field).AsText());
  return out;
}

}  // namespace

// Every kind of field comes back as written; texts keep their code-page-1250
// bytes (s- and t-cedilla among them); a field not given is Null; a text
// longer than its field is cut at the field's size.
TEST(Paradox, RowsComeBackAsWritten) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  EXPECT_TRUE(ParadoxTable::Read(kTable).Rows().empty());

  const std::string romanian = "\xAA" "tef\xE3nescu \xDE" "u\xFE" "u \xBA" "i \xE2\xEE";  // Ştefănescu Ţuţu şi âî
  struct Case {
    const char* field;
    ParadoxValue written;
    ParadoxValue read;
  };
  const std::vector<Case> cases = {
      {"Nume", ParadoxValue::Text(romanian), ParadoxValue::Text(romanian)},
      {"Nume", ParadoxValue::Text(std::string(50, 'x')), ParadoxValue::Text(std::string(40, 'x'))},
      {"Nume", ParadoxValue(), ParadoxValue()},
      {"TotalSalariiDeBazaTL", ParadoxValue::Integer(-123456789), ParadoxValue::Integer(-123456789)},
      {"TotalSalariiDeBazaTL", ParadoxValue::Integer(2000000000), ParadoxValue::Integer(2000000000)},
      {"TotalSalariiDeBazaTL", ParadoxValue::Text("42"), ParadoxValue::Integer(42)},
      {"Zile", ParadoxValue::Integer(-7), ParadoxValue::Integer(-7)},
      {"Zile", ParadoxValue::Integer(31), ParadoxValue::Integer(31)},
      {"Suma", ParadoxValue::Number(1234.5), ParadoxValue::Number(1234.5)},
      {"Suma", ParadoxValue::Number(-0.25), ParadoxValue::Number(-0.25)},
      {"Activ", ParadoxValue::Integer(1), ParadoxValue::Integer(1)},
      {"Luna", ParadoxValue::Integer(7), ParadoxValue::Text("7")},
  };
  std::vector<Values> rows;
  for (const Case& c : cases) rows.push_back({{"CNPAngajat", ParadoxValue::Text("1")}, {c.field, c.written}});
  AppendParadoxRows(kTable, rows);

  const ParadoxTable t = ParadoxTable::Read(kTable);
  ASSERT_EQ(t.Rows().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(t.Value(i, cases[i].field), cases[i].read) << "case " << i << " " << cases[i].field;
    EXPECT_TRUE(t.Value(i, "Anul").IsNull()) << "case " << i;
  }
}

// The table is found whatever the letter case of its path, and its fields
// whatever the letter case of their names.
TEST(Paradox, PathsAndFieldNamesIgnoreLetterCase) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable("C:\\Quendel\\Scoala\\arhiva.db", ArchiveFields());
  AppendParadoxRows("C:\\QUENDEL\\scoala\\ARHIVA.DB", {Row("1700101000001", 3, 2010, 100)});

  EXPECT_TRUE(ParadoxTableExists("C:\\quendel\\SCOALA\\Arhiva.Db"));
  EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Scoala")).entryList(QDir::Files), QStringList{"arhiva.db"});
  const ParadoxTable t = ParadoxTable::Read("C:\\Quendel\\Scoala\\ARHIVA.DB");
  EXPECT_EQ(t.FieldIndex("cnpangajat"), 0);
  EXPECT_EQ(t.FieldIndex("LUNA"), 1);
  EXPECT_EQ(t.FieldIndex("Strada"), -1);
  EXPECT_EQ(t.Value(0, "totalsalariidebazatl").AsInteger(), 100);
  EXPECT_THROW(t.Value(0, "Strada"), EDatabaseError);
  EXPECT_THROW(AppendParadoxRows(kTable, {{{"Strada", ParadoxValue::Text("x")}}}), EDatabaseError);
  EXPECT_THROW(ParadoxTable::Read("C:\\Quendel\\Scoala\\persoane.DB"), EDBEngineError);
}

// Deleting a month's rows leaves the others, in their order, and the data
// blocks are byte for byte those made from the kept rows alone; a deletion
// that finds nothing leaves the file untouched.
TEST(Paradox, DeletingRowsKeepsTheOthersByteForByte) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Alta"));
  // The same name in another folder: the header holds the table's name.
  const QString expected = "C:\\Quendel\\Alta\\arhiva.DB";
  struct Case {
    std::vector<std::pair<std::string, std::string>> where;
    int removed;
    std::vector<std::string> kept;  // the CNPs' last digits
  };
  const std::vector<Case> cases = {
      {{{"LUNA", "3"}, {"ANUL", "2010"}}, 2, {"2", "4", "5", "6"}},
      {{{"Luna", "4"}}, 2, {"1", "3", "4", "5"}},
      {{{"Luna", "12"}, {"Anul", "2010"}}, 1, {"1", "2", "3", "4", "6"}},
      {{{"Luna", "3"}, {"Anul", "2011"}}, 0, {"1", "2", "3", "4", "5", "6"}},
      {{{"TotalSalariiDeBazaTL", "400"}}, 1, {"1", "2", "3", "5", "6"}},
      {{}, 6, {}},
  };
  for (const Case& c : cases) {
    CreateParadoxTable(kTable, ArchiveFields());
    AppendParadoxRows(kTable, SixRows());
    const QByteArray before = root.ReadFile(kTable);
    EXPECT_EQ(DeleteParadoxRows(kTable, c.where), c.removed);

    std::vector<Values> keptRows;
    for (const std::string& k : c.kept) keptRows.push_back(SixRows()[std::stoi(k) - 1]);
    CreateParadoxTable(expected, ArchiveFields());
    AppendParadoxRows(expected, keptRows);
    EXPECT_EQ(DataBlocks(root.ReadFile(kTable)), DataBlocks(root.ReadFile(expected))) << c.removed;
    EXPECT_EQ(root.ReadFile(kTable).size(), root.ReadFile(expected).size()) << c.removed;
    if (c.removed == 0) {
      EXPECT_EQ(root.ReadFile(kTable), before);
    }

    std::vector<std::string> cnps;
    for (const std::string& k : c.kept) cnps.push_back("170010100000" + k);
    EXPECT_EQ(Column(ParadoxTable::Read(kTable), "CNPAngajat"), cnps);
  }
  EXPECT_THROW(DeleteParadoxRows(kTable, {{"Strada", "x"}}), EDatabaseError);
}

// A rewrite that fails at any write leaves the table as it was, with no
// file beside it; past the last write the deletion is whole.
TEST(Paradox, AFailedRewriteLeavesTheTableAsItWas) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  // Enough rows for the table to span several blocks, so that a fault can
  // strike in the middle of the file.
  std::vector<Values> rows;
  for (int i = 0; i < 400; ++i) rows.push_back(Row(std::to_string(1700101000000LL + i), 3 + i % 2, 2010, i));
  AppendParadoxRows(kTable, rows);
  const QByteArray before = root.ReadFile(kTable);
  ASSERT_GT(before.size(), 3 * 4096);

  int n = 1;
  for (;; ++n) {
    SetWriteFault([n](int call, qint64 size) { return call == n ? size / 2 : size; });
    try {
      DeleteParadoxRows(kTable, {{"Luna", "3"}});
      SetWriteFault({});
      break;
    } catch (const EWriteError&) {
      SetWriteFault({});
      EXPECT_EQ(root.ReadFile(kTable), before) << "fault at write " << n;
      EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Scoala")).entryList(QDir::Files), QStringList{"arhiva.DB"});
    }
  }
  EXPECT_GT(n, 3);  // the fault struck in the middle at least twice
  const ParadoxTable t = ParadoxTable::Read(kTable);
  EXPECT_EQ(t.Rows().size(), 200u);
  for (const std::string& luna : Column(t, "Luna")) EXPECT_EQ(luna, "4");
}

// A table with an index is refused whole: the index would no longer match
// the rows. Replacing the table drops its old companion files.
TEST(Paradox, AnIndexedTableIsNotChanged) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  AppendParadoxRows(kTable, SixRows());
  for (const char* index : {"arhiva.PX", "ARHIVA.X02", "arhiva.y02"}) {
    const QByteArray before = root.ReadFile(kTable);
    root.WriteFile(QStringLiteral("C:\\Quendel\\Scoala\\%1").arg(index), "index");
    EXPECT_THROW(DeleteParadoxRows(kTable, {{"Luna", "3"}}), EDBEngineError) << index;
    EXPECT_THROW(AppendParadoxRows(kTable, SixRows()), EDBEngineError) << index;
    EXPECT_EQ(root.ReadFile(kTable), before) << index;
    CreateParadoxTable(kTable, ArchiveFields());
    EXPECT_EQ(QDir(root.Native("C:\\Quendel\\Scoala")).entryList(QDir::Files), QStringList{"arhiva.DB"});
    AppendParadoxRows(kTable, SixRows());
  }
}

// What is not a table is reported, never read as one.
TEST(Paradox, ANonTableIsRefused) {
  testsupport::TempRoot root;
  for (const QByteArray& content : {QByteArray(), QByteArray("not a table"), QByteArray(3000, '\x7f')}) {
    root.WriteFile(kTable, content);
    EXPECT_THROW(ParadoxTable::Read(kTable), EDBEngineError) << content.size();
  }
}

// Appending a month's rows and deleting them again, through a path spelt in
// capitals as the step back a month spells it, gives the table back byte for
// byte: the header keeps its own stored name.
TEST(Paradox, RowsAppendedThenDeletedGiveTheTableBackByteForByte) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  const std::vector<Values> rows = SixRows();
  const std::vector<Values> march = {rows[0], rows[2]}, others = {rows[1], rows[3], rows[4], rows[5]};
  AppendParadoxRows(kTable, others);
  const QByteArray before = root.ReadFile(kTable);
  AppendParadoxRows(kTable, march);
  ASSERT_NE(root.ReadFile(kTable), before);
  EXPECT_EQ(DeleteParadoxRows("C:\\QUENDEL\\SCOALA\\ARHIVA.DB", {{"LUNA", "3"}, {"ANUL", "2010"}}), 2);
  EXPECT_EQ(root.ReadFile(kTable), before);
}
