// The sheet editor: the state of a new sheet, the period and the kind of
// sheet over the month grid, the tick groups, the checks of "Ok", and the
// round trips of loading, saving and "Renunt".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "foundation/controls/DataEdit.h"
#include "platform/MessageSink.h"
#include "taxsheets/EdFisa.h"
#include "taxsheets/FF2005.h"
#include "taxsheets/FragmenteDate.h"
#include "taxsheets/Utilitare.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;
using namespace taxtest;

namespace {

class Mesaje {
 public:
  Mesaje() {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;

 private:
  platform::QuestionHandler vechi_;
};

void Poza(QWidget& w, const char* nume) {
  const QByteArray dir = qgetenv("QUENDEL_SCREENSHOTS");
  if (dir.isEmpty()) return;
  w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(nume) + QStringLiteral(".png"));
}

long long Celula(TEdFisa& e, int luna, int coloana) {
  TKytValoareDate v;
  e.G2->CitesteValoareCelula(e.LiniaLunii(luna), e.G2->Coloane().Coloana(coloana), v);
  return v.CitesteCurrency();
}

bool Editabila(TEdFisa& e, int luna, int coloana) {
  bool p = true;
  e.G2->OnPotEdita(e.LiniaLunii(luna), coloana, p);
  return p;
}

TColor Fundal(TEdFisa& e, int luna, int coloana) {
  TColor c = clWindow;
  TKytFont f;
  e.G2->OnFormatCell(e.LiniaLunii(luna), coloana, c, f);
  return c;
}

// Types a value into a cell the way the grid's editor hands it over.
void Tasteaza(TEdFisa& e, int luna, int coloana, long long zeciMiimi) {
  TKytValoareDate v;
  v.StabilesteCurrency(zeciMiimi);
  e.G2->StabilesteValoareCelula(e.LiniaLunii(luna), e.G2->Coloane().Coloana(coloana), v);
}

void Identitate(TEdFisa& e, const QString& cnp = QStringLiteral("1800101221144")) {
  e.RzEdit1->setText(cnp);
  e.RzEdit2->setText(QStringLiteral("Popescu Ion"));
  e.RzEdit3->setText(QStringLiteral("Str. Mare 1"));
}

void Data(QCheckBox* c, foundation::TDataEdit* d, int an, int luna, int zi) {
  if (!c->isChecked()) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
  d->setDate(QDate(an, luna, zi));
}

void Clic(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }

}  // namespace

TEST(TEdFisa, ANewSheet) {
  TEdFisa e;
  e.IncarcaFisaNoua();
  e.show();
  EXPECT_EQ(e.windowTitle(), QStringLiteral("Fisa Fiscala"));
  EXPECT_EQ(e.Subtitlu->text(), QStringLiteral("privind veniturile din salarii pentru anul 2010"));
  EXPECT_TRUE(e.FF1->isChecked());
  EXPECT_FALSE(e.FF2->isChecked());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(e.TV[size_t(i)]->isChecked(), i == 0);
  for (int m = 1; m <= 12; ++m)
    for (int c = 1; c <= 5; ++c) {
      EXPECT_EQ(Celula(e, m, c), 0);
      EXPECT_TRUE(Editabila(e, m, c));
    }
  EXPECT_FALSE(Editabila(e, 1, 0));
  TKytValoareDate v;
  e.G2->CitesteValoareCelula(e.LiniaLunii(1), e.G2->Coloane().Coloana(0), v);
  EXPECT_EQ(v.CitesteString(), QStringLiteral("1: ian"));
  QStringList etichete;
  for (QLabel* l : e.Totaluri) etichete << l->text();
  EXPECT_EQ(etichete,
            (QStringList{"Total venit brut anual: 0,00", "Total deduceri personale: 0,00", "Total alte deduceri: 0,00",
                         "Total venit baza de calcul: 0,00", "Impozit anual: 0,00 RON"}));
  QStringList titluri;
  for (int c = 0; c < e.G2->Coloane().Count(); ++c) titluri << e.G2->Coloane().Coloana(c)->NumeColoana();
  EXPECT_EQ(titluri, (QStringList{"Luna", "Venit brut", "Deduceri personale", "Alte deduceri", "Venit baza de calcul",
                                  "Impozit lunar calculat si retinut"}));
  EXPECT_EQ(e.G2->NrColoaneFixe(), 1);
  Poza(e, "EdFisa");
}

