// The transfer import: the listing's grid, the sort, the staff built from it,
// the bonuses and the seniority at the chair, and a stopped transfer that
// leaves the staff as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QPointer>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <map>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "shell/TransferDate.h"
#include "tests/shell/Capturi.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell::test {
namespace {

using calculation::ListaAngajatiCurenta;
using calculation::ListaFunctiiCurenta;

// Builds one line of the listing from the cells given by column number. The 23 columns, 0 to 22,
// are all present, with an empty text where the map has no entry, so {{2, "5"}} gives two tabs,
// "5" and twenty more tabs. A key above 22 is ignored.
QString Linie(std::map<int, QString> celule) {
  QStringList l;
  for (int c = 0; c < 23; ++c) l << (celule.count(c) ? celule[c] : QString());
  return l.join(QLatin1Char('\t'));
}

// The three lines before the data. A line appended first after them has index 3 in the list and
// becomes grid row 1.
QStringList Antet() {
  return {QStringLiteral("Listare personal"), QStringLiteral("Scoala"), QStringLiteral("Nr\tNume\tMarca")};
}

// Needs the temporary root to be in place, since both the folder and the file are resolved below
// it. The text is written as Latin-1, so cells must keep to that character set. A failed ASSERT
// here leaves only this helper, and the calling test goes on.
void ScrieListarea(const QStringList& linii) {
  platform::ForceDirectories(QStringLiteral("D:\\MyProjects\\Process\\"));
  QFile f(platform::NativePath(kListareTransfer));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(linii.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

// A didactic salary table of two bands, months 0-35 and 36-119: the value of
// band b and level n is Baza + 1000 b + 10 n.
std::unique_ptr<data::TMetodaFDeVechimeSiStudii> Tabel(int64_t Baza) {
  auto m = std::make_unique<data::TMetodaFDeVechimeSiStudii>(2);
  // Both ends of a band are inclusive, so month 35 is still in band 0 and month 36 opens band 1.
  m->SetDeLa(0, 0);
  m->SetPinaLa(0, 35);
  m->SetDeLa(1, 36);
  m->SetPinaLa(1, 119);
  // Bands count from 0 but levels from 1. Tabel(200000) holds 200000 + 1000 + 30 = 201030 at band
  // 1, level 3.
  for (int b = 0; b < 2; ++b)
    for (int n = 1; n <= 12; ++n) m->SetValoare(b, n, Baza + 1000 * b + 10 * n);
  return m;
}

std::unique_ptr<data::TFunctieDidactica> Didactica(const char* nume, int64_t baza) {
  return std::make_unique<data::TFunctieDidactica>(nume, Tabel(baza), std::make_unique<data::TValoareConstanta>(1800),
                                                   std::make_unique<data::TValoareConstanta>(0), 1);
}

// The demo school is a member, so it is already loaded as the current statement when SetUp changes
// its positions. The message recorder is declared after it and answers 1 to every question, which
// lets a transfer run without a user.
class TransferDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data::TListaFunctii& f = ListaFunctiiCurenta();
    // The bases 100000 and 200000 keep the values of the two tables apart, so a factor found in
    // one cannot be found in the other. Position 0 must be a didactic one, as the result of the
    // cast is used unchecked.
    dynamic_cast<data::TFunctieDidactica*>(f.GetFunctie(0))->SetMetodaSalar(Tabel(100000));  // Profesor
    f.Add(Didactica("Profesor necalificat", 200000));
    // The ones are placeholders that a completed transfer replaces with figures from the listing;
    // a stopped one must leave them at 1.
    f.Add(std::make_unique<data::TFunctieDidactica>("Director", std::make_unique<data::TValoareConstanta>(1),
                                                    std::make_unique<data::TValoareConstanta>(1),
                                                    std::make_unique<data::TValoareConstanta>(1), 1));
    // Called once both positions have been added, before the tests look positions up by name.
    f.ActualizeazaIndex();
  }
  // Returns the first employee with exactly this name, or nullptr. Look the employee up again
  // after a transfer, because a completed one replaces the staff.
  data::TAngajat* Angajat(const char* nume) {
    for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
      if (ListaAngajatiCurenta().GetAngajat(i)->Inregistrare()->GetNume1() == nume)
        return ListaAngajatiCurenta().GetAngajat(i);
    return nullptr;
  }
  CuScoalaDemo demo;
  Mesaje mesaje;
};

TEST_F(TransferDateTest, TheListingGivesOneGridRowPerLineFromTheFourth) {
  QStringList linii = Antet();
  // Seven data lines after the three of the heading make ten lines, and the grid has eight rows
  // because its row 0 holds the column titles.
  for (int i = 0; i < 7; ++i) linii << Linie({{0, QString::number(i + 1)}, {1, QStringLiteral("Om %1").arg(i)}});
  // Index 4 in the list is grid row 2, and index 5 is row 3.
  linii[4] = QStringLiteral("2\tScurt");                                     // fewer columns
  linii[5] = Linie({{22, QStringLiteral("a")}}) + QStringLiteral("\tb\tc");  // more tabs: the rest in the last column
  ASSERT_EQ(linii.size(), 10);
  TTransferDateModel m(linii);
  EXPECT_EQ(m.Randuri(), 8);
  EXPECT_EQ(m.Coloane(), 23);
  EXPECT_EQ(m.Celula(0, 1), QStringLiteral("Numele si prenumele"));
  EXPECT_EQ(m.Celula(0, 22), QStringLiteral("% zona"));
  EXPECT_EQ(m.Celula(1, 1), QStringLiteral("Om 0"));
  EXPECT_EQ(m.Celula(2, 1), QStringLiteral("Scurt"));
  // A column missing from a short line reads as empty text.
  EXPECT_EQ(m.Celula(2, 12), QString());
  EXPECT_EQ(m.Celula(3, 22), QStringLiteral("a\tb\tc"));
  // The same from the file, which the window reads.
  ScrieListarea(linii);
  // The constructor itself reads the listing, so the file has to be written before the window is
  // made.
  TTransferDate w(nullptr);
  EXPECT_EQ(w.StringGrid1->rowCount(), 8);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Transfer date din alt program in Quendel!"));
  Captura(&w, QStringLiteral("TTransferDate"));
}

TEST_F(TransferDateTest, AMissingListingFailsTheWindow) {
  // No listing is written in this test, so opening it fails inside the constructor and the
  // exception reaches the caller.
  EXPECT_THROW({ TTransferDate w(nullptr); }, platform::EFOpenError);
}

// The marca values 5, 3, 4 end up as 3, 4, 5 in rows 1 to 3, which is why the loop expects r + 2.
// The names move with them while column 0 keeps counting 1, 2, 3.
TEST_F(TransferDateTest, SortOrdersByMarcaAndLeavesTheNumbers) {
  QStringList linii = Antet();
  for (const auto& [nr, marca, nume] :
       std::vector<std::tuple<int, int, const char*>>{{1, 5, "C"}, {2, 3, "A"}, {3, 4, "B"}})
    linii << Linie({{0, QString::number(nr)}, {1, QString::fromLatin1(nume)}, {2, QString::number(marca)}});
  TTransferDateModel m(linii);
  QList<int> progres;
  // The callback is set before sorting; the test asks for at least one report, not for a certain
  // number of them.
  m.Progres = [&](int r) { progres << r; };
  m.Sorteaza();
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(m.Celula(r, 0), QString::number(r));
    EXPECT_EQ(m.Celula(r, 2), QString::number(r + 2));
  }
  EXPECT_EQ(m.Celula(1, 1), QStringLiteral("A"));
  EXPECT_EQ(m.Celula(3, 1), QStringLiteral("C"));
  EXPECT_FALSE(progres.isEmpty());
}

