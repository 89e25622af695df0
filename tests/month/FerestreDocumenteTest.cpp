// The documents' windows carry their captions and their named controls; with
// QUENDEL_TEST_PNG set each is also grabbed to a picture for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "foundation/forms/CommandButton.h"
#include "month/FerestreStat.h"
#include "month/Fluturasi.h"
#include "month/FluturasiText.h"
#include "month/ListaNominala.h"
#include "month/ListaSemnaturi.h"
#include "month/LunaCurenta.h"
#include "tests/month/DocumenteTestSupport.h"

namespace month {
namespace {

// Opens each document window on the demo school and compares its caption and named controls, then
// runs the current-month window's commands and judges them by the PDFs and captured lines they
// leave. A last test, which needs no school, steps the wait window's gauge beside a plain progress
// bar. The first two tests share the fixture's statement through the global stat. The pay-slip
// windows come from functions such as Form12(), so they last until
// ElibereazaFerestreleFluturasilor lets them go.
void Priveste(QWidget& w, const QString& nume) {
  const QString dosar = qEnvironmentVariable("QUENDEL_TEST_PNG");
  if (dosar.isEmpty()) return;
  w.show();
  // Lets the pending show and layout events run, so the grab takes a window that is already laid
  // out.
  QApplication::processEvents();
  w.grab().save(dosar + QLatin1Char('/') + nume + QStringLiteral(".png"));
  w.hide();
}

// findChild looks by object name through the whole tree of children, so a control inside a panel
// counts, while a renamed one fails and is printed beside the caption.
void Are(QWidget& w, const QString& titlu, const QStringList& componente) {
  EXPECT_EQ(w.windowTitle(), titlu);
  for (const QString& c : componente)
    EXPECT_TRUE(w.findChild<QWidget*>(c)) << titlu.toStdString() << " " << c.toStdString();
}

using FerestreDocumente = test::DocumenteScoala;

TEST_F(FerestreDocumente, CaptionsAndControls) {
  TForm23 f23;
  for (int i = 0; i < 5; ++i) f23.Adauga(QStringLiteral("Angajat %1").arg(i + 1));
  f23.Bifeaza(1, true);
  Are(f23, QStringLiteral("Quendel"), {"Lista", "Button1", "Button2", "BitBtn1", "BitBtn2"});
  EXPECT_EQ(f23.BitBtn1->text(), QStringLiteral("OK !"));
  Priveste(f23, QStringLiteral("TForm23"));

  TParametriRaportListaSemnaturi p;
  Are(p, QStringLiteral("Lista semnaturi"), {"Edit1", "Edit4", "Edit7", "ButonOk", "ButonRenunt"});
  Priveste(p, QStringLiteral("TParametriRaportListaSemnaturi"));

  TForm41 raport;
  raport.Antet = {QStringLiteral("Scoala Demo"),
                  QStringLiteral("Director"),
                  QStringLiteral("Maria Ionescu"),
                  QString(),
                  QString(),
                  QStringLiteral("Casier"),
                  QStringLiteral("Ion Casandra")};
  raport.Luna = QStringLiteral("pentru luna Octombrie 2008");
  raport.Date = RanduriSemnaturi();
  TForm42 f42(raport);
  // Has to return by itself, since nothing in the test closes the window.
  f42.ShowModal();
  Are(f42, QStringLiteral("Lista de semnaturi"), {"BitBtn1", "BitBtn2", "BitBtn3", "QRPreview1"});
  EXPECT_EQ(f42.BitBtn3->text(), QStringLiteral("TIPARESTE"));
  Priveste(f42, QStringLiteral("TForm42"));

  TListaCNP cnp;
  cnp.Umple();
  TListaNominalaView v;
  // The view gets a pointer to the list; cnp is declared before v and is therefore destroyed after
  // it.
  v.Arata(&cnp);
  Are(v, QStringLiteral("Lista nominala cu angajatii unitatii"), {"BitBtn1", "BitBtn2", "BitBtn3", "QRPreview1"});
  Priveste(v, QStringLiteral("TListaNominalaView"));

  TQForm1 q;
  Are(q, QStringLiteral("Tipareste QRP"), {"Edit1", "Edit2", "Edit3", "CheckBox1", "Button1", "Button2", "Button3"});
  EXPECT_EQ(q.EditDeLa->text(), QStringLiteral("1"));
  Priveste(q, QStringLiteral("TQForm1"));

  // The columns are brought up to date first, because Form12 fills one grid row for each column of
  // the calculation line.
  stat->ActualizeazaColoanele(0, false);
  Form12().Incarca();
  Are(Form12(), QStringLiteral("Denumirile rubricilor pentru fluturasii mod text"), {"StringGrid1", "BitBtn1"});
  Priveste(Form12(), QStringLiteral("TForm12"));
  Are(Form13(), QStringLiteral("Fluturasi mod TEXT"), {"Edit1", "Button1", "Button2", "Button3"});
  EXPECT_EQ(Form13().Edit1->text(), QStringLiteral("2"));
  Priveste(Form13(), QStringLiteral("TForm13"));
  Are(Form14(), QStringLiteral("Selectie angajati"), {"CheckListBox1", "Button1", "Button2", "BitBtn1", "BitBtn2"});
  Priveste(Form14(), QStringLiteral("TForm14"));
  Form15().Label1->setText(QStringLiteral("Am ajuns la angajatul numarul 3 (Popescu Ion). Numar total: 12"));
  Are(Form15(), QStringLiteral("Avans ...."), {"Label1", "Gauge1"});
  Priveste(Form15(), QStringLiteral("TForm15"));
  ElibereazaFerestreleFluturasilor();
}

TEST_F(FerestreDocumente, TheCurrentMonthWindowsCommandsPrintTheDocuments) {
  // Set before the window is built; ComenziBanci[1] then acts for this bank, as the message naming
  // BCR shows.
  stat->Configurare()->ListaBanci = {"BCR"};
  // Variant 1 puts six slips on a page, which the page count below relies on: 13 employees would
  // give (13 + 5) / 6 = 3 pages.
  calculation::DateLunaCurenta().VariantaFluturasi = 1;
  test::Stderr err;
  {
    TLunaCurenta w;
    // Emitting the signal runs the command without the window ever being shown.
    Q_EMIT w.Comanda(QStringLiteral("STATE DE AVANS"))->OnClick();
    Q_EMIT w.Comanda(QStringLiteral("FLUTURASI"))->OnClick();
    Q_EMIT w.Comanda(QStringLiteral("Lista nominala cu angajatii unitatii"))->OnClick();
    Q_EMIT w.ComenziBanci[1]->OnClick();
  }
  const QStringList pdf = Pdfuri();
  // Four commands leave two PDFs: the name list only opens its window, and the bank command ends
  // in a message.
  ASSERT_EQ(pdf.size(), 2);
  EXPECT_TRUE(test::TextPdf(pdf[0]).contains(QStringLiteral("LISTA DE AVANS CHENZINAL")));
  EXPECT_EQ(test::PaginiPdf(pdf[1]), (stat->ListaAngajati().NumarAngajati() + 5) / 6);
  const QStringList l = err.Linii();
  EXPECT_TRUE(l.contains(QStringLiteral("WIN|Quendel"))) << l.join('\n').toStdString();
  EXPECT_TRUE(l.contains(QStringLiteral("WIN|Lista nominala cu angajatii unitatii"))) << l.join('\n').toStdString();
  // No employee has an account at "BCR" in the demo school.
  EXPECT_TRUE(
      l.contains(QStringLiteral("MSG|Quendel|Toti angajatii cu cont la banca BCR au 0 (zero) lei de primit sau "
                                "nu aveti nici un angajat cu cont la aceasta banca")))
      << l.join('\n').toStdString();
}

// The wait window's gauge moved step by step shows at every step what a
// gauge set to each step shows (its percentage, its start, its end), while
// it changes only about once a percent over a long list.
TEST(FereastraDeAsteptare, TheWaitGaugeShowsEveryStepsPercentageAndReachesItsEnd) {
  struct Caz {
    int De, Pana;
  };
  // Two long ranges, one with fewer than a hundred steps, one with a single value, and one that
  // does not start at zero.
  for (const Caz& c : {Caz{0, 1999}, Caz{0, 2000}, Caz{0, 37}, Caz{5, 5}, Caz{10, 310}}) {
    TPleaseWait w;
    QProgressBar martor;
    w.Gauge1->setRange(c.De, c.Pana);
    martor.setRange(c.De, c.Pana);
    int schimbari = 0;
    QObject::connect(w.Gauge1, &QProgressBar::valueChanged, [&](int) { ++schimbari; });
    for (int i = c.De; i <= c.Pana; ++i) {
      w.Avanseaza(i);
      martor.setValue(i);
      ASSERT_EQ(w.Gauge1->text(), martor.text()) << c.De << ".." << c.Pana << " at " << i;
    }
    EXPECT_EQ(w.Gauge1->value(), c.Pana);
    // Never more changes than steps, and at most 102 on a long list: 0..2000 has 2001 steps but
    // may change 102 times, room for the 101 whole percentages and one more; 0..37 may change 38
    // times.
    EXPECT_LE(schimbari, std::min(c.Pana - c.De + 1, 102)) << c.De << ".." << c.Pana;
  }
}

}  // namespace
}  // namespace month
