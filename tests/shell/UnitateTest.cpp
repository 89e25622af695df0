#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <optional>

#include "calculation/SteaguriTemporare.h"
#include "data/Configurare.h"
#include "foundation/forms/WaitWin.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"
#include "printing/IdentitateUnitate.h"
#include "shell/BlocareUnitate.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Capturi.h"

namespace shell {
namespace {

using test::ShellFixture;

TEST(TInfoUnitate, StoredRecordGivesTheIdentityInItsOwnOrder) {
  struct Caz {
    AnsiString Titlu;
    AnsiString Sef;
  };
  const std::vector<Caz> cazuri = {{"", "Director"}, {"@Primar", "Primar"}, {"@", ""}, {"Primar", "Director"}};
  for (const Caz& c : cazuri) {
    std::vector<AnsiString> l = {"contabil", "r1",     c.Titlu, "nume",    "intocmit", "sef",
                                 "prefix",   "adresa", "r2",    "C:\\D\\", "zece"};
    const auto u = TInfoUnitate::DinLinii(l);
    const TInfoUnitate& i = *u;
    EXPECT_EQ(i[TInfoUnitate::TitluSef], c.Sef) << c.Titlu;
    EXPECT_EQ(i[TInfoUnitate::Titlu], "") << c.Titlu;
    const std::array<AnsiString, 12> asteptat = {"nume",   "adresa", "sef", "intocmit", "",    "C:\\D\\",
                                                 "prefix", "r1",     "r2",  "zece",     c.Sef, "contabil"};
    EXPECT_EQ(i.Texte, asteptat);
  }
  EXPECT_THROW(TInfoUnitate::DinLinii(std::vector<AnsiString>(10)), platform::EStringListError);
}

using SchimbareUnitate = ShellFixture;

// At a test's end: every lock of this program released, locking off again
// and the lock's test seams (watch observer, clock, machine-local file
// locks) back to their defaults.
struct BlocareDeProba {
  ~BlocareDeProba() {
    ElibereazaUnitatile();
    ActiveazaBlocarea(false);
    platform::FolderLock::SetWatchObserver({});
    platform::FolderLock::SetClockForTests({}, {});
    platform::FolderLock::SetMachineLocalFileLocksForTests(false);
  }
};

TEST_F(SchimbareUnitate, SavesThenLoadsTheOtherInstitutionAndRelabels) {
  calculation::TImageColection& a = Porneste(0);
  EXPECT_EQ(EtichetaUnitatii(), "Scoala A (Octombrie 2008)");
  Sterge(kA, "luna curenta.bin");
  int schimbari = 0;
  EXPECT_TRUE(SchimbaUnitatea(1, [&] {
    ++schimbari;
    EXPECT_TRUE(SchimbareInCurs);
  }));
  EXPECT_TRUE(Exista(kA, "luna curenta.bin"));  // saved before the switch
  ASSERT_EQ(Anunturi.size(), 1);
  EXPECT_TRUE(Anunturi[0].startsWith("Autosalvat in ")) << Anunturi[0].toStdString();
  EXPECT_EQ(schimbari, 1);
  EXPECT_FALSE(SchimbareInCurs);
  EXPECT_EQ(IndexUnitateCurenta, 1);
  EXPECT_EQ(CaleDate, kB);
  EXPECT_NE(calculation::StatCurent(), &a);
  EXPECT_EQ(calculation::StatCurent()->CaleDate(), kB);
  EXPECT_EQ(DenumireUnitate, "Liceul B");
  EXPECT_EQ(TitluConducator, "Directoare");
  EXPECT_EQ(ContabilUnitate, "Contabil Liceul B");
  EXPECT_EQ(EtichetaUnitatii(), "Liceul B (Octombrie 2008)");

  // Back: the loaded statement of A is reused, with its edits.
  const int incarcate = calculation::NumarStateIncarcate();
  EXPECT_TRUE(SchimbaUnitatea(0));
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_EQ(calculation::NumarStateIncarcate(), incarcate);
  EXPECT_EQ(TitluConducator, "Director");
  EXPECT_TRUE(Mesaje.isEmpty()) << Mesaje.join('|').toStdString();
}

TEST_F(SchimbareUnitate, PrintedDocumentsSeeTheIdentityOfTheStartUpAndOfEverySwitch) {
  // Every text its own, so that no two can be mixed up unseen.
  for (int k = 0; k < 2; ++k) {
    ListaUnitati().Items(k)[TInfoUnitate::Adresa] = "Adresa " + ListaUnitati().Items(k)[TInfoUnitate::Denumire];
    ListaUnitati().Items(k)[TInfoUnitate::Intocmit] = "Intocmit " + ListaUnitati().Items(k)[TInfoUnitate::Denumire];
  }
  InregistreazaIdentitatea();
  Porneste(0);
  struct Asteptat {
    AnsiString Denumire, Adresa, Director, Intocmit, Contabil, Titlu;
  };
  const auto verifica = [](const Asteptat& a) {
    const printing::TIdentitateUnitate u = printing::IdentitateUnitate();
    EXPECT_EQ(u.DenumireUnitate, a.Denumire);
    EXPECT_EQ(u.AdresaUnitate, a.Adresa);
    EXPECT_EQ(u.DirectorUnitate, a.Director);
    EXPECT_EQ(u.IntocmitDe, a.Intocmit);
    EXPECT_EQ(u.ContabilUnitate, a.Contabil);
    EXPECT_EQ(u.TitluConducator, a.Titlu);
  };
  const auto dinUnitate = [](int k) {
    const TInfoUnitate& i = ListaUnitati().Items(k);
    return Asteptat{i[TInfoUnitate::Denumire], i[TInfoUnitate::Adresa],   i[TInfoUnitate::Director],
                    i[TInfoUnitate::Intocmit], i[TInfoUnitate::Contabil], i[TInfoUnitate::TitluSef]};
  };
  const Asteptat a = dinUnitate(0);
  const Asteptat b = dinUnitate(1);
  ASSERT_NE(a.Denumire, b.Denumire);
  ASSERT_NE(a.Titlu, b.Titlu);
  verifica(a);
  ASSERT_TRUE(SchimbaUnitatea(1));
  verifica(b);
  // A switch that fails puts the texts back, and the documents follow.
  EXPECT_FALSE(SchimbaUnitatea(3));
  verifica(b);
  ASSERT_TRUE(SchimbaUnitatea(0));
  verifica(a);
  printing::InregistreazaIdentitateUnitate(nullptr);
  EXPECT_EQ(printing::IdentitateUnitate().DenumireUnitate, "");
}

// A switch to an institution whose lock file names another machine, on a
// share whose file locks stay on each machine, watches whether that file is
// still refreshed (up to 75 seconds). While it watches, the program's wait
// window says so, during every wait of the watch; headless, one notice line
// says it. The window is gone once the watch ends, whatever it found: a
// live holder keeps the institution (the switch is refused, naming it), a
// stopped one loses it to the switch.
TEST_F(SchimbareUnitate, WatchingAnotherMachinesLockShowsTheWaitWindow) {
  testsupport::ScopedEnv masina("QUENDEL_MACHINE", "masinaA");
  platform::FolderLock::SetMachineLocalFileLocksForTests(true);
  ActiveazaBlocarea();
  InstaleazaAsteptareaBlocarii();
  const BlocareDeProba inapoi;
  const QString fisier = QString(kB) + "quendel.lock";
  const QString inceput = QStringLiteral(
      "Fişierul de blocare \"C:\\Quendel\\B\\quendel.lock\" al unităţii din folderul C:\\Quendel\\B\\ numeşte "
      "alt calculator: programul zev pe calculatorul \"masinaB\", utilizatorul \"ana\", procesul 4242");
  struct Caz {
    const char* Ce;
    bool FaraEcran;
    bool Reinnoit;  // the holder still refreshes its file
  };
  for (const Caz& c : {Caz{"window, a live holder", false, true}, Caz{"window, a stopped holder", false, false},
                       Caz{"headless, a live holder", true, true}, Caz{"headless, a stopped holder", true, false}}) {
    SCOPED_TRACE(c.Ce);
    ElibereazaUnitatile();
    calculation::ElibereazaStatele();
    Porneste(0);
    Mesaje.clear();
    std::optional<testsupport::ScopedEnv> faraEcran;
    if (c.FaraEcran) faraEcran.emplace("QUENDEL_HEADLESS", "1");
    int contor = 7;
    auto text = [&]() -> QByteArray {
      return "calculator=masinaB\nutilizator=ana\nprogram=zev\nproces=4242\nde la=2026-12-13 08:00:00\n"
             "reinnoit=2026-12-13T08:00:00Z\ncontor=" +
             QByteArray::number(contor) + "\n";
    };
    root.WriteFile(fisier, text());
    qint64 acum = 1000000;
    int asteptari = 0, vazuta = 0;
    QString explicatie;
    platform::FolderLock::SetClockForTests([&] { return acum; },
                                           [&](int ms) {
                                             acum += ms;
                                             ++asteptari;
                                             foundation::TWaitWin& w = foundation::WaitWin();
                                             if (w.isVisible()) {
                                               if (vazuta++ == 0) {
                                                 explicatie = w.Explicatie()->text();
                                                 testsupport::SalveazaCaptura(w.grab(),
                                                                              QStringLiteral("shell-wait-lock"));
                                               }
                                             }
                                             if (!c.Reinnoit) return;
                                             ++contor;
                                             QFile f(root.Native(fisier));
                                             // The same file, rewritten, as the holder's refresh does.
                                             ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
                                             f.write(text());
                                           });
    testing::internal::CaptureStderr();
    const bool schimbat = SchimbaUnitatea(1);
    const QString iesire = QString::fromStdString(testing::internal::GetCapturedStderr());
    const QStringList notite = iesire.split('\n').filter(QRegularExpression("^NOTICE\\|Fişierul de blocare"));

    EXPECT_EQ(schimbat, !c.Reinnoit);
    EXPECT_GT(asteptari, 0);
    EXPECT_FALSE(foundation::WaitWin().isVisible());
    if (c.FaraEcran) {
      EXPECT_EQ(vazuta, 0);
      ASSERT_EQ(notite.size(), 1) << iesire.toStdString();
      EXPECT_TRUE(notite[0].startsWith("NOTICE|" + inceput)) << notite[0].toStdString();
      EXPECT_TRUE(notite[0].contains("Programul urmăreşte dacă acel fişier mai este reînnoit"))
          << notite[0].toStdString();
    } else {
      EXPECT_EQ(vazuta, asteptari);
      EXPECT_TRUE(explicatie.startsWith(inceput)) << explicatie.toStdString();
      EXPECT_TRUE(explicatie.contains("75 de secunde")) << explicatie.toStdString();
      EXPECT_TRUE(notite.isEmpty()) << iesire.toStdString();
    }
    if (c.Reinnoit) {
      // Refused, naming the holder; the institution stays the one it was.
      const QString refuz = c.FaraEcran ? iesire : Mesaje.join('\n');
      EXPECT_TRUE(refuz.contains("este deschisă de programul zev pe calculatorul \"masinaB\"")) << refuz.toStdString();
      EXPECT_EQ(CaleDate, kA);
      EXPECT_TRUE(root.ReadFile(fisier).contains("calculator=masinaB"));
    } else {
      EXPECT_EQ(CaleDate, kB);
      EXPECT_TRUE(root.ReadFile(fisier).contains("calculator=masinaA"));
    }
  }
}

// A switch to an institution that another machine holds while a save of
// that machine's stands beside its files (its marker, salar.bin already the
// new one), on a share whose file locks stay on each machine: the lock file
// is watched once and the switch refused once, naming the holder; nothing
// beside the marker is touched, and the current institution stays open with
// its lock. A holder that has stopped loses the institution after that one
// watch, and the save it left is finished under the lock taken.
TEST_F(SchimbareUnitate, AnotherMachinesLockIsWatchedOnceThoughASavesMarkerStands) {
  testsupport::ScopedEnv masina("QUENDEL_MACHINE", "masinaA");
  platform::FolderLock::SetMachineLocalFileLocksForTests(true);
  ActiveazaBlocarea();
  int inceputuri = 0, sfarsituri = 0;
  platform::FolderLock::SetWatchObserver({[&](const QString&) { ++inceputuri; }, {}, [&] { ++sfarsituri; }});
  const BlocareDeProba inapoi;
  test::SalvareIntrerupta salvarea(root, kB);
  const QStringList& nume = test::SalvareIntrerupta::Nume;
  auto& vechi = salvarea.Vechi;
  auto& nou = salvarea.Nou;
  ASSERT_NE(vechi["salar.bin"], nou["salar.bin"]);
  const QString salvare = QStringLiteral("~masinaB~4242");
  const QString fisier = QString(kB) + "quendel.lock";
  auto fisiere = [&] { return QDir(root.Native(kB)).entryList(QDir::Files | QDir::Hidden, QDir::Name); };

  for (const bool reinnoit : {true, false}) {
    SCOPED_TRACE(reinnoit ? "a live holder" : "a stopped holder");
    ElibereazaUnitatile();
    calculation::ElibereazaStatele();
    Porneste(0);
    ASSERT_TRUE(BlocheazaUnitatea(kA));
    // The holder's save, killed after its first rename.
    salvarea.Lasa(salvare);
    if (HasFatalFailure()) return;
    int contor = 7;
    auto lacat = [&]() -> QByteArray {
      return "calculator=masinaB\nutilizator=ana\nprogram=zev\nproces=4242\nde la=2026-12-13 08:00:00\n"
             "reinnoit=2026-12-13T08:00:00Z\ncontor=" +
             QByteArray::number(contor) + "\n";
    };
    root.WriteFile(fisier, lacat());
    const QStringList lasate = fisiere();
    qint64 acum = 1000000;
    // The holder refreshes its file every 40 waits of the watch: slower than
    // the watch looks, so that a second watch would have to wait again.
    int asteptari = 0;
    platform::FolderLock::SetClockForTests([&] { return acum; },
                                           [&](int ms) {
                                             acum += ms;
                                             if (!reinnoit || ++asteptari % 40 != 0) return;
                                             ++contor;
                                             QFile f(root.Native(fisier));
                                             ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
                                             f.write(lacat());
                                           });
    Mesaje.clear();
    inceputuri = sfarsituri = 0;

    const bool schimbat = SchimbaUnitatea(1);
    EXPECT_EQ(inceputuri, 1);
    EXPECT_EQ(sfarsituri, 1);
    if (reinnoit) {
      EXPECT_FALSE(schimbat);
      ASSERT_EQ(Mesaje.size(), 1) << Mesaje.join('\n').toStdString();
      EXPECT_TRUE(Mesaje[0].contains("este deschisă de programul zev pe calculatorul \"masinaB\""))
          << Mesaje[0].toStdString();
      EXPECT_EQ(fisiere(), lasate);
      EXPECT_EQ(root.ReadFile(QString(kB) + "salar.bin"), nou["salar.bin"]);
      EXPECT_EQ(root.ReadFile(QString(kB) + "lista angajati.bin"), vechi["lista angajati.bin"]);
      EXPECT_TRUE(root.ReadFile(fisier).contains("calculator=masinaB"));
      EXPECT_EQ(CaleDate, kA);
      EXPECT_EQ(calculation::StatCurent()->CaleDate(), kA);
      EXPECT_TRUE(platform::FolderLock::HeldHere(root.Native(kA)));
      EXPECT_TRUE(root.ReadFile(QString(kA) + "quendel.lock").contains("calculator=masinaA"));
    } else {
      EXPECT_TRUE(schimbat);
      EXPECT_TRUE(Mesaje.isEmpty()) << Mesaje.join('\n').toStdString();
      for (const QString& n : nume) EXPECT_EQ(root.ReadFile(QString(kB) + n), nou[n]) << n.toStdString();
      EXPECT_EQ(fisiere(), (QStringList{"lista angajati.bin", "luna curenta.bin", "quendel.lock", "salar.bin"}));
      EXPECT_TRUE(root.ReadFile(fisier).contains("calculator=masinaA"));
      EXPECT_EQ(CaleDate, kB);
    }
  }
}

// A switch whose institution does not open leaves no lock file in its
// folder, and the current institution open with its lock: files missing
// beside a marker that no save can finish, or a salary file that does not
// load.
TEST_F(SchimbareUnitate, ASwitchThatDoesNotOpenLeavesNoLockInTheFolder) {
  testsupport::ScopedEnv masina("QUENDEL_MACHINE", "masinaA");
  ActiveazaBlocarea();
  const BlocareDeProba inapoi;
  struct Caz {
    const char* Ce;
    std::function<void()> Strica;
    const char* Spus;  // in the message
  };
  const Caz cazuri[] = {
      {"a missing file beside a marker",
       [&] {
         Sterge(kB, "luna curenta.bin");
         root.WriteFile(QString(kB) + "salar.bin.~masinaA~1.commit", "nimic de terminat\n");
       },
       "lipseste luna curenta.bin"},
      {"a salary file that does not load", [&] { root.WriteFile(QString(kB) + "salar.bin", "xyz"); }, ""},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    ElibereazaUnitatile();
    calculation::ElibereazaStatele();
    QDir(root.Native(kB)).removeRecursively();
    tools::ScrieInstitutiaDemo(kB);
    c.Strica();
    Porneste(0);
    ASSERT_TRUE(BlocheazaUnitatea(kA));
    Mesaje.clear();
    EXPECT_FALSE(SchimbaUnitatea(1));
    ASSERT_EQ(Mesaje.size(), 1);
    EXPECT_TRUE(Mesaje[0].contains(QString::fromUtf8(c.Spus))) << Mesaje[0].toStdString();
    EXPECT_FALSE(Exista(kB, "quendel.lock"));
    EXPECT_EQ(CaleDate, kA);
    EXPECT_TRUE(platform::FolderLock::HeldHere(root.Native(kA)));
    EXPECT_TRUE(Exista(kA, "quendel.lock"));
  }
}

TEST_F(SchimbareUnitate, SameFolderOnlySaves) {
  calculation::TImageColection& a = Porneste(0);
  int schimbari = 0;
  EXPECT_FALSE(SchimbaUnitatea(2, [&] { ++schimbari; }));
  EXPECT_EQ(Anunturi.size(), 1);
  EXPECT_EQ(schimbari, 0);
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_EQ(IndexUnitateCurenta, 0);
  EXPECT_EQ(DenumireUnitate, "Scoala A");
}

TEST_F(SchimbareUnitate, AFailedLoadPutsEverythingBackSoSavingStillWorks) {
  calculation::TImageColection& a = Porneste(0);
  EXPECT_FALSE(SchimbaUnitatea(3));
  ASSERT_EQ(Mesaje.size(), 1);
  EXPECT_EQ(CaleDate, kA);
  EXPECT_EQ(DenumireUnitate, "Scoala A");
  EXPECT_EQ(IndexUnitateCurenta, 0);
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_FALSE(SchimbareInCurs);
  // Left on the new folder, every save would refuse with "Nu corespunde locatia in care salvez!".
  Mesaje.clear();
  EXPECT_TRUE(SalveazaCeleTreiFisiere());
  EXPECT_TRUE(Mesaje.isEmpty()) << Mesaje.join('|').toStdString();
}

TEST_F(SchimbareUnitate, AFailedSaveStopsTheSwitchBeforeAnythingChanges) {
  calculation::TImageColection& a = Porneste(0);
  CaleDate = kB;  // no longer the current statement's folder
  EXPECT_FALSE(SchimbaUnitatea(1));
  ASSERT_EQ(Mesaje.size(), 1);
  // The refusal, and that the switch which asked for the save stopped.
  EXPECT_TRUE(Mesaje[0].contains("Nu corespunde locatia in care salvez!")) << Mesaje[0].toStdString();
  EXPECT_TRUE(Mesaje[0].contains(QStringLiteral("Comanda a fost oprită"))) << Mesaje[0].toStdString();
  EXPECT_EQ(calculation::StatCurent(), &a);
  EXPECT_EQ(IndexUnitateCurenta, 0);
  EXPECT_TRUE(Anunturi.isEmpty());
}

TEST_F(SchimbareUnitate, TimerAndF12SkipWithoutANoticeDuringASwitchOrAnExclusiveOperation) {
  Porneste(0);
  bool salvatInTimpulSchimbarii = true;
  SchimbaUnitatea(1, [&] { salvatInTimpulSchimbarii = SalvarePeriodica(false) || SalvarePeriodica(true); });
  EXPECT_FALSE(salvatInTimpulSchimbarii);
  EXPECT_EQ(Anunturi.size(), 1);  // only the switch's own save
  EXPECT_TRUE(Mesaje.isEmpty());
  {
    TOperatieExclusiva inchidereLuna;
    EXPECT_FALSE(SalvarePeriodica(false));
    EXPECT_FALSE(SalvarePeriodica(true));
  }
  EXPECT_EQ(Anunturi.size(), 1);
  EXPECT_TRUE(SalvarePeriodica(true));
  ASSERT_EQ(Anunturi.size(), 2);
  EXPECT_TRUE(Anunturi[1].startsWith("Salvat MANUAL in ")) << Anunturi[1].toStdString();
}

}  // namespace
}  // namespace shell
