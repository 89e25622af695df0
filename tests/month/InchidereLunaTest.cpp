// Month closing and stepping back on the demo school, headless, with the
// stand-in archiving library: the copies, the total check, the clean-ups,
// the month moved and saved, the restore; and the roll-back when any step
// fails (data files, archive tables and the month in memory as before).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

#include "calculation/Context.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "month/InchidereLuna.h"
#include "month/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "month/PregatireListare.h"
#include "month/RegulileStatului.h"
#include "month/StepNextMonth.h"
#include "platform/AtomicFile.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "shell/Autosalvare.h"
#include "shell/ExportLunar.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/month/StatTestSupport.h"
#include "tools/InstitutieDemo.h"
#include "tools/selbrin/SchemaArhiva.h"

using namespace month;

namespace {

const QString kDate = QStringLiteral("C:\\Scoala\\");

// The names of the entries that differ (empty when none).
std::string Diferite(const std::map<QString, QByteArray>& a, const std::map<QString, QByteArray>& b) {
  std::string r;
  for (const auto& [k, v] : a) {
    auto it = b.find(k);
    if (it == b.end() || it->second != v) r += k.toStdString() + " ";
  }
  return r;
}

class Ciclu : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    vechi_ = data::CaleDate;
    month::test::Instaleaza(QUENDEL_SELBRIN, kCaleSelbrin);
  }
  void TearDown() override {
    platform::SetWriteFault({});
    SetSondaCiclu({});
    calculation::ElibereazaStatele();
    data::CaleDate = vechi_;
    platform::ResetHeadlessAnswers();
  }
  void Incarca(int luna, int an, int zile) {
    calculation::ElibereazaStatele();
    tools::OptiuniDemo o;
    o.Luna = luna;
    o.An = an;
    o.ZileLucratoare = zile;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\", o);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(&s);
    data::CaleDate = "C:\\Scoala\\";
  }
  void Raspunsuri(const QByteArray& r) {
    raspunsuri_.reset();
    raspunsuri_ = std::make_unique<testsupport::ScopedEnv>("QUENDEL_ANSWERS", r);
    platform::ResetHeadlessAnswers();
  }
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  data::TLunaCurentaDB& Luna() { return calculation::DateLunaCurenta(); }

  int64_t Valoare(const char* var, int angajat) {
    calculation::TContext X;
    data::TAngajat* a = Stat().ListaAngajati().GetAngajat(angajat);
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    return Stat().CautaVariabila(var)->GetValoare(&X);
  }
  void Seteaza(const char* var, int angajat, int32_t v) {
    calculation::TContext X;
    data::TAngajat* a = Stat().ListaAngajati().GetAngajat(angajat);
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    calculation::TVariabila* V = Stat().CautaVariabila(var);
    V->VarModifica(static_cast<int32_t>(V->GetValoare(&X)), v, &X);
  }
  AnsiString Nume(int angajat) { return Stat().ListaAngajati().GetAngajat(angajat)->Inregistrare()->GetNume1(); }

  TGazdaCiclu Gazda(std::function<bool(TRaspunsuriLunaUrmatoare&)> v = {}) {
    TGazdaCiclu g;
    g.Vrajitor = v ? v : [](TRaspunsuriLunaUrmatoare& r) { return AlegeLunaUrmatoare(nullptr, r); };
    g.ActualizeazaAntet = [this](const QString&) { ++antete; };
    return g;
  }

  // Everything a failed operation must leave as it was: the data files,
  // the archive tables (absent ones too) and the statement in memory as its
  // save would write it.
  std::map<QString, QByteArray> Stare(bool CuFisiereleDeDate = true) {
    std::map<QString, QByteArray> s;
    for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin", "arhiva.db", "persoane.db",
                          "deduceri.db"}) {
      if (!CuFisiereleDeDate && QByteArray(f).endsWith(".bin")) continue;
      const QString cale = kDate + f;
      s[f] = platform::FileExists(cale) ? root.ReadFile(cale) : QByteArray("<lipsa>");
    }
    platform::ForceDirectories("C:\\Memorie");
    // The position indexes' validity is a cache that the export and the
    // rebuild set differently: compare memory as the rebuild leaves it.
    Stat().ActualizeazaColoanele(0, false);
    Stat().SalveazaFisierele("C:\\Memorie\\");
    for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"})
      s[QStringLiteral("memorie/") + f] = root.ReadFile(QStringLiteral("C:\\Memorie\\") + f);
    return s;
  }
  // The export and the save that every operation makes first, so that the
  // files already hold what memory holds.
  // The memory is then read back from them: reading a file and saving it
  // again need not give its bytes back (the seniority's reference month),
  // and a roll-back reads the saved files.
  void Pregateste() {
    shell::ExportaLunaCurenta(data::CaleDate);
    ASSERT_TRUE(shell::Autosalveaza("!"));
    Stat().IncarcaFisierele(data::CaleDate);
    Stat().ActualizeazaColoanele(0, false);
    shell::ExportaLunaCurenta(data::CaleDate);
    ASSERT_TRUE(shell::Autosalveaza("!"));
  }
  int RanduriArhiva(const QString& tabela, const std::string& luna, const std::string& an) {
    const platform::ParadoxTable t = platform::ParadoxTable::Read(kDate + tabela);
    int n = 0;
    for (size_t r = 0; r < t.Rows().size(); ++r)
      if (t.Value(r, "LUNA").AsText() == luna && t.Value(r, "ANUL").AsText() == an) ++n;
    return n;
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  int antete = 0;

 private:
  data::AnsiString vechi_;
  std::unique_ptr<testsupport::ScopedEnv> raspunsuri_;
};

