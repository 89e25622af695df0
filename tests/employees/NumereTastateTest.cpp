// Typed numbers on the personal sheets, as a new user types them: every
// numeric field the sheets and the December 2009 window declare refuses
// "12oo" and a value past its limit aloud, naming the field (a field added
// later is walked too); an employment's hours above its full norm are refused
// naming the norm, where typed and at OK; and the December 2009 window works
// on a new sheet not yet accepted, school and town hall.
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data/Functii.h"
#include "data/Sporuri.h"
#include "employees/Advance.h"
#include "employees/CampuriNumerice.h"
#include "employees/CifreDec2009.h"
#include "employees/FisaPersonala.h"
#include "employees/FisaPersonalaReguli.h"
#include "employees/SablonCifreDec2009.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "tests/employees/SuportFise.h"
#include "tests/support/CampuriNumericeWalk.h"

namespace employees::tastate {
namespace {

using test::Fise;

// A new sheet (or an employee's), shown, with every section open.
TFisaPersonala* Deschide(data::TAngajat* a, bool primarie) {
  TFisaPersonala* f = DeschideFisaPersonala(a, nullptr, primarie);
  test::Arata(*f);
  for (TAdvance* s : f->Sectiuni) s->SetExtins(true);
  QApplication::processEvents();
  return f;
}

// Chooses the base position by its name, as the user picks it in the list.
void AlegeFunctia(TFisaPersonala* f, const char* nume) {
  const int i = f->ComboBaza->findText(QString::fromUtf8(nume));
  ASSERT_GE(i, 0) << nume;
  f->ComboBaza->setFocus();
  f->ComboBaza->setCurrentIndex(i);
  QApplication::processEvents();
}

const data::TFunctie* Functia(const char* nume) {
  const data::TListaFunctii& l = calculation::ListaFunctiiCurenta();
  for (int32_t i = 0; i < l.NumarFunctii(); ++i)
    if (l.GetFunctie(i)->Nume == test::A(nume)) return l.GetFunctie(i);
  ADD_FAILURE() << nume;
  return nullptr;
}

TEST_F(Fise, EveryNumericFieldOfTheSheetsRefusesUnreadableAndPastLimitTextNamingIt) {
  struct Caz {
    const char* angajat;  // nullptr: a new sheet
    bool primarie;
    bool didactic;
  } cazuri[] = {{nullptr, false, false},
                {nullptr, true, false},
                {"Ionescu", false, true},
                {"Dumitru", false, false},
                {"Vasilescu", true, false}};
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::string(c.angajat ? c.angajat : "(new)") + (c.primarie ? " town hall" : " school"));
    test::Raspunsuri r;
    TFisaPersonala* f = Deschide(c.angajat ? Dupa(c.angajat) : nullptr, c.primarie);
    // The sections a position opens: a non-teaching one on a new sheet.
    if (!c.angajat) AlegeFunctia(f, "Secretar");
    for (const char* b : {"RadioMetoda2", "RadioMetodaSecundar2"})
      if (auto* x = f->findChild<QRadioButton*>(QLatin1String(b)); x && x->isVisibleTo(f)) x->setChecked(true);
    QApplication::processEvents();
    testsupport::TCampuriNumericeUmblate u = testsupport::TasteazaInCampurileNumerice(f);
    // The page of other indicators, in front in its turn.
    if (f->BitBtnAlti && f->BitBtnAlti->isVisibleTo(f)) {
      QTest::mouseClick(f->BitBtnAlti, Qt::LeftButton);
      QApplication::processEvents();
      const testsupport::TCampuriNumericeUmblate alti = testsupport::TasteazaInCampurileNumerice(f);
      EXPECT_FALSE(alti.Campuri.isEmpty()) << "no numeric field on the page of other indicators";
      u.Campuri += alti.Campuri;
      u.Greseli += alti.Greseli;
    }
    const QString campuri = u.Campuri.join(QLatin1Char('|'));
    EXPECT_GE(u.Campuri.size(), 3) << campuri.toStdString();
    EXPECT_TRUE(u.Greseli.isEmpty()) << u.Greseli.join(QLatin1Char('\n')).toStdString();
    // The norm of the employment is among them: in hours for a non-teaching
    // post (with "Salar" where the salary is typed), else the teaching norm.
    EXPECT_TRUE(campuri.contains(c.didactic ? QStringLiteral("EditNorma") : QStringLiteral("EditOre")))
        << campuri.toStdString();
    if (!c.didactic && !c.primarie) { EXPECT_TRUE(campuri.contains(QStringLiteral("EditSalar"))) << campuri.toStdString(); }
    delete f;
  }
}

