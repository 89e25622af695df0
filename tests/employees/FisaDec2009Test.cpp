// The personal sheet and the December 2009 figures at the change to the 2010
// rules: opening a sheet changes nothing, a secondary employment goes only
// by the user's own edit after a question that keeps it, the December 2009
// window closes on Escape and warns of seniority paid twice, accepting a
// sheet whose figures are empty offers to fill them (on the town hall's sheet
// too), and OK on a sheet left unedited changes nothing stored.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "employees/Advance.h"
#include "employees/CampuriNumerice.h"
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
    // The norm is taken when its field is left.
    QTest::keyClick(f->EditNorma, Qt::Key_Return);
    ASSERT_GE(q.Numar(kIntrebareSecundara), 1) << q.Toate().toStdString();
    for (const auto& x : q.puse)
      if (x.Text.contains(kIntrebareSecundara)) { EXPECT_EQ(x.Implicit, 2) << "Enter keeps the employment"; }
    EXPECT_EQ(f->RadioSecundaraDa->isChecked(), c.ramane);
    if (c.ramane) {
      // Kept once: further edits do not ask again.
      const int intrebari = q.Numar(kIntrebareSecundara);
      QTest::keyClick(f->EditNorma, Qt::Key_Backspace);
      QTest::keyClicks(f->EditNorma, norma.right(1));
      QTest::keyClick(f->EditNorma, Qt::Key_Return);
      EXPECT_EQ(q.Numar(kIntrebareSecundara), intrebari);
      EXPECT_TRUE(f->RadioSecundaraDa->isChecked());
    }
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << q.Toate().toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    EXPECT_EQ(nou->EsteSecondat(), c.ramane);
    if (c.ramane) { EXPECT_EQ(Incadrari(*nou), inainte); }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A value refused where it is typed is never asked about: whichever guarded
