// The export mode in-process with the year fixed to 2010: three institutions
// with monthly copies, the numbered files, the index, the relocation of the
// import folder and the monthly-copy names.
#include <gtest/gtest.h>

#include <QFile>

#include "data/FisierExport.h"
#include "platform/Exceptions.h"
#include "platform/Gzip.h"
#include "platform/Paths.h"
#include "shell/Centralizator.h"
#include "shell/InformatiiScoala.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell {
namespace {

// The version in QUENDEL_WINVER picks the rule. Under 5.1 and 6.1 a path below Program Files moves
// under the roaming folder and the other C: paths move under the temp folder, while under 4.0 a
// path keeps its place and only its drive letter is made a capital.
TEST(RepozitioneazaDirector, RelocatesUnderTheUsersFolders) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv appdata("QUENDEL_APPDATA", "C:\\Users\\Ana\\AppData\\Roaming");
  testsupport::ScopedEnv temp("QUENDEL_TEMP", "C:\\Users\\Ana\\Temp\\");
  // QUENDEL_APPDATA is set without a closing backslash and QUENDEL_TEMP with one, yet the results
  // have a single separator after either. "\Temp\x\" has no drive and is taken as if on C:, and
  // its closing backslash is kept.
  const struct {
    const char* winver;
    const char* in;
    const char* out;
  } cazuri[] = {
      {"6.1", "C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\1_zev.export",
       "C:\\Users\\Ana\\AppData\\Roaming\\Morvane SOFT\\ProgFiles\\Program Files\\Morvane "
       "SOFT\\Orbanel\\import\\1_zev.export"},
      {"6.1", "C:\\Temp\\salar.bin", "C:\\Users\\Ana\\Temp\\Morvane SOFT\\Temp\\salar.bin"},
      {"5.1", "c:\\boot.ini", "C:\\Users\\Ana\\Temp\\Morvane SOFT\\boot.ini"},
      {"6.1", "\\Temp\\x\\", "C:\\Users\\Ana\\Temp\\Morvane SOFT\\Temp\\x\\"},
      {"4.0", "C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\1_zev.export",
       "C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\1_zev.export"},
      {"4.0", "C:\\Temp\\salar.bin", "C:\\Temp\\salar.bin"},
      {"4.0", "c:\\boot.ini", "C:\\boot.ini"},
  };
  for (const auto& c : cazuri) {
    // Set inside the loop, so each case's version lasts for that case alone.
    testsupport::ScopedEnv winver("QUENDEL_WINVER", c.winver);
    EXPECT_EQ(RepozitioneazaDirector(c.in), c.out) << c.winver << " " << c.in;
  }
  // The folder of the result is made.
  EXPECT_TRUE(platform::DirectoryExists(
      "C:\\Users\\Ana\\AppData\\Roaming\\Morvane SOFT\\ProgFiles\\Program Files\\Morvane SOFT\\Orbanel\\import"));
  // A path that ends in a backslash is a folder as a whole, so "x" itself is made. For
  // "import\1_zev.export" the part before the file name is what has to exist.
  EXPECT_TRUE(platform::DirectoryExists("C:\\Users\\Ana\\Temp\\Morvane SOFT\\Temp\\x"));
  // The refusals do not depend on the version: 4.0, which leaves good paths where they are, must
  // still throw for these three.
  for (const char* winver : {"6.1", "4.0"}) {
    testsupport::ScopedEnv w("QUENDEL_WINVER", winver);
    try {
      RepozitioneazaDirector("D:\\Temp\\x.txt");
      // Reached only when nothing was thrown. Without it a call that simply returned would pass
      // unnoticed.
      ADD_FAILURE();
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(),
                QStringLiteral("Nu cunosc radacina directorului \":D:\\Temp\\x.txt\" - nu pot re-pozitiona!"));
    }
    // A leading backslash alone is not enough: "\Temp\x\" is accepted in the table above, "\x\"
    // has no known root.
    try {
      RepozitioneazaDirector("\\x\\");
      ADD_FAILURE();
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Nu cunosc radacina directorului \":\\x\\\" - nu pot re-pozitiona!"));
    }
    // The empty name has a message of its own, since there is no path to quote.
    try {
      RepozitioneazaDirector("");
      ADD_FAILURE();
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(),
                QStringLiteral("Nu pot re-pozitiona directorul intrucat nu am primit un nume de director!"));
    }
  }
}

