// A year in the life of a school carried from 2009 into 2010. The demo
// writer starts it in October 2009 with six employees, three of them with a
// second employment; the school pays seniority through its own bonus, kept
// in the December 2009 figures. Its months are closed from the current
// month's window into January 2010; the main menu then shows January and
// its command "Completeaza tabele pentru Ian 2010", which is run after rest
// leave was typed in January for one employee; the December 2009 figures
// of one employee's second employment are typed through the window
// "Cifrele din Decembrie 2009" of his personal sheet, and every sheet of a
// second employment is opened and accepted. Then: January pays every
// employee December's gross (the difference as "Sume compensatorii
// tranzitorii"; for the one on leave, his compensation and his January
// with the leave days are worked by hand), no employment was lost, no two
// statement columns share a name, the archive holds what each month of
// 2009 paid and the 13th salary takes every month of 2009 from it, and the
// data files saved and read again give the same statement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Salariul13.h"
#include "data/Sporuri.h"
#include "employees/CifreDec2009.h"
#include "employees/FisaPersonala.h"
#include "employees/Inregistrare.h"
#include "foundation/controls/KytNumEdit.h"
#include "month/InchidereLuna.h"
#include "month/InregistrareStat.h"
#include "month/LunaCurenta.h"
#include "month/Salariul13Preluare.h"
#include "month/StepNextMonthReguli.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "printing/BankProp.h"
#include "shell/Autosalvare.h"
#include "shell/MeniuConfigurare.h"
#include "shell/MeniuPrincipal.h"
#include "shell/QuickChangeSDP.h"
#include "shell/Tiparire.h"
#include "shell/Unitate.h"
#include "tests/acceptance/Drum.h"
#include "tests/support/TestSupport.h"