// A missing whole part or missing decimals count as zero, and "12.05" must not be taken for
// "12.5".
TEST(InHundredths, ReadsTheDecimalTexts) {
  for (const auto& [t, v] : std::vector<std::pair<QString, int64_t>>{{QStringLiteral("12.5"), 1250},
                                                                     {QStringLiteral("12.05"), 1205},
                                                                     {QStringLiteral("12"), 1200},
                                                                     {QStringLiteral(".5"), 50},
                                                                     {QStringLiteral("12."), 1200}})
    EXPECT_EQ(InHundredths(t), v) << t.toStdString();
  // Factors are scaled by 100000, the unit of the salary tables, so that a factor from the listing
  // can be compared directly with a table value.
  EXPECT_EQ(FactorDinText(QStringLiteral("2.0103")), 201030);
  // The bounds come in months and are shown in years. The upper one is the last month included, so
  // 119 is shown as 10, just as 35 is shown as 3.
  EXPECT_EQ(TextCandidat(36, 119, 6), QStringLiteral("Transa [3-10], IP3-Gr.II"));
}

// A cell that does not read is named by its row, column and employee, in Romanian.
TEST_F(TransferDateTest, AnUnreadableCellIsNamedByItsRowColumnAndEmployee) {
  QStringList linii = Antet();
  linii << Linie({{1, QStringLiteral("Vasile Ion")},
                  {3, QStringLiteral("DIRECTOR")},
                  {5, QStringLiteral("18")},
                  {7, QStringLiteral("31.13.1990")},
                  {10, QStringLiteral("2000")},
                  {12, QStringLiteral("18")}});
  // The bad date, with a month 13, is in column 7 of the first data line. The message counts rows
  // from the first data line, not from the start of the file.
  TTransferDateModel m(linii);
  try {
    m.Transfera();
    FAIL() << "the date was read";
  } catch (const platform::EConvertError& e) {
    // The column is quoted by its title, taken from row 0 of the same grid, so the expected text
    // follows a change of the title.
    EXPECT_EQ(e.Message(), QStringLiteral("Listarea de transfer, rândul 1 (Vasile Ion), coloana „%1”: „31.13.1990” nu "
                                          "este o dată de forma zz.ll.aaaa.")
                               .arg(m.Celula(0, 7)));
  }
}

