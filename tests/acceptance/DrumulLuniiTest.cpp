// A month of an institution end to end, as a new user walks it: the run
// command starts zev on the demo school; the main menu opens the current
// month, the statement is checked against figures worked by hand, typed
// over and printed; the month's documents are printed; the month is closed
// and stepped back. The steps run in order on one drive root and each takes
// the files the one before it left; after every step the data files, saved
// and read again by the built zev_stat, give the statement memory holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "employees/Inregistrare.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/forms/CommandButton.h"
#include "month/InregistrareStat.h"
#include "month/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "month/StatDePlata.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "printing/DeviceContext.h"
#include "printing/Form21.h"
#include "printing/Form4.h"
#include "printing/SuperStringGrid.h"
#include "shell/Autosalvare.h"
#include "shell/InformatiiScoala.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Pornire.h"
#include "shell/Tiparire.h"
#include "shell/Unitate.h"
#include "tests/acceptance/Drum.h"
#include "tests/support/TestSupport.h"

namespace acceptance {
namespace {

const QString kDemo = QStringLiteral("C:\\Quendel\\Demo\\");
const char* const kFisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
const char* const kArhiva[] = {"arhiva.db", "persoane.db", "deduceri.db"};

// What the road keeps from one step to the next.
struct TStare {
  std::unique_ptr<testsupport::TempRoot> root;
  std::unique_ptr<testsupport::ScopedEnv> headless, pdf;
  QString dosarPdf;
  std::unique_ptr<shell::TMeniuPrincipal> meniu;
  bool pornit = false;
  bool stricat = false;  // a step failed: the ones after it have nothing to stand on
};
TStare& S() {
  static TStare s;
  return s;
}

class Drum : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The run command makes C:\Quendel and C:\Temp itself, as on a new machine.
    S().root = std::make_unique<testsupport::TempRoot>(false);
    S().headless = std::make_unique<testsupport::ScopedEnv>("QUENDEL_HEADLESS", "1");
    S().dosarPdf = S().root->Root() + QStringLiteral("/pdf");
    QDir().mkpath(S().dosarPdf);
    S().pdf = std::make_unique<testsupport::ScopedEnv>("QUENDEL_PDF", S().dosarPdf.toLocal8Bit());
    // What apps/zev registers before its program block runs.
    shell::InregistreazaTiparirea();
    employees::Inregistreaza();
    month::InregistreazaFerestreleStatului();
  }
  static void TearDownTestSuite() {
    S().meniu.reset();
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    S().pdf.reset();
    S().headless.reset();
    S().root.reset();
  }
  void SetUp() override {
    if (S().stricat) GTEST_SKIP() << "an earlier step of the road failed";
  }
  void TearDown() override {
    if (HasFailure()) S().stricat = true;
  }

  testsupport::TempRoot& Root() { return *S().root; }
  shell::TMeniuPrincipal& Meniu() { return *S().meniu; }
  data::TLunaCurentaDB& Luna() { return calculation::DateLunaCurenta(); }

  // F12 from anywhere: the three data files saved; then the built zev_stat
  // reads them back and must print the statement memory holds.
  void SalvatSiCititLaFel(const char* pas) {
    ASSERT_TRUE(shell::Autosalveaza(QStringLiteral("!"))) << pas;
    const QString memorie = StatulInMemorie();
    ASSERT_FALSE(memorie.isEmpty()) << pas;
    EXPECT_EQ(StatulDinFisiere(kDemo).toStdString(), memorie.toStdString()) << pas;
  }

