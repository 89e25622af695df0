/*
 * Formats a message, marks it with its thread and time, and appends it to the log file.
 * ScrieInJurnal and the header's template both lead to ScrieInJurnalArgumente, which holds one
 * lock from the first-write trimming through formatting to the append. Trimming must come before
 * the first append of a run, and gPornit, read and written under that lock, records that it was
 * tried. Failures to trim or append are swallowed, but a format that does not fit its arguments
 * raises to the caller.
 */
#include "foundation/DebugLog.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "platform/SafeFs.h"

namespace foundation {

namespace {

using platform::AnsiString;

const QString kFolder = QStringLiteral("C:\\Quendel");
const QString kJurnal = QStringLiteral("C:\\Quendel\\debug.txt");

std::mutex gLock;      // serialises the whole of every write
bool gPornit = false;  // the first write of this run has trimmed the log
std::unique_ptr<TExceptionDebugHandler> gHandler;

[[noreturn]] void FormatGresit(std::string_view format) {
  throw platform::EConvertError(
      QStringLiteral("Format '%1' invalid or incompatible with argument").arg(platform::FromAnsi(format)));
}

// Expects bare digits, as a sign would count as one: "1234567" gives "1.234.567", but "-123" would
// give "-.123". Callers therefore add the sign afterwards.
AnsiString Grupeaza(const AnsiString& cifre) {
  AnsiString r;
  const size_t n = cifre.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r += '.';
    r += cifre[i];
  }
  return r;
}

// A floating value in the form of one conversion, with the decimal comma.
AnsiString Real(char tip, long double v, int precizie) {
  char buf[512];
  switch (tip) {
    case 'f':
      std::snprintf(buf, sizeof buf, "%.*Lf", precizie < 0 ? 2 : std::min(precizie, 18), v);
      break;
    case 'n':
    // The absolute value is grouped first and the sign put back after: -1234.5 at the default
    // precision gives "-1.234,50", and 'm' adds " lei".
    case 'm': {
      std::snprintf(buf, sizeof buf, "%.*Lf", precizie < 0 ? 2 : std::min(precizie, 18), std::fabs(v));
      AnsiString s = buf;
      const size_t punct = s.find('.');
      AnsiString r = Grupeaza(s.substr(0, punct));
      if (punct != AnsiString::npos) r += "," + s.substr(punct + 1);
      if (std::signbit(v) && v != 0) r.insert(0, 1, '-');
      return tip == 'm' ? r + " lei" : r;
    }
    case 'e': {
      // Precision counts significant digits here, while printf counts decimals, hence the - 1: the
      // default 15 asks for 14 decimals.
      std::snprintf(buf, sizeof buf, "%.*LE", (precizie < 0 ? 15 : std::clamp(precizie, 1, 18)) - 1, v);
      // Three exponent digits, as the class library writes them.
      AnsiString s = buf;
      const size_t e = s.find('E');
      // "1.5E+05" has two digits after the sign, so one zero goes in at e + 2 and gives
      // "1.5E+005". The test also keeps the unsigned subtraction from wrapping when there are more
      // than three.
      if (e != AnsiString::npos && s.size() - e - 2 < 3) s.insert(e + 2, 3 - (s.size() - e - 2), '0');
      for (char& c : s)
        if (c == '.') c = ',';
      return s;
    }
    default:  // 'g'
      std::snprintf(buf, sizeof buf, "%.*LG", precizie < 0 ? 15 : std::clamp(precizie, 1, 18), v);
      break;
  }
  AnsiString s = buf;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// Before the Qt application object exists the system is asked instead: on Linux the main thread's
// id equals the process id.
bool EsteFirulPrincipal() {
  if (QCoreApplication* app = QCoreApplication::instance()) return QThread::currentThread() == app->thread();
  return ::getpid() == static_cast<pid_t>(::syscall(SYS_gettid));
}

void AdaugaLinia(const QByteArray& linie) {
  // Appended through the folder layer: a link or a FIFO in the log's place
  // is neither followed nor waited on.
  const QString nativ = platform::NativePath(kJurnal);
  const std::unique_ptr<platform::SafeDir> dosar = platform::SafeDir::OpenParentOf(nativ);
  if (!dosar) return;
  const int fd = dosar->OpenAppend(QFileInfo(nativ).fileName());
  if (fd < 0) return;
  QFile f;
  // Once opened, the QFile owns the descriptor and closes it; if the open fails it is still ours
  // to close.
  if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return;
  }
  f.write(linie);
  f.close();
}

// At the first write of a run: a large log goes, a middling one keeps its
// last lines, a small one stays whole.
void Curata() {
  platform::ForceDirectories(kFolder);
  platform::ForceDirectories(QStringLiteral("C:\\Quendel\\Olvero"));
  const long long marime = platform::FileSize(kJurnal);
  // Up to 65536 bytes the log is left whole; above 131072 it is deleted; between the two it is cut
  // to at most 32768.
  if (marime < 0 || marime <= 65536) return;
  if (marime > 131072) {
    platform::DeleteFile(kJurnal);
    return;
  }
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(kJurnal))) return;
  const QByteArray continut = f.readAll();
  f.close();
  // Lines end at CR LF, at a lone CR or at a lone LF.
  std::vector<QByteArray> linii;
  qsizetype inceput = 0;
  for (qsizetype i = 0; i < continut.size(); ++i) {
    const char c = continut[i];
    if (c != '\r' && c != '\n') continue;
    linii.push_back(continut.mid(inceput, i - inceput));
    // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line.
    if (c == '\r' && i + 1 < continut.size() && continut[i + 1] == '\n') ++i;
    inceput = i + 1;
  }
  if (inceput < continut.size()) linii.push_back(continut.mid(inceput));
  long long total = 0;
  // The 2 is the CR LF each line gets when written back. Oldest lines go first: of 1000 lines of
  // 98 characters, 100000 bytes in all, the last 327 stay (32700 bytes). A last line longer than
  // the limit goes too, leaving an empty log.
  for (const QByteArray& l : linii) total += l.size() + 2;
  size_t prima = 0;
  while (prima < linii.size() && total > 32768) total -= linii[prima++].size() + 2;
  QByteArray rest;
  for (size_t i = prima; i < linii.size(); ++i) rest += linii[i] + "\r\n";
  platform::WriteFileAtomically(kJurnal, rest);
}

}  // namespace