namespace acceptance {
namespace {

using platform::AnsiString;

const QString kScoala = QStringLiteral("C:\\Quendel\\Scoala2009\\");

// What the sheets and the command must never lose.
struct TIncadrari {
  int32_t Tip = 0;
  AnsiString Baza, Secundara;
  int32_t OreSecundara = 0;
  int64_t SalarSecundar = 0;
  bool operator==(const TIncadrari&) const = default;
};
TIncadrari Incadrari(const data::TAngajat& a) {
  TIncadrari r;
  r.Tip = a.Inregistrare()->GetTipIncadrare1();
  r.Baza = a.EsteDidactic() ? a.GetFunctiaDidacticaBaza()->NumeFunctie() : a.GetFunctiaNondidacticaBaza()->NumeFunctie();
  if (const data::TIncadrareNondidactica* s = a.EsteSecondat() ? a.GetFunctiaNondidacticaSecundara() : nullptr) {
    r.Secundara = s->NumeFunctie();
    r.OreSecundara = s->Inregistrare()->GetDimensiuneNorma1();
    r.SalarSecundar = s->Inregistrare()->GetValoareAsociata1();
  }
  return r;
}

data::TListaAngajati& Angajati() { return calculation::ListaAngajatiCurenta(); }
data::TAngajat* Dupa(const AnsiString& nume) {
  for (int i = 0; i < Angajati().NumarAngajati(); ++i)
    if (Angajati().GetAngajat(i)->Inregistrare()->GetNume1() == nume) return Angajati().GetAngajat(i);
  return nullptr;
}

// A variable of the statement (the gross to pay when none is named) for a
// whole month, as the statement pays an employee who worked it. The columns
// are rebuilt first; `variabila` names one the rebuild makes anew.
int64_t BrutLunaIntreaga(data::TAngajat* a,
                         const std::function<calculation::TVariabila*()>& variabila = nullptr) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = false;
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  X.LunaIntreaga = true;
  stat.ActualizeazaColoanele(0, false);
  calculation::TVariabila* v = variabila ? variabila() : stat.Catalog.Cere("TotalBrutDePlata");
  return v ? v->GetValoare(&X) : -1;
}

// What the archive must hold of one month: by personal code, the base
// salaries and the seniority bonus the statement paid.
struct TPlatit {
  int64_t Baza = 0, Vechime = 0;
};
std::map<AnsiString, TPlatit> PlatitInLuna() {
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
  EXPECT_TRUE(e.Erori.empty());
  int cBaza = -1, cVechime = -1;
  for (size_t j = 0; j < e.Coloane.size(); ++j) {
    if (e.Coloane[j].SpecialId == 5000 && cBaza < 0) cBaza = int(j);
    if (e.Coloane[j].SpecialId == 7000 && cVechime < 0) cVechime = int(j);
  }
  std::map<AnsiString, TPlatit> r;
  for (size_t i = 0; i < e.Angajati.size(); ++i) {
    const data::TAngajat* a = Dupa(e.Angajati[i]);
    if (!a) {
      ADD_FAILURE() << e.Angajati[i];
      continue;
    }
    TPlatit& p = r[a->Inregistrare()->GetCodNumericPersonal1()];
    p.Baza = cBaza < 0 ? 0 : e.Valori[i][size_t(cBaza)];
    p.Vechime = cVechime < 0 ? 0 : e.Valori[i][size_t(cVechime)];
  }
  return r;
}

class AnulTrecerii2010 : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(root.Root() + QStringLiteral("/pdf"));
    pdf = std::make_unique<testsupport::ScopedEnv>("QUENDEL_PDF", (root.Root() + QStringLiteral("/pdf")).toLocal8Bit());
    shell::InregistreazaTiparirea();
    shell::InregistreazaConfigurarea();
    employees::Inregistreaza();
    month::InregistreazaFerestreleStatului();
    shell::InregistreazaIdentitatea();
  }
  void TearDown() override {
    if (month::FereastraLunaCurenta) month::FereastraLunaCurenta->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    meniu.reset();
    printing::ElibereazaBankProp();
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
  }

  // The month closed from the current month's window the main menu opens;
  // the window closed again, the menu is back.
  void InchideLuna(int32_t lunaUrmatoare) {
    TStderr err;
    QTest::mouseClick(meniu->RzBitBtn4, Qt::LeftButton);
    ASSERT_TRUE(month::FereastraLunaCurenta);
    month::TLunaCurenta* luna = month::FereastraLunaCurenta;
    QTest::mouseClick(luna->LunaLabel, Qt::LeftButton);
    ASSERT_EQ(calculation::DateLunaCurenta().FLuna, lunaUrmatoare) << err.Linii().join('\n').toStdString();
    luna->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(meniu->isVisible());
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  std::unique_ptr<testsupport::ScopedEnv> pdf;
  std::unique_ptr<shell::TMeniuPrincipal> meniu;
};