TEST(TEdFisa, ThePeriodOfEmploymentAndTheKindOfSheet) {
  Mesaje m;
  TEdFisa e;
  e.IncarcaFisaNoua();
  e.show();
  Identitate(e);
  // Hired on 15/04/2010: January to March empty and read-only.
  Data(e.RzCheckBox1, e.RzDateTimeEdit1, 2010, 4, 15);
  for (int l = 1; l <= 12; ++l) {
    for (int c = 1; c <= 5; ++c) {
      EXPECT_EQ(Editabila(e, l, c), l >= 4) << l;
      EXPECT_EQ(Fundal(e, l, c), l >= 4 ? clWindow : clInfoBk) << l;
      EXPECT_EQ(e.Sume.At(c - 1, l).has_value(), l >= 4);
    }
    EXPECT_EQ(e.P[0]->L[size_t(l - 1)]->isEnabled(), l >= 4) << l;
    EXPECT_EQ(e.P[7]->L[size_t(l - 1)]->isEnabled(), l >= 4) << l;
  }
  EXPECT_EQ(Fundal(e, 1, 0), clWindow);  // the month column keeps the grid's colours
  Poza(*e.ScrollBox1->widget(), "EdFisaSectiuni");
  // A reversed period is the whole year.
  Data(e.RzCheckBox1, e.RzDateTimeEdit1, 2010, 9, 10);
  Data(e.RzCheckBox2, e.RzDateTimeEdit2, 2010, 3, 20);
  for (int l = 1; l <= 12; ++l) EXPECT_TRUE(Editabila(e, l, 1)) << l;
  // A date of 2009: the grid takes January, but "Ok" is refused.
  QTest::mouseClick(e.RzCheckBox2, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(e.RzDateTimeEdit2->isEnabled());
  Data(e.RzCheckBox1, e.RzDateTimeEdit1, 2009, 12, 1);
  EXPECT_TRUE(Editabila(e, 1, 1));
  QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton);
  EXPECT_EQ(e.result(), 0);
  ASSERT_EQ(m.Texte.size(), 1);
  EXPECT_EQ(m.Texte[0], QStringLiteral("Data angajarii nu este din anul 2010, va rugam corectati sau stergeti bifa "
                                       "de la \"Se specifica data angajarii\""));
  QTest::mouseClick(e.RzCheckBox1, Qt::LeftButton, {}, QPoint(5, 5));

  // Type 2, then a cell edited: the deduction columns empty and read-only, dependants off.
  Tasteaza(e, 5, 2, 5000000);
  Tasteaza(e, 5, 3, 1000000);
  EXPECT_EQ(e.Totaluri[1]->text(), QStringLiteral("Total deduceri personale: 500,00"));
  Clic(e.FF2);
  EXPECT_FALSE(e.FF1->isChecked());
  EXPECT_TRUE(e.Sume.At(1, 5).has_value());  // not until the next recomputation
  Tasteaza(e, 1, 1, 12345600);               // 1234,56
  for (int l = 1; l <= 12; ++l) {
    EXPECT_FALSE(Editabila(e, l, 2));
    EXPECT_FALSE(Editabila(e, l, 3));
    EXPECT_TRUE(Editabila(e, l, 4));
    EXPECT_FALSE(e.P[2]->L[size_t(l - 1)]->isEnabled());
  }
  EXPECT_EQ(e.Totaluri[1]->text(), QStringLiteral("Total deduceri personale: 0,00"));
  EXPECT_EQ(e.Totaluri[2]->text(), QStringLiteral("Total alte deduceri: 0,00"));
  // 1234,56 is stored as 1234.
  EXPECT_EQ(*e.Sume.At(0, 1), 12340000);
  EXPECT_EQ(Celula(e, 1, 1), 12340000);
  EXPECT_EQ(e.Totaluri[0]->text(), QStringLiteral("Total venit brut anual: 1.234,00"));
  Tasteaza(e, 2, 5, 4000000);
  Tasteaza(e, 3, 5, 1230000);
  EXPECT_EQ(e.Totaluri[4]->text(), QStringLiteral("Impozit anual: 523,00 RON"));
}

