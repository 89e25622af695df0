// The extremes typed into every numeric field of the personal sheets: the
// fields are those the sheet guards itself (so a field added later is typed
// here too), each gets -1, 0, its limit, the limit + 1, 99, 150000 and
// 2147483647; the sheet is accepted, saved and loaded again. Each value is
// either refused where it was typed, with a message naming the field and its
// range while the field keeps its previous value, or shown again equal after
// the load, and the institution always opens again.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <map>

#include "data/Functii.h"
#include "data/ZileCedate.h"
#include "tests/support/CampuriNumericeWalk.h"
#include "data/Vechime.h"
#include "employees/Advance.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/CampuriNumerice.h"
#include "employees/CifreDec2009.h"
#include "employees/ConcediuMedical.h"
#include "employees/FisaPersonala.h"
#include "employees/FunctiiLista.h"
#include "employees/SablonCifreDec2009.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/DateStat.h"
#include "tests/employees/SuportFise.h"

namespace employees::extreme {
namespace {

using test::Fise;

// Every message shown, in turn; questions get their default answer (the
// one that keeps an employment).
struct Mesaje {
  QStringList texte;
  platform::QuestionHandler vechi;
  Mesaje() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      texte << q.Lines.join(QLatin1Char('\n'));
      // A seniority typed beside a seniority bonus the statement pays is
      // asked about (a rule of its own, tested with the December 2009
      // window): the ranges are what is looked at here, so both are kept.
      if (q.Lines.join(QLatin1Char('\n')).contains(QStringLiteral("Pastrati totusi ambele sume?"))) return 1;
      return q.DefaultButton > 0 ? q.DefaultButton : 1;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(std::move(vechi)); }
};

// The values typed into a field of that range, in the field's own text.
QStringList Extreme(const TDomeniuNumeric& d) {
  auto text = [&](__int128 v) {
    if (d.Zecimale == 0) {
      if (v > INT64_MAX) return QString::number(qulonglong(v));
      return QString::number(qlonglong(v));
    }
    return TextNumar(int64_t(v), d.Zecimale);
  };
  const __int128 unu = d.Zecimale ? 100 : 1;
  return {text(-unu),
          text(0),
          text(d.Maxim),
          text(__int128(d.Maxim) + unu),
          text(99 * unu),
          text(150000 * unu),
          QStringLiteral("2147483647")};
}

QString TextEditor(QWidget* e) {
  if (auto* l = qobject_cast<QLineEdit*>(e)) return l->text();
  if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(e)) return k->Text();
  return {};
}

// The value a field shows, as a number of its unit (an empty field as such).
QString Normalizat(const QString& text, const TDomeniuNumeric& d) {
  const std::optional<int64_t> v = NumarDinText(text, d.Zecimale);
  return v ? QString::number(*v) : text.trimmed();
}

// What each field showed when the window was accepted, by the field's name
// and its rank among the window's fields of that name.
using Texte = std::map<QString, std::pair<QString, TDomeniuNumeric>>;

QString Cheie(QWidget* w, QWidget* e) {
  return e->objectName() + QLatin1Char('#') + QString::number(w->findChildren<QWidget*>(e->objectName()).indexOf(e));
}

QWidget* DupaCheie(QWidget* w, const QString& cheie) {
  const qsizetype d = cheie.lastIndexOf(QLatin1Char('#'));
  const QList<QWidget*> l = w->findChildren<QWidget*>(cheie.left(d));
  const int i = cheie.mid(d + 1).toInt();
  return i < l.size() ? l[i] : nullptr;
}