// Six lines give five employees, because the unknown position is reported and left out. The final
// count also shows that the demo staff was replaced and not added to.
TEST_F(TransferDateTest, TransferBuildsTheStaffFromTheListing) {
  const int vechi = ListaAngajatiCurenta().NumarAngajati();
  // Without employees beforehand, the count of five could not tell replacing from adding.
  ASSERT_GT(vechi, 0);
  QStringList linii = Antet();
  // Found only in the unqualified teachers' table: band 36-119, level 3.
  linii << Linie({{1, QStringLiteral("Ionescu Ana")},
                  {2, QStringLiteral("1")},
                  {3, QStringLiteral(" profesor ")},
                  {7, QStringLiteral("01.10.2000")},
                  {8, QStringLiteral("01.10.2004")},
                  {9, QStringLiteral("01.10.2006")},
                  {11, QStringLiteral("2.0103")},
                  {12, QStringLiteral("18")}});
  // No date in education: the group "2-5" gives 25 months; no real norm: 16.
  linii << Linie({{1, QStringLiteral("Pop Dan")},
                  {2, QStringLiteral("2")},
                  {3, QStringLiteral("PROF")},
                  {6, QStringLiteral("2-5 ani")},
                  {8, QStringLiteral("NOT_FOUND")},
                  {11, QStringLiteral("1.0002")},
                  {12, QStringLiteral("NOT_FOUND")}});
  // The director's line changes the position itself as well as adding an employee; the end of the
  // test reads the new figures from the position.
  linii << Linie({{1, QStringLiteral("Vasile Ion")},
                  {2, QStringLiteral("3")},
                  {3, QStringLiteral("DIRECTOR")},
                  {5, QStringLiteral("18")},
                  {7, QStringLiteral("01.10.1990")},
                  {8, QStringLiteral("01.10.1992")},
                  {9, QStringLiteral("01.10.1994")},
                  {10, QStringLiteral("2000")},
                  {12, QStringLiteral("18")}});
  linii << Linie({{1, QStringLiteral("Nimeni")}, {2, QStringLiteral("4")}, {3, QStringLiteral("ASTRONAUT")}});
  linii << Linie({{1, QStringLiteral("Marin Gheorghe")},
                  {2, QStringLiteral("5")},
                  {3, QStringLiteral("PAZNIC")},
                  {7, QStringLiteral("01.10.1998")},
                  {10, QStringLiteral("700")}});
  // The factor from norm, salary and real norm, moved to the nearest table value.
  linii << Linie({{1, QStringLiteral("Enache Eva")},
                  {2, QStringLiteral("6")},
                  {3, QStringLiteral("PROFESOARA")},
                  {5, QStringLiteral("18")},
                  {8, QStringLiteral("01.10.2007")},
                  {10, QStringLiteral("44449")},
                  {11, QStringLiteral("NOT_FOUND")},
                  {12, QStringLiteral("18")}});
  TTransferDateModel m(linii);
  m.Transfera();

  ASSERT_EQ(ListaAngajatiCurenta().NumarAngajati(), 5);
  data::TAngajat* ana = Angajat("Ionescu Ana");
  ASSERT_NE(ana, nullptr);
  // 2.0103 becomes 201030 = 200000 + 1000 x 1 + 10 x 3, which only the unqualified teachers' table
  // holds. The position found through the factor therefore wins over the " profesor " written in
  // the listing.
  EXPECT_EQ(ana->GetFunctiaDidacticaBaza()->NumeFunctie(), "Profesor necalificat");
  EXPECT_EQ(ana->Inregistrare()->GetGradDidactic1(), 3);
  EXPECT_EQ(ana->GetFunctiaDidacticaBaza()->NormaTotala(), 1800);
  // The three corrections are whole months up to October 2008: from October 2000 that is 96, from
  // October 2004 it is 48 and from October 2006 it is 24.
  EXPECT_EQ(ana->Vechime()->CorectieTotala, 96);
  EXPECT_EQ(ana->Vechime()->CorectieInvatamant, 48);
  EXPECT_EQ(ana->Vechime()->CorectieCatedra, 24);
  EXPECT_TRUE(ana->Inregistrare()->GetImpozitatAici1());

  data::TAngajat* dan = Angajat("Pop Dan");
  ASSERT_NE(dan, nullptr);
  EXPECT_EQ(dan->GetFunctiaDidacticaBaza()->NumeFunctie(), "Profesor");
  // 1.0002 becomes 100020 = 100000 + 10 x 2, level 2 of band 0, and the 25 months taken from the
  // group fall in that band, 0-35.
  EXPECT_EQ(dan->Inregistrare()->GetGradDidactic1(), 2);
  EXPECT_EQ(dan->GetFunctiaDidacticaBaza()->NormaTotala(), 16);
  EXPECT_TRUE(mesaje.lista.contains(QStringLiteral("Am initializat norma didactica la 16!")));
  // The message gives the position and, in brackets, the marca from column 2.
  EXPECT_TRUE(mesaje.lista.contains(QStringLiteral("ASTRONAUT [4]")));

  data::TAngajat* paznic = Angajat("Marin Gheorghe");
  ASSERT_NE(paznic, nullptr);
  EXPECT_EQ(paznic->Inregistrare()->GetTipIncadrare1(), data::tiNondidactica);
  // A worker's position has no salary table to search, so the 700 of column 10 is taken over as
  // the associated value.
  EXPECT_EQ(paznic->GetFunctiaNondidacticaBaza()->Inregistrare()->GetValoareAsociata1(), 700);
  EXPECT_EQ(paznic->GetFunctiaNondidacticaBaza()->Inregistrare()->GetDimensiuneNorma1(), 100);
  EXPECT_EQ(paznic->Vechime()->CorectieTotala, 120);

  // 18 x 44449 x 100 / (1800 x 8) = 5556: the nearest value of the Profesor table is band 0, level 1.
  data::TAngajat* eva = Angajat("Enache Eva");
  ASSERT_NE(eva, nullptr);
  EXPECT_EQ(eva->GetFunctiaDidacticaBaza()->NumeFunctie(), "Profesor");
  // The division gives 5556.125 and the fraction is dropped. 5556 lies below the whole table, so
  // its smallest value, 100000 + 10, is the nearest one.
  EXPECT_TRUE(mesaje.lista.contains(
      QStringLiteral("Coeficientul de ierarhizare determinat in prima faza este 5556 -> 100010")));
  EXPECT_EQ(eva->Inregistrare()->GetGradDidactic1(), 1);

  auto* director = dynamic_cast<data::TFunctieDidactica*>(
      ListaFunctiiCurenta().GetFunctie(ListaFunctiiCurenta().IndexDupaNume("Director")));
  // The norm 18 comes from column 5. From the listing's 18 and 2000 the position ends with 72 paid
  // hours, four times the norm, and a salary of 250, an eighth of the amount.
  EXPECT_EQ(director->Norma(0, 1), 18);
  EXPECT_EQ(director->OrePlataCuOra(0, 1), 72);
  EXPECT_EQ(director->Salar(0, 1), 250);
  EXPECT_EQ(Angajat("Vasile Ion")->GetFunctiaDidacticaBaza()->NumeFunctie(), "Director");
}

