// The printed tax sheets and the transmittal slip: the filling of a page of
// form 210, the slip's lines, and whole reports run from the main window's
// "Rapoarte" menu through the contact dialog, the preview and the print
// dialog's PDF entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "foundation/WinUtil.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/MessageSink.h"
#include "taxsheets/Borderou2005.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/EdFisa.h"
#include "taxsheets/ExtraInfo.h"
#include "taxsheets/FF2005.h"
#include "taxsheets/FiseFiscale2005Main.h"
#include "taxsheets/Utilitare.h"
#include "tests/support/ChildProcess.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace rapoarte_test {

using namespace taxsheets;
using namespace taxtest;

namespace {

// Stands in for the person at the message boxes: while an object of it lives, each question asked
// through platform is recorded in Texte, its lines joined by newlines, and answered with 1, so no
// box waits for a click. The tests declare it before the window under test, so that it is
// destroyed after it and still answers what the window may ask while closing.
class Raspunsuri {
 public:
  Raspunsuri() {
    // The handler captures this, so the object has to stay at its address for as long as the
    // handler is installed. The previous handler is kept and put back by the destructor, which
    // lets such objects be nested or follow one another.
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Raspunsuri() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;

 private:
  platform::QuestionHandler vechi_;
};

QString Unealta(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // The outcome of the wait is not looked at: a tool that is not installed yields an empty string,
  // and the callers' checks on the text then fail.
  testsupport::WaitForEnd(p);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Keeps a copy of a printed file for a look, when QUENDEL_SCREENSHOTS names a folder.
void Pastreaza(const QString& pdf, const char* nume) {
  const QByteArray dir = qgetenv("QUENDEL_SCREENSHOTS");
  if (!dir.isEmpty())
    QFile::copy(platform::NativePath(pdf), QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(nume));
}

QString TextPdf(const QString& pdf) {
  // "-layout" keeps the columns side by side, which the golden files and CitesteTabelul rely on,
  // and the final "-" sends the text to standard output, where Unealta collects it. The pages come
  // separated by form feeds, and the tests split on them.
  return Unealta(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), platform::NativePath(pdf), QStringLiteral("-")});
}

// Trailing blanks of every line dropped, so that the golden files stay tidy.
QString FaraSpatiiFinale(const QString& t) {
  QStringList linii = t.split(QLatin1Char('\n'));
  for (QString& l : linii)
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
  return linii.join(QLatin1Char('\n'));
}

void ComparaCuEtalon(const QString& text, const char* fisier) {
  const QString cale = testsupport::SourceDir() + QStringLiteral("/tests/fixtures/taxsheets/") + QLatin1String(fisier);
  // With the variable set, the golden file is rewritten from the present output before the
  // comparison, so such a run records a result rather than checking one. Look at the difference in
  // the fixture before keeping it.
  if (qEnvironmentVariableIsSet("QUENDEL_REGENERATE_GOLDEN")) {
    QFile f(cale);
    f.open(QIODevice::WriteOnly);
    f.write(FaraSpatiiFinale(text).toUtf8());
  }
  EXPECT_EQ(FaraSpatiiFinale(text), QString::fromUtf8(Fixture(QLatin1String(fisier)))) << fisier;
}

// Adds a plain sheet with amounts in all twelve months and returns a pointer to it; the document's
// list takes the ownership. The gross differs by month (1501 in January, 1512 in December), so a
// shifted month shows up in the figures, while base and tax stay at 1000 and 160. Deductions are
// filled for type 1 and left as empty values for any other type.
TInfoFisa* Fisa(TDocFise& d, const char* nume, int tip, long long cod) {
  auto f = std::make_unique<TInfoFisa>();
  f->DENUMIRE = T(nume);
  f->TIP = I(tip);
  f->COD = I(cod);
  f->ADRESA = T("Str. Lunga 12, Brasov");
  for (int m = 1; m <= 12; ++m) {
    f->BRUT[size_t(m)] = I(1500 + m);
    f->DEDU[size_t(m)] = tip == 1 ? I(250) : Valoare();
    f->ALTDED[size_t(m)] = tip == 1 ? I(15) : Valoare();
    f->VENIT[size_t(m)] = I(1000);
    f->IMPOZIT[size_t(m)] = I(160);
  }
  return d.Fise().Adauga(std::move(f));
}

// The reference sheet: hired in March, three dependants, amounts from March.
TInfoFisa* FisaEtalon(TDocFise& d) {
  auto f = std::make_unique<TInfoFisa>();
  f->COD = I(1800101221144);
  f->TIP = I(1);
  f->DENUMIRE = T("POPESCU ION");
  f->ADRESA = T("JUD. BRASOV, BRASOV, STR. LUNGA 12");
  f->RECTIF = T("X");
  f->TV[3] = T("X");
  f->DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 3, 15));
  const char* cnp[3] = {"2960229400011", "5040229400011", "1791231123459"};
  for (int k = 0; k < 3; ++k) {
    auto p = std::make_unique<TInfoPersoanaIntretinuta>();
    p->CNP = T(cnp[k]);
    for (int m = 2 + k; m < 12; ++m) p->L[size_t(m)] = T("X");
    f->PersoaneIntretinute.Adauga(std::move(p));
  }
  // January and February stay unset, as the hiring is in March. Traced for March: gross 2800, base
  // 2800 - 350 - 25 - 425 = 2000, tax (2800 - 800) * 16 / 100 = 320. The gross moves in steps of
  // 100, so the integer division loses nothing.
  for (int m = 3; m <= 12; ++m) {
    f->BRUT[size_t(m)] = I(2500 + 100 * m);
    f->DEDU[size_t(m)] = I(350);
    f->ALTDED[size_t(m)] = I(25);
    f->VENIT[size_t(m)] = I(2500 + 100 * m - 350 - 25 - 425);
    f->IMPOZIT[size_t(m)] = I((2500 + 100 * m - 800) * 16 / 100);
  }
  return d.Fise().Adauga(std::move(f));
}

