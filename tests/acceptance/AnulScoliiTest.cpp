// A year in the life of a school started in September 2010, headless and
// with four people: the demo writer, run as the README says, starts the
// school without employees; a teacher, a secretary with rest, medical and
// child-care leave, and a part-norm teacher also paid by the hour are hired
// from the demo's models, and a guard through the personal sheet's window;
// the months are closed through the stand-in archiving library up to
// January 2011; the 13th salary is taken from the archive; the months'
// exports go through the consolidation loader into the tax sheets. At each
// step the statement is checked against figures worked by hand (every
// person's gross of every month, the 13th salary), the archive against the
// statements, and each month of form 210 against its statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/CacheFunctii.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/Salariul13.h"
#include "data/Sporuri.h"
#include "employees/FisaPersonala.h"
#include "employees/Inregistrare.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "month/InchidereLuna.h"
#include "month/Salariul13.h"
#include "month/Salariul13Preluare.h"
#include "month/StepNextMonth.h"
#include "month/SumeLipsa.h"
#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "shell/ComenziAscunse.h"
#include "taxsheets/BazaCentralizator.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/PreluareFise.h"
#include "tests/acceptance/Drum.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace acceptance {
namespace anul_scolii {
namespace {

const QString kScoala = QStringLiteral("C:\\Quendel\\Scoala\\");
const char* const kScoalaA = "C:\\Quendel\\Scoala\\";

// The figures of one employee in one month's statement, in lei.
struct TLuna {
  long long Brut = 0, Deducere = 0, Net = 0, Scutit = 0, Impozit = 0;
  // What the archive keeps: the salary paid for time worked (base salary
  // and seniority bonus) and the rest-leave pay.
  long long Platit = 0, Odihna = 0;
  // The school's own bonuses the statement pays beside it that the archive
  // counts: those paid with the base salaries and those paying seniority.
  long long Sporuri = 0;
};

// What the year keeps from one step to the next.
struct TAn {
  std::unique_ptr<testsupport::TempRoot> root;
  std::unique_ptr<testsupport::ScopedEnv> headless;
  // Per personal code, per month code (year * 100 + month).
  std::map<std::string, std::map<int, TLuna>> state;
  std::map<std::string, std::string> nume;  // personal code -> name
  bool stricat = false;
};
TAn& A() {
  static TAn a;
  return a;
}

class AnulScolii : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    A().root = std::make_unique<testsupport::TempRoot>();
    A().headless = std::make_unique<testsupport::ScopedEnv>("QUENDEL_HEADLESS", "1");
  }
  static void TearDownTestSuite() {
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
    platform::ResetHeadlessAnswers();
    A().headless.reset();
    A().root.reset();
  }
  void SetUp() override {
    if (A().stricat) GTEST_SKIP() << "an earlier step of the year failed";
  }
  void TearDown() override {
    if (HasFailure()) A().stricat = true;
  }

  static calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  static data::TLunaCurentaDB& Luna() { return calculation::DateLunaCurenta(); }

