// The 13th-salary window: the grid and its total rows, typed months, the
// take-over wizard on archive tables of the demo school, the transfer into
// the statement with the persons who left, and the printed statement.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "foundation/controls/KYTEdit.h"
#include "month/Salariul13.h"
#include "month/Salariul13Transfer.h"
#include "platform/Paradox.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/Capturi.h"
#include "tests/support/ChildProcess.h"
#include "tools/selbrin/SchemaArhiva.h"

using namespace month;

namespace {

// The members are built in this order and destroyed in reverse: the environment is set before
// SetUp loads the school, and pdf must stand above pdfEnv, whose value is taken from its path.
// With both variables set, the print tests look for their files in that temporary folder.
struct S13 : ::testing::Test {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  QTemporaryDir pdf;
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdf.path().toLocal8Bit()};
  // Not owned: it points at the school loaded by SetUp and must not be used after TearDown
  // releases it.
  calculation::TImageColection* stat = nullptr;
  void SetUp() override { stat = &test::IncarcaScoala(); }
  void TearDown() override { test::ElibereazaScoala(); }

  data::TAngajat* Angajat(int i) { return stat->ListaAngajati().GetAngajat(i); }
  data::AnsiString Cnp(int i) { return Angajat(i)->Inregistrare()->GetCodNumericPersonal1(); }
  // Evaluates a variable of the catalogue for one employee. The context needs the employee, his
  // flag for differences and his own list of overrides, which is how a test reads an amount the
  // transfer set for a single person.
  int64_t Valoare(const char* variabila, data::TAngajat* a) {
    calculation::TContext X;
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    return stat->Catalog.Cere(variabila)->GetValoare(&X);
  }
  // Puts one person in the group with this key; the group comes into being on first use. All
  // twelve months hold the same amount, so the 13th salary, the average of the year, equals lunar
  // and the year's total is 12 times it. The group takes the record over, and the pointer returned
  // is only for reading and changing it.
  data::TInregistrare13* Adauga(int32_t cheie, const data::AnsiString& nume, const data::AnsiString& cnp,
                                int64_t lunar) {
    auto r = std::make_unique<data::TInregistrare13>();
    r->Nume = nume;
    r->CNP = cnp;
    r->Functia = "Profesor";
    for (int m = 1; m <= 12; ++m) r->SeteazaLuna(m, lunar);
    return stat->Configurare()->Stat13().GrupaCuCheia(cheie)->Add(std::move(r));
  }
};

