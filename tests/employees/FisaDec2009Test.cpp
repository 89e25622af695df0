// The personal sheet and the December 2009 figures at the change to the 2010
// rules: opening a sheet changes nothing, a secondary employment goes only
// by the user's own edit after a question that keeps it, the December 2009
// window closes on Escape and warns of seniority paid twice, and accepting a
// sheet whose figures are empty offers to fill them.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/CifreDec2009.h"
#include "employees/FisaPersonala.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "platform/MessageSink.h"
#include "tests/employees/SuportFise.h"

namespace employees {
namespace {

using platform::AnsiString;
using test::Fise;
using test::Raspunsuri;

// What a sheet must never change by being opened and accepted.
struct TIncadrari {
  int32_t Tip = 0;
  AnsiString Secundara;
  int32_t OreSecundara = 0;
  int64_t SalarSecundar = 0;
  int32_t MetodaSecundara = 0;
  bool operator==(const TIncadrari&) const = default;
};
TIncadrari Incadrari(const data::TAngajat& a) {
  TIncadrari r;
  r.Tip = a.Inregistrare()->GetTipIncadrare1();
  if (const data::TIncadrareNondidactica* s = a.EsteSecondat() ? a.GetFunctiaNondidacticaSecundara() : nullptr) {
    r.Secundara = s->NumeFunctie();
    r.OreSecundara = s->Inregistrare()->GetDimensiuneNorma1();
    r.SalarSecundar = s->Inregistrare()->GetValoareAsociata1();
    r.MetodaSecundara = s->Inregistrare()->GetMetodaCalcul1();
  }
  return r;
}

// Keeps every question with its default button and answers in turn (the
// default when the list runs out).
struct Intrebari {
  struct T {
    QString Text;
    int Implicit;
  };
  QList<T> puse;
  QList<int> raspunsuri;
  platform::QuestionHandler vechi;
  Intrebari() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      puse << T{q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n')), q.DefaultButton};
      return raspunsuri.isEmpty() ? q.DefaultButton : raspunsuri.takeFirst();
    });
  }
  ~Intrebari() { platform::SetQuestionHandler(std::move(vechi)); }
  int Numar(const QString& t) const {
    int n = 0;
    for (const T& x : puse) n += x.Text.contains(t);
    return n;
  }
  QString Toate() const {
    QStringList l;
    for (const T& x : puse) l << x.Text;
    return l.join(QLatin1Char('\n'));
  }
};

const QString kIntrebareSecundara = QStringLiteral("Eliminati incadrarea secundara?");

