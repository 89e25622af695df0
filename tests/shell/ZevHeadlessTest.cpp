// Headless runs of the built program, each in its own root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <map>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "data/LunaCurenta.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"
#include "platform/Gzip.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "platform/WindowMessages.h"
#include "shell/InformatiiScoala.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace {

struct Rulare {
  int Stare = -1;
  QStringList Linii;  // standard error
  bool Contine(const QString& inceput) const {
    for (const QString& l : Linii)
      if (l.startsWith(inceput)) return true;
    return false;
  }
  int Numar(const QString& inceput) const {
    int n = 0;
    for (const QString& l : Linii)
      if (l.startsWith(inceput)) ++n;
    return n;
  }
};

// A running process, killed at the end: a dead save's process id gone to
// another program.
class ProcesOcupat : public QProcess {
 public:
  ProcesOcupat() { start("sleep", {"600"}); }
  ~ProcesOcupat() override {
    kill();
    waitForFinished(30000);
  }
};

class Zev : public ::testing::Test {
 protected:
  testsupport::TempRoot root;
  QProcessEnvironment env = [] {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QUENDEL_HEADLESS", "1");
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("QUENDEL_MENU_MS", "0");
    e.remove("QUENDEL_PASSWORD");
    e.remove("QUENDEL_INSTITUTION");
    e.remove("QUENDEL_ANSWERS");
    return e;
  }();

  Rulare Ruleaza(const QStringList& parametri) {
    env.insert("QUENDEL_ROOT", root.Root());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QUENDEL_ZEV, parametri);
    EXPECT_TRUE(testsupport::WaitForEnd(p));
    Rulare r;
    r.Stare = p.exitStatus() == QProcess::NormalExit ? testsupport::ExitCode(p) : -2;
    r.Linii = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return r;
  }

  // Institutions under "C:\Quendel\<folder>\", stored through the list file.
  void Institutii(const std::vector<std::pair<QString, QString>>& lista, int interval = 300) {
    QByteArray ini = "[General]\r\nTotalUnitati=" + QByteArray::number(int(lista.size())) + "\r\n";
    for (size_t i = 0; i < lista.size(); ++i) {
      tools::OptiuniDemo o;
      o.IntervalAutoSalvare = interval;
      tools::ScrieInstitutiaDemo(QString("C:\\Quendel\\" + lista[i].second + "\\").toStdString(), o);
      ini += "[u" + QByteArray::number(int(i)) + "]\r\nDenumire=" + lista[i].first.toUtf8() +
             "\r\nPrefix BD=C:\\Quendel\\" + lista[i].second.toUtf8() + "\r\n";
    }
    root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", ini);
  }

  QDateTime Modificat(const QString& cale) const { return QFileInfo(root.Native(cale)).lastModified(); }
  bool Exista(const QString& cale) const { return QFileInfo::exists(root.Native(cale)); }
  QStringList Jurnal() const {
    return QString::fromLatin1(root.ReadFile("C:\\Quendel\\debug.txt")).split("\r\n", Qt::SkipEmptyParts);
  }
  // The data files' times, to see that nothing rewrote them.
  std::vector<QDateTime> TimpiDate(const QString& folder) const {
    std::vector<QDateTime> t;
    for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"})
      t.push_back(QFileInfo(root.Native(folder + f)).lastModified());
    return t;
  }
  void Imbatraneste(const QString& folder) const {
    const QDateTime vechi = QDateTime::currentDateTime().addDays(-3);
    for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"}) {
      QFile file(root.Native(folder + f));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(vechi, QFileDevice::FileModificationTime));
    }
  }
  bool Salvate(const QString& folder) const {
    const QDateTime prag = QDateTime::currentDateTime().addDays(-1);
    for (const QDateTime& t : TimpiDate(folder))
      if (t < prag) return false;
    return true;
  }
};

// Index of the first log line after `from` that ends with `text`, -1 when none.
int Dupa(const QStringList& jurnal, int from, const QString& text) {
  for (int i = from + 1; i < jurnal.size(); ++i)
    if (jurnal[i].endsWith(text)) return i;
  return -1;
}

TEST_F(Zev, DescriptionFileRunsTheMainMenuWithAutosaveAndEndsWithExportAndSaves) {
  Institutii({{"Scoala Demo", "Demo"}}, 1);
  Imbatraneste("C:\\Quendel\\Demo\\");
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");
  env.insert("QUENDEL_MENU_MS", "2600");
  const QByteArray salarLaPornire = root.ReadFile("C:\\Quendel\\Demo\\salar.bin");
  const Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(r.Contine("WIN|Quendel - Autorizare acces"));
  EXPECT_FALSE(r.Contine("MSG|"));
  EXPECT_GE(r.Numar("NOTICE|Autosalvat in "), 1) << r.Linii.join('\n').toStdString();
  // The safety copies of the start are made on this road too: the files as
  // the start found them.
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Demo\\backup\\b1\\salar.Z"), salarLaPornire);
  EXPECT_FALSE(Exista("C:\\Quendel\\safecopy.safe"));
  EXPECT_TRUE(Exista("C:\\Quendel\\Demo\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\Demo\\"));
  EXPECT_TRUE(Exista("C:\\Temp\\testfile.txt"));

  const QStringList j = Jurnal();
  int i = -1;
  for (const QString& pas :
       {QString("Porneste ZEV <--------------------------------------------------->"), QString("GetACP=1250"),
        QString("ParamCount=1"), QString("ParamStr(1)=\"C:\\Quendel\\demo.txt\""), QString("Dupa LoadScriptEngine"),
        QString("starting up: 1/10"), QString("starting up: 2/10"), QString("starting up: 3/10"),
        QString("starting up: 4/10"), QString("starting up: 5/10"), QString("starting up: 6/10"),
        QString("starting up: 7/10"), QString("starting up: 8/10"), QString("starting up: 10/10"),
        QString("inainte de export in C:\\Quendel\\Demo\\zev.export"), QString("dupa export")}) {
    const int k = Dupa(j, i, pas);
    EXPECT_GT(k, i) << pas.toStdString() << "\n" << j.join('\n').toStdString();
    if (k > i) i = k;
  }
  EXPECT_EQ(Dupa(j, -1, "starting up: 9/10"), -1);
  EXPECT_EQ(Dupa(j, -1, "Incep auto-backup"), -1);
}

// The data folder written without its final backslash is the same folder:
// the start that found its three files loads them from it.
TEST_F(Zev, ADescriptionFileWhoseFolderLacksItsFinalBackslashRuns) {
  Institutii({{"Scoala Demo", "Demo"}});
  Imbatraneste("C:\\Quendel\\Demo\\");
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\"\r\n");
  const Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(r.Contine("MSG|")) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(Salvate("C:\\Quendel\\Demo\\"));
  EXPECT_FALSE(Exista("C:\\Quendel\\Demosalar.bin"));
}

// An institution list saved by another editor as UTF-8 with its byte-order
// mark is read, its name kept in the code page of the files.
TEST_F(Zev, AnInstitutionListSavedAsUtf8WithItsMarkIsRead) {
  Institutii({{QStringLiteral("Școala Gimnazială"), "Demo"}});
  Imbatraneste("C:\\Quendel\\Demo\\");
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "\xEF\xBB\xBF" + root.ReadFile("C:\\Quendel\\ListaInfoUnitate.ini"));
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(r.Contine("MSG|")) << r.Linii.join('\n').toStdString();
  const auto valoare = shell::CitesteValoareaCODE();
  ASSERT_TRUE(valoare.has_value());
  const auto scoli = shell::ScoliDinValoare(*valoare);
  ASSERT_EQ(scoli.size(), 1u);
  EXPECT_EQ(scoli[0].Denumire(),
            "\xAA"
            "coala Gimnazial\xE3");
}

TEST_F(Zev, TwoStoredInstitutionsAskTheChoiceBackupLoginAndSnapshot) {
  Institutii({{"Scoala A", "A"}, {"Liceul B", "B"}});
  env.insert("QUENDEL_INSTITUTION", "2");
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine("WIN|Selectaţi unitatea:"));
  EXPECT_TRUE(r.Contine("WIN|Quendel - Autorizare acces"));
  EXPECT_TRUE(Exista("C:\\Quendel\\B\\backup\\b1"));
  EXPECT_FALSE(Exista("C:\\Quendel\\A\\backup"));
  EXPECT_TRUE(Exista("C:\\Quendel\\safecopy.safe"));
  EXPECT_TRUE(Exista("C:\\Quendel\\B\\Export\\2008\\10\\zev.export"));
  EXPECT_FALSE(Exista("C:\\Quendel\\A\\Export"));
  const QStringList j = Jurnal();
  EXPECT_LT(Dupa(j, -1, "Incep auto-backup"), Dupa(j, -1, "Rotesc auto-backup"));
  EXPECT_LT(Dupa(j, -1, "Rotesc auto-backup"), Dupa(j, -1, "starting up: 10/10"));
}