// The name reads month-year-letter, with the folder ignored. The year counts from 1999, so
// "3-10-A.Z" is March 2009. A stands for salar.bin and B, in either case, for lista angajati.bin;
// whatever else follows, or nothing at all, gives luna curenta.bin.
TEST(InterpreteazaNumeCopieLunara, MonthYearAndDataFile) {
  const struct {
    const char* nume;
    int luna, an;
    const char* fisier;
  } cazuri[] = {
      {"C:\\S\\jmpdb\\3-10-A.Z", 3, 2009, "salar.bin"}, {"7-11-b.Z", 7, 2010, "lista angajati.bin"},
      {"12-8-C.Z", 12, 2007, "luna curenta.bin"},       {"1-12-", 1, 2011, "luna curenta.bin"},
      {"1-12-x-y.Z", 1, 2011, "luna curenta.bin"},      {"3-10", 3, 2009, "luna curenta.bin"},
  };
  for (const auto& c : cazuri) {
    const TCopieLunara r = InterpreteazaNumeCopieLunara(c.nume);
    EXPECT_EQ(r.Luna, c.luna) << c.nume;
    EXPECT_EQ(r.An, c.an) << c.nume;
    EXPECT_EQ(r.FisierDate, c.fisier) << c.nume;
  }
  // Month and year must both be there and be numbers. These names break one of them at a time: a
  // word for the month, a letter for the year, an empty month, an empty year.
  for (const char* gresit : {"ianuarie-A.Z", "3-x-A.Z", "-10-A.Z", "3--A.Z"}) {
    EXPECT_THROW(InterpreteazaNumeCopieLunara(gresit), platform::EConvertError) << gresit;
    // Said in Romanian, naming the copy.
    try {
      // Called a second time because EXPECT_THROW checks the type but does not hand over the
      // exception, and the text is needed here.
      InterpreteazaNumeCopieLunara(gresit);
    } catch (const platform::EConvertError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Numele copiei lunare „%1” nu are forma").arg(gresit)))
          << e.Message().toStdString();
    }
  }
}

// The monthly copies of one month of the demo school, written as month
// closing leaves them in "jmpdb".
void ScrieCopiaLunara(const char* folder, int luna, int an) {
  // The month is first written as live data in a scratch folder, which the next call writes over,
  // and then packed from there. The institution's own current files are not touched.
  tools::OptiuniDemo o;
  o.Luna = luna;
  o.An = an;
  tools::ScrieInstitutiaDemo("C:\\Temp\\lucru\\", o);
  platform::ForceDirectories(QString::fromLatin1(folder) + "jmpdb");
  // The inverse of InterpreteazaNumeCopieLunara: July 2010 gives 2010 - 1999 = 11 and so "7-11-".
  // The folder must end in a backslash, as "jmpdb" is joined straight to it.
  const QString prefix = QString::fromLatin1(folder) + QStringLiteral("jmpdb\\%1-%2-").arg(luna).arg(an - 1999);
  platform::CompressFileGzip("C:\\Temp\\lucru\\salar.bin", prefix + "A.Z");
  platform::CompressFileGzip("C:\\Temp\\lucru\\lista angajati.bin", prefix + "B.Z");
  platform::CompressFileGzip("C:\\Temp\\lucru\\luna curenta.bin", prefix + "C.Z");
}