// The demo's three employees with a second employment, each at a whole
// norm of its base (a teacher, a completed teacher, an administrator).
TEST_F(Fise, OpeningAndAcceptingASheetKeepsEverySecondEmployment) {
  for (const char* nume : {"Ştefănescu", "Georgescu", "Dumitru"}) {
    Intrebari q;
    data::TAngajat* a = Dupa(nume);
    ASSERT_NE(a, nullptr) << nume;
    ASSERT_TRUE(a->EsteSecondat()) << nume;
    const TIncadrari inainte = Incadrari(*a);
    const int pozitia = Lista().IndexOf(a);
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
    // Opening said nothing and changed nothing: the secondary stands on the sheet.
    EXPECT_TRUE(q.puse.isEmpty()) << nume << ": " << q.Toate().toStdString();
    EXPECT_TRUE(f->RadioSecundaraDa->isChecked()) << nume;
    EXPECT_FALSE(f->PanouIntrebareSecundara->isHidden()) << nume;
    EXPECT_EQ(f->ComboSecundara->currentText(), platform::FromAnsi(inainte.Secundara)) << nume;
    EXPECT_EQ(Incadrari(*a), inainte) << nume;
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << nume << ": " << q.Toate().toStdString();
    EXPECT_EQ(q.Numar(kIntrebareSecundara), 0) << nume;
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    ASSERT_NE(nou, a);
    EXPECT_TRUE(nou->EsteSecondat()) << nume;
    EXPECT_EQ(Incadrari(*nou), inainte) << nume;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The teacher's whole norm typed again: the question comes once, Enter
// (its default) keeps the secondary; only "Da" removes it.
TEST_F(Fise, ASecondEmploymentGoesOnlyByTheUsersEditAndItsAnswer) {
  struct Caz {
    int raspuns;
    bool ramane;
  } cazuri[] = {{2, true}, {1, false}};
  for (const Caz& c : cazuri) {
    Intrebari q;
    data::TAngajat* a = Dupa("Ştefănescu");
    const TIncadrari inainte = Incadrari(*a);
    const int pozitia = Lista().IndexOf(a);
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
    ASSERT_TRUE(q.puse.isEmpty()) << q.Toate().toStdString();
    q.raspunsuri = {c.raspuns};
    const QString norma = f->EditNorma->text();
    f->EditNorma->setFocus();
    f->EditNorma->selectAll();
    QTest::keyClick(f->EditNorma, Qt::Key_Backspace);
    QTest::keyClicks(f->EditNorma, norma);
    ASSERT_GE(q.Numar(kIntrebareSecundara), 1) << q.Toate().toStdString();
    for (const auto& x : q.puse)
      if (x.Text.contains(kIntrebareSecundara)) EXPECT_EQ(x.Implicit, 2) << "Enter keeps the employment";
    EXPECT_EQ(f->RadioSecundaraDa->isChecked(), c.ramane);
    if (c.ramane) {
      // Kept once: further edits do not ask again.
      const int intrebari = q.Numar(kIntrebareSecundara);
      QTest::keyClick(f->EditNorma, Qt::Key_Backspace);
      QTest::keyClicks(f->EditNorma, norma.right(1));
      EXPECT_EQ(q.Numar(kIntrebareSecundara), intrebari);
      EXPECT_TRUE(f->RadioSecundaraDa->isChecked());
    }
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << q.Toate().toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    EXPECT_EQ(nou->EsteSecondat(), c.ramane);
    if (c.ramane) EXPECT_EQ(Incadrari(*nou), inainte);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(Fise, TheDecember2009WindowClosesOnEscapeAsRenunt) {
  Raspunsuri r;
  TSablonCifreDec2009 sablon;
  sablon.SalarBaza = 1200;
  sablon.Vechime = 90;
  int rezultat = -1;
  test::LaFereastraModala([&](QWidget* w) {
    auto* d = qobject_cast<TCifreDec2009*>(w);
    ASSERT_NE(d, nullptr);
    d->KytNumEdit1->setFocus();
    d->KytNumEdit1->SetText("");
    QTest::keyClicks(d->KytNumEdit1, "999");
    QTest::keyClick(d->KytNumEdit1, Qt::Key_Escape);
    rezultat = d->result();
    // A window Escape did not close would stay: close it so the test goes on.
    if (d->isVisible()) d->done(0);
  });
  TCifreDec2009 dialog;
  dialog.Editeaza(sablon);
  EXPECT_EQ(rezultat, 2);
  EXPECT_EQ(sablon.SalarBaza, 1200);
  EXPECT_EQ(sablon.Vechime, 90);
}

// A school that pays seniority through its own bonus kept in the December
// 2009 figures: the seniority typed as well is asked about, and Enter goes
// back to the window.
TEST_F(Fise, SeniorityTypedOverABonusThatPaysItIsAskedAbout) {
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  for (int i = 0; i < sporuri.NumarSporuri(); ++i) sporuri.GetSpor(i)->Inregistrare()->SetClasificareIan20101(0);
  sporuri.GetSpor(0)->Inregistrare()->SetClasificareIan20101(1);
  ASSERT_EQ(sporuri.GetSpor(0)->Inregistrare()->GetNumeSpor1(), "Spor de vechime");
  ASSERT_TRUE(SporDeVechime("Spor de vechime"));
  ASSERT_FALSE(SporDeVechime("Spor de dirigentie"));

  struct Caz {
    int64_t bonus;
    const char* vechime;
    QList<int> raspunsuri;
    int intrebari;
    int64_t pastrata;
  } cazuri[] = {
      {363, "363", {2}, 1, 0},    // Enter: back to the window, then "Renunt"
      {363, "363", {1}, 1, 363},  // both kept on purpose
      {0, "363", {}, 0, 363},     // the bonus pays nothing: no question
      {363, "0", {}, 0, 0},       // no seniority typed: no question
  };
  for (const Caz& c : cazuri) {
    Intrebari q;
    q.raspunsuri = c.raspunsuri;
    TSablonCifreDec2009 sablon;
    sablon.SalarBaza = 1700;
    sablon.NumeSpor[0] = "Spor de vechime";
    sablon.ValoareSpor_[0] = c.bonus;
    bool ramasa = false;
    test::LaFereastraModala([&](QWidget* w) {
      auto* d = qobject_cast<TCifreDec2009*>(w);
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->EditSporuri.size(), 1u);
      d->KytNumEdit2->setFocus();
      d->KytNumEdit2->SetText("");
      QTest::keyClicks(d->KytNumEdit2, c.vechime);
      QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
      ramasa = d->isVisible();
      if (ramasa) QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    });
    TCifreDec2009 dialog;
    dialog.Editeaza(sablon);
    EXPECT_EQ(q.Numar(QStringLiteral("s-ar plati de doua ori")), c.intrebari) << c.bonus << " " << c.vechime;
    for (const auto& x : q.puse) {
      EXPECT_EQ(x.Implicit, 2);
      EXPECT_TRUE(x.Text.contains(QStringLiteral("\"Spor de vechime\" (363 LEI)"))) << x.Text.toStdString();
    }
    EXPECT_EQ(ramasa, c.raspunsuri == QList<int>{2});
    EXPECT_EQ(sablon.Vechime, c.pastrata) << c.bonus << " " << c.vechime;
  }
}

// The demo's seniority bonus kept on the statement in 2010 (not classified
// for January 2010): the seniority typed in the December 2009 window would
// be paid beside it, for an employee who receives the bonus; for one who
// does not, or without a seniority typed, nothing is asked.
TEST_F(Fise, SeniorityTypedBesideASeniorityBonusKeptOnTheStatementIsAskedAbout) {
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  for (int i = 0; i < sporuri.NumarSporuri(); ++i) sporuri.GetSpor(i)->Inregistrare()->SetClasificareIan20101(0);
  ASSERT_EQ(sporuri.GetSpor(0)->Inregistrare()->GetNumeSpor1(), "Spor de vechime");
  // Not by its name: "Spor de fidelitate" goes by the seniority bands too.
  sporuri.GetSpor(0)->Inregistrare()->SetNumeSpor1("Spor de fidelitate");
  data::TAngajat& cuSpor = *s->ListaAngajati().GetAngajat(0);
  data::TAngajat& faraSpor = *s->ListaAngajati().GetAngajat(4);
  ASSERT_TRUE(cuSpor.EsteDidactic());
  ASSERT_FALSE(faraSpor.EsteDidactic());
  for (data::TSporuriIncadrare* inc : std::initializer_list<data::TSporuriIncadrare*>{
           cuSpor.GetFunctiaDidacticaBaza(), faraSpor.GetFunctiaNondidacticaBaza()})
    for (AnsiString& n : inc->Sporuri)
      if (n.size() > 2 && n.substr(2) == "Spor de vechime") n = n.substr(0, 2) + "Spor de fidelitate";
  data::TIncadrareNondidactica* baza = faraSpor.GetFunctiaNondidacticaBaza();
  ASSERT_NE(baza, nullptr);
  std::erase_if(baza->Sporuri, [](const AnsiString& n) { return n.find("Spor de fidelitate") != AnsiString::npos; });
  ASSERT_EQ(SporuriDeVechimeInStat(&cuSpor), std::vector<AnsiString>{"Spor de fidelitate"});
  EXPECT_TRUE(SporuriDeVechimeInStat(&faraSpor).empty());
  EXPECT_EQ(SporuriDeVechimeInStat(nullptr), std::vector<AnsiString>{"Spor de fidelitate"});

  struct Caz {
    const data::TAngajat* angajat;
    const char* vechime;
    int intrebari;
  } cazuri[] = {
      {&cuSpor, "363", 1},    // both would be paid: asked, Enter goes back
      {&faraSpor, "363", 0},  // he does not receive the bonus
      {&cuSpor, "0", 0},      // no seniority typed
      {nullptr, "363", 1},    // employee unknown: every such bonus counts
  };
  for (const Caz& c : cazuri) {
    Intrebari q;
    q.raspunsuri = {2};
    TSablonCifreDec2009 sablon;
    sablon.SalarBaza = 1700;
    test::LaFereastraModala([&](QWidget* w) {
      auto* d = qobject_cast<TCifreDec2009*>(w);
      ASSERT_NE(d, nullptr);
      d->KytNumEdit2->setFocus();
      d->KytNumEdit2->SetText("");
      QTest::keyClicks(d->KytNumEdit2, c.vechime);
      QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
      if (d->isVisible()) QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    });
    TCifreDec2009 dialog;
    dialog.Angajat = c.angajat;
    dialog.Editeaza(sablon);
    EXPECT_EQ(q.Numar(QStringLiteral("s-ar plati de doua ori")), c.intrebari) << c.vechime;
    for (const auto& x : q.puse)
      EXPECT_TRUE(x.Text.contains(QStringLiteral("\"Spor de fidelitate\" (platit in statul de plata si in 2010)")))
          << x.Text.toStdString();
  }
}

// Gross of one employee for a whole month, as the January 2010 command
// weighs it.
int64_t BrutLunaIntreaga(data::TAngajat* a, int32_t ReducereVechime) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  calculation::TContext X;
  calculation::TTablouCalculRapid t(&X);
  X.SetTablouCalculRapid(&t);
  X.Angajat = a;
  X.AreDiferente = false;
  X.ListaOverride = &a->ListaDiferente();
  t.Goleste();
  X.LunaIntreaga = true;
  X.ReducereVechime = ReducereVechime;
  stat.ActualizeazaColoanele(0, false);
  return stat.Catalog.Cere("TotalBrutDePlata")->GetValoare(&X);
}

// An employee accepted in January 2010 without December 2009 figures:
// the sheet offers to fill them (Enter fills) as the main menu's command
// does, and January then pays what December did. Not asked while the rules
// do not hold or when a figure is there.
TEST_F(Fise, AcceptingASheetWithoutDecember2009FiguresOffersThem) {
  const QString kOferta = QStringLiteral("Le completez acum pentru acest angajat");
  auto& luna = calculation::DateLunaCurenta();
  auto& cfg = *calculation::ConfigurareCurenta().Inregistrare();
  struct Caz {
    int32_t an, lunaNr;
    bool nuAplic;
    int64_t baza;  // set 1 as it stands before OK
    QList<int> raspunsuri;
    bool intrebat, completat;
  } cazuri[] = {
      {2010, 1, false, 0, {}, true, true},    // Enter fills
      {2010, 3, false, 0, {2}, true, false},  // "Nu" leaves them for the window
      {2010, 1, false, 1500, {}, false, false},
      {2010, 1, true, 0, {}, false, false},  // the 2010 rules switched off
      {2009, 12, false, 0, {}, false, false},
  };
  for (const Caz& c : cazuri) {
    Intrebari q;
    q.raspunsuri = c.raspunsuri;
    luna.FAn = c.an;
    luna.FLuna = c.lunaNr;
    cfg.SetNuAplicOrdinul42din20101(c.nuAplic);
    data::TAngajat* a = Dupa("Ştefănescu");
    const int pozitia = Lista().IndexOf(a);
    for (const char* set : {"1", "2"}) {
      a->Inregistrare()->SetInt64ByName(std::string("BazaDec2009_") + set, 0);
      a->Inregistrare()->SetInt64ByName(std::string("CompensareTranzitorie_") + set, 0);
    }
    a->Inregistrare()->SetBazaDec2009_11(c.baza);
    // December's gross, worked out before the sheet is touched.
    int64_t brutDec = 0;
    {
      const int32_t l = luna.FLuna, an = luna.FAn;
      const bool n = cfg.GetNuAplicOrdinul42din20101();
      luna.FLuna = 12;
      luna.FAn = 2009;
      cfg.SetNuAplicOrdinul42din20101(true);
      brutDec = BrutLunaIntreaga(a, 1);
      luna.FLuna = l;
      luna.FAn = an;
      cfg.SetNuAplicOrdinul42din20101(n);
    }
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << q.Toate().toStdString();
    EXPECT_EQ(q.Numar(kOferta), c.intrebat ? 1 : 0) << c.an << "/" << c.lunaNr << ": " << q.Toate().toStdString();
    for (const auto& x : q.puse)
      if (x.Text.contains(kOferta)) EXPECT_EQ(x.Implicit, 1);
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    ASSERT_TRUE(nou->EsteSecondat());
    if (c.completat) {
      EXPECT_GT(nou->Inregistrare()->GetBazaDec2009_11(), 0);
      // Both employments reached: the secondary's salary is there too.
      EXPECT_GT(nou->Inregistrare()->GetBazaDec2009_21(), 0);
      EXPECT_FALSE(calculation::CifreDec2009Goale(*nou));
      EXPECT_EQ(BrutLunaIntreaga(nou, 0), brutDec);
    } else {
      EXPECT_EQ(nou->Inregistrare()->GetBazaDec2009_11(), c.baza);
      EXPECT_EQ(nou->Inregistrare()->GetBazaDec2009_21(), 0);
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace employees