// Types the k-th extreme into every field the window guards and the user can
// reach now (not already typed): each is kept as typed or refused on the
// spot with a message naming the field and its range, the previous value
// staying.
void TasteazaExtreme(QWidget* w, int k, Mesaje& m, Texte& texte) {
  for (TGardaNumerica* g : GarzileNumerice(w)) {
    QWidget* e = g->Editor();
    if (!e->isVisibleTo(w)) continue;
    const QString cheie = Cheie(w, e);
    if (texte.count(cheie)) continue;
    const TDomeniuNumeric d = g->Domeniu();
    const QString valoare = Extreme(d)[k];
    SCOPED_TRACE(e->objectName().toStdString() + " = " + valoare.toStdString());
    const QString inainte = TextEditor(e);
    const qsizetype mesaje = m.texte.size();
    // Left by Tab: Enter would also press a dialog's default button.
    testsupport::TasteazaInCamp(e, valoare);
    QApplication::processEvents();
    const std::optional<int64_t> n = NumarDinText(valoare, d.Zecimale);
    if (n && *n >= d.Minim && *n <= d.Maxim) {
      EXPECT_EQ(Normalizat(TextEditor(e), d).toStdString(), QString::number(*n).toStdString());
    } else {
      ASSERT_GT(m.texte.size(), mesaje) << "refused without a message";
      const QString t = m.texte.last();
      EXPECT_TRUE(t.contains(QStringLiteral("\"%1\"").arg(d.Camp))) << t.toStdString();
      EXPECT_TRUE(t.contains(TextNumar(d.Minim, d.Zecimale) + QStringLiteral(" şi ") + TextNumar(d.Maxim, d.Zecimale)))
          << t.toStdString();
      EXPECT_TRUE(t.contains(QStringLiteral("A rămas valoarea anterioară"))) << t.toStdString();
      EXPECT_EQ(TextEditor(e).toStdString(), inainte.toStdString());
    }
    texte[cheie] = {TextEditor(e), d};
  }
}

// The fields of a window opened again show what was accepted.
void ComparaCuCeleAcceptate(QWidget* w, const Texte& texte) {
  for (const auto& [nume, x] : texte) {
    QWidget* e = DupaCheie(w, nume);
    ASSERT_NE(e, nullptr) << nume.toStdString();
    EXPECT_EQ(Normalizat(TextEditor(e), x.second).toStdString(), Normalizat(x.first, x.second).toStdString())
        << nume.toStdString();
  }
}

struct Varianta {
  const char* angajat;
  bool primarie;
};

class FiseExtreme : public Fise {
 protected:
  // Opens the sheet with every section open and every numeric field the
  // user can reach made editable.
  TFisaPersonala* Deschide(const Varianta& v) {
    TFisaPersonala* f = DeschideFisaPersonala(Dupa(v.angajat), nullptr, v.primarie);
    test::Arata(*f);
    for (TAdvance* a : f->Sectiuni) a->SetExtins(true);
    for (const char* r : {"RadioMetoda2", "RadioMetodaSecundar2", "RadioMetodaSporSpecial1"})
      if (auto* b = f->findChild<QRadioButton*>(QLatin1String(r))) b->setChecked(true);
    for (const char* c : {"CheckPrimesteSporuri1", "CheckPrimesteSporuri2"})
      if (auto* b = f->findChild<QCheckBox*>(QLatin1String(c))) b->setChecked(true);
    // The completion and the secondary employment, where the sheet asks.
    for (QRadioButton* b : {f->RadioCompletareDa, f->RadioSecundaraDa})
      if (b->isVisibleTo(f) && !b->isChecked()) QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    return f;
  }
};