TEST(PregatesteCentralizator, ThreeInstitutionsNumberedFilesAndTheIndex) {
  test::CuScoalaDemo demo("C:\\Quendel\\Liceu\\");
  testsupport::ScopedEnv an("QUENDEL_NOW", "2010-06-15 10:00:00");
  testsupport::ScopedEnv appdata("QUENDEL_APPDATA", "C:\\Users\\Ana\\AppData\\Roaming");
  tools::ScrieInstitutiaDemo("C:\\Quendel\\Veche\\");
  tools::ScrieInstitutiaDemo("C:\\Quendel\\Nou2\\");
  // Two copies and the current data make three exports for each of these two institutions. Nou2
  // has no copies and gives one, so seven numbers are used in all.
  for (const char* f : {"C:\\Quendel\\Liceu\\", "C:\\Quendel\\Veche\\"}) {
    ScrieCopiaLunara(f, 3, 2009);
    ScrieCopiaLunara(f, 7, 2010);
  }
  ScrieCopiaLunara("C:\\Quendel\\Liceu\\", 12, 2007);  // outside the three years
  // This name looks like a copy but its month is not a number, so it must be reported without
  // stopping the run. The ".bak" below must be passed over silently, as only one problem is
  // expected.
  demo.Root().WriteFile("C:\\Quendel\\Liceu\\jmpdb\\ianuarie-A.Z", "x");
  demo.Root().WriteFile("C:\\Quendel\\Liceu\\jmpdb\\3-10-B.Z.bak", "x");
  // Stale files the mode removes, and one in the relocated folder it keeps.
  demo.Root().WriteFile("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\vechi\\9_zev.EXPORT", "x");
  demo.Root().WriteFile("C:\\Quendel\\Liceu\\Export\\2001\\1\\zev.export", "x");
  const QString importMutat =
      "C:\\Users\\Ana\\AppData\\Roaming\\Morvane SOFT\\ProgFiles\\Program Files\\Morvane SOFT\\Orbanel\\import\\";
  demo.Root().WriteFile(importMutat + "99_zev.export", "x");

  std::vector<TInformatiiScoala> scoli(3);
  // The first and third names differ only in case. The index must still tell them apart, so the
  // third is written there as "liceul nou 1".
  const char* nume[] = {"Liceul Nou", "Scoala Veche", "liceul nou"};
  const char* foldere[] = {"C:\\Quendel\\Liceu\\", "C:\\Quendel\\Veche\\", "C:\\Quendel\\Nou2\\"};
  for (int i = 0; i < 3; ++i) {
    scoli[size_t(i)].SetDenumire(nume[i]);
    scoli[size_t(i)].SetCaleDate(foldere[i]);
  }
  // PregatesteCentralizator takes its institutions from this stored list, so it has to be written
  // before the call.
  ScrieListaScoli(scoli);

  // The index must exist by the time the closing message waits.
  QStringList mesaje;
  bool indexLaMesaj = false;
  const auto vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join('\n');
    // Looked up inside the handler, because after the mode has returned the index would be found
    // whether it was written before or after the message.
    if (q.Lines.join('\n') == QStringLiteral("Quick Config si-a terminat treaba..."))
      indexLaMesaj = platform::FileExists(importMutat + "import_zev.txt");
    return 1;
  });
  PregatesteCentralizator();
  // The handler refers to locals of this test, so it must not stay installed after they are gone.
  platform::SetQuestionHandler(vechi);

  ASSERT_EQ(mesaje.size(), 2) << mesaje.join('\n').toStdString();
  EXPECT_TRUE(mesaje[0].startsWith(
      "Am intampinat probleme la preluarea unui stat de plata anterior. Ignor eroarea: EConvertError / "))
      << mesaje[0].toStdString();
  EXPECT_TRUE(indexLaMesaj);

  // Each institution has its name, its folder and then one line per export, marked with ">". The
  // numbers run on from one institution to the next and do not start again at 1.
  const QByteArray index = demo.Root().ReadFile(importMutat + "import_zev.txt");
  QByteArray asteptat = "Liceul Nou\r\nC:\\Quendel\\Liceu\\\r\n";
  for (int n : {1, 2, 3}) asteptat += ">" + importMutat.toLatin1() + QByteArray::number(n) + "_zev.export\r\n";
  asteptat += "Scoala Veche\r\nC:\\Quendel\\Veche\\\r\n";
  for (int n : {4, 5, 6}) asteptat += ">" + importMutat.toLatin1() + QByteArray::number(n) + "_zev.export\r\n";
  asteptat += "liceul nou 1\r\nC:\\Quendel\\Nou2\\\r\n>" + importMutat.toLatin1() + "7_zev.export\r\n";
  EXPECT_EQ(index.toStdString(), asteptat.toStdString());

  // Copies first (March 2009, July 2010), then the current data (October 2008).
  const std::pair<int, int> luni[] = {{2009, 3}, {2010, 7}, {2008, 10}, {2009, 3}, {2010, 7}, {2008, 10}, {2008, 10}};
  // File n must hold the month at luni[n - 1], which ties the numbers in the index to the
  // contents. File 4, for instance, is Veche's March 2009.
  for (int n = 1; n <= 7; ++n) {
    data::TFisierExport f(importMutat + QString::number(n) + "_zev.export");
    EXPECT_EQ(std::make_pair(f.An, f.Luna), luni[n - 1]) << n;
    EXPECT_EQ(f.NumarAngajati(), 12);
  }
  // No eighth file: the December 2007 copy and the two odd names used up no number.
  EXPECT_FALSE(platform::FileExists(importMutat + "8_zev.export"));
  EXPECT_TRUE(platform::FileExists(importMutat + "99_zev.export"));
  // The clean-up goes into subfolders and ignores the case of the extension.
  EXPECT_FALSE(platform::FileExists("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\vechi\\9_zev.EXPORT"));
  EXPECT_FALSE(platform::FileExists("C:\\Quendel\\Liceu\\Export\\2001\\1\\zev.export"));
  // Each month's regular export in the institution's own tree.
  for (const char* f :
       {"C:\\Quendel\\Liceu\\Export\\2009\\3\\zev.export", "C:\\Quendel\\Veche\\Export\\2010\\7\\zev.export",
        "C:\\Quendel\\Nou2\\Export\\2008\\10\\zev.export"})
    EXPECT_TRUE(platform::FileExists(f)) << f;
  // The copy outside the three years is skipped entirely, without even a regular export in the
  // institution's tree.
  EXPECT_FALSE(platform::FileExists("C:\\Quendel\\Liceu\\Export\\2007\\12\\zev.export"));
  // The shared data folder ends at the second institution, neither the first nor the last in the
  // list, so code that runs after the mode must not count on either.
  EXPECT_EQ(data::CaleDate, "C:\\Quendel\\Veche\\");
}