TEST_F(Zev, AWrongPasswordEndsWithoutExportOrSaving) {
  Institutii({{"Scoala A", "A"}, {"Liceul B", "B"}});
  Imbatraneste("C:\\Quendel\\A\\");
  env.insert("QUENDEL_PASSWORD", "gresita");
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 2);
  EXPECT_TRUE(r.Contine("MSG|Problema|Parola introdusa este incorecta"));
  EXPECT_FALSE(Exista("C:\\Quendel\\A\\Export"));
  EXPECT_FALSE(Salvate("C:\\Quendel\\A\\"));
}

TEST_F(Zev, CancelledChoiceShowsTheAbortWithItsClassName) {
  Institutii({{"Scoala A", "A"}, {"Liceul B", "B"}});
  env.insert("QUENDEL_INSTITUTION", "0");
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 1);
  EXPECT_TRUE(r.Contine("MSG|Quendel|EAbort\\n\\rOperation aborted")) << r.Linii.join('\n').toStdString();
}

// An institution added to the list before its data: its folder empty or
// missing ends the start with a Romanian message naming the institution and
// the folder, not the loader's file error, and nothing is written there.
TEST_F(Zev, AnInstitutionWithoutDataFilesIsNamedWithItsFolder) {
  struct Caz {
    const char* Ce;
    bool Dosar;
    bool Marcaj = false;  // two of the files, beside a save's marker that cannot finish
  };
  for (const Caz& c :
       {Caz{"empty folder", true}, Caz{"no folder", false}, Caz{"a missing file beside a marker", true, true}}) {
    SCOPED_TRACE(c.Ce);
    Institutii({{"Scoala A", "A"}});
    QByteArray ini = root.ReadFile("C:\\Quendel\\ListaInfoUnitate.ini");
    ini.replace("TotalUnitati=1", "TotalUnitati=2");
    ini += "[u1]\r\nDenumire=Scoala Noua\r\nPrefix BD=C:\\Quendel\\Noua\\\r\n";
    root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", ini);
    QDir(root.Native("C:\\Quendel\\Noua")).removeRecursively();
    if (c.Dosar) platform::ForceDirectories("C:\\Quendel\\Noua\\");
    if (c.Marcaj) {
      for (const char* f : {"salar.bin", "lista angajati.bin"})
        root.WriteFile(QStringLiteral("C:\\Quendel\\Noua\\") + f,
                       root.ReadFile(QStringLiteral("C:\\Quendel\\A\\") + f));
      root.WriteFile("C:\\Quendel\\Noua\\salar.bin.~altul~1.commit", "nimic de terminat\n");
    }
    env.insert("QUENDEL_INSTITUTION", "2");
    const Rulare r = Ruleaza({});
    EXPECT_EQ(r.Stare, 1);
    const QString mesaj =
        c.Marcaj ? QStringLiteral(
                       "MSG|Quendel|Unitatea \"Scoala Noua\" nu are toate fisierele de date in dosarul "
                       "\"C:\\Quendel\\Noua\\\": lipseste luna curenta.bin.")
        : c.Dosar
            ? QStringLiteral(
                  "MSG|Quendel|Unitatea \"Scoala Noua\" nu are fisiere de date in dosarul \"C:\\Quendel\\Noua\\\".")
            : QStringLiteral(
                  "MSG|Quendel|Unitatea \"Scoala Noua\" nu are fisiere de date: dosarul ei de date, "
                  "\"C:\\Quendel\\Noua\\\", nu exista.");
    EXPECT_TRUE(r.Contine(mesaj)) << r.Linii.join('\n').toStdString();
    EXPECT_FALSE(r.Linii.join('\n').contains("EFOpenError")) << r.Linii.join('\n').toStdString();
    EXPECT_FALSE(r.Contine("WIN|Quendel - Autorizare acces"));
    // Nothing made in its place: no data files, no lock, no export, no backups.
    EXPECT_EQ(Exista("C:\\Quendel\\Noua"), c.Dosar);
    EXPECT_EQ(Exista("C:\\Quendel\\Noua\\salar.bin"), c.Marcaj);
    EXPECT_FALSE(Exista("C:\\Quendel\\Noua\\quendel.lock"));
    EXPECT_FALSE(Exista("C:\\Quendel\\Noua\\Export"));
    EXPECT_FALSE(Exista("C:\\Quendel\\Noua\\backup"));
  }
}