TEST_F(FiseExtreme, EveryNumericFieldTakesItsRangeOrRefusesWhereTypedAndTheSchoolOpensAgain) {
  const Varianta variante[] = {{"Ionescu", false}, {"Dumitru", false}, {"Vasilescu", true}};
  QSet<QString> toate, tastate;
  for (const Varianta& v : variante) {
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(std::string(v.angajat) + " value " + std::to_string(k));
      Mesaje m;
      TFisaPersonala* f = Deschide(v);
      for (TGardaNumerica* g : f->findChildren<TGardaNumerica*>()) toate << Cheie(f, g->Editor());
      Texte laOK;
      TasteazaExtreme(f, k, m, laOK);
      if (f->BitBtnAlti && !f->BitBtnAlti->isHidden()) {
        QTest::mouseClick(f->BitBtnAlti, Qt::LeftButton);
        TasteazaExtreme(f, k, m, laOK);
        QTest::mouseClick(f->BitBtnAmTerminat, Qt::LeftButton);
      }
      // What the fields hold when OK is pressed: one field's typing may have
      // changed another (years and months of seniority).
      for (auto& [cheie, x] : laOK) {
        tastate << cheie;
        x.first = TextEditor(DupaCheie(f, cheie));
      }
      const qsizetype mesajeInainteDeOK = m.texte.size();
      QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
      // An accepted sheet deletes itself at the next turn of the event loop.
      const bool acceptata = f->Acceptata();
      QApplication::processEvents();
      ASSERT_TRUE(acceptata) << m.texte.mid(mesajeInainteDeOK).join(QStringLiteral(" / ")).toStdString();

      s->SalveazaFisierele(kFolder);
      calculation::ElibereazaStatele();
      ASSERT_NO_THROW(Incarca());
      ASSERT_NE(Dupa(v.angajat), nullptr);

      TFisaPersonala* g = Deschide(v);
      if (g->BitBtnAlti) QTest::mouseClick(g->BitBtnAlti, Qt::LeftButton);
      ComparaCuCeleAcceptate(g, laOK);
      m.texte.clear();
      delete g;
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Every numeric field of the sheets was typed in one of them.
  for (const QString& nume : toate) EXPECT_TRUE(tastate.contains(nume)) << nume.toStdString() << " never typed";
}

// The non-teaching position's salary and hours: typed, accepted, saved and
// read again.
TEST_F(FiseExtreme, PositionFiguresTakeTheirRangeOrAreRefusedWhereTyped) {
  auto secretar = [] {
    data::TListaFunctii& l = calculation::ListaFunctiiCurenta();
    for (int i = 0; i < l.NumarFunctii(); ++i)
      if (l.GetFunctie(i)->Nume == "Secretar") return dynamic_cast<data::TFunctieNondidactica*>(l.GetFunctie(i));
    return static_cast<data::TFunctieNondidactica*>(nullptr);
  };
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("value " + std::to_string(k));
    Mesaje m;
    Texte t;
    {
      ASSERT_NE(secretar(), nullptr);
      TNonDFuncProp p;
      p.Incarca(*secretar());
      test::Arata(p);
      TasteazaExtreme(&p, k, m, t);
      EXPECT_EQ(t.size(), 2u);
      p.ApasaOK();
      ASSERT_EQ(p.result(), TNonDFuncProp::kOK) << m.texte.join(QStringLiteral(" / ")).toStdString();
      p.Stocheaza(*secretar());
    }
    s->SalveazaFisierele(kFolder);
    calculation::ElibereazaStatele();
    ASSERT_NO_THROW(Incarca());
    ASSERT_NE(secretar(), nullptr);
    TNonDFuncProp p;
    p.Incarca(*secretar());
    ComparaCuCeleAcceptate(&p, t);
  }
}