  static data::TAngajat* Angajat(const char* nume) {
    data::TListaAngajati& l = Stat().ListaAngajati();
    for (int i = 0; i < l.NumarAngajati(); ++i)
      if (l.GetAngajat(i)->Inregistrare()->GetNume1().rfind(nume, 0) == 0) return l.GetAngajat(i);
    return nullptr;
  }
  // A catalogue variable of one employee, as the statement evaluates it.
  static long long V(const char* variabila, data::TAngajat* a) {
    calculation::TContext X;
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    return Stat().CautaVariabila(variabila)->GetValoare(&X);
  }
  // The archive's rows of one month: personal code -> row.
  static std::map<std::string, month::TRandArhiva13> Arhiva(int luna, int an) {
    std::map<std::string, month::TRandArhiva13> r;
    for (const month::TRandArhiva13& x : month::CitesteArhiva13(kScoalaA))
      if (x.Luna == std::to_string(luna) && x.Anul == std::to_string(an)) r[x.CNPAngajat] = x;
    return r;
  }
  // The month's statement figures of every employee, kept for the later steps.
  static void PastreazaLuna() {
    const calculation::TStatEvaluat e = calculation::EvalueazaStatul(Stat(), 0);
    auto coloana = [&](size_t angajat, int32_t id) -> long long {
      for (size_t c = 0; c < e.Coloane.size(); ++c)
        if (e.Coloane[c].SpecialId == id) return e.Valori[angajat][c];
      return 0;
    };
    const int cod = Luna().FAn * 100 + Luna().FLuna;
    data::TListaAngajati& l = Stat().ListaAngajati();
    for (int i = 0; i < l.NumarAngajati(); ++i) {
      data::TAngajat* a = l.GetAngajat(i);
      const std::string cnp = a->Inregistrare()->GetCodNumericPersonal1();
      A().nume[cnp] = a->Inregistrare()->GetNume1();
      TLuna& m = A().state[cnp][cod];
      m.Brut = V("TotalBrutDePlataTransfer", a);
      m.Deducere = V("DeducereaPersonalaDeBaza", a);
      m.Net = V("VenitNet", a);
      m.Scutit = V("VenitScutitDeImpozit", a);
      m.Impozit = V("ImpozitTransfer", a);
      m.Platit = coloana(size_t(i), 1400);  // "Salar Pentru Timp Lucrat"
      m.Odihna = coloana(size_t(i), 14000);
      m.Sporuri = 0;
      for (size_t c = 0; c < e.Coloane.size(); ++c) {
        const data::TSpor* spor = calculation::ListaSporuriCurenta().SporDupaNume(e.Coloane[c].NumeColoana);
        if (spor && (spor->Inregistrare()->GetSalarDeBaza1() || calculation::SporPlatesteVechime(*spor)))
          m.Sporuri += e.Valori[size_t(i)][c];
      }
    }
  }
  // Closes the current month with the next-month wizard's own answers.
  static void Inchide() {
    month::TGazdaCiclu g;
    g.Vrajitor = [](month::TRaspunsuriLunaUrmatoare& r) { return month::AlegeLunaUrmatoare(nullptr, r); };
    g.ActualizeazaAntet = [](const QString&) {};
    const int luna = Luna().FLuna;
    ASSERT_TRUE(month::InchideLuna(g));
    ASSERT_NE(Luna().FLuna, luna);
  }
};

// 1. The README's way to start an institution: the demo writer with 0
// employees, for September 2010. Its month has the 22 working days the
// next-month wizard counts (30 days, 8 of them Saturdays and Sundays).
TEST_F(AnulScolii, Pas1_ScoalaNoua) {
  TRulare r =
      Ruleaza(Program("quendel-demo"), {kScoala, QStringLiteral("0"), QStringLiteral("2010"), QStringLiteral("9")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  calculation::TImageColection& s = calculation::CreeazaStatDePlata(kScoalaA);
  calculation::SetStatCurent(&s);
  data::CaleDate = kScoalaA;
  EXPECT_EQ(Luna().FLuna, 9);
  EXPECT_EQ(Luna().FAn, 2010);
  EXPECT_EQ(Luna().FZileLucratoare, 22);
  EXPECT_EQ(Stat().ListaAngajati().NumarAngajati(), 0);
  // The stand-in archiving library where the month closing loads it.
  const QString tinta = platform::NativePath(month::kCaleSelbrin);
  platform::ForceDirectories(platform::ExtractFilePath(month::kCaleSelbrin));
  QFile::remove(tinta);
  ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUENDEL_SELBRIN), tinta));
}

