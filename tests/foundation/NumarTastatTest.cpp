// The one reader of typed numbers: a text is read whole or refused, and the
// numeric controls refuse a character they cannot read with a message that
// names the field and what was typed, instead of dropping it without a word
// ("12oo" typed in "Salar" once became 12).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"
#include "tests/support/CampuriNumericeWalk.h"
#include "tests/support/TestSupport.h"

using namespace foundation;

namespace {

TEST(NumarTastat, ReadsAWholeNumberOrSaysWhereItStops) {
  struct Caz {
    const char* text;
    int zecimale;
    TFelNumarTastat fel;
    int64_t valoare;  // Numar
    int pozitie;      // Necitibil
  };
  using F = TFelNumarTastat;
  const Caz cazuri[] = {
      {"12", 0, F::Numar, 12, -1},
      {" 1200 ", 0, F::Numar, 1200, -1},
      {"-7", 0, F::Numar, -7, -1},
      {"12oo", 0, F::Necitibil, 0, 2},
      {"12OO", 2, F::Necitibil, 0, 2},
      {"1 200", 0, F::Necitibil, 0, 1},
      {"1.200", 0, F::Necitibil, 0, 1},
      {"1.5", 2, F::Necitibil, 0, 1},
      {"12,5", 0, F::Necitibil, 0, 2},
      {"12,5", 2, F::Numar, 1250, -1},
      {"1400", 2, F::Numar, 140000, -1},
      {"12,", 2, F::Numar, 1200, -1},
      {",5", 2, F::Numar, 50, -1},
      {"1,234", 2, F::Necitibil, 0, 4},
      {"1,2,3", 4, F::Necitibil, 0, 3},
      {"--7", 0, F::Necitibil, 0, 1},
      {"7-", 0, F::Necitibil, 0, 1},
      {"+7", 0, F::Necitibil, 0, 0},
      {"-", 0, F::Necitibil, 0, 0},
      {",", 2, F::Necitibil, 0, 0},
      {"", 0, F::Gol, 0, -1},
      {"   ", 2, F::Gol, 0, -1},
      {"9223372036854775807", 0, F::Numar, INT64_MAX, -1},
      {"-9223372036854775808", 0, F::Numar, INT64_MIN, -1},
      {"9223372036854775808", 0, F::PreaMare, 0, -1},
      {"99999999999999999999", 0, F::PreaMare, 0, -1},
      {"92233720368547758,08", 2, F::PreaMare, 0, -1},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(std::string(c.text) + " /" + std::to_string(c.zecimale));
    const TNumarTastat n = CitesteNumarTastat(QString::fromUtf8(c.text), c.zecimale);
    EXPECT_EQ(int(n.Fel), int(c.fel));
    if (c.fel == F::Numar) {
      EXPECT_EQ(n.Valoare, c.valoare);
      EXPECT_EQ(ValoareTastata(QString::fromUtf8(c.text), c.zecimale), c.valoare);
    } else {
      EXPECT_FALSE(ValoareTastata(QString::fromUtf8(c.text), c.zecimale).has_value());
    }
    if (c.fel == F::Necitibil) { EXPECT_EQ(n.Pozitie, c.pozitie); }
  }
  // Digits of other scripts are no digits here.
  EXPECT_EQ(int(CitesteNumarTastat(QStringLiteral("١٢"), 0).Fel), int(F::Necitibil));
}

TEST(NumarTastat, TheRefusalNamesTheFieldTheTextAndTheCharacter) {
  const QString m = MotivNumarNecitit(QStringLiteral("Salar"), QStringLiteral("12oo"), 0);
  EXPECT_TRUE(m.contains(QStringLiteral("\"Salar\""))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("\"12oo\""))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("caracterul \"o\""))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("un număr întreg"))) << m.toStdString();
  const QString z = MotivNumarNecitit(QStringLiteral("Norma (ore)"), QStringLiteral("8,125"), 2);
  EXPECT_TRUE(z.contains(QStringLiteral("cifra \"5\" este în plus"))) << z.toStdString();
  EXPECT_TRUE(z.contains(QStringLiteral("cel mult 2 zecimale"))) << z.toStdString();
  EXPECT_TRUE(MotivNumarNecitit(QStringLiteral("X"), QStringLiteral("99999999999999999999"), 0)
                  .contains(QStringLiteral("prea mare")));
  EXPECT_TRUE(MotivNumarNecitit(QStringLiteral("X"), QStringLiteral("1200"), 0).isEmpty());
  EXPECT_TRUE(MotivNumarNecitit(QStringLiteral("X"), QString(), 0).isEmpty());
  const QString d = MotivNumarInAfaraDomeniului(QStringLiteral("Ore"), QStringLiteral("1400"), 140000, 0, 16800, 2);
  EXPECT_TRUE(d.contains(QStringLiteral("între 0,00 şi 168,00"))) << d.toStdString();
  EXPECT_TRUE(MotivNumarInAfaraDomeniului(QStringLiteral("Ore"), QStringLiteral("168"), 16800, 0, 16800, 2).isEmpty());
}

