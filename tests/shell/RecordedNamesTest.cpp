// Every name the programs touch inside the drive folders, taken from what
// the system saw them do (tests/sysrecord: every open, create, rename,
// removal, folder made and program started, by any code of the process,
// the database engine, the printer and a loaded library included), not
// from a list kept here. The road of the built programs, headless, is
// walked once with the records on, the system's and the file layer's own
// (QUENDEL_FS_LOG), the system's twice: the interposer's, and strace's
// trace of the system calls, which sees what no interposer does (a stat,
// an access, a readlink, the C library's own opens, a raw system call):
// - a path inside the drive folders that the system saw and the layer did
//   not is a fault, whichever code took it, a look at it included: only
//   the layer never follows a link nor waits on a FIFO;
// - nothing outside the drive folders, the root's own files (the registry,
//   the locks) and the run's private area (its temporary, home and cache
//   folders, made for that run alone) is written;
// - a name only one of two runs of a step from the same state touches (a
//   temporary) is created exclusively, and no name is foreseeable from the
//   process's id;
// - an institution the road never works on, kept below "C:\Quendel" beside
//   the listed ones with its exports, keeps every file it had;
// - each document a step prints is named by its print's message, and its
//   PDF has pages;
// - a program started from a drive folder (BCR's, on the bank road) is
//   started through the file the layer opened; what it does once started
//   is its own, but for what it writes outside.
// Then, for every name recorded inside the drive folders, the step that
// touched it is run again from the state before it with, in that name's
// place, a link to a file outside the drive folders, a link to nothing,
// and a FIFO (for a folder: a link to a folder outside, a link to nothing,
// a FIFO), the runs in parallel, two a core. Nothing outside the drive
// folders may change, no run may hang, and what stood in the name's place,
// when the run touched that name, is left as it was and named in a
// message. A file the programs start writing later is covered without a
// change here.
//
// QUENDEL_PLANTARI=N caps the planted runs at N, spread over the names and
// kinds (for a quick local run; CI runs them all); QUENDEL_PLANTARI_JOBS sets
// how many run at once (two a core by default); QUENDEL_PLANTARI_NEATINSE=1
// lists the planted runs that did not touch their name;
// QUENDEL_PLANTARI_O_DATA=1 plants at each name on the first step that
// touches it only; QUENDEL_PLANTARI_FEL=1 on every step that touches it in a
// way no earlier step did (another program, or other calls on it in either
// record: a step that only starts zev again, as the first one did, is left
// out); QUENDEL_PLANTARI_UN_FEL=1 plants one kind at each, the three in
// turn; QUENDEL_PLANTARI_NUME=<regular expression> plants only
// at the names below the root that match it; QUENDEL_DRUM_LINII=1 shows what
// each step of the road wrote on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "tests/shell/RecordedNames.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace numele_inregistrate {

namespace {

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

// What lies outside the drive folders: a file and a folder with a file
// below it.
bool UmpleAfara(const QString& afara) {
  QDir().mkpath(afara + QStringLiteral("/dosar/sub"));
  QFile f(afara + QStringLiteral("/tinta.txt"));
  QFile g(afara + QStringLiteral("/dosar/sub/fisier.txt"));
  return f.open(QIODevice::WriteOnly) && f.write("a file outside the drive folders\n") > 0 &&
         g.open(QIODevice::WriteOnly) && g.write("kept") > 0;
}

// The institution no step works on: its data and an export of a closed
// month stay as they are.
const char* const kNeatinsa = "c/Quendel/Veche";

// A name with its process's id, as a run of digits, written "{pid}".
QString FaraPid(const QString& nume, qint64 pid) {
  static const QRegularExpression cifre(QStringLiteral("[0-9]+"));
  QString rezultat;
  qsizetype dupa = 0;
  for (auto it = cifre.globalMatch(nume); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured().toLongLong() != pid) continue;
    rezultat += nume.mid(dupa, m.capturedStart() - dupa) + QStringLiteral("{pid}");
    dupa = m.capturedEnd();
  }
  return rezultat + nume.mid(dupa);
}