TEST_F(TransferDateTest, AStoppedTransferLeavesTheStaffAndPositionsAsTheyWere) {
  // Keeps the addresses and not copies: the test wants the very same objects back, and a rebuilt
  // employee with equal data would not do.
  std::vector<data::TAngajat*> inainte;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    inainte.push_back(ListaAngajatiCurenta().GetAngajat(i));
  // Two candidates, neither holding 200 months: not a master instructor, so the command stops.
  auto* prof = dynamic_cast<data::TFunctieDidactica*>(ListaFunctiiCurenta().GetFunctie(0));
  // The factor 5.55555 becomes 555555. Having that value at level 5 of both bands gives two
  // candidates, and the seniority has to choose between them.
  auto t = Tabel(100000);
  t->SetValoare(0, 5, 555555);
  t->SetValoare(1, 5, 555555);
  prof->SetMetodaSalar(std::move(t));
  QStringList linii = Antet();
  // This line stands before the one that stops the transfer, so the director's figures have
  // already been dealt with by then and the checks on the position below mean something.
  linii << Linie({{1, QStringLiteral("Vasile Ion")},
                  {3, QStringLiteral("DIRECTOR")},
                  {5, QStringLiteral("18")},
                  {7, QStringLiteral("01.10.1990")},
                  {8, QStringLiteral("01.10.1992")},
                  {9, QStringLiteral("01.10.1994")},
                  {10, QStringLiteral("2000")},
                  {12, QStringLiteral("18")}});
  // From February 1992 to October 2008 there are 200 months, beyond the end of the last band, 119,
  // so neither candidate fits.
  linii << Linie({{1, QStringLiteral("Ionescu Ana")},
                  {3, QStringLiteral("PROFESOR")},
                  {8, QStringLiteral("01.02.1992")},
                  {11, QStringLiteral("5.55555")},
                  {12, QStringLiteral("18")}});
  TTransferDateModel m(linii);
  try {
    m.Transfera();
    FAIL() << "the transfer should stop";
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("am nevoie de modificari!"));
  }
  // The count is asserted first because the loop uses the old size to index the current list.
  ASSERT_EQ(ListaAngajatiCurenta().NumarAngajati(), int(inainte.size()));
  for (size_t i = 0; i < inainte.size(); ++i) EXPECT_EQ(ListaAngajatiCurenta().GetAngajat(int(i)), inainte[i]);
  auto* director = dynamic_cast<data::TFunctieDidactica*>(
      ListaFunctiiCurenta().GetFunctie(ListaFunctiiCurenta().IndexDupaNume("Director")));
  // Still the ones from SetUp, where a completed transfer of the same line gives 18 and 250.
  EXPECT_EQ(director->Norma(0, 1), 1);
  EXPECT_EQ(director->Salar(0, 1), 1);
  EXPECT_TRUE(mesaje.lista.contains(QStringLiteral("Nu am gasit o grupa de studii / virsta corespunzatoare")));

  // A master instructor in the same case is asked for each candidate.
  mesaje.lista.clear();
  data::TListaFunctii& f = ListaFunctiiCurenta();
  auto maistru = Didactica("Maistru instructor", 300000);
  auto tm = Tabel(300000);
  tm->SetValoare(0, 5, 555555);
  tm->SetValoare(1, 5, 555555);
  // Replaces the table that Didactica built with the one holding the doubled value. The position
  // takes over ownership, so `tm` is empty afterwards.
  maistru->SetMetodaSalar(std::move(tm));
  f.Add(std::move(maistru));
  f.ActualizeazaIndex();
  QStringList l2 = Antet();
  l2 << Linie({{1, QStringLiteral("Stan Ilie")},
               {3, QStringLiteral("MAISTRU INSTRUCTOR")},
               {8, QStringLiteral("01.02.1992")},
               {11, QStringLiteral("5.55555")},
               {12, QStringLiteral("18")}});
  TTransferDateModel m2(l2);
  // The recorder answers 1 to both questions, so each candidate is accepted in turn and the later
  // one overwrites the earlier. Another answer from the recorder would change the seniority
  // expected below.
  m2.Transfera();
  EXPECT_TRUE(mesaje.lista.contains(QStringLiteral("Pt. Stan Ilie leg metoda Transa [0-3], IP3-Gr.I")));
  EXPECT_TRUE(mesaje.lista.contains(QStringLiteral("Pt. Stan Ilie leg metoda Transa [3-10], IP3-Gr.I")));
  data::TAngajat* ilie = Angajat("Stan Ilie");
  ASSERT_NE(ilie, nullptr);
  // Both candidates are at level 5, so the grade does not depend on which of them was accepted
  // last.
  EXPECT_EQ(ilie->Inregistrare()->GetGradDidactic1(), 5);
  EXPECT_EQ(ilie->Vechime()->CorectieInvatamant, 37);  // the last chosen band's lower bound + 1
}

