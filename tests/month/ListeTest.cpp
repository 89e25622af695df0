// The signature list (rows, running totals across pages and after preparing
// twice, remembered parameters) and the nominal list (order, contract texts,
// the saved report file printed by range, order and parity).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "calculation/EvaluareStat.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "foundation/forms/ReportPreview.h"
#include "month/ListaNominala.h"
#include "month/ListaSemnaturi.h"
#include "month/TiparireRaport.h"
#include "platform/Paths.h"
#include "printing/DeviceContext.h"
#include "shell/RegistryClass.h"
#include "tests/month/DocumenteTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace month {
namespace {

// Builds n rows numbered from 1, each with the same amount as a number and as text. After k rows
// the running total must then be k times suma, so a page footer can be checked without knowing how
// many rows fit on a page.
std::vector<TRandSemnaturi> Randuri(int n, int32_t suma) {
  std::vector<TRandSemnaturi> r;
  for (int i = 1; i <= n; ++i)
    r.push_back({QString::number(i), QStringLiteral("Angajat %1").arg(i),
                 platform::FromAnsi(calculation::ValoareInText(0, suma)), suma});
  return r;
}

// Pregateste lays out the rows and fills both Pagini() and Total(). p1 is a copy of the page table
// from the first run, so the final loop really compares two layouts and not one with itself.
TEST(ListaSemnaturi, FootersCarryTheRunningTotalAndPreparingAgainStartsAfresh) {
  TForm41 f;
  f.Date = Randuri(100, 1500);
  const platform::Report r1 = f.Pregateste();
  const std::vector<TPaginaSemnaturi> p1 = f.Pagini();
  // Three pages give at least one that is neither first nor last, so the total is seen carried
  // through a middle page.
  ASSERT_GE(p1.size(), 3u);
  EXPECT_EQ(r1.PageCount(), int(p1.size()));
  int randuri = 0;
  for (const TPaginaSemnaturi& p : p1) {
    // Prima is the zero-based index of the page's first row: it must equal the rows counted so
    // far, so pages neither skip nor repeat a row. If the first page held 40 rows, the second
    // would start at 40 and the first footer would read 60000.
    EXPECT_EQ(p.Prima, randuri);
    randuri += p.Numar;
    // The footer of the second page shows the rows of the first two pages.
    EXPECT_EQ(p.TotalSubsol, int64_t(randuri) * 1500);
  }
  EXPECT_EQ(randuri, 100);
  EXPECT_TRUE(p1.back().Sumar);
  // 100 rows of 1500 make 150000. If the second Pregateste added to the old sum, the next check
  // would read 300000.
  EXPECT_EQ(f.Total(), 150000);
  f.Pregateste();
  EXPECT_EQ(f.Total(), 150000);
  ASSERT_EQ(f.Pagini().size(), p1.size());
  for (size_t i = 0; i < p1.size(); ++i) EXPECT_EQ(f.Pagini()[i].TotalSubsol, p1[i].TotalSubsol);
}

// Printed, every page but the last carries its running total over to the
// next ("De reportat"), and the last closes on the general total.
TEST(ListaSemnaturi, EveryPageButTheLastCarriesItsTotalOver) {
  testsupport::TempRoot root;
  // The folder is declared before the variable that points to it because its path is needed there,
  // and so it is also destroyed after it.
  QTemporaryDir dosar;
  testsupport::ScopedEnv pdf{"QUENDEL_PDF", dosar.path().toLocal8Bit()};
  TForm41 f;
  f.Date = Randuri(100, 1500);
  const platform::Report r = f.Pregateste();
  // Pages are handed to the printing function by zero-based index, whereas the page lists of
  // PaginiDeTiparit and TQForm1 count from 1.
  std::vector<int> pagini;
  for (int i = 0; i < r.PageCount(); ++i) pagini.push_back(i);
  TiparestePaginiRaport(r, pagini, QStringLiteral("Lista de semnaturi"));
  const QStringList fisiere = QDir(dosar.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(fisiere.size(), 1);
  const QString text = test::TextPdf(QDir(dosar.path()).filePath(fisiere[0]));
  // A form feed separates the pages in the extracted text. The empty piece after a closing one is
  // dropped; a page without text would be dropped as well, and the size check below would then
  // fail.
  const QStringList pe = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pe.size(), r.PageCount());
  // The search is case-sensitive, so "Report" with a capital does not match the expected "De
  // reportat".
  EXPECT_FALSE(text.contains(QStringLiteral("Report"))) << text.toStdString();
  for (int i = 0; i < r.PageCount(); ++i) {
    SCOPED_TRACE(i);
    const QString reportat = QStringLiteral("De reportat: ") +
                             platform::FromAnsi(calculation::ValoareInText(0, f.Pagini()[size_t(i)].TotalSubsol));
    // Comparing contains() with a bool checks both directions: the carried total must be on each
    // page before the last and absent from the last, where "TOTAL GENERAL" takes its place.
    const bool ultima = i + 1 == r.PageCount();
    EXPECT_EQ(pe[i].contains(reportat), !ultima) << pe[i].toStdString();
    EXPECT_EQ(pe[i].contains(QStringLiteral("TOTAL GENERAL")), ultima);
    EXPECT_TRUE(pe[i].contains(QStringLiteral("Pagina %1").arg(i + 1)));
  }
}

// With no rows there is still one page, with a footer of 0, so code that reads the first page
// finds one.
TEST(ListaSemnaturi, NoRowsGiveOnePageAndATotalOfZero) {
  TForm41 f;
  const platform::Report r = f.Pregateste();
  EXPECT_EQ(r.PageCount(), 1);
  ASSERT_EQ(f.Pagini().size(), 1u);
  EXPECT_EQ(f.Pagini()[0].Numar, 0);
  EXPECT_EQ(f.Pagini()[0].TotalSubsol, 0);
  EXPECT_EQ(f.Total(), 0);
}

// The first block stores by OK and the second changes a field and cancels. Each has its own
// dialog, destroyed at the end of its block, so the texts the second one shows can only come from
// the stored parameters.
TEST(ListaSemnaturi, TheParametersAreRememberedOnOkOnly) {
  testsupport::TempRoot root;
  {
    TParametriRaportListaSemnaturi p;
    for (int i = 0; i < 7; ++i) p.Edit[size_t(i)]->setText(QStringLiteral("Text %1").arg(i + 1));
    // open() returns at once, so the test can go on to click the button; exec() would block here.
    p.open();
    QTest::mouseClick(p.ButonOk, Qt::LeftButton);
    EXPECT_EQ(p.result(), 1);
  }
  {
    TParametriRaportListaSemnaturi p;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.Edit[size_t(i)]->text(), QStringLiteral("Text %1").arg(i + 1));
    p.Edit[0]->setText(QStringLiteral("Schimbat"));
    p.open();
    QTest::mouseClick(p.ButonRenunt, Qt::LeftButton);
    // Cancel gives 2, not Qt's own Rejected, which is 0. Code that tests the result must compare
    // with these values.
    EXPECT_EQ(p.result(), 2);
  }
  // Read straight from the store: "Text 1" and not "Schimbat" shows that the cancelled edit was
  // not written. Edit[0] of the dialog corresponds to Edit1 here, Edit[6] to Edit7.
  auto s = shell::TKytRegistryClass::Create<shell::TMemParametriRaportListaSemnaturi>();
  EXPECT_EQ(s->Edit1, QStringLiteral("Text 1"));
  EXPECT_EQ(s->Edit7, QStringLiteral("Text 7"));
}