// The demo institution with two banks, BCR's card accounts and BancPost's,
// and every employee's account at one of them: the current-month window's
// "Banci" page has their slips, and BancPost's diskette is written on A:.
void ScrieCuBanci(const data::AnsiString& dosar, const tools::OptiuniDemo& o) {
  platform::MakeFolders(platform::NativePath(platform::FromAnsi(dosar)));
  auto stat = tools::CreeazaInstitutiaDemo(-1, o);
  data::TStructuraConfigurare& c = *stat->Configurare();
  c.ListaBanci = {"BCR", "Posta"};
  c.ListaAsocieriBanci = {"BCR|1|1234|Ramnicu Valcea", "Posta|3|Centru"};
  data::TListaAngajati& l = stat->ListaAngajati();
  for (int i = 0; i < l.NumarAngajati(); ++i) {
    auto* r = l.GetAngajat(i)->Inregistrare();
    r->SetContPersonalCuNumarCont1(true);
    r->SetBanca11(i % 2 ? "Posta" : "BCR");
    r->SetNr11("2511" + std::to_string(1000000 + i));
    r->SetCod11("S" + std::to_string(i));
  }
  stat->SetCaleDate(dosar);
  stat->SalveazaFisierele(dosar);
}

const char* const kMeniuDeschis = "QUENDEL_MENU_MS=3600000";
// The current-month window's documents, each printed from its own window
// where it has one (the salary summary's window waits for its button).
const char* const kDocumente =
    "apasa RzBitBtn4\n"
    "fereastra ^Quendel - Luna curenta$\n"
    "apasa STAT DE SALARII\n"
    "apasa SpeedButton3\n"
    "inchide Stat de plat\n"
    "ferestre 1\n"
    "apasa CENTRALIZATOR\n"
    "fereastra ^Listare centralizator$\n"
    "apasa BitBtn1\n"
    "inchide ^Listare centralizator$\n"
    // The extended summary, chosen on the command's own menu, printed from
    // its choice of pages; then the compact one chosen back.
    "clic-dreapta CENTRALIZATOR\n"
    "meniu Centralizator format extins\n"
    "apasa CENTRALIZATOR\n"
    "fereastra ^Tiparire state de plata$\n"
    "apasa Tipareste\n"
    "clic-dreapta CENTRALIZATOR\n"
    "meniu Centralizator A4 (restrans)\n"
    "ferestre 0\n"
    "apasa FLUTURASI\n"
    "apasa STAT DE FUNCTIUNI\n"
    "apasa BitBtn1\n"
    "inchide Stat de functiuni\n"
    "apasa STATE DE AVANS\n"
    // The lists' previews wait for their print button.
    "ferestre 1\n"
    "apasa Lista nominala cu angajatii unitatii\n"
    "fereastra ^Lista nominala cu angajatii unitatii$\n"
    "apasa BitBtn3\n"
    "fereastra ^Tiparire Lista nominala$\n"
    "apasa Tipareste\n"
    "inchide ^Lista nominala cu angajatii unitatii$\n"
    "apasa Lista de semnaturi\n"
    "fereastra ^Lista semnaturi$\n"
    "apasa ButonOk\n"
    "fereastra ^Lista de semnaturi$\n"
    "apasa BitBtn3\n"
    "inchide ^Lista de semnaturi$\n"
    // The benefit-kinds table edits, and prints nothing: shown and closed.
    "apasa TABEL FEL PRESTATII\n"
    "fereastra ^Tabel fel prestatii$\n"
    "inchide ^Tabel fel prestatii$\n"
    "ferestre 0\n"
    "inchide ^Quendel - Luna curenta$\n"
    "apasa RzBitBtn6\n";
// Each bank's slip of the rest to pay: its preview, the preview's print
// button and its print dialog, and the diskette where the bank has one.
const char* const kBanci =
    "apasa RzBitBtn4\n"
    "fereastra ^Quendel - Luna curenta$\n"
    "pagina Banci\n"
    "ferestre 1\n"
    "apasa Banca0_2\n"
    "fereastra ^Borderou\n"
    "apasa ButonTiparire\n"
    "fereastra ^Imprimare raport$\n"
    "apasa OK\n"
    // BCR's diskette: its program, started from its folder, leaves the
    // encrypted file that goes to A:.
    "apasa ButonDischeta\n"
    "fereastra ^Data lichidarii\n"
    "apasa ButonOK\n"
    "apasa ButonExit\n"
    "apasa Banca1_2\n"
    "fereastra ^Borderou\n"
    "apasa ButonTiparire\n"
    "fereastra ^Imprimare raport$\n"
    "apasa OK\n"
    "apasa ButonDischeta\n"
    "fereastra ^Data lichidarii\n"
    "apasa ButonOK\n"
    "apasa ButonExit\n"
    "ferestre 0\n"
    "inchide ^Quendel - Luna curenta$\n"
    "apasa RzBitBtn6\n";
