// Whole print runs on the PDF printer: the files written, their pages and
// paper (pdfinfo) and their text (pdftotext -layout).
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <set>

#include "calculation/ImageColection.h"
#include "platform/SystemFacts.h"
#include "platform/report/Report.h"
#include "printing/GridPrinter.h"
#include "tests/printing/PrintingTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

using namespace printing;
using namespace printingtest;

namespace {

QString Ruleaza(const QString& program, const QStringList& argumente) {
  QProcess p;
  p.start(program, argumente);
  if (!testsupport::WaitForEnd(p) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString Info(const QString& pdf, const char* camp) {
  const QString text = Ruleaza("pdfinfo", {pdf});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(camp), QRegularExpression::MultilineOption).match(text);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString Text(const QString& pdf) { return Ruleaza("pdftotext", {"-layout", pdf, "-"}); }

// A print run of the PDF printer, with a current statement whose print-file
// prefix is "C:\Tiparire\stat" (or none).
struct TiparirePdf : ::testing::Test {
  testsupport::TempRoot root;
  QTemporaryDir pdf;
  // QUENDEL_TEST_PDF keeps the files of a run in a folder of one's choice.
  QString dosar =
      qEnvironmentVariableIsEmpty("QUENDEL_TEST_PDF") ? pdf.path() : qEnvironmentVariable("QUENDEL_TEST_PDF");
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", dosar.toLocal8Bit()};
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  TGrilaTexte grila;
  TDefinitiiColoane coloane = {{"*Nr", 1},
                               {"*Numele si prenumele", 0},
                               {"Salariu de baza|Venituri|", 0},
                               {"Spor de vechime|Venituri|", 0},
                               {"CAS|*Retineri|", 1},
                               {"Somaj|*Retineri|", 0},
                               {"Sanatate|*Retineri|", 0},
                               {"Impozit|*Retineri|", 10},
                               {"Rest de plata||", 10}};
  TSmartBloc bloc{3};

  void SetUp() override {
    tools::ScrieInstitutiaDemo("C:\\Date\\");
    calculation::SetStatCurent(&calculation::CreeazaStatDePlata("C:\\Date\\"));
  }
  void TearDown() override {
    if (!qEnvironmentVariableIsEmpty("QUENDEL_TEST_PDF")) {
      const QDir prn(root.Native("C:\\Tiparire"));
      for (const QString& f : prn.entryList(QDir::Files))
        QFile::copy(prn.filePath(f), QDir(dosar).filePath(f + ".pdf"));
    }
    calculation::InregistreazaPrefixFisierListare(nullptr);
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
  }
  void CuPrefix() {
    calculation::InregistreazaPrefixFisierListare([] { return AnsiString("C:\\Tiparire\\stat"); });
  }
  QString Prn(int pagina, int din) const {
    return root.Native(QStringLiteral("C:\\Tiparire\\stat%1_%2.PRN").arg(pagina).arg(din));
  }
  // Employees `randuri`; each employee in `diferente` (0-based) is marked
  // '!' and followed by a differences row whose name cell straddles both.
  void Tipareste(int randuri, std::set<int> diferente = {}) {
    // A statement as wide as a real one: more columns after the sums.
    for (int k = 1; k <= 16; ++k) coloane.push_back({"Alte retineri " + std::to_string(k) + "|Alte retineri|", 0});
    std::vector<std::array<int64_t, 3>> valori;
    for (int r = 0; r < randuri; ++r) {
      const AnsiString nr = std::to_string(r + 1);
      AnsiString semn = r % 10 == 9 ? "*" : diferente.count(r) ? "!" : "";
      grila.push_back({semn + nr, "Angajat " + nr, std::to_string(1000 + r) + ",00", "100,00", std::to_string(900 + r),
                       "5", "65", "160", std::to_string(r % 7 == 3 ? 0 : 4000 + r)});
      if (r % 7 == 3) grila.back()[8].clear();
      for (int k = 1; k <= 16; ++k) grila.back().push_back("1.234");
      valori.push_back({(1000 + r) * 100, 10000, 900 + r});
      if (diferente.count(r)) {
        // No line under any cell of the employee: his row and its
        // differences read as one.
        for (size_t c = 1; c < grila.back().size(); ++c)
          if (!grila.back()[c].empty()) grila.back()[c] = "!" + grila.back()[c];
        std::vector<AnsiString> dif(grila.back().size());
        dif[0] = ">";
        dif[1] = ">";
        dif[2] = "?12,00";
        grila.push_back(dif);
        valori.push_back({0, 0, 0});
      }
    }
    bloc.SetRowCount(int(grila.size()) + 1);
    bloc.SetValoare(0, 0, 2);
    bloc.SetValoare(1, 0, 2);
    bloc.SetValoare(2, 0, 0);
    for (size_t r = 0; r < valori.size(); ++r)
      for (int j = 0; j < 3; ++j) bloc.SetValoare(j, int(r) + 1, valori[r][size_t(j)]);
    TiparesteDocumentDinGrid(
        grila, coloane, {"2008", "Octombrie", "Scoala nr. 1", "Str. Lunga 3", "Ion Popescu", "Ana Pop", "DIRECTOR, "},
        0, 2, &bloc, "", "", "", "", "", "", "", "");
  }
};

TEST_F(TiparirePdf, EveryPageIsAnA4LandscapeFileOfItsOwn) {
  ScrieGeneral("Laser", "1");
  ScrieQuendel("TipDocument", "2");
  CuPrefix();
  Tipareste(45);
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const QString f = Prn(p, 3);
    ASSERT_TRUE(QFileInfo::exists(f));
    EXPECT_EQ(Info(f, "Pages"), "1");
    EXPECT_TRUE(Info(f, "Page size").startsWith("842 x 595")) << Info(f, "Page size").toStdString();
    EXPECT_TRUE(Info(f, "Page size").endsWith("(A4)"));
    EXPECT_EQ(Info(f, "Title"), "Statul de plata");
    const QString t = Text(f);
    EXPECT_TRUE(t.contains(QRegularExpression("STAT +DE +SALARII"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina nr. %1").arg(p)));
    EXPECT_TRUE(t.contains("Scoala nr. 1"));
    EXPECT_EQ(t.contains(QStringLiteral("ÎNTOCMIT, Ana Pop")), p == 3);
    EXPECT_EQ(t.contains(QStringLiteral("CONTABIL ŞEF,")), p == 3);
    EXPECT_EQ(t.contains("DIRECTOR, Ion Popescu"), p == 3);
  }
  // Sums of rows 1-22 close page 1 and open page 2.
  const int64_t salariu = 100 * (22 * 1000 + 21 * 22 / 2);
  const QString s = QString::number(salariu / 100) + ",00";
  EXPECT_TRUE(Text(Prn(1, 3)).contains(s)) << s.toStdString();
  EXPECT_TRUE(Text(Prn(2, 3)).contains(s));
  EXPECT_TRUE(Text(Prn(1, 3)).contains("REPORT"));
  EXPECT_TRUE(Text(Prn(1, 3)).contains("Angajat 22"));
  EXPECT_FALSE(Text(Prn(1, 3)).contains("Angajat 23"));
  // The files are whole: no temporary one is left behind.
  EXPECT_EQ(QDir(root.Native("C:\\Tiparire")).entryList(QDir::Files).size(), 3);
}

TEST_F(TiparirePdf, AnUntickedPageIsSkippedAndPage3StillCarriesItsSum) {
  ScrieGeneral("Laser", "1");
  ScrieQuendel("TipDocument", "2");
  CuPrefix();
  testsupport::ScopedEnv pagini("QUENDEL_PAGINI", "1,3");
  Tipareste(45);
  EXPECT_TRUE(QFileInfo::exists(Prn(1, 3)));
  EXPECT_FALSE(QFileInfo::exists(Prn(2, 3)));
  ASSERT_TRUE(QFileInfo::exists(Prn(3, 3)));
  // Rows 1-43: the opening REPORT of page 3.
  const int64_t salariu = 100 * (43 * 1000 + 42 * 43 / 2);
  EXPECT_TRUE(Text(Prn(3, 3)).contains(QString::number(salariu / 100) + ",00"));
  const int64_t rest = 43 * 900 + 42 * 43 / 2;
  EXPECT_TRUE(Text(Prn(3, 3)).contains(QStringLiteral("%1.%2").arg(rest / 1000).arg(rest % 1000, 3, 10, QChar('0'))));
}

TEST_F(TiparirePdf, RenuntPrintsNothing) {
  CuPrefix();
  testsupport::ScopedEnv pagini("QUENDEL_PAGINI", "0");
  Tipareste(45);
  EXPECT_FALSE(QDir(root.Native("C:\\Tiparire")).exists() &&
               !QDir(root.Native("C:\\Tiparire")).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(QDir(dosar).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(TiparirePdf, TheDefaultSettingsPrintAWidePageOnA4SheetsCutAtColumnEdges) {
  // The stored settings name continuous paper; the PDF printer is an A4 page
  // printer all the same. Without a prefix the chosen pages are one new PDF
  // named after the document, and a message names it.
  for (int k = 0; k < 40; ++k) coloane.push_back({"Coloana suplimentara " + std::to_string(k) + "||", 0});
  testing::internal::CaptureStderr();
  Tipareste(10, {2, 6});
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  const QStringList fisiere = QDir(dosar).entryList({"Statul de plata_*.pdf"}, QDir::Files);
  ASSERT_EQ(fisiere.size(), 1);
  const QString f = QDir(dosar).filePath(fisiere[0]);
  EXPECT_TRUE(err.contains(QStringLiteral("MSG|Tipărire|Documentul a fost salvat ca PDF: ") + f + "\n"))
      << err.toStdString();
  const int pagini = Info(f, "Pages").toInt();
  EXPECT_GE(pagini, 2);
  const QString dimensiuni = Ruleaza("pdfinfo", {"-f", "1", "-l", QString::number(pagini), f});
  EXPECT_EQ(dimensiuni.count(QRegularExpression("Page +\\d+ size: +842 x 595 pts \\(A4\\)")), pagini)
      << dimensiuni.toStdString();
  // No sheet is left blank (a last band holding only the right margin).
  for (int p = 1; p <= pagini; ++p)
    EXPECT_FALSE(Ruleaza("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), f, "-"}).trimmed().isEmpty())
        << p;
  // The title stands whole over the first sheet; each signature block whole
  // on the sheet of its place, the preparer's at the table's right end.
  const QString prima = Ruleaza("pdftotext", {"-layout", "-f", "1", "-l", "1", f, "-"});
  EXPECT_TRUE(prima.contains(QRegularExpression("STAT +DE +SALARII"))) << prima.toStdString();
  EXPECT_TRUE(prima.contains(QRegularExpression("pe luna Octombrie anul 2008")));
  EXPECT_TRUE(prima.contains("Scoala nr. 1"));
  const QString ultima =
      Ruleaza("pdftotext", {"-layout", "-f", QString::number(pagini), "-l", QString::number(pagini), f, "-"});
  EXPECT_TRUE(prima.contains("DIRECTOR, Ion Popescu")) << prima.toStdString();
  EXPECT_TRUE(ultima.contains(QStringLiteral("ÎNTOCMIT, Ana Pop"))) << ultima.toStdString();
  EXPECT_TRUE(ultima.contains("Pagina nr. 1"));
  // No column is cut at a sheet's edge: every header comes through whole and
  // every word lies inside its sheet.
  QString tot = Text(f);
  tot.remove(QRegularExpression("\\s+"));
  for (const TDefinitieColoana& c : coloane) {
    QString antet = platform::FromAnsi(ParteaScurta(c.Text)).remove('*');
    antet.remove(QRegularExpression("\\s+"));
    EXPECT_TRUE(tot.contains(antet)) << antet.toStdString();
  }
  const QString cutii = Ruleaza("pdftotext", {"-bbox", f, "-"});
  const QRegularExpression cuvant(
      "xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)");
  for (auto it = cuvant.globalMatch(cutii); it.hasNext();) {
    const auto m = it.next();
    EXPECT_TRUE(m.captured(1).toDouble() >= -0.5 && m.captured(3).toDouble() <= 842.5 &&
                m.captured(2).toDouble() >= -0.5 && m.captured(4).toDouble() <= 595.8)
        << m.captured(5).toStdString();
  }
}

}  // namespace

namespace {

TEST_F(TiparirePdf, WithoutAFolderTheJobGoesToTheTemporaryFolder) {
  if (!platform::InstalledPrinters().isEmpty()) GTEST_SKIP() << "a system printer would print";
  testsupport::ScopedEnv faraDosar("QUENDEL_PDF", "");
  Tipareste(5);
  const QString f = root.Native(platform::TemporaryFolder() + "Statul de plata_1.pdf");
  ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  EXPECT_GE(Info(f, "Pages").toInt(), 1);
  EXPECT_TRUE(FisierePdfScrise().back() == f);
}

}  // namespace