class ListeScoala : public test::DocumenteScoala {
 protected:
  // The windows reached through Form41() and Form42() outlive the command that made them, so they
  // are released first, while what the base fixture set up still exists.
  void TearDown() override {
    ElibereazaListaDeSemnaturi();
    DocumenteScoala::TearDown();
  }
};

TEST_F(ListeScoala, SignatureListOfTheCashPaidWithTheirRestToPay) {
  {
    // The values travel to the command through the store, not through this object, which is gone
    // when the block ends. Edit1 comes back as Antet[0] and Edit7 as Antet[6].
    auto s = shell::TKytRegistryClass::Create<shell::TMemParametriRaportListaSemnaturi>();
    s->Edit1 = QStringLiteral("Scoala Demo");
    s->Edit2 = QStringLiteral("Director");
    s->Edit3 = QStringLiteral("Maria Ionescu");
    s->Edit6 = QStringLiteral("Casier");
    s->Edit7 = QStringLiteral("Ion Casandra");
  }
  // The statement as loaded, its columns not yet rebuilt: the list must
  // give the amounts of the statement's own columns all the same.
  test::Stderr err;
  ASSERT_TRUE(RuleazaComandaLunii(ComandaListaSemnaturi, {}));
  EXPECT_EQ(err.Linii(),
            (QStringList{QStringLiteral("WIN|Lista semnaturi"), QStringLiteral("WIN|Lista de semnaturi")}));

  // Evaluated only after the command has run, so the command cannot lean on anything this call
  // prepares. The expected rows are worked out from this result, independently of the list.
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(*stat, 0);
  // The column is found by its group number, since its position can change. If it is absent, rest
  // stops at the size and the assertion ends the test before any indexing.
  size_t rest = 0;
  while (rest < e.Coloane.size() && e.Coloane[rest].Grupa != 1550) ++rest;
  ASSERT_LT(rest, e.Coloane.size());
  std::vector<std::pair<QString, int64_t>> asteptat;
  // Expected are the employees without a personal account whose amount is not zero. One index i
  // serves the employee list, the names and the values, so all three must be in the same order.
  for (int i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i)
    if (!stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetAreContPersonal1() && e.Valori[size_t(i)][rest] != 0)
      asteptat.push_back({platform::FromAnsi(e.Angajati[size_t(i)]), e.Valori[size_t(i)][rest]});
  // Without at least one expected row the comparisons below would pass without checking anything.
  ASSERT_FALSE(asteptat.empty());
  ASSERT_TRUE(Form41());
  ASSERT_TRUE(Form42());
  const TForm41& f = *Form41();
  EXPECT_EQ(f.Antet[0], QStringLiteral("Scoala Demo"));
  EXPECT_EQ(f.Antet[6], QStringLiteral("Ion Casandra"));
  ASSERT_EQ(f.Date.size(), asteptat.size());
  int64_t total = 0;
  for (size_t k = 0; k < f.Date.size(); ++k) {
    // The number counts the listed rows, not the employees: if the second employee is left out,
    // the third gets number 2.
    EXPECT_EQ(f.Date[k].nr, QString::number(k + 1));
    EXPECT_EQ(f.Date[k].nume, asteptat[k].first);
    EXPECT_EQ(f.Date[k].suma_nr, asteptat[k].second);
    EXPECT_EQ(f.Date[k].suma, platform::FromAnsi(calculation::ValoareInText(0, asteptat[k].second)));
    total += asteptat[k].second;
  }
  EXPECT_EQ(f.Total(), total);
  EXPECT_EQ(Form42()->Preview->PageNumber(), 1);

  // "TIPARESTE" prints the report again.
  QTest::mouseClick(Form42()->BitBtn3, Qt::LeftButton);
  const QStringList pdf = Pdfuri();
  ASSERT_EQ(pdf.size(), 1);
  const QString text = test::TextPdf(pdf[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("Lista de semnaturi")));
  EXPECT_TRUE(text.contains(QStringLiteral("pentru luna ")));
  EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GENERAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("Ion Casandra")));
  // One page: no total carried to a next page, the general total closes it.
  EXPECT_FALSE(text.contains(QStringLiteral("Report"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("De reportat"))) << text.toStdString();
  // The amount is escaped because its text may hold characters with a meaning in a pattern, such
  // as a dot. The \s+ allows for whatever spacing the extraction puts between the two columns.
  EXPECT_TRUE(text.contains(
      QRegularExpression(QStringLiteral("TOTAL GENERAL\\s+") +
                         QRegularExpression::escape(platform::FromAnsi(calculation::ValoareInText(0, total))))))
      << text.toStdString();
  for (const auto& [nume, suma] : asteptat) EXPECT_TRUE(text.contains(nume)) << nume.toStdString();
  // Printing must leave the total as it was; laying the rows out again without a reset would have
  // doubled it.
  EXPECT_EQ(f.Total(), total);
  test::PaginaPng(pdf[0], QStringLiteral("lista_semnaturi"));
}