// 2. Three people hired in September: Popescu, a teacher on a full norm
// with the form-master bonus; Vasilescu, secretary on a full norm, who
// takes 5 days of rest leave, 3 of medical leave and 2 of child care; Stan,
// a teacher on half a norm paid also by the hour. None of them has
// December 2009 figures yet, and the medical leave is typed without the
// calculator's amounts.
TEST_F(AnulScolii, Pas2_Angajari) {
  tools::OptiuniDemo o;
  o.An = 2010;
  o.Luna = 9;
  o.ZileLucratoare = Luna().FZileLucratoare;
  for (int model : {0, 4, 10}) tools::AngajeazaDinDemo(Stat(), model, o);
  for (int i = 0; i < Stat().ListaAngajati().NumarAngajati(); ++i)
    data::ActualizeazaIndexFunctii(*Stat().ListaAngajati().GetAngajat(i), *Stat().ListaFunctii());
  ASSERT_EQ(Stat().ListaAngajati().NumarAngajati(), 3);
  data::TAngajat* vasilescu = Angajat("Vasilescu");
  ASSERT_TRUE(vasilescu);
  const platform::AnsiString nume = vasilescu->Inregistrare()->GetNume1();
  data::TLunaCurentaDB& l = Luna();
  l.TimpLucrat->SetValoare(nume, 22 - 5 - 3 - 2);
  l.ZileOdihna->SetValoare(nume, 5);
  auto cm = std::make_unique<data::TConcediiMedicaleItem>();
  cm->Nume = nume;
  cm->Functia = "Secretar";
  l.ConcediiMedicaleLunii->Adauga(std::move(cm))->SetNumarZile(3);
  l.ZileIngrijireCopil->SetValoare(nume, 2);
  Stat().ActualizeazaColoanele(0, false);
  EXPECT_EQ(V("TimpLucrat", vasilescu), 12);
  EXPECT_EQ(V("ConcediiOdihna", vasilescu), 5);
  EXPECT_EQ(V("ConcediiMedicale", vasilescu), 3);
}

// 2b. A fourth person hired through the personal sheet, as the employee
// list's "Adauga" opens it: Neagu, a guard ("Paznic", the position's salary
// of 700 lei for the whole norm) granted the night bonus by a click in the
// sheet's bonus list. He is typed in September 2010, when his salary comes
// from the December 2009 figures: OK offers to fill them, and its default
// answer fills them as the command "Completeaza tabele pentru Ian 2010" does.
TEST_F(AnulScolii, Pas2b_AngajareDinFisa) {
  employees::Inregistreaza();
  const int angajati = Stat().ListaAngajati().NumarAngajati();
  employees::TFisaPersonala* fisa = employees::DeschideFisaPersonala(nullptr, nullptr, false);
  ASSERT_TRUE(fisa);
  EXPECT_FALSE(fisa->Primarie());
  QTest::keyClicks(fisa->EditNume, QStringLiteral("Neagu Mihai"));
  fisa->EditCNP->setFocus();
  QTest::keyClick(fisa->EditCNP, Qt::Key_Home);
  QTest::keyClicks(fisa->EditCNP, QStringLiteral("1800101420010"));
  fisa->ComboBaza->setFocus();
  QTest::keyClicks(fisa->ComboBaza, QStringLiteral("Paznic"));
  ASSERT_EQ(fisa->ComboBaza->currentText(), QStringLiteral("Paznic"));
  // The whole norm of 168 hours a month, paid by the position's salary.
  fisa->EditOre->setFocus();
  fisa->EditOre->selectAll();
  QTest::keyClicks(fisa->EditOre, QStringLiteral("168"));
  QTest::mouseClick(fisa->RadioMetoda1, Qt::LeftButton);
  EXPECT_TRUE(fisa->RadioMetoda1->isChecked());
  // The night bonus granted by a click on its row.
  int noapte = -1;
  for (int i = 0; i < fisa->ListaSporuriBaza->count(); ++i)
    if (fisa->ListaSporuriBaza->item(i)->text().startsWith(QStringLiteral("Spor de noapte"))) noapte = i;
  ASSERT_GE(noapte, 0);
  EXPECT_EQ(fisa->ListaSporuriBaza->item(noapte)->checkState(), Qt::Unchecked);
  const QRect rand = fisa->ListaSporuriBaza->visualItemRect(fisa->ListaSporuriBaza->item(noapte));
  QTest::mouseClick(fisa->ListaSporuriBaza->viewport(), Qt::LeftButton, {}, rand.center());
  EXPECT_EQ(fisa->ListaSporuriBaza->item(noapte)->checkState(), Qt::Checked);
  QStringList intrebari;
  {
    // Questions answered with their default button; no other window comes up.
    TCuFerestre ferestre([](QWidget*) { return false; });
    QTest::mouseClick(fisa->BitBtn1, Qt::LeftButton);
    intrebari = ferestre.Intrebari;
    EXPECT_TRUE(ferestre.Necunoscute.isEmpty()) << ferestre.Necunoscute.join('\n').toStdString();
  }
  EXPECT_TRUE(fisa->Acceptata()) << intrebari.join('\n').toStdString();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The one question: the offer of the December 2009 figures.
  ASSERT_EQ(intrebari.size(), 1) << intrebari.join('\n').toStdString();
  EXPECT_TRUE(intrebari[0].contains(QStringLiteral("nu are cifrele din Decembrie 2009"))) << intrebari[0].toStdString();
  ASSERT_EQ(Stat().ListaAngajati().NumarAngajati(), angajati + 1);
  data::TAngajat* neagu = Angajat("Neagu");
  ASSERT_TRUE(neagu);
  EXPECT_EQ(neagu->Inregistrare()->GetCodNumericPersonal1(), "1800101420010");
  EXPECT_EQ(neagu->Inregistrare()->GetTipIncadrare1(), data::tiNondidactica);
  EXPECT_EQ(neagu->GetNumeFunctieBaza(), "Paznic");
  EXPECT_EQ(neagu->GetFunctiaNondidacticaBaza()->Inregistrare()->GetDimensiuneNorma1(), 16800);
  // Worked by hand: December 2009's grid salary of a guard on the whole norm
  // is the position's 700 lei; no seniority bonus by law (the school pays
  // its own), none of its bonuses classified for January 2010.
  EXPECT_EQ(neagu->Inregistrare()->GetBazaDec2009_11(), 700);
  EXPECT_EQ(neagu->Inregistrare()->GetVechimeDec2009_11(), 0);
  EXPECT_EQ(neagu->Inregistrare()->GetCompensareTranzitorie_11(), 0);
  // His days worked: the month's 22, as for anybody not typed.
  EXPECT_EQ(V("TimpLucrat", neagu), 22);
}

