// The program killed (SIGKILL) at random moments of its saves and of month
// closing, then started again: the start finds the three data files whole,
// all old or all new, and leaves no temporary behind; a closing cut short
// after the archive was touched is told at the start.
//
// Each round runs a child process of this program that arms a timer killing
// itself at a random moment of its work. QUENDEL_KILLS sets the number of
// rounds of each test (by default 100 of the saves and 80 of the closing,
// about two minutes together on two idle cores); QUENDEL_KILL_ANGAJATI the
// size of the institution that the saves write (2,000 employees by default).
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <random>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "month/InchidereLuna.h"
#include "month/StepNextMonth.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "shell/Autosalvare.h"
#include "shell/ExportLunar.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace oprire_fortata_test {

using namespace month;

namespace {

const AnsiString kDate = "C:\\Scoala\\";
const std::array<const char*, 3> kFisiere = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
using Set = std::array<QByteArray, 3>;
// Every file below the data folder, by path relative to it.
using Folder = std::map<QString, QByteArray>;

int Numar(const char* variabila, int implicit) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue(variabila, &ok);
  return ok && n > 0 ? n : implicit;
}

// Kills this process (SIGKILL, nothing cleaned up) once the microseconds
// have passed, wherever it then is.
void OmoaraDupa(long microsecunde) {
  struct sigaction sa {};
  sa.sa_handler = [](int) { ::kill(::getpid(), SIGKILL); };
  ::sigaction(SIGALRM, &sa, nullptr);
  itimerval t{};
  microsecunde = std::max(microsecunde, 1L);
  t.it_value.tv_sec = microsecunde / 1000000;
  t.it_value.tv_usec = microsecunde % 1000000;
  ::setitimer(ITIMER_REAL, &t, nullptr);
}

QString Nativ(const testsupport::TempRoot& root) { return root.Native(platform::FromAnsi(kDate)); }

Set CitesteSetul(const testsupport::TempRoot& root) {
  Set s;
  for (size_t i = 0; i < kFisiere.size(); ++i) s[i] = root.ReadFile(platform::FromAnsi(kDate) + kFisiere[i]);
  return s;
}

Folder CitesteFolderul(const testsupport::TempRoot& root) {
  Folder f;
  const QDir d(Nativ(root));
  QDirIterator it(d.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString cale = it.next();
    QFile in(cale);
    in.open(QIODevice::ReadOnly);
    f[d.relativeFilePath(cale)] = in.readAll();
  }
  return f;
}

void ScrieFolderul(const testsupport::TempRoot& root, const Folder& f) {
  QDir(Nativ(root)).removeRecursively();
  for (const auto& [nume, bytes] : f) {
    const QString cale = Nativ(root) + QLatin1Char('/') + nume;
    QDir().mkpath(QFileInfo(cale).absolutePath());
    QFile out(cale);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
}

// A save's first temporary in a folder, told by the system as each name is
// made there: a save that comes and goes between two listings of the folder
// (to a file system in memory it takes well under a millisecond) is seen
// all the same. Watches from its making on.
class TTemporareFacute {
 public:
  TTemporareFacute(const QString& folder, const QStringList& tipare)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), tipare_(tipare) {
    if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~TTemporareFacute() {
    if (fd_ >= 0) ::close(fd_);
  }
  TTemporareFacute(const TTemporareFacute&) = delete;
  TTemporareFacute& operator=(const TTemporareFacute&) = delete;
  bool Urmareste() const { return fd_ >= 0; }
  // Whether a temporary was made since the last question.
  bool Facuta() {
    alignas(inotify_event) char buf[16384];
    bool facuta = false;
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (const char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len && QDir::match(tipare_, QFile::decodeName(e->name))) facuta = true;
        p += sizeof(inotify_event) + e->len;
      }
    return facuta;
  }

 private:
  int fd_;
  QStringList tipare_;
};