  // The month window the main menu opened.
  month::TLunaCurenta& FereastraLunii() {
    if (!month::FereastraLunaCurenta) {
      QTest::mouseClick(Meniu().RzBitBtn4, Qt::LeftButton);
    }
    EXPECT_TRUE(month::FereastraLunaCurenta);
    return *month::FereastraLunaCurenta;
  }
  void Apasa(const QString& comanda) {
    foundation::TColorMenuMainCommand* c = FereastraLunii().Comanda(comanda);
    ASSERT_TRUE(c) << comanda.toStdString();
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
  }
  // The PDF files a command printed.
  QStringList Tiparite(const std::function<void()>& comanda) {
    const QStringList inainte = Pdfuri(S().dosarPdf);
    comanda();
    QStringList noi;
    for (const QString& f : Pdfuri(S().dosarPdf))
      if (!inainte.contains(f)) noi << f;
    return noi;
  }
  std::map<QString, QByteArray> Fisiere(const QString& dosar, const char* const (&nume)[3]) {
    std::map<QString, QByteArray> r;
    for (const char* f : nume) {
      const QString cale = dosar + QString::fromLatin1(f);
      r[QString::fromLatin1(f)] = platform::FileExists(cale) ? Root().ReadFile(cale) : QByteArray("<lipsa>");
    }
    return r;
  }
  int RanduriArhiva(const QString& luna, const QString& an) {
    const platform::ParadoxTable t = platform::ParadoxTable::Read(kDemo + QStringLiteral("arhiva.db"));
    int n = 0;
    for (size_t r = 0; r < t.Rows().size(); ++r)
      if (t.Value(r, "LUNA").AsText() == luna.toStdString() && t.Value(r, "ANUL").AsText() == an.toStdString()) ++n;
    return n;
  }
};

// Column of the statement grid by its caption (the first one with it).
int Coloana(printing::TSuperStringGrid& g, const QString& titlu) {
  for (int c = 2; c < g.ColCount(); ++c) {
    QString h = g.Cells(c, 0);
    h.replace(QLatin1Char('|'), QLatin1Char(' '));  // a two-line caption
    if (h.simplified() == titlu) return c;
  }
  return -1;
}
QString Titluri(printing::TSuperStringGrid& g) {
  QStringList t;
  for (int c = 0; c < g.ColCount(); ++c) t << g.Cells(c, 0);
  return t.join(QLatin1Char('|'));
}
int Rand(printing::TSuperStringGrid& g, const QString& nume) {
  for (int r = 1; r < g.RowCount() - 1; ++r)
    if (g.Cells(1, r).startsWith(nume)) return r;
  return -1;
}

// A data file with the value of every "tangajatv2.indexfunctievalid.1" and
// "...indexfunctie2valid.1" field blanked: caches of the position indexes
// that the evaluators set and the column rebuild clears.
QByteArray FaraIndexFunctieValid(QByteArray b) {
  for (const QByteArray cheie :
       {QByteArray("tangajatv2.indexfunctievalid.1"), QByteArray("tangajatv2.indexfunctie2valid.1")})
    for (qsizetype i = b.indexOf(cheie); i >= 0; i = b.indexOf(cheie, i + 1))
      if (i + cheie.size() < b.size()) b[i + cheie.size()] = '?';
  return b;
}

// Half away from zero, as the statement rounds its percentages.
long long Rotunjit(long double v) { return static_cast<long long>(std::llround(v)); }

// The statement row of Marinescu (night watchman, 700 lei for 168 hours,
// 18 years of seniority, no dependant, 23 of 23 days, 16 hours of night
// work, a 300 lei advance, 1 % union fee), worked out by hand.
struct TRandManual {
  long long Brut, Somaj, Cas, Cass, Net, Deducere, Impozabil, Impozit, Rest;
};
TRandManual Marinescu(long long prime) {
  const long long salar = 700;
  const long long vechime = Rotunjit(salar * 0.20L);            // 15 to 20 years: 20 %
  const long long noapte = Rotunjit(salar * 0.25L);             // night bonus 25 %
  const long long ore = Rotunjit(salar / 168.0L * 16 * 0.25L);  // the 16 night hours at 25 %
  TRandManual r{};
  r.Brut = salar + vechime + noapte + ore + prime;
  r.Somaj = Rotunjit(r.Brut * 0.005L);
  r.Cas = Rotunjit(r.Brut * 0.095L);
  r.Cass = Rotunjit(r.Brut * 0.055L);
  r.Net = r.Brut - r.Somaj - r.Cas - r.Cass;
  const long long sindicat = 7;
  // The personal deduction of 2008 without a dependant: 250 lei up to 1.000
  // lei of gross, falling to nothing at 3.000, rounded up to tens.
  long double d = 250;
  if (r.Brut > 1000) d = 250.0L * (1.0L - (r.Brut - 1000) / 2000.0L);
  r.Deducere = static_cast<long long>(std::ceil(d / 10.0L)) * 10;
  r.Impozabil = r.Net - sindicat - r.Deducere;
  r.Impozit = Rotunjit(r.Impozabil * 0.16L);
  r.Rest = r.Net - r.Impozit - 300 - sindicat;
  return r;
}