// Both the orders for RuleazaRaport and what it saw: the first three fields are set by the test
// beforehand, the others are filled while the preview is open. They keep their defaults when the
// contact dialog is cancelled.
struct Tiparire {
  bool a3 = false;
  bool anuleazaContact = false;
  QString pdf = QStringLiteral("C:\\Temp\\raport.pdf");
  // Seen during the preview.
  QString fisierTemporar;
  // Has to be noted during the preview, because the tests expect the temporary file to be gone
  // once the report is closed.
  bool temporarExista = false;
  int pagini = 0;
  QStringList captii;
};

// Triggers a menu item of the main window and walks the contact dialog, the
// preview and the print dialog.
void RuleazaRaport(TFiseFiscale2005Main& w, const char* actiune, Tiparire& t) {
  // A modal dialog blocks the call that opens it, so each step is queued before the action that
  // opens its dialog, and runs inside that dialog's own event loop. The order is contact dialog,
  // preview, print dialog. Capturing by reference works because trigger() below returns after the
  // dialogs have closed.
  QTimer::singleShot(0, [&] {
    auto* info = qobject_cast<TExtraInfo*>(QApplication::activeModalWidget());
    ASSERT_NE(info, nullptr);
    if (t.anuleazaContact) {
      info->reject();
      return;
    }
    info->RzEdit1->setText(QStringLiteral("Ionescu Maria"));
    info->RzEdit2->setText(QStringLiteral("Contabil sef"));
    info->RzEdit3->setText(QStringLiteral("0268 123456"));
    QTimer::singleShot(0, [&] {
      auto* v = qobject_cast<foundation::TVizualizareRaport*>(QApplication::activeModalWidget());
      ASSERT_NE(v, nullptr);
      // The preview's parent is the report itself, which is how the test reaches the name of the
      // temporary file.
      auto* raport = qobject_cast<TKytGenericQRP*>(v->parentWidget());
      ASSERT_NE(raport, nullptr);
      t.fisierTemporar = raport->FisierTemporar();
      t.temporarExista = platform::FileExists(t.fisierTemporar);
      t.pagini = v->Preview()->ReportShown()->PageCount();
      t.captii =
          QStringList{v->ButonTiparire->Caption(), v->ButonPotrivirePagina->Caption(),
                      v->ButonPotrivireLatime->Caption(), v->ButonMareste->Caption(), v->ButonMicsoreaza->Caption()};
      // Set before the print button is clicked, since the printing happens within that click.
      v->FisierPdf = t.pdf;
      if (const QByteArray dir = qgetenv("QUENDEL_SCREENSHOTS"); !dir.isEmpty()) {
        v->resize(900, 700);
        v->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/Previzualizare.png"));
      }
      QTimer::singleShot(0, [&] {
        foundation::TImprimareRaport& d = foundation::DialogImprimare();
        // The PDF entry is the last row of the printer list, whatever printers the machine has
        // before it.
        d.ListView1->setCurrentRow(d.ListView1->count() - 1);
        // The print dialog is one shared object and its box keeps its state from one print to the
        // next, so it is clicked just when the state differs from the wanted one. The point near
        // the left edge falls on the box itself; the middle of a wide check box may lie outside
        // the part that reacts.
        if (d.CheckBox1->isChecked() != t.a3) QTest::mouseClick(d.CheckBox1, Qt::LeftButton, {}, QPoint(5, 10));
        if (const QByteArray dir = qgetenv("QUENDEL_SCREENSHOTS"); !dir.isEmpty())
          d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/ImprimareRaport.png"));
        QTest::mouseClick(d.ButonOK, Qt::LeftButton);
      });
      // Returns after the print dialog, handled by the step queued above, has closed. The exit
      // click can then end the preview.
      QTest::mouseClick(v->ButonTiparire, Qt::LeftButton);
      QTest::mouseClick(v->ButonExit, Qt::LeftButton);
    });
    QTest::mouseClick(info->RzBitBtn1, Qt::LeftButton);
  });
  // Returns when the whole chain of dialogs is over, so the callers can read the record and the
  // PDF right after RuleazaRaport.
  w.findChild<QAction*>(QLatin1String(actiune))->trigger();
}