// The clean-up of a medical leave gives its days, those paid from the salary
// fund included, to the days worked as asked, and cuts nothing on the way:
// the closing says nothing of a leave cut.
TEST_F(Ciclu, TheLeavesCleanUpGivesItsDaysToTheDaysWorkedSilently) {
  Incarca(12, 2009, 22);
  Seteaza("TimpLucrat", 0, 20);
  Seteaza("ConcediiMedicale", 0, 2);
  Seteaza("ZileCMFondSalarii", 0, 1);
  Seteaza("ConcediiOdihna", 0, 0);
  ASSERT_EQ(Valoare("TimpLucrat", 0) * 10000 + Valoare("ConcediiMedicale", 0) * 100 + Valoare("ZileCMFondSalarii", 0),
            200201);
  TRaspunsuriLunaUrmatoare r;
  r.Medicale.Intrari = {{Nume(0), true}};
  month::test::Stderr err;
  const std::vector<int> complete = AplicaCurateniile(Stat(), r, 22);
  EXPECT_TRUE(err.Linii().isEmpty()) << err.Linii().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Valoare("TimpLucrat", 0), 22);
  EXPECT_EQ(Valoare("ConcediiMedicale", 0), 0);
  EXPECT_EQ(Valoare("ZileCMFondSalarii", 0), 0);
  EXPECT_NE(std::find(complete.begin(), complete.end(), 0), complete.end());
}

// December 2009 to January 2010: the copies, the clean-ups of the 18/2/2
// employee, the month and its working days, the stand-in's rows, and all of
// it saved at once.
TEST_F(Ciclu, DecembrieInIanuarie) {
  Incarca(12, 2009, 22);
  Seteaza("TimpLucrat", 0, 18);
  Seteaza("ConcediiMedicale", 0, 2);
  Seteaza("ConcediiOdihna", 0, 2);
  ASSERT_EQ(Valoare("TimpLucrat", 0) * 10000 + Valoare("ConcediiMedicale", 0) * 100 + Valoare("ConcediiOdihna", 0),
            180202);
  // A second employee with 15 days and no leave is not a full-month one.
  Seteaza("TimpLucrat", 1, 15);
  Seteaza("ConcediiMedicale", 1, 0);
  Seteaza("ConcediiOdihna", 1, 0);
  const AnsiString nume0 = Nume(0);
  // A read-only archive table left by an earlier month.
  platform::CreateParadoxTable(kDate + "arhiva.db", selbrin::SchemaArhiva());
  QFile(root.Native(kDate + "arhiva.db")).setPermissions(QFileDevice::ReadOwner);
  TGazdaCiclu g = Gazda([&](TRaspunsuriLunaUrmatoare& r) {
    // The archive tables were made owner-writable for the library.
    EXPECT_TRUE(QFile(root.Native(kDate + "arhiva.db")).permissions() & QFileDevice::WriteOwner);
    // While the month changes neither the timer nor F12 saves.
    EXPECT_TRUE(shell::OperatieExclusivaInCurs());
    EXPECT_FALSE(shell::SalvarePeriodica(true));
    TRaspunsuriLunaUrmatoare implicit;
    EXPECT_TRUE(AlegeLunaUrmatoare(nullptr, implicit));
    EXPECT_EQ(implicit.Luna * 10000 + implicit.An, 12010);
    EXPECT_EQ(implicit.Zile, 20);  // 21 weekdays less New Year's day
    r.An = implicit.An;
    r.Luna = implicit.Luna;
    r.Zile = implicit.Zile;
    r.Medicale.Intrari = {{nume0, true}};
    return true;
  });
  month::test::Stderr err;
  ASSERT_TRUE(InchideLuna(g));
  // The user is told the month was closed, and which one is open now.
  EXPECT_EQ(err.Linii().last(), QStringLiteral("MSG|Quendel|Luna Decembrie 2009 a fost închisă. Luna curentă este "
                                               "Ianuarie 2010."));

  EXPECT_EQ(Luna().FLuna, 1);
  EXPECT_EQ(Luna().FAn, 2010);
  EXPECT_EQ(Luna().FZileLucratoare, 20);
  EXPECT_EQ(Valoare("TimpLucrat", 0), 18);
  EXPECT_EQ(Valoare("ConcediiMedicale", 0), 0);
  EXPECT_EQ(Valoare("ConcediiOdihna", 0), 2);
  EXPECT_EQ(Valoare("TimpLucrat", 1), 15);
  EXPECT_GT(antete, 0);

  // The three copies carry their file's name and decompress to the month closed.
  const QStringList copii = CaiCopii("C:\\Scoala\\", 12, 2009);
  EXPECT_TRUE(copii[0].endsWith("jmpdb\\12-10-A.Z"));
  const char* nume[3] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(platform::FileExists(copii[i])) << copii[i].toStdString();
    EXPECT_EQ(platform::GzipStoredName(copii[i]), nume[i]);
  }
  for (const QFileInfo& f : QDir(root.Native("C:\\Scoala\\jmpdb")).entryInfoList(QDir::Files))
    EXPECT_TRUE(f.fileName().endsWith(".Z")) << f.fileName().toStdString();  // no temporaries left

  // The stand-in archived December 2009: one row per employee.
  EXPECT_EQ(RanduriArhiva("ARHIVA.DB", "12", "2009"), Stat().ListaAngajati().NumarAngajati());

  // Saved at once: a statement read from the disk is in January 2010.
  calculation::TImageColection& disc = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  EXPECT_EQ(disc.DateLunaCurenta().FLuna, 1);
  EXPECT_EQ(disc.DateLunaCurenta().FZileLucratoare, 20);

  // The copies hold December as it was closed.
  RestaureazaCopiile("C:\\Scoala\\", 12, 2009);
  calculation::TImageColection& dec = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  EXPECT_EQ(dec.DateLunaCurenta().FLuna, 12);
  EXPECT_EQ(dec.DateLunaCurenta().FAn, 2009);
}