TEST_F(S13, GridRowsTotalsAndHeaders) {
  Adauga(2, "Ana", "1", 1200);
  Adauga(2, "Dan", "2", 2400);
  Adauga(1024, "Ion", "3", 600);
  stat->Configurare()->Stat13().GrupaCuCheia(7);  // empty: no rows
  // The rows below are checked by index, so the groups must stand in the order of their keys: 2
  // first, 1024 last.
  stat->Configurare()->Stat13().SorteazaGrupele();
  const auto r = RandurileS13(stat->Configurare()->Stat13());
  // Three persons, a total for each of the two groups that have persons, and the general total.
  ASSERT_EQ(r.size(), 3u + 2u + 1u);
  EXPECT_EQ(r[2].Tip, TRandS13::TotalGrupa);
  // (1200 + 2400) x 12. Valori starts at January, while Celule has two text cells before it, so
  // Valori[12] is shown in Celule[14].
  EXPECT_EQ(r[2].Valori[12], 43200);  // total of the year
  EXPECT_EQ(r[2].Celule[14], "43.200");
  EXPECT_EQ(r[4].Celule[0], "TOTAL PLECATI DIN UNITATE");
  EXPECT_EQ(r[5].Celule[0], "TOTAL GENERAL");
  EXPECT_EQ(r[5].Valori[13], 1200 + 2400 + 600);  // the 13th salaries
  EXPECT_EQ(r[0].Celule.size(), 23u);
  // The rate comes in hundredths of a percent: 950 is shown as 9,50%.
  EXPECT_EQ(AnteteS13(950)[18], "9,50%|Pensii");
  EXPECT_EQ(AnteteS13(950)[2], "Ianuarie|a-I-a");
  // Print: numbers over the person rows only, starred totals, two blanks for
  // an empty cell, zeros in the sums of total rows.
  const TDocumentS13 d = DocumentulS13(r, 950, 2008);
  ASSERT_EQ(d.Grila.size(), r.size());
  ASSERT_EQ(d.Definitii.size(), 26u);
  // One place further than in the grid's headers, because the print begins with a column for the
  // row number. The two halves of the grid's header are joined by a blank into the first line
  // here.
  EXPECT_EQ(d.Definitii[19].Text, "9,50% Pensii|REZERVA RETINERI|");
  EXPECT_EQ(d.Definitii[16].Valoare, 10);
  EXPECT_EQ(d.Definitii[3].Valoare, 1);
  // The person's number stands in the first printed column and again in the last.
  EXPECT_EQ(d.Grila[1][0], "2");
  EXPECT_EQ(d.Grila[1][25], "2");
  EXPECT_EQ(d.Grila[1][24], "  ");
  EXPECT_EQ(d.Grila[2][0], "*  ");
  // Pins only the start of the cell: the seven characters of "*TOTAL " are compared, and the rest
  // is taken from the cell itself.
  EXPECT_EQ(d.Grila[2][1], "*TOTAL " + data::AnsiString(d.Grila[2][1].substr(7)));
  // The numbering passes over the total row and goes on into the next group instead of starting
  // again.
  EXPECT_EQ(d.Grila[3][0], "3");
  // The second index counts the rows from 1: row 2 is Dan with his 2400, row 3 the total of the
  // group. That row gives 0 so that a sum over the column does not count its persons twice.
  EXPECT_EQ(d.Bloc->GetValoare(0, 2), 2400);
  EXPECT_EQ(d.Bloc->GetValoare(0, 3), 0);
  EXPECT_EQ(d.Texte[0], "2008");
  EXPECT_EQ(d.Texte[1], "--");
}

TEST_F(S13, TypedMonthIsStoredAndTheGridRefilled) {
  data::TInregistrare13* a = Adauga(2, "Ana", "1", 1200);
  TS13F w;
  w.show();
  // The header, Ana, the total of her group and the general total.
  ASSERT_EQ(w.Stat->RowCount(), 1 + 1 + 1 + 1);
  EXPECT_EQ(w.Stat->Cells(15, 1), "1.200");
  w.Stat->setFocus();
  // Columns 0 and 1 hold the texts, so January is column 2 and March column 4.
  w.Stat->SelecteazaCelula(4, 1);  // March
  QTest::keyClick(w.Stat, Qt::Key_Return);
  ASSERT_TRUE(w.Editor->isVisible());
  // The digits typed next must replace the amount already in the editor, not be added to it.
  w.Editor->selectAll();
  QTest::keyClicks(w.Editor, "13200");
  {
    // Without windows a message goes to the error stream as a line of kind, title and text. The
    // block keeps the capture to this one key press.
    test::Stderr err;
    QTest::keyClick(w.Editor, Qt::Key_Return);
    EXPECT_EQ(err.Linii(), QStringList{"MSG|Quendel|Done!"});
  }
  EXPECT_FALSE(w.Editor->isVisible());
  EXPECT_EQ(a->Luna(3), 13200);
  EXPECT_EQ(w.Stat->Cells(4, 1), "13.200");
  EXPECT_EQ(w.Stat->Cells(15, 1), "2.200");  // 11 x 1200 + 13200 over 12
  // Storing the month fills the grid again, and the selection must survive that.
  EXPECT_EQ(w.Stat->Col(), 4);
  // A total row takes nothing.
  w.Stat->SelecteazaCelula(4, 2);
  QTest::keyClick(w.Stat, Qt::Key_Return);
  EXPECT_FALSE(w.Editor->isVisible());
  testsupport::SalveazaCaptura(w.grab(), QStringLiteral("Salariul13"));
}

