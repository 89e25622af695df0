// A month of an institution end to end, as a new user walks it: the run
// command starts zev on the demo school; the main menu opens the current
// month, the statement is checked against figures worked by hand, typed
// over and printed; the month's documents are printed; the month is closed
// and stepped back. The steps run in order on one drive root and each takes
// the files the one before it left; after every step the data files, saved
// and read again by the built zev_stat, give the statement memory holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <cmath>
#include <map>
#include <memory>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "data/Vechime.h"
#include "employees/Advance.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/ConcediuMedical.h"
#include "employees/FisaPersonala.h"
#include "employees/FunctiiLista.h"
#include "employees/FunctiiWiz.h"
#include "employees/Inregistrare.h"
#include "employees/ListaAngajati2.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/ReferintaAngajat.h"
#include "employees/SelectConturi.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/CommandButton.h"
#include "month/InregistrareStat.h"
#include "month/ListeleLunii.h"
#include "month/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "month/StatDePlata.h"
#include "platform/CodePage.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "printing/BankProp.h"
#include "printing/DeviceContext.h"
#include "printing/Form21.h"
#include "printing/Form4.h"
#include "printing/SuperStringGrid.h"
#include "shell/Autosalvare.h"
#include "shell/CadreConfigurare.h"
#include "shell/Centralizator.h"
#include "shell/Deschizatori.h"
#include "shell/FormConfigurareCifre.h"
#include "shell/InformatiiScoala.h"
#include "shell/MeniuConfigurare.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Pornire.h"
#include "shell/QuickChangeSDP.h"
#include "shell/Tiparire.h"
#include "shell/Unitate.h"
#include "taxsheets/Utilitare.h"
#include "tests/acceptance/Drum.h"
#include "tests/acceptance/DrumFise.h"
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
    shell::InregistreazaConfigurarea();
    employees::Inregistreaza();
    month::InregistreazaFerestreleStatului();
  }
  static void TearDownTestSuite() {
    S().meniu.reset();
    printing::ElibereazaBankProp();
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    // The data folder lives in the root that goes now.
    data::CaleDate.clear();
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

// A Paradox table without the time of its last change (the header's four
// bytes at 0x60, which the table writer sets at every change).
QByteArray FaraOraActualizarii(QByteArray b) {
  if (b.size() >= 0x64) b.replace(0x60, 4, QByteArray(4, '\0'));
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
      Ruleaza(QStringLiteral("bash"), {testsupport::SourceDir() + QStringLiteral("/scripts/run-zev.sh")},
              {QStringLiteral("QUENDEL_NO_BUILD=1"), QStringLiteral("BUILD_DIR=") + QString::fromUtf8(testsupport::InConstruire("")),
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

// Types a text into an edit as the user does: everything selected, typed over.
void TasteazaPeste(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}

// The page of a tab control by its caption, made current.
QWidget* Pagina(QTabWidget* t, const QString& titlu) {
  for (int i = 0; i < t->count(); ++i)
    if (t->tabText(i) == titlu) {
      t->setCurrentIndex(i);
      return t->widget(i);
    }
  return nullptr;
}

// 2. The payroll figures form from the configuration menu: the minimum
// salary changed, and a bank of the IBAN kind added with its properties
// (the new employee's account will be kept at it); OK stores them.
TEST_F(Drum, Pas2_CifreleDeSalarizare) {
  // The long-lived bank properties window, as the start-up makes it.
  ASSERT_TRUE(shell::CreeazaFereastraDePornire(QStringLiteral("TBankProp")));
  QTest::mouseClick(Meniu().RzBitBtn3, Qt::LeftButton);
  QPointer<shell::TMeniuConfigurare> configurare = shell::MeniuConfigurare();
  ASSERT_TRUE(configurare);
  EXPECT_TRUE(configurare->isVisible());
  EXPECT_FALSE(Meniu().isVisible());
  Captura(configurare, QStringLiteral("meniu-configurare"));
  QTest::mouseClick(configurare->RzBitBtn4, Qt::LeftButton);
  QPointer<shell::TFormConfigurareCifre> cifre = shell::FormConfigurareCifre();
  ASSERT_TRUE(cifre);
  EXPECT_EQ(cifre->windowTitle(), QStringLiteral("Quendel- Configurare Cifre"));
  EXPECT_FALSE(configurare->isVisible());

  ASSERT_TRUE(Pagina(cifre->PageControl1, QStringLiteral("Alte informatii")));
  auto* minim = cifre->Control<QLineEdit>(QStringLiteral("SalariulMinim"));
  ASSERT_TRUE(minim);
  // The law's figure of October 2008, which the new institution starts
  // with; typed again as the accountant checks it.
  EXPECT_EQ(minim->text(), QStringLiteral("540"));
  TasteazaPeste(minim, QStringLiteral("540"));
  Captura(cifre, QStringLiteral("configurare-cifre"));

  ASSERT_TRUE(Pagina(cifre->PageControl1, QStringLiteral("Banci")));
  const int banci = cifre->ListaBanci->count();
  {
    TCuFerestre ferestre([&](QWidget* m) {
      if (auto* d = qobject_cast<shell::TForm22*>(m)) {
        QTest::keyClicks(d->Edit1, QStringLiteral("BRD"));
        QTest::mouseClick(d->OK, Qt::LeftButton);
        return true;
      }
      if (auto* b = qobject_cast<printing::TBankProp*>(m)) {
        b->ComboModul->setFocus();
        QTest::keyClick(b->ComboModul, Qt::Key_End);  // the last kind: BRD 2005, IBAN
        EXPECT_EQ(b->ComboModul->currentIndex(), 4);
        Captura(b, QStringLiteral("proprietati-banca"));
        QTest::mouseClick(b->ButonOK, Qt::LeftButton);
        return true;
      }
      return false;
    });
    auto* adauga = cifre->Control<QPushButton>(QStringLiteral("ListaBanciADAUGA"));
    ASSERT_TRUE(adauga);
    QTest::mouseClick(adauga, Qt::LeftButton);
    ASSERT_EQ(cifre->ListaBanci->count(), banci + 1);
    EXPECT_EQ(cifre->ListaBanci->item(banci)->text(), QStringLiteral("BRD"));
    cifre->ListaBanci->setCurrentRow(banci);
    auto* proprietati = cifre->Control<QPushButton>(QStringLiteral("ListaBanciPROPRIETATI"));
    ASSERT_TRUE(proprietati);
    QTest::mouseClick(proprietati, Qt::LeftButton);
    EXPECT_EQ(ferestre.Vazute.join('|').toStdString(), "Adaugare BANCA|Proprietati Banca");
    EXPECT_TRUE(ferestre.Necunoscute.isEmpty()) << ferestre.Necunoscute.join('\n').toStdString();
    EXPECT_TRUE(ferestre.Intrebari.isEmpty()) << ferestre.Intrebari.join('\n').toStdString();
  }

  TStderr err;
  QTest::mouseClick(cifre->BitBtnOK, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(cifre) << err.Linii().join('\n').toStdString();
  EXPECT_EQ(Luna().SalariulMinim, 540);
  const data::TStructuraConfigurare& cfg = calculation::ConfigurareCurenta();
  ASSERT_EQ(cfg.ListaBanci.size(), size_t(banci + 1));
  EXPECT_EQ(cfg.ListaBanci.back(), "BRD");
  EXPECT_EQ(cfg.CodBanca("BRD"), 4);
  ASSERT_TRUE(configurare);
  EXPECT_TRUE(configurare->isVisible());
  SalvatSiCititLaFel("cifrele de salarizare");
}

// 3. The position wizard from the configuration menu's position list: a new
// non-teaching position with its salary, saved into the positions.
TEST_F(Drum, Pas3_FunctieNouaPrinAsistent) {
  QPointer<shell::TMeniuConfigurare> configurare = shell::MeniuConfigurare();
  ASSERT_TRUE(configurare);
  QTest::mouseClick(configurare->RzBitBtn1, Qt::LeftButton);
  QPointer<employees::TFuncList> lista;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<employees::TFuncList*>(t); l && l->isVisible()) lista = l;
  ASSERT_TRUE(lista);
  EXPECT_FALSE(configurare->isVisible());
  const int functii = calculation::ListaFunctiiCurenta().NumarFunctii();
  ASSERT_EQ(lista->Lista->topLevelItemCount(), functii);

  QTest::mouseClick(lista->Adauga1, Qt::LeftButton);
  QPointer<employees::TFunctiiWiz> w = lista->FunctiiWiz;
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(lista->isVisible());
  auto urmatoarea = [&](int pagina) {
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(w->PaginaCurenta(), pagina);
  };
  urmatoarea(2);
  TasteazaPeste(w->NumeFunctie, QStringLiteral("Portar"));
  QTest::mouseClick(w->Nondidactica, Qt::LeftButton);
  EXPECT_TRUE(w->Nondidactica->isChecked());
  urmatoarea(3);
  urmatoarea(18);
  // A non-teaching post names its staff category: a porter is among the workers.
  w->CategorieNondidactica->setFocus();
  QTest::keyClicks(w->CategorieNondidactica, QStringLiteral("Muncitori"));
  EXPECT_EQ(w->CategorieNondidactica->currentText(), QStringLiteral("Muncitori"));
  // and the hours of its whole norm, the school's 168 a month.
  TasteazaPeste(w->OreNorma, QStringLiteral("168"));
  TasteazaPeste(w->FullControlEdit1, QStringLiteral("800"));
  Captura(w, QStringLiteral("asistent-functii"));
  urmatoarea(20);
  w->ListView1->setCurrentRow(5);
  urmatoarea(19);
  QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->isVisible());

  data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  ASSERT_EQ(f.NumarFunctii(), functii + 1);
  auto* portar = dynamic_cast<data::TFunctieNondidactica*>(f.GetFunctie(functii));
  ASSERT_TRUE(portar);
  EXPECT_EQ(portar->Nume, "Portar");
  EXPECT_EQ(portar->SalarIncadrare, 800);
  EXPECT_EQ(portar->Imagine, 5);
  ASSERT_EQ(lista->Lista->topLevelItemCount(), functii + 1);
  EXPECT_EQ(lista->Lista->topLevelItem(functii)->text(0), QStringLiteral("Portar"));

  // Back to the main menu through the list's Exit and the configuration menu.
  QTest::mouseClick(lista->Exit, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(configurare);
  EXPECT_TRUE(configurare->isVisible());
  configurare->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(configurare);
  EXPECT_TRUE(Meniu().isVisible());
  SalvatSiCititLaFel("functia noua");
}

// 4. The employee list from the main menu, "Adauga": a new porter through the
// personal sheet, with a child in his care, his seniority through the
// seniority assistant and his account at the IBAN bank; OK puts him in the
// list.
TEST_F(Drum, Pas4_AngajatNou) {
  ASSERT_TRUE(Meniu().isVisible());
  QTest::mouseClick(Meniu().RzBitBtn2, Qt::LeftButton);
  QPointer<employees::TListaAngajati2> lista;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<employees::TListaAngajati2*>(t); l && l->isVisible()) lista = l;
  ASSERT_TRUE(lista);
  EXPECT_FALSE(Meniu().isVisible());
  const int angajati = calculation::ListaAngajatiCurenta().NumarAngajati();
  EXPECT_EQ(int(lista->Intrari().size()), angajati);
  Captura(lista, QStringLiteral("lista-angajati"));

  QTest::mouseClick(lista->RzBitBtn2, Qt::LeftButton);
  QPointer<employees::TFisaPersonala> fisa;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<employees::TFisaPersonala*>(t); f && f->isVisible()) fisa = f;
  ASSERT_TRUE(fisa);
  EXPECT_FALSE(fisa->Primarie());
  EXPECT_FALSE(lista->isVisible());
  for (employees::TAdvance* a : fisa->Sectiuni)
    if (!a->Extins()) QTest::mouseClick(a->Buton, Qt::LeftButton);

  QTest::keyClicks(fisa->EditNume, QStringLiteral("Neagu Mihai"));
  EXPECT_EQ(fisa->windowTitle(), QStringLiteral("Fisa personala: Neagu Mihai"));
  fisa->EditCNP->setFocus();
  QTest::keyClick(fisa->EditCNP, Qt::Key_Home);
  QTest::keyClicks(fisa->EditCNP, QStringLiteral("1800101420010"));
  EXPECT_EQ(fisa->EditCNP->Text(), QStringLiteral("1800101420010"));
  fisa->ComboBaza->setFocus();
  QTest::keyClicks(fisa->ComboBaza, QStringLiteral("Portar"));
  EXPECT_EQ(fisa->ComboBaza->currentText(), QStringLiteral("Portar"));
  // Paid by the position's salary: the sheet's own salary edit goes away.
  QTest::mouseClick(fisa->RadioMetoda1, Qt::LeftButton);
  EXPECT_TRUE(fisa->RadioMetoda1->isChecked());
  EXPECT_TRUE(fisa->PanouSalar->isHidden());

  // A child in his care.
  QTest::mouseClick(fisa->BitBtnAdauga, Qt::LeftButton);
  ASSERT_EQ(fisa->Secvente().size(), 1u);
  const employees::TSecventa& copil = *fisa->Secvente().back();
  QTest::keyClicks(copil.Nume, QStringLiteral("Neagu"));
  QTest::keyClicks(copil.Prenume, QStringLiteral("Andrei"));
  copil.CNP->setFocus();
  QTest::keyClick(copil.CNP, Qt::Key_Home);
  QTest::keyClicks(copil.CNP, QStringLiteral("5100305420011"));
  copil.Grad->setFocus();
  QTest::keyClick(copil.Grad, Qt::Key_Down);
  EXPECT_EQ(copil.Grad->currentIndex(), 1);  // "Copil numarul 1"

  // The seniority assistant and the accounts, both modal.
  {
    TCuFerestre ferestre([&](QWidget* m) {
      if (auto* a = qobject_cast<employees::TCalculVechimeHelper*>(m)) {
        QTest::mouseClick(a->BitBtnAdauga, Qt::LeftButton);
        EXPECT_EQ(a->Rinduri().size(), 1u);
        const employees::ListaScurta& r = *a->Rinduri().back();
        const QStringList d = {"1", "9", "1996", "1", "9", "2008"};
        for (int i = 0; i < 6; ++i) {
          r.Date[size_t(i)]->setFocus();
          r.Date[size_t(i)]->selectAll();
          QTest::keyClicks(r.Date[size_t(i)], d[i]);
        }
        r.Dimensiune->setFocus();
        QTest::keyClick(r.Dimensiune, Qt::Key_Home);
        QTest::keyClicks(r.Dimensiune, QStringLiteral("100"));
        EXPECT_EQ(r.Valid->text(), QStringLiteral("144"));
        Captura(a, QStringLiteral("asistent-vechime"));
        QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
        return true;
      }
      if (auto* c = qobject_cast<employees::TSelectConturi*>(m)) {
        QTest::mouseClick(c->CheckBox1, Qt::LeftButton);
        c->ComboBox1->setFocus();
        QTest::keyClicks(c->ComboBox1, QStringLiteral("BRD"));
        EXPECT_EQ(c->TipAfisat(), 4);
        QTest::keyClicks(c->Edit1, QStringLiteral("RO49AAAA1B31007593840000"));
        Captura(c, QStringLiteral("conturi"));
        QTest::mouseClick(c->BitBtn1, Qt::LeftButton);
        return true;
      }
      return false;
    });
    QTest::mouseClick(fisa->BitBtnModifica, Qt::LeftButton);
    QTest::mouseClick(fisa->BitBtnConturi, Qt::LeftButton);
    EXPECT_EQ(ferestre.Vazute.join('|').toStdString(), "Asistent pentru calculul vechimii|Configurare conturi");
    EXPECT_TRUE(ferestre.Necunoscute.isEmpty()) << ferestre.Necunoscute.join('\n').toStdString();
    EXPECT_TRUE(ferestre.Intrebari.isEmpty()) << ferestre.Intrebari.join('\n').toStdString();
  }
  Captura(fisa, QStringLiteral("fisa-personala"));

  TStderr err;
  QTest::mouseClick(fisa->BitBtn1, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(fisa) << err.Linii().join('\n').toStdString();
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->isVisible());
  data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  ASSERT_EQ(l.NumarAngajati(), angajati + 1);
  data::TAngajat* nou = l.GetAngajat(angajati);
  auto& r = *nou->Inregistrare();
  EXPECT_EQ(r.GetNume1(), "Neagu Mihai");
  EXPECT_EQ(r.GetCodNumericPersonal1(), "1800101420010");
  EXPECT_EQ(r.GetTipIncadrare1(), data::tiNondidactica);
  EXPECT_EQ(nou->GetNumeFunctieBaza(), "Portar");
  ASSERT_EQ(r.GetListaPersoaneIntretinute1()->Count(), 1);
  EXPECT_EQ(r.GetListaPersoaneIntretinute1()->GetElem(0)->GetGradRudenie1(), 1);
  EXPECT_EQ(r.GetListaPersoaneIntretinute1()->GetElem(0)->GetPrenume1(), "Andrei");
  EXPECT_EQ(nou->Vechime()->NumarPerioade(), 1);
  EXPECT_EQ(nou->Vechime()->VechimeTotala(), 144);
  EXPECT_TRUE(r.GetContPersonalCuNumarCont1());
  EXPECT_EQ(r.GetBanca11(), "BRD");
  EXPECT_EQ(r.GetNr11(), "RO49AAAA1B31007593840000");
  bool arata = false;
  for (const auto& i : lista->Intrari()) arata = arata || i->Angajat == nou;
  EXPECT_TRUE(arata);

  lista->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Meniu().isVisible());
  SalvatSiCititLaFel("angajatul nou");
}

// A value cell of a monthly list's grid clicked and typed, as the user types.
int RandulGrilei(employees::TListaAngajatiForm* f, const QString& nume) {
  for (int r = 1; r < f->Celule()->RowCount(); ++r)
    if (f->Celule()->Cells(0, r) == nume) return r;
  return -1;
}
void TasteazaInGrila(employees::TListaAngajatiForm* f, int rand, const QString& text) {
  QTableView* g = f->StringGrid1;
  const QModelIndex i = g->model()->index(rand - 1, 2);
  g->scrollTo(i);
  g->setFocus();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
  // The cell's editor, as a key or a second click opens it, typed into.
  g->edit(i);
  QLineEdit* e = g->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(e);
  e->selectAll();
  QTest::keyClicks(e, text);
}

// 5. The month's inputs: a medical leave of Vasilescu through the calculator
// of her payroll line (from the employee list); then, in the current-month
// window, the new porter's days worked and overtime hours typed in the
// monthly lists' grids.
TEST_F(Drum, Pas5_IntrarileLunii) {
  const QString neagu = QStringLiteral("Neagu Mihai");
  // The payroll line from the employee list, its medical-leave calculator.
  ASSERT_TRUE(Meniu().isVisible());
  QTest::mouseClick(Meniu().RzBitBtn2, Qt::LeftButton);
  QPointer<employees::TListaAngajati2> lista;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<employees::TListaAngajati2*>(t); l && l->isVisible()) lista = l;
  ASSERT_TRUE(lista);
  QTest::keyClicks(lista->RzEdit1, QStringLiteral("Vasilescu"));
  ASSERT_EQ(lista->Intrari().size(), 1u);
  QTest::mouseClick(lista->VT->viewport(), Qt::LeftButton, {},
                    lista->VT->visualRect(lista->VT->model()->index(0, 0)).center());
  ASSERT_TRUE(lista->AngajatSelectat());
  EXPECT_EQ(lista->AngajatSelectat()->Inregistrare()->GetNume1(), "Vasilescu");
  QTest::mouseClick(lista->RzBitBtn5, Qt::LeftButton);
  QPointer<employees::TReferintaAngajat> linia;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<employees::TReferintaAngajat*>(t); r && r->isVisible()) linia = r;
  ASSERT_TRUE(linia);
  EXPECT_FALSE(lista->isVisible());
  {
    TCuFerestre ferestre([&](QWidget* m) {
      auto* cm = qobject_cast<employees::TEditCM*>(m);
      if (!cm) return false;
      // The income of the six months before, then 5 days from the salary fund
      // and 3 from the social insurance fund.
      const char* venituri[6] = {"1200", "1200", "1200", "1200", "1200", "1200"};
      for (int i = 0; i < 6; ++i) TasteazaPeste(cm->KYTEdit[size_t(i)], QString::fromLatin1(venituri[i]));
      TasteazaPeste(cm->KYTEdit8, QStringLiteral("5"));
      TasteazaPeste(cm->KYTEdit9, QStringLiteral("3"));
      Captura(cm, QStringLiteral("concediu-medical"));
      QTest::mouseClick(cm->BitBtn1, Qt::LeftButton);
      return true;
    });
    QTest::mouseClick(linia->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(ferestre.Vazute.size(), 1) << ferestre.Vazute.join('|').toStdString();
    EXPECT_TRUE(ferestre.Necunoscute.isEmpty()) << ferestre.Necunoscute.join('\n').toStdString();
    ASSERT_EQ(ferestre.Intrebari.size(), 1) << ferestre.Intrebari.join('\n').toStdString();
    EXPECT_TRUE(
        ferestre.Intrebari[0].startsWith(QStringLiteral("Concediul medical pentru angajatul Vasilescu fost acceptat:")))
        << ferestre.Intrebari[0].toStdString();
  }
  const data::TConcediiMedicaleItem* concediu = Luna().ConcediiMedicaleLunii->Cauta("Vasilescu");
  ASSERT_TRUE(concediu);
  EXPECT_EQ(concediu->NumarZile(), 8);
  data::TAngajat* vasilescu = nullptr;
  for (int i = 0; i < calculation::ListaAngajatiCurenta().NumarAngajati(); ++i)
    if (calculation::ListaAngajatiCurenta().GetAngajat(i)->Inregistrare()->GetNume1() == "Vasilescu")
      vasilescu = calculation::ListaAngajatiCurenta().GetAngajat(i);
  ASSERT_TRUE(vasilescu);
  EXPECT_EQ(vasilescu->Inregistrare()->Getcm_zile_fs1(), 5);
  linia->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->isVisible());
  lista->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Meniu().isVisible());

  // The current-month window's input lists, each in its grid.
  month::TLunaCurenta& luna = FereastraLunii();
  ASSERT_TRUE(Pagina(luna.PageControl1, QStringLiteral("Informatii stat de salarii")));
  auto* liste = luna.findChild<month::TPaginaListelorLunii*>(QStringLiteral("ListeleLunii"));
  ASSERT_TRUE(liste);
  Captura(&luna, QStringLiteral("luna-curenta-liste"));
  auto deschide = [&](const QString& titlu) {
    const QList<QListWidgetItem*> r = liste->findItems(titlu, Qt::MatchExactly);
    ASSERT_EQ(r.size(), 1) << titlu.toStdString();
    QApplication::processEvents();
    ASSERT_TRUE(liste->isVisible());
    // A double click: the press and release, then the second press.
    const QPoint p = liste->visualItemRect(r[0]).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, p);
  };
  {
    TCuFerestre ferestre([&](QWidget* m) {
      if (auto* sel = qobject_cast<employees::TSelectieAngajati*>(m)) {
        bool gasit = false;
        for (int i = 0; i < sel->ListView1->topLevelItemCount(); ++i) {
          QTreeWidgetItem* it = sel->ListView1->topLevelItem(i);
          it->setSelected(it->text(0) == neagu);
          gasit = gasit || it->text(0) == neagu;
        }
        EXPECT_TRUE(gasit);
        QTest::mouseClick(sel->OK, Qt::LeftButton);
        return true;
      }
      auto* f = qobject_cast<employees::TListaAngajatiForm*>(m);
      if (!f) return false;
      if (f->windowTitle() == QStringLiteral("Timp lucrat")) {
        const int r = RandulGrilei(f, neagu);
        EXPECT_GT(r, 0);
        EXPECT_EQ(f->Celule()->Cells(2, r), QStringLiteral("23"));
        TasteazaInGrila(f, r, QStringLiteral("20"));
        Captura(f, QStringLiteral("grila-timp-lucrat"));
      } else {
        // Overtime is kept only for those chosen: Neagu is added first.
        EXPECT_EQ(RandulGrilei(f, neagu), -1);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        const int r = RandulGrilei(f, neagu);
        EXPECT_GT(r, 0);
        // Ten hours, typed whole: the hours grid takes them as the
        // statement shows them, "10,00".
        TasteazaInGrila(f, r, QStringLiteral("10"));
      }
      QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
      return true;
    });
    deschide(QStringLiteral("Timp lucrat"));
    deschide(QStringLiteral("Ore suplimentare 50%"));
    EXPECT_EQ(ferestre.Vazute.join('|').toStdString(), "Timp lucrat|Ore suplimentare 50%|Quendel - Selectie angajati");
    EXPECT_TRUE(ferestre.Necunoscute.isEmpty()) << ferestre.Necunoscute.join('\n').toStdString();
    EXPECT_TRUE(ferestre.Intrebari.isEmpty()) << ferestre.Intrebari.join('\n').toStdString();
  }
  EXPECT_EQ(Luna().TimpLucrat->GetValoare(platform::ToAnsi(neagu)), 20);
  // Hours are kept in hundredths: ten hours are 1000.
  EXPECT_EQ(Luna().NumarOre50->GetValoare(platform::ToAnsi(neagu)), 1000);
  EXPECT_EQ(Luna().ConcediiMedicaleLunii->Cauta("Vasilescu")->NumarZile(), 8);
  ASSERT_TRUE(Pagina(luna.PageControl1, QStringLiteral("Documente")));
  SalvatSiCititLaFel("intrarile lunii");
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
  // Text pay slips, two to a page: the text file, and the same lines printed.
  luna.MeniuFluturasi->actions()[2]->trigger();
  {
    testsupport::ScopedEnv da("QUENDEL_ANSWERS", "1");
    platform::ResetHeadlessAnswers();
    pdf = Tiparite([&] { Apasa(QStringLiteral("FLUTURASI")); });
  }
  platform::ResetHeadlessAnswers();
  const QByteArray text = Root().ReadFile(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT"));
  EXPECT_TRUE(text.contains("MARINESCU") || text.contains("Marinescu")) << text.left(2000).toStdString();
  ASSERT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
  EXPECT_TRUE(TextPdf(pdf[0]).contains(QStringLiteral("Marinescu")));
  PaginaPng(pdf[0], QStringLiteral("fluturasi-text"));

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
  // The one question asked was the text slips' printer question; the other
  // messages name where each printed document went.
  for (const QString& l : err.Linii())
    EXPECT_TRUE(!l.startsWith(QLatin1String("MSG|")) ||
                l == QLatin1String("MSG|Quendel|Doriti sa listati la imprimanta?") ||
                l.startsWith(QString::fromUtf8("MSG|Tipărire|Documentul a fost salvat ca PDF: ")))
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
  // Deleting the month's rows is a change of the table, stamped as such in
  // its header: the rest comes back byte for byte.
  for (const auto& [f, b] : arhiva)
    EXPECT_TRUE(FaraOraActualizarii(arhivaDupa.at(f)) == FaraOraActualizarii(b)) << f.toStdString();
  EXPECT_EQ(RanduriArhiva(QStringLiteral("11"), QStringLiteral("2008")), 0);
  EXPECT_EQ(RanduriArhiva(QStringLiteral("10"), QStringLiteral("2008")), angajati);
  // The month loaded back from its copies and saved: the same files, byte
  // for byte.
  for (const auto& [f, b] : date) EXPECT_TRUE(dateDupa.at(f) == b) << f.toStdString();
  EXPECT_EQ(StatulInMemorie().toStdString(), statulCopiilor.toStdString());
  SalvatSiCititLaFel("pasul inapoi");
}