// field of the sheet it is typed in (every field the sheet guards, so one
// added later is typed too), left by Enter or by Tab, the refusal is the only
// word said, even when every question would be answered "Da"; the secondary
// employment and what was stored stay.
TEST_F(Fise, ARefusedValueIsNeverAskedAbout) {
  for (const char* nume : {"Georgescu", "Ştefănescu", "Dumitru"}) {
    data::TAngajat* a = Dupa(nume);
    ASSERT_NE(a, nullptr) << nume;
    const TIncadrari inainte = Incadrari(*a);
    const int pozitia = Lista().IndexOf(a);
    QStringList spuse;
    platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
      spuse << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
    test::Arata(*f);
    for (TAdvance* x : f->Sectiuni) x->SetExtins(true);
    QApplication::processEvents();
    int tastate = 0;
    for (TGardaNumerica* g : GarzileNumerice(f)) {
      QWidget* e = g->Editor();
      if (!e->isVisibleTo(f)) continue;
      const TDomeniuNumeric& d = g->Domeniu();
      const int64_t unu = d.Zecimale == 2 ? 100 : d.Zecimale == 4 ? 10000 : 1;
      for (const int64_t v : {d.Maxim + unu, int64_t{150000} * unu}) {
        if (v <= d.Maxim) continue;
        for (const Qt::Key iesire : {Qt::Key_Return, Qt::Key_Tab}) {
          const QString text = TextNumar(v, d.Zecimale);
          SCOPED_TRACE(std::string(nume) + " " + e->objectName().toStdString() + " = " + text.toStdString());
          spuse.clear();
          e->setFocus(Qt::OtherFocusReason);
          ASSERT_TRUE(e->hasFocus());
          if (auto* l = qobject_cast<QLineEdit*>(e)) {
            l->selectAll();
            QTest::keyClick(l, Qt::Key_Delete);
          } else if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(e)) {
            k->SetSelStart(0);
            k->SetSelLength(int(k->Text().size()));
            QTest::keyClick(k, Qt::Key_Delete);
          }
          QTest::keyClicks(e, text);
          QTest::keyClick(e, iesire);
          QApplication::processEvents();
          ASSERT_EQ(spuse.size(), 1) << spuse.join(QStringLiteral(" / ")).toStdString();
          EXPECT_TRUE(spuse[0].contains(QStringLiteral("A rămas valoarea anterioară"))) << spuse[0].toStdString();
          EXPECT_TRUE(f->RadioSecundaraDa->isChecked());
          ++tastate;
        }
      }
    }
    EXPECT_GT(tastate, 0) << nume;
    spuse.clear();
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << nume << ": " << spuse.join(QStringLiteral(" / ")).toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    EXPECT_TRUE(nou->EsteSecondat()) << nume;
    EXPECT_EQ(Incadrari(*nou), inainte) << nume;
    platform::SetQuestionHandler(std::move(vechi));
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
      if (x.Text.contains(kOferta)) { EXPECT_EQ(x.Implicit, 1); }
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

// OK on the sheet of an employee whose transitional compensation holds the
// law's December 2009 seniority beside the bonus that pays seniority (the
// demo's Popescu, 1.450 lei and 300 months: the law's 25 % and the school's
// bonus by the bands (paid on the statement), 25 % of 1.450 = 362,5 -> 363; the block 1.450 / 0 /
// 453, 25 % of 1.450 + 363, as typed by hand) names both amounts and offers
// the fill again: Enter keeps the figures typed, "Da" fills them without the
// seniority the bonus pays.
TEST_F(Fise, ACompensationHoldingSeniorityBesideTheBonusOffersTheFillAgain) {
  const QString kOferta = QStringLiteral("Le completez din nou pentru acest angajat");
  auto& luna = calculation::DateLunaCurenta();
  auto& cfg = *calculation::ConfigurareCurenta().Inregistrare();
  const int32_t benzi[][3] = {{36, 59, 5}, {60, 119, 10}, {120, 179, 15}, {180, 239, 20}, {240, 1200, 25}};
  cfg.SetNumarCategorii1(5);
  for (int k = 0; k < 5; ++k)
    calculation::ConfigurareCurenta().CategorieVechime(k + 1) = {benzi[k][0], benzi[k][1], benzi[k][2]};
  // The school's bonus paid on the statement in 2010.
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  for (int i = 0; i < sporuri.NumarSporuri(); ++i) sporuri.GetSpor(i)->Inregistrare()->SetClasificareIan20101(0);
  for (const QList<int>& raspunsuri : {QList<int>{}, QList<int>{1}}) {
    Intrebari q;
    q.raspunsuri = raspunsuri;
    luna.FAn = 2010;
    luna.FLuna = 1;
    cfg.SetNuAplicOrdinul42din20101(false);
    data::TAngajat* a = Dupa("Popescu");
    const int pozitia = Lista().IndexOf(a);
    auto& r = *a->Inregistrare();
    r.SetPrimesteSporDeVechime1(true);
    r.SetBazaDec2009_11(1450);
    r.SetVechimeDec2009_11(0);
    r.SetCompensareTranzitorie_11(453);
    s->ActualizeazaColoanele(0, false);
    ASSERT_TRUE(calculation::CompensareCuVechimeDec2009(*s, *a, nullptr).has_value());
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
    f->BitBtn1Click();
    ASSERT_TRUE(f->Acceptata()) << q.Toate().toStdString();
    EXPECT_EQ(q.Numar(kOferta), 1) << q.Toate().toStdString();
    for (const auto& x : q.puse)
      if (x.Text.contains(kOferta)) {
        EXPECT_EQ(x.Implicit, 2);
        EXPECT_TRUE(x.Text.contains(QStringLiteral("(453 LEI)"))) << x.Text.toStdString();
        EXPECT_TRUE(x.Text.contains(QStringLiteral("\"Spor de vechime\" (363 LEI)"))) << x.Text.toStdString();
      }
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    if (raspunsuri.isEmpty()) {
      EXPECT_EQ(nou->Inregistrare()->GetCompensareTranzitorie_11(), 453);
      EXPECT_TRUE(nou->Inregistrare()->GetPrimesteSporDeVechime1());
    } else {
      EXPECT_LT(nou->Inregistrare()->GetCompensareTranzitorie_11(), 453);
      EXPECT_FALSE(calculation::CompensareCuVechimeDec2009(*s, *nou, nullptr).has_value());
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A town hall is paid from its December 2009 figures in 2010 as a school
// is: its sheet has the "Decembrie 2009" button, and its OK offers the
// figures when they are empty. By clicks on the town-hall sheet.
TEST_F(Fise, TownHallSheetReachesItsDecember2009Figures) {
  const QString kOferta = QStringLiteral("Le completez acum pentru acest angajat");
  auto& luna = calculation::DateLunaCurenta();
  auto& cfg = *calculation::ConfigurareCurenta().Inregistrare();
  cfg.SetNuAplicOrdinul42din20101(false);
  auto goleste = [](data::TAngajat* a) {
    for (const char* set : {"1", "2"}) {
      a->Inregistrare()->SetInt64ByName(std::string("BazaDec2009_") + set, 0);
      a->Inregistrare()->SetInt64ByName(std::string("VechimeDec2009_") + set, 0);
      a->Inregistrare()->SetInt64ByName(std::string("CompensareTranzitorie_") + set, 0);
      for (int k = 1; k <= 5; ++k) {
        const std::string idx = std::string(set) + "_idx_" + std::to_string(k);
        a->Inregistrare()->SetInt64ByName("ValSporDec2009_" + idx, 0);
        a->Inregistrare()->SetStringByName("NumeSporDec2009_" + idx, "");
      }
    }
    a->Inregistrare()->SetModelFisaPersonala1(2);
  };
  data::TAngajat* a = Dupa("Vasilescu");
  ASSERT_FALSE(a->EsteDidactic());
  goleste(a);
  int pozitia = Lista().IndexOf(a);
  // December's gross, worked out before the sheet is touched.
  luna.FAn = 2009;
  luna.FLuna = 12;
  cfg.SetNuAplicOrdinul42din20101(true);
  const int64_t brutDec = BrutLunaIntreaga(a, 1);
  cfg.SetNuAplicOrdinul42din20101(false);
  luna.FAn = 2010;
  luna.FLuna = 1;
  ASSERT_GT(brutDec, 0);
  // An empty block pays no salary: only what lies outside it (her night bonus).
  EXPECT_LT(BrutLunaIntreaga(a, 0), brutDec / 2);

  // OK offers them (Enter fills): January then pays what December did.
  {
    Intrebari q;
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, true);
    ASSERT_NE(qobject_cast<TFisaPersonala_Primarie*>(f), nullptr);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(f->Acceptata()) << q.Toate().toStdString();
    EXPECT_EQ(q.Numar(kOferta), 1) << q.Toate().toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    EXPECT_FALSE(calculation::CifreDec2009Goale(*nou));
    EXPECT_EQ(BrutLunaIntreaga(nou, 0), brutDec);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The button opens "Cifrele din Decembrie 2009" on her set 1; what is
  // typed there is stored by OK, and nothing more is offered.
  a = Lista().GetAngajat(pozitia);
  goleste(a);
  {
    Intrebari q;
    TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, true);
    test::Arata(*f);
    for (TAdvance* x : f->Sectiuni) x->SetExtins(true);
    ASSERT_TRUE(f->BitBtnDec1->isVisible());
    EXPECT_EQ(f->BitBtnDec2, nullptr);
    bool deschisa = false;
    test::LaFereastraModala([&](QWidget* w) {
      auto* d = qobject_cast<TCifreDec2009*>(w);
      ASSERT_NE(d, nullptr);
      deschisa = true;
      EXPECT_EQ(d->KytNumEdit1->FaraZecimale(), 0);
      d->KytNumEdit1->setFocus();
      d->KytNumEdit1->SetText("");
      QTest::keyClicks(d->KytNumEdit1, "1500");
      QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f->BitBtnDec1, Qt::LeftButton);
    EXPECT_TRUE(deschisa);
    test::Captura(*f, "TFisaPersonala_Primarie_2010");
    test::Captura(*f->Scroll->widget(), "TFisaPersonala_Primarie_2010_Sectiuni");
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(f->Acceptata()) << q.Toate().toStdString();
    EXPECT_EQ(q.Numar(kOferta), 0) << q.Toate().toStdString();
    data::TAngajat* nou = Lista().GetAngajat(pozitia);
    EXPECT_EQ(nou->Inregistrare()->GetBazaDec2009_11(), 1500);
    EXPECT_EQ(nou->Inregistrare()->GetBazaDec2009_21(), 0);
    EXPECT_EQ(nou->Inregistrare()->GetModelFisaPersonala1(), 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// ---- OK on a sheet left unedited changes nothing stored; an edit keeps
// what the sheet cannot show.

QByteArray Octeti(const auto& obiect) {
  QByteArray out;
  {
    data::TWriter w(out);
    obiect.SaveToWriter(w);
    w.FlushBuffer();
  }
  return out;
}

// The fields of two records of one class that differ, walked by the record
// description: a field declared later is compared without a new line here.
void Diferente(const data::TImpObiectGeneric& a, const data::TImpObiectGeneric& b, const std::string& prefix,
               QStringList& out) {
  auto& x = const_cast<data::TImpObiectGeneric&>(a);
  auto& y = const_cast<data::TImpObiectGeneric&>(b);
  for (const data::TCampDeDateMetadata* f : a.Metadata().CampuriStream()) {
    const std::string nume = prefix + f->Nume;
    bool egal = true;
    switch (f->Kind()) {
      case data::FieldKind::List: {
        const data::TListaImpObiectGeneric* la = f->Access.List(x);
        const data::TListaImpObiectGeneric* lb = f->Access.List(y);
        if (la->Count() != lb->Count()) {
          egal = false;
          break;
        }
        for (int i = 0; i < la->Count(); ++i)
          Diferente(*la->GetObjElem(i), *lb->GetObjElem(i), nume + "[" + std::to_string(i) + "].", out);
        continue;
      }
      case data::FieldKind::Enumeration:
        egal = f->Access.GetOrdinal(a) == f->Access.GetOrdinal(b);
        break;
      case data::FieldKind::Set:
        if (f->NumeTip() == "TSurseDeVenituri")
          egal = *static_cast<data::TSurseDeVenituri*>(f->Access.Storage(x)) ==
                 *static_cast<data::TSurseDeVenituri*>(f->Access.Storage(y));
        else
          out << QStringLiteral("%1: a set of a type this comparison does not know").arg(QString::fromStdString(nume));
        break;
      case data::FieldKind::Elementary:
        switch (f->Value()) {
          case data::ValueType::Integer:
            egal = *static_cast<int32_t*>(f->Access.Storage(x)) == *static_cast<int32_t*>(f->Access.Storage(y));
            break;
          case data::ValueType::Int64:
            egal = *static_cast<int64_t*>(f->Access.Storage(x)) == *static_cast<int64_t*>(f->Access.Storage(y));
            break;
          case data::ValueType::String:
            egal = *static_cast<AnsiString*>(f->Access.Storage(x)) == *static_cast<AnsiString*>(f->Access.Storage(y));
            break;
          case data::ValueType::Boolean:
            egal = *static_cast<bool*>(f->Access.Storage(x)) == *static_cast<bool*>(f->Access.Storage(y));
            break;
          case data::ValueType::TDateTime:
            egal = *static_cast<double*>(f->Access.Storage(x)) == *static_cast<double*>(f->Access.Storage(y));
            break;
          default:
            out << QStringLiteral("%1: a value type this comparison does not know").arg(QString::fromStdString(nume));
        }
        break;
      case data::FieldKind::Placeholder:
        continue;
    }
    if (!egal) out << QString::fromStdString(nume);
  }
}

// What differs between the employee before and after, by name: the record's
// fields, then the parts it only marks.
QStringList Diferente(const data::TAngajat& a, const data::TAngajat& b) {
  QStringList out;
  Diferente(*a.Inregistrare(), *b.Inregistrare(), "", out);
  if (Octeti(*a.Vechime()) != Octeti(*b.Vechime()))
    out << QStringLiteral("vechime (procent de crestere %1 -> %2)")
               .arg(a.Vechime()->ProcentCrestere())
               .arg(b.Vechime()->ProcentCrestere());
  if (a.ListaRetineri != b.ListaRetineri) out << QStringLiteral("retineri");
  auto incadrari = [](const data::TAngajat& x) {
    QStringList l;
    if (x.EsteDidactic()) {
      l << platform::FromAnsi(x.GetFunctiaDidacticaBaza()->NumeFunctie());
      if (x.EsteCompletat()) l << platform::FromAnsi(x.GetFunctiaDidacticaCompletare()->NumeFunctie());
    } else if (x.Inregistrare()->GetTipIncadrare1() != data::tiNedefinit) {
      l << platform::FromAnsi(x.GetFunctiaNondidacticaBaza()->NumeFunctie());
    }
    if (x.EsteSecondat()) l << platform::FromAnsi(x.GetFunctiaNondidacticaSecundara()->NumeFunctie());
    return l.join(QLatin1Char('+'));
  };
  if (incadrari(a) != incadrari(b)) out << QStringLiteral("incadrari %1 -> %2").arg(incadrari(a), incadrari(b));
  if (out.isEmpty() && Octeti(a) != Octeti(b)) out << QStringLiteral("(octetii angajatului)");
  return out;
}

// Answers "Nu" to the offer of December 2009 figures (it would change the
// employee: asked first, and refused here), the default button otherwise
// (Enter), and keeps every text it was shown.
struct IntrebariFaraCifre {
  QStringList puse;
  platform::QuestionHandler vechi;
  IntrebariFaraCifre() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      puse << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return q.Caption == QStringLiteral("Cifrele din Decembrie 2009") ? 2 : q.DefaultButton;
    });
  }
  ~IntrebariFaraCifre() { platform::SetQuestionHandler(std::move(vechi)); }
};

// Every demo employee on the school's sheet, every non-teaching one also on
// the town hall's, in October 2008 and in January 2010: open, OK, compare.
TEST_F(Fise, EverySheetAcceptedUntouchedLeavesItsEmployeeByteForByte) {
  struct Luna {
    int32_t an, luna;
  };
  for (const Luna l : {Luna{2008, 10}, Luna{2010, 1}}) {
    for (const bool primarie : {false, true}) {
      SetUp();
      s->DateLunaCurenta().FAn = l.an;
      s->DateLunaCurenta().FLuna = l.luna;
      for (int i = 0; i < Lista().NumarAngajati(); ++i) {
        data::TAngajat* a = Lista().GetAngajat(i);
        if (primarie) {
          if (a->EsteDidactic()) continue;
          a->Inregistrare()->SetModelFisaPersonala1(2);
        }
        const std::string caz = platform::AnsiToUtf8(a->Inregistrare()->GetNume1()) + " " + std::to_string(l.an) +
                                (primarie ? " primarie" : " scoala");
        const QByteArray inainte = Octeti(*a);
        const std::unique_ptr<data::TAngajat> copie = a->Cloneaza(a->Inregistrare()->GetNume1());
        IntrebariFaraCifre q;
        TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, primarie);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(f->Acceptata()) << caz << ": " << q.puse.join('\n').toStdString();
        data::TAngajat* nou = Lista().GetAngajat(i);
        ASSERT_NE(nou, a) << caz;
        const QStringList diferente = Diferente(*copie, *nou);
        EXPECT_TRUE(diferente.isEmpty()) << caz << ": " << diferente.join(", ").toStdString();
        EXPECT_EQ(Octeti(*nou), inainte) << caz;
        // Only a question about a change the rules would make, or about a
        // code already stored, is asked; nothing is said.
        for (const QString& t : q.puse)
          EXPECT_TRUE(t.startsWith(QStringLiteral("Cifrele din Decembrie 2009|")) ||
                      t.contains(QStringLiteral("Codul numeric personal")))
              << caz << ": " << t.toStdString();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
      TearDown();
    }
  }
}

// An edit elsewhere on the sheet keeps what the sheet cannot show:
// Georgescu's completion at another position, his fixed deduction, the
// coefficient stored for his disabled child, his seniority growing a month a
// month beside a second employment, and the dates behind unticked checks.
TEST_F(Fise, AnEditedSheetKeepsWhatItCannotShow) {
  IntrebariFaraCifre q;
  data::TAngajat* a = Dupa("Georgescu");
  ASSERT_TRUE(a->EsteCompletat());
  ASSERT_EQ(a->GetFunctiaDidacticaCompletare()->NumeFunctie(), "Educatoare");
  const int pozitia = Lista().IndexOf(a);
  a->Inregistrare()->SetDataIncetariiSanatate1(40000);
  a->Inregistrare()->SetCodFiscalAnterior1("RO123");
  TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, false);
  // CAR has values of its own per employee: the sheet does not list it.
  for (int i = 0; i < f->ListaRetineri->count(); ++i) EXPECT_NE(f->ListaRetineri->item(i)->text(), "CAR");
  // The employment is built again: the hours of the second one typed anew.
  f->EditOreSecundar->setFocus();
  f->EditOreSecundar->selectAll();
  QTest::keyClicks(f->EditOreSecundar, "80");
  f->EditNume->setFocus();
  QTest::keyClicks(f->EditNume, " Dan");
  QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
  ASSERT_TRUE(f->Acceptata()) << q.puse.join('\n').toStdString();
  data::TAngajat* nou = Lista().GetAngajat(pozitia);
  ASSERT_TRUE(nou->EsteCompletat());
  EXPECT_EQ(nou->GetFunctiaDidacticaCompletare()->NumeFunctie(), "Educatoare");
  EXPECT_EQ(nou->GetFunctiaNondidacticaSecundara()->Inregistrare()->GetDimensiuneNorma1(), 8000);
  EXPECT_EQ(nou->ListaRetineri, (std::vector<AnsiString>{"Sindicat", "CAR"}));
  const auto* copii = nou->Inregistrare()->GetListaPersoaneIntretinute1();
  ASSERT_EQ(copii->Count(), 4);
  EXPECT_EQ(copii->GetElem(3)->GetFactor1(), 15000);
  EXPECT_EQ(nou->Vechime()->ProcentCrestere(), 100);
  EXPECT_EQ(nou->Inregistrare()->GetDataIncetariiSanatate1(), 40000);
  EXPECT_EQ(nou->Inregistrare()->GetCodFiscalAnterior1(), "RO123");
  EXPECT_EQ(nou->Inregistrare()->GetNume1(), "Georgescu Dan");
}

}  // namespace
}  // namespace employees
