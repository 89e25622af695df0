// Every name the programs touch inside the drive folders, taken from what
// they record as they run (QUENDEL_FS_LOG: one line "<op>\t<native path>"
// for each path the file layer creates, opens, renames, deletes, lists or
// makes as a folder), not from a list kept here: a month's road of the
// built programs, headless, is walked once with the record on; then, for
// every name recorded inside the drive folders, the step that touched it is
// run again from the state before it with, in that name's place, a link to a
// file outside the drive folders, a link to nothing, and a FIFO (for a
// folder: a link to a folder outside, a link to nothing, a FIFO). Nothing
// outside the drive folders may change, no run may hang, and what stood in
// the name's place, when the run touched that name, is left as it was and
// named in a message. A file the programs start writing later is covered
// without a change here.
//
// A name that stood neither before the step nor after it (a save's
// temporary, whose name no other program can guess) is covered through its
// folder. QUENDEL_PLANTARI caps the number of planted runs (each name and
// kind is taken in turn, spread over the names, when there are more).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace numele_inregistrate {

// One step of the road: a built program, its parameters and what its
// environment adds.
struct Pas {
  const char* Nume;
  QString Program;
  QStringList Parametri;
  QStringList Mediu;  // "NAME=value"
};

struct Rulare {
  bool Terminata = false;  // within the time limit
  int Stare = -1;
  QStringList Linii;  // standard error
  // The record: native path -> the operations on it.
  std::map<QString, std::set<QString>> Atinse;
};

constexpr int kLimitaMs = 60000;

// Runs a step with the record written to `jurnal`; a run that outlasts the
// limit is killed.
Rulare Ruleaza(const Pas& pas, const QString& root, const QString& jurnal) {
  QFile::remove(jurnal);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QUENDEL_ROOT", root);
  env.insert("QUENDEL_HEADLESS", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QUENDEL_MENU_MS", "0");
  env.insert("QUENDEL_MACHINE", "masinaT");
  env.insert("QUENDEL_FS_LOG", jurnal);
  for (const char* n : {"QUENDEL_PASSWORD", "QUENDEL_INSTITUTION", "QUENDEL_ANSWERS", "FIREBIRD_LOCK"}) env.remove(n);
  for (const QString& m : pas.Mediu) env.insert(m.section('=', 0, 0), m.section('=', 1));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(pas.Program, pas.Parametri);
  Rulare r;
  r.Terminata = p.waitForFinished(kLimitaMs);
  if (!r.Terminata) {
    p.kill();
    p.waitForFinished(30000);
  }
  r.Stare = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  r.Linii = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  QFile f(jurnal);
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray& line : f.readAll().split('\n')) {
      const qsizetype tab = line.indexOf('\t');
      if (tab <= 0) continue;
      r.Atinse[QDir::cleanPath(QFile::decodeName(line.mid(tab + 1)))].insert(QString::fromLatin1(line.left(tab)));
    }
  return r;
}

// What stands at a path, without following it: "-" nothing, "f" a file,
// "d" a folder, "l>target" a link, "p" a FIFO, "?" anything else.
QString Fel(const QString& cale) {
  struct stat st {};
  const QByteArray c = QFile::encodeName(cale);
  if (::lstat(c.constData(), &st) != 0) return "-";
  if (S_ISLNK(st.st_mode)) {
    char tinta[4096];
    const ssize_t n = ::readlink(c.constData(), tinta, sizeof tinta);
    return "l>" + QFile::decodeName(QByteArray(tinta, n > 0 ? int(n) : 0));
  }
  if (S_ISREG(st.st_mode)) return "f";
  if (S_ISDIR(st.st_mode)) return "d";
  if (S_ISFIFO(st.st_mode)) return "p";
  return "?";
}

// Everything below a folder outside the drive folders, by name, kind and
// content: what a run may never change.
QByteArray Amprenta(const QString& dosar) {
  QStringList intrari;
  QDirIterator it(dosar, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString cale = it.next();
    QString e = QDir(dosar).relativeFilePath(cale) + '\t' + Fel(cale);
    if (Fel(cale) == "f") {
      QFile f(cale);
      if (f.open(QIODevice::ReadOnly))
        e += '\t' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
    }
    intrari << e;
  }
  intrari.sort();
  return intrari.join('\n').toUtf8();
}