TEST_F(Fise, EveryNumericFieldOfTheDecember2009WindowRefusesUnreadableAndPastLimitText) {
  TSablonCifreDec2009 sablon;
  sablon.SalarBaza = 1200;
  testsupport::TCampuriNumericeUmblate u;
  test::LaFereastraModala([&](QWidget* w) {
    u = testsupport::TasteazaInCampurileNumerice(w);
    QTest::mouseClick(qobject_cast<TCifreDec2009*>(w)->BitBtn2, Qt::LeftButton);
  });
  TCifreDec2009 dialog;
  dialog.Editeaza(sablon);
  EXPECT_GE(u.Campuri.size(), 3) << u.Campuri.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(u.Greseli.isEmpty()) << u.Greseli.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(sablon.SalarBaza, 1200);
}

// "12oo" typed in "Salar" once became 12 without a word; then, refused, the
// field still kept "12" instead of the 1.200 it held, and OK took it. On the
// school's sheet and the town hall's, left by Tab or by OK: refused naming
// the field and the text, the field holds its value and OK stores it.
TEST_F(Fise, TwelveOhOhInSalarIsRefusedNamingTheFieldAndTheValueIsKept) {
  for (const bool primarie : {false, true})
    for (const bool prinOk : {false, true}) {
      SCOPED_TRACE(std::string(primarie ? "town hall" : "school") + (prinOk ? ", OK" : ", Tab"));
      test::Raspunsuri r;
      data::TAngajat* a = Dupa("Vasilescu");
      const int64_t salariu = a->GetFunctiaNondidacticaBaza()->Inregistrare()->GetValoareAsociata1();
      ASSERT_GT(salariu, 12);
      TFisaPersonala* f = Deschide(a, primarie);
      QPointer<TFisaPersonala> ramasa = f;
      if (auto* m = f->findChild<QRadioButton*>(QStringLiteral("RadioMetoda2")); m && m->isVisibleTo(f))
        m->setChecked(true);
      QApplication::processEvents();
      foundation::TFullControlEdit* salar = f->findChild<foundation::TFullControlEdit*>(QStringLiteral("EditSalar"));
      ASSERT_NE(salar, nullptr);
      ASSERT_TRUE(salar->isVisibleTo(f));
      const QString inainte = salar->text();
      testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
      const qsizetype n = r.texte.size();
      if (prinOk) {
        salar->setFocus();
        salar->selectAll();
        QTest::keyClick(salar, Qt::Key_Delete);
        QTest::keyClicks(salar, QStringLiteral("12oo"));
        QApplication::processEvents();
        // OK reached with the field still being typed in (its shortcut).
        f->BitBtn1Click();
      } else {
        testsupport::TasteazaInCamp(salar, QStringLiteral("12oo"));
      }
      QApplication::processEvents();
      ASSERT_GT(r.texte.size(), n);
      EXPECT_TRUE(r.texte[n].contains(QStringLiteral("\"Salar\""))) << r.texte[n].toStdString();
      EXPECT_TRUE(r.texte[n].contains(QStringLiteral("\"12o\""))) << r.texte[n].toStdString();
      if (!prinOk) {
        EXPECT_EQ(salar->text(), inainte);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        QApplication::processEvents();
      }
      EXPECT_EQ(a->GetFunctiaNondidacticaBaza()->Inregistrare()->GetValoareAsociata1(), salariu);
      // The sheet's OK may have closed it, to be deleted later.
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      delete ramasa.data();
    }
}

// 1400 hours on a post of 168 (a full norm) once paid 10.000 for a salary of
// 1.200, and OK accepted it: typed, the hours are refused naming the norm;
// reaching OK another way, the employment is refused there.
TEST_F(Fise, HoursAboveTheFullNormAreRefusedNamingTheNorm) {
  const data::TFunctie* secretar = Functia("Secretar");
  ASSERT_NE(secretar, nullptr);
  const QString norma = TextNormaIntreaga(*secretar);
  ASSERT_FALSE(norma.isEmpty());
  const auto* nd = dynamic_cast<const data::TFunctieNondidactica*>(secretar);
  ASSERT_NE(nd, nullptr);
  const int32_t ore = nd->Ore;
  ASSERT_GT(ore, 0);
  for (bool primarie : {true, false}) {
    SCOPED_TRACE(primarie ? "town hall" : "school");
    test::Raspunsuri r;
    TFisaPersonala* f = Deschide(nullptr, primarie);
    f->EditNume->setText(QStringLiteral("STANCIU ELENA"));
    AlegeFunctia(f, "Secretar");
    testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
    const QString inainte = f->EditOre->text();
    const qsizetype n = r.texte.size();
    testsupport::TasteazaInCamp(f->EditOre, QStringLiteral("1400"));
    ASSERT_GT(r.texte.size(), n) << "1400 hours taken without a word";
    EXPECT_TRUE(r.texte[n].contains(norma)) << r.texte[n].toStdString();
    EXPECT_TRUE(r.texte[n].contains(QStringLiteral("\"Norma (ore)\""))) << r.texte[n].toStdString();
    EXPECT_EQ(f->EditOre->text(), inainte);
    // A full norm is taken without a word.
    const qsizetype m = r.texte.size();
    testsupport::TasteazaInCamp(f->EditOre, TextOre(int64_t(ore) * 100));
    EXPECT_EQ(r.texte.size(), m) << r.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TextInNorma(f->EditOre->text()), int64_t(ore) * 100);
    // Put there without typing, the hours stop OK with the norm's words.
    {
      const QSignalBlocker b(f->EditOre);
      f->EditOre->setText(QStringLiteral("1400"));
    }
    const qsizetype k = r.texte.size();
    f->BitBtn1Click();
    EXPECT_FALSE(f->Acceptata());
    bool spus = false;
    for (qsizetype i = k; i < r.texte.size(); ++i) spus = spus || r.texte[i].contains(norma);
    EXPECT_TRUE(spus) << r.texte.join(QLatin1Char('\n')).toStdString();
    delete f;
  }
  // The rule itself, at the edge.
  EXPECT_TRUE(MotivOrePesteNorma(int64_t(ore) * 100, *secretar).isEmpty());
  EXPECT_TRUE(MotivOrePesteNorma(int64_t(ore) * 100 + 1, *secretar).contains(norma));
}

