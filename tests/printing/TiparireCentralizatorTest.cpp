// The summaries on paper: the extended one through the grid document printer
// (drawn calls and a real PDF), the compact window "Listare centralizator"
// filled, looked at and printed on A4 portrait pages, the 60-row limit, the
// entry of the current month's "CENTRALIZATOR" and the PDF command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <optional>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/report/Report.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/Form21.h"
#include "printing/IdentitateUnitate.h"
#include "tests/printing/PrintingTestSupport.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace printing {
namespace {

using platform::FromAnsi;

// Gathers free and clipped text alike, so a test need not know how a cell was drawn. Order and
// repeats are kept, because several tests count how often a caption was printed.
QStringList Texte(const printingtest::ImprimantaDeTest& p) {
  QStringList t;
  for (const auto& a : *p.jurnal)
    if (a.Fel == TApelDesenat::TextLiber || a.Fel == TApelDesenat::TextDecupat) t << FromAnsi(a.Text);
  return t;
}

// A grid of n statement rows (plus the header row) and the given groups.
std::vector<std::vector<AnsiString>> Grila(int n, int grupe, const AnsiString& nume = "Coloana ") {
  // One row more than n for the headings, and two columns more than the groups: names in column 0,
  // TOTAL in the last one.
  std::vector<std::vector<AnsiString>> g(static_cast<size_t>(n + 1),
                                         std::vector<AnsiString>(static_cast<size_t>(grupe + 2)));
  for (int c = 1; c <= grupe; ++c) g[0][static_cast<size_t>(c)] = "Grupa " + std::to_string(c);
  g[0].back() = "TOTAL";
  for (int r = 1; r <= n; ++r) {
    g[static_cast<size_t>(r)][0] = nume + std::to_string(r);
    // Each value tells its place, row * 100 + column: with 3 groups the TOTAL of row 59 is 59 *
    // 100 + 4 = 5904, which a test below looks for.
    for (int c = 1; c <= grupe + 1; ++c)
      g[static_cast<size_t>(r)][static_cast<size_t>(c)] = std::to_string(r * 100 + c);
  }
  return g;
}

// Needs the pdftotext tool on the path; the final "-" sends the text to standard output. If the
// tool cannot run, the text comes back empty and the callers' searches fail.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  testsupport::WaitForEnd(p);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Loads the school's statement and registers its identity before each test. stat points to a
// statement the fixture does not own; tests change it through this pointer to provoke failures,
// and TearDown releases the statements together with the identity callback.
class TiparireCentralizator : public ::testing::Test {
 protected:
  void SetUp() override {
    stat = &test::IncarcaScoala();
    InregistreazaIdentitateUnitate([] {
      TIdentitateUnitate id;
      id.DenumireUnitate = platform::Utf8ToAnsi("Şcoala Gimnazială nr. 1");
      id.AdresaUnitate = "Str. Tudor Vladimirescu 10";
      id.DirectorUnitate = "Ionel Mocanu";
      id.IntocmitDe = "Elena Radu";
      id.TitluConducator = "Director";
      return id;
    });
  }
  void TearDown() override {
    InregistreazaIdentitateUnitate(nullptr);
    calculation::ElibereazaStatele();
  }
  testsupport::TempRoot root;
  calculation::TImageColection* stat = nullptr;
};

TEST_F(TiparireCentralizator, ExtendedSummaryPrintsThroughTheGridPrinter) {
  printingtest::ImprimantaDeTest imprimanta;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  TiparesteCentralizatorSalarii();
  const QStringList t = Texte(imprimanta);
  for (const char* asteptat : {"CENTRALIZATOR  SALARII", "pe luna Octombrie anul 2008", "Şcoala Gimnazială nr. 1",
                               "Total profesori", "Total muncitori", "TOTAL GENERAL", "RETRIBUŢIA  LUNARĂ",
                               "Alte sume cuvenite", "DIRECTOR, Ionel Mocanu", "ÎNTOCMIT, Elena Radu"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(asteptat))) << asteptat;
  EXPECT_FALSE(imprimanta.Apeluri(TApelDesenat::InceputDocument).empty());
}

TEST_F(TiparireCentralizator, ExtendedSummaryFailuresAreShownAndNothingPrints) {
  // Each case pairs a step that spoils the loaded statement with the last message the user must
  // then see.
  struct Caz {
    const char* nume;
    std::function<void()> pregatire;
    QString mesaj;
  } cazuri[] = {
      {"a stopped split", [this] { stat->DateLunaCurenta().ListaSpeciala(5).SetValoare("Popescu", 10); },
       QStringLiteral("Abort la angajatul Popescu")},
      {"a month outside the year", [this] { stat->DateLunaCurenta().FLuna = 0; },
       QStringLiteral("Eroare clasa Exception cu mesajul \"Anula are numai 12 luni!\"")},
      {"the same position twice",
       [this] {
         // The two changes together make the employee hold one position twice, which the summary
         // refuses.
         data::TAngajat* a = stat->ListaAngajati().GetAngajat(test::kStefanescu);
         a->GetFunctiaNondidacticaSecundara()->Inregistrare()->SetNumeFunctie1("Invatator");
         a->Inregistrare()->SetIndexFunctie2Valid1(false);
       },
       QStringLiteral("Eroare clasa Exception cu mesajul \"Angajatul %1 figureaza cu incadrare \"dubla\" in aceeasi "
                      "functie!\"")
           .arg(QString::fromUtf8("Ştefănescu"))},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    // Loaded afresh for each case, since the case before has spoiled the statement. The lambdas
    // read stat through this when they run, so they change the new statement and not the old one.
    stat = &test::IncarcaScoala();
    c.pregatire();
    printingtest::ImprimantaDeTest imprimanta;
    test::Intrebari q;
    TiparesteCentralizatorSalarii();
    ASSERT_FALSE(q.lista.empty());
    EXPECT_EQ(q.lista.back().Lines.join(QLatin1Char('\n')), c.mesaj);
    // Not one drawing call is logged, so the failure comes before a document is begun.
    EXPECT_TRUE(imprimanta.jurnal->empty());
  }
}

TEST_F(TiparireCentralizator, CompactWindowShowsTheSummaryAndPrintsIt) {
  printingtest::ImprimantaDeTest imprimanta;
  TForm21 f;
  f.IncarcaCentralizatorul();
  ASSERT_FALSE(f.Esuat);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Listare centralizator"));
  QTableWidget* grila = f.findChild<QTableWidget*>(QStringLiteral("Centralizator"));
  QPushButton* buton = f.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  ASSERT_TRUE(grila && buton);
  EXPECT_EQ(buton->text(), QStringLiteral("TIPARESTE"));
  const TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
  // The window must show just what the builder returns, so its cells are compared with a second,
  // separate build.
  EXPECT_EQ(f.Celule(), r.Celule);
  // Column 0 holds the names and column 7 the TOTAL, which leaves six groups between them.
  ASSERT_EQ(grila->columnCount(), 8);
  EXPECT_EQ(grila->item(0, 7)->text(), QStringLiteral("TOTAL"));
  // Each column as wide as "ww" + its widest text + "ww".
  const QFontMetrics fm(grila->font());
  int lat = 0;
  // Starts at row 0, because the headings are ordinary cells of the grid and count towards the
  // width too.
  for (int rind = 0; rind < grila->rowCount(); ++rind)
    lat =
        std::max(lat, fm.horizontalAdvance(QStringLiteral("ww") + grila->item(rind, 0)->text() + QStringLiteral("ww")));
  EXPECT_EQ(grila->columnWidth(0), lat);
  f.resize(900, 620);
  f.show();
  // The picture is left in the temporary folder for a person to look at; nothing is asserted about
  // it.
  const QString png = QDir::tempPath() + QStringLiteral("/form21.png");
  f.grab().save(png);

  // The school's statement has more than 59 columns: they go on over a
  // second page, every column's name printed, with the headings again.
  test::Intrebari q;
  // The statement's columns are the rows of this grid. More than 60 rows means the headings and at
  // least 60 columns, one more than the 59 that fit on a page.
  ASSERT_GT(grila->rowCount(), 60);
  QTest::mouseClick(buton, Qt::LeftButton);
  EXPECT_TRUE(q.lista.empty());
  EXPECT_EQ(imprimanta.Apeluri(TApelDesenat::InceputDocument).size(), 1u);
  const auto paginiScoala = imprimanta.Apeluri(TApelDesenat::InceputPagina);
  ASSERT_GE(paginiScoala.size(), 2u);
  {
    const QStringList t = Texte(imprimanta);
    // Row 0 is skipped: it holds the headings, whose repetition is checked by counting TOTAL
    // below.
    for (int rind = 1; rind < grila->rowCount(); ++rind) EXPECT_TRUE(t.contains(grila->item(rind, 0)->text())) << rind;
    EXPECT_GE(t.count(QStringLiteral("TOTAL")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina 2")));
  }
  // The log grows with each print, so it is emptied to let the counts below see only the next job.
  imprimanta.jurnal->clear();

  // A table of 59 columns prints, on A4 portrait, as one job.
  f.Umple(Grila(59, 3));
  q.lista.clear();
  QTest::mouseClick(buton, Qt::LeftButton);
  EXPECT_TRUE(q.lista.empty());
  const auto joburi = imprimanta.Apeluri(TApelDesenat::InceputDocument);
  ASSERT_EQ(joburi.size(), 1u);
  EXPECT_EQ(joburi[0].Document, QStringLiteral("Centralizator salarii"));
  EXPECT_EQ(joburi[0].Fisier, "");
  ASSERT_FALSE(imprimanta.cereri.empty());
  EXPECT_EQ(imprimanta.cereri.back().Hartie, TDevMode::A4);
  // In the Windows printer settings orientation 1 is portrait.
  EXPECT_EQ(imprimanta.cereri.back().Orientare, 1);
  const QStringList t = Texte(imprimanta);
  for (const char* asteptat : {"Şcoala Gimnazială nr. 1", "Str. Tudor Vladimirescu 10", "Pagina 1",
                               "Centralizator salarii pe luna Octombrie anul 2008", "Coloana 59", "5904"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(asteptat))) << asteptat;

  // 60 columns: the sixtieth goes on a second page, under the headings.
  f.Umple(Grila(60, 3));
  imprimanta.jurnal->clear();
  QTest::mouseClick(buton, Qt::LeftButton);
  EXPECT_TRUE(q.lista.empty());
  // Page one takes 59 columns and page two the one left over. Each name is therefore printed once,
  // while TOTAL, being a heading, appears on both pages.
  EXPECT_EQ(imprimanta.Apeluri(TApelDesenat::InceputPagina).size(), 2u);
  const QStringList t60 = Texte(imprimanta);
  EXPECT_EQ(t60.count(QStringLiteral("Coloana 59")), 1);
  EXPECT_EQ(t60.count(QStringLiteral("Coloana 60")), 1);
  EXPECT_EQ(t60.count(QStringLiteral("TOTAL")), 2);
}

TEST_F(TiparireCentralizator, CompactSummaryWiderThanAPageContinuesOnTheNext) {
  printingtest::ImprimantaDeTest imprimanta;
  // Twenty groups of long captions cannot stand on one A4 portrait page.
  auto g = Grila(10, 20);
  // Stops before the last column, so that its caption stays "TOTAL" for the count at the end.
  for (size_t c = 1; c + 1 < g[0].size(); ++c) g[0][c] = "Grupa cu o denumire foarte lunga " + std::to_string(c);
  TiparesteCentralizatorRestrans(g);
  const auto pagini = imprimanta.Apeluri(TApelDesenat::InceputPagina);
  ASSERT_GE(pagini.size(), 2u);
  EXPECT_EQ(imprimanta.Apeluri(TApelDesenat::InceputDocument).size(), 1u);
  // Every page repeats column 0 and the headings; every group caption is
  // printed exactly once.
  const QStringList t = Texte(imprimanta);
  // Pages are split by groups here, not by rows: all ten rows stand on every page, so a row's name
  // is found as many times as there are pages.
  EXPECT_EQ(t.count(QStringLiteral("Coloana 10")), static_cast<int>(pagini.size()));
  EXPECT_EQ(t.count(QStringLiteral("Centralizator salarii pe luna Octombrie anul 2008")),
            static_cast<int>(pagini.size()));
  for (size_t p = 1; p <= pagini.size(); ++p) EXPECT_EQ(t.count(QStringLiteral("Pagina %1").arg(p)), 1);
  // The list compares whole strings, so the caption ending in "1" is not found again in those
  // ending in "10" or "11".
  for (size_t c = 1; c + 1 < g[0].size(); ++c) EXPECT_EQ(t.count(FromAnsi(g[0][c])), 1) << c;
  // The TOTAL column comes last and is not repeated, unlike column 0.
  EXPECT_EQ(t.count(QStringLiteral("TOTAL")), 1);
}

TEST_F(TiparireCentralizator, CompactColumnTooWideForThePagePrintsNothing) {
  printingtest::ImprimantaDeTest imprimanta;
  auto g = Grila(3, 1);
  // One cell of 400 wide letters makes its column broader than the page, and a column is not split
  // between pages.
  g[1][1] = AnsiString(400, 'W');
  // Caught by hand and not with EXPECT_THROW, because the text of the message is checked too;
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    TiparesteCentralizatorRestrans(g);
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("NU pot incadra documentul in pagina, paginile sunt prea inguste sau exista "
                                          "coloane mai late decat pagina"));
  }
  // The widths must be checked before the document is started, or an empty job would reach the
  // printer.
  EXPECT_TRUE(imprimanta.Apeluri(TApelDesenat::InceputDocument).empty());
}

TEST_F(TiparireCentralizator, TheCurrentMonthsEntryByFormat) {
  printingtest::ImprimantaDeTest imprimanta;
  {
    // Format 2 and above do nothing.
    test::Intrebari q;
    CentralizatorSalarii(2);
    EXPECT_TRUE(q.lista.empty());
    EXPECT_TRUE(imprimanta.jurnal->empty());
  }
  {
    // A compact summary that cannot be built only says so.
    stat->DateLunaCurenta().ListaSpeciala(5).SetValoare("Popescu", 10);
    test::Intrebari q;
    CentralizatorSalarii(0);
    ASSERT_FALSE(q.lista.empty());
    EXPECT_EQ(q.lista.back().Lines, QStringList{QStringLiteral("Nu pot genera centralizatorul ...")});
    // Takes the change back, since the calls below need a statement that can be summarised.
    stat->DateLunaCurenta().ListaSpeciala(5).SetValoare("Popescu", 0);
  }
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  // Headless the compact window closes at once; the extended summary prints.
  CentralizatorSalarii(0);
  // The log was not cleared since the start of the test, so this also shows that none of the
  // earlier calls printed.
  EXPECT_TRUE(imprimanta.jurnal->empty());
  CentralizatorSalarii(1);
  EXPECT_TRUE(Texte(imprimanta).contains(QStringLiteral("TOTAL GENERAL")));
}

// The compact summary of the school (its first 40 columns) on a PDF page.
TEST_F(TiparireCentralizator, CompactSummaryOnAPdfPage) {
  const QString dosar = root.Root() + QStringLiteral("/pdf");
  QDir().mkpath(dosar);
  testsupport::ScopedEnv pdf("QUENDEL_PDF", dosar.toLocal8Bit());
  // The list of written files may already hold entries from earlier prints in this process, so
  // only its growth by one is checked, and the new file is taken from its end.
  const size_t inainte = FisierePdfScrise().size();
  TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
  ASSERT_FALSE(r.Esuat);
  // The headings and 40 columns, under the limit of 59, so the table needs no second page for its
  // rows.
  r.Celule.resize(41);
  TiparesteCentralizatorRestrans(r.Celule);
  ASSERT_EQ(FisierePdfScrise().size(), inainte + 1);
  const QString text = PdfText(FisierePdfScrise().back());
  for (const char* asteptat :
       {"Şcoala Gimnazială nr. 1", "Pagina 1", "Centralizator salarii pe luna Octombrie anul 2008", "Profesori",
        "Invatatori", "Salar conform grilei", "6.795"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(asteptat))) << asteptat << "\n" << text.left(1500).toStdString();
}

// Every print of the summaries ends with a message naming the file it wrote,
// printed again and again, into the PDF folder or (without one) into the
// temporary folder: each file a name of its own after its document, so that
// the compact summary, the extended one and the statement are told apart.
TEST_F(TiparireCentralizator, EveryPrintsMessageNamesTheFileItWrote) {
  TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
  ASSERT_FALSE(r.Esuat);
  // The headings and 20 columns are enough here, where only the names of the files matter.
  r.Celule.resize(21);
  const QString dosar = root.Root() + QStringLiteral("/pdf");
  QDir().mkpath(dosar);
  for (const bool cuDosar : {false, true}) {
    SCOPED_TRACE(cuDosar);
    // Without a PDF folder a machine with a printer prints on paper.
    if (!cuDosar && !platform::InstalledPrinters().isEmpty()) continue;
    // Optional, so that the variable is set only in the round with a folder and is put back when
    // that round ends.
    std::optional<testsupport::ScopedEnv> pdf;
    if (cuDosar) pdf.emplace("QUENDEL_PDF", dosar.toLocal8Bit());
    testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
    // Headless, every message is a line on standard error.
    const auto tipareste = [&](const std::function<void()>& f) {
      // The capture surrounds just one print, so the returned list holds that print's messages and
      // no others.
      testing::internal::CaptureStderr();
      f();
      const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
      QStringList mesaje;
      // Keeps only the message lines and cuts their first two fields: "MSG|a|text" gives "text",
      // and a '|' inside the text is kept.
      for (const QString& l : err.split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("MSG|"))) mesaje << l.section(QLatin1Char('|'), 2);
      return mesaje;
    };
    const auto nume = [&](const QString& fisier) {
      return cuDosar ? QDir(dosar).filePath(fisier) : QStringLiteral("C:\\Temp\\") + fisier;
    };
    // The PDF folder is a real path that Qt can open, while "C:\\Temp\\" is a program path that
    // has to be looked up through the platform layer.
    const auto exista = [&](const QString& f) {
      return cuDosar ? QFile::exists(f) : platform::FileExists(f);
    };
    // The second round must write "_2" files beside the "_1" ones. The two summaries are printed
    // in turn, yet each counts its own files, because the number follows the document's name.
    for (int n = 1; n <= 2; ++n) {
      const QString compact = nume(QStringLiteral("Centralizator salarii_%1.pdf").arg(n));
      // Comparing the whole list demands exactly one message per print, besides the right file
      // name.
      EXPECT_EQ(tipareste([&] {
                  TForm21 f;
                  f.IncarcaCentralizatorul();
                  f.Tipareste();
                }),
                QStringList{QStringLiteral("Documentul a fost salvat ca PDF: ") + compact});
      EXPECT_TRUE(exista(compact)) << compact.toStdString();
      const QString extins = nume(QStringLiteral("Centralizator salarii extins_%1.pdf").arg(n));
      // The name has "extins" in it, so this file cannot be taken for the compact summary's with
      // the same number.
      EXPECT_EQ(tipareste([] { TiparesteCentralizatorSalarii(); }),
                QStringList{QStringLiteral("Documentul a fost salvat ca PDF: ") + extins});
      EXPECT_TRUE(exista(extins)) << extins.toStdString();
    }
  }
}