// The medical leave's inputs the employee's record keeps, and the December
// 2009 figures of the sheet: typed, accepted and shown again.
TEST_F(FiseExtreme, MedicalLeaveAndDecember2009FiguresTakeTheirRangeOrAreRefusedWhereTyped) {
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("value " + std::to_string(k));
    Mesaje m;
    Texte cm, dec;
    {
      TEditCM w;
      test::LaFereastraModala([&](QWidget* d) {
        TasteazaExtreme(d, k, m, cm);
        QTest::mouseClick(qobject_cast<TEditCM*>(d)->BitBtn1, Qt::LeftButton);
        // A window that stays (a refusal at OK) is left, failing below.
        if (d->isVisible()) QTest::mouseClick(qobject_cast<TEditCM*>(d)->BitBtn2, Qt::LeftButton);
      });
      ASSERT_TRUE(w.Editeaza(Dupa("Popescu"))) << m.texte.join(QStringLiteral(" / ")).toStdString();
    }
    // The nine inputs the record keeps, beside the days of contribution of
    // the months that hold an income (reached when their month does).
    size_t zile = 0;
    for (const auto& [cheie, x] : cm) zile += cheie.startsWith(QStringLiteral("KYTEditZile"));
    EXPECT_EQ(cm.size() - zile, 9u);
    TSablonCifreDec2009 sablon;
    {
      TCifreDec2009 w;
      test::LaFereastraModala([&](QWidget* d) {
        TasteazaExtreme(d, k, m, dec);
        QTest::mouseClick(qobject_cast<TCifreDec2009*>(d)->BitBtn1, Qt::LeftButton);
        if (d->isVisible()) {
          ADD_FAILURE() << m.texte.join(QStringLiteral(" / ")).toStdString();
          QTest::mouseClick(qobject_cast<TCifreDec2009*>(d)->BitBtn2, Qt::LeftButton);
        }
      });
      w.Editeaza(sablon);
    }
    EXPECT_GE(dec.size(), 3u);
    sablon.Scrie(*Dupa("Popescu")->Inregistrare(), 1);
    s->SalveazaFisierele(kFolder);
    calculation::ElibereazaStatele();
    ASSERT_NO_THROW(Incarca());
    ASSERT_NE(Dupa("Popescu"), nullptr);
    {
      TEditCM w;
      test::LaFereastraModala([&](QWidget* d) {
        ComparaCuCeleAcceptate(d, cm);
        QTest::mouseClick(qobject_cast<TEditCM*>(d)->BitBtn2, Qt::LeftButton);
      });
      w.Editeaza(Dupa("Popescu"));
    }
    {
      TSablonCifreDec2009 citit;
      citit.Citeste(*Dupa("Popescu")->Inregistrare(), 1);
      TCifreDec2009 w;
      test::LaFereastraModala([&](QWidget* d) {
        ComparaCuCeleAcceptate(d, dec);
        QTest::mouseClick(qobject_cast<TCifreDec2009*>(d)->BitBtn2, Qt::LeftButton);
      });
      w.Editeaza(citit);
    }
  }
}

// The seniority assistant's corrections: within what the seniority's file
// keeps, typed, accepted, saved and shown again.
TEST_F(FiseExtreme, SeniorityCorrectionsTakeWhatTheFileKeepsOrAreRefusedWhereTyped) {
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE("value " + std::to_string(k));
    Mesaje m;
    Texte t;
    std::unique_ptr<data::TCalculVechime> nou;
    {
      TCalculVechimeHelper w;
      test::LaFereastraModala([&](QWidget* d) {
        TasteazaExtreme(d, k, m, t);
        QTest::mouseClick(qobject_cast<TCalculVechimeHelper*>(d)->BitBtnOK, Qt::LeftButton);
        if (d->isVisible()) {
          ADD_FAILURE() << m.texte.join(QStringLiteral(" / ")).toStdString();
          QTest::mouseClick(qobject_cast<TCalculVechimeHelper*>(d)->BitBtnRenunt, Qt::LeftButton);
        }
      });
      nou = w.Editeaza(*Dupa("Popescu")->Vechime());
    }
    ASSERT_NE(nou, nullptr) << m.texte.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(t.size(), 3u);
    Dupa("Popescu")->SetVechime(std::move(nou));
    s->SalveazaFisierele(kFolder);
    calculation::ElibereazaStatele();
    ASSERT_NO_THROW(Incarca());
    TCalculVechimeHelper w;
    test::LaFereastraModala([&](QWidget* d) {
      ComparaCuCeleAcceptate(d, t);
      QTest::mouseClick(qobject_cast<TCalculVechimeHelper*>(d)->BitBtnRenunt, Qt::LeftButton);
    });
    w.Editeaza(*Dupa("Popescu")->Vechime());
  }
}