// The period's dates are typed whole over a selection, as in any date
// field; a date that does not exist or lies outside the sheet's year is
// refused where it is typed, with its reason, and the date before stays
// (never a neighbouring day). The calendar under the field picks a day;
// Escape closes the calendar alone, the sheet stays.
TEST(TEdFisa, ThePeriodsDatesAreTypedAndCheckedWhereTheyAreTyped) {
  Mesaje m;
  TEdFisa e;
  e.IncarcaFisaNoua();
  e.show();
  QApplication::setActiveWindow(&e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
  Clic(e.RzCheckBox1);
  Clic(e.RzCheckBox2);
  struct Caz {
    foundation::TDataEdit* camp;
    const char* cifre;
    QDate dupa;
    const char* motiv;  // "" when taken
  };
  const Caz cazuri[] = {
      {e.RzDateTimeEdit1, "15032010", QDate(2010, 3, 15), ""},
      {e.RzDateTimeEdit1, "31022010", QDate(2010, 3, 15),
       "Data 31/02/2010 nu există: luna 02 a anului 2010 are 28 de "
       "zile. A rămas data anterioară, 15/03/2010."},
      {e.RzDateTimeEdit1, "01092009", QDate(2010, 3, 15),
       "Data 01/09/2009 nu este primită: data angajării trebuie să "
       "fie din anul 2010, al fişei. A rămas data anterioară, "
       "15/03/2010."},
      {e.RzDateTimeEdit2, "20112010", QDate(2010, 11, 20), ""},
      {e.RzDateTimeEdit2, "05012011", QDate(2010, 11, 20),
       "Data 05/01/2011 nu este primită: data încetării "
       "activităţii trebuie să fie din anul 2010, al fişei. A rămas "
       "data anterioară, 20/11/2010."},
      {e.RzDateTimeEdit2, "3104201", QDate(2010, 11, 20),
       "nu este completă: scrieţi ziua, luna şi anul, de exemplu "
       "01/02/2008."},
  };
  for (const Caz& c : cazuri) {
    m.Texte.clear();
    c.camp->setFocus();
    c.camp->selectAll();
    QTest::keyClicks(c.camp, QString::fromLatin1(c.cifre));
    QTest::keyClick(c.camp, Qt::Key_Tab);  // the field is left
    EXPECT_EQ(c.camp->date(), c.dupa) << c.cifre;
    EXPECT_EQ(c.camp->text(), c.dupa.toString(QStringLiteral("dd/MM/yyyy"))) << c.cifre;
    if (!*c.motiv) {
      EXPECT_TRUE(m.Texte.isEmpty()) << c.cifre << ": " << m.Texte.join('|').toStdString();
    } else {
      ASSERT_EQ(m.Texte.size(), 1) << c.cifre;
      EXPECT_TRUE(m.Texte[0].contains(QString::fromUtf8(c.motiv))) << m.Texte[0].toStdString();
    }
  }
  // The period follows the dates taken: March to November.
  m.Texte.clear();
  for (int l = 1; l <= 12; ++l) EXPECT_EQ(Editabila(e, l, 1), l >= 3 && l <= 11) << l;

  // The calendar: Escape closes it and nothing else.
  foundation::TDataEdit* d = e.RzDateTimeEdit1;
  auto* buton = d->findChild<QAction*>(QStringLiteral("ButonCalendar"));
  ASSERT_NE(buton, nullptr);
  buton->trigger();
  ASSERT_NE(d->Calendar(), nullptr);
  ASSERT_TRUE(d->Calendar()->isVisible());
  EXPECT_EQ(d->Calendar()->selectedDate(), QDate(2010, 3, 15));
  Poza(*d->Calendar(), "EdFisaCalendar");
  QWidget* tinta = d->Calendar()->focusWidget() ? d->Calendar()->focusWidget() : d->Calendar();
  QTest::keyClick(tinta, Qt::Key_Escape);
  EXPECT_FALSE(d->Calendar()->isVisible());
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.result(), 0);
  EXPECT_EQ(d->date(), QDate(2010, 3, 15));
  // A day picked is taken as if typed; the button again closes it unchanged.
  buton->trigger();
  ASSERT_TRUE(d->Calendar()->isVisible());
  Q_EMIT d->Calendar()->clicked(QDate(2010, 6, 1));
  EXPECT_FALSE(d->Calendar()->isVisible());
  EXPECT_EQ(d->date(), QDate(2010, 6, 1));
  EXPECT_FALSE(Editabila(e, 5, 1));
  EXPECT_TRUE(Editabila(e, 6, 1));
  buton->trigger();
  buton->trigger();
  EXPECT_FALSE(d->Calendar()->isVisible());
  EXPECT_EQ(d->date(), QDate(2010, 6, 1));
  EXPECT_TRUE(e.isVisible());
  EXPECT_TRUE(m.Texte.isEmpty()) << m.Texte.join('|').toStdString();
}