// One numeric control of each kind, as a window places it.
struct Control {
  const char* fel;
  std::function<QWidget*(QWidget*)> fa;
};

const Control kControale[] = {
    {"TKytNumEdit",
     [](QWidget* p) {
       auto* e = new TKytNumEdit(p);
       e->SetNrCifreDupaVirgula(0);
       return e;
     }},
    {"TKYTEdit", [](QWidget* p) { return new TKYTEdit(p); }},
    {"TFullControlEdit",
     [](QWidget* p) {
       auto* e = new TFullControlEdit(p);
       e->SetFiltru(QStringLiteral("-0123456789"));
       return e;
     }},
    {"TMaskEdit of digits",
     [](QWidget* p) {
       auto* e = new TMaskEdit(p);
       e->SetEditMask(QStringLiteral("99999;0;_"));
       return e;
     }},
    {"QLineEdit+TValidatorNumeric",
     [](QWidget* p) {
       auto* e = new QLineEdit(p);
       e->setValidator(new TValidatorNumeric(e, 0));
       return e;
     }},
};

// Each kind of numeric control, named by the label of its row (a grid, a
// form, a row of boxes), refuses "12oo" at the first "o" with a message
// naming the field and "12o", and a number past 64 bits likewise; the walk
// over the window finds every one.
TEST(NumarTastat, EveryNumericControlRefusesAloudNamingItsField) {
  for (const Control& c : kControale) {
    SCOPED_TRACE(c.fel);
    QWidget w;
    auto* g = new QGridLayout;
    auto* f = new QFormLayout;
    auto* h = new QHBoxLayout;
    auto* v = new QVBoxLayout(&w);
    v->addLayout(g);
    v->addLayout(f);
    v->addLayout(h);
    g->addWidget(new QLabel(QStringLiteral("Salar:"), &w), 0, 0);
    QWidget* inGrila = c.fa(&w);
    g->addWidget(inGrila, 0, 1);
    QWidget* inForma = c.fa(&w);
    f->addRow(QStringLiteral("Numărul de ore"), inForma);
    h->addWidget(new QLabel(QStringLiteral("Spor de vechime"), &w));
    QWidget* inRand = c.fa(&w);
    h->addWidget(inRand);
    QWidget* denumit = c.fa(&w);
    DenumesteCampul(denumit, QStringLiteral("Sume compensatorii"));
    v->addWidget(denumit);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(CampuriNumerice(&w).size(), 4u);
    EXPECT_EQ(NumeleCampului(inGrila).toStdString(), "Salar");
    EXPECT_EQ(NumeleCampului(inForma).toStdString(), "Numărul de ore");
    EXPECT_EQ(NumeleCampului(inRand).toStdString(), "Spor de vechime");
    EXPECT_EQ(NumeleCampului(denumit).toStdString(), "Sume compensatorii");

    // What the user sees, message by message.
    QStringList mesaje;
    testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
    testsupport::TasteazaInCamp(inGrila, QStringLiteral("1200"));
    const QString inainte = testsupport::TextulCampului(inGrila);
    ASSERT_TRUE(testsupport::AcelasiNumar(inainte, QStringLiteral("1200"), ZecimaleCampNumeric(inGrila)))
        << inainte.toStdString();
    platform::QuestionHandler vechi = platform::SetQuestionHandler([&mesaje](const platform::Question& q) {
      mesaje << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
    testsupport::TasteazaInCamp(inGrila, QStringLiteral("12oo"));
    platform::SetQuestionHandler(std::move(vechi));
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mesaje[0].contains(QStringLiteral("\"12o\""))) << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[0].contains(QStringLiteral("\"Salar\""))) << mesaje[0].toStdString();
    // Left, the field holds what it held before, not what is left of the text.
    EXPECT_EQ(testsupport::TextulCampului(inGrila), inainte);

    const testsupport::TCampuriNumericeUmblate r = testsupport::TasteazaInCampurileNumerice(&w);
    EXPECT_EQ(r.Campuri.size(), 4) << r.Campuri.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.Greseli.isEmpty()) << r.Greseli.join(QLatin1Char('\n')).toStdString();
  }
}