// 9. The year's tax sheets. A second institution, a school in January 2010,
// joins the institution list; the current month switches to it and closes
// its January. zev's export mode, run as the built program in the new year,
// writes every institution's months for the consolidation program, whose
// loader fills the database; ravenel takes the sheets over, one is changed
// in its editor, form 210 and the transmittal slip are printed, and the
// tax-office file goes to the diskette with its read-back check.
TEST_F(Drum, Pas9_FiseleFiscaleAleAnului) {
  const QString kLiceu = QStringLiteral("C:\\Quendel\\Liceu\\");
  const QString numeLiceu = QStringLiteral("Liceul Teoretic Demo");
  TStderr err;
  // The school's data folder, six employees in January 2010, and its entry
  // in the institution list, which every start imports.
  TRulare r =
      Ruleaza(Program("quendel-demo"), {kLiceu, QStringLiteral("6"), QStringLiteral("2010"), QStringLiteral("1")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  const QString fisierLista = QStringLiteral("C:\\Quendel\\ListaInfoUnitate.ini");
  QByteArray ini = Root().ReadFile(fisierLista);
  ASSERT_TRUE(ini.contains("TotalUnitati=1")) << ini.toStdString();
  ini.replace("TotalUnitati=1", "TotalUnitati=2");
  ini +=
      "[u1]\r\nDenumire=Liceul Teoretic Demo\r\nAdresa=Str. Libertatii 3, Ramnicu Valcea\r\nDirector=Stanescu "
      "Dan\r\nCine intocmeste statul=Vasilescu Elena\r\nContabil=Ionescu Maria\r\nPrefix BD=C:\\Quendel\\Liceu\r\n";
  Root().WriteFile(fisierLista, ini);
  shell::ImportaListaInfoUnitate();
  shell::PasulUnitatii({QStringLiteral("C:\\Quendel\\Demo.txt")});
  ASSERT_EQ(shell::ListaUnitati().Count(), 2);

  // The switch from the current month's institution menu: the window opens
  // again on the school's January.
  month::TLunaCurenta* luna = &FereastraLunii();
  luna->QuickChangeSDP1->ConstruiesteMeniul();
  QAction* liceu = nullptr;
  for (QAction* a : luna->QuickChangeSDP1->PopupMenu1->actions())
    if (a->text() == numeLiceu) liceu = a;
  ASSERT_TRUE(liceu);
  liceu->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(data::CaleDate, kLiceu.toStdString()) << err.Linii().join('\n').toStdString();
  luna = &FereastraLunii();
  EXPECT_TRUE(luna->isVisible());
  EXPECT_EQ(luna->LunaLabel->text(), QStringLiteral("Ianuarie"));
  EXPECT_EQ(Luna().FAn, 2010);
  // January closed: its copies kept, February current.
  QTest::mouseClick(luna->LunaLabel, Qt::LeftButton);
  ASSERT_EQ(Luna().FLuna, 2) << err.Linii().join('\n').toStdString();
  for (const char* c : {"1-11-A.Z", "1-11-B.Z", "1-11-C.Z"})
    EXPECT_TRUE(platform::FileExists(kLiceu + QStringLiteral("jmpdb\\") + QString::fromLatin1(c))) << c;
  ASSERT_TRUE(shell::Autosalveaza(QStringLiteral("!")));
  const QString statLiceu = StatulInMemorie();
  EXPECT_EQ(StatulDinFisiere(kLiceu).toStdString(), statLiceu.toStdString());
  // zev ends: the month window and the main menu close.
  luna->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Meniu().isVisible());
  Meniu().close();
  S().meniu.reset();

  // The export mode of the built zev, in the new year: the demo school's
  // 2008 copies are out of its three years, the school's January is in.
  r = Ruleaza(Program("zev"), {QStringLiteral("pregateste_centralizator")},
              {QStringLiteral("QUENDEL_NOW=2011-01-20 09:00:00")});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  bool gata = false;
  for (const QString& l : r.Linii) {
    gata = gata || l.endsWith(QLatin1String("|Quick Config si-a terminat treaba..."));
    EXPECT_FALSE(l.contains(QLatin1String("Am intampinat probleme"))) << l.toStdString();
  }
  EXPECT_TRUE(gata) << r.Linii.join('\n').toStdString();
  const QString index = platform::FromAnsi(shell::RepozitioneazaDirector(
      platform::ToAnsi(QString::fromLatin1(shell::kDirectorImport) + QStringLiteral("import_zev.txt"))));
  const QStringList linii =
      QString::fromLatin1(Root().ReadFile(index)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(linii.size(), 7) << linii.join('\n').toStdString();
  EXPECT_EQ(linii[0], QStringLiteral("Scoala Gimnaziala Demo"));
  EXPECT_EQ(linii[3], numeLiceu);
  EXPECT_EQ(linii[4], kLiceu);
  for (int i : {2, 5, 6}) EXPECT_TRUE(linii[i].startsWith(QLatin1Char('>'))) << linii[i].toStdString();
  // The export read the data files and changed none: read again, they give
  // the school's statement as it was saved.
  EXPECT_EQ(StatulDinFisiere(kLiceu).toStdString(), statLiceu.toStdString());

  // The consolidation program's loader fills its database.
  const QString baza = QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB");
  r = Ruleaza(Program("quendel-centralizator"), {baza, index});
  ASSERT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  ASSERT_TRUE(platform::FileExists(baza));

  // ravenel, with a diskette in drive A:.
  QDir().mkpath(Root().Root() + QStringLiteral("/a"));
  TDrumFise d;
  d.CodFiscal = QStringLiteral("4318725");
  d.Angajator = QStringLiteral("LICEUL TEORETIC DEMO");
  d.AdresaAngajator = QStringLiteral("RAMNICU VALCEA, STR. LIBERTATII 3");
  // The sheet of the school's third employee, who has no dependants: its
  // personal code mistyped (the check digit), Ok refuses it until the right
  // one, the demo's own, is typed again.
  ASSERT_TRUE(statLiceu.contains(QStringLiteral("\u015Etef\u0103nescu"))) << statLiceu.toStdString();
  d.NumeEditat = QStringLiteral("\u015Etef\u0103nescu");
  d.AdresaNoua = QStringLiteral("JUD. VALCEA, RAMNICU VALCEA, STR. MORILOR 7");
  d.CnpGresit = QStringLiteral("1800303010107");
  d.CnpCorect = QStringLiteral("1800303010106");
  PlimbareRavenel(d);
  EXPECT_TRUE(d.Necunoscute.isEmpty()) << d.Necunoscute.join('\n').toStdString();
  // The employer, the import wizard, the list, the sheet editor and its
  // cell editor (a pop-up without a title), then each report's contact
  // window, preview and print dialog.
  EXPECT_EQ(d.Vazute.join('|').toStdString(),
            "Configurare angajator|Preluare fise fiscale din programul de salarii|Lista fise fiscale 2010|Fisa "
            "Fiscala||Informatii suplimentare|Vizualizare raport|Imprimare raport|Informatii suplimentare|Vizualizare "
            "raport|Imprimare raport");
  // Only the school had months in the tax year: the demo school's are of 2008.
  EXPECT_EQ(d.StateListate.join('|').toStdString(), "Liceul Teoretic Demo: ian, feb");
  EXPECT_EQ(d.LuniBifate.join('|').toStdString(), "Liceul Teoretic Demo: 1,2");
  EXPECT_EQ(d.FiseImportate, 6);
  // February on every sheet is the school's February statement, which the
  // export mode wrote and the loader put in the database: gross income,
  // personal deduction, taxable income and tax of each employee.
  {
    const QStringList randuri = statLiceu.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(randuri.size(), 7);
    const QStringList cap = randuri[0].split(QLatin1Char(';'));
    const qsizetype coloane[4] = {cap.lastIndexOf(QStringLiteral("\"Venit brut\"")),
                                  cap.indexOf(QStringLiteral("\"Deducerea personala de baza\"")),
                                  cap.indexOf(QStringLiteral("\"Venit impozabil\"")),
                                  cap.indexOf(QStringLiteral("\"Impozit\""))};
    for (qsizetype c : coloane) ASSERT_GE(c, 0) << randuri[0].toStdString();
    for (int r = 1; r < randuri.size(); ++r) {
      const QStringList v = randuri[r].split(QLatin1Char(';'));
      const QString nume = v[0].mid(1, v[0].size() - 2);
      ASSERT_TRUE(d.Februarie.count(nume)) << nume.toStdString();
      const auto& fisa = d.Februarie.at(nume);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(fisa[size_t(k)], Numar(v[coloane[k]])) << nume.toStdString() << " " << k;
      // Every employee is paid for his days (the demo school of 2010 has
      // its December 2009 figures): a taxable income and its tax.
      EXPECT_GT(fisa[2], 0) << nume.toStdString();
      EXPECT_GT(fisa[3], 0) << nume.toStdString();
    }
  }
  EXPECT_EQ(d.NumeInLista.size(), 6);
  // The editor: the demo's code imported as it is; Ok refused once, for the
  // mistyped code; the typed cell in its total at once; the sheet written on
  // the second Ok.
  EXPECT_EQ(d.CnpInainte, d.CnpCorect);
  EXPECT_EQ(d.RefuzuriOk, 1);
  EXPECT_EQ(d.MesajeEditor.join('|').toStdString(),
            "CNP-ul titularului fisei (" + d.CnpGresit.toStdString() +
                ") nu este corect! Va rugam re-introduceti CNP-ul inainte de a continua.");
  auto lei = [](long long zm) { return platform::FromAnsi(taxsheets::FormateazaSuma(zm, 2)); };
  EXPECT_EQ(d.TotaluriFisa.join('|'), QStringLiteral("Impozit anual: ") + lei(d.ImpozitAnual) +
                                          QStringLiteral(" RON|Total alte deduceri: ") +
                                          lei(d.AlteDeduceriAlteLuni + 30000));
  EXPECT_EQ(d.AdresaDupaEditare, d.AdresaNoua);
  EXPECT_EQ(d.AlteDeduceriDupaEditare, 30000);
  EXPECT_EQ(d.CnpDupaEditare, d.CnpCorect);
  // Then the two reports, and the diskette copy: every personal code is
  // valid, so no sheet is named as a potential problem; the advice, the
  // diskette, the success after the read-back check.
  const QStringList intrebari = {
      QString::fromUtf8("Documentul a fost salvat ca PDF: C:\\Temp\\fise fiscale.pdf"),
      QString::fromUtf8("Documentul a fost salvat ca PDF: C:\\Temp\\borderou.pdf"),
      QStringLiteral("Atentie:\r\n\r\nAr fi mai bine sa transferati datele in programul de la finante si sa efectuati "
                     "copierea pe discheta din respectivul program. In acest fel datele dumneavoastra vor fi validate "
                     "de catre programul de la finante si veti avea garantia ca nu sunt probleme.\r\n\r\nSigur doriti "
                     "sa ignorati recomandarea si sa copiati discheta direct din acest program?"),
      QStringLiteral("Introduceti o discheta in unitate."),
      QStringLiteral("Copierea pe discheta s-a finalizat cu succes.")};
  EXPECT_EQ(d.Intrebari.mid(d.MesajeEditor.size()).join('\n').toStdString(), intrebari.join('\n').toStdString());
  const QString fise = TextPdf(platform::NativePath(d.PdfFise));
  EXPECT_EQ(PaginiPdf(platform::NativePath(d.PdfFise)), d.FiseImportate);
  EXPECT_TRUE(fise.contains(d.CodFiscal));
  EXPECT_TRUE(fise.contains(d.AdresaNoua)) << fise.left(3000).toStdString();
  EXPECT_TRUE(fise.contains(d.CnpCorect));
  // Each sheet's totals: no base and no tax below nothing, although the
  // dependants' deductions of some employees pass their net income.
  int totaluri = 0;
  for (const QString& l : fise.split(QLatin1Char('\n'))) {
    const QStringList c = l.simplified().split(QLatin1Char(' '));
    if (c.size() != 6 || c[0] != QLatin1String("Total")) continue;
    ++totaluri;
    EXPECT_FALSE(c[4].startsWith(QLatin1Char('-')) || c[5].startsWith(QLatin1Char('-'))) << l.toStdString();
  }
  EXPECT_EQ(totaluri, d.FiseImportate);
  PaginaPng(platform::NativePath(d.PdfFise), QStringLiteral("ravenel-formular-210"));
  const QString borderou = TextPdf(platform::NativePath(d.PdfBorderou));
  EXPECT_GE(PaginiPdf(platform::NativePath(d.PdfBorderou)), 1);
  PaginaPng(platform::NativePath(d.PdfBorderou), QStringLiteral("ravenel-borderou"));
  EXPECT_TRUE(borderou.contains(QStringLiteral("BORDEROU")));
  EXPECT_TRUE(borderou.contains(QStringLiteral("0250 123456")));
  EXPECT_TRUE(borderou.contains(d.Angajator));

  // The tax-office file: the document itself, on the diskette as written.
  const QString finante = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4318725.txt");
  ASSERT_TRUE(platform::FileExists(finante));
  const QByteArray document = Root().ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"));
  EXPECT_EQ(Root().ReadFile(finante), document);
  EXPECT_EQ(Root().ReadFile(QStringLiteral("A:\\210_2010_4318725.txt")), document);

  // The built ravenel reads the document back and writes it unchanged.
  r = Ruleaza(Program("ravenel"), {}, {QStringLiteral("QUENDEL_MENU_MS=0")});
  EXPECT_EQ(r.Stare, 0);
  EXPECT_FALSE(r.Contine(QStringLiteral("MSG|"))) << r.Linii.join('\n').toStdString();
  EXPECT_EQ(Root().ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")), document);
}

}  // namespace
}  // namespace acceptance
