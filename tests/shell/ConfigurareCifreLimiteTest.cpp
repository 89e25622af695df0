// Extremes typed into every numeric field of "Quendel- Configurare Cifre",
// taken from the form's own list of numeric fields (so that a field added
// later is covered without a new row here): -1, 0, the field's declared
// limit and one step past it, 99, 150000 and the largest 32-bit value, each
// typed as a user types it and the field left. Each is either refused where
// it was typed, with a message naming the field, the field showing its
// previous text again, or taken; OK then stores without a word, the three
// files are saved and read again, every taken value reads back as typed and
// the school's statement evaluates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "data/LimiteCampuri.h"
#include "shell/FormConfigurareCifre.h"
#include "shell/TranseVechimeCifre.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell::test {
namespace {

const char* const kScoala = "C:\\Scoala\\";

// The pages and inner pages that hold the edit brought to the front.
void AduceInFata(QWidget* e) {
  for (QWidget* w = e; w && w->parentWidget(); w = w->parentWidget())
    if (auto* stiva = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (auto* pagini = qobject_cast<QTabWidget*>(stiva->parentWidget())) pagini->setCurrentWidget(w);
}

// The texts typed into a field: the step past the limit is one unit of what
// the field stores (a hundredth for a field with two decimals).
QStringList Tastari(const TCampNumeric& c) {
  return {QStringLiteral("-1"),          QStringLiteral("0"),      c.Afisare(c.Maxim),
          c.Afisare(c.Maxim + 1),        QStringLiteral("99"),     QStringLiteral("150000"),
          QStringLiteral("2147483647")};
}

// Reloads the school as a new start does.
calculation::TImageColection& RepornesteConfigurarea() {
  calculation::ElibereazaStatele();
  calculation::TImageColection& s = calculation::CreeazaStatDePlata(kScoala);
  calculation::SetStatCurent(&s);
  return s;
}

TEST(ConfigurareCifreLaLimite, EveryNumericFieldRefusesWhereTypedOrReadsBackAndTheSchoolOpensAgain) {
  CuScoalaDemo demo(kScoala);
  Mesaje mesaje;
  const QString cale = QString::fromLatin1(kScoala);
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  QByteArray originale[3];
  for (int i = 0; i < 3; ++i) originale[i] = demo.Root().ReadFile(cale + fisiere[i]);
  int refuzate = 0, primite = 0;
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    for (int i = 0; i < 3; ++i) demo.Root().WriteFile(cale + fisiere[i], originale[i]);
    RepornesteConfigurarea();
    auto* f = new TFormConfigurareCifre(nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    // A copy: the form goes with OK, the names and kinds stay.
    const std::vector<TCampNumeric> campuri = f->Model().CampuriNumerice();
    ASSERT_GT(campuri.size(), 40u);
    // What each typed field must read back as (none: refused or not typed).
    std::vector<std::optional<QString>> asteptat(campuri.size());
    int tastate = 0;
    for (size_t i = 0; i < campuri.size(); ++i) {
      const TCampNumeric& c = campuri[i];
      QLineEdit* e = f->EditulCampului(c);
      ASSERT_NE(e, nullptr) << c.Nume.toStdString();
      AduceInFata(e);
      // A field the user cannot reach (a hidden page or a hidden edit) is
      // left to the checks of OK.
      if (!e->isVisible() || !e->isEnabled()) continue;
      ++tastate;
      const QString text = Tastari(c)[k];
      const QString inainte = e->text();
      mesaje.lista.clear();
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, text);
      // What the edit took: every key, a minus included (the range then
      // takes it or refuses it aloud; a minus dropped turned -1 into 1).
      const QString luat = e->text();
      EXPECT_EQ(luat, text) << c.Nume.toStdString();
      QTest::keyClick(e, Qt::Key_Tab);
      const bool refuzat = !mesaje.lista.isEmpty();
      if (refuzat) {
        // Refused where it was typed: the field is named, the range and the
        // previous text are said, and the field shows it again.
        ASSERT_EQ(mesaje.lista.size(), 1) << mesaje.lista.join('\n').toStdString();
        const QString& m = mesaje.lista.front();
        EXPECT_TRUE(m.contains(QStringLiteral("„%1”").arg(c.Nume))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("A rămas valoarea anterioară"))) << m.toStdString();
        EXPECT_EQ(e->text(), inainte) << c.Nume.toStdString() << " " << text.toStdString();
        ++refuzate;
      } else {
        EXPECT_EQ(e->text(), luat) << c.Nume.toStdString();
        asteptat[i] = luat;
        ++primite;
      }
    }
    ASSERT_GT(tastate, 40);
    // OK stores all that was kept without another word.
    mesaje.lista.clear();
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(mesaje.lista.isEmpty()) << mesaje.lista.join('\n').toStdString();
    ASSERT_EQ(FormConfigurareCifre(), nullptr) << "the form stayed open";
    QApplication::processEvents();
    ASSERT_NO_THROW(calculation::StatDePlataCurent().SalveazaFisierele(kScoala));
    // A new start reads what was saved, and the statement evaluates.
    calculation::TImageColection* s = nullptr;
    ASSERT_NO_THROW(s = &RepornesteConfigurarea());
    EXPECT_TRUE(s->FisiereDeteriorate.isEmpty()) << s->FisiereDeteriorate.join(',').toStdString();
    EXPECT_NO_THROW(calculation::EvalueazaStatul(*s, 0));
    TConfigurareCifre citit(*s->Configurare(), s->DateLunaCurenta());
    for (size_t i = 0; i < campuri.size(); ++i) {
      if (!asteptat[i]) continue;
      const TCampNumeric& c = citit.CampuriNumerice()[i];
      ASSERT_EQ(c.Nume, campuri[i].Nume);
      // Read back as the field shows it ("1,5" for "1,50"): compared as numbers.
      EXPECT_EQ(c.Valoare(*c.Text), c.Valoare(*asteptat[i]))
          << c.Nume.toStdString() << ": typed " << asteptat[i]->toStdString() << ", read " << c.Text->toStdString();
    }
    EXPECT_TRUE(mesaje.lista.isEmpty()) << mesaje.lista.join('\n').toStdString();
  }
  // Both outcomes occur: the table means something.
  EXPECT_GT(refuzate, 0);
  EXPECT_GT(primite, 0);
}