// Gives each report test a document of its own with a filled employer, and swaps the global set of
// openers for a default one, put back in TearDown so that other tests find what they had. The
// employer's code 4567890 also ends up in the name of the tax-office file, "210_2010_4567890.txt".
class RapoarteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::ActiveazaAdaosuriRavenel();
    vechi_ = DeschizatoareFise();
    DeschizatoareFise() = Deschizatoare();
    t_.doc.Angajator.CodFiscal = "4567890";
    t_.doc.Angajator.Denumire = "SCOALA GIMNAZIALA NR. 3";
    t_.doc.Angajator.Adresa = "BRASOV, STR. SCOLII 1";
  }
  void TearDown() override { DeschizatoareFise() = vechi_; }
  DocumentTest t_;
  Deschizatoare vechi_;
};

TEST(TFF2005, FillingOfAPage) {
  TDocFise d;
  TInfoAngajator a;
  a.CodFiscal = "RO 123";
  // Type 2 with empty deductions and an empty month.
  TInfoFisa* f = Fisa(d, "Ion", 2, 1800101221144);
  f->BRUT[1] = Valoare();
  f->VENIT[1] = Valoare();
  f->IMPOZIT[1] = Valoare();
  f->VENIT[12] = Bani("1234.56");
  f->DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 2, 1));
  TContinutFF2005 c = UmpleFF2005(*f, a);
  EXPECT_EQ(c.Tip1, QStringLiteral(" "));
  EXPECT_EQ(c.Tip2, QStringLiteral("X"));
  EXPECT_EQ(c.Rectif, QString());
  EXPECT_EQ(c.CifAngajator, QStringLiteral("RO 123"));
  EXPECT_EQ(c.DataAngajarii, QStringLiteral("01/02/10"));
  EXPECT_EQ(c.DataIncetarii, QString());
  // The empty January prints zeros, except for the first deduction column, which is a single blank
  // on this type 2 sheet. That column's total is nevertheless "0", as checked below.
  EXPECT_EQ(c.Sume[0], (std::array<QString, 5>{"0", " ", "0", "0", "0"}));
  EXPECT_EQ(c.Sume[1], (std::array<QString, 5>{"1.502", " ", "0", "1.000", "160"}));
  EXPECT_EQ(c.Sume[11][3], QStringLiteral("1.235"));  // 1.234,56 declared as whole lei
  for (int k = 0; k < 8; ++k) EXPECT_EQ(c.CnpPersoane[size_t(k)], QStringLiteral(" "));
  // The totals: sums of the five columns; the annual tax on its own line.
  EXPECT_EQ(c.Totaluri[0], QStringLiteral("16.577"));
  // The sums leave out the emptied January. Gross: 11 * 1500 + (2 + ... + 12) = 16500 + 77 =
  // 16577. Base: ten months of 1000 plus December's rounded 1235 = 11235. Tax: 11 * 160 = 1760.
  EXPECT_EQ(c.Totaluri[1], QStringLiteral("0"));
  EXPECT_EQ(c.Totaluri[3], QStringLiteral("11.235"));
  EXPECT_EQ(c.Totaluri[4], QStringLiteral("1.760"));
  // FormateazaSuma takes its amount in ten-thousandths, hence the factor. The annual tax is worked
  // out from the year's base and not from the monthly taxes: 16% of 11235 is 1797.6, printed as
  // 1.798, against the column's 1.760.
  EXPECT_EQ(c.ImpozitAnual, platform::FromAnsi(FormateazaSuma(ImpozitAnual(*f) * 10000, 0)));
  EXPECT_EQ(c.ImpozitAnual, QStringLiteral("1.798"));

  TInfoFisa* g = FisaEtalon(d);
  c = UmpleFF2005(*g, a);
  EXPECT_EQ(c.Rectif, QStringLiteral("X"));
  EXPECT_EQ(c.CnpPersoane[2], QStringLiteral("1791231123459"));
  // The third dependant is marked from index 4, counting from 0, so index 3 is an empty string.
  // The slots beyond the three dependants hold a single blank instead, both for the CNP and for
  // the months.
  EXPECT_EQ(c.LuniPersoane[2][4], QStringLiteral("X"));
  EXPECT_EQ(c.LuniPersoane[2][3], QString());
  EXPECT_EQ(c.CnpPersoane[3], QStringLiteral(" "));
  EXPECT_EQ(c.LuniPersoane[7][11], QStringLiteral(" "));
}