// The command prints a data folder's extended summary to PDF.
TEST(ComandaCentralizator, PrintsTheExtendedSummaryToPdf) {
  testsupport::TempRoot root;
  tools::ScrieInstitutiaDemo("C:\\Demo\\");
  const QString pdf = root.Root() + QStringLiteral("/pdf");
  QDir().mkpath(pdf);
  // A4 landscape page printer: one PDF page per band.
  printingtest::ScrieGeneral(QStringLiteral("Laser"), QStringLiteral("1"));
  QProcess p;
  // The folder is set in a copy of the environment that only the child process gets; the test's
  // own stays as it was.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUENDEL_PDF"), pdf);
  p.setProcessEnvironment(env);
  p.start(QString::fromUtf8(QUENDEL_ZEV_CENTRALIZATOR), {QStringLiteral("C:\\Demo\\"), QStringLiteral("1"),
                                                      QStringLiteral("--unitate"), QStringLiteral("Şcoala Demo")});
  ASSERT_TRUE(testsupport::WaitForEnd(p));
  const QString iesire = QString::fromUtf8(p.readAllStandardOutput());
  const QString erori = QString::fromUtf8(p.readAllStandardError());
  ASSERT_EQ(p.exitCode(), 0) << erori.toStdString();
  // Standard error carries the windows the command opened, and standard output the paths of the
  // files, one on each line.
  EXPECT_TRUE(erori.contains(QStringLiteral("WIN|Tiparire state de plata")));
  // Without skipping empty parts the final line end would count as a second, empty file name.
  const QStringList fisiere = iesire.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(fisiere.size(), 1);
  const QString text = PdfText(fisiere[0]);
  // The two words of the title are looked for separately, because the text taken from a PDF need
  // not keep the spacing between them.
  for (const char* asteptat :
       {"CENTRALIZATOR", "SALARII", "Şcoala Demo", "Total didactic", "TOTAL GENERAL", "Profesor"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(asteptat))) << asteptat << "\n" << text.left(2000).toStdString();
}

}  // namespace
}  // namespace printing