TEST_F(Zev, ExportModeWritesItsFilesAndRewritesNoDataFile) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const Rulare r = Ruleaza({"pregateste_centralizator"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine("MSG|Quendel|Quick Config si-a terminat treaba..."));
  EXPECT_FALSE(r.Contine("WIN|"));
  bool index = false;
  for (QDirIterator it(root.Root(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    if (it.next().endsWith("/import_zev.txt")) index = true;
  EXPECT_TRUE(index);
  EXPECT_FALSE(Salvate("C:\\Quendel\\A\\"));
  EXPECT_EQ(Dupa(Jurnal(), -1, "starting up: 1/10"), -1);
}

// The export mode sweeps only the Export folders of the institutions it
// writes: every other export below "C:\Quendel" (an institution left off
// the list, a copy kept by hand beside the data files or at the root) stays
// as it was.
TEST_F(Zev, TheExportModeLeavesEveryOtherExportBelowTheRootAlone) {
  Institutii({{"Scoala A", "A"}, {"Scoala B", "B"}});
  const QStringList altele = {
      "C:\\Quendel\\Altele\\Export\\2008\\10\\zev.export",  // an institution off the list
      "C:\\Quendel\\A\\copie.export",                       // beside the data files
      "C:\\Quendel\\A\\jmpdb\\10-9.export",                 // in the copies' folder
      "C:\\Quendel\\zev.export",                            // at the root
  };
  for (const QString& f : altele) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(root.Native(f)).absolutePath()));
    root.WriteFile(f, "pastrat: " + f.toUtf8());
  }
  const Rulare r = Ruleaza({"pregateste_centralizator"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Exista("C:\\Quendel\\B\\Export\\2008\\10\\zev.export"));
  for (const QString& f : altele)
    EXPECT_EQ(Exista(f) ? root.ReadFile(f) : QByteArray("(sters)"), "pastrat: " + f.toUtf8()) << f.toStdString();
}

// Run again with nothing changed, the export mode, a program of its own each
// time, reuses every copy's kept export and writes no file: each export,
// digest file, numbered file and the index keep their bytes, inode and time.
TEST_F(Zev, TheExportModeRunAgainWritesNoFile) {
  Institutii({{"Scoala A", "A"}});
  env.insert("QUENDEL_NOW", "2010-06-15 10:00:00");
  {
    testsupport::ScopedEnv radacina("QUENDEL_ROOT", root.Root().toLocal8Bit());
    for (const auto& [luna, an] : {std::pair{3, 2009}, std::pair{7, 2010}}) {
      tools::OptiuniDemo o;
      o.Luna = luna;
      o.An = an;
      tools::ScrieInstitutiaDemo("C:\\Temp\\lucru\\", o);
      platform::ForceDirectories("C:\\Quendel\\A\\jmpdb");
      const QString prefix = QStringLiteral("C:\\Quendel\\A\\jmpdb\\%1-%2-").arg(luna).arg(an - 1999);
      platform::CompressFileGzip("C:\\Temp\\lucru\\salar.bin", prefix + "A.Z");
      platform::CompressFileGzip("C:\\Temp\\lucru\\lista angajati.bin", prefix + "B.Z");
      platform::CompressFileGzip("C:\\Temp\\lucru\\luna curenta.bin", prefix + "C.Z");
    }
  }
  // Every file the mode writes: the exports, their digest files, the index.
  auto fisiere = [&] {
    std::map<QString, std::tuple<QByteArray, ino_t, long long>> r;
    for (QDirIterator it(root.Root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
      const QString f = it.next();
      if (!f.endsWith(".export") && !f.endsWith(".amprenta") && !f.endsWith("/import_zev.txt")) continue;
      struct stat st {};
      EXPECT_EQ(::lstat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
      QFile file(f);
      EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
      r[f] = {file.readAll(), st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return r;
  };
  const Rulare prima = Ruleaza({"pregateste_centralizator"});
  ASSERT_EQ(prima.Stare, 0) << prima.Linii.join('\n').toStdString();
  const auto inainte = fisiere();
  for (const char* f : {"/Export/2009/3/zev.export.amprenta", "/Export/2010/7/zev.export.amprenta", "/import_zev.txt"})
    EXPECT_EQ(std::count_if(inainte.begin(), inainte.end(), [&](const auto& x) { return x.first.endsWith(f); }), 1)
        << f;
  const Rulare a_doua = Ruleaza({"pregateste_centralizator"});
  EXPECT_EQ(a_doua.Stare, 0) << a_doua.Linii.join('\n').toStdString();
  EXPECT_EQ(a_doua.Linii.filter("MSG|"), prima.Linii.filter("MSG|"));
  const auto dupa = fisiere();
  ASSERT_EQ(dupa.size(), inainte.size());
  for (const auto& [f, x] : inainte) {
    ASSERT_TRUE(dupa.count(f)) << f.toStdString();
    EXPECT_EQ(dupa.at(f), x) << f.toStdString();
  }
}

// The export mode and zev_stat hold no institution's lock. A save of the
// three files killed between its renames (its salar.bin already new), whose
// process id a running process has since taken: while another program holds
// the institution, the export mode leaves it out of the export and says so,
// naming the marker, exports the other one, and zev_stat refuses it; once
// nobody holds it, the export mode takes its lock for the recovery,
// completes the save and exports the whole new set, never the mixture. The
// same whether the institution is the active one, which the start loads
// first, or another of the list.
TEST_F(Zev, TheExportModeNeverReadsAMixedSetBesideASavesMarker) {
  Institutii({{"Scoala A", "A"}, {"Scoala B", "B"}});
  Imbatraneste("C:\\Quendel\\A\\");
  Imbatraneste("C:\\Quendel\\B\\");
  const QStringList& nume = shell::test::SalvareIntrerupta::Nume;
  env.insert("QUENDEL_MACHINE", "masinaA");
  ProcesOcupat ocupat;  // the process the dead save's id has gone to
  ASSERT_TRUE(ocupat.waitForStarted());
  const QString salvare = QStringLiteral("~masinaA~%1").arg(ocupat.processId());
  const QString marcaj = shell::test::SalvareIntrerupta::Marcaj(salvare);
  auto indexul = [&] {
    for (QDirIterator it(root.Root(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString f = it.next();
      if (f.endsWith("/import_zev.txt")) {
        QFile file(f);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
      }
    }
    return QString();
  };

  struct Caz {
    const char* Ce;
    QString Refuzata, Exportata;  // the folder letters
  };
  for (const Caz& c :
       {Caz{"another institution of the list", "B", "A"}, Caz{"the active institution, loaded first", "A", "B"}}) {
    SCOPED_TRACE(c.Ce);
    const QString d = "C:\\Quendel\\" + c.Refuzata + "\\";
    const QString denumire = "Scoala " + c.Refuzata;
    // The new set: the institution written again with another autosave
    // interval.
    shell::test::SalvareIntrerupta salvarea(root, d);
    auto& vechi = salvarea.Vechi;
    auto& nou = salvarea.Nou;
    ASSERT_NE(vechi["salar.bin"], nou["salar.bin"]);
    // The files of the folder, but the start's own "testfile.txt".
    auto fisiere = [&] {
      QStringList f = QDir(root.Native(d)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
      f.removeAll("testfile.txt");
      return f;
    };

    // Another machine holds the institution, over a share whose file locks
    // stay on each machine: zev watches its lock file, whose counter moves.
    salvarea.Lasa(salvare);  // killed after its first rename
    const QStringList lasate = fisiere();
    {
      testsupport::ScopedEnv alta("QUENDEL_MACHINE", "masinaB");
      platform::FolderLock::SetMachineLocalFileLocksForTests(true);
      platform::FolderLock::SetRefreshPeriodForTests(40);
      struct Reface {
        ~Reface() {
          platform::FolderLock::SetMachineLocalFileLocksForTests(false);
          platform::FolderLock::SetRefreshPeriodForTests(30000);
        }
      } reface;
      platform::FolderLock blocare;
      ASSERT_EQ(blocare.Take(d, "zev"), platform::FolderLock::Result::Taken);
      const int jurnalInainte = Exista("C:\\Quendel\\debug.txt") ? int(Jurnal().size()) : 0;
      const Rulare r = Ruleaza({"pregateste_centralizator"});
      // One refusal decides for the institution: its lock file is watched
      // once and the refusal logged once, though the start's check of the
      // data files and the loads would each ask.
      EXPECT_EQ(r.Numar("NOTICE|"), 1) << r.Linii.join('\n').toStdString();
      EXPECT_EQ(Jurnal().mid(jurnalInainte).filter(d + marcaj).size(), 1) << Jurnal().join('\n').toStdString();
      EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
      EXPECT_TRUE(r.Contine("MSG|Quendel|Quick Config si-a terminat treaba...")) << r.Linii.join('\n').toStdString();
      const QStringList lasat = r.Linii.filter("Unitatea \"" + denumire + "\" nu a fost inclusă în export.");
      ASSERT_EQ(lasat.size(), 1) << r.Linii.join('\n').toStdString();
      EXPECT_TRUE(lasat[0].contains(d + marcaj)) << lasat[0].toStdString();
      EXPECT_TRUE(lasat[0].contains("calculatorul \"masinaB\"")) << lasat[0].toStdString();
      // Left out, and nothing else said: the other institution is exported.
      EXPECT_EQ(r.Numar("MSG|"), 2) << r.Linii.join('\n').toStdString();
      EXPECT_TRUE(indexul().contains("Scoala " + c.Exportata)) << indexul().toStdString();
      EXPECT_TRUE(indexul().contains("C:\\Quendel\\" + c.Exportata + "\\")) << indexul().toStdString();
      EXPECT_FALSE(indexul().contains(denumire)) << indexul().toStdString();
      EXPECT_FALSE(indexul().contains(d)) << indexul().toStdString();

      QProcess stat;
      QProcessEnvironment e = env;
      e.insert("QUENDEL_ROOT", root.Root());
      stat.setProcessEnvironment(e);
      stat.start(QUENDEL_ZEV_STAT, {d});
      ASSERT_TRUE(testsupport::WaitForEnd(stat));
      EXPECT_EQ(stat.exitCode(), 1);
      EXPECT_TRUE(stat.readAllStandardOutput().isEmpty());
      EXPECT_TRUE(QString::fromUtf8(stat.readAllStandardError()).contains(d + marcaj));
    }
    // Nothing beside the marker was touched by either.
    EXPECT_EQ(fisiere(), lasate);
    EXPECT_EQ(root.ReadFile(d + "lista angajati.bin"), vechi["lista angajati.bin"]);

    // Nobody holds it: the export mode finishes the save and exports the new set.
    const Rulare r = Ruleaza({"pregateste_centralizator"});
    EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
    EXPECT_EQ(r.Numar("MSG|"), 1) << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(indexul().contains(denumire)) << indexul().toStdString();
    EXPECT_TRUE(indexul().contains("Scoala " + c.Exportata)) << indexul().toStdString();
    for (const QString& n : nume) EXPECT_EQ(root.ReadFile(d + n), nou[n]) << n.toStdString();
    EXPECT_EQ(fisiere(), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"}));
  }
}

// A normal start on an institution that another machine holds while a save
// of that machine's stands beside its files (salar.bin already the new
// one), on a share whose file locks stay on each machine: the start watches
// the lock file once and is refused once, naming the holder, and nothing in
// the folder changes. A save of this machine's that died there (its process
// id since taken by a running process) is finished by the next start, under
// the institution's lock.
TEST_F(Zev, AStartWatchesAnotherMachinesLockOnceThoughASavesMarkerStands) {
  Institutii({{"Scoala A", "A"}});
  const QString d = "C:\\Quendel\\A\\";
  shell::test::SalvareIntrerupta salvarea(root, d);
  const QStringList& nume = shell::test::SalvareIntrerupta::Nume;
  auto& vechi = salvarea.Vechi;
  auto& nou = salvarea.Nou;
  ASSERT_NE(vechi["salar.bin"], nou["salar.bin"]);
  // The files of the folder, but the start's own "testfile.txt".
  auto fisiere = [&] {
    QStringList f = QDir(root.Native(d)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    f.removeAll("testfile.txt");
    return f;
  };
  env.insert("QUENDEL_MACHINE", "masinaA");
  // No save at the end: the files are what the start left.
  env.insert("QUENDEL_PASSWORD", "gresita");
  const QString salvareB = QStringLiteral("~masinaB~%1").arg(QCoreApplication::applicationPid());
  {
    testsupport::ScopedEnv alta("QUENDEL_MACHINE", "masinaB");
    platform::FolderLock::SetMachineLocalFileLocksForTests(true);
    // The holder refreshes every 100 ms; zev looks every 40 ms (a window of
    // 3 seconds), so that a second watch would have to wait again.
    platform::FolderLock::SetRefreshPeriodForTests(100);
    env.insert("QUENDEL_LOCK_REFRESH_MS", "1200");
    struct Reface {
      QProcessEnvironment& env;
      ~Reface() {
        platform::FolderLock::SetMachineLocalFileLocksForTests(false);
        platform::FolderLock::SetRefreshPeriodForTests(30000);
        env.remove("QUENDEL_LOCK_REFRESH_MS");
      }
    } reface{env};
    platform::FolderLock blocare;
    ASSERT_EQ(blocare.Take(d, "zev"), platform::FolderLock::Result::Taken);
    salvarea.Lasa(salvareB);
    const QStringList lasate = fisiere();
    const Rulare r = Ruleaza({});
    EXPECT_EQ(r.Stare, 2) << r.Linii.join('\n').toStdString();
    EXPECT_EQ(r.Numar(QStringLiteral("NOTICE|Fişierul de blocare")), 1) << r.Linii.join('\n').toStdString();
    ASSERT_EQ(r.Numar("MSG|"), 1) << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(
        r.Contine(QStringLiteral("MSG|Quendel|Unitatea din folderul C:\\Quendel\\A\\ este deschisă de "
                                 "programul zev pe calculatorul \"masinaB\"")))
        << r.Linii.join('\n').toStdString();
    EXPECT_EQ(fisiere(), lasate);
    EXPECT_EQ(root.ReadFile(d + "salar.bin"), nou["salar.bin"]);
    for (const QString& n : {QStringLiteral("lista angajati.bin"), QStringLiteral("luna curenta.bin")})
      EXPECT_EQ(root.ReadFile(d + n), vechi[n]) << n.toStdString();
    EXPECT_TRUE(root.ReadFile(d + "quendel.lock").contains("calculator=masinaB"));
  }

  ProcesOcupat ocupat;  // the process the dead save's id has gone to
  ASSERT_TRUE(ocupat.waitForStarted());
  for (const QString& n : nume) QFile::remove(root.Native(d + n + "." + salvareB + ".new"));
  ASSERT_TRUE(QFile::remove(root.Native(d + "salar.bin." + salvareB + ".commit")));
  salvarea.Lasa(QStringLiteral("~masinaA~%1").arg(ocupat.processId()));
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 2) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine("MSG|Problema|Parola introdusa este incorecta")) << r.Linii.join('\n').toStdString();
  EXPECT_EQ(r.Numar(QStringLiteral("NOTICE|Fişierul de blocare")), 0) << r.Linii.join('\n').toStdString();
  for (const QString& n : nume) EXPECT_EQ(root.ReadFile(d + n), nou[n]) << n.toStdString();
  EXPECT_EQ(fisiere(), (QStringList{"lista angajati.bin", "luna curenta.bin", "salar.bin"}));
}

TEST_F(Zev, ExportWordWithACapitalIsANormalStartThatMissesItsUtility) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const Rulare r = Ruleaza({"Pregateste_centralizator"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine("MSG|Quendel|Utilitarul Pregateste_centralizator nu poate fi gasit!"));
  EXPECT_TRUE(r.Contine("WIN|Quendel - Autorizare acces"));
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
}

TEST_F(Zev, ASecondInstanceIsRefusedAndARunningMenuIsWokenUp) {
  Institutii({{"Scoala A", "A"}});
  {
    platform::NamedMutex primul(QStringLiteral("Quendel_mutex"));
    ASSERT_EQ(primul.Wait(0), platform::NamedMutex::WaitResult::Acquired);
    const Rulare r = Ruleaza({});
    EXPECT_EQ(r.Stare, 2);
    EXPECT_TRUE(r.Contine("MSG|Quendel|Programul Quendel este deja pornit."));
    EXPECT_FALSE(Exista("C:\\Quendel\\A\\Export"));
    EXPECT_NE(Dupa(Jurnal(), -1, "S-a incercat pornirea programului de 2 ori"), -1);
  }
  // The mutex is free but a main menu listens: it gets 1034 and nothing else happens.
  std::vector<unsigned> primite;
  platform::WindowEndpoint meniu("TMeniuPrincipal", "Quendel - Meniul Principal",
                                 [&](unsigned m, qint64, qint64) { primite.push_back(m); });
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 2);
  EXPECT_FALSE(r.Contine("MSG|"));
  EXPECT_FALSE(r.Contine("WIN|"));
  for (int i = 0; i < 200 && primite.empty(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(primite, std::vector<unsigned>{1034});
  EXPECT_FALSE(Exista("C:\\Quendel\\A\\Export"));
}

TEST_F(Zev, SupportLockAndAnUnwritableFolderStopTheStart) {
  Institutii({{"Scoala A", "A"}});
  root.WriteFile("C:\\Quendel\\blocat OnLine.txt", "");
  Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 2);
  EXPECT_TRUE(r.Contine("MSG|Quendel|Aveti o baza de date transmisa catre Morvane SOFT.\\r\\nPana nu primiti"));
  QFile::remove(root.Native("C:\\Quendel\\blocat OnLine.txt"));
  // A test file that cannot be replaced.
  QDir().mkpath(root.Native("C:\\Temp\\Sub\\testfile.txt"));
  r = Ruleaza({});
  EXPECT_EQ(r.Stare, 1);
  EXPECT_TRUE(
      r.Contine("MSG|Quendel|Utilizatorul care a pornit aplicatia Quendel nu are drept de scriere in "
                "directorul C:\\Temp\\Sub\\; Va rugam remediati aceasta problema si incercati din nou!"))
      << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(Exista("C:\\Quendel\\A\\Export"));
}

// The utility mode hands a library the month layer's root: the probe, built
// without any header of the program, reads the institution's month and staff
// through the objects' slots, and the program then exports and saves.
TEST_F(Zev, UtilityModeHandsTheProbeTheRootOfTheCurrentStatement) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const QString fisier = root.Root() + "/sonda.txt";
  env.insert("QUENDEL_SONDA", fisier);
  const Rulare r = Ruleaza({QUENDEL_UTIL_SONDA, "parametru"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  QFile f(fisier);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList linii = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
  for (const char* l : {"Luna|10", "Anul|2008", "NumarAngajati|12", "FisierArhiva|C:\\Quendel\\A\\arhiva.DB",
                        "Verificare|Aceasta instanta a interfetei de configurare este OK!"})
    EXPECT_TRUE(linii.contains(l)) << l;
  const auto radacina =
      std::find_if(linii.begin(), linii.end(), [](const QString& l) { return l.startsWith("Radacina|"); });
  ASSERT_NE(radacina, linii.end());
  EXPECT_NE(*radacina, "Radacina|0");
  EXPECT_NE(*radacina, "Radacina|(nil)");
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
}

TEST_F(Zev, UtilityLibraryRunsInsteadOfTheMenuThenExportAndSaves) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const QString jurnal = root.Root() + "/apeluri.txt";
  env.insert("QUENDEL_UTIL_LOG", jurnal);
  const Rulare r = Ruleaza({QUENDEL_UTILITAR, "parametru"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  QFile f(jurnal);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "UtilInit radacina\nUtilExec 0\n");  // the month layer's root
  EXPECT_EQ(Dupa(Jurnal(), -1, "starting up: 10/10"), -1);
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
}

TEST_F(Zev, ARaisingUtilityLeavesAnEmergencyCopyThenExportAndSaves) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const Rulare r = Ruleaza({QUENDEL_UTILITAR_ARUNCA, "x"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(Exista("C:\\Quendel\\error log.txt"));
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\SAFE0.gz"));
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
}

TEST_F(Zev, AFailedEmergencyCopyIsReportedAndTheShutDownStillRuns) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  // The raising library takes a data file away first, so the emergency copy fails too.
  env.insert("QUENDEL_UTIL_STERGE", root.Native("C:\\Quendel\\A\\luna curenta.bin"));
  const Rulare r = Ruleaza({QUENDEL_UTILITAR_ARUNCA, "x"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(
      r.Contine(QStringLiteral("MSG|Quendel|EFOpenError\\n\\rFişierul \"C:\\Quendel\\A\\luna curenta.bin\" nu "
                               "poate fi deschis: fişierul nu există.")))
      << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(Exista("C:\\Quendel\\A\\SAFE0.gz"));
  EXPECT_TRUE(Exista("C:\\Quendel\\A\\Export\\2008\\10\\zev.export"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
}

TEST_F(Zev, AFailedExportAtExitIsReportedAndTheFilesAreStillSaved) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  // A file where the export's folder must go.
  root.WriteFile("C:\\Quendel\\A\\Export", "nu e folder");
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 1);
  ASSERT_EQ(r.Numar("MSG|"), 1) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Linii.filter("MSG|").front().contains("\\n\\r")) << r.Linii.join('\n').toStdString();
  // The real reason: the export's folder cannot be made, not a missing file.
  EXPECT_TRUE(r.Linii.filter("MSG|").front().contains(
      QStringLiteral("Folderul \"C:\\Quendel\\A\\Export\\2008\\10\\\" nu poate fi creat: o parte a căii este un "
                     "fişier, nu un folder.")))
      << r.Linii.join('\n').toStdString();
  // In Romanian only, without the class library's English words before it.
  EXPECT_FALSE(r.Linii.join('\n').contains("Cannot create file")) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
  EXPECT_NE(Dupa(Jurnal(), -1, "dupa export"), -1);
}

// A link or a FIFO where the export at exit writes (its Export folder, the
// month's export) is described once, in Romanian: by the export's own
// failure, or by the folder layer with the failure referring to it; the
// files are saved all the same.
TEST_F(Zev, AnObjectWhereTheExportAtExitWritesIsNamedOnce) {
  const struct {
    const char* Ce;
    QString Obiect;
    bool Fifo;
  } cazuri[] = {
      {"the Export folder a link", "C:\\Quendel\\A\\Export", false},
      {"the Export folder a FIFO", "C:\\Quendel\\A\\Export", true},
      {"the month's export a link", "C:\\Quendel\\A\\Export\\2008\\10\\zev.export", false},
      {"the month's export a FIFO", "C:\\Quendel\\A\\Export\\2008\\10\\zev.export", true},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    QDir(root.Native("C:\\Quendel\\A")).removeRecursively();
    Institutii({{"Scoala A", "A"}});
    Imbatraneste("C:\\Quendel\\A\\");
    const QByteArray obiect = QFile::encodeName(root.Native(c.Obiect));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QFile::decodeName(obiect)).absolutePath()));
    if (c.Fifo)
      ASSERT_EQ(::mkfifo(obiect.constData(), 0644), 0);
    else
      ASSERT_EQ(::symlink("/nu-exista", obiect.constData()), 0);
    const Rulare r = Ruleaza({});
    const QString tot = r.Linii.join('\n');
    EXPECT_EQ(r.Stare, 1) << tot.toStdString();
    EXPECT_EQ(r.Linii.filter(QString::fromUtf8(c.Fifo ? "fişier special" : "legătură")).size(), 1) << tot.toStdString();
    const QStringList esec = r.Linii.filter("EFCreateError");
    ASSERT_EQ(esec.size(), 1) << tot.toStdString();
    EXPECT_TRUE(esec[0].contains("\"" + c.Obiect + "\"") || esec[0].contains("semnalat mai înainte"))
        << tot.toStdString();
    EXPECT_FALSE(tot.contains("Cannot")) << tot.toStdString();
    EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
  }
}

}  // namespace

namespace {

// A month closing killed after the archive was written and before the
// moved month was saved leaves its journal: the next start says so, with
// the data files' month, and goes on; once the month moved it says nothing.
TEST_F(Zev, AStartAfterAnInterruptedClosingSaysSo) {
  Institutii({{"Scoala Demo", "Demo"}});
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");
  root.WriteFile("C:\\Quendel\\Demo\\inchidere luna.jurnal", "inchidere 10 2008\r\n");
  Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine(QStringLiteral("MSG|Quendel|Închiderea lunii 10/2008 a fost întreruptă")))
      << r.Linii.join('\n').toStdString();
  // The journal of a closing whose month was saved moved.
  root.WriteFile("C:\\Quendel\\Demo\\inchidere luna.jurnal", "inchidere 9 2008\r\n");
  r = Ruleaza({"C:\\Quendel\\demo.txt"});
  EXPECT_FALSE(r.Contine("MSG|")) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(Exista("C:\\Quendel\\Demo\\inchidere luna.jurnal"));
}

}  // namespace

namespace {

QByteArray Fixtura(const QString& nume) {
  QFile f(testsupport::SourceDir() + "/tests/fixtures/shell/" + nume);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nume.toStdString();
  return f.readAll();
}

const QByteArray kDescriereDemo =
    "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\nadresa \"Z:\\Scoala\\\"\r\n";

// A second machine: its own root, whose drive Z is the same shared folder as
// the first machine's.
struct AltaMasina {
  testsupport::TempRoot root;
  explicit AltaMasina(const QString& primaRadacina) {
    QDir().mkpath(primaRadacina + "/z");
    EXPECT_TRUE(QFile::link(primaRadacina + "/z", root.Root() + "/z"));
    // The institution list of this machine names the shared folder too.
    root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                   "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Scoala Demo\r\nPrefix BD=Z:\\Scoala\r\n");
    root.WriteFile("C:\\Quendel\\demo.txt", kDescriereDemo);
  }
};

// zev on two machines over one data folder: the second copy is refused with
// the first one's name whichever machine it runs on, and told how long a
// hold lasts; a copy killed leaves a lock whose file stops changing, which
// the next start recognises as stale after watching it (never by its time);
// an orderly end removes it.
TEST_F(Zev, ASecondMachineOnTheSameDataFolderIsRefusedAndAKilledOnesLockIsStale) {
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Scoala Demo\r\nPrefix BD=Z:\\Scoala\r\n");
  root.WriteFile("C:\\Quendel\\demo.txt", kDescriereDemo);
  AltaMasina b(root.Root());
  {
    testsupport::ScopedEnv aici("QUENDEL_ROOT", root.Root().toLocal8Bit());
    tools::ScrieInstitutiaDemo("Z:\\Scoala\\");
  }
  const QString lacat = root.Native("Z:\\Scoala\\quendel.lock");

  // The first machine's zev stays in its main menu.
  QProcessEnvironment envA = env;
  envA.insert("QUENDEL_ROOT", root.Root());
  envA.insert("QUENDEL_MACHINE", "masinaA");
  envA.insert("QUENDEL_USER", "contabil");
  envA.insert("QUENDEL_MENU_MS", "60000");
  // The refresh every 40 ms instead of every half minute: the next start
  // watches the file for two and a half periods.
  envA.insert("QUENDEL_LOCK_REFRESH_MS", "40");
  QProcess a;
  // A failed assertion does not leave the first machine's zev running.
  struct Opreste {
    QProcess& p;
    ~Opreste() {
      if (p.state() == QProcess::NotRunning) return;
      p.kill();
      p.waitForFinished(30000);
    }
  } opreste{a};
  a.setProcessEnvironment(envA);
  a.start(QUENDEL_ZEV, {"C:\\Quendel\\demo.txt"});
  ASSERT_TRUE(a.waitForStarted());
  // The lock file appears only once zev has loaded the institution list, and
  // is empty for a moment between its creation and its text: it is read as
  // it is until it names the first machine.
  auto textLacat = [&] {
    QFile f(lacat);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  testsupport::ProgressWatch limita(a.processId());
  while (!limita.Hung() && a.state() != QProcess::NotRunning && !textLacat().contains("calculator=masinaA"))
    a.waitForFinished(20);
  ASSERT_TRUE(textLacat().contains("calculator=masinaA")) << QString::fromUtf8(a.readAllStandardError()).toStdString();
  const QDateTime salvat = Modificat("Z:\\Scoala\\luna curenta.bin");

  // The second machine, by the description file and by its stored list.
  auto peB = [&](const QStringList& parametri, const QString& menu) {
    QProcessEnvironment e = env;
    e.insert("QUENDEL_ROOT", b.root.Root());
    e.insert("QUENDEL_MACHINE", "masinaB");
    e.insert("QUENDEL_MENU_MS", menu);
    e.insert("QUENDEL_LOCK_REFRESH_MS", "40");
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(QUENDEL_ZEV, parametri);
    EXPECT_TRUE(testsupport::WaitForEnd(p));
    Rulare r;
    r.Stare = p.exitStatus() == QProcess::NormalExit ? testsupport::ExitCode(p) : -2;
    r.Linii = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return r;
  };
  for (const QStringList& parametri : {QStringList{"C:\\Quendel\\demo.txt"}, QStringList{}}) {
    const Rulare r = peB(parametri, "0");
    EXPECT_EQ(r.Stare, 2) << r.Linii.join('\n').toStdString();
    ASSERT_EQ(r.Numar("MSG|"), 1) << r.Linii.join('\n').toStdString();
    const QString mesaj = r.Linii.filter("MSG|").front();
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("MSG|Quendel|Unitatea din folderul Z:\\Scoala\\ este deschisă de "
                                                "programul zev pe calculatorul \"masinaA\", utilizatorul "
                                                "\"contabil\", procesul %1, din ")
                                     .arg(a.processId())))
        << mesaj.toStdString();
    EXPECT_TRUE(
        mesaj.contains(QStringLiteral("Blocarea ţine până la cel mult trei minute după încheierea "
                                      "programului acela; ultima dată şi-a reînnoit blocarea la ")))
        << mesaj.toStdString();
    EXPECT_FALSE(r.Contine("WIN|"));
  }
  // Nothing of the first machine's files was touched by the refused starts.
  EXPECT_EQ(Modificat("Z:\\Scoala\\luna curenta.bin"), salvat);
  EXPECT_TRUE(root.ReadFile("Z:\\Scoala\\quendel.lock").contains("calculator=masinaA"));

  // Killed, the first machine leaves its lock file naming it (a share may
  // not carry the advisory lock across machines); its counter no longer
  // moves, so the second machine's next start takes it over after watching
  // it, whatever time it holds (here one far ahead of this clock), and,
  // ending in order, removes it.
  const qint64 pidA = a.processId();
  ::kill(static_cast<pid_t>(pidA), SIGKILL);
  ASSERT_TRUE(a.waitForFinished(30000));
  ASSERT_TRUE(QFile::exists(lacat));
  {
    QByteArray text = textLacat();
    const qsizetype la = text.indexOf("reinnoit=");
    ASSERT_GE(la, 0) << text.toStdString();
    const QByteArray inainte =
        QDateTime::currentDateTimeUtc().addSecs(3600).toString("yyyy-MM-ddTHH:mm:ssZ").toLatin1();
    text.replace(la + 9, inainte.size(), inainte);
    QFile f(lacat);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(text);
  }
  const Rulare r = peB({"C:\\Quendel\\demo.txt"}, "0");
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(r.Contine("MSG|")) << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(QFile::exists(lacat));
}

// A lock file that is not a regular file of zev's own (a link to the salary
// file, a FIFO): the start is refused with a message that names the lock
// file and what stands in its place, without waiting, and the file the link
// points to keeps every byte.
TEST_F(Zev, ALockFileThatIsALinkOrAFifoIsRefusedAndNothingItPointsToIsTouched) {
  Institutii({{"Scoala Demo", "Demo"}});
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");
  const QByteArray salar = root.ReadFile("C:\\Quendel\\Demo\\salar.bin");
  const QByteArray lacat = QFile::encodeName(root.Native("C:\\Quendel\\Demo") + "/quendel.lock");
  struct Caz {
    const char* nume;
    std::function<bool()> pune;
    const char* spus;
  };
  const Caz cazuri[] = {
      {"a link to salar.bin", [&] { return ::symlink("salar.bin", lacat.constData()) == 0; }, "legătură"},
      {"a FIFO", [&] { return ::mkfifo(lacat.constData(), 0666) == 0; }, "FIFO"},
  };
  for (const Caz& c : cazuri) {
    ::unlink(lacat.constData());
    ASSERT_TRUE(c.pune()) << c.nume;
    const Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
    EXPECT_EQ(r.Stare, 1) << c.nume << "\n" << r.Linii.join('\n').toStdString();
    const QStringList mesaje = r.Linii.filter("MSG|");
    ASSERT_EQ(mesaje.size(), 1) << c.nume << "\n" << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(mesaje[0].contains("C:\\Quendel\\Demo\\quendel.lock") && mesaje[0].contains(QString::fromUtf8(c.spus)))
        << c.nume << "\n"
        << mesaje[0].toStdString();
    EXPECT_EQ(root.ReadFile("C:\\Quendel\\Demo\\salar.bin"), salar) << c.nume;
    struct stat st {};
    ASSERT_EQ(::lstat(lacat.constData(), &st), 0) << c.nume;
    EXPECT_FALSE(S_ISREG(st.st_mode)) << c.nume;
  }
}

// A description file spares the login only to an institution without a
// password: anyone can write one.
TEST_F(Zev, ADescriptionFileAsksThePasswordOfAProtectedInstitution) {
  Institutii({{"Scoala Demo", "Demo"}});
  {
    auto stat = tools::CreeazaInstitutiaDemo(-1);
    stat->Configurare()->Inregistrare()->SetParola1("secret");
    stat->SetCaleDate("C:\\Quendel\\Demo\\");
    stat->SalveazaFisierele("C:\\Quendel\\Demo\\");
  }
  Imbatraneste("C:\\Quendel\\Demo\\");
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");
  Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
  EXPECT_EQ(r.Stare, 2) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine("WIN|Quendel - Autorizare acces"));
  EXPECT_TRUE(r.Contine("MSG|Problema|Parola introdusa este incorecta"));
  EXPECT_FALSE(Exista("C:\\Quendel\\Demo\\Export"));
  EXPECT_FALSE(Salvate("C:\\Quendel\\Demo\\"));
  // With the password the start goes on, with its safety copies.
  env.insert("QUENDEL_PASSWORD", "secret");
  r = Ruleaza({"C:\\Quendel\\demo.txt"});
  EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(r.Contine("WIN|Quendel - Autorizare acces"));
  EXPECT_FALSE(r.Contine("MSG|"));
  EXPECT_TRUE(Salvate("C:\\Quendel\\Demo\\"));
  EXPECT_TRUE(Exista("C:\\Quendel\\Demo\\backup\\b1\\salar.Z"));
}

// The README's road, a start through the institution's description file:
// each start keeps a generation of safety copies, and the message of a month
// file the program refuses names the newest one with its date, or says that
// there is none; the damaged file is kept once however many starts find it.
TEST_F(Zev, TheDescriptionFileRoadKeepsTheSafetyCopiesItsMessagesName) {
  Institutii({{"Scoala Demo", "Demo"}});
  Imbatraneste("C:\\Quendel\\Demo\\");
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");
  const QString refuzat =
      QStringLiteral("Fişierul lunii curente \"C:\\Quendel\\Demo\\luna curenta.bin\" nu poate fi citit");
  {
    // No start succeeded yet: the message says there is no copy.
    const QByteArray bun = root.ReadFile("C:\\Quendel\\Demo\\luna curenta.bin");
    root.WriteFile("C:\\Quendel\\Demo\\luna curenta.bin", QByteArray("\x02\xff", 2));
    const Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
    EXPECT_EQ(r.Stare, 1);
    const QStringList m = r.Linii.filter(refuzat);
    ASSERT_EQ(m.size(), 1) << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(
        m[0].contains(QStringLiteral("Nu există nicio copie de siguranţă a celor trei fişiere de date în "
                                     "\"C:\\Quendel\\Demo\\backup\\\"")))
        << m[0].toStdString();
    EXPECT_FALSE(Exista("C:\\Quendel\\Demo\\backup"));
    root.WriteFile("C:\\Quendel\\Demo\\luna curenta.bin", bun);
  }
  for (int start = 1; start <= 2; ++start) {
    const Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
    EXPECT_EQ(r.Stare, 0) << r.Linii.join('\n').toStdString();
  }
  for (const char* b : {"b1", "b2"})
    for (const char* f : {"salar.Z", "lista angajati.Z", "luna curenta.Z", "sign.txt"})
      EXPECT_TRUE(Exista(QStringLiteral("C:\\Quendel\\Demo\\backup\\%1\\%2").arg(b, f))) << b << " " << f;
  EXPECT_FALSE(Exista("C:\\Quendel\\Demo\\backup\\b3"));
  const QString data = QString::fromLatin1(root.ReadFile("C:\\Quendel\\Demo\\backup\\b1\\sign.txt")).trimmed();
  ASSERT_FALSE(data.isEmpty());

  const QByteArray stricat("\x02\xff", 2);
  root.WriteFile("C:\\Quendel\\Demo\\luna curenta.bin", stricat);
  for (int start = 1; start <= 2; ++start) {
    const Rulare r = Ruleaza({"C:\\Quendel\\demo.txt"});
    EXPECT_EQ(r.Stare, 1);
    const QStringList m = r.Linii.filter(refuzat);
    ASSERT_EQ(m.size(), 1) << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("Cea mai nouă copie de siguranţă a celor trei fişiere de date este "
                                             "\"C:\\Quendel\\Demo\\backup\\b1\", din %1.")
                                  .arg(data)))
        << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("\"C:\\Quendel\\Demo\\luna curenta.bin.corupt\""))) << m[0].toStdString();
    // A refused start makes no generation.
    EXPECT_FALSE(Exista("C:\\Quendel\\Demo\\backup\\b3"));
  }
  EXPECT_EQ(root.ReadFile("C:\\Quendel\\Demo\\luna curenta.bin.corupt"), stricat);
  EXPECT_FALSE(Exista("C:\\Quendel\\Demo\\luna curenta.bin.corupt.1"));
}