// Before the sheet's first OK its employee has no employment stored: the
// December 2009 window's "Ok" once showed "Exception / tip incompatibil".
// It works, and the bonuses weighed against the seniority typed are those the
// sheet grants now.
TEST_F(Fise, TheDecember2009WindowWorksOnANewSheetOfTheSchoolAndTheTownHall) {
  data::TListaSporuri& sporuri = *s->ListaSporuri();
  for (int i = 0; i < sporuri.NumarSporuri(); ++i) sporuri.GetSpor(i)->Inregistrare()->SetClasificareIan20101(0);
  ASSERT_EQ(sporuri.GetSpor(0)->Inregistrare()->GetNumeSpor1(), "Spor de vechime");
  // A seniority bonus kept on the statement in 2010: weighed on "Ok".
  sporuri.GetSpor(0)->Inregistrare()->SetNumeSpor1("Spor de fidelitate");
  ASSERT_EQ(SporuriDeVechimeInStat(nullptr), std::vector<AnsiString>{"Spor de fidelitate"});
  struct Caz {
    bool primarie;
    bool acordat;  // the sheet grants the seniority bonus
  } cazuri[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::string(c.primarie ? "town hall" : "school") + (c.acordat ? ", bonus granted" : ""));
    test::Raspunsuri r;
    r.raspunsuri = {1};  // both sums kept when asked
    TFisaPersonala* f = Deschide(nullptr, c.primarie);
    f->EditNume->setText(QStringLiteral("DUMITRESCU ANA"));
    AlegeFunctia(f, "Secretar");
    if (c.acordat) {
      TListaSporuriFisa* l = f->ListaSporuriBaza;
      int rand = -1;
      for (int i = 0; i < l->count(); ++i)
        if (SporulElementului(l->Element(i)) == 0) rand = i;
      ASSERT_GE(rand, 0);
      l->scrollToItem(l->item(rand));
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rand)).center());
      ASSERT_TRUE(ElementAcordat(l->Element(rand)));
    }
    bool inchisa = false;
    test::LaFereastraModala([&](QWidget* w) {
      auto* d = qobject_cast<TCifreDec2009*>(w);
      ASSERT_NE(d, nullptr);
      d->KytNumEdit1->setFocus();
      d->KytNumEdit1->SetText("");
      QTest::keyClicks(d->KytNumEdit1, "1200");
      d->KytNumEdit2->setFocus();
      d->KytNumEdit2->SetText("");
      QTest::keyClicks(d->KytNumEdit2, "363");
      test::Captura(*d, QStringLiteral("TCifreDec2009-fisa-noua-%1").arg(c.primarie ? "primarie" : "scoala"));
      QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
      inchisa = !d->isVisible();
      if (!inchisa) QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    });
    QTest::mouseClick(f->BitBtnDec1, Qt::LeftButton);
    EXPECT_TRUE(inchisa);
    EXPECT_FALSE(r.Contine(QStringLiteral("tip incompatibil"))) << r.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(r.Contine(QStringLiteral("Exception"))) << r.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Contine(QStringLiteral("s-ar plati de doua ori")), c.acordat)
        << r.texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->SablonDec2009(1).SalarBaza, 1200);
    EXPECT_EQ(f->SablonDec2009(1).Vechime, 363);
    delete f;
  }
}

}  // namespace
}  // namespace employees::tastate
