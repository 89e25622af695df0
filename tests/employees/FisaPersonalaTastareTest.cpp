// What the personal sheet refuses where it is typed, with its reason: texts
// longer than the files and documents hold, characters outside code page
// 1250, dates that do not exist; the bank-account dialog's OK without a bank
// or an account; and Enter on the closing question keeps the work.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "data/Angajat.h"
#include "data/Configurare.h"
#include "employees/FisaPersonala.h"
#include "employees/SelectConturi.h"
#include "foundation/controls/DataEdit.h"
#include "foundation/controls/GardaText.h"
#include "platform/MessageSink.h"
#include "tests/employees/SuportFise.h"

namespace employees {
namespace {

using test::A;
using test::Fise;

// Every message shown while it lives, the queued ones let through first.
struct Mesaje {
  QStringList texte;
  int raspuns = 1;  // 0: the question's default button
  platform::QuestionHandler vechi;
  Mesaje() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      texte << q.Lines.join(QLatin1Char('\n'));
      return raspuns ? raspuns : q.DefaultButton;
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

void Lipeste(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QApplication::clipboard()->setText(text);
  e->paste();
}

void Comite(QWidget* w, const QString& text) {
  QInputMethodEvent ev;
  ev.setCommitString(text);
  QApplication::sendEvent(w, &ev);
}

// Each text field whose text goes to a file of limited width, with that
// width: a text of the width is taken, one character more is refused where it
// is pasted and named; a character outside the code page is refused in all.
TEST_F(Fise, TextFieldsRefuseWhatTheFilesCannotHoldNamingTheLimit) {
  foundation::InstaleazaGardaTextelor(*qApp);
  Mesaje m;
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  test::Arata(*f);
  struct Caz {
    const char* camp;
    int limita;
  } cazuri[] = {{"EditNume", 128}, {"EditLocalitatea", 60}, {"EditJudetul", 40}, {"EditStrada", 200},
                {"EditNumar", 20}, {"EditCodPostal", 10},   {"EditBloc", 20},    {"EditScara", 10},
                {"EditEtaj", 10},  {"EditApartament", 10},  {"EditSector", 0}};
  for (const Caz& c : cazuri) {
    auto* e = f->findChild<QLineEdit*>(QLatin1String(c.camp));
    ASSERT_NE(e, nullptr) << c.camp;
    const int n = c.limita ? c.limita : 300;
    const QString incape(n, QLatin1Char('a'));
    Lipeste(e, incape);
    EXPECT_EQ(e->text(), incape) << c.camp;
    EXPECT_TRUE(m.Luate().isEmpty()) << c.camp;
    if (c.limita) {
      Lipeste(e, incape + QLatin1Char('b'));
      EXPECT_EQ(e->text(), incape) << c.camp;
      const QStringList t = m.Luate();
      ASSERT_EQ(t.size(), 1) << c.camp;
      EXPECT_TRUE(t[0].contains(QStringLiteral("cel mult %1 de caractere").arg(c.limita))) << t[0].toStdString();
      EXPECT_TRUE(t[0].contains(QStringLiteral("textul are %1").arg(c.limita + 1))) << t[0].toStdString();
    }
    e->setText(QStringLiteral("Pe"));
    e->setFocus();
    e->end(false);
    Comite(e, QString::fromUtf8("ña"));
    EXPECT_EQ(e->text(), QStringLiteral("Pe")) << c.camp;
    const QStringList t = m.Luate();
    ASSERT_EQ(t.size(), 1) << c.camp;
    EXPECT_TRUE(t[0].contains(QString::fromUtf8("caracterul \"ñ\""))) << t[0].toStdString();
  }
  // The Romanian letters typed with comma below are stored with the cedilla.
  auto* nume = f->EditNume;
  nume->setFocus();
  nume->selectAll();
  Comite(nume, QString::fromUtf8("Popescu Ștefan Țuțu"));
  EXPECT_TRUE(m.Luate().isEmpty());
  for (const char* c : {"EditLocalitatea", "EditJudetul", "EditStrada", "EditNumar", "EditCodPostal", "EditBloc",
                        "EditScara", "EditEtaj", "EditApartament", "EditSector"})
    f->findChild<QLineEdit*>(QLatin1String(c))->setText(QStringLiteral("x"));
  f->BitBtn1Click();
  ASSERT_TRUE(f->Acceptata()) << m.texte.join('|').toStdString();
  ASSERT_NE(Dupa("Popescu Ştefan Ţuţu"), nullptr);
  EXPECT_EQ(Dupa("Popescu Ştefan Ţuţu")->Inregistrare()->GetNume1(), A("Popescu Ştefan Ţuţu"));
}

// The health declaration's dates: typed whole over a selection; one that
// does not exist is refused where it was typed (leaving the field, or OK)
// and never becomes the month's last day.
TEST_F(Fise, ADateThatDoesNotExistIsRefusedAndStopsOk) {
  Mesaje m;
  data::TAngajat* popescu = Dupa("Popescu");
  TFisaPersonala* f = DeschideFisaPersonala(popescu, nullptr, false);
  // An accepted sheet closes and is freed: read it only while it lives.
  QPointer<TFisaPersonala> viu(f);
  test::Arata(*f);
  auto* bifa = f->findChild<QCheckBox*>(QStringLiteral("CheckAmDataAngajariiSanatate"));
  auto* data = f->findChild<foundation::TDataEdit*>(QStringLiteral("DateDataAngajariiSanatate"));
  ASSERT_NE(bifa, nullptr);
  ASSERT_NE(data, nullptr);
  f->findChild<QComboBox*>(QStringLiteral("ComboApareInDeclaratie"))->setCurrentIndex(0);
  bifa->setChecked(true);
  ASSERT_TRUE(data->isEnabled());
  struct Caz {
    const char* cifre;
    bool prinOk;  // else by leaving the field
    bool acceptata;
    QDate stocata;
    const char* motiv;
  } cazuri[] = {
      {"31022008", false, false, {}, "Data 31.02.2008 nu există: luna 02 a anului 2008 are 29 de zile."},
      {"31022008", true, false, {}, "Data 31.02.2008 nu există: luna 02 a anului 2008 are 29 de zile."},
      {"29022008", true, true, QDate(2008, 2, 29), ""},
  };
  for (const Caz& c : cazuri) {
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, QString::fromLatin1(c.cifre));
    if (c.prinOk)
      f->BitBtn1Click();
    else
      f->EditNume->setFocus();
    const QStringList t = m.Luate();
    EXPECT_EQ(viu.isNull() || viu->Acceptata(), c.acceptata) << c.cifre;
    if (*c.motiv) {
      ASSERT_FALSE(viu.isNull()) << c.cifre;
      ASSERT_FALSE(t.isEmpty()) << c.cifre;
      EXPECT_TRUE(t[0].startsWith(QString::fromUtf8(c.motiv))) << t[0].toStdString();
      EXPECT_NE(data->text(), QStringLiteral("29.02.2008")) << c.cifre;
    }
  }
  ASSERT_TRUE(viu.isNull() || viu->Acceptata());
  EXPECT_EQ(Dupa("Popescu")->Inregistrare()->GetDataAngajariiSanatate1(),
            double(QDate(1899, 12, 30).daysTo(QDate(2008, 2, 29))));
}

// Enter on the question of a sheet closed without OK answers "Renunt": the
// sheet and its edits stay.
TEST_F(Fise, EnterOnTheClosingQuestionKeepsTheSheet) {
  Mesaje m;
  m.raspuns = 0;
  TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
  QPointer<TFisaPersonala> viu(f);
  test::Arata(*f);
  f->EditNume->setText(QStringLiteral("Popescu Ion Modificat"));
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(viu);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->EditNume->text(), QStringLiteral("Popescu Ion Modificat"));
  ASSERT_EQ(m.texte.size(), 1);
  EXPECT_TRUE(m.texte[0].contains(QStringLiteral("vor fi pierdute")));
}

// The personal-account amount ticked: OK wants a bank, then an account; the
// bank field says a bank is to be chosen until one is.
TEST_F(Fise, BankAccountOkWantsABankAndAnAccountWhenTheAmountGoesThere) {
  Mesaje m;
  data::TStructuraConfigurare& c = *s->Configurare();
  c.ListaBanci = {"BCR"};
  c.ListaAsocieriBanci = {"BCR|1|"};
  data::TAngajat* a = Dupa("Popescu");
  struct Caz {
    bool bifat;
    int banca;
    const char* cont;
    bool inchis;
    const char* motiv;
  } cazuri[] = {
      {true, -1, "", false, "alegeţi banca la care este deschis contul"},
      {true, -1, "123", false, "alegeţi banca la care este deschis contul"},
      {true, 0, "", false, "scrieţi numărul contului"},
      {true, 0, "  ", false, "scrieţi numărul contului"},
      {true, 0, "123", true, ""},
      {false, -1, "", true, ""},
  };
  for (const Caz& k : cazuri) {
    bool inchis = false;
    test::LaFereastraModala([&](QWidget* w) {
      auto* d = qobject_cast<TSelectConturi*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->ComboBox1->placeholderText(), QString::fromUtf8("(alegeţi banca)"));
      d->CheckBox1->setChecked(k.bifat);
      d->ComboBox1->setCurrentIndex(k.banca);
      d->Edit1->setText(QString::fromLatin1(k.cont));
      if (k.banca < 0) test::Captura(*d, QStringLiteral("TSelectConturiFaraBanca"));
      QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
      inchis = !d->isVisible();
      if (!inchis) d->reject();
    });
    EditeazaConturile(*a->Inregistrare(), nullptr);
    EXPECT_EQ(inchis, k.inchis) << k.bifat << k.banca << k.cont;
    const QStringList t = m.Luate();
    if (*k.motiv) {
      ASSERT_EQ(t.size(), 1) << k.cont;
      EXPECT_TRUE(t[0].contains(QString::fromUtf8(k.motiv))) << t[0].toStdString();
    } else {
      EXPECT_TRUE(t.isEmpty()) << t.join('|').toStdString();
    }
  }
}

}  // namespace
}  // namespace employees
