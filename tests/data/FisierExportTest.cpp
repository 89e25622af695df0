// The export reader: files of every version built by hand, the version
// gates, and damaged files, which give the reader's one message.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <optional>
#include <random>

#include "data/FisierExport.h"
#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace data {
namespace {

// An export file of a version with two columns and one employee with one
// dependant (the dependant written only from version 2 on).
QByteArray FisierExport(int versiune, int32_t magic1 = kExportMagic1) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  {
    // The writer has its own block, so it is gone before b.data() hands out the bytes. The order
    // of the writes is the format itself: fields carry no names, so a moved or added write shifts
    // what the reader finds after it.
    TWriter w(b);
    w.WriteInteger(magic1);
    w.WriteString("zev_export");
    w.WriteInteger(kExportMagic2);
    w.WriteInt64(7);
    w.WriteInteger(versiune);
    w.WriteInteger(2010);
    w.WriteInteger(3);
    w.WriteBoolean(true);
    w.WriteInteger(2);
    w.WriteString("Sporuri");
    w.WriteInteger(1140);
    w.WriteString("Grupa implicita");
    w.WriteInteger(999999);
    w.WriteInteger(2);
    // Column 0 is 1001 in group 1140 and column 1 is 9999001 in group 999999, the two groups
    // listed just above. The first integer is read back as SpecialId and the second string as
    // NumeVariabila.
    for (int c = 0; c < 2; ++c) {
      w.WriteInteger(c == 0 ? 1001 : 9999001);
      w.WriteInteger(c == 0 ? 1140 : 999999);
      w.WriteInteger(-1);
      w.WriteString(c == 0 ? "Salar" : "Timp Lucrat");
      w.WriteString(c == 0 ? "Salariul" : "Timp Lucrat");
    }
    w.WriteInteger(1);
    w.WriteString("Popescu");
    w.WriteString("1700101080011");
    if (versiune >= 4) w.WriteString("Str. Lunga");
    // One value per column and no count before them, so their number must match the 2 columns
    // written above. The first does not fit in 32 bits and the second is negative, which shows
    // that width and sign survive.
    w.WriteInt64(5000000000LL);
    w.WriteInt64(-3);
    // A single true at a known place, third of five here and first of nine below, lets the test
    // notice a flag read one place off.
    for (int i = 0; i < 5; ++i) w.WriteBoolean(i == 2);
    w.WriteInteger(4);
    for (int i = 0; i < 9; ++i) w.WriteBoolean(i == 0);
    for (const char* t : {"BCR", "BRD", "RO1", "RO2", "CAR", "C1", "C2"}) w.WriteString(t);
    w.WriteBoolean(false);
    // Without this number the reader supplies 3; the 1 written here differs from that default, so
    // a value read can be told from one supplied.
    if (versiune >= 1) w.WriteInteger(1);
    if (versiune >= 3) w.WriteBoolean(true);
    if (versiune >= 2) {
      w.WriteInteger(1);
      w.WriteString("Popescu");
      w.WriteString("Ana");
      w.WriteString("5000101080011");
      w.WriteInteger(2);
      w.WriteInteger(0);
      w.WriteInteger(100000);
    }
    w.WriteString("D");
    w.WriteInteger(1800);
    w.WriteInteger(100);
    w.WriteString("Profesor");
    w.WriteString("X");
    w.WriteInteger(0);
    w.WriteInteger(0);
    w.WriteString("<nume functie>");
  }
  return b.data();
}

// The reader is given the Windows path in cale, which root maps to a real file through WriteFile
// and Native.
class FisierExportCitire : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
  const QString cale = QStringLiteral("C:\\Temp\\zev.export");
};