TEST(TEdFisa, TickGroups) {
  TEdFisa e;
  e.IncarcaFisaNoua();
  e.show();
  Clic(e.TV[2]);
  EXPECT_TRUE(e.TV[2]->isChecked());
  EXPECT_FALSE(e.TV[0]->isChecked());
  Clic(e.TV[2]);  // the ticked box stays ticked
  EXPECT_TRUE(e.TV[2]->isChecked());
  Clic(e.TV[4]);
  EXPECT_FALSE(e.TV[2]->isChecked());
  EXPECT_TRUE(e.TV[4]->isChecked());
  int bifate = 0;
  for (QCheckBox* c : e.TV) bifate += c->isChecked();
  EXPECT_EQ(bifate, 1);
  Clic(e.FF2);
  EXPECT_TRUE(e.FF2->isChecked());
  EXPECT_FALSE(e.FF1->isChecked());
  Clic(e.FF2);
  EXPECT_TRUE(e.FF2->isChecked());
  // A month box with the focus lights its label.
  e.P[0]->L[6]->setFocus();
  QApplication::processEvents();
  if (e.P[0]->L[6]->hasFocus()) {
    EXPECT_TRUE(e.P[0]->X[6]->font().bold());
  }
}

TEST(TEdFisa, DependantChecks) {
  struct Caz {
    const char* cnp;
    int luna;  // ticked month, 0 for none
    QString mesaj;
  } cazuri[] = {
      {"2960229400011", 0, QString()},
      {"", 7,
       QStringLiteral("Persoanele in intretinere fara cod numeric personal nu vor fi salvate. Persoana in intretinere "
                      "cu numarul 3 are bifata luna 7. Va rugam stergeti toate bifele din dreptul tuturor "
                      "persoanelor fara CNP!")},
      {"   ", 7,
       QStringLiteral("Persoanele in intretinere fara cod numeric personal nu vor fi salvate. Persoana in "
                      "intretinere cu numarul 3 are bifata luna 7. Va rugam stergeti toate bifele din "
                      "dreptul tuturor persoanelor fara CNP!")},
      {"2960229400012", 1,
       QStringLiteral("Codul numeric personal al persoanei intretinute cu numarul 3 nu este valid. Va rog corectati "
                      "acest cod numeric personal!")},
  };
  for (const Caz& c : cazuri) {
    Mesaje m;
    TEdFisa e;
    e.IncarcaFisaNoua();
    Identitate(e);
    e.P[2]->CNP->setText(QString::fromLatin1(c.cnp));
    if (c.luna) e.P[2]->L[size_t(c.luna - 1)]->setChecked(true);
    EXPECT_EQ(e.VerificaDateleFisei(), c.mesaj.isEmpty()) << c.cnp;
    EXPECT_EQ(m.Texte.value(0), c.mesaj) << c.cnp;
  }
  // The identity checks, in order.
  struct Id {
    const char *cnp, *nume, *adresa;
    QString mesaj;
  } id[] = {
      {" 123 ", "", "",
       QStringLiteral("CNP-ul titularului fisei (123) nu este corect! Va rugam re-introduceti CNP-ul inainte de a "
                      "continua.")},
      {"1800101221144 ", " ", "", QStringLiteral("Va rugam completati numele titularului acesti fise")},
      {"1800101221144", "Ion", "  ", QStringLiteral("Va rugam completati adresa titularului fisei")},
  };
  for (const Id& c : id) {
    Mesaje m;
    TEdFisa e;
    e.IncarcaFisaNoua();
    e.RzEdit1->setText(QString::fromLatin1(c.cnp));
    e.RzEdit2->setText(QString::fromLatin1(c.nume));
    e.RzEdit3->setText(QString::fromLatin1(c.adresa));
    EXPECT_FALSE(e.VerificaDateleFisei());
    EXPECT_EQ(m.Texte.value(0), c.mesaj);
  }
}