// A mask of digits with a ',' literal is a numeric field with the places after
// it as decimals: the separator typed (',' or '.') moves past the literal
// without a word, a letter or a digit past the last place is said naming the
// field; a mask that takes letters makes no numeric field. A field whose label
// stands above it in its grid column is named by it.
TEST(NumarTastat, DigitMasksAreNumericFieldsAndTheSeparatorMovesPastTheirComma) {
  QWidget w;
  auto* g = new QGridLayout(&w);
  g->addWidget(new QLabel(QStringLiteral("Zi:"), &w), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Factor:"), &w), 0, 1);
  auto* zi = new TKYTEdit(&w);
  g->addWidget(zi, 1, 0);
  auto* factor = new TMaskEdit(&w);
  factor->SetEditMask(QStringLiteral("9, 99;1;_"));
  g->addWidget(factor, 1, 1);
  auto* litere = new TMaskEdit(&w);
  litere->SetEditMask(QStringLiteral("LL99;0;_"));
  g->addWidget(litere, 2, 1);
  auto* data = new TMaskEdit(&w);
  data->SetEditMask(QStringLiteral("99.99.9999;1;_"));
  g->addWidget(data, 3, 1);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(NumeleCampului(zi).toStdString(), "Zi");
  EXPECT_EQ(NumeleCampului(factor).toStdString(), "Factor");
  ASSERT_TRUE(EsteCampNumeric(factor));
  EXPECT_EQ(ZecimaleCampNumeric(factor), 2);
  EXPECT_FALSE(EsteCampNumeric(litere));
  EXPECT_FALSE(EsteCampNumeric(data));
  QStringList mesaje;
  testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&mesaje](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  for (const char* t : {"1,25", "1.25", "125"}) {
    testsupport::TasteazaInCamp(factor, QString::fromLatin1(t));
    EXPECT_EQ(factor->EditText().toStdString(), "1, 25") << t;
  }
  // A date's points move past its own, and say nothing.
  testsupport::TasteazaInCamp(data, QStringLiteral("01.12.2009"));
  EXPECT_EQ(data->EditText().toStdString(), "01.12.2009");
  EXPECT_TRUE(mesaje.isEmpty()) << mesaje.join(QLatin1Char('|')).toStdString();
  testsupport::TasteazaInCamp(factor, QStringLiteral("1,2o"));
  testsupport::TasteazaInCamp(factor, QStringLiteral("1,257"));
  platform::SetQuestionHandler(std::move(vechi));
  ASSERT_EQ(mesaje.size(), 2) << mesaje.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(mesaje[0].contains(QStringLiteral("\"1,2o\""))) << mesaje[0].toStdString();
  EXPECT_TRUE(mesaje[0].contains(QStringLiteral("\"Factor\""))) << mesaje[0].toStdString();
  EXPECT_TRUE(mesaje[1].contains(QStringLiteral("cifra \"7\" este în plus"))) << mesaje[1].toStdString();
  EXPECT_EQ(factor->EditText().toStdString(), "1, 25");
}

// A filter that admits more than the characters of a number makes no numeric
// field, and the program's own texts are never said.
TEST(NumarTastat, OnlyNumberFiltersMakeNumericFieldsAndProgramTextsAreQuiet) {
  QWidget w;
  auto* litere = new TFullControlEdit(&w);
  litere->SetFiltru(QStringLiteral("0123456789ABC"));
  auto* cifre = new TFullControlEdit(&w);
  cifre->SetFiltru(QStringLiteral("0123456789,"));
  auto* kyt = new TKytNumEdit(&w);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_FALSE(EsteCampNumeric(litere));
  EXPECT_TRUE(EsteCampNumeric(cifre));
  EXPECT_EQ(ZecimaleCampNumeric(cifre), 2);
  QStringList mesaje;
  testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&mesaje](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return 1;
  });
  cifre->setText(QStringLiteral("12oo"));
  kyt->SetText(QStringLiteral("12oo"));
  QApplication::processEvents();
  platform::SetQuestionHandler(std::move(vechi));
  EXPECT_TRUE(mesaje.isEmpty()) << mesaje.join(QLatin1Char('|')).toStdString();
  EXPECT_NE(cifre->text(), QStringLiteral("12oo"));
  EXPECT_NE(kyt->Text(), QStringLiteral("12oo"));
}

}  // namespace