// The names below the data folder that none of the given states holds.
QStringList Straine(const testsupport::TempRoot& root, const std::vector<const Folder*>& stari) {
  QStringList straine;
  for (const auto& [nume, bytes] : CitesteFolderul(root)) {
    bool cunoscut = false;
    for (const Folder* s : stari) cunoscut = cunoscut || s->count(nume);
    if (!cunoscut) straine << nume;
  }
  return straine;
}

// The statement of the data folder made current, as the start leaves it.
calculation::TImageColection& Porneste() {
  calculation::ElibereazaStatele();
  calculation::TImageColection& s = calculation::CreeazaStatDePlata(kDate);
  calculation::SetStatCurent(&s);
  data::CaleDate = kDate;
  return s;
}

// The two states that the saving child alternates, one change in each file.
void Aplica(calculation::TImageColection& s, int stare, const AnsiString& numeInitial) {
  // Above the demo's 23 working days, which its days-worked list holds: the
  // month read back keeps every list as it was saved.
  s.DateLunaCurenta().FZileLucratoare = 24 + stare;
  s.Configurare()->Inregistrare()->SetAutosalvare1(stare == 1);
  s.ListaAngajati().GetAngajat(0)->Inregistrare()->SetNume1(stare == 1 ? numeInitial + "X" : numeInitial);
}

// What the rounds found.
struct Bilant {
  int runde = 0, neomorate = 0, trunchiate = 0, amestecate = 0, ramasite = 0, nedetectate = 0;
  std::map<char, int> seturi;
  QStringList exemple;
  void Exemplu(const QString& e) {
    if (exemple.size() < 5) exemple << e;
  }
  std::string Text() const {
    std::string t = "rounds " + std::to_string(runde) + ", not killed " + std::to_string(neomorate) +
                    ", truncated or unreadable " + std::to_string(trunchiate) + ", mixed " +
                    std::to_string(amestecate) + ", rounds with temporaries left " + std::to_string(ramasite) +
                    ", interrupted closings not told " + std::to_string(nedetectate) + "; sets:";
    for (const auto& [c, n] : seturi) t += std::string(" ") + c + "=" + std::to_string(n);
    return t + "\n" + exemple.join('\n').toStdString();
  }
};

// Which set the files are: 'a' or 'b' (a file the same in both counts for
// either), '?' for a mixture, 't' for a file that is neither of its two
// versions (cut short or damaged).
char CareSet(const Set& gasit, const Set& a, const Set& b) {
  bool poateA = true, poateB = true;
  for (size_t i = 0; i < kFisiere.size(); ++i) {
    const bool eA = gasit[i] == a[i], eB = gasit[i] == b[i];
    if (!eA && !eB) return 't';
    poateA = poateA && eA;
    poateB = poateB && eB;
  }
  return poateA ? 'a' : poateB ? 'b' : '?';
}

// The same for three sets ('a', 'c' or 'b'): a file that is none of its
// three versions is 't', files of different sets together '?'.
char CareSetDinTrei(const Set& gasit, const Set& a, const Set& c, const Set& b) {
  for (size_t i = 0; i < kFisiere.size(); ++i)
    if (gasit[i] != a[i] && gasit[i] != c[i] && gasit[i] != b[i]) return 't';
  return gasit == a ? 'a' : gasit == c ? 'c' : gasit == b ? 'b' : '?';
}

class OprireFortata : public ::testing::Test {
 protected:
  void SetUp() override { calculation::ElibereazaStatele(); }
  void TearDown() override {
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
  }
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  std::mt19937 aleator{std::random_device{}()};
};