// Follows a take-over from end to end: tables written to the data folder, the wizard's year page
// that reads them, its closing step, then the window that moves the result into the statement.
TEST_F(S13, TakeOverFromTheArchiveOfTheDataFolder) {
  const data::AnsiString cale = stat->CaleDate();
  const QString arhiva = platform::FromAnsi(cale + "arhiva.DB"), persoane = platform::FromAnsi(cale + "persoane.DB");
  platform::CreateParadoxTable(arhiva, selbrin::SchemaArhiva());
  platform::CreateParadoxTable(persoane, selbrin::SchemaPersoane());
  using P = platform::ParadoxValue;
  auto rand = [](const data::AnsiString& cnp, int luna, const char* an, int b) {
    return std::vector<std::pair<std::string, P>>{{"CNPAngajat", P::Text(cnp)},
                                                  {"Luna", P::Text(std::to_string(luna))},
                                                  {"Anul", P::Text(an)},
                                                  {"TotalSalariiDeBazaTL", P::Integer(b)},
                                                  {"SporVechimeTL", P::Integer(0)},
                                                  {"ConcediuOdihna", P::Integer(0)}};
  };
  std::vector<std::vector<std::pair<std::string, P>>> randuri;
  for (int m = 1; m <= 12; ++m) {
    // The employee has 12000000 old lei from January to May and 1200 new lei from June. After the
    // division by 10000 all his months must be equal, which the checks of months 5 and 6 show on
    // both sides of the change.
    randuri.push_back(rand(Cnp(0), m, "2005", m <= 5 ? 12000000 : 1200));
    randuri.push_back(rand("2800101000001", m, "2005", 2400));
  }
  platform::AppendParadoxRows(arhiva, randuri);
  // Only the person who left is in this table; the employee's name has to come from the list of
  // employees.
  platform::AppendParadoxRows(
      persoane, {{{"CNP", P::Text("2800101000001")}, {"Nume", P::Text("Plecat")}, {"Prenume", P::Text("Ion")}}});
  TS13W w;
  // The year must be chosen before PaginaAnului, which refuses to go on without one.
  w.ComboAn->setCurrentIndex(w.ComboAn->findText("2005"));
  w.PaginaAnului();
  ASSERT_EQ(w.ListaPlecati->count(), 1);
  EXPECT_EQ(w.ListaPlecati->item(0)->text(), "Plecat Ion (2800101000001)");
  // Every employee but the first has no row in the archive for 2005.
  EXPECT_EQ(w.ListaFaraSalariu->count(), stat->ListaAngajati().NumarAngajati() - 1);
  w.Finalizeaza();
  TS13F f;
  f.AplicaPreluarea(w);
  const data::TStat13& s = stat->Configurare()->Stat13();
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Grupa(1)->Cheie, 1024);
  const data::TInregistrare13& a = *s.Grupa(0)->Inregistrare(0);
  EXPECT_EQ(a.Nume, Angajat(0)->Inregistrare()->GetNume1());
  EXPECT_EQ(a.Luna(5), 1200);  // old lei of 2005 divided
  EXPECT_EQ(a.Luna(6), 1200);
  EXPECT_EQ(s.Grupa(1)->Inregistrare(0)->Nume, "Plecat Ion");
  EXPECT_EQ(s.Grupa(1)->Inregistrare(0)->Functia, "Salariul 13");
  // Row 0 is the header, then come the employee, his group's total, the person who left and this
  // total.
  EXPECT_EQ(f.Stat->Cells(0, 4), "TOTAL PLECATI DIN UNITATE");
  // The printed heading names the year taken (2005), not the year before the
  // current month's (October 2008).
  EXPECT_EQ(DocumentulS13Curent().Texte.at(0), "2005");

  // No year: the page stays with its message.
  w.ComboAn->setCurrentIndex(-1);
  try {
    w.PaginaAnului();
    // Without this the test would pass when nothing is thrown.
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu ati selectat anul!");
  }
}