// July 2010 to August: the wizard offers to carry the automatic reduction
// of July on (the law cut every month to December) and lists the advances
// the new month would take again; the reduction moves to August, a cleared
// advance is gone and a kept one stays, all of it saved.
TEST_F(Ciclu, IulieInAugustDuceReducereaSiAvansurileAlese) {
  Incarca(7, 2010, 22);
  auto& c = *Stat().Configurare()->Inregistrare();
  c.SetLg319_auto_luna1(7);
  c.SetLg319_auto_anul1(2010);
  c.SetLg319_auto_procent1(250000);
  Seteaza("Avans", 0, 400);
  Seteaza("Avans", 1, 250);
  Seteaza("Avans", 2, 0);
  const AnsiString nume0 = Nume(0), nume1 = Nume(1);
  TGazdaCiclu g = Gazda([&](TRaspunsuriLunaUrmatoare& r) {
    if (!AlegeLunaUrmatoare(nullptr, r)) return false;
    EXPECT_TRUE(r.MutaReducerea);
    // Both advances listed, none cleared unless asked.
    EXPECT_FALSE(r.Avansuri.Bifat(nume0));
    EXPECT_FALSE(r.Avansuri.Bifat(nume1));
    int gasite = 0;
    for (auto& [nume, bifat] : r.Avansuri.Intrari) {
      if (nume == nume0 || nume == nume1) ++gasite;
      if (nume == nume1) bifat = true;
    }
    EXPECT_EQ(gasite, 2);
    return true;
  });
  ASSERT_TRUE(InchideLuna(g));
  EXPECT_EQ(Luna().FLuna, 8);
  EXPECT_EQ(Valoare("Avans", 0), 400);
  EXPECT_EQ(Valoare("Avans", 1), 0);
  calculation::TImageColection& disc = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  const auto& d = *disc.Configurare()->Inregistrare();
  EXPECT_EQ(d.GetLg319_auto_luna1() * 10000 + d.GetLg319_auto_anul1(), 82010);
  EXPECT_EQ(d.GetLg319_auto_procent1(), 250000);
}

// A bonus typed for one month ("Prime", 150 for the first employee) is shown
// by the wizard, walked by its buttons and keys as the user walks it, among
// the figures the new month takes again: cleared there (Space on its row),
// November neither holds nor pays it; left as it is, November pays it again.
// Either way the copy of October keeps it.
TEST_F(Ciclu, PrimaUneiLuniEsteAratataSiEliminataLaCerere) {
  for (const bool elimin : {true, false}) {
    SCOPED_TRACE(elimin ? "cleared" : "kept");
    Incarca(10, 2008, 23);
    const AnsiString nume0 = Nume(0);
    Luna().Prime->SetValoare(nume0, 150);
    ASSERT_EQ(Valoare("PRIME", 0), 150);
    bool vazut = false;
    TGazdaCiclu g = Gazda([&](TRaspunsuriLunaUrmatoare& r) {
      TStepNextMonth w;
      w.show();
      w.PageControl()->setCurrentWidget(w.Pagini[0]);
      w.ActualizeazaButoanele();
      while (w.PaginaActiva() != w.Pagini[11] && w.ButonInainte()->isVisible())
        QTest::mouseClick(w.ButonInainte(), Qt::LeftButton);
      EXPECT_EQ(w.PaginaActiva(), w.Pagini[11]);
      int rand = -1;
      for (int i = 0; i < w.CheckListBox6->count(); ++i)
        if (w.CheckListBox6->item(i)->text().startsWith(platform::FromAnsi(nume0)) &&
            w.CheckListBox6->item(i)->text().endsWith(QStringLiteral(": Prime 150 lei")))
          rand = i;
      EXPECT_GE(rand, 0);
      if (rand < 0) return false;
      vazut = true;
      EXPECT_EQ(w.CheckListBox6->item(rand)->checkState(), Qt::Unchecked);
      if (elimin) {
        w.CheckListBox6->setFocus();
        QTest::keyClick(w.CheckListBox6, Qt::Key_Home);
        for (int i = 0; i < rand; ++i) QTest::keyClick(w.CheckListBox6, Qt::Key_Down);
        QTest::keyClick(w.CheckListBox6, Qt::Key_Space);
        EXPECT_EQ(w.CheckListBox6->item(rand)->checkState(), Qt::Checked);
      }
      QTest::mouseClick(w.ButonInainte(), Qt::LeftButton);
      EXPECT_TRUE(w.ButonFinalizeaza()->isVisible());
      QTest::mouseClick(w.ButonFinalizeaza(), Qt::LeftButton);
      EXPECT_EQ(w.result(), foundation::kRezultatFinalizare);
      r = w.Raspunsuri();
      return true;
    });
    ASSERT_TRUE(InchideLuna(g));
    EXPECT_TRUE(vazut);
    EXPECT_EQ(Luna().FLuna, 11);
    const int32_t asteptat = elimin ? 0 : 150;
    EXPECT_EQ(Valoare("PRIME", 0), asteptat);
    // As saved: the statement read from the disk.
    calculation::TImageColection& disc = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    EXPECT_EQ(disc.DateLunaCurenta().FLuna, 11);
    EXPECT_EQ(disc.DateLunaCurenta().Prime->GetValoare(nume0), asteptat);
    // October's copy keeps what October paid.
    RestaureazaCopiile("C:\\Scoala\\", 10, 2008);
    calculation::TImageColection& oct = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    EXPECT_EQ(oct.DateLunaCurenta().FLuna, 10);
    EXPECT_EQ(oct.DateLunaCurenta().Prime->GetValoare(nume0), 150);
  }
}