TEST(ListaNominala, SortedByNameStableAndNumberedWithTheContractKind) {
  // The two rows named "Barbu Ion" differ in CNP, which shows that equal names keep their input
  // order. The flags show the contract text: the first or the third gives "Contract de munca", the
  // first also when the second is set, the second alone gives "Conventie civila", and none leaves
  // it empty.
  const std::vector<TAngajatNominal> a = {
      {"Barbu Ion", "1700101000001", false, false, true},
      {"Anghel Dan", "1700101000002", true, true, false},
      {"Barbu Ion", "1700101000003", false, true, false},
      {"Albu Ana", "2700101000004", false, false, false},
  };
  // Numbers are given after sorting: "Albu Ana" comes last in the input and gets number 1.
  const std::vector<TRandNominal> r = RanduriNominale(a);
  ASSERT_EQ(r.size(), 4u);
  const TRandNominal asteptat[] = {
      {QStringLiteral("Albu Ana"), QStringLiteral("2700101000004"), QString(), QStringLiteral("1")},
      {QStringLiteral("Anghel Dan"), QStringLiteral("1700101000002"), QStringLiteral("Contract de munca"),
       QStringLiteral("2")},
      {QStringLiteral("Barbu Ion"), QStringLiteral("1700101000001"), QStringLiteral("Contract de munca"),
       QStringLiteral("3")},
      {QStringLiteral("Barbu Ion"), QStringLiteral("1700101000003"), QStringLiteral("Conventie civila"),
       QStringLiteral("4")},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r[i].NUME, asteptat[i].NUME) << i;
    EXPECT_EQ(r[i].CNP, asteptat[i].CNP) << i;
    EXPECT_EQ(r[i].MOD_INCADRARE, asteptat[i].MOD_INCADRARE) << i;
    EXPECT_EQ(r[i].NR, asteptat[i].NR) << i;
  }
}

