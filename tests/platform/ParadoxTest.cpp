#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <ctime>
#include <iterator>
#include <random>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "tests/data/FuzzMutatii.h"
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

// A table made anew drops its old companions through the folder layer: a
// link or a FIFO under a companion's name is left as it is (a user's, or
// planted), only the regular files go.
TEST(Paradox, ATableMadeAnewRemovesOnlyItsOwnCompanionFiles) {
  testsupport::TempRoot root;
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString target = outside.filePath(QStringLiteral("kept.txt"));
  QFile t(target);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly) && t.write("outside") == 7);
  t.close();
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  root.WriteFile("C:\\Quendel\\Scoala\\arhiva.VAL", "old");
  const QString link = root.Native("C:\\Quendel\\Scoala\\arhiva.MB");
  const QString fifo = root.Native("C:\\Quendel\\Scoala\\arhiva.TV");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  CreateParadoxTable(kTable, ArchiveFields());
  EXPECT_EQ(KindAt(root.Native("C:\\Quendel\\Scoala\\arhiva.VAL")), FsKind::Missing);
  EXPECT_EQ(KindAt(link), FsKind::Link);
  EXPECT_EQ(KindAt(fifo), FsKind::Special);
  EXPECT_EQ(KindAt(target), FsKind::File);
}

// What is not a table is reported, never read as one.
TEST(Paradox, ANonTableIsRefused) {
  testsupport::TempRoot root;
  for (const QByteArray& content : {QByteArray(), QByteArray("not a table"), QByteArray(3000, '\x7f')}) {
    root.WriteFile(kTable, content);
    EXPECT_THROW(ParadoxTable::Read(kTable), EDBEngineError) << content.size();
  }
}

namespace {

// The header's time of the last writing (seconds since 1970, at 0x60):
// the one part of a table that two writings of the same rows may differ in.
uint32_t WritingTime(const QByteArray& b) {
  return static_cast<unsigned char>(b[0x60]) | static_cast<unsigned char>(b[0x61]) << 8 |
         static_cast<unsigned char>(b[0x62]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(b[0x63])) << 24;
}
QByteArray WithoutWritingTime(QByteArray b) {
  b.replace(0x60, 4, QByteArray(4, '\0'));
  return b;
}

}  // namespace

// Appending a month's rows and deleting them again, through a path spelt in
// capitals as the step back a month spells it, gives the table back byte for
// byte but for the time of writing, which tells readers the table changed:
// the header keeps its own stored name.
TEST(Paradox, RowsAppendedThenDeletedGiveTheTableBackByteForByte) {
  testsupport::TempRoot root;
  ASSERT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  const std::vector<Values> rows = SixRows();
  const std::vector<Values> march = {rows[0], rows[2]}, others = {rows[1], rows[3], rows[4], rows[5]};
  AppendParadoxRows(kTable, others);
  const QByteArray before = root.ReadFile(kTable);
  AppendParadoxRows(kTable, march);
  ASSERT_NE(WithoutWritingTime(root.ReadFile(kTable)), WithoutWritingTime(before));
  // The clock the table's writer reads (time(), coarser than Qt's).
  const uint32_t start = static_cast<uint32_t>(std::time(nullptr));
  EXPECT_EQ(DeleteParadoxRows("C:\\QUENDEL\\SCOALA\\ARHIVA.DB", {{"LUNA", "3"}, {"ANUL", "2010"}}), 2);
  const QByteArray after = root.ReadFile(kTable);
  EXPECT_EQ(WithoutWritingTime(after), WithoutWritingTime(before));
  EXPECT_GE(WritingTime(after), start);
  EXPECT_LE(WritingTime(after), static_cast<uint32_t>(std::time(nullptr)));
}