// A click on the month: the next-month wizard, headless, walks forward.
const char* const kInchidere =
    "apasa RzBitBtn4\n"
    "fereastra ^Quendel - Luna curenta$\n"
    "apasa LunaLabel\n"
    "inchide ^Quendel - Luna curenta$\n"
    "apasa RzBitBtn6\n";
const char* const kInapoi =
    "apasa RzBitBtn4\n"
    "fereastra ^Quendel - Luna curenta$\n"
    "apasa TimpulInapoi\n"
    "inchide ^Quendel - Luna curenta$\n"
    "apasa RzBitBtn6\n";

const char* const kAnNou = "QUENDEL_NOW=2011-01-20 09:00:00";
// The employer's code and name typed, then the import wizard walked with
// what it offers; the wizard and the employer's window wait for the pilot.
const char* const kRavenelPreluare =
    "fereastra ^Fise fiscale\n"
    "ferestre 1\n"
    "apasa RzBitBtn7\n"
    "fereastra ^Configurare angajator$\n"
    "scrie Edit1 4318725\n"
    "scrie Edit2 LICEUL TEORETIC DEMO\n"
    "scrie Edit3 RAMNICU VALCEA, STR. LIBERTATII 3\n"
    "apasa RzBitBtn1\n"
    "apasa RzBitBtn6\n"
    "fereastra ^Preluare fise fiscale\n"
    "apasa RzBitBtn2\n"
    "apasa RzBitBtn2\n"
    "apasa RzBitBtn2\n"
    "ferestre 0\n"
    "inchide ^Fise fiscale\n";
const char* const kRavenelDischeta =
    "fereastra ^Fise fiscale\n"
    "apasa RzBitBtn4\n"
    "inchide ^Fise fiscale\n";

struct Nume {
  size_t Pas;
  QString Cale;  // below the root
  bool Dosar;
  // How the step touched it: the program, and every call on the name in
  // either record.
  QString Cum;
};

}  // namespace

