#include "tests/shell/RecordedNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace numele_inregistrate {

namespace {
constexpr int kLimitaMs = 120000;
}  // namespace

QString ZonaPrivata(const QString& lucru) { return lucru + QStringLiteral("/privat"); }

// A sanitized program whose only report is LeakSanitizer's own tracer dying
// at its exit (which then ends it with status 1) ended cleanly: the tool
// failed, not the program (the sanitizer stage's rule, scripts/sanitizer-env.sh).
static bool NumaiMoarteaTracerului(qint64 pid) {
  QString cale;
  for (const QString& o : qEnvironmentVariable("ASAN_OPTIONS").split(':'))
    if (o.startsWith(QLatin1String("log_path="))) cale = o.mid(9);
  if (cale.isEmpty() || pid <= 0) return false;
  QFile f(cale + '.' + QString::number(pid));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = f.readAll();
  static const QRegularExpression alta(
      QStringLiteral("ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|SUMMARY:"));
  return text.contains("LeakSanitizer has encountered a fatal error") &&
         !alta.match(QString::fromUtf8(text)).hasMatch();
}

Rulare Ruleaza(const Pas& pas, const QString& root, const QString& lucru, Scurgeri scurgeri, bool urmarita) {
  const QString jurnal = lucru + QStringLiteral("/strat.log");
  const QString sistem = lucru + QStringLiteral("/sistem.log");
  const QString urma = lucru + QStringLiteral("/urma.log");
  const QString privat = ZonaPrivata(lucru);
  QFile::remove(jurnal);
  QFile::remove(sistem);
  QFile::remove(urma);
  QDir(privat).removeRecursively();
  for (const char* d : {"tmp", "cache", "config", "data", "run"}) QDir().mkpath(privat + '/' + d);
  QFile::setPermissions(privat + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QUENDEL_ROOT", root);
  env.insert("QUENDEL_HEADLESS", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QUENDEL_MENU_MS", "0");
  env.insert("QUENDEL_MACHINE", "masinaT");
  env.insert("QUENDEL_FS_LOG", jurnal);
  // The process's own area: what it writes for itself (Qt's and the
  // libraries' temporaries, caches, settings, run-time sockets) goes to
  // folders made for this run alone, mode 0700 where it matters, which no
  // other user can reach.
  env.insert("HOME", privat);
  env.insert("TMPDIR", privat + QStringLiteral("/tmp"));
  env.insert("XDG_CACHE_HOME", privat + QStringLiteral("/cache"));
  env.insert("XDG_CONFIG_HOME", privat + QStringLiteral("/config"));
  env.insert("XDG_DATA_HOME", privat + QStringLiteral("/data"));
  env.insert("XDG_RUNTIME_DIR", privat + QStringLiteral("/run"));
  for (const char* n : {"QUENDEL_PASSWORD", "QUENDEL_INSTITUTION", "QUENDEL_ANSWERS", "FIREBIRD_LOCK", "QUENDEL_PDF"})
    env.remove(n);
  for (const QString& m : pas.Mediu) env.insert(m.section('=', 0, 0), m.section('=', 1));
  if (scurgeri == FaraVerificareaScurgerilor && env.contains(QStringLiteral("ASAN_OPTIONS")))
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  if (!pas.Pilot.isEmpty()) {
    // The script is the test's own file, beside the records.
    const QString script = lucru + QStringLiteral("/pilot.txt");
    QFile f(script);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(pas.Pilot.toUtf8());
    env.insert("QUENDEL_PILOT", script);
    env.insert("QT_QPA_GENERIC_PLUGINS", "quendelpilot");
    env.insert("QT_PLUGIN_PATH", QString::fromUtf8(QUENDEL_PILOT_PLUGINS));
  }
  if (pas.Pregatire) {
    env.remove("QUENDEL_FS_LOG");
  } else {
    testsupport::AddSysRecord(env, QString::fromUtf8(QUENDEL_SYSRECORD), sistem);
  }
  QString program = pas.Program;
  QStringList parametri = pas.Parametri;
  if (urmarita) {
    const QStringList optiuni = testsupport::PrepareForStrace(env);
    program = testsupport::StraceProgram();
    parametri = testsupport::StraceCommand(urma, pas.Program, pas.Parametri, optiuni);
  }
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, parametri);
  const qint64 pid = p.waitForStarted(kLimitaMs) ? p.processId() : 0;
  Rulare r;
  // Waited on while it makes progress: a busy machine, or strace, makes a
  // step slow, not hung; a run stuck on what stands at a name does nothing.
  r.Terminata = testsupport::WaitForEnd(p, kLimitaMs);
  if (!r.Terminata) {
    // The traced program first: strace's end would leave it running.
    if (pid > 0)
      for (const qint64 sub : testsupport::ProcessesBelow(pid)) ::kill(pid_t(sub), SIGKILL);
    p.kill();
    p.waitForFinished(30000);
  }
  r.Stare = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  if (r.Stare == 1 && NumaiMoarteaTracerului(pid)) r.Stare = 0;
  r.Linii = QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  r.DrumGata = r.Linii.contains(QStringLiteral("PILOT|GATA"));
  QFile f(jurnal);
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray& line : f.readAll().split('\n')) {
      const qsizetype tab = line.indexOf('\t');
      if (tab <= 0) continue;
      r.Atinse[QDir::cleanPath(QFile::decodeName(line.mid(tab + 1)))].insert(QString::fromLatin1(line.left(tab)));
    }
  r.Sistem = testsupport::ReadSysRecord(sistem);
  for (testsupport::SysCall& c : r.Sistem)
    if (c.Path.startsWith('/')) c.Path = QDir::cleanPath(c.Path);
  // The program starts in this process's working folder.
  if (urmarita) r.Urma = testsupport::ReadStraceRecord(urma, QDir::currentPath());
  return r;
}