TExceptionDebugHandler::TExceptionDebugHandler(QObject* Owner) : QObject(Owner) { DataModuleCreate(); }

// Reads each conversion as %[index:][-][width][.precision]type, with urmatorul as the next
// argument to take. An index moves it for later conversions too: after "%1:s" a plain "%s" takes
// argument 2.
AnsiString FormatText(std::string_view format, const std::vector<ArgumentJurnal>& argumente) {
  AnsiString r;
  size_t urmatorul = 0;
  auto intreg = [&](size_t index) -> long long {
    if (index >= argumente.size()) FormatGresit(format);
    if (const auto* v = std::get_if<long long>(&argumente[index])) return *v;
    if (const auto* v = std::get_if<unsigned long long>(&argumente[index])) return static_cast<long long>(*v);
    FormatGresit(format);
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      r += format[i];
      continue;
    }
    // A lone % at the very end is dropped, whereas a conversion cut short, such as "%5", raises
    // below.
    if (++i >= format.size()) break;
    if (format[i] == '%') {
      r += '%';
      continue;
    }
    // Gives -1 when no number stands here; a "*" uses up an argument, which must be an integer.
    auto numar = [&]() -> int {
      if (i < format.size() && format[i] == '*') {
        ++i;
        return int(intreg(urmatorul++));
      }
      int n = -1;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') n = (n < 0 ? 0 : n * 10) + (format[i++] - '0');
      return n;
    };
    // The first number may be an index or the width; only a following ':' tells. In "%1:8d" the 1
    // becomes the index and n = -2 makes the width be read afresh as 8; in "%8d" the 8 is already
    // the width.
    int n = numar();
    if (i < format.size() && format[i] == ':') {
      urmatorul = size_t(std::max(n, 0));
      ++i;
      n = -2;
    }
    bool stinga = false;
    if (i < format.size() && format[i] == '-') {
      stinga = true;
      ++i;
    }
    const int latime = n >= 0 ? n : numar();
    int precizie = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precizie = std::max(numar(), 0);
    }
    if (i >= format.size()) FormatGresit(format);
    const char tip = char(std::tolower(static_cast<unsigned char>(format[i])));
    const size_t index = urmatorul++;
    if (index >= argumente.size()) FormatGresit(format);
    const ArgumentJurnal& arg = argumente[index];
    AnsiString text;
    switch (tip) {
      case 'd':
      case 'u':
      case 'x':
      case 'p': {
        const bool faraSemn = std::holds_alternative<unsigned long long>(arg);
        if (!faraSemn && !std::holds_alternative<long long>(arg)) FormatGresit(format);
        const unsigned long long u =
            faraSemn ? std::get<unsigned long long>(arg) : static_cast<unsigned long long>(std::get<long long>(arg));
        bool minus = false;
        unsigned long long magnitudine = u;
        if (tip == 'd' && !faraSemn && std::get<long long>(arg) < 0) {
          minus = true;
          // Negating in unsigned arithmetic also holds for the smallest long long, whose positive
          // value does not fit the signed type.
          magnitudine = 0 - u;
        } else if (tip == 'u' && !faraSemn && std::get<long long>(arg) < 0) {
          magnitudine = u & 0xFFFFFFFFull;  // the class library's 32-bit reading
        }
        char buf[32];
        if (tip == 'x' || tip == 'p')
          std::snprintf(buf, sizeof buf, "%llX", tip == 'p' ? (magnitudine & 0xFFFFFFFFull) : magnitudine);
        else
          std::snprintf(buf, sizeof buf, "%llu", magnitudine);
        text = buf;
        // For integers precision is the least number of digits, and the sign comes after the
        // zeros: -7 with "%.3d" gives "-007".
        const size_t minim = tip == 'p' ? 8 : size_t(std::max(precizie, 0));
        if (text.size() < minim) text.insert(0, minim - text.size(), '0');
        if (minus) text.insert(0, 1, '-');
        break;
      }
      case 's': {
        const auto* s = std::get_if<AnsiString>(&arg);
        if (!s) FormatGresit(format);
        // For a text, precision is the most characters taken.
        text = precizie >= 0 ? s->substr(0, size_t(precizie)) : *s;
        break;
      }
      case 'f':
      case 'e':
      case 'g':
      case 'n':
      case 'm': {
        // Integers are not converted: "%f" given 3 raises, given 3.0 it does not.
        const auto* v = std::get_if<long double>(&arg);
        if (!v) FormatGresit(format);
        text = Real(tip, *v, precizie);
        break;
      }
      default:
        FormatGresit(format);
    }
    // Width only pads, on the left unless '-' was given; a longer text is never cut.
    if (latime > 0 && text.size() < size_t(latime))
      text.insert(stinga ? text.size() : 0, size_t(latime) - text.size(), ' ');
    r += text;
  }
  return r;
}