TEST(TKytGeneratorBorderou, LinesNumberedFromOneInEachPreparation) {
  DocumentTest t;
  TKytGeneratorBorderou b;
  TInfoFisa* f1 = Fisa(t.doc, "A", 1, 1);
  TInfoFisa* f2 = Fisa(t.doc, "B", 2, 2);
  f2->RECTIF = T("X");
  TInfoFisa* f3 = Fisa(t.doc, "C", 1, 3);
  b.D = {f1, f2, f3};
  QStringList linii;
  for (int pregatire = 0; pregatire < 2; ++pregatire) {
    // The title's handler restarts the numbering and the detail's handler moves it on, so they are
    // called here in the order a preparation uses. Without the restart the second round would give
    // 4, 5, 6.
    b.TitleBand1BeforePrint();
    for (TInfoFisa* f : b.D) {
      b.DetailBand1BeforePrint();
      b.FisaCurenta = f;
      linii << b.TexteLinie().join(QLatin1Char('|'));
    }
  }
  EXPECT_EQ(linii, (QStringList{"1|1|A|X| ", "2|2|B| |X", "3|3|C|X| ", "1|1|A|X| ", "2|2|B| |X", "3|3|C|X| "}));
  // Empty: the title, the header and the summary still print.
  b.D.clear();
  EXPECT_EQ(b.Pregateste().PageCount(), 1);
}