TEST(PaginiDeTiparit, RangeOrderParityAndTicks) {
  // N1 and N2 are the first and last page, both included and counted from 1. Paritate is 0 for all
  // pages, 1 for even and 2 for odd. Bifate holds the tick of page k at index k - 1.
  struct Caz {
    int Numar, N1, N2;
    bool Invers;
    int Paritate;
    std::vector<bool> Bifate;
    std::vector<int> Asteptat;
  };
  // Parentheses give four ticked pages; in braces the two values would be taken as the elements
  // themselves.
  const std::vector<bool> toate(4, true);
  // Bounds outside the file are cut to it: 1 to 9999 of 4 pages is 1 to 4, the even ones are 2 and
  // 4, reversed 4, 2. In the fourth case page 2 is in range but not ticked, leaving 3, 4. A first
  // page after the last, 3 to 2, gives nothing.
  const Caz cazuri[] = {
      {4, 1, 9999, true, 1, {false, false, false, false}, {4, 2}},  // reverse ignores the ticks
      {3, 1, 99999, false, 0, {true, true, true}, {1, 2, 3}},
      {4, 0, 3, false, 2, toate, {1, 3}},
      {4, 2, 4, false, 0, {true, false, true, true}, {3, 4}},
      {4, 3, 2, false, 0, toate, {}},
      {4, 1, 4, true, 2, toate, {3, 1}},
  };
  for (const Caz& c : cazuri)
    EXPECT_EQ(PaginiDeTiparit(c.Numar, c.N1, c.N2, c.Invers, c.Paritate, c.Bifate), c.Asteptat)
        << c.Numar << " " << c.N1 << "-" << c.N2;
}

// Fixture for printing saved report files. Fisier writes a file whose pages carry their number and
// Tiparite reads those numbers back from the PDF, so the order on paper is checked, not just the
// returned list. Members are initialised in the order declared, so pdfTemp must stay above pdfEnv,
// which uses its path.
class QrpTest : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  QTemporaryDir pdfTemp;
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdfTemp.path().toLocal8Bit()};

  // A report file of n pages, each saying its number.
  QString Fisier(int n) {
    platform::Report r;
    for (int i = 1; i <= n; ++i) {
      QPainter& p = r.BeginPage();
      QFont f(QStringLiteral("Arial"));
      f.setPointSize(20);
      p.setFont(f);
      p.drawText(QRectF(100, 100, 2000, 200), QStringLiteral("Pagina de proba %1").arg(i));
      r.EndPage();
    }
    // The name depends only on n, so asking twice for the same count overwrites the file. The base
    // name also shows up in the PDF's name, "proba4_1.pdf" for four pages.
    const QString cale = QStringLiteral("C:\\Temp\\proba%1.qrp").arg(n);
    r.SaveToFile(cale);
    return cale;
  }
  // The page numbers in the order the printed PDF holds them.
  std::vector<int> Tiparite() {
    QDir d(pdfTemp.path());
    const QStringList f = d.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value; the next
    // line does the early return instead.
    EXPECT_EQ(f.size(), 1);
    if (f.size() != 1) return {};
    const QString text = test::TextPdf(d.filePath(f[0]), false);
    std::vector<int> r;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Pagina de proba (\\d+)")).globalMatch(text);
    while (it.hasNext()) r.push_back(it.next().captured(1).toInt());
    // The PDF is deleted once read, so the next print again finds a folder with exactly one.
    // Whatever else has to be checked on the PDF must come before this call.
    QFile::remove(d.filePath(f[0]));
    return r;
  }
};