TEST_F(TransferDateTest, BonusesAndTheSeniorityAtTheChairGoToTheEmployeesOfTheSameName) {
  data::TAngajat* a = ListaAngajatiCurenta().GetAngajat(0);
  data::TAngajat* n = nullptr;
  // Stops at the first employee who is not didactic; the ASSERT below guards against a demo school
  // without one.
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati() && !n; ++i)
    if (!ListaAngajatiCurenta().GetAngajat(i)->EsteDidactic()) n = ListaAngajatiCurenta().GetAngajat(i);
  ASSERT_TRUE(a->EsteDidactic());
  ASSERT_NE(n, nullptr);
  // The names are read from the staff and not typed in, because the bonuses find their employee by
  // name.
  const QString numeA = platform::FromAnsi(a->Inregistrare()->GetNume1());
  const QString numeN = platform::FromAnsi(n->Inregistrare()->GetNume1());
  // Kept because the second line has "nu" where a date belongs, and the value must come through
  // unchanged.
  const int catedra = n->Vechime()->CorectieCatedra;
  QStringList linii = Antet();
  // Of the four bonus cells, "10" and "5" each give a bonus, while "0" and NOT_FOUND give none,
  // hence the two expected below.
  linii << Linie({{1, numeA},
                  {9, QStringLiteral("01.10.2006")},
                  {16, QStringLiteral("10")},
                  {17, QStringLiteral("0")},
                  {18, QStringLiteral("NOT_FOUND")},
                  {19, QStringLiteral("5")}});
  // Column 22 is titled "% zona", so the worker gets the zone bonus and nothing else.
  linii << Linie({{1, numeN}, {9, QStringLiteral("nu")}, {22, QStringLiteral("3")}});
  TTransferDateModel m(linii);
  m.PuneSporuri();
  data::TIncadrareDidacticaSimpla* b = a->GetFunctiaDidacticaBaza();
  ASSERT_EQ(b->NumarSporuri(), 2);
  // Bonus names are kept as ANSI text, so the expected names are converted before they are
  // compared.
  EXPECT_EQ(b->GetNumeSpor(0), platform::ToAnsi(QStringLiteral("Indemnizaţia de conducere")));
  EXPECT_EQ(b->GetNumeSpor(1), platform::ToAnsi(QStringLiteral("Gradaţie de merit")));
  EXPECT_EQ(b->GetVariantaSpor(0), 0);
  ASSERT_EQ(n->GetFunctiaNondidacticaBaza()->NumarSporuri(), 1);
  EXPECT_EQ(n->GetFunctiaNondidacticaBaza()->GetNumeSpor(0), platform::ToAnsi(QStringLiteral("Spor de zonă")));
  m.PuneVechimeaLaCatedra();
  // From October 2006 to October 2008 there are 24 months.
  EXPECT_EQ(a->Vechime()->CorectieCatedra, 24);
  EXPECT_EQ(n->Vechime()->CorectieCatedra, catedra);  // not a date: unchanged
}