namespace {

// A table of two data blocks, the second partly filled: its file and rows.
struct TwoBlocks {
  QByteArray file;
  int rows = 0;
  int headerSize = 0;
  int blockSize = 0;
};

TwoBlocks MakeTwoBlocks(testsupport::TempRoot& root) {
  EXPECT_TRUE(ForceDirectories("C:\\Quendel\\Scoala"));
  CreateParadoxTable(kTable, ArchiveFields());
  const QByteArray empty = root.ReadFile(kTable);
  TwoBlocks t;
  t.headerSize = static_cast<unsigned char>(empty[2]) | static_cast<unsigned char>(empty[3]) << 8;
  t.blockSize = static_cast<unsigned char>(empty[5]) * 1024;
  int recordSize = 0;
  for (const ParadoxField& f : ArchiveFields())
    recordSize += f.Type == ParadoxType::Alpha     ? f.Size
                  : f.Type == ParadoxType::Short   ? 2
                  : f.Type == ParadoxType::Logical ? 1
                  : f.Type == ParadoxType::Number  ? 8
                                                   : 4;
  const int perBlock = (t.blockSize - 6) / recordSize;
  t.rows = perBlock + perBlock / 4;
  std::vector<Values> rows;
  for (int i = 0; i < t.rows; ++i) rows.push_back(Row(std::to_string(1700101000000LL + i), 3 + i % 2, 2010, i));
  AppendParadoxRows(kTable, rows);
  t.file = root.ReadFile(kTable);
  EXPECT_EQ(t.file.size(), t.headerSize + 2 * t.blockSize);
  return t;
}

QByteArray WithWord(QByteArray b, qsizetype at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

// A damaged header or block chain is reported as the table's damage, naming
// the file, before a row is read: a row count lowered no longer reads half
// the table as if it were whole, a loop of blocks does not hang, a huge count
// allocates nothing; and no change rewrites such a table.
TEST(Paradox, ADamagedTableIsReportedAndNeverRewritten) {
  testsupport::TempRoot root;
  const TwoBlocks t = MakeTwoBlocks(root);
  ASSERT_EQ(ParadoxTable::Read(kTable).Rows().size(), static_cast<size_t>(t.rows));
  const qsizetype second = t.headerSize + t.blockSize;
  struct Case {
    const char* what;
    QByteArray file;
  };
  const std::vector<Case> cases = {
      {"row count lowered to half", WithWord(t.file, 0x06, static_cast<uint32_t>(t.rows / 2), 4)},
      {"row count one more", WithWord(t.file, 0x06, static_cast<uint32_t>(t.rows + 1), 4)},
      {"row count huge", WithWord(t.file, 0x06, 0x7fffffffu, 4)},
      {"second block links back to itself", WithWord(t.file, second, 2, 2)},
      {"second block links back to the first", WithWord(t.file, second, 1, 2)},
      {"first block links past the file", WithWord(t.file, t.headerSize, 300, 2)},
      {"first block number past the file", WithWord(t.file, 0x0E, 9, 2)},
      {"last row offset not a whole row", WithWord(t.file, second + 4, 5, 2)},
      {"header size past the file", WithWord(t.file, 0x02, 0xFFFF, 2)},
      {"header size zero", WithWord(t.file, 0x02, 0, 2)},
      {"field count huge", WithWord(t.file, 0x21, 0xFFFF, 2)},
      {"field count zero", WithWord(t.file, 0x21, 0, 2)},
      {"block size zero", WithWord(t.file, 0x05, 0, 1)},
      {"block size 5 KB", WithWord(t.file, 0x05, 5, 1)},
      {"row length zero", WithWord(t.file, 0x00, 0, 2)},
      {"row length one more", WithWord(t.file, 0x00, 75, 2)},
      {"file version unknown", WithWord(t.file, 0x39, 0x20, 1)},
      {"file cut in the second block", t.file.left(second + 100)},
      {"file cut in the header", t.file.left(0x40)},
  };
  const QString expected = QStringLiteral("Tabela \"%1\" este deteriorată: ").arg(kTable);
  for (const Case& c : cases) {
    root.WriteFile(kTable, c.file);
    try {
      ParadoxTable::Read(kTable);
      ADD_FAILURE() << c.what << ": read";
    } catch (const EDBEngineError& e) {
      EXPECT_TRUE(e.Message().startsWith(expected)) << c.what << ": " << e.Message().toStdString();
    }
    EXPECT_THROW(CheckParadoxTable(kTable), EDBEngineError) << c.what;
    EXPECT_THROW(ReplaceParadoxRows(kTable, [](const ParadoxTable&, size_t) { return true; }, {Row("1", 5, 2010, 1)}),
                 EDBEngineError)
        << c.what;
    EXPECT_THROW(DeleteParadoxRows(kTable, {{"Luna", "3"}}), EDBEngineError) << c.what;
    EXPECT_EQ(root.ReadFile(kTable), c.file) << c.what;
  }
}

// A fixed-seed pass of mutations of a two-block table, each read under the
// watchdog: every one reads whole (as many rows as its header announces) or
// ends in the table's damage; a damaged one is never rewritten.
TEST(Paradox, EveryMutationOfATableReadsWholeOrIsReportedDamaged) {
  testsupport::TempRoot root;
  const TwoBlocks t = MakeTwoBlocks(root);
  fuzz::Watchdog watchdog("Paradox tables");
  const int numar = fuzz::NumarIteratii(300);
  int citite = 0, deteriorate = 0;
  for (int n = 0; n < numar; ++n) {
    std::mt19937 aleator(static_cast<uint32_t>(3000000 + n));
    QByteArray b = t.file;
    if (aleator() % 2) {
      b = fuzz::Mutat(b, aleator);
    } else {
      // Header words and block links set to edge values.
      const qsizetype at = aleator() % 3 == 0 ? t.headerSize + (aleator() % 2) * t.blockSize + aleator() % 6
                                              : static_cast<qsizetype>(aleator() % 0x80);
      static const uint32_t valori[] = {0, 1, 2, 3, 0x7f, 0x80, 0xff, 0x100, 0x7fff, 0x8000, 0xffff, 0xffffffffu};
      b = WithWord(b, std::min<qsizetype>(at, b.size() - 4), valori[aleator() % std::size(valori)],
                   1 + static_cast<int>(aleator() % 4));
    }
    root.WriteFile(kTable, b);
    const auto guard = watchdog.Input(n);
    try {
      const ParadoxTable table = ParadoxTable::Read(kTable);
      ++citite;
      const uint32_t anuntate = b.size() >= 10
                                    ? static_cast<unsigned char>(b[6]) | static_cast<unsigned char>(b[7]) << 8 |
                                          static_cast<unsigned char>(b[8]) << 16 |
                                          static_cast<uint32_t>(static_cast<unsigned char>(b[9])) << 24
                                    : 0;
      EXPECT_EQ(table.Rows().size(), anuntate) << "mutation " << n;
    } catch (const EDBEngineError&) {
      ++deteriorate;
      EXPECT_THROW(DeleteParadoxRows(kTable, {{"Luna", "3"}}), EDBEngineError) << "mutation " << n;
      EXPECT_EQ(root.ReadFile(kTable), b) << "mutation " << n;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutation " << n << ": " << e.what();
    }
  }
  EXPECT_GT(citite, 0);
  EXPECT_GT(deteriorate, 0);
  std::printf("%d mutations of a table: %d read, %d damaged\n", numar, citite, deteriorate);
}