TEST_F(S13, TransferSetsTheAmountsAndAddsThoseWhoLeft) {
  const data::AnsiString numeExistent = Angajat(1)->Inregistrare()->GetNume1();
  // The name differs from the employee's on purpose: the record must find him by his personal
  // code, and the count of n + 2 below shows that he was not added a second time.
  Adauga(2, "Nume de pe fisa", Cnp(0), 1200);     // an employee: 1200
  Adauga(1024, "Plecat", "2800101000001", 2400);  // new: "Plecat_"
  // Bears the second employee's name as it was before the renaming below. The transfer puts "_"
  // after the name of a person it adds, which gives exactly the name that employee has by then.
  Adauga(1024, numeExistent.substr(0, numeExistent.size()), "2800101000002", 3600);
  // The employee 1 is renamed so that the third record clashes with him.
  Angajat(1)->Inregistrare()->SetNume1(numeExistent + "_");
  // Counted before the transfer, so the persons it adds are found at n and n + 1.
  const int n = stat->ListaAngajati().NumarAngajati();
  TransferaSalariul13(true);
  // The transfer turns the month's yearly-bonus list on: its amounts are read
  // and its column stands in the statement at once.
  EXPECT_TRUE(stat->DateLunaCurenta().PrimaAnuala);
  bool coloana = false;
  for (int i = 0; i < stat->LiniaDeCalcul.Count(); ++i)
    coloana = coloana || (stat->LiniaDeCalcul.Coloana(i).NumeColoana == "Prima anuala" &&
                          stat->LiniaDeCalcul.Coloana(i).Grupa == 1300);
  EXPECT_TRUE(coloana);
  ASSERT_EQ(stat->ListaAngajati().NumarAngajati(), n + 2);
  EXPECT_EQ(Valoare("PrimaAnualaScoalaBaza", Angajat(0)), 1200);
  // An employee with no record in the statement gets no amount.
  EXPECT_EQ(Valoare("PrimaAnualaScoalaBaza", Angajat(2)), 0);
  data::TAngajat* plecat = Angajat(n);
  EXPECT_EQ(plecat->Inregistrare()->GetNume1(), "Plecat_");
  EXPECT_EQ(plecat->Inregistrare()->GetCodNumericPersonal1(), "2800101000001");
  EXPECT_EQ(plecat->GetNumeFunctieBaza(), "Salar 13");
  EXPECT_TRUE(plecat->Inregistrare()->GetAsigurat1());
  EXPECT_EQ(Valoare("PrimaAnualaScoalaBaza", plecat), 2400);
  EXPECT_EQ(Valoare("TimpLucrat", plecat), 0);
  // The clash: the new one grows, the one already there keeps his name.
  EXPECT_EQ(Angajat(n + 1)->Inregistrare()->GetNume1(), numeExistent + "_ ");
  EXPECT_EQ(Angajat(1)->Inregistrare()->GetNume1(), numeExistent + "_");
  // One position "Salar 13", staff group 0.
  data::TListaFunctii& f = *stat->ListaFunctii();
  // Two persons were added, yet they must share a single position.
  int salar13 = 0;
  for (int i = 0; i < f.NumarFunctii(); ++i)
    if (f.GetFunctie(i)->Nume == "Salar 13") {
      ++salar13;
      EXPECT_EQ(f.GetFunctie(i)->Grupa, 0);
    }
  EXPECT_EQ(salar13, 1);
  EXPECT_TRUE(stat->DateLunaCurenta().GrupaVizibila(1300));
  EXPECT_TRUE(stat->DateLunaCurenta().GrupaVizibila(1520));
}