// The texts are checked in the order of the fields and the first one lacking is the one named: the
// second case lacks two and gets the message about the function alone. Blanks count as nothing
// typed. The dialog's result becomes 1 when all three are there; otherwise it stays 0.
TEST(TExtraInfo, TheThreeTextsAreNeeded) {
  struct Caz {
    const char *nume, *functie, *telefon;
    QString mesaj;
  } cazuri[] = {
      {" ", "F", "T", QStringLiteral("Va rog completati persoana de contact (Nume prenume)!")},
      {"N", "", "", QStringLiteral("Va rog completati functia persoanei responsabile!")},
      {"N", "F", "  ", QStringLiteral("Va rog completati numarul de telefon!")},
      {"N", "F", "T", QString()},
  };
  for (const Caz& c : cazuri) {
    Raspunsuri r;
    TExtraInfo w;
    w.show();
    QTest::keyClicks(w.RzEdit1, QLatin1String(c.nume));
    QTest::keyClicks(w.RzEdit2, QLatin1String(c.functie));
    QTest::keyClicks(w.RzEdit3, QLatin1String(c.telefon));
    QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
    // value(0) is an empty string when no question was asked, which is just what the accepted case
    // expects.
    EXPECT_EQ(r.Texte.value(0), c.mesaj);
    EXPECT_EQ(w.result(), c.mesaj.isEmpty() ? 1 : 0);
  }
}

TEST_F(RapoarteTest, ReferenceSheetPrintedThroughThePdfEntry) {
  Fisa(t_.doc, "ZAMFIR DAN", 2, 2960229400011);
  FisaEtalon(t_.doc);
  Fisa(t_.doc, "ANTON ANA", 1, 5040229400011);
  Raspunsuri r;
  TFiseFiscale2005Main w;
  w.show();
  Tiparire t;
  // Type 1 only, by CNP: the reference sheet, then ANTON ANA.
  RuleazaRaport(w, "DupaCNP1", t);
  EXPECT_EQ(t.pagini, 2);
  EXPECT_TRUE(t.temporarExista);
  EXPECT_FALSE(platform::FileExists(t.fisierTemporar));
  EXPECT_FALSE(platform::FileExists(t.fisierTemporar + QStringLiteral("2")));
  // The generator hands out the same name again, which shows that closing the report freed it.
  EXPECT_EQ(platform::FromAnsi(foundation::NumeFisierTemporarUnic("gr", "qrp")), t.fisierTemporar);
  Pastreaza(t.pdf, "ff2005.pdf");
  const QString text = TextPdf(t.pdf);
  const QStringList pagini = text.split(QLatin1Char('\f'));
  // pdftotext ends a page with a form feed as well, so the split may give one piece more than
  // there are pages; hence "at least".
  ASSERT_GE(pagini.size(), 2);
  ComparaCuEtalon(pagini[0], "ff2005_pagina.txt");
  EXPECT_TRUE(pagini[1].contains(QStringLiteral("ANTON ANA")));
  EXPECT_FALSE(text.contains(QStringLiteral("ZAMFIR")));
  // A4 in points of 1/72 inch: 210 mm is 595.3 and 297 mm is 841.9, which the tool may show
  // rounded either way.
  EXPECT_TRUE(Unealta(QStringLiteral("pdfinfo"), {platform::NativePath(t.pdf)})
                  .contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))));
  // The preview's captions carry their Romanian letters.
  EXPECT_EQ(t.captii, (QStringList{platform::FromAnsi(platform::Utf8ToAnsi("Tipărește")),
                                   platform::FromAnsi(platform::Utf8ToAnsi("Potrivire în pagină")),
                                   platform::FromAnsi(platform::Utf8ToAnsi("Potrivire la lățimea paginii")),
                                   platform::FromAnsi(platform::Utf8ToAnsi("Mărește")),
                                   platform::FromAnsi(platform::Utf8ToAnsi("Micșorează"))}));

  // All sheets by name: three pages in that order.
  Tiparire toate;
  toate.pdf = QStringLiteral("C:\\Temp\\toate.pdf");
  RuleazaRaport(w, "Alfabetic3", toate);
  const QStringList p3 = TextPdf(toate.pdf).split(QLatin1Char('\f'));
  ASSERT_GE(p3.size(), 3);
  // The sheets were added as ZAMFIR, POPESCU, ANTON, so this order can come from the sorting
  // alone.
  EXPECT_TRUE(p3[0].contains(QStringLiteral("ANTON ANA")));
  EXPECT_TRUE(p3[1].contains(QStringLiteral("POPESCU ION")));
  EXPECT_TRUE(p3[2].contains(QStringLiteral("ZAMFIR DAN")));
}