TEST(TEdFisa, SavingStoresTrimmedCodesAndDropsDependantsWithoutCode) {
  DocumentTest t;
  TEdFisa e;
  e.IncarcaFisaNoua();
  Identitate(e, QStringLiteral("1800101221144 "));
  e.P[0]->CNP->setText(QStringLiteral(" 2960229400011  "));
  e.P[1]->CNP->setText(QStringLiteral("   "));
  e.P[3]->CNP->setText(QStringLiteral("5040229400011"));
  e.P[3]->L[1]->setChecked(true);
  QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton); });
  ASSERT_EQ(e.ShowModal(), 1);
  ASSERT_EQ(t.doc.Fise().Numar(), 1);
  TInfoFisa* f = t.doc.Fise().Fisa(0);
  EXPECT_EQ(f->COD.CaText(), "1800101221144");
  ASSERT_EQ(f->PersoaneIntretinute.Numar(), 2);
  EXPECT_EQ(f->PersoaneIntretinute.Persoana(0)->CNP.CaText(), "2960229400011");
  for (int m = 0; m < 12; ++m) EXPECT_EQ(f->PersoaneIntretinute.Persoana(0)->L[size_t(m)].CaText(), "");
  EXPECT_EQ(f->PersoaneIntretinute.Persoana(1)->L[1].CaText(), "X");
  // The sheet so saved passes the checks again when reopened (the save at exit too).
  TEdFisa d;
  d.FisaEditata = f;
  d.IncarcaFisa(*f);
  Mesaje m;
  EXPECT_TRUE(d.VerificaDateleFisei());
  EXPECT_EQ(d.P[0]->CNP->text(), QStringLiteral("2960229400011"));
}