// The missing-input message's entries as "name / figure", and the same
// with where each is typed, for the failure's text.
QStringList Lipsuri(QStringList* cuFereastra = nullptr) {
  QStringList r;
  for (const month::TSumaFaraExplicatie& x : month::SumeFaraExplicatie(calculation::StatDePlataCurent())) {
    r << x.Angajat.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" / ") + x.Coloana;
    if (cuFereastra) *cuFereastra << r.last() + QStringLiteral(" / ") + x.Motiv + QStringLiteral(" / ") + x.Fereastra;
  }
  return r;
}

// 3. The statement of September names what is missing, and only that:
// every count paid 0, with its money as the statement's column shows it.
// The December 2009 figures of all three (the salary for time worked of
// each would be 0), the medical leave's amounts (its days by the fund they
// are paid from), the secretary's salary for child care (her 2 days are
// paid from it), her rest leave, paid in part (the share of her bonuses kept
// on the statement is paid from the grid's salary, the salary's share is
// missing with the block) and her rest to pay, which without a salary is the
// advance of 300 and the union dues, negative. Not named: the part-norm
// teacher's hours, which keep the 2009 rules and are paid from the
// reference salary.
// The main menu's "Completeaza tabele pentru Ian 2010" fills the figures;
// the leave's amounts, typed as the calculator gives them, and the
// child-care salary typed in her sheet leave nothing to name.
TEST_F(AnulScolii, Pas3_CeLipsesteSiCompletarea) {
  QStringList detalii;
  EXPECT_EQ(
      Lipsuri(&detalii).join('\n').toStdString(),
      QStringList({QStringLiteral("Popescu / Salar pentru timp lucrat"), QStringLiteral("Vasilescu / C.M. Fond C.A.S."),
                   QStringLiteral("Vasilescu / Concediu pentru \u00eengrijire copil (CAS)"),
                   QStringLiteral("Vasilescu / Salar pentru timp lucrat"), QStringLiteral("Vasilescu / TOTAL CONCEDIU"),
                   QStringLiteral("Vasilescu / Rest de plata"), QStringLiteral("Stan / Salar pentru timp lucrat")})
          .join('\n')
          .toStdString())
      << detalii.join('\n').toStdString();
  EXPECT_GT(V("PlataCuOraSumaTransfer", Angajat("Stan")), 0);
  EXPECT_GT(V("TotalConcediuTransfer", Angajat("Vasilescu")), 0);
  for (const QString& d : detalii)
    if (d.contains(QStringLiteral("Salar pentru timp lucrat")) || d.contains(QStringLiteral("plata cu ora"))) {
      EXPECT_TRUE(d.contains(QStringLiteral("\"Cifrele din Decembrie 2009\""))) << d.toStdString();
    }
  {
    testsupport::ScopedEnv da("QUENDEL_ANSWERS", "1");
    platform::ResetHeadlessAnswers();
    shell::CompleteazaTabeleIan2010(nullptr);
  }
  platform::ResetHeadlessAnswers();
  // Worked by hand: December 2009's grid salary for the whole norm.
  // Popescu and Stan, "Profesor" at 1,45 times the reference salary of
  // 1.000 lei: 1.450; Vasilescu, secretary at 980 lei. The school pays
  // seniority through its own "Spor de vechime" bonus, not classified for
  // January 2010, which the statement keeps paying as its own column while
  // the 2010 rules apply: the legal seniority of December 2009 is 0.
  EXPECT_EQ(Angajat("Popescu")->Inregistrare()->GetBazaDec2009_11(), 1450);
  EXPECT_EQ(Angajat("Popescu")->Inregistrare()->GetVechimeDec2009_11(), 0);
  EXPECT_EQ(Angajat("Vasilescu")->Inregistrare()->GetBazaDec2009_11(), 980);
  EXPECT_EQ(Angajat("Vasilescu")->Inregistrare()->GetVechimeDec2009_11(), 0);
  EXPECT_EQ(Angajat("Stan")->Inregistrare()->GetBazaDec2009_11(), 1450);
  detalii.clear();
  EXPECT_EQ(Lipsuri(&detalii).join('\n'),
            QStringLiteral("Vasilescu / C.M. Fond C.A.S.\nVasilescu / Concediu pentru \u00eengrijire copil (CAS)"))
      << detalii.join('\n').toStdString();
  // The calculator's amounts: 3 days, 2 of them paid from the salary fund.
  data::TLunaCurentaDB& l = Luna();
  ASSERT_EQ(l.ConcediiMedicaleLunii->Count(), 1);
  l.ConcediiMedicaleLunii->GetItem(0)->SumaCAS = 60;
  l.ConcediiMedicaleLunii->GetItem(0)->FondSalarii = 120;
  // The salary for child care typed in her sheet.
  Angajat("Vasilescu")->Inregistrare()->SetSalarPentru85procente1(980);
  Stat().ActualizeazaColoanele(0, false);
  detalii.clear();
  EXPECT_TRUE(Lipsuri(&detalii).isEmpty()) << detalii.join('\n').toStdString();
}