// A refusal at OK (a field the user could not leave, or set by the model)
// keeps everything else typed on the form and shows the field's previous text.
TEST(ConfigurareCifreLaLimite, ARefusalAtOkKeepsTheRestOfTheForm) {
  CuScoalaDemo demo(kScoala);
  Mesaje mesaje;
  auto* f = new TFormConfigurareCifre(nullptr);
  f->show();
  QLineEdit* antet = f->Control<QLineEdit>(QStringLiteral("AntetLinia1"));
  QLineEdit* minim = f->Control<QLineEdit>(QStringLiteral("SalariulMinim"));
  ASSERT_NE(antet, nullptr);
  ASSERT_NE(minim, nullptr);
  const QString inainte = minim->text();
  antet->setText(QStringLiteral("Antet nou"));
  minim->setText(QStringLiteral("99999999999"));
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  ASSERT_EQ(FormConfigurareCifre(), f);
  ASSERT_EQ(mesaje.lista.size(), 1);
  EXPECT_EQ(mesaje.lista.front(),
            QStringLiteral("Valoarea 99999999999 nu poate fi introdusă în câmpul „Salariul minim pe economie”: sunt "
                           "permise numai valori între 0 şi 999999999. A rămas valoarea anterioară, %1.")
                .arg(inainte));
  EXPECT_EQ(minim->text(), inainte);
  EXPECT_EQ(antet->text(), QStringLiteral("Antet nou"));
  // OK again stores the rest.
  mesaje.lista.clear();
  QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
  EXPECT_TRUE(mesaje.lista.isEmpty()) << mesaje.lista.join('\n').toStdString();
  EXPECT_EQ(FormConfigurareCifre(), nullptr);
  EXPECT_EQ(calculation::ConfigurareCurenta().Inregistrare()->GetAntetLinia11(), "Antet nou");
  EXPECT_EQ(QString::number(calculation::DateLunaCurenta().SalariulMinim), inainte);
  QApplication::processEvents();
}

// The seniority bands' bounds of the form's stand-in table: a bound past the
// configuration's range, or no whole number, is refused where it was typed
// (it once became 0 on the way to the configuration), the cell keeping its
// previous value; one within the range is read back as typed.
TEST(ConfigurareCifreLaLimite, TheSeniorityBandsRefuseABoundPastTheirRange) {
  QWidget parinte;
  TTranseVechimeSimple transe(&parinte);
  transe.SetNumarTranse(2);
  transe.SetDeLa(2, 36);
  transe.SetPinaLa(2, 120);
  const data::TLimita& pinaLa = data::LimitaDeclarata("TTStructuraConfigurare", "CategorieVechimePinaLa");
  struct Caz {
    int coloana;  // 0 "De la", 1 "Pina la"
    QString tastat;
    int citit;
    bool refuzat;
  };
  const Caz cazuri[] = {
      {1, QString::number(pinaLa.Maxim), int(pinaLa.Maxim), false},
      {1, QString::number(pinaLa.Maxim + 1), 120, true},
      {1, QStringLiteral("99999999999"), 120, true},
      {1, QStringLiteral("-1"), 120, true},
      {0, QStringLiteral("2147483648"), 36, true},
      {0, QStringLiteral("1a"), 36, true},
      {0, QStringLiteral("48"), 48, false},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.tastat.toStdString());
    if (c.coloana == 0) transe.SetDeLa(2, 36);
    if (c.coloana == 1) transe.SetPinaLa(2, 120);
    Mesaje mesaje;
    transe.Tabel()->item(1, c.coloana)->setText(c.tastat);
    EXPECT_EQ(c.coloana == 0 ? transe.GetDeLa(2) : transe.GetPinaLa(2), c.citit);
    ASSERT_EQ(mesaje.lista.size(), c.refuzat ? 1 : 0) << mesaje.lista.join('|').toStdString();
    if (c.refuzat) {
      EXPECT_TRUE(mesaje.lista[0].contains(c.tastat)) << mesaje.lista[0].toStdString();
      EXPECT_TRUE(mesaje.lista[0].contains(QStringLiteral("transei 2"))) << mesaje.lista[0].toStdString();
      EXPECT_TRUE(mesaje.lista[0].contains(QString::fromUtf8("A rămas valoarea anterioară, %1.").arg(c.citit)))
          << mesaje.lista[0].toStdString();
    }
  }
}

}  // namespace
}  // namespace shell::test