// Gives the text of a PDF through the pdftotext tool, which writes to standard output because of
// the "-". If the tool does not end properly the result is empty, so the callers' checks for a
// text fail.
QString Text(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!testsupport::WaitForEnd(p)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(S13, PrintsTheStatementAsPdf) {
  Adauga(2, "Ana Pop", Cnp(0), 1200);
  Adauga(1024, "Ion Plecat", "2800101000001", 2400);
  test::Stderr err;
  TS13F w;
  QTest::mouseClick(w.Button3, Qt::LeftButton);
  QDir d(pdf.path());
  const QStringList fisiere = d.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(fisiere.isEmpty()) << err.Linii().join('\n').toStdString();
  QString tot;
  // The print may leave more than one file, so the texts are joined before the search.
  for (const QString& f : fisiere) tot += Text(d.filePath(f));
  EXPECT_TRUE(tot.contains(QStringLiteral("SALARIUL al XIII-lea"))) << tot.toStdString();
  EXPECT_TRUE(tot.contains(QStringLiteral("Ana Pop")));
  EXPECT_TRUE(tot.contains(QStringLiteral("TOTAL PLECATI DIN UNITATE")));
  // Keeps a copy of the first file for viewing when this variable names a folder. QFile::copy does
  // not overwrite, so a copy already there stays.
  if (!qEnvironmentVariableIsEmpty("QUENDEL_TEST_PDF"))
    QFile::copy(d.filePath(fisiere[0]), QDir(qEnvironmentVariable("QUENDEL_TEST_PDF")).filePath("salariul13.pdf"));
}

}  // namespace

namespace {

TEST_F(S13, TheWizardStaysOnTheYearPageWithoutAYear) {
  // Overrides the fixture's "1" for this test alone, since here the wizard is really shown and
  // clicked.
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  const data::AnsiString cale = stat->CaleDate();
  // Both tables are made but left empty, so that the year page has something to read and finds
  // nobody.
  platform::CreateParadoxTable(platform::FromAnsi(cale + "arhiva.DB"), selbrin::SchemaArhiva());
  platform::CreateParadoxTable(platform::FromAnsi(cale + "persoane.DB"), selbrin::SchemaPersoane());
  test::Mesaje m;
  TS13W w;
  EXPECT_EQ(w.ComboAn->currentText(), "2007");  // the year before the month's
  // Queued before ShowModal, which blocks: the clicks run inside its event loop. The references
  // captured stay valid because ShowModal returns only after the last click, on the cancel button,
  // has closed the wizard.
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(w.ButonInainte(), Qt::LeftButton);
    foundation::TWizardPanel* anul = w.PaginaActiva();
    w.ComboAn->setCurrentIndex(-1);
    QTest::mouseClick(w.ButonInainte(), Qt::LeftButton);
    // The message was given and the page did not change; choosing 2006 then lets the same button
    // go on.
    EXPECT_EQ(w.PaginaActiva(), anul);
    w.ComboAn->setCurrentIndex(w.ComboAn->findText("2006"));
    QTest::mouseClick(w.ButonInainte(), Qt::LeftButton);
    EXPECT_NE(w.PaginaActiva(), anul);
    EXPECT_TRUE(w.ListaPlecati->isVisible());
    testsupport::SalveazaCaptura(w.grab(), QStringLiteral("S13W"));
    QTest::mouseClick(w.ButonRenunta(), Qt::LeftButton);
  });
  EXPECT_EQ(w.ShowModal(), foundation::kRezultatRenuntare);
  EXPECT_EQ(m.lista, QStringList{"Nu ati selectat anul!"});
  // Every current employee is without a 13th salary in an empty archive.
  EXPECT_EQ(w.ListaFaraSalariu->count(), stat->ListaAngajati().NumarAngajati());
}

// The form prints the lines it was given, under a heading of its own that is not among them.
TEST_F(S13, TheErrorListPrintsItsLines) {
  TForm40 f({" ", "Lista cu erorile intalnite la preluarea salariului 13 din arhiva", "  Problema in luna: 4"});
  QTest::mouseClick(f.Button1, Qt::LeftButton);
  QDir d(pdf.path());
  const QStringList fisiere = d.entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(fisiere.size(), 1);
  const QString t = Text(d.filePath(fisiere[0]));
  EXPECT_TRUE(t.contains("Lista cu erori salariul 13"));
  EXPECT_TRUE(t.contains("Problema in luna: 4"));
}

}  // namespace