TEST_F(TransferDateTest, TheWindowsButtonsSortTheGridAndAStoppedTransferSaysWhyAndKeepsTheStaff) {
  std::vector<data::TAngajat*> inainte;
  for (int i = 0; i < ListaAngajatiCurenta().NumarAngajati(); ++i)
    inainte.push_back(ListaAngajatiCurenta().GetAngajat(i));
  auto* prof = dynamic_cast<data::TFunctieDidactica*>(ListaFunctiiCurenta().GetFunctie(0));
  // The same doubled value as in the stopped transfer above: the teacher's factor has two
  // candidates and the 200 months fit neither.
  auto t = Tabel(100000);
  t->SetValoare(0, 5, 555555);
  t->SetValoare(1, 5, 555555);
  prof->SetMetodaSalar(std::move(t));
  QStringList linii = Antet();
  // The teacher is first in the file but has the highest marca, 5. Sorting moves this line below
  // the two workers, so the transfer has handled both of them before it stops.
  linii << Linie({{0, QStringLiteral("1")},
                  {1, QStringLiteral("Ionescu Ana")},
                  {2, QStringLiteral("5")},
                  {3, QStringLiteral("PROFESOR")},
                  {8, QStringLiteral("01.02.1992")},
                  {11, QStringLiteral("5.55555")},
                  {12, QStringLiteral("18")}});
  linii << Linie({{0, QStringLiteral("2")},
                  {1, QStringLiteral("Marin Gheorghe")},
                  {2, QStringLiteral("3")},
                  {3, QStringLiteral("PAZNIC")},
                  {10, QStringLiteral("700")}});
  linii << Linie({{0, QStringLiteral("3")},
                  {1, QStringLiteral("Pop Dan")},
                  {2, QStringLiteral("4")},
                  {3, QStringLiteral("SECRETAR")},
                  {10, QStringLiteral("800")}});
  ScrieListarea(linii);
  QWidget meniu;
  // The window deletes itself after it is closed, and the QPointer turns null when that happens.
  // The reference `w` must not be used after the deferred deletion below.
  QPointer<TTransferDate> fereastra = new TTransferDate(&meniu);
  TTransferDate& w = *fereastra;
  w.show();
  QTest::mouseClick(w.Button1, Qt::LeftButton);
  // The row number stays in place while the rest of the line moves, as in the sort of the model.
  EXPECT_EQ(w.StringGrid1->item(1, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), QStringLiteral("Marin Gheorghe"));
  EXPECT_EQ(w.StringGrid1->item(2, 1)->text(), QStringLiteral("Pop Dan"));
  EXPECT_EQ(w.StringGrid1->item(3, 1)->text(), QStringLiteral("Ionescu Ana"));
  EXPECT_EQ(w.StringGrid1->item(3, 2)->text(), QStringLiteral("5"));
  // Each column is as wide as its widest text and two blanks.
  const QFontMetrics fm(w.StringGrid1->font());
  // The title row counts too: "Numele si prenumele" is longer than any of the three names.
  EXPECT_GE(w.StringGrid1->columnWidth(1), fm.horizontalAdvance(QStringLiteral("Numele si prenumele  ")));
  Captura(&w, QStringLiteral("TTransferDate_sortat"));

  // The two workers pass, the teacher stops the command: nothing of it stays.
  mesaje.lista.clear();
  QTest::mouseClick(w.Button2, Qt::LeftButton);
  // The button's handler turns the exception into a message instead of letting it out of the
  // click, and that message is the last one recorded.
  EXPECT_EQ(mesaje.lista.last(), QStringLiteral("am nevoie de modificari!"));
  ASSERT_EQ(ListaAngajatiCurenta().NumarAngajati(), int(inainte.size()));
  for (size_t i = 0; i < inainte.size(); ++i) EXPECT_EQ(ListaAngajatiCurenta().GetAngajat(int(i)), inainte[i]);
  // The worker handled before the stop must not be left behind in the staff.
  EXPECT_EQ(Angajat("Marin Gheorghe"), nullptr);
  EXPECT_TRUE(w.isVisible());

  // Closing the window shows the main menu again.
  meniu.hide();
  w.close();
  EXPECT_TRUE(meniu.isVisible());
  // No event loop runs in the test, so the deferred deletion has to be delivered by hand before
  // the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fereastra.isNull());
}

}  // namespace
}  // namespace shell::test