// A yearly bonus ticked on its page is cleared from both lists, the one at
// other schools too for an employee not taxed here (whose column neither
// shows nor takes it): the new month does not find it.
TEST_F(Ciclu, PrimaAnualaBifataSeEliminaDinAmbeleListe) {
  Incarca(10, 2008, 23);
  Luna().PrimaAnuala = true;
  Luna().PrimaAnualaAlteScoli = true;
  data::TAngajat* a = Stat().ListaAngajati().GetAngajat(0);
  a->Inregistrare()->SetImpozitatAici1(false);
  const AnsiString nume0 = Nume(0);
  Luna().ListaSpeciala(3).SetValoare(nume0, 100);
  Luna().ListaSpeciala(4).SetValoare(nume0, 300);
  TRaspunsuriLunaUrmatoare r;
  r.Prime.Intrari.push_back({nume0, true});
  AplicaCurateniile(Stat(), r, 23);
  EXPECT_EQ(Luna().ListaSpeciala(3).GetValoare(nume0), 0);
  EXPECT_EQ(Luna().ListaSpeciala(4).GetValoare(nume0), 0);
}

// Step 13 resets only the employees found full-month: a namesake who
// worked fewer days keeps them.
TEST_F(Ciclu, ResetareaDoarPentruCeiCuLunaIntreaga) {
  Incarca(10, 2008, 23);
  data::TListaAngajati& l = Stat().ListaAngajati();
  ASSERT_GE(l.NumarAngajati(), 2);
  Seteaza("TimpLucrat", 0, 23);
  Seteaza("ConcediiMedicale", 0, 0);
  Seteaza("ConcediiOdihna", 0, 0);
  Seteaza("TimpLucrat", 1, 10);
  Seteaza("ConcediiMedicale", 1, 0);
  Seteaza("ConcediiOdihna", 1, 0);
  const std::vector<int> complete = AplicaCurateniile(Stat(), TRaspunsuriLunaUrmatoare{}, 23);
  ASSERT_FALSE(complete.empty());
  EXPECT_EQ(complete.front(), 0);
  EXPECT_EQ(std::count(complete.begin(), complete.end(), 1), 0);
  ReseteazaZileleLucrate(Stat(), complete, 20);
  EXPECT_EQ(Valoare("TimpLucrat", 0), 20);
  EXPECT_EQ(Valoare("TimpLucrat", 1), 10);
}

// Child-care days fill the month as the leaves do: an employee with 20 days
// worked and 2 of child care in a 22-day month worked it whole, and in a
// 21-day month the 2 days the list keeps leave 19 to work, never 22 days paid
// in 21. Unpaid child-care days count alike; an employee on child-care leave
// the whole month is counted by his medical leave alone.
TEST_F(Ciclu, ChildCareDaysFillTheMonthAndStayOutOfTheDaysWorked) {
  Incarca(9, 2010, 22);
  for (int i : {0, 1, 2}) {
    Seteaza("ConcediiMedicale", i, 0);
    Seteaza("ConcediiOdihna", i, 0);
  }
  Seteaza("TimpLucrat", 0, 20);
  Seteaza("ZileConcediuMaternitate", 0, 2);
  Seteaza("TimpLucrat", 1, 19);
  Seteaza("ZileIntrigireCopilFaraPlata", 1, 3);
  // Fewer days than the month with the child care: not a whole month.
  Seteaza("TimpLucrat", 2, 18);
  Seteaza("ZileConcediuMaternitate", 2, 2);
  const std::vector<int> complete = AplicaCurateniile(Stat(), TRaspunsuriLunaUrmatoare{}, 22);
  EXPECT_EQ(std::count(complete.begin(), complete.end(), 0), 1);
  EXPECT_EQ(std::count(complete.begin(), complete.end(), 1), 1);
  EXPECT_EQ(std::count(complete.begin(), complete.end(), 2), 0);
  ReseteazaZileleLucrate(Stat(), complete, 21);
  EXPECT_EQ(Valoare("TimpLucrat", 0), 19);
  EXPECT_EQ(Valoare("ZileConcediuMaternitate", 0), 2);
  EXPECT_EQ(Valoare("TimpLucrat", 1), 18);
  EXPECT_EQ(Valoare("TimpLucrat", 2), 18);
}

// The ticks of the wizard's lists: the first entry of a name decides,
// letter case aside.
TEST(ListaBifata, PrimaIntrareDecide) {
  TListaBifata l;
  l.Intrari = {{"Popescu Ion", false}, {"POPESCU ION", true}, {"Ionescu", true}};
  EXPECT_FALSE(l.Bifat("popescu ion"));
  EXPECT_TRUE(l.Bifat("IONESCU"));
  EXPECT_FALSE(l.Bifat("Altcineva"));
}

