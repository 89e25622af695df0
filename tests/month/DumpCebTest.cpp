// The statement dump for the budget centre: base-63 numbers, file blocks,
// the text of a small school against its reviewed golden file, the target
// compressed by Vorpak's stand-in and the personal-code dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/StatementServices.h"
#include "foundation/WinUtil.h"
#include "month/DumpCeb.h"
#include "platform/AtomicFile.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "printing/IdentitateUnitate.h"
#include "tests/month/StatTestSupport.h"
#include "tools/InstitutieDemo.h"
#include "tools/vorpak/Vorpak.h"

using namespace month;

namespace {

// The sign letter comes first, "p" or "n", then the digits with the highest first. Zero has no
// digit at all, so it is a bare "p". 62 is the largest single digit, "Z", and 63 carries over: 1 *
// 63 + 0 gives "10". The two extremes differ only in their last digit, 8 against 7, because the
// magnitude of INT64_MIN is one more than INT64_MAX and does not fit a signed 64-bit integer.
TEST(DumpCeb, Base63) {
  struct Caz {
    int64_t v;
    const char* t;
  } cazuri[] = {{0, "p"},
                {62, "pZ"},
                {63, "p10"},
                {-1, "n1"},
                {20, "pj"},
                {INT64_MIN, "n9lXFapUjJg8"},
                {INT64_MAX, "p9lXFapUjJg7"}};
  for (const Caz& c : cazuri) EXPECT_EQ(Baza63(c.v), c.t) << c.v;
}

// Each full group of eight bytes becomes one signed number with its first byte lowest, and the
// bytes left over follow "b" one to a line. Here 20 bytes make two numbers and leave 17, 18, 19
// and 20, written pg, ph, pi and pj; the length, 20, is pj as well.
TEST(DumpCeb, FileBlocks) {
  QByteArray douazeci;
  for (int i = 1; i <= 20; ++i) douazeci += char(i);
  // 0x0807060504030201 and 0x100f0e0d0c0b0a09, then four bytes.
  EXPECT_EQ(BlocFisier("C:\\D\\f.bin", "f.bin", douazeci).toStdString(),
            QByteArray("exported file \"C:\\D\\f.bin\" \"f.bin\" {\r\n"
                       "file length = pj;\r\n"
                       "pzZWAdByR9q,p1a12bKawrDo\r\n"
                       "b\r\npg\r\nph\r\npi\r\npj\r\n}\r\n\r\n")
                .toStdString());
  // 32 bytes: four numbers on a line, then an empty line and no byte lines.
  const QByteArray b = BlocFisier("x", "y", QByteArray(32, '\0'));
  // The empty line comes from two breaks in a row: the one after the fourth number and the one
  // that stands before "b".
  EXPECT_EQ(b.toStdString(),
            std::string("exported file \"x\" \"y\" {\r\nfile length = pv;\r\np,p,p,p\r\n\r\nb\r\n}\r\n\r\n"));
  // A fifth number opens the next line with its comma; a negative one is "n".
  const QByteArray c = BlocFisier("x", "y", QByteArray(40, '\xff'));
  // 40 bytes of 0xff are five groups, each read as -1.
  EXPECT_TRUE(c.contains("n1,n1,n1,n1\r\n,n1\r\nb\r\n}")) << c.constData();
  // Without content the length is a bare "p", and just the break before "b" is left between the
  // header and the byte part.
  EXPECT_TRUE(BlocFisier("x", "y", {}).contains("file length = p;\r\n\r\nb\r\n}"));
}

// Each test gets a fresh two-employee institution written to C:\Mica\, loaded and made the current
// statement. The data folder, the current statement and the unit's identity are global, so
// TearDown puts back or clears what SetUp changed.
struct Dump : ::testing::Test {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  data::AnsiString vechi;
  calculation::TImageColection* stat = nullptr;
  void SetUp() override {
    calculation::ElibereazaStatele();
    vechi = data::CaleDate;
    tools::OptiuniDemo o;
    o.NumarAngajati = 2;
    tools::ScrieInstitutiaDemo("C:\\Mica\\", o);
    stat = &calculation::CreeazaStatDePlata("C:\\Mica\\");
    calculation::SetStatCurent(stat);
    data::CaleDate = "C:\\Mica\\";
    // The quotes inside the unit's name are there to show that the dump doubles them.
    printing::InregistreazaIdentitateUnitate([] {
      printing::TIdentitateUnitate id;
      id.DenumireUnitate = "Scoala \"Mica\"";
      id.DirectorUnitate = "Ion Pop";
      id.IntocmitDe = "Ana Ene";
      return id;
    });
    platform::ResetHeadlessAnswers();
  }
  void TearDown() override {
    printing::InregistreazaIdentitateUnitate(nullptr);
    // The current statement is unset before the statements are released, so that it does not point
    // to a released one.
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    data::CaleDate = vechi;
  }
  // A file that cannot be opened reads as empty, so a test that cares whether it exists has to ask
  // separately.
  QByteArray Citeste(const QString& w) {
    QFile f(platform::NativePath(w));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The reviewed text of the two-employee school. QUENDEL_UPDATE_GOLDEN=1
// writes it anew (then review the difference).
TEST_F(Dump, TextOfASmallSchoolAgainstItsGoldenFile) {
  // The columns are brought up to date before the text is taken from them; the comparison with the
  // compressed target does the same.
  stat->ActualizeazaColoanele(0, false);
  int progres = 0;
  const QByteArray text = TTextDump(*stat).Scrie([&](int) { ++progres; });
  // Progress is reported once per employee, and the school has two.
  EXPECT_EQ(progres, 2);
  const QString golden = testsupport::SourceDir() + QStringLiteral("/tests/fixtures/month/dump_ceb.txt");
  // The inner file closes at the end of this block, so the read below sees the new text. In this
  // mode the comparison with the golden file holds by itself, but the checks of the fixed lines
  // still test the text.
  if (qgetenv("QUENDEL_UPDATE_GOLDEN") == "1") {
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QFile f(golden);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
  const QByteArray asteptat = f.readAll();
  EXPECT_EQ(text.size(), asteptat.size());
  // Compared as a plain truth value, so a difference does not print both dumps whole; the size
  // check above gives the first hint.
  EXPECT_TRUE(text == asteptat);
  // The layout's fixed lines.
  EXPECT_TRUE(
      text.startsWith("\r\n(*------------------------------------------------*)\r\n"
                      "(*    Acest fisier a fost generat de programul    *)\r\n"
                      "(*                  Quendel                       *)\r\n"));
  EXPECT_TRUE(
      text.contains("\r\nversiunea 1\r\n\r\ninfo luna {\r\nluna 10\r\nanul 2008\r\nnr_zile 23\r\n"
                    "denumire \"Scoala \"\"Mica\"\"\"\r\ndirector \"Ion Pop\"\r\nintocmit \"Ana Ene\"\r\n}\r\n"
                    " \r\nImmage Collection {\r\n\r\n all var {\r\n\r\np1 {\r\n"));
  EXPECT_TRUE(text.contains("\r\nconfig data {\r\n};\r\n\r\nlista angajati {\r\n"));
  EXPECT_TRUE(text.endsWith("};\r\n};\r\n\r\n};\r\n\r\n"));
}

TEST_F(Dump, TargetDecompressesToTheTextAndTheRenderingDescribesIt) {
  // The demo's codes are made up: "Ignore".
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "2"};
  platform::ResetHeadlessAnswers();
  ASSERT_TRUE(ScrieDumpCeb("C:\\ceb.Z", "C:\\Temp\\ceb.Z.txt"));
  ASSERT_TRUE(platform::FileExists("C:\\ceb.Z"));
  platform::DecompressFileGzip("C:\\ceb.Z", "C:\\Temp\\ceb.txt");
  const QByteArray text = Citeste("C:\\Temp\\ceb.txt");
  stat->ActualizeazaColoanele(0, false);
  QByteArray asteptat = TTextDump(*stat).Scrie();
  // The target holds the statement's text followed by these three data files as blocks, in this
  // order. They are read after the dump has run, because it saves them before it carries them.
  for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"})
    asteptat += BlocFisier(data::AnsiString("C:\\Mica\\") + f, f, Citeste(QStringLiteral("C:\\Mica\\") + f));
  EXPECT_TRUE(text == asteptat);
  EXPECT_TRUE(text.contains("exported file \"C:\\Mica\\lista angajati.bin\" \"lista angajati.bin\" {\r\n"));
  const QByteArray z = Citeste("C:\\ceb.Z");
  // The second path receives the compressed target itself as a block, under the fixed name
  // "v-txt".
  EXPECT_EQ(Citeste("C:\\Temp\\ceb.Z.txt"), BlocFisier("C:\\ceb.Z", "v-txt", z));
  // The temporary text is gone.
  EXPECT_TRUE(QDir(platform::NativePath("C:\\Temp\\")).entryList({"_zev_*"}, QDir::Files).isEmpty());
}

// A code that passes the check: the control digit tried until it fits.
data::AnsiString CodValid(data::AnsiString primele12) {
  // Returns an empty code when none of the ten digits passes, which the caller has to check.
  for (char c = '0'; c <= '9'; ++c)
    if (foundation::CNPValid(primele12 + c)) return primele12 + c;
  return {};
}

TEST_F(Dump, RefusingTheCodeDialogLeavesNoTarget) {
  // Eleven fixed digits and the employee's index make the twelve that CodValid expects, so this
  // holds for indexes of one digit.
  for (int i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i)
    stat->ListaAngajati().GetAngajat(i)->Inregistrare()->SetCodNumericPersonal1(
        CodValid("18001014200" + std::to_string(i)));
  ASSERT_FALSE(CodValid("180010142000").empty());
  // An uninsured employee with a bad code does not count.
  stat->ListaAngajati().GetAngajat(1)->Inregistrare()->SetAsigurat1(false);
  stat->ListaAngajati().GetAngajat(1)->Inregistrare()->SetCodNumericPersonal1("123");
  EXPECT_TRUE(AngajatiCuCNPGresit(*stat).empty());
  // Employee 1 keeps the bad code "123" but stays uninsured, so the count of one below is employee
  // 0 alone.
  stat->ListaAngajati().GetAngajat(0)->Inregistrare()->SetAsigurat1(true);
  stat->ListaAngajati().GetAngajat(0)->Inregistrare()->SetCodNumericPersonal1("1234567890123");
  ASSERT_EQ(AngajatiCuCNPGresit(*stat).size(), 1u);
  {
    testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "1"};
    platform::ResetHeadlessAnswers();
    test::Stderr err;
    // Answer 1 refuses: the call returns false, and neither the target nor its rendering is
    // written.
    EXPECT_FALSE(ScrieDumpCeb("C:\\ceb.Z", "C:\\Temp\\ceb.Z.txt"));
    EXPECT_FALSE(platform::FileExists("C:\\ceb.Z"));
    EXPECT_FALSE(platform::FileExists("C:\\Temp\\ceb.Z.txt"));
    EXPECT_TRUE(err.Linii().join('\n').contains("MSG|Eroare|Urmatorii angajati au codul numeric personal gresit:"));
  }
  // The wrong code is still in place; the answer alone, now 2 for "Ignore", lets the dump through.
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "2"};
  platform::ResetHeadlessAnswers();
  EXPECT_TRUE(ScrieDumpCeb("C:\\ceb.Z", "C:\\Temp\\ceb.Z.txt"));
  EXPECT_TRUE(platform::FileExists("C:\\ceb.Z"));
}

// The dump carries the data files it saves first: when that save fails the
// dump stops (EAbort, the save's message already shown) and writes nothing.
TEST_F(Dump, AFailedSaveStopsTheDump) {
  // The code dialog is answered with "Ignore", so that a refusal there cannot be what stops the
  // dump.
  testsupport::ScopedEnv raspuns{"QUENDEL_ANSWERS", "2"};
  platform::ResetHeadlessAnswers();
  test::Stderr err;
  platform::SetWriteFault([](int, qint64) { return -1; });
  EXPECT_THROW(ScrieDumpCeb("C:\\ceb.Z", "C:\\Temp\\ceb.Z.txt"), platform::EAbort);
  // The fault applies to the whole process, so it is lifted before anything else writes.
  // EXPECT_THROW lets the test go on to this line even when the expected exception does not come.
  platform::SetWriteFault({});
  EXPECT_FALSE(platform::FileExists("C:\\ceb.Z"));
  EXPECT_FALSE(platform::FileExists("C:\\Temp\\ceb.Z.txt"));
  EXPECT_TRUE(err.Linii().join('\n').contains(QStringLiteral("Comanda a fost oprită")))
      << err.Linii().join('\n').toStdString();
}

TEST_F(Dump, VorpakMakesNoTargetFromAMissingSource) {
  // Zero is the result for a source that does not exist, and no empty target is left behind.
  EXPECT_EQ(ComprimaFisierD6("C:\\nu exista.txt", "C:\\t.Z"), 0);
  EXPECT_FALSE(platform::FileExists("C:\\t.Z"));
}

}  // namespace