QStringList Netiparite(const Pas& pas, const Rulare& r, const QString& root) {
  static const QRegularExpression salvat(
      QStringLiteral("^MSG\\|[^|]*\\|Documentul a fost salvat ca PDF: (.*)_[0-9]+\\.pdf$"));
  QStringList lipsa;
  for (const QString& document : pas.Tiparite) {
    QString pdf;
    for (const QString& l : r.Linii)
      if (const QRegularExpressionMatch m = salvat.match(l);
          m.hasMatch() && m.captured(1).section(QLatin1Char('\\'), -1) == document)
        pdf = l.section(QStringLiteral(": "), 1);
    if (pdf.isEmpty()) {
      lipsa << document + QStringLiteral(": no message names its PDF");
      continue;
    }
    // "C:\Temp\..." below the root.
    const QString cale = root + '/' + pdf.left(1).toLower() + pdf.mid(2).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {cale});
    info.waitForFinished(60000);
    static const QRegularExpression pagini(QStringLiteral("^Pages:\\s+([0-9]+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pagini.match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    if (info.exitCode() != 0 || !m.hasMatch() || m.captured(1).toInt() < 1)
      lipsa << document + QStringLiteral(": ") + cale + QStringLiteral(" is no PDF with pages");
  }
  return lipsa;
}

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

namespace {

// Calls `f` with the path of each entry of a folder (all of them, whatever
// one gives); false when the folder cannot be read or `f` gave false once.
template <typename F>
bool Intrarile(const std::string& dosar, F&& f) {
  DIR* d = ::opendir(dosar.c_str());
  if (!d) return false;
  bool bine = true;
  while (const dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) bine = f(std::string(e->d_name)) && bine;
  ::closedir(d);
  return bine;
}

// Copies what stands at `din` to `in` (which does not exist), as it is: a
// link as a link, a FIFO as a FIFO, a file's bytes, mode and times.
bool CopiazaUnul(const std::string& din, const std::string& in) {
  struct stat st;
  if (::lstat(din.c_str(), &st) != 0) return false;
  const timespec timpi[2] = {st.st_atim, st.st_mtim};
  if (S_ISLNK(st.st_mode)) {
    std::string tinta(size_t(st.st_size) + 1, '\0');
    const ssize_t n = ::readlink(din.c_str(), tinta.data(), tinta.size());
    if (n < 0) return false;
    tinta.resize(size_t(n));
    return ::symlink(tinta.c_str(), in.c_str()) == 0 &&
           ::utimensat(AT_FDCWD, in.c_str(), timpi, AT_SYMLINK_NOFOLLOW) == 0;
  }
  if (S_ISFIFO(st.st_mode)) return ::mkfifo(in.c_str(), st.st_mode & 07777) == 0;
  if (S_ISDIR(st.st_mode)) {
    if (::mkdir(in.c_str(), 0700) != 0) return false;
    const bool bine = Intrarile(din, [&](const std::string& n) { return CopiazaUnul(din + '/' + n, in + '/' + n); });
    return bine && ::chmod(in.c_str(), st.st_mode & 07777) == 0 && ::utimensat(AT_FDCWD, in.c_str(), timpi, 0) == 0;
  }
  if (!S_ISREG(st.st_mode)) return false;
  const int f = ::open(din.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (f < 0) return false;
  const int g = ::open(in.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
  bool bine = g >= 0;
  for (off_t ramas = st.st_size; bine && ramas > 0;) {
    const ssize_t n = ::copy_file_range(f, nullptr, g, nullptr, size_t(ramas), 0);
    if (n <= 0) {
      // Where the kernel cannot copy between the two (another file system).
      char buf[65536];
      const ssize_t r = ::read(f, buf, sizeof buf);
      bine = r > 0 && ::write(g, buf, size_t(r)) == r;
      ramas -= r > 0 ? r : 0;
      continue;
    }
    ramas -= n;
  }
  ::close(f);
  if (g >= 0) {
    bine = bine && ::fchmod(g, st.st_mode & 07777) == 0 && ::futimens(g, timpi) == 0;
    bine = ::close(g) == 0 && bine;
  }
  return bine;
}

// Removes what stands at a path and everything below it, never following a
// link.
bool StergeUnul(const std::string& cale) {
  struct stat st;
  if (::lstat(cale.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlink(cale.c_str()) == 0;
  ::chmod(cale.c_str(), 0700);
  const bool bine = Intrarile(cale, [&](const std::string& n) { return StergeUnul(cale + '/' + n); });
  return ::rmdir(cale.c_str()) == 0 && bine;
}

}  // namespace

// In the test's own process: a copy program started for each of a thousand
// planted runs costs the fork of a process as big as this one.
bool Copiaza(const QString& din, const QString& in) {
  const std::string d = QFile::encodeName(din).toStdString(), i = QFile::encodeName(in).toStdString();
  return Intrarile(d, [&](const std::string& n) { return CopiazaUnul(d + '/' + n, i + '/' + n); });
}

bool Goleste(const QString& dosar, bool siEl) {
  const std::string d = QFile::encodeName(dosar).toStdString();
  if (siEl) return StergeUnul(d);
  return Intrarile(d, [&](const std::string& n) { return StergeUnul(d + '/' + n); });
}

Loc Unde(const QString& cale, const QStringList& radacini, const QString& privat, QString* relativ) {
  for (const QString& r : radacini) {
    if (cale == r) return Loc::Root;
    if (!cale.startsWith(r + '/')) continue;
    const QString rel = cale.mid(r.size() + 1);
    if (relativ) *relativ = rel;
    // Below a drive folder ("c/...", "a/..."), not the drive folder itself.
    return rel.section('/', 0, 0).size() == 1 && rel.contains('/') ? Loc::InDrive : Loc::Root;
  }
  for (const QString& p : {privat, QFileInfo(privat).canonicalFilePath()})
    if (!p.isEmpty() && (cale == p || cale.startsWith(p + '/'))) return Loc::Private;
  if (cale == QLatin1String("/dev/null") || cale == QLatin1String("/dev/tty")) return Loc::Device;
  return Loc::Elsewhere;
}

namespace {
QString Descrie(const testsupport::SysCall& c) {
  return QStringLiteral("%1 %2 (flags 0x%3, %4, process %5)")
      .arg(c.Call, c.Path, QString::number(c.Flags, 16),
           c.Error ? QStringLiteral("failed: %1").arg(QString::fromLocal8Bit(strerror(c.Error)))
                   : QStringLiteral("done"))
      .arg(c.Pid);
}
}  // namespace

namespace {
// The layer's operations that stand for a call of the system's: an open by
// the layer's open or create, a rename by its rename, a removal by its
// delete, a folder made by its mkdir. A program or library started from a
// drive folder has none.
QStringList OperatiiStrat(const testsupport::SysCall& c) {
  const QString& n = c.Call;
  if (n.startsWith(QLatin1String("rename"))) return {QStringLiteral("rename")};
  if (n == QLatin1String("unlink") || n == QLatin1String("remove") || n == QLatin1String("rmdir"))
    return {QStringLiteral("delete")};
  if (n == QLatin1String("mkdir")) return {QStringLiteral("mkdir")};
  // A program started through a descriptor the layer opened is the layer's
  // open; one started by its name, or a library loaded by its name, never.
  if (n == QLatin1String("exec-fd")) return {QStringLiteral("open")};
  if (n == QLatin1String("exec") || n.startsWith(QLatin1String("load"))) return {};
  // A working folder changed to, a folder watched: never the layer's.
  if (n == QLatin1String("chdir") || n == QLatin1String("watch")) return {};
  // A look at what stands at a name: the layer's look.
  if (c.Looks()) return {QStringLiteral("look")};
  // What only names a file or folder (an O_PATH descriptor, which can
  // neither read nor write) or changes its rights or times: any of the
  // layer's.
  if ((n.startsWith(QLatin1String("open")) && (c.Flags & O_PATH)) || n == QLatin1String("chmod") ||
      n == QLatin1String("chown") || n == QLatin1String("utime"))
    return {QStringLiteral("open"), QStringLiteral("create"), QStringLiteral("rename"), QStringLiteral("delete"),
            QStringLiteral("list"), QStringLiteral("mkdir"),  QStringLiteral("look")};
  if (c.OpensFolder()) return {QStringLiteral("list"), QStringLiteral("mkdir"), QStringLiteral("open")};
  return {QStringLiteral("open"), QStringLiteral("create")};
}
}  // namespace

namespace {

QStringList Nevazute(const Rulare& r, const std::vector<testsupport::SysCall>& apeluri, const QStringList& radacini,
                     const QString& privat, bool urma) {
  // The layer's paths with their operations, and every folder above them.
  std::map<QString, std::set<QString>> stratul;
  std::set<QString> deasupra;
  for (const auto& [cale, op] : r.Atinse) {
    // The same name through either spelling of the root.
    for (const QString& r0 : radacini)
      for (const QString& r1 : radacini)
        if (cale.startsWith(r0 + '/')) stratul[r1 + cale.mid(r0.size())].insert(op.begin(), op.end());
    stratul[cale].insert(op.begin(), op.end());
  }
  for (const auto& [cale, op] : stratul)
    for (QString d = QFileInfo(cale).path(); d.size() > 1; d = QFileInfo(d).path()) deasupra.insert(d);
  QStringList nevazute;
  std::set<QString> deja;
  // The processes that became a program of a drive folder (a bank's,
  // outside the system): what they do from then on is that program's own.
  std::set<qint64> straine;
  for (const testsupport::SysCall& c : apeluri) {
    if (straine.count(c.Pid)) continue;
    if (Unde(c.Path, radacini, privat) != Loc::InDrive) continue;
    if (c.Call == QLatin1String("exec-fd") && !c.Error) straine.insert(c.Pid);
    // Looked for and not there: nothing was opened (the interposer's
    // record; strace's counts a look at nothing too, as a decision taken
    // on that name).
    if (!urma && c.Error == ENOENT && !c.Writes()) continue;
    // A folder walked through to a name below it (never through a link at
    // its name, in strace's record).
    if (c.OpensFolder() && deasupra.count(c.Path) && !(urma && c.FollowsLink())) continue;
    bool vazut = false;
    const auto it = stratul.find(c.Path);
    // strace's record tells the layer's calls by what they are too: the
    // layer never follows a link at a name.
    if (it != stratul.end() && !(urma && c.FollowsLink()))
      for (const QString& op : OperatiiStrat(c)) vazut = vazut || it->second.count(op);
    if (vazut) continue;
    if (deja.insert(c.Call + ' ' + c.Path).second) nevazute << Descrie(c);
  }
  return nevazute;
}

QStringList Afara(const std::vector<testsupport::SysCall>& apeluri, const QStringList& radacini,
                  const QString& privat) {
  QStringList afara;
  std::set<QString> deja;
  for (const testsupport::SysCall& c : apeluri) {
    // An unnamed temporary (tmpfile, which the C library opens as O_TMPFILE
    // in /tmp whatever TMPDIR says) is a write outside too: the bytes go to
    // another disk's folder, which may be full or not the user's.
    if (!c.Writes() || c.Error || Unde(c.Path, radacini, privat) != Loc::Elsewhere) continue;
    if (deja.insert(c.Call + ' ' + c.Path).second) afara << Descrie(c);
  }
  return afara;
}

}  // namespace

QStringList NevazuteDeStrat(const Rulare& r, const QStringList& radacini, const QString& privat) {
  return Nevazute(r, r.Sistem, radacini, privat, false);
}

QStringList NevazuteDeUrmarire(const Rulare& r, const QStringList& radacini, const QString& privat) {
  return Nevazute(r, r.Urma, radacini, privat, true);
}

QStringList LipsaDinUrmarire(const Rulare& r, const QStringList& radacini, const QString& privat) {
  std::set<QString> vazute;
  for (const testsupport::SysCall& c : r.Urma) {
    QString relativ;
    if (Unde(c.Path, radacini, privat, &relativ) == Loc::InDrive) vazute.insert(relativ);
  }
  QStringList lipsa;
  for (const auto& [cale, op] : r.Atinse) {
    QString relativ;
    if (Unde(cale, radacini, privat, &relativ) != Loc::InDrive) continue;
    if ((op.count(QStringLiteral("open")) || op.count(QStringLiteral("create"))) && !vazute.count(relativ))
      lipsa << cale;
  }
  return lipsa;
}

QStringList ScrieriAfara(const Rulare& r, const QStringList& radacini, const QString& privat) {
  return Afara(r.Sistem, radacini, privat);
}

QStringList ScrieriAfaraUrmarite(const Rulare& r, const QStringList& radacini, const QString& privat) {
  return Afara(r.Urma, radacini, privat);
}

}  // namespace numele_inregistrate