// The total check: the print's own "archkey.key" agrees (packed columns
// included); a shorter file, a changed total, "0012" against 12, and a line
// that is no number.
TEST_F(Ciclu, VerificareaTotalurilor) {
  Incarca(10, 2008, 23);
  Stat().ActualizeazaColoanele(0, false);
  // The demo has no column of packed pairs (data type 3): the yearly bonus
  // is shown and declared packed, with a value past 100000, so that
  // printing adds its two halves.
  Luna().PrimaAnuala = true;
  Luna().AfiseazaGrupa(1300);
  Stat().ActualizeazaColoanele(0, false);
  Seteaza("PrimaAnualaScoalaBaza", 0, 1234567);
  Stat().CautaVariabila("PrimaAnualaScoalaBaza")->TipVariabila = 3;
  const calculation::TStatEvaluat inainte = calculation::EvalueazaColoanele(Stat());
  int ki = -1;
  for (int j = 0; j < static_cast<int>(inainte.Coloane.size()); ++j)
    if (inainte.Tipuri[0][j] == 3 && inainte.Valori[0][j] == 1234567) ki = j;
  ASSERT_GE(ki, 0);
  TSelectieGrupe toate;
  toate.fill(true);
  TPregatireListare p;
  PregatesteListarea(Stat(), toate, false, p);
  const QByteArray key = TextArchkey(p.TotaluriGenerale);
  EXPECT_EQ(VerificaTotalurile(Stat(), key), "");
  // Whole values would not have matched what the print saved for it.
  int64_t intregi = 0;
  for (const auto& rand : inainte.Valori) intregi += rand[static_cast<size_t>(ki)];
  EXPECT_NE(intregi, p.TotaluriGenerale[static_cast<size_t>(ki)]);

  QList<QByteArray> linii = key.split('\n');
  linii.removeLast();
  EXPECT_EQ(VerificaTotalurile(Stat(), linii.mid(1).join('\n') + "\n"), "Numarul coloanelor este diferit");

  // The first column whose total is not 0: "0" + its text differs as text only.
  int k = 0;
  while (k < static_cast<int>(p.TotaluriGenerale.size()) && p.TotaluriGenerale[static_cast<size_t>(k)] == 0) ++k;
  ASSERT_LT(k, static_cast<int>(p.TotaluriGenerale.size()));
  QList<QByteArray> zero = linii;
  zero[k] = "0" + zero[k].trimmed() + "\r";
  const QString problema = VerificaTotalurile(Stat(), zero.join('\n') + "\n");
  EXPECT_TRUE(problema.startsWith(QStringLiteral("La coloana \"%1\" am gasit diferente!")
                                      .arg(platform::FromAnsi(Stat().Coloana(k).NumeColoana))))
      << problema.toStdString();

  QList<QByteArray> rau = linii;
  rau[k] = "12a\r";
  try {
    VerificaTotalurile(Stat(), rau.join('\n') + "\n");
    ADD_FAILURE() << "12a converted";
  } catch (const platform::EConvertError& e) {
    // Said in Romanian, naming the column and the text.
    EXPECT_EQ(e.Message(), QStringLiteral("Totalurile păstrate la listarea statului nu pot fi citite: la coloana „%1” "
                                          "(rândul %2 al totalurilor) se găseşte „12a”, care nu este un număr întreg.")
                               .arg(platform::FromAnsi(Stat().Coloana(k).NumeColoana))
                               .arg(k + 1));
  }

  // Many differences: the question holds at most 512 characters of them.
  QList<QByteArray> multe = linii;
  for (auto& l : multe) l = "999999\r";
  const QString lung = VerificaTotalurile(Stat(), multe.join('\n') + "\n");
  ASSERT_GT(lung.size(), 512);
  const QString m = MesajDiferente(lung);
  EXPECT_TRUE(m.contains(lung.left(512) + "\n\r\n\rIgnorati diferentele"));
  EXPECT_FALSE(m.contains(lung.left(513)));
}

// The question of differences as a MSG line; No ends the closing with the
// month unchanged and the copies made.
TEST_F(Ciclu, DiferenteleOpresc) {
  Incarca(10, 2008, 23);
  root.WriteFile("C:\\Scoala\\archkey.key", "1\r\n2\r\n");
  root.WriteFile("C:\\Scoala\\archkey.lun", "10.2008\r\n");
  Raspunsuri("2");
  month::test::Stderr err;
  TGazdaCiclu g = Gazda();
  EXPECT_FALSE(InchideLuna(g));
  EXPECT_EQ(Luna().FLuna, 10);
  const QStringList l = err.Linii();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_TRUE(l.last().startsWith(
      "MSG|Error|Eroare!\\n\\rAm descoperit urmatoarele probleme in momentul in care am comparat situatia din statul "
      "de plata la momentul ultimei listari cu situatia actuala in statul de plata\\n\\r\\n\\rNumarul coloanelor "
      "este diferit\\n\\r\\n\\rIgnorati diferentele si continuati arhivarea?"))
      << l.last().toStdString();
  EXPECT_TRUE(platform::FileExists(kDate + "jmpdb\\10-9-C.Z"));
  EXPECT_FALSE(platform::FileExists(kDate + "arhiva.db"));
}

// The totals belong to the month they were printed in: only a print of the
// month being closed is compared; a print of another month, or totals kept
// before their month was (no "archkey.lun"), leave the check out and the
// closing goes on to the wizard (which stops it here).
TEST_F(Ciclu, VerificareaDoarCuListareaLunii) {
  struct Caz {
    const char* luna;  // "archkey.lun", null: absent
    bool alarma;
  };
  const Caz cazuri[] = {
      {nullptr, false}, {"09.2008\r\n", false}, {"10.2007\r\n", false}, {"11.2008\r\n", false},
      {"10.2008\r\n", true},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.luna ? c.luna : "fara luna");
    Incarca(10, 2008, 23);
    // Totals that differ from the statement's in every column.
    root.WriteFile("C:\\Scoala\\archkey.key", "1\r\n2\r\n");
    if (c.luna)
      root.WriteFile("C:\\Scoala\\archkey.lun", c.luna);
    else
      platform::DeleteFile(kDate + "archkey.lun");
    Raspunsuri("2");
    int vrajitor = 0;
    month::test::Stderr err;
    TGazdaCiclu g = Gazda([&](TRaspunsuriLunaUrmatoare&) {
      ++vrajitor;
      return false;
    });
    EXPECT_FALSE(InchideLuna(g));
    EXPECT_EQ(Luna().FLuna, 10);
    bool alarma = false;
    for (const QString& l : err.Linii()) alarma = alarma || l.startsWith("MSG|Error|Eroare!");
    EXPECT_EQ(alarma, c.alarma);
    EXPECT_EQ(vrajitor, c.alarma ? 0 : 1);
  }
}