// Every damaged input of the start is named with what is wrong in it, and
// the start ends without writing a data file.
TEST_F(Zev, ADamagedInputOfTheStartIsNamedWithWhatIsWrong) {
  Institutii({{"Scoala Demo", "Demo"}});
  Imbatraneste("C:\\Quendel\\Demo\\");
  const struct {
    const char* fixtura;
    const char* asteptat;
    int stare;
  } cazuri[] = {
      {"descriere_cuvant_gresit.txt",
       "MSG|Quendel|EAbort\\n\\rEroare in fisierul input \"C:\\Quendel\\descriere.txt\": al 2-lea cuvânt cheie "
       "trebuie să fie \"director\"",
       1},
      {"descriere_scurta.txt",
       "MSG|Quendel|EAbort\\n\\rEroare in fisierul input \"C:\\Quendel\\descriere.txt\": al 3-lea cuvânt cheie "
       "trebuie să fie \"secretar\"",
       1},
      {"descriere_adresa_afara.txt",
       "MSG|Quendel|EInOutError\\n\\rFolderul de date \"..\\..\\..\\..\\..\\..\\..\\..\\etc\\\" din fişierul de "
       "descriere C:\\Quendel\\descriere.txt urcă (prin \"..\") deasupra rădăcinii discului său",
       1},
      {"descriere_adresa_goala.txt",
       "MSG|Quendel|EInOutError\\n\\rFolderul de date din fişierul de descriere C:\\Quendel\\descriere.txt este gol",
       1},
  };
  for (const auto& c : cazuri) {
    root.WriteFile("C:\\Quendel\\descriere.txt", Fixtura(c.fixtura));
    const Rulare r = Ruleaza({"C:\\Quendel\\descriere.txt"});
    EXPECT_EQ(r.Stare, c.stare) << c.fixtura << "\n" << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(r.Contine(QString::fromUtf8(c.asteptat))) << c.fixtura << "\n" << r.Linii.join('\n').toStdString();
    EXPECT_FALSE(Salvate("C:\\Quendel\\Demo\\")) << c.fixtura;
  }
  // A stored list that holds no institution names its list and its file.
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini", Fixtura("ListaInfoUnitate_numar_stricat.ini"));
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 1) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(
      r.Contine(QStringLiteral("MSG|Quendel|EListError\\n\\rLista unităţilor păstrată în registri (valoarea "
                               "\"CODE\" a cheii \"Software\\Morvane\\Quendel\") este deteriorată: nu conţine "
                               "nicio unitate.\\r\\nEa se importă la fiecare pornire din fişierul "
                               "\"C:\\Quendel\\ListaInfoUnitate.ini\"")))
      << r.Linii.join('\n').toStdString();
  EXPECT_FALSE(r.Contine("MSG|Quendel|EListError\\n\\rList index out of bounds"));
}