// 1. The README's run command on a new machine: it writes the demo school,
// the institution list and the description file, installs the archiving
// library's stand-in and starts zev on the demo, which runs its main menu
// (headless it closes at once), exports the month and saves.
TEST_F(Drum, Pas1_ComandaDePornireSiMeniulPrincipal) {
  const TRulare r =
      Ruleaza(QStringLiteral("bash"), {DosarSurse() + QStringLiteral("/scripts/run-zev.sh")},
              {QStringLiteral("QUENDEL_NO_BUILD=1"), QStringLiteral("BUILD_DIR=") + QStringLiteral(QUENDEL_BUILD_DIR),
               QStringLiteral("QUENDEL_ROOT=") + Root().Root(), QStringLiteral("QUENDEL_MENU_MS=0")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(r.Contine(QStringLiteral("MSG|"))) << r.Linii.join('\n').toStdString();
  const QStringList jurnal =
      QString::fromLatin1(Root().ReadFile(QStringLiteral("C:\\Quendel\\debug.txt"))).split(QStringLiteral("\r\n"));
  bool meniu = false;
  for (const QString& l : jurnal) meniu = meniu || l.endsWith(QLatin1String("starting up: 10/10"));
  EXPECT_TRUE(meniu) << jurnal.join('\n').toStdString();
  for (const char* f : kFisiere) EXPECT_TRUE(platform::FileExists(kDemo + QString::fromLatin1(f))) << f;
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\DLL\\Selbrin.dll")));
  EXPECT_TRUE(platform::FileExists(kDemo + QStringLiteral("Export\\2008\\10\\zev.export")));

  // The same start in this process, through the program block's own steps:
  // the stored list imported, the institution of the description file, its
  // statement current, the main menu shown.
  shell::InregistreazaIdentitatea();
  shell::ImportaListaInfoUnitate();
  shell::PasulUnitatii({QStringLiteral("C:\\Quendel\\Demo.txt")});
  ASSERT_EQ(data::CaleDate, kDemo.toStdString());
  calculation::SetStatCurent(&calculation::CreeazaStatDePlata(data::CaleDate));
  S().meniu = std::make_unique<shell::TMeniuPrincipal>();
  Meniu().show();
  EXPECT_EQ(Meniu().windowTitle(), QStringLiteral("Quendel - Meniul Principal"));
  EXPECT_TRUE(Meniu().isVisible());
  EXPECT_EQ(Luna().FLuna, 10);
  EXPECT_EQ(Luna().FAn, 2008);
  Captura(&Meniu(), QStringLiteral("meniu-principal"));
  SalvatSiCititLaFel("pornire");
}

// 6. The statement window from the current month: Marinescu's row equals
// the figures worked by hand; a bonus typed into its editable column moves
// his row and the totals; printed to PDF with "archkey.key" written.
TEST_F(Drum, Pas6_StatulDePlata) {
  month::TLunaCurenta& luna = FereastraLunii();
  EXPECT_FALSE(Meniu().isVisible());
  EXPECT_TRUE(luna.isVisible());
  EXPECT_EQ(luna.LunaLabel->text(), QStringLiteral("Octombrie"));
  Captura(&luna, QStringLiteral("luna-curenta"));
  Apasa(QStringLiteral("STAT DE SALARII"));
  QPointer<month::TStatDePlata> w = luna.FereastraStatDePlata;
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(luna.isVisible());
  printing::TSuperStringGrid& g = *w->Stat;

  const int rand = Rand(g, QStringLiteral("Marinescu"));
  ASSERT_GT(rand, 0);
  struct TCol {
    const char* titlu;
    long long TRandManual::*camp;
  };
  const TCol coloane[] = {{"Venit brut", &TRandManual::Brut},
                          {"Somaj (0,50%)", &TRandManual::Somaj},
                          {"Contributia CAS (9,50%)", &TRandManual::Cas},
                          {"CASS (5,5%)", &TRandManual::Cass},
                          {"Salar Net", &TRandManual::Net},
                          {"Deducerea personala de baza", &TRandManual::Deducere},
                          {"Venit impozabil", &TRandManual::Impozabil},
                          {"Impozit", &TRandManual::Impozit},
                          {"Rest de plata", &TRandManual::Rest}};
  std::vector<int> idx;
  for (const TCol& c : coloane) {
    idx.push_back(Coloana(g, QString::fromLatin1(c.titlu)));
    ASSERT_GT(idx.back(), 1) << c.titlu << "\n" << Titluri(g).toStdString();
  }
  auto verifica = [&](const TRandManual& m, const char* cand) {
    for (size_t i = 0; i < idx.size(); ++i) {
      EXPECT_EQ(Numar(g.Cells(idx[i], rand)), m.*(coloane[i].camp)) << coloane[i].titlu << " " << cand;
      // The TOTAL row is the sum of the rows as they stand.
      long long suma = 0;
      for (int r = 1; r < g.RowCount() - 1; ++r) suma += Numar(g.Cells(idx[i], r));
      EXPECT_EQ(Numar(g.Cells(idx[i], g.RowCount() - 1)), suma) << coloane[i].titlu << " " << cand;
    }
  };
  verifica(Marinescu(0), "as loaded");

  // A bonus typed as the user types it: the cell, Enter, the amount, Enter.
  const int prime = Coloana(g, QStringLiteral("Prime"));
  ASSERT_GT(prime, 1);
  EXPECT_EQ(Numar(g.Cells(prime, rand)), 0);
  g.setFocus();
  g.SelecteazaCelula(prime, rand);
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_TRUE(w->Editor->isVisible());
  w->Editor->clear();
  QTest::keyClicks(w->Editor, QStringLiteral("200"));
  QTest::keyClick(w->Editor, Qt::Key_Return);
  EXPECT_FALSE(w->Editor->isVisible());
  EXPECT_EQ(Numar(g.Cells(prime, rand)), 200);
  verifica(Marinescu(200), "after the bonus");
  Captura(w, QStringLiteral("stat-de-plata"));

  // Printed: every page to PDF, one total per column kept.
  TStderr err;
  const QStringList pdf = Tiparite([&] { QTest::mouseClick(w->SpeedButton3, Qt::LeftButton); });
  ASSERT_FALSE(pdf.isEmpty()) << err.Linii().join('\n').toStdString();
  QString text;
  for (const QString& f : pdf) text += TextPdf(f);
  EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GENERAL")));
  EXPECT_TRUE(text.contains(QStringLiteral("Marinescu")));
  EXPECT_TRUE(text.contains(QStringLiteral("Octombrie")));
  PaginaPng(pdf.first(), QStringLiteral("stat-de-plata-pdf"));
  const QList<QByteArray> cheie = Root().ReadFile(kDemo + QStringLiteral("archkey.key")).split('\n');
  ASSERT_EQ(cheie.size(), g.ColCount() - 2 + 1);
  for (size_t i = 0; i < idx.size(); ++i)
    EXPECT_EQ(cheie[idx[i] - 2].trimmed().toLongLong(), Numar(g.Cells(idx[i], g.RowCount() - 1))) << coloane[i].titlu;

  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  EXPECT_TRUE(luna.isVisible());
  SalvatSiCititLaFel("statul de plata");
}

// 7. The month's documents from the current-month window's own commands.
TEST_F(Drum, Pas7_DocumenteleLunii) {
  month::TLunaCurenta& luna = FereastraLunii();
  const int angajati = calculation::StatDePlataCurent().ListaAngajati().NumarAngajati();
  TStderr err;

  // Graphic pay slips, four to a page, picked from the command's menu.
  luna.MeniuFluturasi->actions()[0]->trigger();
  QStringList pdf = Tiparite([&] { Apasa(QStringLiteral("FLUTURASI")); });
  ASSERT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
  EXPECT_EQ(PaginiPdf(pdf[0]), (angajati + 3) / 4);
  EXPECT_TRUE(TextPdf(pdf[0]).contains(QStringLiteral("Marinescu")));
  PaginaPng(pdf[0], QStringLiteral("fluturasi-grafici"));
  // Text pay slips, two to a page: the text file, sent to the printer's port.
  luna.MeniuFluturasi->actions()[2]->trigger();
  {
    testsupport::ScopedEnv da("QUENDEL_ANSWERS", "1");
    platform::ResetHeadlessAnswers();
    Apasa(QStringLiteral("FLUTURASI"));
  }
  platform::ResetHeadlessAnswers();
  const QByteArray text = Root().ReadFile(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT"));
  EXPECT_TRUE(text.contains("MARINESCU") || text.contains("Marinescu")) << text.left(2000).toStdString();
  EXPECT_EQ(Root().ReadFile(QStringLiteral("C:\\LPT1")), text);

  // The advance list.
  pdf = Tiparite([&] { Apasa(QStringLiteral("STATE DE AVANS")); });
  ASSERT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
  EXPECT_TRUE(TextPdf(pdf[0]).contains(QStringLiteral("LISTA DE AVANS CHENZINAL")));
  PaginaPng(pdf[0], QStringLiteral("lista-avans"));

  // The staffing table: its window, the CSV export and the print.
  Apasa(QStringLiteral("STAT DE FUNCTIUNI"));
  printing::TForm4* tabel = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<printing::TForm4*>(t); f && f->isVisible()) tabel = f;
  ASSERT_TRUE(tabel) << err.Linii().join('\n').toStdString();
  EXPECT_FALSE(luna.isVisible());
  Captura(tabel, QStringLiteral("stat-de-functiuni"));
  const QString csv = Root().Root() + QStringLiteral("/stat-de-functiuni.csv");
  tabel->AlegeFisierCSV = [csv] { return csv; };
  QTest::mouseClick(tabel->Button2, Qt::LeftButton);
  QFile fcsv(csv);
  ASSERT_TRUE(fcsv.open(QIODevice::ReadOnly));
  const QList<QByteArray> linii = fcsv.readAll().split('\n');
  EXPECT_GT(linii.size(), angajati);
  EXPECT_TRUE(linii.front().contains(';'));
  pdf = Tiparite([&] { QTest::mouseClick(tabel->BitBtn1, Qt::LeftButton); });
  ASSERT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
  EXPECT_TRUE(TextPdf(pdf[0]).contains(QStringLiteral("Marinescu")));
  PaginaPng(pdf[0], QStringLiteral("stat-de-functiuni-pdf"));
  tabel->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(luna.isVisible());

  // The compact summary: its window, one row per statement column of the
  // summary's variant, one column per staff group in use and their TOTAL.
  // (The demo school's summary variant has more columns than the 59 rows its
  // page takes, so its TIPARESTE says so and prints nothing.)
  luna.MeniuCentralizator->actions()[0]->trigger();
  {
    std::vector<std::vector<platform::AnsiString>> celule;
    TCuFerestre ferestre([&](QWidget* m) {
      auto* f = qobject_cast<printing::TForm21*>(m);
      if (!f) return false;
      celule = f->Celule();
      Captura(f, QStringLiteral("centralizator-restrans"));
      f->accept();
      return true;
    });
    Apasa(QStringLiteral("CENTRALIZATOR"));
    EXPECT_EQ(ferestre.Vazute.join('|').toStdString(), "Listare centralizator");
    EXPECT_TRUE(ferestre.Necunoscute.isEmpty()) << ferestre.Necunoscute.join('\n').toStdString();
    const calculation::TStatEvaluat v2 = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 2);
    ASSERT_EQ(celule.size(), v2.Coloane.size() + 1);
    EXPECT_EQ(celule[0].back(), "TOTAL");
    for (size_t j = 0; j < v2.Coloane.size(); ++j) {
      EXPECT_EQ(celule[j + 1][0], v2.Coloane[j].NumeColoana);
      long long suma = 0;
      for (const auto& rand : v2.Valori) suma += rand[j];
      EXPECT_EQ(celule[j + 1].back(), calculation::ValoareInText(0, suma)) << v2.Coloane[j].NumeColoana;
    }
  }
  // The extended summary, printed at once.
  luna.MeniuCentralizator->actions()[1]->trigger();
  pdf = Tiparite([&] { Apasa(QStringLiteral("CENTRALIZATOR")); });
  ASSERT_FALSE(pdf.isEmpty()) << err.Linii().join('\n').toStdString();
  // One row per position, grouped by staff group, with the general total.
  const QString extins = TextPdf(pdf[0]);
  EXPECT_TRUE(extins.contains(QStringLiteral("TOTAL GENERAL")));
  EXPECT_TRUE(extins.contains(QStringLiteral("Paznic")));
  PaginaPng(pdf[0], QStringLiteral("centralizator-1"));
  // The one question asked was the text slips' printer question.
  for (const QString& l : err.Linii())
    EXPECT_TRUE(!l.startsWith(QLatin1String("MSG|")) ||
                l == QLatin1String("MSG|Quendel|Doriti sa listati la imprimanta?"))
        << l.toStdString();
  SalvatSiCititLaFel("documentele lunii");
}

// 8. Month closing with the archiving library's stand-in, twice, and one
// step back: the data files and the archive tables are again those before
// the second closing, byte for byte.
TEST_F(Drum, Pas8_InchidereaSiPasulInapoi) {
  month::TLunaCurenta& luna = FereastraLunii();
  const int angajati = calculation::StatDePlataCurent().ListaAngajati().NumarAngajati();
  TStderr err;
  QTest::mouseClick(luna.LunaLabel, Qt::LeftButton);
  ASSERT_EQ(Luna().FLuna, 11) << err.Linii().join('\n').toStdString();
  EXPECT_EQ(luna.LunaLabel->text(), QStringLiteral("Noiembrie"));
  for (const char* c : {"10-9-A.Z", "10-9-B.Z", "10-9-C.Z"})
    EXPECT_TRUE(platform::FileExists(kDemo + QStringLiteral("jmpdb\\") + QString::fromLatin1(c))) << c;
  EXPECT_EQ(RanduriArhiva(QStringLiteral("10"), QStringLiteral("2008")), angajati);
  SalvatSiCititLaFel("prima inchidere");

  // What the second closing must leave behind it when stepped back: the
  // archive tables as they stand, and the data files as the closing itself
  // saves them before it copies them (its export first sets the benefit
  // kinds from the month's leave, a change of data the user asked for).
  const auto arhiva = Fisiere(kDemo, kArhiva);
  QTest::mouseClick(luna.LunaLabel, Qt::LeftButton);
  ASSERT_EQ(Luna().FLuna, 12) << err.Linii().join('\n').toStdString();
  EXPECT_EQ(RanduriArhiva(QStringLiteral("11"), QStringLiteral("2008")), angajati);
  const QString dosarCopii = QStringLiteral("C:\\Temp\\Noiembrie\\");
  platform::ForceDirectories(dosarCopii);
  const std::map<QString, QString> fisierCopie = {{QStringLiteral("salar.bin"), QStringLiteral("11-9-A.Z")},
                                                  {QStringLiteral("lista angajati.bin"), QStringLiteral("11-9-B.Z")},
                                                  {QStringLiteral("luna curenta.bin"), QStringLiteral("11-9-C.Z")}};
  for (const auto& [f, c] : fisierCopie) {
    ASSERT_TRUE(platform::FileExists(kDemo + QStringLiteral("jmpdb\\") + c)) << c.toStdString();
    platform::DecompressFileGzip(kDemo + QStringLiteral("jmpdb\\") + c, dosarCopii + f);
  }
  const auto date = Fisiere(dosarCopii, kFisiere);
  const QString statulCopiilor = StatulDinFisiere(dosarCopii);

  {
    testsupport::ScopedEnv raspunsuri("QUENDEL_ANSWERS", "1,3,2");
    platform::ResetHeadlessAnswers();
    QTest::mouseClick(luna.TimpulInapoi, Qt::LeftButton);
  }
  platform::ResetHeadlessAnswers();
  ASSERT_EQ(Luna().FLuna, 11) << err.Linii().join('\n').toStdString();
  EXPECT_EQ(luna.LunaLabel->text(), QStringLiteral("Noiembrie"));
  const auto dateDupa = Fisiere(kDemo, kFisiere);
  const auto arhivaDupa = Fisiere(kDemo, kArhiva);
  for (const auto& [f, b] : arhiva) EXPECT_TRUE(arhivaDupa.at(f) == b) << f.toStdString();
  EXPECT_EQ(RanduriArhiva(QStringLiteral("11"), QStringLiteral("2008")), 0);
  EXPECT_EQ(RanduriArhiva(QStringLiteral("10"), QStringLiteral("2008")), angajati);
  // The month loaded back from its copies and saved: the same files, but
  // for the cached validity of each employee's position index, which the
  // reload's column rebuild clears.
  for (const auto& [f, b] : date)
    EXPECT_TRUE(FaraIndexFunctieValid(dateDupa.at(f)) == FaraIndexFunctieValid(b)) << f.toStdString();
  EXPECT_EQ(StatulInMemorie().toStdString(), statulCopiilor.toStdString());
  SalvatSiCititLaFel("pasul inapoi");
}

}  // namespace
}  // namespace acceptance