TEST_F(QrpTest, ReverseEvenPagesAndALastPageBeyondTheFile) {
  {
    TQForm1 q;
    q.EditFisier->setText(Fisier(4));
    q.EditPanaLa->setText(QStringLiteral("9999"));
    q.OrdineInversa->setChecked(true);
    q.Pare->setChecked(true);
    EXPECT_EQ(q.Tipareste(), (std::vector<int>{4, 2}));
    // A portrait file prints on portrait paper, not stretched over a landscape sheet.
    const QString pdf =
        QDir(pdfTemp.path()).filePath(QDir(pdfTemp.path()).entryList({QStringLiteral("*.pdf")}).value(0));
    QProcess p;
    // Needs the external pdfinfo tool, and must run before Tiparite() removes the file.
    p.start(QStringLiteral("pdfinfo"), {pdf});
    testsupport::WaitForEnd(p);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // A saved report's PDF is named after the report file, without its folder.
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("proba4_1.pdf"));
    // A4 portrait is about 595.28 by 841.89 points, so the height may be shown as 841 or 842. A
    // landscape sheet would have the larger number first.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595[.\\d]* x 84[12]"))))
        << info.toStdString();
    EXPECT_EQ(Tiparite(), (std::vector<int>{4, 2}));
    // Once a file has been printed, its name and the browse button are locked. After a missing
    // file the name stays editable, as AMissingFileSaysSo checks.
    EXPECT_FALSE(q.EditFisier->isEnabled());
    EXPECT_FALSE(q.ButonBrowse->isEnabled());
  }
  {
    TQForm1 q;
    q.EditFisier->setText(Fisier(3));
    q.EditPanaLa->setText(QStringLiteral("99999"));
    // Only the last page is set here: the form's defaults start at page 1, in normal order, with
    // both parities.
    EXPECT_EQ(q.Tipareste(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Tiparite(), (std::vector<int>{1, 2, 3}));
  }
  {
    // The ticks of the page dialog count in normal order; cancelling prints nothing.
    testsupport::ScopedEnv pagini{"QUENDEL_PAGINI", "1,3"};
    TQForm1 q;
    q.EditFisier->setText(Fisier(4));
    q.EditPanaLa->setText(QStringLiteral("abc"));  // not a number: 0
    // A last page of 0 lies before the first page, so the range is empty whatever is ticked. The
    // same form then prints normally once the number is corrected.
    EXPECT_TRUE(q.Tipareste().empty());
    q.EditPanaLa->setText(QStringLiteral("4"));
    EXPECT_EQ(q.Tipareste(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Tiparite(), (std::vector<int>{1, 3}));
  }
  {
    testsupport::ScopedEnv pagini{"QUENDEL_PAGINI", "0"};
    TQForm1 q;
    q.EditFisier->setText(Fisier(2));
    q.EditPanaLa->setText(QStringLiteral("2"));
    EXPECT_TRUE(q.Tipareste().empty());
    // The folder can be checked for no PDF at all because each earlier block had its own deleted
    // by Tiparite().
    EXPECT_TRUE(QDir(pdfTemp.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
  }
}

TEST_F(QrpTest, AMissingFileSaysSo) {
  test::Stderr err;
  TQForm1 q;
  q.EditFisier->setText(QStringLiteral("C:\\Temp\\nu exista.qrp"));
  EXPECT_TRUE(q.Tipareste().empty());
  q.Previzualizare();
  // Printing and previewing each report the missing file once, hence the same line twice.
  EXPECT_EQ(err.Linii(), (QStringList{QStringLiteral("MSG|Quendel|QRP-ul nu exista!"),
                                      QStringLiteral("MSG|Quendel|QRP-ul nu exista!")}));
  EXPECT_TRUE(q.EditFisier->isEnabled());
}

TEST_F(ListeScoala, NominalListOfTheDemoSchoolPrintsThroughASavedReportFile) {
  TListaCNP raport;
  raport.Umple();
  const int n = stat->ListaAngajati().NumarAngajati();
  ASSERT_EQ(int(raport.Date.size()), n);
  // Neighbours are compared by the locale's order, as a plain comparison would misplace Romanian
  // letters; equal names are allowed.
  for (size_t i = 1; i < raport.Date.size(); ++i)
    EXPECT_LE(QString::localeAwareCompare(raport.Date[i - 1].NUME, raport.Date[i].NUME), 0) << i;
  EXPECT_EQ(raport.Secretar, QStringLiteral("Ec. Ana Popa"));
  EXPECT_EQ(raport.Director, QStringLiteral("Prof. Maria Ionescu"));
  test::Stderr err;
  TListaNominalaView v;
  v.Arata(&raport);
  const QString fisier = v.Tipareste();
  // The path is made native first, because QFileInfo splits only at the host's separators. The QRP
  // prefix matters: the start-up cleanup recognises leftover report files by it.
  EXPECT_TRUE(QFileInfo(platform::NativePath(fisier)).fileName().startsWith(QLatin1String("QRP")));
  // Printed, the temporary report file is gone.
  EXPECT_FALSE(platform::FileExists(fisier));
  const QStringList pdf = Pdfuri();
  ASSERT_EQ(pdf.size(), 1);
  // Named after the document, not after the temporary report file.
  EXPECT_EQ(QFileInfo(pdf[0]).fileName(), QStringLiteral("Lista nominala_1.pdf"));
  EXPECT_EQ(err.Linii(), (QStringList{QStringLiteral("WIN|Tiparire Lista nominala"),
                                      QStringLiteral("MSG|Tipărire|Documentul a fost salvat ca PDF: ") + pdf[0]}));
  const QString text = test::TextPdf(pdf[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("TABEL NOMINAL CU ANGAJAŢII UNITĂŢII")));
  EXPECT_TRUE(text.contains(QStringLiteral("Numele şi prenumele")));
  EXPECT_TRUE(text.contains(QStringLiteral("Modul de încadrare")));
  EXPECT_TRUE(text.contains(QStringLiteral("Scoala Generala nr. 1 Demo")));
  for (const TRandNominal& r : raport.Date) EXPECT_TRUE(text.contains(r.NUME)) << r.NUME.toStdString();
  test::PaginaPng(pdf[0], QStringLiteral("lista_nominala"));
}

// The names to delete start with QRP and end in .TMP, in either case of letters and with or
// without digits between. Each kept name breaks one condition: another extension, or a letter
// before the prefix.
TEST(TemporareQRP, TheStartUpDeletesEveryReportTemporaryAndNothingElse) {
  testsupport::TempRoot root;
  const QStringList sterse = {"QRP1A2.TMP", "qrp77.tmp", "QRPX.TMP"}, pastrate = {"QRP.TXT", "XQRP1.TMP", "raport.qrp"};
  for (const QString& n : sterse + pastrate) root.WriteFile(QStringLiteral("C:\\Temp\\") + n, "x");
  // A read-only temporary goes as well.
  QFile::setPermissions(root.Native(QStringLiteral("C:\\Temp\\QRPX.TMP")), QFile::ReadOwner);
  StergeTemporareQRP();
  for (const QString& n : sterse)
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Temp\\") + n)) << n.toStdString();
  for (const QString& n : pastrate)
    EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Temp\\") + n)) << n.toStdString();
}

// The command only opens the preview; no PDF appears until printing is asked for from there.
TEST_F(ListeScoala, NominalListCommandShowsThePreview) {
  test::Stderr err;
  ASSERT_TRUE(RuleazaComandaLunii(ComandaListaNominala, {}));
  EXPECT_EQ(err.Linii(), QStringList{QStringLiteral("WIN|Lista nominala cu angajatii unitatii")});
  EXPECT_TRUE(Pdfuri().isEmpty());
}

}  // namespace
}  // namespace month