// A month file with two columns of one identifier (one changed bit of a
// column's name): the start names the file, keeps a copy aside and never
// rewrites it, at every start.
TEST_F(Zev, AMonthFileWithTwoColumnsOfOneIdentifierIsNamedKeptAsideAndNeverRewritten) {
  Institutii({{"Scoala A", "A"}});
  // One changed bit in a digit of the month's column list that makes a
  // second column with an identifier already shown: found on the loaded
  // statement, then saved as the file holds it.
  {
    calculation::TImageColection& stat = calculation::CreeazaStatDePlata("C:\\Quendel\\A\\");
    calculation::SetStatCurent(&stat);
    data::CaleDate = "C:\\Quendel\\A\\";
    std::vector<data::AnsiString>& coloane = stat.DateLunaCurenta().Coloane;
    const std::vector<data::AnsiString> bune = coloane;
    bool gasit = false;
    for (size_t k = 0; k < bune.size() && !gasit; ++k)
      for (size_t i = 0; i < bune[k].size() && !gasit; ++i) {
        if (bune[k][i] < '0' || bune[k][i] > '9') continue;
        for (int bit = 0; bit < 4 && !gasit; ++bit) {
          coloane = bune;
          coloane[k][i] = static_cast<char>(bune[k][i] ^ (1 << bit));
          try {
            stat.ActualizeazaColoanele(0, false);
          } catch (const platform::Exception& e) {
            gasit = e.Message().startsWith("Identificatorul coloanei");
          }
          if (!gasit) coloane = bune;
        }
      }
    ASSERT_TRUE(gasit) << "no one-bit change of the column list gives two columns of one identifier";
    stat.SalveazaFisierele("C:\\Quendel\\A\\");
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
  }
  Imbatraneste("C:\\Quendel\\A\\");
  const QByteArray stricat = root.ReadFile("C:\\Quendel\\A\\luna curenta.bin");
  for (int start = 0; start < 2; ++start) {
    const Rulare r = Ruleaza({});
    EXPECT_EQ(r.Stare, 1) << r.Linii.join('\n').toStdString();
    EXPECT_TRUE(
        r.Contine("MSG|Quendel|EReadError\\n\\rFişierul \"C:\\Quendel\\A\\luna curenta.bin\" este deteriorat: "
                  "Identificatorul coloanei ar trebui sa fie unic!"))
        << r.Linii.join('\n').toStdString();
    EXPECT_FALSE(Salvate("C:\\Quendel\\A\\"));
    EXPECT_EQ(root.ReadFile("C:\\Quendel\\A\\luna curenta.bin"), stricat);
    EXPECT_EQ(root.ReadFile("C:\\Quendel\\A\\luna curenta.bin.corupt"), stricat);
    EXPECT_FALSE(Exista("C:\\Quendel\\A\\Export"));
  }
}