// The child of the saves' rounds: loads the institution, alternates the two
// states through the timer's, F12's, the command's and the shut-down's save,
// and dies at the moment the parent drew (a fraction of three saves).
TEST(OprireFortataCopil, SalveazaInBucla) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  calculation::TImageColection& s = Porneste();
  const AnsiString nume = QByteArray::fromHex(qgetenv("QUENDEL_KILL_NUME")).toStdString();
  QElapsedTimer t;
  t.start();
  Aplica(s, 1, nume);
  ASSERT_TRUE(shell::SalveazaCeleTreiFisiere());
  const double fractie = qgetenv("QUENDEL_KILL_FRACTIE").toDouble();
  OmoaraDupa(static_cast<long>(fractie * 3 * static_cast<double>(t.nsecsElapsed()) / 1000));
  for (int k = 0; k < 100000; ++k) {
    Aplica(s, k % 2, nume);
    switch (k % 4) {
      case 0:
        ASSERT_TRUE(shell::SalvarePeriodica(false));
        break;
      case 1:
        ASSERT_TRUE(shell::SalvarePeriodica(true));
        break;
      case 2:
        ASSERT_TRUE(shell::Autosalveaza("!"));
        break;
      default:
        ASSERT_TRUE(shell::SalveazaLaIesire());
        break;
    }
  }
}

// zev's own saves (autosave timer, F12, the save before a command, the
// shut-down) of a 2,000-employee institution killed at random moments.
TEST_F(OprireFortata, ASaveKilledAtAnyMomentLeavesTheOldSetOrTheNewOne) {
  tools::OptiuniDemo o;
  o.NumarAngajati = Numar("QUENDEL_KILL_ANGAJATI", 2000);
  tools::ScrieInstitutiaDemo(kDate, o);
  // A loaded file saved again need not give its bytes back: the two sets
  // are those a loaded statement writes.
  Set a, b;
  AnsiString nume;
  {
    calculation::TImageColection& s = Porneste();
    ASSERT_TRUE(shell::SalveazaCeleTreiFisiere());
    calculation::TImageColection& r = Porneste();
    nume = r.ListaAngajati().GetAngajat(0)->Inregistrare()->GetNume1();
    Aplica(r, 1, nume);
    ASSERT_TRUE(shell::SalveazaCeleTreiFisiere());
    b = CitesteSetul(root);
    Aplica(r, 0, nume);
    ASSERT_TRUE(shell::SalveazaCeleTreiFisiere());
    a = CitesteSetul(root);
    (void)s;
  }
  ASSERT_EQ(Porneste().ListaAngajati().NumarAngajati(), o.NumarAngajati);
  const Folder inceput = CitesteFolderul(root);

  Bilant bilant;
  std::uniform_real_distribution<double> fractie(0.0, 1.0);
  const int runde = Numar("QUENDEL_KILLS", 100);
  for (int n = 0; n < runde; ++n) {
    ++bilant.runde;
    QString iesire;
    const int cod =
        testsupport::RunChildTest("OprireFortataCopil.SalveazaInBucla",
                                  {QStringLiteral("QUENDEL_KILL_FRACTIE=%1").arg(fractie(aleator)),
                                   "QUENDEL_KILL_NUME=" + QString::fromLatin1(QByteArray::fromStdString(nume).toHex())},
                                  &iesire);
    if (cod != -1) {
      ++bilant.neomorate;
      bilant.Exemplu(QStringLiteral("round %1 not killed: %2").arg(n).arg(iesire.right(400)));
    }
    // The next start.
    try {
      calculation::TImageColection& s = Porneste();
      if (!s.FisiereDeteriorate.isEmpty() || s.ListaAngajati().NumarAngajati() != o.NumarAngajati) {
        ++bilant.trunchiate;
        bilant.Exemplu(QStringLiteral("round %1 damaged: %2").arg(n).arg(s.FisiereDeteriorate.join(", ")));
      }
    } catch (const std::exception& e) {
      ++bilant.trunchiate;
      bilant.Exemplu(QStringLiteral("round %1 load failed: %2").arg(n).arg(e.what()));
    }
    const char set = CareSet(CitesteSetul(root), a, b);
    ++bilant.seturi[set];
    if (set == 't') ++bilant.trunchiate;
    if (set == '?') ++bilant.amestecate;
    const QStringList straine = Straine(root, {&inceput});
    if (!straine.isEmpty()) {
      ++bilant.ramasite;
      bilant.Exemplu(QStringLiteral("round %1 left: %2").arg(n).arg(straine.join(", ")));
    }
  }
  RecordProperty("bilant", bilant.Text());
  std::printf("%s\n", bilant.Text().c_str());
  EXPECT_EQ(bilant.neomorate, 0) << bilant.Text();
  EXPECT_EQ(bilant.trunchiate, 0) << bilant.Text();
  EXPECT_EQ(bilant.amestecate, 0) << bilant.Text();
  EXPECT_EQ(bilant.ramasite, 0) << bilant.Text();
  // The kills fell before, inside and after the group's renames alike.
  EXPECT_GT(bilant.seturi['a'], 0) << bilant.Text();
  EXPECT_GT(bilant.seturi['b'], 0) << bilant.Text();
}