TEST_F(AnulTrecerii2010, FromOctober2009IntoJanuary2010NoEmploymentLostNoPayLostNothingPaidTwice) {
  // The school, written by the demo writer for October 2009, and the
  // archiving library's stand-in where month closing loads it.
  const TRulare r =
      Ruleaza(Program("quendel-demo"), {kScoala, QStringLiteral("6"), QStringLiteral("2009"), QStringLiteral("10")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  QFile selbrin(QString::fromUtf8(QUENDEL_SELBRIN));
  ASSERT_TRUE(selbrin.open(QIODevice::ReadOnly));
  root.WriteFile(month::kCaleSelbrin, selbrin.readAll());
  data::CaleDate = platform::ToAnsi(kScoala);
  calculation::SetStatCurent(&calculation::CreeazaStatDePlata(data::CaleDate));
  ASSERT_EQ(calculation::DateLunaCurenta().FLuna, 10);
  ASSERT_EQ(calculation::DateLunaCurenta().FAn, 2009);
  // The school pays seniority through its own bonus, which keeps its
  // December 2009 amount in 2010.
  data::TListaSporuri& sporuri = calculation::ListaSporuriCurenta();
  ASSERT_EQ(sporuri.GetSpor(0)->Inregistrare()->GetNumeSpor1(), "Spor de vechime");
  sporuri.GetSpor(0)->Inregistrare()->SetClasificareIan20101(1);

  std::map<AnsiString, TIncadrari> incadrari;
  std::set<AnsiString> secondati;
  for (int i = 0; i < Angajati().NumarAngajati(); ++i) {
    const data::TAngajat* a = Angajati().GetAngajat(i);
    incadrari[a->Inregistrare()->GetNume1()] = Incadrari(*a);
    if (a->EsteSecondat()) secondati.insert(a->Inregistrare()->GetNume1());
  }
  ASSERT_EQ(secondati.size(), 3u) << "the demo's three employees with a second employment";

  meniu = std::make_unique<shell::TMeniuPrincipal>();
  meniu->show();
  EXPECT_TRUE(meniu->RzBitBtn9->isHidden());

  // October, November and December closed; what each paid is noted, and
  // December's gross of a whole month.
  std::map<int, std::map<AnsiString, TPlatit>> platit;
  std::map<AnsiString, int64_t> brutDecembrie;
  for (int32_t luna : {10, 11, 12}) {
    platit[luna] = PlatitInLuna();
    if (luna == 12)
      for (int i = 0; i < Angajati().NumarAngajati(); ++i)
        brutDecembrie[Angajati().GetAngajat(i)->Inregistrare()->GetNume1()] =
            BrutLunaIntreaga(Angajati().GetAngajat(i));
    ASSERT_NO_FATAL_FAILURE(InchideLuna(luna == 12 ? 1 : luna + 1));
  }
  ASSERT_EQ(calculation::DateLunaCurenta().FAn, 2010);

  // Rest leave typed in January before the command: Ionescu takes 5 of the
  // month's 20 working days (1 and 2 January are holidays) and works 15.
  const AnsiString concediu = "Ionescu";
  ASSERT_TRUE(Dupa(concediu));
  ASSERT_EQ(calculation::DateLunaCurenta().FZileLucratoare, 20);
  // The days worked go down first: the month leaves no room for the leave
  // beside a whole month worked.
  calculation::DateLunaCurenta().TimpLucrat->SetValoare(concediu, 15);
  calculation::DateLunaCurenta().ZileOdihna->SetValoare(concediu, 5);

  // The menu, shown again, names January and offers its command at once.
  EXPECT_TRUE(meniu->QuickChangeSDP1->Label1->text().endsWith(QStringLiteral("(Ianuarie 2010)")))
      << meniu->QuickChangeSDP1->Label1->text().toStdString();
  ASSERT_FALSE(meniu->RzBitBtn9->isHidden());
  {
    TStderr err;
    testsupport::ScopedEnv da("QUENDEL_ANSWERS", "1");
    platform::ResetHeadlessAnswers();
    QTest::mouseClick(meniu->RzBitBtn9, Qt::LeftButton);
    platform::ResetHeadlessAnswers();
    // Every employee reached, those with a second employment too.
    for (const QString& l : err.Linii())
      EXPECT_FALSE(l.contains(QStringLiteral("nu au fost prelucrati"))) << l.toStdString();
  }
  EXPECT_EQ(meniu->windowTitle(), QStringLiteral("Quendel - Meniul Principal"));
  EXPECT_TRUE(meniu->RzBitBtn9->isHidden());
  for (const AnsiString& n : secondati) {
    const data::TAngajat* a = Dupa(n);
    EXPECT_GT(a->Inregistrare()->GetBazaDec2009_11(), 0) << n;
    EXPECT_GT(a->Inregistrare()->GetBazaDec2009_21(), 0) << n;
  }

  // The secondary employment's figures of one of them typed through the
  // window of his sheet, as a user completes them.
  const AnsiString tastat = *secondati.rbegin();
  const int64_t salarSecundar = Dupa(tastat)->Inregistrare()->GetBazaDec2009_21();
  Dupa(tastat)->Inregistrare()->SetBazaDec2009_21(0);
  for (const AnsiString& n : secondati) {
    data::TAngajat* a = Dupa(n);
    const int pozitia = Angajati().IndexOf(a);
    int ferestre = 0;
    TCuFerestre cuFerestre([&](QWidget* w) {
      auto* d = qobject_cast<employees::TCifreDec2009*>(w);
      if (!d) return false;
      ++ferestre;
      if (n == tastat) {
        EXPECT_EQ(d->KytNumEdit1->FaraZecimale(), 0);
        d->KytNumEdit1->setFocus();
        d->KytNumEdit1->SetText(QString());
        QTest::keyClicks(d->KytNumEdit1, QString::number(salarSecundar));
      } else {
        // Filled from December: what the command found is there to check.
        EXPECT_EQ(d->KytNumEdit1->FaraZecimale(), a->Inregistrare()->GetBazaDec2009_21()) << n;
      }
      QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
      return true;
    });
    employees::TFisaPersonala* f = employees::DeschideFisaPersonala(a, nullptr, false);
    EXPECT_TRUE(f->RadioSecundaraDa->isChecked()) << n;
    ASSERT_FALSE(f->BitBtnDec2->isHidden()) << n;
    QTest::mouseClick(f->BitBtnDec2, Qt::LeftButton);
    EXPECT_EQ(ferestre, 1) << n;
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << n << ": " << cuFerestre.Intrebari.join('\n').toStdString();
    EXPECT_TRUE(cuFerestre.Necunoscute.isEmpty()) << cuFerestre.Necunoscute.join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(Angajati().GetAngajat(pozitia), a);
  }
  EXPECT_EQ(Dupa(tastat)->Inregistrare()->GetBazaDec2009_21(), salarSecundar);

  // No employment lost.
  for (int i = 0; i < Angajati().NumarAngajati(); ++i) {
    const data::TAngajat* a = Angajati().GetAngajat(i);
    EXPECT_TRUE(Incadrari(*a) == incadrari[a->Inregistrare()->GetNume1()]) << a->Inregistrare()->GetNume1();
  }
  // January pays each employee December's gross; the difference is the
  // transitional compensation.
  for (int i = 0; i < Angajati().NumarAngajati(); ++i) {
    data::TAngajat* a = Angajati().GetAngajat(i);
    const AnsiString n = a->Inregistrare()->GetNume1();
    if (n != concediu) { EXPECT_EQ(BrutLunaIntreaga(a), brutDecembrie[n]) << n; }
  }
  // Worked by hand: Ionescu, "Profesor" on 14 of 18 hours with a completion
  // elsewhere, 179 months at the chair in August 2009 and 181 in December:
  // the school's "Spor de vechime" pays 20 % (the band 180 to 240 months).
  // December 2009, 21 of 21 days: 1.450 x 14 / 18 = 1.127,78 -> 1.128;
  // 20 % = 225,6 -> 226; "Spor de dirigentie" 100: gross 1.454.
  // The command keeps December's grid salary of the whole norm, 1.450, and
  // the bonus classified for January 2010 with its amount of the whole norm,
  // 20 % x 1.450 = 290. January's whole month without the rest leave:
  // (1.450 + 290) x 14 / 18 = 1.353,33 -> 1.353 and 100: 1.453. The
  // transitional compensation is 1.454 - 1.453 = 1.
  // January with the 5 days of rest leave typed: the days worked 1.353 x 15
  // / 20 = 1.014,75 -> 1.015; "Spor de dirigentie" 100 x 15 / 20 = 75; the
  // compensation for 15 of 20 days: 1 x 15 x 1000 div 20 = 750 -> 1; the
  // rest leave, 5 days of the base salaries and of the bonus paid with them:
  // 1.353 x 5 / 20 = 338,25 -> 338, 100 x 5 / 20 = 25, the compensation's
  // 1 x 5 x 1000 div 20 = 250 -> 0: 363. Gross 1.015 + 75 + 1 + 363 =
  // 1.454, December's.
  {
    data::TAngajat* a = Dupa(concediu);
    EXPECT_EQ(brutDecembrie[concediu], 1454);
    EXPECT_EQ(a->Inregistrare()->GetBazaDec2009_11(), 1450);
    EXPECT_EQ(a->Inregistrare()->GetInt64ByName("ValSporDec2009_1_idx_1"), 290);
    EXPECT_EQ(a->Inregistrare()->GetCompensareTranzitorie_11(), 1);
    const calculation::TStatEvaluat e = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
    auto coloana = [&](const char* nume) -> int64_t {
      for (size_t i = 0; i < e.Angajati.size(); ++i)
        if (e.Angajati[i] == concediu)
          for (size_t c = 0; c < e.Coloane.size(); ++c)
            if (e.Coloane[c].NumeColoana == nume) return e.Valori[i][c];
      ADD_FAILURE() << nume;
      return -1;
    };
    EXPECT_EQ(coloana("Numar zile lucrate"), 15);
    EXPECT_EQ(coloana("Salar Pentru Timp Lucrat"), 1015);
    EXPECT_EQ(coloana("Spor de dirigentie"), 75);
    EXPECT_EQ(coloana("Sume compensatorii tranzitorii"), 1);
    EXPECT_EQ(coloana("TOTAL CONCEDIU"), 363);
    calculation::TContext X;
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    EXPECT_EQ(calculation::StatDePlataCurent().CautaVariabila("TotalBrutDePlataTransfer")->GetValoare(&X), 1454);
  }
  // Nothing paid twice under one name: the December 2009 columns, the
  // school's seniority bonus and the law's seniority among them, have names
  // of their own.
  const calculation::TStatEvaluat ianuarie = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
  EXPECT_TRUE(ianuarie.Erori.empty());
  std::map<AnsiString, int> nume;
  for (const auto& c : ianuarie.Coloane) ++nume[c.NumeColoana];
  for (const auto& [n, k] : nume)
    if (n.ends_with(" - dec 2009") || n == "Sume compensatorii tranzitorii") { EXPECT_EQ(k, 1) << n; }
  EXPECT_EQ(nume.count("Spor de vechime - dec 2009"), 1u);
  EXPECT_EQ(nume.count("Spor de vechime legal - dec 2009"), 1u);
  EXPECT_EQ(nume.count("Sume compensatorii tranzitorii"), 1u);

  // The archive holds what every month of 2009 paid, and the 13th salary
  // takes each of them from it without an error.
  const std::vector<month::TRandArhiva13> arhiva = month::CitesteArhiva13(data::CaleDate);
  std::map<std::pair<int, AnsiString>, TPlatit> arhivat;
  for (const month::TRandArhiva13& rand : arhiva)
    if (rand.Anul == "2009")
      arhivat[{std::stoi(rand.Luna), rand.CNPAngajat}] = {rand.TotalSalariiDeBazaTL, rand.SporVechimeTL};
  for (const auto& [luna, oameni] : platit)
    for (const auto& [cnp, p] : oameni) {
      const auto it = arhivat.find({luna, cnp});
      ASSERT_NE(it, arhivat.end()) << luna << " " << cnp;
      EXPECT_EQ(it->second.Baza, p.Baza) << luna << " " << cnp;
      EXPECT_EQ(it->second.Vechime, p.Vechime) << luna << " " << cnp;
    }
  const std::unique_ptr<month::TPreluare13> preluare = month::PreiaSalariul13(arhiva, "2009");
  EXPECT_EQ(preluare->NumarErori, 0);
  ASSERT_EQ(preluare->Lista.Count(), Angajati().NumarAngajati());
  for (int32_t i = 0; i < preluare->Lista.Count(); ++i) {
    const data::T13temp& e = *preluare->Lista.Element(i);
    for (int luna : {10, 11, 12}) {
      EXPECT_TRUE(e.LunaGasita[size_t(luna)]) << e.CNP << " " << luna;
      EXPECT_GT(e.Suma[size_t(luna)], 0) << e.CNP << " " << luna;
    }
  }
  // Worked by hand: Popescu, "Profesor" on a whole norm at 1,45 times the
  // reference salary of 1.000 lei, works every day of October, November and
  // December 2009 with no leave. His base salaries each month: 1.450, the
  // school's "Spor de vechime" of 25 % for his 263 months at the chair and
  // more (the band from 240 months) 1.450 x 25 % = 362,5, rounded 363, and
  // the fixed "Spor de dirigentie" 100, both paid with the base salaries:
  // 1.913. No legal
  // seniority of its own, no rest leave, no cut in 2009. His 13th salary of
  // 2009 is one twelfth of 3 x 1.913 = 5.739: 478,25, rounded 478.
  const data::TAngajat* popescu = nullptr;
  for (int i = 0; i < Angajati().NumarAngajati(); ++i)
    if (Angajati().GetAngajat(i)->Inregistrare()->GetNume1().rfind("Popescu", 0) == 0)
      popescu = Angajati().GetAngajat(i);
  ASSERT_TRUE(popescu);
  bool gasit = false;
  for (int32_t i = 0; i < preluare->Lista.Count(); ++i) {
    const data::T13temp& e = *preluare->Lista.Element(i);
    if (e.CNP != popescu->Inregistrare()->GetCodNumericPersonal1()) continue;
    gasit = true;
    data::TInregistrare13 r13;
    for (int luna = 1; luna <= 12; ++luna) r13.SeteazaLuna(luna, e.Suma[size_t(luna)]);
    for (int luna : {10, 11, 12}) EXPECT_EQ(e.Suma[size_t(luna)], 1913) << luna;
    EXPECT_EQ(r13.Total(), 5739);
    EXPECT_EQ(r13.Media(), 478);
  }
  EXPECT_TRUE(gasit);

  // Saved and read again by another program: the same statement.
  ASSERT_TRUE(shell::Autosalveaza(QStringLiteral("!")));
  EXPECT_EQ(StatulDinFisiere(kScoala).toStdString(), StatulInMemorie().toStdString());
}

// The closing wizard's page of salaries that change: those going to 0 while
// the 2010 rules take them from the December 2009 figures are explained by
// the command that fills them (January 2010) or the window where they are
// typed; nothing is added otherwise.
TEST(PaginaSalariilor, SalariesGoingTo0NameWhatFillsThem) {
  const QStringList la0 = {QStringLiteral("Salarul de incadrare al Popescu Ion trece de la 1.450 la 0 LEI")};
  const QStringList altele = {QStringLiteral("Salarul de incadrare al Popescu Ion trece de la 1.450 la 1.500 LEI")};
  struct Caz {
    QStringList salarii;
    int32_t luna, an;
    bool nuAplic;
    const char* contine;  // nullptr: no note
  } cazuri[] = {
      {la0, 1, 2010, false, "comanda \"Completeaza tabele pentru Ian 2010\" din meniul principal"},
      {la0, 9, 2010, false, "fereastra \"Cifrele din Decembrie 2009\""},
      {altele, 1, 2010, false, nullptr},
      {la0, 1, 2010, true, nullptr},
      {la0, 12, 2009, false, nullptr},
  };
  for (const Caz& c : cazuri) {
    const QString nota = month::NotaSalariiLa0(c.salarii, c.luna, c.an, c.nuAplic);
    if (!c.contine)
      EXPECT_TRUE(nota.isEmpty()) << c.luna << "/" << c.an << ": " << nota.toStdString();
    else
      EXPECT_TRUE(nota.contains(QString::fromUtf8(c.contine))) << c.luna << "/" << c.an << ": " << nota.toStdString();
  }
}

// June 2010 closed into July from the current month's window: the law's cut
// of July 2010 is offered on the wizard's page, ticked, and July pays every
// employee his gross less 25 % of it, the configuration naming July 2010.
TEST_F(AnulTrecerii2010, FromJuneIntoJuly2010TheLawsCutIsOfferedTickedAndPaid) {
  const QString scoala = QStringLiteral("C:\\Quendel\\Scoala2010\\");
  const TRulare r =
      Ruleaza(Program("quendel-demo"), {scoala, QStringLiteral("6"), QStringLiteral("2010"), QStringLiteral("6")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  QFile selbrin(QString::fromUtf8(QUENDEL_SELBRIN));
  ASSERT_TRUE(selbrin.open(QIODevice::ReadOnly));
  root.WriteFile(month::kCaleSelbrin, selbrin.readAll());
  data::CaleDate = platform::ToAnsi(scoala);
  calculation::SetStatCurent(&calculation::CreeazaStatDePlata(data::CaleDate));
  ASSERT_EQ(calculation::DateLunaCurenta().FAn * 100 + calculation::DateLunaCurenta().FLuna, 201006);
  for (int i = 0; i < Angajati().NumarAngajati(); ++i)
    ASSERT_TRUE(calculation::CompleteazaCifreDec2009(*Angajati().GetAngajat(i))) << i;
  // June's whole month, before any cut, as the statement pays it.
  std::map<AnsiString, int64_t> brutIunie;
  for (int i = 0; i < Angajati().NumarAngajati(); ++i)
    brutIunie[Angajati().GetAngajat(i)->Inregistrare()->GetNume1()] = BrutLunaIntreaga(Angajati().GetAngajat(i));

  meniu = std::make_unique<shell::TMeniuPrincipal>();
  meniu->show();
  ASSERT_NO_FATAL_FAILURE(InchideLuna(7));
  ASSERT_EQ(calculation::DateLunaCurenta().FAn, 2010);
  const auto& cfg = *calculation::StatDePlataCurent().Configurare()->Inregistrare();
  EXPECT_EQ(cfg.GetLg319_auto_luna1(), 7);
  EXPECT_EQ(cfg.GetLg319_auto_anul1(), 2010);
  EXPECT_EQ(cfg.GetLg319_auto_procent1(), 250000);

  // July's statement: its gross before the cut, the cut and the gross paid.
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
  int cInainte = -1, cReducere = -1;
  for (size_t j = 0; j < e.Coloane.size(); ++j) {
    if (e.Coloane[j].SpecialId == 229313) cInainte = int(j);
    if (e.Coloane[j].SpecialId == 229314) cReducere = int(j);
  }
  ASSERT_GE(cInainte, 0);
  ASSERT_GE(cReducere, 0);
  int taiati = 0;
  for (size_t i = 0; i < e.Angajati.size(); ++i) {
    SCOPED_TRACE(e.Angajati[i]);
    const int64_t inainte = e.Valori[i][size_t(cInainte)], reducere = e.Valori[i][size_t(cReducere)];
    // 25 % of it, rounded to the leu.
    EXPECT_LE(std::abs(std::abs(reducere) * 4 - inainte), 2) << inainte << " " << reducere;
    if (reducere != 0) ++taiati;
  }
  // A whole month of July pays its gross before the cut less the cut, for
  // every employee.
  std::map<AnsiString, std::pair<int64_t, int64_t>> iulie;  // before the cut, paid
  for (int i = 0; i < Angajati().NumarAngajati(); ++i) {
    data::TAngajat* a = Angajati().GetAngajat(i);
    const int64_t platit = BrutLunaIntreaga(a);
    const int64_t inainte = BrutLunaIntreaga(
        a, [] { return calculation::StatDePlataCurent().Coloane.PachetDif.BrutInainteDeReducere319.get(); });
    ASSERT_GE(inainte, 0);
    iulie[a->Inregistrare()->GetNume1()] = {inainte, platit};
    EXPECT_LE(std::abs(platit * 4 - inainte * 3), 2) << a->Inregistrare()->GetNume1() << " " << inainte;
  }
  // Worked by hand. Popescu and Dumitru worked all of June, with no leave, and
  // no seniority band changed for them at the closing: July's gross before
  // the cut is June's, 2.063 and 1.713; 25 % of it is 515,75 and 428,25,
  // rounded 516 and 428, and July pays 1.547 and 1.285. Ionescu's seniority
  // at the chair goes from 179 to 180 months at the closing: the bonus goes
  // from 15 % to 20 % of her 1.128 lei for the time worked, 225,6 rounded
  // 226, so July's gross before the cut is 1.128 + 226 + the form-master's
  // 100 = 1.454, the cut 363,5 rounded 364, and July pays 1.090.
  EXPECT_EQ(brutIunie["Popescu"], 2063);
  EXPECT_EQ(iulie["Popescu"], std::make_pair(int64_t{2063}, int64_t{1547}));
  EXPECT_EQ(brutIunie["Dumitru"], 1713);
  EXPECT_EQ(iulie["Dumitru"], std::make_pair(int64_t{1713}, int64_t{1285}));
  EXPECT_EQ(brutIunie["Ionescu"], 1397);
  EXPECT_EQ(iulie["Ionescu"], std::make_pair(int64_t{1454}, int64_t{1090}));
  EXPECT_EQ(taiati, Angajati().NumarAngajati());
}

}  // namespace
}  // namespace acceptance