TEST_F(RapoarteTest, SlipOnA3AndACancelledContactPrintsNothing) {
  Fisa(t_.doc, "ZAMFIR DAN", 2, 2960229400011);
  FisaEtalon(t_.doc)->COD = I(1800101221144);
  Fisa(t_.doc, "ANTON ANA", 1, 5040229400011);
  Raspunsuri r;
  TFiseFiscale2005Main w;
  w.show();
  Tiparire t;
  t.pdf = QStringLiteral("C:\\Temp\\borderou.pdf");
  RuleazaRaport(w, "Alfabetic6", t);
  Pastreaza(t.pdf, "borderou.pdf");
  ComparaCuEtalon(TextPdf(t.pdf), "borderou.txt");
  EXPECT_FALSE(platform::FileExists(t.fisierTemporar));

  // A3 ticked: the pages are 297 x 420 mm, and the box stays ticked.
  Tiparire a3;
  a3.a3 = true;
  a3.pdf = QStringLiteral("C:\\Temp\\a3.pdf");
  RuleazaRaport(w, "DupaCNP5", a3);
  const QString info = Unealta(QStringLiteral("pdfinfo"), {platform::NativePath(a3.pdf)});
  // A3 in points: 297 mm is 841.9 and 420 mm is 1190.6.
  EXPECT_TRUE(
      info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 119[01](\\.\\d+)? pts"))))
      << info.toStdString();
  EXPECT_TRUE(foundation::DialogImprimare().CheckBox1->isChecked());
  EXPECT_TRUE(foundation::DialogImprimare().CheckBox1->isVisible() ||
              !foundation::DialogImprimare().CheckBox1->isHidden());
  const QString text = TextPdf(a3.pdf);
  // This menu item takes the type 2 sheets, so the type 1 ANTON ANA has to be absent.
  EXPECT_TRUE(text.contains(QStringLiteral("ZAMFIR DAN")));
  EXPECT_FALSE(text.contains(QStringLiteral("ANTON ANA")));
  // Unticks the box again, as the shared dialog outlives this test.
  QTest::mouseClick(foundation::DialogImprimare().CheckBox1, Qt::LeftButton, {}, QPoint(5, 10));

  // A cancelled contact dialog: no preview, no file.
  Tiparire anulat;
  anulat.anuleazaContact = true;
  anulat.pdf = QStringLiteral("C:\\Temp\\anulat.pdf");
  RuleazaRaport(w, "Alfabetic1", anulat);
  // The name stays empty because the step that would read it is queued after the cancel branch has
  // already returned.
  EXPECT_TRUE(anulat.fisierTemporar.isEmpty());
  EXPECT_FALSE(platform::FileExists(anulat.pdf));
}

// The amount columns of form 210 as printed: twelve month rows and the
// totals row, each with its five figures in whole lei.
struct TabelTiparit {
  std::vector<std::array<long long, 5>> luni;
  // A list although one row is expected, so that a totals row printed twice is noticed by the size
  // check.
  std::vector<std::array<long long, 5>> totaluri;
  QStringList impozitAnual;  // the figure of the annual tax's own line
};

// Drops the thousands dots: "12.003" gives 12003. Anything that is not a number gives 0, so
// CitesteTabelul tests the form of the text separately.
long long Lei(const QString& s) { return QString(s).remove(QLatin1Char('.')).toLongLong(); }

// Reads the table back from the page's text. Blanks are collapsed, the last five words of a line
// are taken as its figures, and the beginning of the line tells whether it is a month or the
// totals row. Months are stored in the order they are met, so the callers may index them from
// January once they have checked that there are twelve.
TabelTiparit CitesteTabelul(const QString& pagina) {
  static const QStringList titluri = {"1. Ian.",  "2. Febr.", "3. Martie", "4. Apr.",  "5. Mai.",  "6. Iunie.",
                                      "7. Iulie", "8. Aug.",  "9. Sept.",  "10. Oct.", "11. Nov.", "12.Dec."};
  // Whole lei with dotted thousands: "0" and "1.235" match, "1235" and "12,50" do not, so a figure
  // printed with decimals makes its row go missing and the size checks fail.
  static const QRegularExpression suma(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*$"));
  TabelTiparit t;
  for (const QString& linie : pagina.split(QLatin1Char('\n'))) {
    const QString l = linie.simplified();
    const QStringList c = l.split(QLatin1Char(' '));
    if (c.size() < 6) continue;
    std::array<long long, 5> v{};
    bool numere = true;
    // Counted from the end, because the labels differ in length: "1. Ian." is two words and
    // "12.Dec." is one.
    for (int k = 0; k < 5; ++k) {
      const QString& x = c[c.size() - 5 + k];
      numere = numere && suma.match(x).hasMatch();
      v[size_t(k)] = Lei(x);
    }
    // Has to come before the test of the five figures: this line ends in one figure with words
    // before it, and would be skipped as not numeric.
    if (l.contains(QStringLiteral("Impozit anual"))) t.impozitAnual << c.last();
    if (!numere) continue;
    if (c[0] == QLatin1String("Total")) t.totaluri.push_back(v);
    for (const QString& titlu : titluri)
      if (l.startsWith(titlu + QLatin1Char(' '))) t.luni.push_back(v);
  }
  return t;
}

// Every column's printed total is the sum of its printed months, whatever
// decimals the months hold (typed in the monthly table from July on); the
// same whole lei go to the tax-office file and to the editor's totals, and
// the annual tax stands on its own line.
TEST_F(RapoarteTest, PrintedTotalsAreTheSumsOfThePrintedMonths) {
  struct Caz {
    const char* nume;
    std::function<void(TInfoFisa&)> luni;
    std::array<long long, 5> totaluri;
    long long impozitAnual;
  } cazuri[] = {
      {"twelve months of 400 lei tax on a base of 2.503",
       [](TInfoFisa& f) {
         // Shows why the two tax figures differ: 16% of 2503 is 400.48, held as 400 in each month,
         // so the column adds up to 4800, while 16% of the yearly base 30036 is 4805.76, printed
         // as 4806.
         for (int m = 1; m <= 12; ++m) {
           f.BRUT[size_t(m)] = I(3000);
           f.DEDU[size_t(m)] = I(250);
           f.ALTDED[size_t(m)] = I(0);
           f.VENIT[size_t(m)] = I(2503);
           f.IMPOZIT[size_t(m)] = I(400);
         }
       },
       {36000, 3000, 0, 30036, 4800},
       4806},
      {"decimals from July on, halves to even",
       [](TInfoFisa& f) {
         for (int m = 1; m <= 12; ++m) {
           f.BRUT[size_t(m)] = I(1000);
           f.DEDU[size_t(m)] = I(0);
           f.ALTDED[size_t(m)] = I(0);
           f.VENIT[size_t(m)] = I(600);
           f.IMPOZIT[size_t(m)] = I(96);
         }
         // Chosen so that other ways of rounding give another total. Rounding halves up would turn
         // 1000.50 into 1001 and 600.50 into 601, making the totals 12004 and 7205 instead of
         // 12003 and 7204.
         const char* brut[6] = {"1000.50", "1001.50", "1000.49", "1000.51", "999.99", "1000.01"};
         const char* venit[6] = {"600.40", "600.60", "600.50", "601.50", "600.45", "600.55"};
         // Each rounds to 96, so the printed months add up to 1152. Adding the decimals first
         // would give 1152.64, hence 1153, which no longer matches the rows above it.
         const char* impozit[6] = {"96.06", "96.10", "96.08", "96.24", "96.07", "96.09"};
         for (int k = 0; k < 6; ++k) {
           f.BRUT[size_t(7 + k)] = Bani(brut[k]);
           f.VENIT[size_t(7 + k)] = Bani(venit[k]);
           f.IMPOZIT[size_t(7 + k)] = Bani(impozit[k]);
         }
       },
       // 1000 + 1002 + 1000 + 1001 + 1000 + 1000 and six months of 1000; 600
       // + 601 + 600 + 602 + 600 + 601 and six of 600; six of 96.
       {12003, 0, 0, 7204, 1152},
       1153},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    // The document is shared by the cases, so the previous case's sheet is removed first;
    // otherwise the report and the file would hold both.
    t_.doc.Fise().Goleste();
    TInfoFisa* f = Fisa(t_.doc, "POPESCU ION", 1, 1800101221144);
    c.luni(*f);
    Raspunsuri r;
    TFiseFiscale2005Main w;
    w.show();
    Tiparire t;
    RuleazaRaport(w, "DupaCNP3", t);
    const TabelTiparit tab = CitesteTabelul(TextPdf(t.pdf).split(QLatin1Char('\f')).value(0));
    // These two checks guard the indexing that follows.
    ASSERT_EQ(tab.luni.size(), 12u);
    ASSERT_EQ(tab.totaluri.size(), 1u);
    for (int col = 0; col < 5; ++col) {
      long long suma = 0;
      for (const auto& luna : tab.luni) suma += luna[size_t(col)];
      // First the page against itself, then against the known figure: a month misprinted along
      // with its total would pass the first check alone.
      EXPECT_EQ(tab.totaluri[0][size_t(col)], suma) << "column " << col + 1;
      EXPECT_EQ(tab.totaluri[0][size_t(col)], c.totaluri[size_t(col)]) << "column " << col + 1;
    }
    ASSERT_EQ(tab.impozitAnual.size(), 1);
    EXPECT_EQ(Lei(tab.impozitAnual[0]), c.impozitAnual);

    // The tax-office file: the same months, the same totals, the same annual tax.
    SalveazaDocumentul();
    const QByteArray fisier = t_.root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4567890.txt"));
    TListaFF2005 l;
    // The first line of the file is the employer's, so the only sheet is the second one; trimmed()
    // takes off the carriage return left by splitting at the newline.
    CitesteLiniaDeDate(l, fisier.split('\n').value(1).trimmed().toStdString());
    const char* coloane[5] = {"BRUT_", "DEDU_", "ALTDED_", "VENIT_", "IMPOZIT_"};
    for (int m = 1; m <= 12; ++m)
      for (int col = 0; col < 5; ++col)
        EXPECT_EQ(l.CitesteValoarea(coloane[col] + std::to_string(m)).CaInt64(), tab.luni[size_t(m - 1)][size_t(col)])
            << coloane[col] << m;
    // Four names for five columns: the tax column is left out here, and the file's thirteenth tax
    // field, checked next, holds the annual tax (4806 in the first case) and not the column's sum
    // of 4800.
    const char* totaluri[4] = {"TOTAL_BRUT", "TOTAL_DEDU", "TOTAL_ALTE_DEDU", "TOTAL_BAZA"};
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(l.CitesteValoarea(totaluri[col]).CaInt64(), tab.totaluri[0][size_t(col)]) << totaluri[col];
    EXPECT_EQ(l.CitesteValoarea("IMPOZIT_13").CaInt64(), c.impozitAnual);

    // The editor's totals under its grid: the printed ones, with ",00".
    TEdFisa ed;
    ed.FisaEditata = f;
    ed.IncarcaFisa(*f);
    // Whole lei scaled to the ten-thousandths that FormateazaSuma expects, shown with two
    // decimals: 36000 becomes "36.000,00".
    auto lei = [](long long v) { return platform::FromAnsi(FormateazaSuma(v * 10000, 2)); };
    EXPECT_EQ(ed.Totaluri[0]->text(), QStringLiteral("Total venit brut anual: ") + lei(tab.totaluri[0][0]));
    EXPECT_EQ(ed.Totaluri[3]->text(), QStringLiteral("Total venit baza de calcul: ") + lei(tab.totaluri[0][3]));
    // Despite its label, this total is expected to be the sum of the monthly taxes, 4800 in the
    // first case, and not the 4806 printed on the annual tax's own line.
    EXPECT_EQ(ed.Totaluri[4]->text(),
              QStringLiteral("Impozit anual: ") + lei(tab.totaluri[0][4]) + QStringLiteral(" RON"));
  }
}

}  // namespace
}  // namespace rapoarte_test