// 4. The months closed one after the other up to January 2011, each with
// the next-month wizard's answers. Before each closing the statement's
// figures are kept; after it the archive holds, for every employee, the
// base salary, the seniority bonus and the rest-leave pay of that statement.
TEST_F(AnulScolii, Pas4_InchiderileLunilor) {
  for (int luna = 9; luna <= 12; ++luna) {
    SCOPED_TRACE(luna);
    ASSERT_EQ(Luna().FLuna, luna);
    PastreazaLuna();
    std::map<std::string, TLuna> statul;
    for (auto& [cnp, luni] : A().state) statul[cnp] = luni[201000 + luna];
    Inchide();
    if (HasFatalFailure()) return;
    if (luna == 9) {
      // Worked by hand: the salary for time worked is December 2009's grid
      // salary (its legal seniority is 0, the school's own seniority bonus
      // is a column of its own), for the days worked of the 22. Popescu,
      // all 22: 1.450. Vasilescu, 12 days (5 of rest leave, 3 of medical
      // leave, 2 of child care): 980 x 12 / 22 = 534,55, rounded 535.
      for (auto& [cnp, x] : statul) {
        if (A().nume[cnp].rfind("Popescu", 0) == 0) { EXPECT_EQ(x.Platit, 1450); }
        if (A().nume[cnp].rfind("Vasilescu", 0) == 0) { EXPECT_EQ(x.Platit, 535); }
      }
    }
    // Worked by hand for every month: Popescu works each month whole (no
    // leave is typed after September), so his salary for time worked is
    // December 2009's 1.450 each month. The school's "Spor de vechime" pays
    // 25 % for his 263 months at the chair (the band from 240 months) of the
    // salary for time worked: 1.450 x 25 % = 362,5, rounded 363; his
    // "Spor de dirigentie" is a fixed 100. Both are paid with the base
    // salaries (the bonuses' default), so the archive counts them as base
    // salary: 1.450 + 363 + 100 = 1.913. The school's configuration names
    // no month for the law's cut, so its statements pay it whole and the
    // archive keeps 1.913, no seniority of its own (the legal seniority of
    // December 2009 is 0), no rest leave.
    for (auto& [cnp, x] : statul)
      if (A().nume[cnp].rfind("Popescu", 0) == 0) {
        EXPECT_EQ(x.Platit, 1450);
        EXPECT_EQ(x.Sporuri, 363 + 100);
        const auto arhivaPopescu = Arhiva(luna, 2010);
        ASSERT_TRUE(arhivaPopescu.count(cnp));
        EXPECT_EQ(arhivaPopescu.at(cnp).TotalSalariiDeBazaTL, 1913);
        EXPECT_EQ(arhivaPopescu.at(cnp).SporVechimeTL, 0);
        EXPECT_EQ(arhivaPopescu.at(cnp).ConcediuOdihna, 0);
      }
    const auto arhiva = Arhiva(luna, 2010);
    ASSERT_EQ(arhiva.size(), statul.size());
    for (const auto& [cnp, x] : arhiva) {
      SCOPED_TRACE(A().nume[cnp]);
      ASSERT_TRUE(statul.count(cnp));
      // Base salary and seniority bonus make what was paid for time worked
      // and the bonuses the school pays with the base salaries or as seniority;
      // the rest-leave pay as the statement paid it.
      EXPECT_GT(x.TotalSalariiDeBazaTL, 0);
      EXPECT_EQ(x.TotalSalariiDeBazaTL + x.SporVechimeTL, statul[cnp].Platit + statul[cnp].Sporuri);
      EXPECT_EQ(x.ConcediuOdihna, statul[cnp].Odihna);
    }
  }
  EXPECT_EQ(Luna().FLuna, 1);
  EXPECT_EQ(Luna().FAn, 2011);

  // Every month's gross of every person, worked by hand. The months have the
  // working days the next-month wizard counts: September 22, October 21,
  // November 22, December 22 (23 weekdays less 1 December). Since none of
  // the four has December 2009 seniority by law or a bonus classified for
  // January 2010, each salary is December 2009's grid salary, for the days
  // worked of the month's working days; the school's bonuses are computed
  // as in 2009, of the salary for time worked.
  //
  // Popescu (see above): 1.450 + 363 + 100 + the bonus "Prime" of 150 typed
  // in September, which the wizard leaves in place: 2.063 each month.
  //
  // Vasilescu, secretary at 980 lei, 15 % seniority (143 months at the
  // chair + 0 to 3 months grown since September: the band 120 to 180
  // months), the night bonus of 25 % of the salary for time worked, and 16
  // night hours at her own night rate of 25 %: 16 x 980 x 25 % / 168 =
  // 23,33, rounded 23 every month. Her 2 days of child care stay in the
  // month's list, paid 980 x 2 / Z.
  //   September, 12 of 22 days: 535 + 80 + 134 + 23, 5 days of rest leave
  //   980 x 5 / 22 = 222,73 -> 223 with their seniority 15 % = 33,45 -> 33:
  //   256, child care 89,09 -> 89, medical leave 120 + 60 as typed:
  //   535 + 80 + 134 + 23 + 256 + 89 + 120 + 60 = 1.297.
  //   October, 21 days: her leaves cleared by the wizard, she worked the
  //   whole of September (12 + 3 + 5 + 2 child care = 22), so her days
  //   worked are what October leaves beside the 2 days of child care: 19.
  //   980 x 19 / 21 = 886,67 -> 887; 15 % = 133,05 -> 133; 25 % = 221,75 ->
  //   222; 23; child care 980 x 2 / 21 = 93,33 -> 93:
  //   887 + 133 + 222 + 23 + 93 = 1.358.
  //   November and December, 20 of 22 days: 980 x 20 / 22 = 890,91 -> 891;
  //   15 % = 133,65 -> 134; 25 % = 222,75 -> 223; 23; child care 89:
  //   891 + 134 + 223 + 23 + 89 = 1.360.
  //
  // Stan, "Profesor" on 9 of 18 hours: 1.450 x 9 / 18 = 725; 11 months at
  // the chair (+ up to 3): no seniority band; no form-master bonus. His 13
  // hours paid by the hour at the grid salary of the 18-hour norm: 13 x
  // 1.450 / 18 = 1.047,22 -> 1.047; his hours beyond the norm at the
  // reference salary of 2.000 lei for 72 hours: (4 x 50 % + 2 x 100 %) x
  // 2.000 / 72 = 111,11 -> 111. 725 + 1.047 + 111 = 1.883 each month.
  //
  // Neagu, hired through the sheet: the guard's 700 and the night bonus
  // 700 x 25 % = 175: 875 each month.
  struct TBrut {
    const char* nume;
    long long luni[4];  // September to December
  } const bruturi[] = {
      {"Popescu", {2063, 2063, 2063, 2063}},
      {"Vasilescu", {1297, 1358, 1360, 1360}},
      {"Stan", {1883, 1883, 1883, 1883}},
      {"Neagu", {875, 875, 875, 875}},
  };
  for (const TBrut& b : bruturi) {
    bool gasit = false;
    for (auto& [cnp, luni] : A().state) {
      if (A().nume[cnp].rfind(b.nume, 0) != 0) continue;
      gasit = true;
      for (int luna = 9; luna <= 12; ++luna)
        EXPECT_EQ(luni[201000 + luna].Brut, b.luni[luna - 9]) << b.nume << " " << luna;
    }
    EXPECT_TRUE(gasit) << b.nume;
  }
}