// The loader's messages, each ending the closing with nothing changed.
TEST_F(Ciclu, MesajeleBibliotecii) {
  Incarca(10, 2008, 23);
  struct Caz {
    const char* biblioteca;  // null: nothing installed
    QString mesaj;
  };
  const Caz cazuri[] = {
      {nullptr, "MSG|Quendel|Eroare la initializarea modulului utilitar C:\\Quendel\\DLL\\Selbrin.dll"},
      {QUENDEL_UTIL_FARAUTILINIT,
       "MSG|Quendel|C:\\Quendel\\DLL\\Selbrin.dll este un utilitar de initializare implementat gresit. Nu gasesc "
       "UtilInit"},
      {QUENDEL_UTIL_RASPUNDE1,
       "MSG|Quendel|Arhivarea a esuat. Nu pot trece la luna urmatoare pana nu sunt indeplinite toate conditiile "
       "pentru arhivare"},
  };
  for (const Caz& c : cazuri) {
    platform::DeleteFile(kCaleSelbrin);
    if (c.biblioteca) month::test::Instaleaza(c.biblioteca, kCaleSelbrin);
    Pregateste();
    const auto inainte = Stare();
    month::test::Stderr err;
    TGazdaCiclu g = Gazda();
    EXPECT_FALSE(InchideLuna(g));
    EXPECT_TRUE(err.Linii().contains(c.mesaj)) << err.Linii().join("\n").toStdString();
    EXPECT_EQ(Diferite(Stare(), inainte), "") << c.mesaj.toStdString();
  }
}