TEST_F(FisierExportCitire, VersionGatesOfEveryVersion) {
  // A field that the version lacks must come back as its default (empty street, 3, '0', no
  // dependants); from version 3 on the written true is read as 'Y'.
  const struct {
    int versiune;
    const char* strada;
    int apare;
    char somaj;
    int persoane;
  } cazuri[] = {
      {0, "", 3, '0', 0}, {1, "", 1, '0', 0}, {2, "", 1, '0', 1}, {3, "", 1, 'Y', 1}, {4, "Str. Lunga", 1, 'Y', 1},
  };
  for (const auto& c : cazuri) {
    root.WriteFile(cale, FisierExport(c.versiune));
    TFisierExport f(cale);
    SCOPED_TRACE(c.versiune);
    EXPECT_EQ(f.Versiune, c.versiune);
    EXPECT_EQ(f.Contor, 7);
    EXPECT_EQ(f.An, 2010);
    EXPECT_EQ(f.Luna, 3);
    EXPECT_TRUE(f.CompensareaDupaBrut);
    ASSERT_EQ(f.IndexColoane.size(), 2u);
    EXPECT_EQ(f.IndexColoane[0], (std::pair<AnsiString, int32_t>("Sporuri", 1140)));
    ASSERT_EQ(f.NumarColoane(), 2);
    EXPECT_EQ(f.Coloana(1).SpecialId, 9999001);
    EXPECT_EQ(f.Coloana(0).NumeVariabila, "Salariul");
    ASSERT_EQ(f.NumarAngajati(), 1);
    const TInregistrareAngajat& a = f.Angajat(0);
    EXPECT_EQ(a.Strada, c.strada);
    EXPECT_EQ(a.Valori, (std::vector<int64_t>{5000000000LL, -3}));
    EXPECT_TRUE(a.Fara7procente);
    EXPECT_FALSE(a.Fara5procente);
    EXPECT_EQ(a.IncadrareVenit, 4);
    EXPECT_TRUE(a.Asigurat);
    EXPECT_EQ(a.Cod2, "C2");
    EXPECT_EQ(a.ApareInDeclaratieSanatate, c.apare);
    EXPECT_EQ(a.NuRetinSomajAngajator, c.somaj);
    ASSERT_EQ(a.PersoaneIntretinute.Count(), c.persoane);
    if (c.persoane) {
      EXPECT_EQ(a.PersoaneIntretinute.Element(0).Factor, 100000);
    }
    EXPECT_EQ(a.TipFunctieBaza, "D");
    EXPECT_EQ(a.ValoareFunctieBaza1, 1800);
    EXPECT_EQ(a.NumeFunctieBaza, "Profesor");
    EXPECT_EQ(a.NumeFunctieSecundara, "<nume functie>");
    EXPECT_EQ(f.IndexAngajatDupaCNP("1700101080011"), 0);
    EXPECT_EQ(f.IndexColoanaDupaSpecialId(9999001), 1);
    EXPECT_EQ(f.IndexColoanaDupaSpecialId(9999002), -1);
  }
}

TEST_F(FisierExportCitire, RefusedFilesGiveTheOneMessage) {
  const QString mesaj = QStringLiteral("Eroare la preluarea fisierului ") + cale;
  const QByteArray bun = FisierExport(4);
  const std::optional<QByteArray> cazuri[] = {
      FisierExport(5),           // a newer version
      FisierExport(4, 1345356),  // a wrong magic value
      bun.left(bun.size() - 1),  // ends inside the last record
      QByteArray(),              // empty
      std::nullopt,              // no file
  };
  for (size_t i = 0; i < std::size(cazuri); ++i) {
    // An empty optional removes the file left by the case before, while an empty QByteArray leaves
    // a file of zero bytes; both must end in the same message.
    if (cazuri[i])
      root.WriteFile(cale, *cazuri[i]);
    else
      QFile::remove(root.Native(cale));
    try {
      TFisierExport f(cale);
      ADD_FAILURE() << "case " << i << " accepted";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), mesaj) << "case " << i;
    }
  }
}

// Damaged files: every cut and many random byte changes give either a
// reading or the reader's message, never a crash or a huge allocation.
TEST_F(FisierExportCitire, DamagedFilesNeverCrash) {
  const QByteArray bun = FisierExport(4);
  // The fixed seed, used with plain remainders, repeats the same damage on each run, so a failure
  // can be reproduced.
  std::mt19937 gen(17);
  int refuzate = 0;
  auto incearca = [&](const QByteArray& bytes) {
    QFile out(root.Native(cale));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    try {
      TFisierExport f(cale);
      // A column takes more than one byte, so a count above the file's size could only be one
      // accepted without its data.
      EXPECT_LE(f.NumarColoane(), bytes.size());
    } catch (const platform::Exception& e) {
      ++refuzate;
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Eroare la preluarea fisierului ")));
    }
  };
  for (int n = 0; n < bun.size(); ++n) incearca(bun.left(n));
  // The cuts keep 0 to size - 1 bytes, so the whole file is not among them and each cut must be
  // refused. Files with random changes may still load, so refuzate is not checked after them.
  EXPECT_EQ(refuzate, bun.size());
  for (int k = 0; k < 1500; ++k) {
    QByteArray b = bun;
    const int schimbari = 1 + int(gen() % 4);
    for (int s = 0; s < schimbari; ++s) {
      const int p = int(gen() % uint32_t(b.size()));
      // Often a length or count byte set high.
      b[p] = char(gen() % 3 == 0 ? 0x7F : gen() & 0xFF);
    }
    incearca(b);
  }
}

}  // namespace
}  // namespace data