// 5. The 13th salary of 2010 taken from the archive: every person's months
// September to December, each the base salaries, seniority and rest-leave
// pay archived for it. Worked by hand from step 4's figures:
// - Popescu: 1.450 + 363 + 100 = 1.913 paid as base salaries each month, no
//   rest leave; 4 x 1.913 = 7.652, one twelfth 637,67, rounded 638.
// - Vasilescu: her salary for time worked and its seniority bonus (paid
//   with the base salaries), and in September her rest leave: 535 + 80 +
//   256 = 871; October 887 + 133 = 1.020; November and December 891 + 134
//   = 1.025. The night bonus, the child care and the medical leave are not
//   base salaries. 871 + 1.020 + 1.025 + 1.025 = 3.941, one twelfth 328,42,
//   rounded 328.
// - Stan: his 725 for the half norm; the hours paid by the hour are not a
//   base salary. 4 x 725 = 2.900, one twelfth 241,67, rounded 242.
// - Neagu: the guard's 700; the night bonus is not a base salary. 4 x 700
//   = 2.800, one twelfth 233,33, rounded 233.
TEST_F(AnulScolii, Pas5_Salariul13) {
  struct T13 {
    const char* nume;
    long long luni[4];  // September to December
    long long total, media;
  } const asteptat[] = {
      {"Popescu", {1913, 1913, 1913, 1913}, 7652, 638},
      {"Vasilescu", {871, 1020, 1025, 1025}, 3941, 328},
      {"Stan", {725, 725, 725, 725}, 2900, 242},
      {"Neagu", {700, 700, 700, 700}, 2800, 233},
  };
  const auto preluare = month::PreiaSalariul13(month::CitesteArhiva13(kScoalaA), "2010");
  ASSERT_EQ(preluare->Lista.Count(), 4);
  EXPECT_EQ(preluare->NumarErori, 0);
  std::set<std::string> vazuti;
  for (int i = 0; i < preluare->Lista.Count(); ++i) {
    const data::T13temp& e = *preluare->Lista.Element(i);
    SCOPED_TRACE(A().nume[e.CNP]);
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(e.Suma[size_t(m)], 0) << m;
    for (int m = 9; m <= 12; ++m) {
      const auto x = Arhiva(m, 2010).at(e.CNP);
      EXPECT_GE(e.Suma[size_t(m)], x.TotalSalariiDeBazaTL) << m;
    }
    for (const T13& t : asteptat) {
      if (A().nume[e.CNP].rfind(t.nume, 0) != 0) continue;
      vazuti.insert(t.nume);
      data::TInregistrare13 r;
      for (int m = 1; m <= 12; ++m) r.SeteazaLuna(m, e.Suma[size_t(m)]);
      for (int m = 9; m <= 12; ++m) EXPECT_EQ(e.Suma[size_t(m)], t.luni[m - 9]) << m;
      EXPECT_EQ(r.Total(), t.total);
      EXPECT_EQ(r.Media(), t.media);
    }
  }
  EXPECT_EQ(vazuti.size(), std::size(asteptat));
  // Made in January 2011, the printed statement is headed with the year of
  // the salaries it pays.
  ASSERT_EQ(Luna().FAn * 100 + Luna().FLuna, 201101);
  EXPECT_EQ(month::DocumentulS13Curent().Texte[0], "2010");
}