// The archiving library run as a utility says what failed as month closing
// does (the damaged table by its name), and zev ends with an error.
TEST_F(Zev, TheArchivingLibraryAsAUtilityReportsADamagedTableAndFailsTheRun) {
  Institutii({{"Scoala A", "A"}});
  root.WriteFile("C:\\Quendel\\A\\arhiva.DB", QByteArray(3000, '\x7f'));
  const Rulare r = Ruleaza({QUENDEL_SELBRIN});
  EXPECT_EQ(r.Stare, 1) << r.Linii.join('\n').toStdString();
  const QStringList mesaje = r.Linii.filter("MSG|");
  ASSERT_EQ(mesaje.size(), 1) << r.Linii.join('\n').toStdString();
  EXPECT_TRUE(mesaje[0].contains(QStringLiteral("a esuat (rezultatul 1): EDBEngineError: Tabela \"")))
      << mesaje[0].toStdString();
  EXPECT_TRUE(mesaje[0].contains(QStringLiteral("arhiva.DB\" este deteriorată"), Qt::CaseInsensitive))
      << mesaje[0].toStdString();
  // The shut-down still ran.
  EXPECT_TRUE(Salvate("C:\\Quendel\\A\\"));
}

// The write test on a disk with no free space says so, not that the user
// lacks the right.
TEST_F(Zev, AStartOnAFullDiskSaysTheDiskIsFull) {
  Institutii({{"Scoala A", "A"}});
  QDir().mkpath(root.Native("C:\\Temp\\Sub\\testfile.txt"));
  env.insert("QUENDEL_FREE_DISK", "0");
  const Rulare r = Ruleaza({});
  EXPECT_EQ(r.Stare, 1);
  EXPECT_TRUE(
      r.Contine(QStringLiteral("MSG|Quendel|Aplicatia Quendel nu poate scrie in directorul C:\\Temp\\Sub\\: "
                               "discul este plin (nu mai are spaţiu liber); Va rugam remediati")))
      << r.Linii.join('\n').toStdString();
}