// Every field of days or hours of the employee's record (unpaid child-care
// days, overtime and weekend hours, the hourly columns' hours), walked from
// the record's description, keeps where the sheet types it to what the month
// leaves the employee beside his lists, as the statement's cells do: one past
// the month's end is refused when the field is left, naming the value and the
// end, and the field keeps its previous value; the end itself is taken. Each
// field of the sheets made from such a record field carries that check.
TEST_F(Fise, ADayOrHourFieldOfTheRecordKeepsToWhatTheMonthLeavesWhereTyped) {
  Mesaje m;
  const data::AnsiString nume = test::A("Popescu");
  data::TLunaCurentaDB& luna = data::LunaStatuluiCurent();
  luna.ConcediiMedicaleLunii->ScoateIntrarile([&](const data::AnsiString& n) { return n == nume; });
  luna.ZileIngrijireCopil->ScoateIntrarile([&](const data::AnsiString& n) { return n == nume; });
  luna.TimpLucrat->SetValoare(nume, luna.ZileLucratoare() - 6);
  luna.ZileOdihna->SetValoare(nume, 2);
  const auto angajat = [nume] { return nume; };
  int campuri = 0;
  for (const auto& c : Dupa("Popescu")->Inregistrare()->Metadata().Campuri()) {
    if (!c->Limita || c->Limita->Regula == data::TRegulaLunii::Niciuna) continue;
    SCOPED_TRACE(c->Nume);
    ++campuri;
    const QString titlu = QString::fromUtf8(c->Limita->Ce);
    TDomeniuNumeric d = CuLunaAngajatului(DomeniuCampului("TAngajat", c->Nume.c_str(), titlu), angajat);
    if (c->Limita->Fel == data::TFelLimita::Ore) d.Zecimale = 2;
    ASSERT_TRUE(d.Angajat);
    // Days that take the days worked' place are limited, where typed, by the
    // employee's other days alone.
    const int64_t capat = data::LimitaLaTastare(luna, *c->Limita, nume).Limita.Maxim;
    QWidget w;
    auto* e = new QLineEdit(&w);
    auto* alt = new QLineEdit(&w);
    e->move(0, 0);
    alt->move(0, 40);
    e->setText(TextNumar(0, d.Zecimale));
    TGardaNumerica* g = TGardaNumerica::Pune(e, d);
    test::Arata(w);
    auto tasteaza = [&](int64_t v) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, TextNumar(v, d.Zecimale));
      alt->setFocus();  // the field is left
      QCoreApplication::processEvents();
    };
    tasteaza(capat + 1);
    EXPECT_EQ(e->text(), TextNumar(0, d.Zecimale));
    ASSERT_FALSE(m.texte.isEmpty());
    const QString mesaj = m.texte.takeLast();
    EXPECT_TRUE(mesaj.contains(TextNumar(capat + 1, d.Zecimale))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(TextNumar(capat, d.Zecimale))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(titlu)) << mesaj.toStdString();
    tasteaza(capat);
    EXPECT_EQ(e->text(), TextNumar(capat, d.Zecimale));
    EXPECT_TRUE(g->Verifica());
    EXPECT_TRUE(m.texte.isEmpty()) << m.texte.join("|").toStdString();
  }
  EXPECT_GE(campuri, 4);
  // The sheets' own fields made from a record field with the month's rule.
  for (const bool primarie : {false, true}) {
    TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, primarie);
    for (TGardaNumerica* g : GarzileNumerice(f)) {
      const TDomeniuNumeric& d = g->Domeniu();
      const data::TLimita* l = d.Clasa.empty() ? nullptr : data::LimitaCampului(d.Clasa, d.CampDeclarat);
      if (l && l->Regula != data::TRegulaLunii::Niciuna) {
        EXPECT_TRUE(d.Angajat) << d.CampDeclarat;
        if (d.Angajat) { EXPECT_EQ(d.Angajat(), nume); }
      }
    }
    delete f;
  }
}

}  // namespace
}  // namespace employees::extreme