void ScrieInJurnalArgumente(const AnsiString& Format, const std::vector<ArgumentJurnal>& Argumente) {
  if (!platform::DirectoryExists(kFolder)) platform::CreateDir(kFolder);
  // The mutex is not recursive, so nothing called from here on may itself write to the log.
  std::unique_lock<std::mutex> lacat(gLock);
  try {
    if (!gPornit) {
      // Set before the trimming, so a trim that fails is not tried again at each line.
      gPornit = true;
      if (!gHandler) gHandler = std::make_unique<TExceptionDebugHandler>();
      Curata();
    }
  } catch (...) {
    // A log that cannot be tidied is written as it is.
  }
  AnsiString text = FormatText(Format, Argumente);  // a bad format raises, after the lock is left
  if (EsteFirulPrincipal())
    text = "(VCL): " + text;
  else
    text = "(" + std::to_string(::syscall(SYS_gettid)) + "): " + text;
  int an, luna, zi, ora, minut, secunda, ms;
  platform::NowParts(an, luna, zi, ora, minut, secunda, ms);
  // Time parts are not zero-padded: 9:05:03 and 7 ms is written "9:5:3:7". The date is left out.
  const AnsiString linie = std::to_string(ora) + ":" + std::to_string(minut) + ":" + std::to_string(secunda) + ":" +
                           std::to_string(ms) + " -> " + text + "\r\n";
  try {
    AdaugaLinia(QByteArray(linie.data(), qsizetype(linie.size())));
  } catch (...) {
    // Losing a log line must not fail the operation that logged it.
  }
}

// The message goes in as an argument, not as the format, so a % in it is written as it stands.
void ScrieInJurnal(const AnsiString& Mesaj) { ScrieInJurnalArgumente("%s", {Mesaj}); }

// Only the trimming is armed again; the handler made at the first write is kept.
void ReiaJurnalulDeLaInceput() {
  std::lock_guard<std::mutex> g(gLock);
  gPornit = false;
}

}  // namespace foundation
