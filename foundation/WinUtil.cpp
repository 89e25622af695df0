/*
 * Gathers helper routines for byte texts, dates, files, child processes and colours. The text and
 * colour routines depend only on their arguments. File routines take Windows paths, map them to
 * native ones for disk access and give Windows paths back, so results can be passed in again. The
 * temporary folder's name is shared state behind a mutex. A started program is handed out as an
 * object that must reap the child exactly once: either a successful wait does it, or closing
 * passes the duty to a detached thread.
 */
#include "foundation/WinUtil.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

// The environment of this process, which PornesteProgram hands on to the child.
extern char** environ;

namespace foundation {

using platform::FromAnsi;
using platform::ToAnsi;

namespace {

const char* const kLuni[12] = {"ianuarie", "februarie", "martie",     "aprilie",   "mai",       "iunie",
                               "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie"};

// The system's temporary folder, read once; NumeFisierTemporarUnic shortens it.
struct TemporarPastrat {
  std::mutex lock;
  AnsiString director = ToAnsi(platform::TemporaryFolder());
};
// Built at the first call, so the platform is asked for the folder only when somebody needs it;
// the initialization of a local static is thread-safe.
TemporarPastrat& Temporar() {
  static TemporarPastrat t;
  return t;
}

// Searches depth first. `director` is the Windows form of the folder `dir` and must end with a
// backslash, since names are appended to it directly.
void CautaIn(const platform::SafeDir& dir, const QString& director, const ListaTexte& extensii,
             ListaTexte& rezultat) {
  // Through the folder layer: a link is neither a folder to enter (one back
  // up the tree would make the search endless) nor a file found.
  std::vector<platform::SafeDir::Entry> intrari = dir.List();
  // Sorting makes the result independent of the order in which the disk lists entries. Folders and
  // files share one order, so the contents of a folder "b" come between the files "a.txt" and
  // "c.txt".
  std::sort(intrari.begin(), intrari.end(),
            [](const auto& a, const auto& b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
  for (const platform::SafeDir::Entry& intrare : intrari) {
    const QString& nume = intrare.Name;
    if (intrare.Kind == platform::FsKind::Folder) {
      // A subfolder that cannot be opened is passed over and the search goes on.
      if (const std::unique_ptr<platform::SafeDir> sub = dir.Sub(nume))
        CautaIn(*sub, director + nume + QLatin1Char('\\'), extensii, rezultat);
      continue;
    }
    if (intrare.Kind != platform::FsKind::File) continue;
    QString ext = platform::ExtractFileExt(nume).toLower();
    // The wanted extensions are compared without a dot: "txt" matches "A.TXT", while ".txt" would
    // match nothing.
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    for (const AnsiString& e : extensii) {
      const QString dorita = FromAnsi(e).toLower();
      if (dorita == QLatin1String("*") || dorita == ext) {
        rezultat.push_back(ToAnsi(director + nume));
        // Stops at the first match, so a file is listed once even when both "*" and its own
        // extension are asked for.
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- texts

MultimeCaractere MultimeDin(const AnsiString& caractere) {
  MultimeCaractere m;
  for (char c : caractere) m.set(static_cast<unsigned char>(c));
  return m;
}

bool CaracterInMultime(char ch, const MultimeCaractere& multime) {
  return multime.test(static_cast<unsigned char>(ch));
}

// Any byte of `Separatori` separates, and the last part keeps the rest uncut: "a;b;c" with
// MaxParti 2 gives "a" and "b;c". Adjacent separators give empty parts, and an empty text gives
// one empty part.
ListaTexte DesparteInCuvinte(const AnsiString& Separatori, const AnsiString& Text, int MaxParti) {
  const MultimeCaractere separatori = MultimeDin(Separatori);
  ListaTexte parti;
  size_t inceput = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    // The count is compared as a signed number, so a MaxParti of 0 or less gives the whole text as
    // one part.
    if (CaracterInMultime(Text[i], separatori) && static_cast<long long>(parti.size()) < MaxParti - 1) {
      parti.push_back(Text.substr(inceput, i - inceput));
      inceput = i + 1;
    }
  }
  parti.push_back(Text.substr(inceput));
  return parti;
}

// A text already long enough is returned whole, never cut; the signed comparison also covers a
// negative length.
AnsiString CompleteazaLaStinga(const AnsiString& Text, int Lungime, char Caracter) {
  if (static_cast<long long>(Text.size()) >= Lungime) return Text;
  return AnsiString(size_t(Lungime) - Text.size(), Caracter) + Text;
}

AnsiString DoarCifre(const AnsiString& Text) {
  AnsiString r;
  for (char c : Text)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Each replacement is one byte for one byte, so the length and the positions in the text stay the
// same.
AnsiString FaraDiacritice(const AnsiString& Text) {
  AnsiString r = Text;
  for (char& c : r) {
    switch (static_cast<unsigned char>(c)) {
      case 170:
        c = 'S';
        break;
      case 222:
        c = 'T';
        break;
      case 186:
        c = 's';
        break;
      case 254:
        c = 't';
        break;
      case 194:
      case 195:
        c = 'A';
        break;
      case 226:
      case 227:
        c = 'a';
        break;
      case 206:
        c = 'I';
        break;
      case 238:
        c = 'i';
        break;
      case '?':
        c = 't';
        break;  // a t with comma that an older code page lost
      default:
        break;
    }
  }
  return r;
}

// Reads '@' and the character after it as one letter: "@sase" becomes byte 186 followed by "ase",
// and "@@" stands for '@' itself.
AnsiString DecodificaDiacritice(const AnsiString& Text) {
  AnsiString r;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '@') {
      r += Text[i];
      continue;
    }
    // An '@' at the very end has no code after it and is dropped; an unknown code is dropped
    // together with its '@'.
    if (++i >= Text.size()) break;
    switch (Text[i]) {
      case 'a':
        r += char(227);
        break;
      case 'A':
        r += char(195);
        break;
      case 'h':
        r += char(226);
        break;
      case 'H':
        r += char(194);
        break;
      case 'i':
        r += char(238);
        break;
      case 'I':
        r += char(206);
        break;
      case 's':
        r += char(186);
        break;
      case 'S':
        r += char(170);
        break;
      case 't':
        r += char(254);
        break;
      case 'T':
        r += char(222);
        break;
      case '@':
        r += '@';
        break;
      default:
        break;
    }
  }
  return r;
}

// Occurrences of the enclosing character inside the text are doubled, so that a reader can tell
// them from the closing one: a"b becomes "a""b".
AnsiString IntreCaractere(char Caracter, const AnsiString& Text) {
  AnsiString r(1, Caracter);
  for (char c : Text) {
    r += c;
    if (c == Caracter) r += c;
  }
  r += Caracter;
  return r;
}

AnsiString IntreGhilimele(const AnsiString& Text) { return IntreCaractere('"', Text); }

int MinInt(int A, int B) { return A < B ? A : B; }

AnsiString DinAnsi(const AnsiString& Text) { return Text; }

int PozitiaIn(const AnsiString& Subsir, const AnsiString& Text) {
  // Without this test `find` would report an empty text at the start, and the result would be 1.
  if (Subsir.empty()) return 0;
  const size_t p = Text.find(Subsir);
  return p == AnsiString::npos ? 0 : int(p) + 1;
}

AnsiString IntregInText(long long Valoare) { return std::to_string(Valoare); }

AnsiString Majuscule(const AnsiString& Text) {
  AnsiString r = Text;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

// Spaces around the number are allowed; an empty text, other characters or a value outside the
// range of int give `Implicit`.
int TextInIntreg(const AnsiString& Text, int Implicit) {
  bool ok = false;
  const int v = QString::fromLatin1(Text.data(), qsizetype(Text.size())).trimmed().toInt(&ok);
  return ok ? v : Implicit;
}

AnsiString InlocuiesteTot(const AnsiString& Text, const AnsiString& Vechi, const AnsiString& Nou) {
  // An empty `Vechi` would be found at the same place forever and the loop would not end.
  if (Vechi.empty()) return Text;
  AnsiString r;
  size_t i = 0;
  // The search resumes after the replaced piece, so `Nou` is not searched again: "aaa" with "aa"
  // replaced by "a" gives "aa".
  for (size_t p; (p = Text.find(Vechi, i)) != AnsiString::npos; i = p + Vechi.size()) r += Text.substr(i, p - i) + Nou;
  return r + Text.substr(i);
}

// ---------------------------------------------------------------- dates

AnsiString DataCuPuncte(platform::TDateTime Data) {
  int an, luna, zi;
  platform::DecodeDate(Data, an, luna, zi);
  return CompleteazaLaStinga(std::to_string(zi), 2, '0') + "." + CompleteazaLaStinga(std::to_string(luna), 2, '0') +
         "." + CompleteazaLaStinga(std::to_string(an), 4, '0');
}

AnsiString DataInLitere(platform::TDateTime Data) {
  int an, luna, zi;
  platform::DecodeDate(Data, an, luna, zi);
  // The clamp keeps the index within the twelve names whatever month number arrives.
  return std::to_string(zi) + " " + kLuni[std::clamp(luna, 1, 12) - 1] + " " + std::to_string(an);
}

// ---------------------------------------------------------------- files and folders

AnsiString DirectorTemporar() {
  // The copy is made under the lock because NumeFisierTemporarUnic may shorten the shared text;
  // callers must therefore accept the folder with or without a final separator.
  TemporarPastrat& t = Temporar();
  std::lock_guard<std::mutex> g(t.lock);
  return t.director;
}

AnsiString NumeFisierTemporarUnic(const AnsiString& Prefix, const AnsiString& Extensie) {
  AnsiString director;
  {
    TemporarPastrat& t = Temporar();
    std::lock_guard<std::mutex> g(t.lock);
    // The separator is cut because one is added when the name is built. The shared text itself is
    // changed, so DirectorTemporar gives the shorter form from then on.
    if (!t.director.empty() && (t.director.back() == '\\' || t.director.back() == '/')) t.director.pop_back();
    director = t.director;
  }
  // Numbering starts at 1 on each call and the file is not created, so a caller must create it
  // before asking for another name with the same prefix and extension.
  for (long long n = 1;; ++n) {
    const AnsiString nume = director + "\\" + Prefix + "_" + std::to_string(n) + "." + Extensie;
    // Taken by whatever stands there, a dangling link too (never followed).
    if (platform::KindAt(platform::NativePath(FromAnsi(nume))) == platform::FsKind::Missing) return nume;
  }
}

AnsiString DirectorDateAplicatii() {
  return ToAnsi(platform::ExcludeTrailingBackslash(platform::ApplicationDataFolder()));
}

AnsiString CorecteazaCale(const AnsiString& Cale) {
  AnsiString r = Cale;
  // The leading pair of backslashes of a network path is set aside, or the loop that reduces
  // doubled ones would eat it. Example: \\srv/date//x is cleaned as srv\date\x and gets its two
  // backslashes back.
  const bool retea = r.rfind("\\\\", 0) == 0;
  if (retea) r.erase(0, 2);
  std::replace(r.begin(), r.end(), '/', '\\');
  for (size_t p; (p = r.find("\\\\")) != AnsiString::npos;) r.erase(p, 1);
  return retea ? "\\\\" + r : r;
}

bool CreeazaDirectoarele(const AnsiString& Director) { return platform::ForceDirectories(FromAnsi(Director)); }

// An empty name or a folder that cannot be opened gives an empty list, not an error.
ListaTexte Fisiere::CautaFisiere(const AnsiString& Director, const ListaTexte& Extensii) {
  ListaTexte rezultat;
  if (Director.empty()) return rezultat;
  const QString director = platform::IncludeTrailingBackslash(FromAnsi(Director));
  if (const std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(platform::NativePath(director)))
    CautaIn(*d, director, Extensii, rezultat);
  return rezultat;
}

ListaTexte GasesteFisiere(const AnsiString& Director, const ListaTexte& Extensii) {
  return Fisiere::CautaFisiere(Director, Extensii);
}

int Dispozitive::StareUnitateA() {
  const QString unitate = platform::RootFolder() + QStringLiteral("/a");
  // Only a folder that opens and is readable counts as ready. Anything else standing there is a
  // defective disk, and nothing at all is an empty drive.
  if (const std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(unitate))
    return d->Access(QStringLiteral("."), R_OK) == 0 ? Pregatita : Defecta;
  return platform::KindAt(unitate) == platform::FsKind::Missing ? NePregatita : Defecta;
}

int StareDischeta() { return Dispozitive::StareUnitateA(); }

// ---------------------------------------------------------------- processes

TProcesPornit::~TProcesPornit() { Inchide(); }

bool TProcesPornit::Asteapta(int TimpMs) {
  if (ended_) return true;
  // After Inchide the detached thread collects the child, so this object must not wait for it any
  // more and cannot learn its end.
  if (closed_) return false;
  const auto limita = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimpMs);
  for (;;) {
    int stare = 0;
    const pid_t r = ::waitpid(pid_t(pid_), &stare, WNOHANG);
    // Zero from waitpid means that the child still runs. An error other than an interruption also
    // counts as the end, since there is then no child left to wait for; otherwise a wait without
    // limit would never return.
    if (r == pid_t(pid_) || (r < 0 && errno != EINTR)) {
      // Once the child is reaped its number may be given to another process; this flag keeps later
      // calls from waiting on it again.
      ended_ = true;
      // A program ended by a signal has no exit status and gives -1, as does a failed wait.
      exitCode_ = r > 0 && WIFEXITED(stare) ? WEXITSTATUS(stare) : -1;
      return true;
    }
    // The limit is tested after the check of the child, so a TimpMs of 0 asks once and returns
    // without sleeping.
    if (TimpMs >= 0 && std::chrono::steady_clock::now() >= limita) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void TProcesPornit::Inchide() {
  if (ended_ || closed_) return;
  closed_ = true;
  // The program keeps running; a detached waiter collects it when it ends.
  const pid_t pid = pid_t(pid_);
  // The thread gets its own copy of the number, because the object may be destroyed long before
  // the program ends.
  std::thread([pid] {
    int stare = 0;
    while (::waitpid(pid, &stare, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::unique_ptr<TProcesPornit> PornesteProgram(const AnsiString& Program, const AnsiString& Argumente) {
  const QString program = platform::NativePath(FromAnsi(Program));
  // The program's folder and the program itself are opened never through a
  // link (a regular file only); what was opened is started, in that folder.
  const std::unique_ptr<platform::SafeDir> folder = platform::SafeDir::OpenParentOf(program);
  if (!folder) platform::RaiseLastOSError();
  const int fd = folder->OpenRead(QFileInfo(program).fileName());
  if (fd < 0) platform::RaiseLastOSError();
  // The first argument is the program's own path, as is customary. The list must be complete
  // before `argv` is filled: `argv` holds pointers into these buffers, which must live until the
  // spawn call returns.
  std::vector<QByteArray> argumente{QFile::encodeName(program)};
  for (const QString& a : QProcess::splitCommand(FromAnsi(Argumente))) argumente.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actiuni;
  posix_spawn_file_actions_init(&actiuni);
  // Changes the folder in the child only; the working folder of this process stays as it was.
  posix_spawn_file_actions_addfchdir_np(&actiuni, folder->Fd());
  // Kept open across the start, for the interpreter of a script.
  posix_spawn_file_actions_adddup2(&actiuni, fd, fd);
  const QByteArray deschis = "/proc/self/fd/" + QByteArray::number(fd);
  pid_t pid = 0;
  // By the descriptor opened above through the folder layer (/proc): outside the drive folders.
  const int eroare = ::posix_spawn(&pid, deschis.constData(), &actiuni, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actiuni);
  ::close(fd);
  // posix_spawn returns its error code instead of setting errno, so the code is stored there for
  // RaiseLastOSError. The descriptor and the actions are already released, so the exception leaks
  // neither.
  if (eroare != 0) {
    errno = eroare;
    platform::RaiseLastOSError();
  }
  return std::make_unique<TProcesPornit>(pid);
}

// ---------------------------------------------------------------- colours

QColor AjusteazaCuloarea(int DeltaRosu, int DeltaVerde, int DeltaAlbastru, const QColor& Culoare) {
  // Brings a colour given in another model, such as HSV, to RGB before its channels are shifted;
  // each channel then stops at 0 or 255.
  const QColor c = Culoare.toRgb();
  return QColor(std::clamp(c.red() + DeltaRosu, 0, 255), std::clamp(c.green() + DeltaVerde, 0, 255),
                std::clamp(c.blue() + DeltaAlbastru, 0, 255));
}

// A tint is strengthened by darkening the other two channels, which works even when its own is
// already at 255: (255, 250, 255) becomes (235, 230, 255).
QColor NuantaAlbastraPuternica(const QColor& Culoare) { return AjusteazaCuloarea(-20, -20, 0, Culoare); }
QColor NuantaVerdePuternica(const QColor& Culoare) { return AjusteazaCuloarea(-20, 0, -20, Culoare); }
QColor NuantaRosiePuternica(const QColor& Culoare) { return AjusteazaCuloarea(0, -20, -20, Culoare); }
QColor NuantaAlbastraUsoara(const QColor& Culoare) { return AjusteazaCuloarea(-10, -10, 0, Culoare); }
QColor NuantaVerdeUsoara(const QColor& Culoare) { return AjusteazaCuloarea(-10, 0, -10, Culoare); }
QColor NuantaRosieUsoara(const QColor& Culoare) { return AjusteazaCuloarea(0, -10, -10, Culoare); }
QColor MaiDeschisPuternic(const QColor& Culoare) { return AjusteazaCuloarea(20, 20, 20, Culoare); }
QColor MaiDeschisUsor(const QColor& Culoare) { return AjusteazaCuloarea(10, 10, 10, Culoare); }

}  // namespace foundation