// 6. The year's tax sheets: the months' exports (written by every closing)
// through the consolidation loader, run as the built program, and the
// import. Every month of every sheet equals that month's statement, and
// the sheets are at the base post, as the statements say.
TEST_F(AnulScolii, Pas6_FiseleFiscale) {
  QByteArray index = "Scoala Noua\r\n" + QByteArray(kScoalaA) + "\r\n";
  for (int m = 9; m <= 12; ++m) {
    const QString f = kScoala + QStringLiteral("Export\\2010\\%1\\zev.export").arg(m);
    ASSERT_TRUE(platform::FileExists(f)) << f.toStdString();
    index += ">" + f.toLatin1() + "\r\n";
  }
  A().root->WriteFile(QStringLiteral("C:\\Temp\\import_zev.txt"), index);
  const QString baza = QStringLiteral("C:\\Quendel\\Db\\CENTRALIZATOR.FDB");
  platform::ForceDirectories(QStringLiteral("C:\\Quendel\\Db"));
  TRulare r = Ruleaza(Program("quendel-centralizator"), {baza, QStringLiteral("C:\\Temp\\import_zev.txt")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();

  taxsheets::TDocFise doc;
  QStringList mesaje;
  platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  {
    QSqlDatabase db = platform::OpenFirebird(QStringLiteral("anul-scolii"), baza, taxsheets::TConexiuneBD{}.Params);
    taxsheets::TOptiuniPreluare o;
    o.State = taxsheets::CitesteStatele(db);
    ASSERT_EQ(o.State.size(), 1u);
    EXPECT_EQ(o.State[0].Masca, "________XXXX");
    taxsheets::PreluareFise(db, o, doc);
  }
  platform::CloseFirebird(QStringLiteral("anul-scolii"));
  platform::SetQuestionHandler({});
  // Every sheet's type is said by the statements: none is left to check.
  EXPECT_TRUE(mesaje.filter(QStringLiteral("verificati tipul")).isEmpty()) << mesaje.join('\n').toStdString();

  ASSERT_EQ(doc.Fise().Numar(), 4);
  for (const taxsheets::TInfoFisa* f : doc.Fise().Elemente()) {
    const std::string cnp = f->COD.CaText();
    SCOPED_TRACE(A().nume[cnp]);
    ASSERT_TRUE(A().state.count(cnp));
    EXPECT_EQ(f->TIP.CaInt64(), 1);
    for (int m = 1; m <= 12; ++m) {
      SCOPED_TRACE(m);
      const TLuna x = m >= 9 ? A().state[cnp][201000 + m] : TLuna{};
      // The statement's figures are whole lei, as the export carries them.
      EXPECT_EQ(f->BRUT[size_t(m)].CaInt64(), x.Brut);
      EXPECT_EQ(f->DEDU[size_t(m)].CaInt64(), x.Deducere);
      EXPECT_EQ(f->IMPOZIT[size_t(m)].CaInt64(), x.Impozit);
      EXPECT_EQ(f->VENIT[size_t(m)].CaInt64(), std::max(0LL, x.Net - x.Deducere - x.Scutit));
    }
  }
}

}  // namespace
}  // namespace anul_scolii
}  // namespace acceptance