TEST(TEdFisa, LoadSaveAndCancelRoundTrips) {
  DocumentTest t;
  auto sursa = std::make_unique<TInfoFisa>();
  TInfoFisa& f = *sursa;
  f.COD = T("1800101221144");
  f.TIP = I(2);
  f.DENUMIRE = T("Popescu Ion");
  f.ADRESA = T("Str. Mare 1");
  f.RECTIF = T("X");
  f.MISDIPL = T("");
  f.TV[2] = T("X");
  f.TV[4] = T("X");
  f.DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 2, 3));
  auto p = std::make_unique<TInfoPersoanaIntretinuta>();
  p->CNP = T("2960229400011");
  p->L[6] = T("X");
  f.PersoaneIntretinute.Adauga(std::move(p));
  for (int m = 2; m <= 12; ++m) {
    f.BRUT[size_t(m)] = I(1000 + m);
    f.VENIT[size_t(m)] = I(900);
    f.IMPOZIT[size_t(m)] = I(144);
  }
  t.doc.Fise().Adauga(std::move(sursa));
  const AnsiString inainte = t.doc.TextDocument();  // fills the empty months with 0
  TDocFise copie;
  copie.Fise().Adauga(std::make_unique<TInfoFisa>());

  {  // "Renunt" leaves the sheet as it was.
    TEdFisa e;
    e.FisaEditata = &f;
    e.IncarcaFisa(f);
    EXPECT_TRUE(e.FF2->isChecked());
    EXPECT_TRUE(e.TV[4]->isChecked());
    EXPECT_FALSE(e.TV[2]->isChecked());  // the highest flagged box of the group
    EXPECT_TRUE(e.RzCheckBox11->isChecked());
    EXPECT_TRUE(e.RzCheckBox1->isChecked());
    EXPECT_EQ(e.RzDateTimeEdit1->date(), QDate(2010, 2, 3));
    EXPECT_FALSE(e.RzCheckBox2->isChecked());
    EXPECT_EQ(e.P[0]->CNP->text(), QStringLiteral("2960229400011"));
    EXPECT_TRUE(e.P[0]->L[6]->isChecked());
    EXPECT_TRUE(e.P[1]->CNP->text().isEmpty());
    EXPECT_FALSE(Editabila(e, 1, 1));  // before the hiring month
    EXPECT_EQ(Celula(e, 3, 1), 10030000);
    e.RzEdit2->setText(QStringLiteral("Alt nume"));
    Tasteaza(e, 5, 1, 99990000);
    QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn2, Qt::LeftButton); });
    EXPECT_EQ(e.ShowModal(), 2);
    EXPECT_EQ(t.doc.TextDocument(), inainte);
  }
  // Only one income type stays ticked: the highest flagged one.
  f.TV[2] = T("");
  const AnsiString unTip = t.doc.TextDocument();
  {  // "Ok" without a change writes the same sheet.
    TEdFisa e;
    e.FisaEditata = &f;
    e.IncarcaFisa(f);
    QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton); });
    EXPECT_EQ(e.ShowModal(), 1);
    EXPECT_EQ(t.doc.TextDocument(), unTip);
    EXPECT_EQ(t.doc.Fise().Numar(), 1);
  }
  {  // "Ok" after changes writes them.
    TEdFisa e;
    e.FisaEditata = &f;
    e.IncarcaFisa(f);
    Clic(e.FF1);
    Clic(e.RzCheckBox1);  // no hiring date: the whole year
    e.P[0]->L[6]->setChecked(false);
    Tasteaza(e, 1, 1, 5000000);
    Tasteaza(e, 1, 2, 5100000);
    QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton); });
    EXPECT_EQ(e.ShowModal(), 1);
    EXPECT_EQ(f.TIP.CaText(), "1");
    EXPECT_TRUE(f.DATA_ANGAJ.EsteNul());
    EXPECT_EQ(f.BRUT[1].CaInt64(), 500);
    EXPECT_EQ(f.DEDU[1].CaInt64(), 510);
    EXPECT_EQ(f.DEDU[2].CaInt64(), 0);
    EXPECT_EQ(f.TV[4].CaText(), "X");
    EXPECT_EQ(f.TV[2].CaText(), "");
    EXPECT_EQ(f.PersoaneIntretinute.Persoana(0)->L[6].CaText(), "");
  }
}