// Under 4.0 the import folder is not relocated, so both the index and the paths written in it name
// Program Files itself.
TEST(PregatesteCentralizator, WindowsFourWritesUnderTheFixedFolder) {
  test::CuScoalaDemo demo("C:\\Quendel\\Liceu\\");
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "4.0");
  std::vector<TInformatiiScoala> scoli(1);
  scoli[0].SetDenumire("Liceu");
  scoli[0].SetCaleDate("C:\\Quendel\\Liceu\\");
  ScrieListaScoli(scoli);
  test::Mesaje m;
  PregatesteCentralizator();
  // The closing message alone: having no monthly copies is not a problem to report.
  EXPECT_EQ(m.lista, QStringList{"Quick Config si-a terminat treaba..."});
  EXPECT_EQ(
      demo.Root().ReadFile("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\import_zev.txt"),
      QByteArray(
          "Liceu\r\nC:\\Quendel\\Liceu\\\r\n>C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\1_zev.export\r\n"));
}

// A copy of a month that has no name (13) and a copy whose B file is missing
// are reported and skipped without using a number.
TEST(PregatesteCentralizator, BrokenCopiesAreReportedAndUseNoNumber) {
  test::CuScoalaDemo demo("C:\\Quendel\\Liceu\\");
  testsupport::ScopedEnv an("QUENDEL_NOW", "2010-06-15 10:00:00");
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "4.0");
  ScrieCopiaLunara("C:\\Quendel\\Liceu\\", 5, 2010);
  // May 2010 is stored as "5-11", so this leaves the copy with its A and C files only.
  QFile::remove(demo.Root().Native("C:\\Quendel\\Liceu\\jmpdb\\5-11-B.Z"));
  platform::CompressFileGzip("C:\\Quendel\\Liceu\\salar.bin", "C:\\Quendel\\Liceu\\jmpdb\\13-11-A.Z");
  std::vector<TInformatiiScoala> scoli(1);
  scoli[0].SetDenumire("Liceu");
  scoli[0].SetCaleDate("C:\\Quendel\\Liceu\\");
  ScrieListaScoli(scoli);
  test::Mesaje m;
  PregatesteCentralizator();
  ASSERT_EQ(m.lista.size(), 3) << m.lista.join('\n').toStdString();
  const QString prefix =
      QStringLiteral("Am intampinat probleme la preluarea unui stat de plata anterior. Ignor eroarea: ");
  // Month 13 is reported before month 5, which fits an order by name as text and not by month
  // number.
  EXPECT_TRUE(m.lista[0].startsWith(prefix + "EConvertError / ")) << m.lista[0].toStdString();
  EXPECT_TRUE(m.lista[1].startsWith(prefix + "EFOpenError / ")) << m.lista[1].toStdString();
  // The current data, exported after both failures, still gets number 1.
  EXPECT_EQ(
      demo.Root().ReadFile("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\import_zev.txt"),
      QByteArray(
          "Liceu\r\nC:\\Quendel\\Liceu\\\r\n>C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\1_zev.export\r\n"));
  EXPECT_FALSE(platform::FileExists("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\2_zev.export"));
}

TEST(PregatesteCentralizator, WithoutAStoredListTheModeEndsWithoutAnIndex) {
  test::CuScoalaDemo demo("C:\\Quendel\\Liceu\\");
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "4.0");
  test::Mesaje m;
  // Nothing has called ScrieListaScoli here. The missing list is not reported and skipped like a
  // bad copy: the exception leaves the mode, and no index is written.
  EXPECT_THROW(PregatesteCentralizator(), platform::EStringListError);
  EXPECT_FALSE(platform::FileExists("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\import_zev.txt"));
}

}  // namespace
}  // namespace shell