// A link or a special file planted in one institution's data folder, or its
// Export folder as a link, leaves only that institution out of the export
// mode, named once with what stands there; the others are exported and the
// index written, and nothing lands outside.
TEST_F(Zev, APlantedObjectLeavesOnlyItsInstitutionOutOfTheExport) {
  QTemporaryDir afara;
  struct Caz {
    const char* Ce;
    QString Unitate, Exportata;  // the folder letters
    QString Obiect;              // the Windows path planted
    bool Fifo;                   // else a link to the folder outside
  };
  const Caz cazuri[] = {
      {"a FIFO as another institution's salar.bin", "B", "A", "C:\\Quendel\\B\\salar.bin", true},
      {"a FIFO as the active institution's salar.bin", "A", "B", "C:\\Quendel\\A\\salar.bin", true},
      {"another institution's Export folder a link", "B", "A", "C:\\Quendel\\B\\Export", false},
      {"another institution's Export folder a FIFO", "B", "A", "C:\\Quendel\\B\\Export", true},
      {"a FIFO as another institution's month export", "B", "A", "C:\\Quendel\\B\\Export\\2008\\10\\zev.export", true},
      {"the active institution's month export a link", "A", "B", "C:\\Quendel\\A\\Export\\2008\\10\\zev.export", false},
      {"a year's export folder a link", "B", "A", "C:\\Quendel\\B\\Export\\2008", false},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    QDir(root.Native("C:\\Quendel\\A")).removeRecursively();
    QDir(root.Native("C:\\Quendel\\B")).removeRecursively();
    Institutii({{"Scoala A", "A"}, {"Scoala B", "B"}});
    const QByteArray obiect = QFile::encodeName(root.Native(c.Obiect));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QFile::decodeName(obiect)).absolutePath()));
    QDir(QFile::decodeName(obiect)).removeRecursively();
    ::unlink(obiect.constData());
    if (c.Fifo)
      ASSERT_EQ(::mkfifo(obiect.constData(), 0644), 0);
    else
      ASSERT_EQ(::symlink(QFile::encodeName(afara.path()).constData(), obiect.constData()), 0);
    const Rulare r = Ruleaza({"pregateste_centralizator"});
    const QString tot = r.Linii.join('\n');
    EXPECT_EQ(r.Stare, 0) << tot.toStdString();
    EXPECT_TRUE(r.Contine("MSG|Quendel|Quick Config si-a terminat treaba...")) << tot.toStdString();
    const QStringList lasat = r.Linii.filter("Unitatea \"Scoala " + c.Unitate + "\" nu a fost inclusă în export.");
    ASSERT_EQ(lasat.size(), 1) << tot.toStdString();
    // Named once, as what it is: by the left-out message itself, or by the
    // folder layer before it (the left-out message then refers to it).
    EXPECT_EQ(tot.count("\"" + c.Obiect + "\""), 1) << tot.toStdString();
    EXPECT_EQ(r.Linii.filter(QString::fromUtf8(c.Fifo ? "fişier special" : "legătură")).size(), 1) << tot.toStdString();
    EXPECT_TRUE(lasat[0].contains("\"" + c.Obiect + "\"") || lasat[0].contains("semnalat mai înainte"))
        << lasat[0].toStdString();
    EXPECT_FALSE(tot.contains("Cannot")) << tot.toStdString();
    QString index;
    for (QDirIterator it(root.Root(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString f = it.next();
      if (f.endsWith("/import_zev.txt")) index = QString::fromLatin1(root.ReadFile(platform::WindowsPath(f)));
    }
    EXPECT_TRUE(index.contains("C:\\Quendel\\" + c.Exportata + "\\")) << index.toStdString();
    EXPECT_FALSE(index.contains("C:\\Quendel\\" + c.Unitate + "\\")) << index.toStdString();
    EXPECT_TRUE(QDir(afara.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    ::unlink(obiect.constData());
  }
}

// A start refused by what stands in a data folder's way names it as the
// folder layer does (never as a missing file, an unreadable disk or a
// missing right), and writes nothing (no lock file, no claim) into a folder
// a link leads to; an institution list that is a folder is named in
// Romanian.
TEST_F(Zev, AStartNamesWhatStandsInItsDataFoldersWayAndWritesNothingThrough) {
  QTemporaryDir afara;
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const QString date = root.Native("C:\\Quendel\\A");
  // The data folder moved outside, a link left in its place.
  ASSERT_TRUE(QDir().rename(date, afara.filePath("A")));
  struct Caz {
    const char* Ce;
    std::function<void()> Planteaza, Curata;
    QString Numit;
    const char* Fel = "legătură";
  };
  const Caz cazuri[] = {
      {"the data folder a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(date).constData(), 0644), 0); },
       [&] { QFile::remove(date); }, "C:\\Quendel\\A", "fişier special"},
      {"the data folder a link", [&] { ASSERT_TRUE(QFile::link(afara.filePath("A"), date)); },
       [&] { QFile::remove(date); }, "C:\\Quendel\\A"},
      {"salar.bin a dangling link",
       [&] {
         ASSERT_TRUE(QDir().rename(afara.filePath("A"), date));
         ASSERT_TRUE(QFile::remove(date + "/salar.bin"));
         ASSERT_TRUE(QFile::link(afara.filePath("nu-exista"), date + "/salar.bin"));
       },
       [&] {}, "C:\\Quendel\\A\\salar.bin"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    c.Planteaza();
    const QStringList inainte = QDir(afara.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList inainteA =
        QDir(afara.filePath("A")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Rulare r = Ruleaza({});
    const QString tot = r.Linii.join('\n');
    EXPECT_EQ(r.Stare, 1) << tot.toStdString();
    EXPECT_EQ(tot.count("\"" + c.Numit + "\""), 1) << tot.toStdString();
    EXPECT_TRUE(tot.contains(QString::fromUtf8(c.Fel))) << tot.toStdString();
    for (const char* gresit : {"nu l-a putut citi", "drept de scriere", "lipseste", "nu exista"})
      EXPECT_FALSE(tot.contains(gresit)) << gresit << "\n" << tot.toStdString();
    EXPECT_EQ(QDir(afara.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), inainte);
    EXPECT_EQ(QDir(afara.filePath("A")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), inainteA);
    c.Curata();
  }
  // The institution list a folder.
  QFile::remove(root.Native("C:\\Quendel\\ListaInfoUnitate.ini"));
  ASSERT_TRUE(QDir().mkpath(root.Native("C:\\Quendel\\ListaInfoUnitate.ini")));
  const Rulare r = Ruleaza({});
  const QString tot = r.Linii.join('\n');
  EXPECT_EQ(r.Stare, 1) << tot.toStdString();
  EXPECT_FALSE(tot.contains("EAbort")) << tot.toStdString();
  EXPECT_FALSE(tot.contains("0x9998997A")) << tot.toStdString();
  EXPECT_TRUE(tot.contains("\"C:\\Quendel\\ListaInfoUnitate.ini\"")) << tot.toStdString();
}

// "C:\Temp" a link to a folder elsewhere: the write test names the link,
// never a missing right, and writes nothing through it.
TEST_F(Zev, ATemporaryFolderThatIsALinkIsNamedNotAMissingRight) {
  QTemporaryDir afara;
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const QString temp = root.Native("C:\\Temp");
  ASSERT_TRUE(QDir().rename(temp, afara.filePath("Temp")));
  ASSERT_TRUE(QFile::link(afara.filePath("Temp"), temp));
  const Rulare r = Ruleaza({});
  const QString tot = r.Linii.join('\n');
  EXPECT_EQ(r.Stare, 1) << tot.toStdString();
  EXPECT_TRUE(tot.contains("\"C:\\Temp\"")) << tot.toStdString();
  EXPECT_TRUE(tot.contains(QString::fromUtf8("legătură"))) << tot.toStdString();
  EXPECT_FALSE(tot.contains("nu are drept de scriere")) << tot.toStdString();
  EXPECT_FALSE(QFileInfo::exists(afara.filePath("Temp/testfile.txt")));
}

// A folder tree thousands of levels deep below "C:\Quendel" neither crashes
// nor holds up a start: the start ends as usual and names the first folder
// its write test left out.
TEST_F(Zev, ADeepTreeBelowTheRootNeitherCrashesNorHoldsUpTheStart) {
  Institutii({{"Scoala A", "A"}});
  Imbatraneste("C:\\Quendel\\A\\");
  const QString sus = root.Native("C:\\Quendel\\Adanc");
  ASSERT_TRUE(QDir().mkpath(sus));
  constexpr int kNivele = 20000;
  int fd = ::open(QFile::encodeName(sus).constData(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < kNivele && fd >= 0; ++i) {
    ASSERT_EQ(::mkdirat(fd, "d", 0777), 0);
    const int jos = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = jos;
  }
  const Rulare r = Ruleaza({});
  // Removed bottom up through "..": its paths are longer than a path may be.
  for (int i = 0; i < kNivele && fd >= 0; ++i) {
    const int parinte = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
    ::unlinkat(fd, "testfile.txt", 0);
    ::close(fd);
    fd = parinte;
    ::unlinkat(fd, "d", AT_REMOVEDIR);
  }
  if (fd >= 0) ::close(fd);
  const QString tot = r.Linii.join('\n');
  EXPECT_EQ(r.Stare, 0) << tot.left(2000).toStdString();
  EXPECT_EQ(r.Numar("MSG|"), 1) << tot.left(2000).toStdString();
  EXPECT_TRUE(tot.contains("C:\\Quendel\\Adanc\\d\\d\\d\\d\\d\\d\\d\\d\\")) << tot.left(2000).toStdString();
}

}  // namespace
