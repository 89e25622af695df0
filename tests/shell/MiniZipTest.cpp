// The ZIP writer, read back by an independent reader (and by unzip where
// the system has it).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/Paths.h"
#include "shell/MiniZip.h"
#include "tests/shell/ZipCitire.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

// Both paths use Windows spelling; root stands in for the drive, and root.Native gives the real
// path where a test needs one outside the platform layer.
class MiniZip : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
  const QString arhiva = QStringLiteral("C:\\Temp\\a.zip");
};

TEST_F(MiniZip, EntriesReadBackWithTheirBytesAndCrc) {
  QByteArray mare;
  // The cast keeps the low byte. The shifted term changes every 128 bytes, so the data does not
  // simply repeat with the multiplier: i = 128 gives 0x80 ^ 1 = 0x81.
  for (int i = 0; i < 200000; ++i) mare += char((i * 31) ^ (i >> 7));
  root.WriteFile("C:\\Quendel\\salar.bin", mare);
  root.WriteFile("C:\\Quendel\\gol.txt", QByteArray());
  root.WriteFile("C:\\Quendel\\Scoala\\a.db", "abc");
  TMiniZip z;
  ASSERT_TRUE(z.Deschide(arhiva, true));
  EXPECT_TRUE(z.AdaugaFisier("C:\\Quendel\\salar.bin", "C:\\Quendel\\salar.bin"));
  EXPECT_TRUE(z.AdaugaFisier("C:\\Quendel\\gol.txt", "\\gol.txt"));
  // The stored name keeps the drive, turns '\' into '/' and drops a leading separator, so
  // "\gol.txt" becomes "gol.txt". Adding the same name twice is not refused: both entries are
  // kept, which makes four in all.
  EXPECT_TRUE(z.AdaugaFisier("C:\\Quendel\\Scoala\\a.db", "C:/Quendel/Scoala/a.db"));
  EXPECT_TRUE(z.AdaugaFisier("C:\\Quendel\\Scoala\\a.db", "C:\\Quendel\\Scoala\\a.db"));
  // Refused without touching the archive.
  EXPECT_FALSE(z.AdaugaFisier("C:\\Quendel\\lipsa.bin", "lipsa.bin"));
  EXPECT_FALSE(z.AdaugaFisier("C:\\Quendel\\salar.bin", ""));
  ASSERT_TRUE(z.Inchide());

  std::string eroare;
  const auto intrari = test::CitesteZip(root.ReadFile(arhiva), &eroare);
  ASSERT_EQ(intrari.size(), 4u) << eroare;
  EXPECT_EQ(intrari[0].Nume, "C:/Quendel/salar.bin");
  EXPECT_EQ(intrari[0].Continut, mare);
  // The shift binds before the OR: 11 << 8 is 2816, and with 22 the field reads 2838.
  EXPECT_EQ(intrari[0].VersiuneFacut, 22 | 11 << 8);
  EXPECT_EQ(intrari[0].Interne, 1);
  EXPECT_EQ(intrari[1].Nume, "gol.txt");
  EXPECT_TRUE(intrari[1].Continut.isEmpty());
  EXPECT_EQ(intrari[2].Nume, intrari[3].Nume);  // '\' and '/' give the same name
  EXPECT_EQ(intrari[3].Continut, QByteArray("abc"));

  QByteArray iesire;
  const int unzip = test::UnzipTest(root.Native(arhiva), &iesire);
  EXPECT_TRUE(unzip == 0 || unzip == -1) << iesire.toStdString();
}

TEST_F(MiniZip, NothingAddedLeavesAnEmptyFile) {
  TMiniZip z;
  EXPECT_FALSE(z.AdaugaFisier("C:\\Quendel\\x", "x"));  // no archive open
  ASSERT_TRUE(z.Deschide(arhiva, true));
  // Closing with no entries succeeds and writes nothing, not even an end-of-directory record,
  // hence the size of 0.
  EXPECT_TRUE(z.Inchide());
  EXPECT_TRUE(platform::FileExists(arhiva));
  EXPECT_EQ(platform::FileSize(arhiva), 0);
}

// Sizes of 4 GiB and a 65,536th entry do not fit the format's fields: the
// entry is refused and the archive stays as it was.
TEST_F(MiniZip, WhatTheFieldsCannotHoldIsRefused) {
  root.WriteFile("C:\\Quendel\\mic.txt", "x");
  root.WriteFile("C:\\Quendel\\mare.bin", QByteArray());
  {
    QFile f(root.Native("C:\\Quendel\\mare.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // 4LL << 30 is 4294967296, one more than a 32-bit size field can hold. The LL matters: the
    // same shift on a 32-bit int would overflow.
    ASSERT_TRUE(f.resize(4LL << 30));  // sparse: no bytes are written
  }
  TMiniZip z;
  ASSERT_TRUE(z.Deschide(arhiva, true));
  ASSERT_TRUE(z.AdaugaFisier("C:\\Quendel\\mic.txt", "mic.txt"));
  // Taken after one good entry, so that a header left behind by the refused file would show as
  // growth.
  const long long inainte = platform::FileSize(arhiva);
  EXPECT_FALSE(z.AdaugaFisier("C:\\Quendel\\mare.bin", "mare.bin"));
  EXPECT_EQ(platform::FileSize(arhiva), inainte);
  // The loop adds 65534 entries to the one already there, reaching 65535, the largest count a
  // 16-bit field holds. The last name is therefore m65534, which the end of the test looks for.
  for (int i = 1; i < 65535; ++i) ASSERT_TRUE(z.AdaugaFisier("C:\\Quendel\\mic.txt", "m" + std::to_string(i)));
  EXPECT_EQ(z.NumarIntrari(), 65535);
  const long long plin = platform::FileSize(arhiva);
  EXPECT_FALSE(z.AdaugaFisier("C:\\Quendel\\mic.txt", "unul in plus"));
  EXPECT_EQ(platform::FileSize(arhiva), plin);
  ASSERT_TRUE(z.Inchide());
  std::string eroare;
  const auto intrari = test::CitesteZip(root.ReadFile(arhiva), &eroare);
  ASSERT_EQ(intrari.size(), 65535u) << eroare;
  EXPECT_EQ(intrari.back().Nume, "m65534");
}

}  // namespace
}  // namespace shell