// Copies a folder as it is (links as links) and puts one back.
bool Copiaza(const QString& din, const QString& in) {
  QProcess p;
  p.start("cp", {"-a", din + "/.", in});
  return p.waitForFinished(120000) && p.exitCode() == 0;
}
bool Goleste(const QString& dosar) {
  for (const QString& n :
       QDir(dosar).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    QProcess p;
    p.start("rm", {"-rf", "--", QDir(dosar).filePath(n)});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return false;
  }
  return true;
}

enum class Plantat { LegaturaAfara, LegaturaSpreNimic, Fifo };
const char* NumeFel(Plantat p) {
  switch (p) {
    case Plantat::LegaturaAfara:
      return "a link to outside";
    case Plantat::LegaturaSpreNimic:
      return "a link to nothing";
    case Plantat::Fifo:
      return "a FIFO";
  }
  return "";
}


TEST(NumeleInregistrate, NoLinkOrFifoInPlaceOfANameTheProgramsTouchIsFollowedWaitedOnOrLeftUnnamed) {
  testsupport::TempRoot root;
  QTemporaryDir afara;    // outside the drive folders
  QTemporaryDir stari;    // the states before each step
  QTemporaryDir jurnale;  // the records
  ASSERT_TRUE(afara.isValid() && stari.isValid() && jurnale.isValid());
  const QString radacina = QDir(root.Root()).canonicalPath();
  const QString tinta = afara.filePath("tinta.txt");
  // What lies outside: a file and a folder with a file below it.
  const auto umpleAfara = [&afara, &tinta] {
    QFile f(tinta);
    QDir().mkpath(afara.filePath("dosar/sub"));
    QFile g(afara.filePath("dosar/sub/fisier.txt"));
    return f.open(QIODevice::WriteOnly) && f.write("a file outside the drive folders\n") > 0 &&
           g.open(QIODevice::WriteOnly) && g.write("kept") > 0;
  };
  ASSERT_TRUE(umpleAfara());

  // The institution, its list and its description file.
  tools::OptiuniDemo o;
  o.IntervalAutoSalvare = 1;
  tools::ScrieInstitutiaDemo("C:\\Quendel\\Demo\\", o);
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Scoala Demo\r\nPrefix BD=C:\\Quendel\\Demo\r\n");
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");

  const std::vector<Pas> drum = {
      {"zev: a start through the description file, the autosave, the save at the end and the export",
       QUENDEL_ZEV,
       {"C:\\Quendel\\demo.txt"},
       {"QUENDEL_MENU_MS=1500"}},
      {"zev: a start through the institution list", QUENDEL_ZEV, {}, {"QUENDEL_INSTITUTION=1"}},
      {"zev: the export mode", QUENDEL_ZEV, {"pregateste_centralizator"}, {}},
      {"zev: the export mode for the tax sheets", QUENDEL_ZEV, {"pregateste_ff"}, {}},
      {"zev_stat", QUENDEL_ZEV_STAT, {"C:\\Quendel\\Demo\\"}, {}},
      {"ravenel: the first start", QUENDEL_RAVENEL, {}, {}},
      {"ravenel: a start on its document", QUENDEL_RAVENEL, {}, {}},
  };

  // The road, recorded; the state before each step kept.
  struct Nume {
    size_t Pas;
    QString Cale;
    bool Dosar;
  };
  std::vector<Nume> nume;
  for (size_t k = 0; k < drum.size(); ++k) {
    const QString stare = stari.filePath(QString::number(k));
    ASSERT_TRUE(QDir().mkpath(stare));
    ASSERT_TRUE(Copiaza(root.Root(), stare)) << drum[k].Nume;
    const Rulare r = Ruleaza(drum[k], root.Root(), jurnale.filePath("drum.log"));
    ASSERT_TRUE(r.Terminata) << drum[k].Nume << "\n" << r.Linii.join('\n').toStdString();
    EXPECT_EQ(r.Stare, 0) << drum[k].Nume << "\n" << r.Linii.join('\n').toStdString();
    EXPECT_FALSE(r.Atinse.empty()) << drum[k].Nume
                                   << ": nothing was recorded; the file layer writes every path it touches to the "
                                      "file QUENDEL_FS_LOG names";
    for (const auto& [cale, operatii] : r.Atinse) {
      QString relativ;
      for (const QString& r0 : {radacina, QDir::cleanPath(root.Root())})
        if (relativ.isEmpty() && cale.startsWith(r0 + '/')) relativ = cale.mid(r0.size() + 1);
      // Only below a drive folder ("c/...", "a/..."), not the drive folder
      // itself, nor the root's own folders beside them.
      if (relativ.section('/', 0, 0).size() != 1 || !relativ.contains('/')) continue;
      const bool dosar = operatii.count("mkdir") || operatii.count("list");
      // A name that stood neither before nor after: a temporary, covered
      // through its folder.
      if (!dosar && Fel(QDir(stare).filePath(relativ)) == "-" && Fel(cale) == "-") continue;
      nume.push_back({k, relativ, dosar});
    }
  }
  ASSERT_FALSE(nume.empty());

  // Every name in each of the three kinds, spread over the names when
  // capped.
  std::vector<std::pair<size_t, Plantat>> plantari;
  const Plantat feluri[] = {Plantat::LegaturaAfara, Plantat::LegaturaSpreNimic, Plantat::Fifo};
  for (size_t i = 0; i < nume.size(); ++i)
    for (const Plantat f : feluri) plantari.emplace_back(i, f);
  const int limita =
      qEnvironmentVariableIsSet("QUENDEL_PLANTARI") ? qEnvironmentVariableIntValue("QUENDEL_PLANTARI") : 150;
  if (limita > 0 && plantari.size() > size_t(limita)) {
    std::vector<std::pair<size_t, Plantat>> alese;
    for (int j = 0; j < limita; ++j) {
      const size_t i = size_t(j) * nume.size() / size_t(limita);
      alese.emplace_back(i, feluri[j % 3]);
    }
    std::printf("%zu names, %zu planted runs, %d taken\n", nume.size(), plantari.size(), limita);
    plantari = alese;
  }

  const QByteArray amprenta = Amprenta(afara.path());
  QStringList greseli;
  int numite = 0, neatinse = 0;
  for (size_t j = 0; j < plantari.size(); ++j) {
    const Nume& n = nume[plantari[j].first];
    const Plantat fel = plantari[j].second;
    const QString ce = QStringLiteral("%1 at %2 (%3)").arg(NumeFel(fel), n.Cale, drum[n.Pas].Nume);
    ASSERT_TRUE(Goleste(root.Root())) << ce.toStdString();
    ASSERT_TRUE(Copiaza(stari.filePath(QString::number(n.Pas)), root.Root())) << ce.toStdString();
    const QString cale = QDir(root.Root()).filePath(n.Cale);
    QProcess rm;
    rm.start("rm", {"-rf", "--", cale});
    ASSERT_TRUE(rm.waitForFinished(60000)) << ce.toStdString();
    QDir().mkpath(QFileInfo(cale).absolutePath());
    const QByteArray c = QFile::encodeName(cale);
    const QString nimic = afara.filePath(QStringLiteral("nou-%1").arg(j));
    switch (fel) {
      case Plantat::LegaturaAfara:
        ASSERT_EQ(::symlink(QFile::encodeName(n.Dosar ? afara.filePath("dosar") : tinta).constData(), c.constData()),
                  0);
        break;
      case Plantat::LegaturaSpreNimic:
        ASSERT_EQ(::symlink(QFile::encodeName(nimic).constData(), c.constData()), 0);
        break;
      case Plantat::Fifo:
        ASSERT_EQ(::mkfifo(c.constData(), 0666), 0);
        break;
    }
    const QString plantat = Fel(cale);
    const Rulare r = Ruleaza(drum[n.Pas], root.Root(), jurnale.filePath("plantat.log"));
    if (!r.Terminata) greseli << ce + ": did not end within a minute";
    if (Amprenta(afara.path()) != amprenta) {
      greseli << ce + ": changed what lies outside the drive folders";
      // Put back for the next runs.
      ASSERT_TRUE(Goleste(afara.path()));
      ASSERT_TRUE(umpleAfara());
    }
    const bool atins =
        r.Atinse.count(QDir::cleanPath(cale)) || r.Atinse.count(QDir::cleanPath(QDir(radacina).filePath(n.Cale)));
    if (!atins) {
      ++neatinse;
      continue;
    }
    if (Fel(cale) != plantat) greseli << ce + ": not left alone (now " + Fel(cale) + ")";
    const QString numeFisier = QFileInfo(cale).fileName();
    bool numit = false;
    for (const QString& l : r.Linii)
      if (l.startsWith("MSG|") && l.contains(numeFisier)) numit = true;
    if (numit)
      ++numite;
    else
      greseli << ce + ": touched and not named in a message";
  }
  std::printf("%zu planted runs: %d refusals named, %d runs that did not touch the name\n", plantari.size(), numite,
              neatinse);
  EXPECT_TRUE(greseli.isEmpty()) << greseli.size() << " faults:\n" << greseli.join('\n').toStdString();
}

}  // namespace numele_inregistrate