// The child of the closing's rounds: closes the month of the data folder;
// with a fraction it dies at that fraction of the closing's duration (given
// by the parent), else it prints how long the closing took.
TEST(OprireFortataCopil, InchideLuna) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  Porneste();
  TGazdaCiclu g;
  g.Vrajitor = [](TRaspunsuriLunaUrmatoare& r) { return AlegeLunaUrmatoare(nullptr, r); };
  const QByteArray fractie = qgetenv("QUENDEL_KILL_FRACTIE");
  // Killed at a named point of the closing (the archive written, the month
  // not yet moved).
  const QByteArray punct = qgetenv("QUENDEL_KILL_PUNCT");
  if (!punct.isEmpty())
    SetSondaCiclu([punct](const char* p) {
      if (punct == p) ::kill(::getpid(), SIGKILL);
    });
  if (!fractie.isEmpty())
    OmoaraDupa(static_cast<long>(fractie.toDouble() * qgetenv("QUENDEL_KILL_DURATA_US").toDouble()));
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(InchideLuna(g));
  std::printf("DURATA %lld\n", static_cast<long long>(t.nsecsElapsed() / 1000));
  std::fflush(stdout);
}

// Month closing of the demo school killed at random moments: the start
// finds the month as it was or closed, never a mixture, no temporary, and
// when the archive already holds the month left open it says so.
TEST_F(OprireFortata, AClosingKilledAtAnyMomentLeavesTheOldMonthOrTheNewOneAndTellsAnArchivedOne) {
  month::test::Instaleaza(QUENDEL_SELBRIN, kCaleSelbrin);
  tools::OptiuniDemo o;
  o.Luna = 12;
  o.An = 2009;
  o.ZileLucratoare = 22;
  tools::ScrieInstitutiaDemo(kDate, o);
  // The month as a closing finds it: exported and saved from memory.
  {
    Porneste();
    shell::ExportaLunaCurenta(kDate);
    ASSERT_TRUE(shell::Autosalveaza("!"));
    Porneste();
    shell::ExportaLunaCurenta(kDate);
    ASSERT_TRUE(shell::Autosalveaza("!"));
  }
  calculation::ElibereazaStatele();
  const Folder deschisa = CitesteFolderul(root);
  Set vechi;
  for (size_t i = 0; i < kFisiere.size(); ++i) vechi[i] = deschisa.at(kFisiere[i]);

  // A closing that runs to its end: the new set and its duration.
  QString iesire;
  ASSERT_EQ(testsupport::RunChildTest("OprireFortataCopil.InchideLuna", {}, &iesire), 0) << iesire.toStdString();
  const qsizetype la = iesire.indexOf("DURATA ");
  ASSERT_GE(la, 0) << iesire.toStdString();
  const double durata = iesire.mid(la + 7).section('\n', 0, 0).trimmed().toDouble();
  const Folder inchisa = CitesteFolderul(root);
  Set nou;
  for (size_t i = 0; i < kFisiere.size(); ++i) nou[i] = inchisa.at(kFisiere[i]);
  ASSERT_NE(nou[2], vechi[2]);
  Folder jurnal;
  jurnal[QStringLiteral("inchidere luna.jurnal")] = QByteArray();

  Bilant bilant;
  std::uniform_real_distribution<double> fractie(0.0, 1.0);
  const int runde = Numar("QUENDEL_KILLS", 80);
  int arhivateNemutate = 0;
  for (int n = 0; n < runde; ++n) {
    ++bilant.runde;
    ScrieFolderul(root, deschisa);
    // The first round dies where the archive holds the month and the data
    // files do not yet: the state the start must tell, reached every run.
    const QString unde = n == 0 ? QStringLiteral("QUENDEL_KILL_PUNCT=mutare")
                                : QStringLiteral("QUENDEL_KILL_FRACTIE=%1").arg(fractie(aleator));
    const int cod = testsupport::RunChildTest("OprireFortataCopil.InchideLuna",
                                              {unde, QStringLiteral("QUENDEL_KILL_DURATA_US=%1").arg(durata)}, &iesire);
    // A child slower than the measured closing may end before its kill.
    if (cod != -1) ++bilant.neomorate;
    int32_t luna = 0, an = 0;
    try {
      calculation::TImageColection& s = Porneste();
      if (!s.FisiereDeteriorate.isEmpty()) ++bilant.trunchiate;
      luna = s.DateLunaCurenta().FLuna;
      an = s.DateLunaCurenta().FAn;
    } catch (const std::exception& e) {
      ++bilant.trunchiate;
      bilant.Exemplu(QStringLiteral("round %1 load failed: %2").arg(n).arg(e.what()));
    }
    const char set = CareSet(CitesteSetul(root), vechi, nou);
    ++bilant.seturi[set];
    if (set == 't') ++bilant.trunchiate;
    if (set == '?') ++bilant.amestecate;
    // The start's word on an interrupted closing: whenever the archive
    // holds the month that the data files are still in.
    const QString mesaj = shell::OperatiaLuniiIntrerupta(kDate, luna, an);
    if (set == 'a') {
      int arhivate = 0;
      try {
        const QString tabela = platform::FromAnsi(kDate) + "ARHIVA.DB";
        const platform::ParadoxTable t =
            platform::FileExists(tabela) ? platform::ParadoxTable::Read(tabela) : platform::ParadoxTable();
        for (size_t r = 0; r < t.Rows().size(); ++r)
          if (t.Value(r, "LUNA").AsText() == "12" && t.Value(r, "ANUL").AsText() == "2009") ++arhivate;
      } catch (const std::exception&) {
        // A table cut short by the kill is the archive touched too.
        arhivate = 1;
      }
      if (arhivate > 0 && mesaj.isEmpty()) {
        ++bilant.nedetectate;
        bilant.Exemplu(QStringLiteral("round %1: archived, month not moved, nothing told").arg(n));
      }
      if (arhivate > 0) ++arhivateNemutate;
    } else if (!mesaj.isEmpty()) {
      ++bilant.nedetectate;
      bilant.Exemplu(QStringLiteral("round %1: month moved, yet told: %2").arg(n).arg(mesaj));
    }
    const QStringList straine = Straine(root, {&deschisa, &inchisa, &jurnal});
    if (!straine.isEmpty()) {
      ++bilant.ramasite;
      bilant.Exemplu(QStringLiteral("round %1 left: %2").arg(n).arg(straine.join(", ")));
    }
  }
  RecordProperty("bilant", bilant.Text());
  std::printf("%s\n", bilant.Text().c_str());
  EXPECT_EQ(bilant.trunchiate, 0) << bilant.Text();
  EXPECT_EQ(bilant.amestecate, 0) << bilant.Text();
  EXPECT_EQ(bilant.ramasite, 0) << bilant.Text();
  EXPECT_EQ(bilant.nedetectate, 0) << bilant.Text();
  EXPECT_GT(bilant.seturi['a'], 0) << bilant.Text();
  std::printf("archived but not moved: %d\n", arhivateNemutate);
  EXPECT_GE(arhivateNemutate, 1) << bilant.Text();
}

