// The text fields' guard and the date field, driven as a user drives them:
// keys, an input method's committed text, a paste, Enter and leaving the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "foundation/controls/DataEdit.h"
#include "foundation/controls/GardaText.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"

namespace garda_text_test {

using namespace foundation;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Every message shown while it lives; the queued ones are let through first.
struct Mesaje {
  QStringList texte;
  platform::QuestionHandler vechi;
  Mesaje() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      texte << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(std::move(vechi)); }
  QStringList Luate() {
    QCoreApplication::processEvents();
    QStringList t = texte;
    texte.clear();
    return t;
  }
};

// Text as an input method commits it (a keyboard of another language).
void Comite(QWidget* w, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

TEST(GardaText, TheReasonNamesTheCharactersTheCodePageLacksOrTheLimit) {
  struct Caz {
    const char* text;
    int limita;
    const char* lipsa;  // characters refused
    const char* motiv;  // a piece of the reason; "" when taken
  } cazuri[] = {
      {"Popescu Ion", 0, "", ""},
      {"Ştefan Ţuţu Ăâî", 0, "", ""},
      {"Ștefan Țuțu ȘȚ", 0, "", ""},  // comma below: stored as cedilla
      {"Peña", 0, "ñ", "caracterul \"ñ\""},
      {"Иван Иванов", 0, "Ивано", "caracterele \"И\", \"в\", \"а\", \"н\""},
      {"Ana 😀", 0, "😀", "caracterul \"😀\""},
      {"abcd", 4, "", ""},
      {"abcde", 4, "", "cel mult 4 de caractere"},
      {"abcde", 0, "", ""},
  };
  for (const Caz& c : cazuri) {
    EXPECT_EQ(CaractereFaraPaginaDeCod(Q(c.text)), Q(c.lipsa)) << c.text;
    const QString motiv = MotivulRefuzuluiTextului(Q(c.text), c.limita, Q("Numele"));
    if (!*c.motiv) {
      EXPECT_TRUE(motiv.isEmpty()) << c.text << ": " << motiv.toStdString();
      // What is taken is stored without a question mark.
      EXPECT_EQ(platform::ToAnsi(Q(c.text)).find('?'), std::string::npos) << c.text;
    } else {
      EXPECT_TRUE(motiv.contains(Q(c.motiv))) << c.text << ": " << motiv.toStdString();
      EXPECT_TRUE(motiv.contains(Q("A rămas textul anterior"))) << motiv.toStdString();
    }
  }
  EXPECT_TRUE(MotivulRefuzuluiTextului(Q("abcde"), 4, Q("Strada")).contains(Q("câmpul \"Strada\"")));
  EXPECT_TRUE(MotivulRefuzuluiTextului(Q("abcde"), 4, Q("Strada")).contains(Q("textul are 5")));
}

// Typed keys, a committed text and a paste: a refused change leaves the text
// and caret as they were and says why; a taken one stands.
TEST(GardaText, ARefusedChangeIsNotTakenWhereItIsTypedAndSaysWhy) {
  QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  InstaleazaGardaTextelor(*app);
  InstaleazaGardaTextelor(*app);  // once is enough
  QWidget host;
  auto* liber = new QLineEdit(&host);
  auto* limitat = new QLineEdit(&host);
  limitat->move(0, 40);
  LimiteazaTextul(limitat, 6, Q("Bloc"));
  host.show();
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  struct Caz {
    QLineEdit* edit;
    const char* inainte;
    enum { Taste, Comitere, Lipire } cum;
    const char* tastat;
    const char* dupa;
    const char* motiv;  // "" when taken
  } cazuri[] = {
      {liber, "Pe", Caz::Taste, "na", "Pena", ""},
      {liber, "Pe", Caz::Comitere, "ña", "Pe", "\"ñ\""},
      {liber, "Ion ", Caz::Comitere, "Иван", "Ion ", "\"И\""},
      {liber, "", Caz::Lipire, "Peña", "", "\"ñ\""},
      {liber, "", Caz::Comitere, "Ștefan", "Ștefan", ""},
      {limitat, "A1", Caz::Taste, "23456", "A12345", "cel mult 6"},
      {limitat, "A1", Caz::Lipire, "23456", "A1", "cel mult 6"},
      {limitat, "A1", Caz::Lipire, "2345", "A12345", ""},
      {limitat, "", Caz::Comitere, "ñ", "", "\"ñ\""},
  };
  Mesaje m;
  for (const Caz& c : cazuri) {
    c.edit->setText(Q(c.inainte));  // set by the program: never refused
    c.edit->setFocus();
    c.edit->end(false);
    m.Luate();
    switch (c.cum) {
      case Caz::Taste:
        QTest::keyClicks(c.edit, Q(c.tastat));
        break;
      case Caz::Comitere:
        Comite(c.edit, Q(c.tastat));
        break;
      case Caz::Lipire:
        QApplication::clipboard()->setText(Q(c.tastat));
        c.edit->paste();
        break;
    }
    EXPECT_EQ(c.edit->text(), Q(c.dupa)) << c.tastat;
    const QStringList mesaje = m.Luate();
    if (!*c.motiv) {
      EXPECT_TRUE(mesaje.isEmpty()) << c.tastat << ": " << mesaje.join(QLatin1Char('|')).toStdString();
      continue;
    }
    ASSERT_EQ(mesaje.size(), 1) << c.tastat;
    EXPECT_TRUE(mesaje[0].contains(Q(c.motiv))) << mesaje[0].toStdString();
    EXPECT_EQ(c.edit->cursorPosition(), int(Q(c.dupa).size())) << c.tastat;
  }
  // A text set by the program, even a long one, still takes Enter and is
  // not told.
  limitat->setText(Q("0123456789"));
  QTest::keyClick(limitat, Qt::Key_Return);
  EXPECT_TRUE(m.Luate().isEmpty());
  EXPECT_EQ(limitat->text(), Q("0123456789"));
}

TEST(DataEdit, ADateThatDoesNotExistIsRefusedWithItsReason) {
  struct Caz {
    const char* text;
    const char* motiv;  // "" for a date
  } cazuri[] = {
      {"29.02.2008", ""},
      {"31.12.1999", ""},
      {"31.02.2008", "luna 02 a anului 2008 are 29 de zile"},
      {"29.02.2009", "luna 02 a anului 2009 are 28 de zile"},
      {"31.04.2010", "luna 04 a anului 2010 are 30 de zile"},
      {"00.01.2010", "luna 01 a anului 2010 are 31 de zile"},
      {"01.13.2010", "luna trebuie să fie între 01 şi 12"},
      {"01.01.0200", "anul trebuie să fie cel puţin 1900"},
      {"31.02.20", "nu este completă"},
      {"..", "nu este completă"},
  };
  const QDate ramasa(2008, 2, 1);
  for (const Caz& c : cazuri) {
    const QString motiv = MotivDataRefuzata(Q(c.text), ramasa);
    EXPECT_EQ(DataDinText(Q(c.text)).has_value(), !*c.motiv) << c.text;
    if (!*c.motiv) {
      EXPECT_TRUE(motiv.isEmpty()) << c.text;
      continue;
    }
    EXPECT_TRUE(motiv.contains(Q(c.motiv))) << c.text << ": " << motiv.toStdString();
    EXPECT_TRUE(motiv.contains(Q("A rămas data anterioară, 01.02.2008."))) << motiv.toStdString();
  }
}

// Select all, type the digits: as in any date field. A date that does not
// exist is refused at Enter, when the field is left and by Verifica, and the
// last date comes back; it never turns into a neighbouring day.
TEST(DataEdit, AWholeDateIsTypedOverASelectionAndAnImpossibleOneIsRefused) {
  QWidget host;
  auto* d = new TDataEdit(&host);
  auto* alt = new QLineEdit(&host);
  alt->move(0, 40);
  host.show();
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  struct Caz {
    const char* cifre;
    enum { Enter, Iesire, Verificare } cum;
    QDate dupa;
    const char* motiv;
  } cazuri[] = {
      {"15032009", Caz::Enter, QDate(2009, 3, 15), ""},
      {"31022008", Caz::Enter, QDate(2008, 1, 10), "are 29 de zile"},
      {"31022008", Caz::Iesire, QDate(2008, 1, 10), "are 29 de zile"},
      {"31022008", Caz::Verificare, QDate(2008, 1, 10), "are 29 de zile"},
      {"290220", Caz::Iesire, QDate(2008, 1, 10), "nu este completă"},
      {"29022008", Caz::Iesire, QDate(2008, 2, 29), ""},
  };
  Mesaje m;
  for (const Caz& c : cazuri) {
    d->setDate(QDate(2008, 1, 10));
    d->setFocus();
    d->selectAll();
    QTest::keyClicks(d, Q(c.cifre));
    bool data = true;
    switch (c.cum) {
      case Caz::Enter:
        QTest::keyClick(d, Qt::Key_Return);
        break;
      case Caz::Iesire:
        alt->setFocus();
        break;
      case Caz::Verificare:
        data = d->Verifica();
        break;
    }
    EXPECT_EQ(d->date(), c.dupa) << c.cifre;
    EXPECT_EQ(d->text(), c.dupa.toString(Q("dd.MM.yyyy"))) << c.cifre;
    const QStringList mesaje = m.Luate();
    if (!*c.motiv) {
      EXPECT_TRUE(mesaje.isEmpty()) << c.cifre << ": " << mesaje.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(data);
      continue;
    }
    if (c.cum == Caz::Verificare) {
      EXPECT_FALSE(data);
    }
    ASSERT_EQ(mesaje.size(), 1) << c.cifre;
    EXPECT_TRUE(mesaje[0].contains(Q(c.motiv))) << mesaje[0].toStdString();
  }
  // An empty field left empty says nothing and holds no date.
  d->setDate(QDate());
  d->setFocus();
  alt->setFocus();
  EXPECT_TRUE(m.Luate().isEmpty());
  EXPECT_FALSE(d->date().isValid());
}

}  // namespace

}  // namespace garda_text_test