// A damaged archive table ends the closing before anything changes, with
// the table's own message naming it: a row count lowered no longer has
// half the table rewritten, a loop of its blocks no longer hangs, a huge
// count no longer ends in the archiving's failure.
TEST_F(Ciclu, OTabelaDeteriorataOpresteInchiderea) {
  Incarca(10, 2008, 23);
  platform::CreateParadoxTable(kDate + "arhiva.db", selbrin::SchemaArhiva());
  std::vector<std::vector<std::pair<std::string, platform::ParadoxValue>>> randuri;
  for (int i = 0; i < 300; ++i)
    randuri.push_back({{"CNPAngajat", platform::ParadoxValue::Text(std::to_string(1700101000000LL + i))},
                       {"Luna", platform::ParadoxValue::Text("9")},
                       {"Anul", platform::ParadoxValue::Text("2008")}});
  platform::AppendParadoxRows(kDate + "arhiva.db", randuri);
  const QByteArray bun = root.ReadFile(kDate + "arhiva.db");
  const int antet = static_cast<unsigned char>(bun[2]) | static_cast<unsigned char>(bun[3]) << 8;
  auto cu = [&](qsizetype la, uint32_t v, int octeti) {
    QByteArray b = bun;
    for (int i = 0; i < octeti; ++i) b[la + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  const QByteArray cazuri[] = {cu(0x06, 150, 4), cu(0x06, 0x7fffffff, 4), cu(antet, 1, 2)};
  for (const QByteArray& stricat : cazuri) {
    root.WriteFile(kDate + "arhiva.db", stricat);
    Pregateste();
    const auto inainte = Stare();
    month::test::Stderr err;
    TGazdaCiclu g = Gazda();
    EXPECT_FALSE(InchideLuna(g));
    const QStringList l = err.Linii();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.last().startsWith("MSG|Quendel|Tabela \"C:\\Scoala\\arhiva.db\" este deteriorată: "))
        << l.last().toStdString();
    EXPECT_EQ(Diferite(Stare(), inainte), "");
    EXPECT_EQ(Luna().FLuna, 10);
  }
}

// Fault injection: every failing point of the closing leaves the data
// files, the archive tables and the month in memory as they were.
TEST_F(Ciclu, InchidereaEsuataLasaTotCaInainte) {
  Incarca(10, 2008, 23);
  // A first closing makes the tables, so that the failing ones replace rows.
  {
    TGazdaCiclu g = Gazda();
    ASSERT_TRUE(InchideLuna(g));
  }
  ASSERT_EQ(Luna().FLuna, 11);
  auto verifica = [&](const std::string& caz, const std::function<void()>& pregateste,
                      const std::function<void()>& curata) {
    Pregateste();
    const auto inainte = Stare();
    pregateste();
    TGazdaCiclu g = Gazda();
    const bool ok = InchideLuna(g);
    curata();
    if (ok) return true;
    EXPECT_EQ(Luna().FLuna, 11) << caz;
    EXPECT_EQ(Diferite(Stare(), inainte), "") << caz;
    return false;
  };
  // Each write in turn failing outright or cut short, until a closing gets
  // through; the month is then stepped back for the next case.
  for (int mod = 0; mod < 2; ++mod) {
    int n = 1;
    for (;; ++n) {
      const bool ok = [&] {
        bool r = false;
        verifica(
            "scriere " + std::to_string(n) + (mod ? " scurta" : ""),
            [&] {
              platform::SetWriteFault([n, mod](int call, qint64 size) -> qint64 {
                if (call != n) return size;
                return mod && size > 0 ? size / 2 : -1;
              });
            },
            [] { platform::SetWriteFault({}); });
        r = Luna().FLuna == 12;
        return r;
      }();
      if (ok) break;
      ASSERT_LT(n, 400);
    }
    EXPECT_GT(n, 10);  // the copies, the tables and the final save were all hit
    // Back to November for the next round.
    Raspunsuri("1,3,2,2");
    TGazdaCiclu g = Gazda();
    ASSERT_TRUE(PasInapoi(g));
    ASSERT_EQ(Luna().FLuna, 11);
    platform::ResetHeadlessAnswers();
  }
  // The library failing after its first table, raising, a clean-up, the
  // move, the reset, the restore and the final save raising.
  {
    testsupport::ScopedEnv esec("QUENDEL_SELBRIN_ESUEAZA", "1");
    EXPECT_FALSE(verifica("biblioteca", [] {}, [] {}));
  }
  month::test::Instaleaza(QUENDEL_UTIL_ARUNCA, kCaleSelbrin);
  EXPECT_FALSE(verifica("biblioteca arunca", [] {}, [] {}));
  month::test::Instaleaza(QUENDEL_SELBRIN, kCaleSelbrin);
  for (const char* punct : {"curatenie", "mutare", "resetare", "salvare"}) {
    EXPECT_FALSE(verifica(
        punct,
        [punct] {
          SetSondaCiclu([punct](const char* p) {
            if (std::string(p) == punct) throw platform::Exception(QStringLiteral("esec la ") + punct);
          });
        },
        [] { SetSondaCiclu({}); }))
        << punct;
  }
}

// Stepping back from January 2008: only the 12/2007 rows go, "persoane.DB"
// stays; the working days of December 2007 are counted.
TEST_F(Ciclu, PasInapoiDinIanuarie2008) {
  Incarca(12, 2007, 21);
  {
    TGazdaCiclu g = Gazda();
    ASSERT_TRUE(InchideLuna(g));
  }
  ASSERT_EQ(Luna().FLuna * 10000 + Luna().FAn, 12008);
  // Rows of another month that must stay.
  platform::AppendParadoxRows(kDate + "ARHIVA.DB", {{{"CNPAngajat", platform::ParadoxValue::Text("1")},
                                                    {"Luna", platform::ParadoxValue::Text("11")},
                                                    {"Anul", platform::ParadoxValue::Text("2007")}}});
  const QByteArray persoane = root.ReadFile(kDate + "PERSOANE.DB");
  ASSERT_GT(RanduriArhiva("ARHIVA.DB", "12", "2007"), 0);

  // The questions as written, answered 1, 3, 2; then No to the restore.
  Raspunsuri("1,3,2,2");
  month::test::Stderr err;
  TGazdaCiclu g = Gazda();
  ASSERT_TRUE(PasInapoi(g));
  const QStringList l = err.Linii();
  EXPECT_TRUE(l.contains(
      "MSG|Quendel- Pas inapoi in timp|Aceasta comanda va face trecerea la luna precedenta\\nAtentie! Aceasta comanda "
      "distruge in mod definitiv si irecuperabil\\narhiva dumneavoastra pe luna precedenta\\n \\nSigur doriti sa "
      "continuati ?"))
      << l.join("\n").toStdString();
  EXPECT_TRUE(l.contains("MSG|Quendel- inapoi in timp|Datele arhivate pe luna precedenta nu vor putea fi recuperate "
                         "in nici un fel!\\nSigur doriti sa continuati?"));
  EXPECT_TRUE(l.contains("MSG|Quendel- inapoi in timp|Sigur doriti sa treceti in luna precedenta?\\nAceasta este "
                         "ultima sansa!\\n \\nTrec la luna anterioara?"));
  EXPECT_TRUE(l.contains("MSG|Confirm|Baza de date pentru luna Decembrie a fost in prealabil salvata\\n\\rDoriti sa "
                         "incarcati situatia lunii asa cum a fost salvata ?"));
  EXPECT_EQ(Luna().FLuna, 12);
  EXPECT_EQ(Luna().FAn, 2007);
  EXPECT_EQ(Luna().FZileLucratoare, 19);  // 21 weekdays less the 25th and 26th
  EXPECT_EQ(RanduriArhiva("ARHIVA.DB", "12", "2007"), 0);
  EXPECT_EQ(RanduriArhiva("ARHIVA.DB", "11", "2007"), 1);
  EXPECT_EQ(RanduriArhiva("deduceri.DB", "12", "2007"), 0);
  EXPECT_EQ(root.ReadFile(kDate + "PERSOANE.DB"), persoane);
  // The copies of January 2008 were made before the questions.
  EXPECT_TRUE(platform::FileExists(kDate + "jmpdb\\1-9-B.Z"));
}

// Any other answer ends the step back with only the save and the copies.
TEST_F(Ciclu, PasInapoiRefuzat) {
  Incarca(3, 2008, 21);
  for (const QByteArray r : {"2", "1,1", "1,2", "1,3,1", "1,3,3", "0"}) {
    Raspunsuri(r);
    Pregateste();
    // The save of step 1 stays: the data files are not compared.
    const auto inainte = Stare(false);
    TGazdaCiclu g = Gazda();
    EXPECT_FALSE(PasInapoi(g)) << r.toStdString();
    EXPECT_EQ(Diferite(Stare(false), inainte), "") << r.toStdString();
    EXPECT_EQ(Luna().FLuna, 3);
  }
}

// Stepping back with the restore: the data files of the month as it was
// closed, read and saved.
TEST_F(Ciclu, PasInapoiCuRestaurare) {
  Incarca(5, 2008, 21);
  Seteaza("TimpLucrat", 0, 7);
  {
    TGazdaCiclu g = Gazda();
    ASSERT_TRUE(InchideLuna(g));
  }
  Seteaza("TimpLucrat", 0, 3);
  Raspunsuri("1,3,2,1");
  TGazdaCiclu g = Gazda();
  ASSERT_TRUE(PasInapoi(g));
  EXPECT_EQ(Luna().FLuna, 5);
  EXPECT_EQ(Valoare("TimpLucrat", 0), 7);
  calculation::TImageColection& disc = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  EXPECT_EQ(disc.DateLunaCurenta().FLuna, 5);
}

// Fault injection of the step back: each write, a missing "deduceri.DB",
// the deletion, the move, the restore and the save.
TEST_F(Ciclu, PasulInapoiEsuatLasaTotCaInainte) {
  Incarca(5, 2008, 21);
  {
    TGazdaCiclu g = Gazda();
    ASSERT_TRUE(InchideLuna(g));
  }
  auto verifica = [&](const std::string& caz, const QByteArray& raspunsuri, const std::function<void()>& arm) {
    Raspunsuri(raspunsuri);
    Pregateste();
    // No export here: the save of step 1 writes memory as the rebuild left it.
    Stare();
    EXPECT_TRUE(shell::Autosalveaza("!"));
    const auto inainte = Stare();
    arm();
    TGazdaCiclu g = Gazda();
    const bool ok = PasInapoi(g);
    platform::SetWriteFault({});
    SetSondaCiclu({});
    if (ok) return true;
    EXPECT_EQ(Luna().FLuna, 6) << caz;
    EXPECT_EQ(Diferite(Stare(), inainte), "") << caz;
    return false;
  };
  for (const char* punct : {"stergere", "mutare", "restaurare", "salvare"}) {
    EXPECT_FALSE(verifica(punct, "1,3,2,1", [punct] {
      SetSondaCiclu([punct](const char* p) {
        if (std::string(p) == punct) throw platform::Exception(QStringLiteral("esec la ") + punct);
      });
    })) << punct;
  }
  const QByteArray deduceri = root.ReadFile(kDate + "deduceri.DB");
  platform::DeleteFile(kDate + "deduceri.DB");
  EXPECT_FALSE(verifica("fara deduceri", "1,3,2,1", [] {}));
  root.WriteFile(kDate + "deduceri.DB", deduceri);
  for (int n = 1;; ++n) {
    if (verifica("scriere " + std::to_string(n), "1,3,2,1", [n] {
          platform::SetWriteFault([n](int call, qint64 size) -> qint64 { return call == n ? -1 : size; });
        }))
      break;
    ASSERT_LT(n, 400);
  }
  EXPECT_EQ(Luna().FLuna, 5);
}

// Headless, from the window: a click on the month closes it (the wizard
// walks itself), "Timpul inapoi" answered 1, 3, 2 steps back and restores.
TEST_F(Ciclu, DinFereastraInchidereSiPasInapoi) {
  Incarca(10, 2008, 23);
  month::test::Stderr err;
  TLunaCurenta w;
  w.show();
  QTest::mouseClick(w.LunaLabel, Qt::LeftButton);
  EXPECT_EQ(Luna().FLuna, 11);
  EXPECT_EQ(w.LunaLabel->text(), "Noiembrie");
  EXPECT_EQ(w.ZileLabel->text(), "20");
  EXPECT_TRUE(err.Linii().contains("WIN|Luna urmatoare ..."));
  EXPECT_EQ(RanduriArhiva("ARHIVA.DB", "10", "2008"), Stat().ListaAngajati().NumarAngajati());
  Raspunsuri("1,3,2");
  QTest::mouseClick(w.TimpulInapoi, Qt::LeftButton);
  EXPECT_EQ(Luna().FLuna, 10);
  EXPECT_EQ(w.LunaLabel->text(), "Octombrie");
  EXPECT_EQ(RanduriArhiva("ARHIVA.DB", "10", "2008"), 0);
  const QImage img = w.grab().toImage();
  img.save(QDir::tempPath() + "/quendel-luna-curenta-dupa-pas-inapoi.png");
  w.close();
}

// A copy that cannot be made ends the closing, naming it; the copy made
// before it stays, no temporary is left and the month does not move.
TEST_F(Ciclu, CopiaEsuataOpresteInchiderea) {
  Incarca(10, 2008, 23);
  platform::ForceDirectories(kDate + "jmpdb\\10-9-B.Z\\ocupat");
  month::test::Stderr err;
  TGazdaCiclu g = Gazda();
  EXPECT_FALSE(InchideLuna(g));
  EXPECT_EQ(Luna().FLuna, 10);
  const QStringList l = err.Linii();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_TRUE(l.last().startsWith("MSG|Quendel|Nu pot face copia C:\\Scoala\\jmpdb\\10-9-B.Z: "))
      << l.last().toStdString();
  EXPECT_TRUE(platform::FileExists(kDate + "jmpdb\\10-9-A.Z"));
  EXPECT_FALSE(platform::FileExists(kDate + "jmpdb\\10-9-C.Z"));
  EXPECT_FALSE(platform::FileExists(kDate + "jmpdb\\10-9-B.Z.nou"));
  EXPECT_FALSE(platform::FileExists(kDate + "arhiva.db"));
}

}  // namespace