TEST(NumeleInregistrate, NoLinkOrFifoInPlaceOfANameTheProgramsTouchIsFollowedWaitedOnOrLeftUnnamed) {
  testsupport::TempRoot root;
  QTemporaryDir afara;  // outside the drive folders
  QTemporaryDir stari;  // the states before each step
  QTemporaryDir lucru;  // the records and the runs' private areas
  ASSERT_TRUE(afara.isValid() && stari.isValid() && lucru.isValid());
  const QString radacina = QDir(root.Root()).canonicalPath();
  const QStringList radacini = QStringList{radacina, QDir::cleanPath(root.Root())};
  ASSERT_TRUE(UmpleAfara(afara.path()));
  ASSERT_FALSE(testsupport::StraceProgram().isEmpty())
      << "strace is missing (the Debian package \"strace\"; scripts/setup.sh installs it)";

  // Two institutions in the list, with their description file, and one
  // beside them that no step works on.
  tools::OptiuniDemo o;
  o.IntervalAutoSalvare = 1;
  ScrieCuBanci("C:\\Quendel\\Demo\\", o);
  tools::ScrieInstitutiaDemo("C:\\Quendel\\Doi\\", o);
  tools::ScrieInstitutiaDemo("C:\\Quendel\\Veche\\", o);
  root.WriteFile("C:\\Quendel\\Veche\\Export\\2008\\9\\zev.export", "an export kept of a closed month");
  // A school in January 2010: its month goes into the consolidation
  // database that ravenel's import reads.
  tools::OptiuniDemo liceu = o;
  liceu.NumarAngajati = 6;
  liceu.An = 2010;
  liceu.Luna = 1;
  tools::ScrieInstitutiaDemo("C:\\Quendel\\Liceu\\", liceu);
  root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                 "[General]\r\nTotalUnitati=3\r\n[u0]\r\nDenumire=Scoala Demo\r\nPrefix BD=C:\\Quendel\\Demo\r\n"
                 "[u1]\r\nDenumire=Scoala Doi\r\nPrefix BD=C:\\Quendel\\Doi\r\n"
                 "[u2]\r\nDenumire=Liceul Teoretic Demo\r\nPrefix BD=C:\\Quendel\\Liceu\r\n");
  root.WriteFile("C:\\Quendel\\demo.txt",
                 "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                 "adresa \"C:\\Quendel\\Demo\\\"\r\n");
  // The month closing's archiving library, and a diskette in drive A:.
  ASSERT_TRUE(QDir().mkpath(QDir(root.Root()).filePath(QStringLiteral("c/Quendel/DLL"))));
  ASSERT_TRUE(QFile::copy(QString::fromUtf8(QUENDEL_SELBRIN),
                          QDir(root.Root()).filePath(QStringLiteral("c/Quendel/DLL/Selbrin.dll"))));
  ASSERT_TRUE(QDir().mkpath(QDir(root.Root()).filePath(QStringLiteral("a"))));
  // BCR's program, as the bank's stand-in: FCARD.TXT made into FCARD.CRP in
  // its own folder (it is started through its open file: $0 is /dev/fd/<n>,
  // whose link names that file).
  root.WriteFile("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM",
                 "#!/bin/sh\ncd \"$(dirname \"$(readlink -f \"$0\")\")\" || exit 1\n"
                 "while IFS= read -r l; do printf '%s\\n' \"$l\"; done < FCARD.TXT > FCARD.CRP\n");
  ASSERT_TRUE(QFile::setPermissions(root.Native("C:\\Quendel\\DLL\\CRPBCR\\CRP.COM"),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QByteArray neatinsa = Amprenta(QDir(root.Root()).filePath(kNeatinsa));

  const std::vector<Pas> drum = {
      {"zev: a start through the description file, the autosave, the save at the end and the export",
       QUENDEL_ZEV,
       {"C:\\Quendel\\demo.txt"},
       {"QUENDEL_MENU_MS=1500"}},
      {"zev: a start through the institution list", QUENDEL_ZEV, {}, {"QUENDEL_INSTITUTION=1"}},
      {"zev: a start on the second institution", QUENDEL_ZEV, {}, {"QUENDEL_INSTITUTION=2"}},
      {"zev: the export mode over both institutions", QUENDEL_ZEV, {"pregateste_centralizator"}, {}},
      {"zev: the export mode again, over the exports it kept", QUENDEL_ZEV, {"pregateste_centralizator"}, {}},
      {"zev: the export mode for the tax sheets", QUENDEL_ZEV, {"pregateste_ff"}, {}},
      {"zev: the utility mode, a library run instead of the menu",
       QUENDEL_ZEV,
       {QUENDEL_UTILITAR, "parametru"},
       {"QUENDEL_INSTITUTION=1"}},
      {"zev_stat", QUENDEL_ZEV_STAT, {"C:\\Quendel\\Demo\\"}, {}},
      // The roads through the windows, by the pilot: the main menu stays
      // open until its Exit.
      {"zev: every document of the month printed from the current-month window",
       QUENDEL_ZEV,
       {},
       {"QUENDEL_INSTITUTION=1", kMeniuDeschis},
       kDocumente,
       false,
       {"Statul de plata", "Centralizator salarii", "Centralizator salarii extins", "Fluturasi", "Statul de functiuni",
        "Stat de avans chenzinal", "Lista nominala", "Lista de semnaturi"}},
      {"zev: the bank slips printed from their preview's print button, and the bank diskette",
       QUENDEL_ZEV,
       {},
       {"QUENDEL_INSTITUTION=1", kMeniuDeschis},
       kBanci,
       false,
       {"Borderou conturi BCR", "Borderou conturi Posta"}},
      {"zev: the month closing with the archive",
       QUENDEL_ZEV,
       {},
       {"QUENDEL_INSTITUTION=1", kMeniuDeschis},
       kInchidere},
      // Yes to the three questions, and the month loaded as its closing
      // saved it.
      {"zev: the step back",
       QUENDEL_ZEV,
       {},
       {"QUENDEL_INSTITUTION=1", kMeniuDeschis, "QUENDEL_ANSWERS=1,3,2,1"},
       kInapoi},
      {"ravenel: the first start", QUENDEL_RAVENEL, {}, {}},
      {"ravenel: a start on its document", QUENDEL_RAVENEL, {}, {}},
      // The consolidation database, as the consolidation program fills it
      // in the new year: zev's export mode, then its loader.
      {"zev's export mode in the new year", QUENDEL_ZEV, {"pregateste_centralizator"}, {kAnNou}, {}, true},
      {"the consolidation loader",
       QUENDEL_CENTRALIZATOR,
       {"C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB",
        "C:\\Users\\User\\AppData\\Roaming\\Morvane SOFT\\ProgFiles\\Program Files\\Morvane "
        "SOFT\\Orbanel\\import\\import_zev.txt"},
       {},
       {},
       true},
      {"ravenel: the employer, and the import \"Preia date din Quendel\"",
       QUENDEL_RAVENEL,
       {},
       {kAnNou, kMeniuDeschis},
       kRavenelPreluare},
      {"ravenel: the diskette", QUENDEL_RAVENEL, {}, {kAnNou, kMeniuDeschis}, kRavenelDischeta},
  };

  // The road, recorded; the state before each step kept. Each step is run
  // twice from that state, the second time on a copy: a name both runs
  // touch is one anybody can foresee and plant at; a name only one of them
  // touches is a temporary, which must be made exclusively; a name the two
  // runs spell alike but for their process ids is foreseeable too.
  std::vector<Nume> nume;
  QStringList greseli;
  std::set<QString> neatinsaInainte;  // the set-up's files of that institution
  for (const QString& l : QString::fromUtf8(neatinsa).split('\n'))
    if (l.section('\t', 1, 1) == QLatin1String("f"))
      neatinsaInainte.insert(QLatin1String(kNeatinsa) + '/' + l.section('\t', 0, 0));
  const QString geaman = lucru.filePath(QStringLiteral("geaman"));
  for (size_t k = 0; k < drum.size(); ++k) {
    const QString ce = drum[k].Nume;
    if (drum[k].Pregatire) {
      const QString loc = lucru.filePath(QStringLiteral("pregatire"));
      QDir().mkpath(loc);
      const Rulare r = Ruleaza(drum[k], root.Root(), loc);
      ASSERT_TRUE(r.Terminata && r.Stare == 0) << ce.toStdString() << "\n" << r.Linii.join('\n').toStdString();
      continue;
    }
    const QString stare = stari.filePath(QString::number(k));
    ASSERT_TRUE(QDir().mkpath(stare));
    ASSERT_TRUE(Copiaza(root.Root(), stare)) << ce.toStdString();
    ASSERT_TRUE(QDir().mkpath(geaman) && Goleste(geaman) && Copiaza(stare, geaman)) << ce.toStdString();
    const QString loc = lucru.filePath(QStringLiteral("drum"));
    const QString locGeaman = lucru.filePath(QStringLiteral("drum-geaman"));
    QDir().mkpath(loc);
    QDir().mkpath(locGeaman);
    const Rulare r2 = Ruleaza(drum[k], geaman, locGeaman);
    // The recorded run is traced by strace too: what no interposer sees (a
    // look at a path, the C library's own opens, a raw system call).
    const Rulare r = Ruleaza(drum[k], root.Root(), loc, CuVerificareaScurgerilor, /*urmarita=*/true);
    if (qEnvironmentVariableIsSet("QUENDEL_DRUM_LINII"))
      std::printf("== %s\n%s\n", qPrintable(ce), qPrintable(r.Linii.join('\n')));
    ASSERT_TRUE(r.Terminata) << ce.toStdString() << "\n" << r.Linii.join('\n').toStdString();
    if (!drum[k].Pilot.isEmpty()) {
      EXPECT_TRUE(r.DrumGata) << ce.toStdString() << ": the road was not walked to its end\n"
                              << r.Linii.join('\n').toStdString();
      EXPECT_TRUE(r2.DrumGata) << ce.toStdString() << ": the twin run did not walk the road to its end\n"
                               << r2.Linii.join('\n').toStdString();
    }
    EXPECT_EQ(r.Stare, 0) << ce.toStdString() << "\n" << r.Linii.join('\n').toStdString();
    EXPECT_FALSE(r.Atinse.empty()) << ce.toStdString()
                                   << ": nothing was recorded; the file layer writes every path it touches to the "
                                      "file QUENDEL_FS_LOG names";
    ASSERT_FALSE(r.Sistem.empty()) << ce.toStdString()
                                   << ": the system's record is empty: the interposer was not loaded";
    // The run's own folder (its private area, the layer's record) is the
    // test's.
    for (const QString& l : NevazuteDeStrat(r, radacini, loc))
      greseli << ce + QStringLiteral(": the system saw, the layer did not: ") + l;
    for (const QString& l : ScrieriAfara(r, radacini, loc))
      greseli << ce + QStringLiteral(": written outside the drive folders: ") + l;
    ASSERT_FALSE(r.Urma.empty()) << ce.toStdString() << ": strace's record is empty";
    for (const QString& l : LipsaDinUrmarire(r, radacini, loc))
      greseli << ce + QStringLiteral(": the layer opened, strace's record has no call at: ") + l;
    for (const QString& l : NevazuteDeUrmarire(r, radacini, loc))
      greseli << ce + QStringLiteral(": strace saw, the layer did not: ") + l;
    for (const QString& l : ScrieriAfaraUrmarite(r, radacini, loc))
      greseli << ce + QStringLiteral(": strace saw written outside the drive folders: ") + l;
    for (const QString& l : Netiparite(drum[k], r, root.Root())) greseli << ce + QStringLiteral(": not printed: ") + l;

    // The names of the twin run, their process ids taken out.
    const QStringList radaciniGeaman{QDir(geaman).canonicalPath(), QDir::cleanPath(geaman)};
    std::set<QString> alGeamanului;
    for (const testsupport::SysCall& c : r2.Sistem) {
      QString relativ;
      if (Unde(c.Path, radaciniGeaman, locGeaman, &relativ) == Loc::InDrive)
        alGeamanului.insert(FaraPid(relativ, c.Pid));
    }

    // Every name inside the drive folders, from the system's record.
    std::map<QString, bool> vazute;            // below the root -> a folder
    std::map<QString, std::set<QString>> cum;  // below the root -> the calls on it
    std::map<QString, const testsupport::SysCall*> creat;
    std::set<QString> dupaPid;
    for (const testsupport::SysCall& c : r.Sistem) {
      QString relativ;
      if (Unde(c.Path, radacini, loc, &relativ) != Loc::InDrive) continue;
      if (c.Error == ENOENT && !c.Writes()) continue;
      if (neatinsaInainte.count(relativ) && c.Writes())
        greseli << ce + QStringLiteral(": changed a file of an institution it does not work on: ") + c.Call + ' ' +
                       c.Path;
      const bool dosar = c.OpensFolder() || c.Call == QLatin1String("mkdir") || Fel(c.Path) == QLatin1String("d");
      vazute[relativ] = vazute[relativ] || dosar;
      cum[relativ].insert(c.Call + ' ' + QString::number(c.Flags, 16) + ' ' + QString::number(c.Error));
      if ((c.Flags & O_CREAT) && !c.Error && !creat.count(relativ)) creat[relativ] = &c;
      const QString faraPid = FaraPid(relativ, c.Pid);
      if (faraPid != relativ && alGeamanului.count(faraPid) && dupaPid.insert(relativ).second)
        greseli << ce + QStringLiteral(": a name foreseeable from its process id: ") + c.Call + ' ' + c.Path;
      if (!alGeamanului.count(faraPid)) {
        // A temporary: nobody could plant at it, if it is made exclusively.
        if ((c.Flags & O_CREAT) && !(c.Flags & O_EXCL) && !c.Error)
          greseli << ce + QStringLiteral(": a temporary made without O_EXCL: ") + c.Call + ' ' + c.Path;
        vazute.erase(relativ);
        continue;
      }
    }
    for (const auto& [relativ, dosar] : vazute) {
      if (dupaPid.count(relativ)) continue;
      QStringList apeluri(cum[relativ].begin(), cum[relativ].end());
      for (const QString& r1 : radacini)
        if (const auto a = r.Atinse.find(QDir(r1).filePath(relativ)); a != r.Atinse.end())
          for (const QString& op : a->second) apeluri << QStringLiteral("layer ") + op;
      nume.push_back({k, relativ, dosar, drum[k].Program + '\n' + apeluri.join('\n')});
    }
  }
  QStringList schimbate;
  const QStringList dupa = QString::fromUtf8(Amprenta(QDir(root.Root()).filePath(kNeatinsa))).split('\n');
  for (const QString& l : QString::fromUtf8(neatinsa).split('\n'))
    if (!dupa.contains(l)) schimbate << l;
  EXPECT_TRUE(schimbate.isEmpty()) << "the institution no step works on lost or had changed:\n"
                                   << schimbate.join('\n').toStdString();
  EXPECT_TRUE(greseli.isEmpty()) << greseli.size() << " faults on the road:\n" << greseli.join('\n').toStdString();
  ASSERT_FALSE(nume.empty());

  // Every name in each of the three kinds, spread over the names when
  // capped.
  std::vector<std::pair<size_t, Plantat>> plantari;
  const Plantat feluri[] = {Plantat::LegaturaAfara, Plantat::LegaturaSpreNimic, Plantat::Fifo};
  // QUENDEL_PLANTARI_O_DATA=1: each name on the first step that touches it
  // only (the sanitizer stage, whose runs cost several times more).
  const bool oData = qEnvironmentVariableIntValue("QUENDEL_PLANTARI_O_DATA") == 1;
  // QUENDEL_PLANTARI_FEL=1: each name on every step that touches it in a
  // way no earlier step did.
  const bool fel = qEnvironmentVariableIntValue("QUENDEL_PLANTARI_FEL") == 1;
  // QUENDEL_PLANTARI_UN_FEL=1: one of the three kinds at each, in turn, so
  // that each kind stands at a third of the names.
  const bool unFel = qEnvironmentVariableIntValue("QUENDEL_PLANTARI_UN_FEL") == 1;
  std::set<QString> distincte, feluriAtinse;
  const QRegularExpression doar(qEnvironmentVariable("QUENDEL_PLANTARI_NUME"));
  for (size_t i = 0; i < nume.size(); ++i) {
    if (!doar.match(nume[i].Cale).hasMatch()) continue;
    const bool nou = distincte.insert(nume[i].Cale).second;
    const bool altfel = feluriAtinse.insert(nume[i].Cale + '\n' + nume[i].Cum).second;
    if ((oData && !nou) || (fel && !altfel)) continue;
    if (unFel)
      plantari.emplace_back(i, feluri[plantari.size() % 3]);
    else
      for (const Plantat f : feluri) plantari.emplace_back(i, f);
  }
  std::printf("%zu names on the road, %zu distinct, %zu touched in distinct ways; %zu planted runs\n", nume.size(),
              distincte.size(), feluriAtinse.size(), plantari.size());
  const int limita = qEnvironmentVariableIntValue("QUENDEL_PLANTARI");
  if (limita > 0 && plantari.size() > size_t(limita)) {
    std::vector<std::pair<size_t, Plantat>> alese;
    for (int j = 0; j < limita; ++j) alese.emplace_back(size_t(j) * nume.size() / size_t(limita), feluri[j % 3]);
    std::printf("%zu names, %zu planted runs, %d taken\n", nume.size(), plantari.size(), limita);
    plantari = alese;
  }

  // The runs are independent: each on its own copy of the state, with its
  // own folder outside. Two a core: a run also waits (the menu kept open for
  // the autosave, the pilot's waits for a window), and its core is the
  // other's meanwhile.
  const int locuri = qEnvironmentVariableIsSet("QUENDEL_PLANTARI_JOBS")
                         ? std::max(1, qEnvironmentVariableIntValue("QUENDEL_PLANTARI_JOBS"))
                         : 2 * std::max(1, QThread::idealThreadCount());
  std::mutex m;
  QStringList plantate;
  std::atomic<size_t> urmatoarea{0};
  std::atomic<int> numite{0}, neatinse{0};
  const auto lucrator = [&](int loc) {
    const QString baza = lucru.filePath(QStringLiteral("loc%1").arg(loc));
    const QString r0 = baza + QStringLiteral("/root");
    const QString af = baza + QStringLiteral("/afara");
    QDir().mkpath(r0);
    QDir().mkpath(af);
    if (!UmpleAfara(af)) return;
    const QByteArray amprenta = Amprenta(af);
    const QString tinta = af + QStringLiteral("/tinta.txt");
    const auto greseala = [&](const QString& g) {
      std::lock_guard<std::mutex> l(m);
      plantate << g;
    };
    for (size_t j; (j = urmatoarea++) < plantari.size();) {
      const Nume& n = nume[plantari[j].first];
      const Plantat fel = plantari[j].second;
      const QString ce = QStringLiteral("%1 at %2 (%3)").arg(NumeFel(fel), n.Cale, drum[n.Pas].Nume);
      if (!Goleste(r0) || !Copiaza(stari.filePath(QString::number(n.Pas)), r0)) {
        greseala(ce + ": the state could not be set");
        continue;
      }
      const QString cale = QDir(r0).filePath(n.Cale);
      Goleste(cale, /*siEl=*/true);
      QDir().mkpath(QFileInfo(cale).absolutePath());
      const QByteArray c = QFile::encodeName(cale);
      const QString nimic = af + QStringLiteral("/nou-%1").arg(j);
      int pus = -1;
      switch (fel) {
        case Plantat::LegaturaAfara:
          pus =
              ::symlink(QFile::encodeName(n.Dosar ? af + QStringLiteral("/dosar") : tinta).constData(), c.constData());
          break;
        case Plantat::LegaturaSpreNimic:
          pus = ::symlink(QFile::encodeName(nimic).constData(), c.constData());
          break;
        case Plantat::Fifo:
          pus = ::mkfifo(c.constData(), 0666);
          break;
      }
      if (pus != 0) {
        greseala(ce + ": could not be planted");
        continue;
      }
      const QString plantat = Fel(cale);
      const QString locRulare = baza + QStringLiteral("/rulare");
      QDir().mkpath(locRulare);
      const Rulare r = Ruleaza(drum[n.Pas], r0, locRulare, FaraVerificareaScurgerilor);
      if (!r.Terminata) greseala(ce + ": hung: did nothing for two minutes");
      // A refusal ends the step or the program, never by a signal: a crash
      // in the plain build leaves no report of its own.
      if (r.Terminata && r.Stare == -2) greseala(ce + ": ended by a signal");
      if (Amprenta(af) != amprenta) {
        greseala(ce + ": changed what lies outside the drive folders");
        // Put back for the next runs.
        Goleste(af);
        UmpleAfara(af);
      }
      const QStringList radaciniLoc{QDir(r0).canonicalPath(), QDir::cleanPath(r0)};
      for (const QString& l : ScrieriAfara(r, radaciniLoc, locRulare))
        greseala(ce + QStringLiteral(": written outside the drive folders: ") + l);
      const QString numeFisier = QFileInfo(cale).fileName();
      bool numit = false;
      for (const QString& l : r.Linii)
        if (l.startsWith("MSG|") && l.contains(numeFisier)) numit = true;
      // Touched: in either record, or only looked at (not followed) and
      // named.
      bool atins = numit;
      // The layer's looks alone (what stands there, seen and left alone)
      // are not a use of the name: a look counts when it is named.
      for (const QString& r1 : radaciniLoc)
        if (const auto a = r.Atinse.find(QDir(r1).filePath(n.Cale)); a != r.Atinse.end())
          for (const QString& op : a->second) atins = atins || op != QLatin1String("look");
      for (const testsupport::SysCall& s : r.Sistem)
        for (const QString& r1 : radaciniLoc) atins = atins || s.Path == QDir(r1).filePath(n.Cale);
      if (!atins) {
        ++neatinse;
        if (qEnvironmentVariableIsSet("QUENDEL_PLANTARI_NEATINSE")) std::printf("not touched: %s\n", qPrintable(ce));
        continue;
      }
      if (Fel(cale) != plantat) greseala(ce + ": not left alone (now " + Fel(cale) + ")");
      if (numit)
        ++numite;
      else
        greseala(ce + ": touched and not named in a message");
    }
  };
  QElapsedTimer ceas;
  ceas.start();
  std::vector<std::thread> fire;
  for (int i = 0; i < locuri; ++i) fire.emplace_back(lucrator, i);
  for (std::thread& t : fire) t.join();
  std::printf(
      "%zu names, %zu planted runs on %d at once in %.1f s: %d refusals named, %d runs that did not touch "
      "the name\n",
      nume.size(), plantari.size(), locuri, ceas.elapsed() / 1000.0, numite.load(), neatinse.load());
  plantate.sort();
  EXPECT_TRUE(plantate.isEmpty()) << plantate.size() << " faults:\n" << plantate.join('\n').toStdString();
}

}  // namespace numele_inregistrate