// The tax-office line holds 200 characters of name and of address, as the
// file writes them (plain letters, trimmed, without "#"): Ok refuses a longer
// one, which would otherwise stop every later save.
TEST(TEdFisa, NameAndAddressMustFitTheTaxOfficeLine) {
  const QString lung200 = QString(200, QLatin1Char('a'));
  struct Caz {
    const char* nume;
    QString denumire, adresa;
    QString mesaj;  // empty: accepted
  } cazuri[] = {
      {"both of 200", lung200, lung200, QString()},
      {"200 with blanks around and #", QStringLiteral("  ") + lung200 + QStringLiteral("#  "), lung200, QString()},
      {"Romanian letters count as one", QString(200, QChar(0x0219)), lung200, QString()},
      {"name of 201", lung200 + QLatin1Char('b'), lung200,
       QStringLiteral("Numele titularului fisei are 201 de caractere, iar fisierul pentru finante primeste cel mult "
                      "200. Va rugam scurtati numele.")},
      {"address of 250", lung200, QString(250, QLatin1Char('c')),
       QStringLiteral("Adresa titularului fisei are 250 de caractere, iar fisierul pentru finante primeste cel mult "
                      "200. Va rugam scurtati adresa.")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    Mesaje m;
    TEdFisa e;
    e.IncarcaFisaNoua();
    Identitate(e);
    e.RzEdit2->setText(c.denumire);
    e.RzEdit3->setText(c.adresa);
    QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton); });
    QTimer::singleShot(0, [&] {
      if (e.isVisible()) e.reject();  // refused: the window stayed open
    });
    const int r = e.ShowModal();
    EXPECT_EQ(m.Texte.value(0), c.mesaj);
    EXPECT_EQ(r, c.mesaj.isEmpty() ? 1 : 0);
    EXPECT_EQ(t.doc.Fise().Numar(), c.mesaj.isEmpty() ? 1 : 0);
    // What Ok accepts, the save writes.
    EXPECT_NO_THROW(SalveazaDocumentul());
  }
}

// A sheet's monthly figures are the same in its editor, its printed form
// 210 and the tax-office file, at the base post and outside it: a sheet
// outside the base post declares no deductions in any of the three, even
// when the import brought some (union dues the statement took off the base).
TEST(TEdFisa, TheEditorThePrintAndTheFileDeclareTheSameMonths) {
  for (const long long tip : {1LL, 2LL}) {
    SCOPED_TRACE(tip);
    DocumentTest t;
    auto sursa = std::make_unique<TInfoFisa>();
    TInfoFisa& f = *sursa;
    f.COD = I(1800101221144);
    f.TIP = I(tip);
    f.DENUMIRE = T("Popescu Ion");
    f.ADRESA = T("Str. Mare 1");
    for (int m = 1; m <= 12; ++m) {
      f.BRUT[size_t(m)] = I(m >= 9 ? 3061 : 0);
      f.DEDU[size_t(m)] = I(m >= 9 && tip == 1 ? 20 : 0);
      f.ALTDED[size_t(m)] = I(m >= 9 ? 15 : 0);
      f.VENIT[size_t(m)] = I(m >= 9 ? 2133 : 0);
      f.IMPOZIT[size_t(m)] = I(m >= 9 ? 341 : 0);
    }
    t.doc.Fise().Adauga(std::move(sursa));
    const TContinutFF2005 print = UmpleFF2005(f, t.doc.Angajator);
    TListaFF2005 fisier;
    f.ScrieInLinie(fisier);
    TEdFisa e;
    e.FisaEditata = &f;
    e.IncarcaFisa(f);
    const char* nume[5] = {"BRUT_", "DEDU_", "ALTDED_", "VENIT_", "IMPOZIT_"};
    long long total[5] = {};
    for (int m = 1; m <= 12; ++m)
      for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(std::to_string(m) + " " + nume[c]);
        const long long editor = Celula(e, m, c + 1);
        EXPECT_EQ(fisier.CitesteValoarea(nume[c] + std::to_string(m)).CaInt64() * 10000, editor);
        // Outside the base post the form leaves the personal deduction blank.
        EXPECT_EQ(print.Sume[size_t(m - 1)][size_t(c)],
                  tip == 2 && c == 1 ? QStringLiteral(" ") : platform::FromAnsi(FormateazaSuma(editor, 0)));
        total[c] += editor;
      }
    // The base post keeps the dues; outside it the deductions are 0 everywhere.
    EXPECT_EQ(Celula(e, 10, 3), tip == 1 ? 150000 : 0);
    EXPECT_EQ(e.Totaluri[2]->text(),
              tip == 1 ? QStringLiteral("Total alte deduceri: 60,00") : QStringLiteral("Total alte deduceri: 0,00"));
    EXPECT_EQ(fisier.CitesteValoarea("TOTAL_ALTE_DEDU").CaInt64() * 10000, total[2]);
    EXPECT_EQ(fisier.CitesteValoarea("TOTAL_DEDU").CaInt64() * 10000, total[1]);
    EXPECT_EQ(print.Totaluri[2], platform::FromAnsi(FormateazaSuma(total[2], 0)));
    // Accepting the sheet unchanged declares the same again.
    QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton); });
    ASSERT_EQ(e.ShowModal(), 1);
    TListaFF2005 dupa;
    f.ScrieInLinie(dupa);
    for (int m = 1; m <= 12; ++m)
      for (const char* n : nume)
        EXPECT_EQ(dupa.CitesteValoarea(n + std::to_string(m)).CaInt64(),
                  fisier.CitesteValoarea(n + std::to_string(m)).CaInt64())
            << n << m;
  }
}