// The real program, started on its description file with the autosave every
// second, killed (SIGKILL) while it saves: as soon as a temporary of its group
// save shows in the data folder, after a random moment. The next start finds
// the three files whole, the set before, the set of its periodic saves or
// that of its shut-down, and no temporary once the killed save is recovered.
// QUENDEL_KILLS_ZEV sets the number of rounds (10 by default),
// QUENDEL_KILL_ZEV_ANGAJATI the size of the institution (600).
TEST_F(OprireFortata, TheRealProgramKilledDuringItsSavesLeavesTheOldSetOrTheNewOne) {
  tools::OptiuniDemo o;
  o.NumarAngajati = Numar("QUENDEL_KILL_ZEV_ANGAJATI", 600);
  o.IntervalAutoSalvare = 1;
  tools::ScrieInstitutiaDemo(kDate, o);
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Scoala\r\nPrefix BD=C:\\Scoala\r\n");
  root.WriteFile("C:\\Quendel\\scoala.txt",
                 "denumire \"Scoala\"\r\ndirector \"D\"\r\nsecretar \"S\"\r\nadresa \"C:\\Scoala\\\"\r\n");
  const Folder inceput = CitesteFolderul(root);
  const Set a = CitesteSetul(root);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QUENDEL_ROOT", root.Root());
  env.insert("QUENDEL_HEADLESS", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const QDir folder(Nativ(root));
  const QStringList temporare = {"*.new", "*.commit", "*.partial"};
  auto porneste = [&](int meniuMs) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = env;
    e.insert("QUENDEL_MENU_MS", QString::number(meniuMs));
    p->setProcessEnvironment(e);
    p->start(QUENDEL_ZEV, {"C:\\Quendel\\scoala.txt"});
    EXPECT_TRUE(p->waitForStarted());
    return p;
  };
  // What the program's saves write from that folder: a run to its end.
  {
    auto p = porneste(1500);
    ASSERT_TRUE(testsupport::WaitForEnd(*p));
    ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  const Set b = CitesteSetul(root);
  int diferite = 0;
  for (size_t i = 0; i < kFisiere.size(); ++i) diferite += a[i] != b[i];
  // What the periodic saves write: the statement as loaded. The shut-down
  // exports the month before its own save, and the export changes what
  // that save writes, so a program killed after a whole periodic save
  // leaves this third set, which may share some files with the set before
  // and the others with the shut-down's.
  Set c;
  {
    ScrieFolderul(root, inceput);
    auto p = porneste(60000);
    p->setReadChannel(QProcess::StandardError);
    QByteArray iesire;
    testsupport::ProgressWatch t(p->processId());
    while (!iesire.contains("NOTICE|Autosalvat in") && p->state() != QProcess::NotRunning && !t.Hung()) {
      p->waitForReadyRead(100);
      iesire += p->readAllStandardError();
    }
    ASSERT_TRUE(iesire.contains("NOTICE|Autosalvat in")) << iesire.toStdString();
    // Every periodic save writes the same bytes: a file read while the next
    // one renames is this set either way.
    c = CitesteSetul(root);
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    ASSERT_TRUE(p->waitForFinished(30000));
  }

  Bilant bilant;
  int inSalvare = 0, singure = 0;
  std::uniform_int_distribution<int> meniu(0, 2500);
  std::uniform_int_distribution<int> intirziere(0, 40000);  // microseconds after the first temporary
  const int runde = Numar("QUENDEL_KILLS_ZEV", 10);
  for (int n = 0; n < runde; ++n) {
    ++bilant.runde;
    // Waits, without sleeping, for the first temporary of a save, told by
    // the system as it is made. A start that ends on its own unseen is
    // started again, from the same folder, twice at most; what it wrote on
    // its way out is not looked at.
    std::unique_ptr<QProcess> p;
    bool vazut = false;
    QString nevazut;
    for (int incercare = 0; incercare < 3 && !vazut; ++incercare) {
      if (p) p->waitForFinished(30000);
      ScrieFolderul(root, inceput);
      TTemporareFacute facute(folder.absolutePath(), temporare);
      ASSERT_TRUE(facute.Urmareste()) << "the folder cannot be watched: " << std::strerror(errno);
      p = porneste(meniu(aleator));
      testsupport::ProgressWatch t(p->processId());
      while (!vazut && p->state() != QProcess::NotRunning && !t.Hung()) {
        vazut = facute.Facuta();
        if (!vazut) p->waitForFinished(0);
      }
      if (!vazut) {
        p->waitForFinished(30000);
        nevazut += QStringLiteral(" [start %1: exit %2, %3]")
                       .arg(incercare + 1)
                       .arg(p->exitCode())
                       .arg(QString::fromLocal8Bit(p->readAllStandardError().right(300)));
      }
    }
    if (vazut) {
      QElapsedTimer d;
      d.start();
      // Every other round within the first two milliseconds: a save to a
      // file system in memory may be over long before forty.
      const qint64 pana = (n % 2 ? intirziere(aleator) : intirziere(aleator) / 20) * 1000LL;
      while (d.nsecsElapsed() < pana) {
      }
      if (!folder.entryList(temporare, QDir::Files).isEmpty()) ++inSalvare;
      ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    } else {
      ++bilant.neomorate;
      bilant.Exemplu(QStringLiteral("round %1: no save seen%2").arg(n).arg(nevazut));
    }
    p->waitForFinished(30000);
    // The shut-down's save may end the program before the moment drawn.
    if (p->exitStatus() != QProcess::CrashExit && vazut) ++singure;
    // The next start.
    try {
      calculation::TImageColection& s = Porneste();
      if (!s.FisiereDeteriorate.isEmpty() || s.ListaAngajati().NumarAngajati() != o.NumarAngajati) {
        ++bilant.trunchiate;
        bilant.Exemplu(QStringLiteral("round %1 damaged: %2").arg(n).arg(s.FisiereDeteriorate.join(", ")));
      }
    } catch (const std::exception& e) {
      ++bilant.trunchiate;
      bilant.Exemplu(QStringLiteral("round %1 load failed: %2").arg(n).arg(e.what()));
    }
    const char set = CareSetDinTrei(CitesteSetul(root), a, c, b);
    ++bilant.seturi[set];
    if (set == 't') ++bilant.trunchiate;
    if (set == '?') ++bilant.amestecate;
    const QStringList ramase = folder.entryList(temporare, QDir::Files);
    if (!ramase.isEmpty()) {
      ++bilant.ramasite;
      bilant.Exemplu(QStringLiteral("round %1 left: %2").arg(n).arg(ramase.join(", ")));
    }
  }
  const std::string text =
      bilant.Text() + "\nkilled with a save's temporaries present: " + std::to_string(inSalvare) +
      "; ended on their own after their last save: " + std::to_string(singure) +
      "; files that differ between the set before and the set written: " + std::to_string(diferite);
  RecordProperty("bilant", text);
  std::printf("%s\n", text.c_str());
  EXPECT_EQ(bilant.neomorate, 0) << text;
  EXPECT_EQ(bilant.trunchiate, 0) << text;
  EXPECT_EQ(bilant.amestecate, 0) << text;
  EXPECT_EQ(bilant.ramasite, 0) << text;
  EXPECT_GT(inSalvare, 0) << text;
}

}  // namespace
}  // namespace oprire_fortata_test