// The editor shows a sheet outside the base post without deductions and
// declares none, but keeps those the sheet holds: accepted as it is, the
// sheet still holds them; set to the base post, it shows and declares them.
TEST(TEdFisa, ASheetOutsideTheBasePostKeepsTheDeductionsItHolds) {
  for (const bool laBaza : {false, true}) {
    SCOPED_TRACE(laBaza);
    DocumentTest t;
    auto sursa = std::make_unique<TInfoFisa>();
    TInfoFisa& f = *sursa;
    f.COD = I(1800101221144);
    f.TIP = I(2);
    f.DENUMIRE = T("Popescu Ion");
    f.ADRESA = T("Str. Mare 1");
    for (int m = 1; m <= 12; ++m) {
      f.BRUT[size_t(m)] = I(800);
      f.DEDU[size_t(m)] = I(m == 1 ? 250 : 0);
      f.ALTDED[size_t(m)] = I(20);
      f.VENIT[size_t(m)] = I(682);
      f.IMPOZIT[size_t(m)] = I(109);
    }
    t.doc.Fise().Adauga(std::move(sursa));
    TEdFisa e;
    e.FisaEditata = &f;
    e.IncarcaFisa(f);
    EXPECT_EQ(Celula(e, 5, 3), 0);
    EXPECT_FALSE(Editabila(e, 5, 3));
    EXPECT_EQ(e.Totaluri[2]->text(), QStringLiteral("Total alte deduceri: 0,00"));
    if (laBaza) {
      Clic(e.FF1);
      Tasteaza(e, 12, 1, 8000000);  // a cell typed: the kind takes effect
      EXPECT_EQ(Celula(e, 5, 3), 200000);
      EXPECT_TRUE(Editabila(e, 5, 3));
      EXPECT_EQ(Celula(e, 1, 2), 2500000);
      EXPECT_EQ(e.Totaluri[2]->text(), QStringLiteral("Total alte deduceri: 240,00"));
    }
    QTimer::singleShot(0, [&] { QTest::mouseClick(e.RzBitBtn1, Qt::LeftButton); });
    ASSERT_EQ(e.ShowModal(), 1);
    EXPECT_EQ(f.LaFunctiaDeBaza(), laBaza);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(f.ALTDED[size_t(m)], I(20)) << m;
      EXPECT_EQ(f.DEDU[size_t(m)], I(m == 1 ? 250 : 0)) << m;
    }
    TListaFF2005 declarat;
    f.ScrieInLinie(declarat);
    EXPECT_EQ(declarat.CitesteValoarea("TOTAL_ALTE_DEDU").CaInt64(), laBaza ? 240 : 0);
  }
}
