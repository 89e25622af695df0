/*
 * Decodes the bytes of text files and refuses characters that the program's code page cannot hold.
 * The bytes are judged first: a byte-order mark, or valid UTF-8 with something beyond ASCII,
 * selects UTF-8, and all else goes through the ANSI conversion. A decoded text can then be turned
 * into ANSI by a routine that throws instead of losing characters. The last routine explains a
 * failed read by examining the path afresh. No state is kept between calls.
 */
#include "foundation/TextFisier.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>

#include "foundation/controls/GardaText.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace foundation {

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF), and whether they hold a byte beyond ASCII.
bool Utf8Valid(const QByteArray& b, bool& peste) {
  // The flag may end up true even when the result is false, so it has a meaning only for valid
  // bytes.
  peste = false;
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
  const qsizetype n = b.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    peste = true;
    int urmeaza;
    unsigned minim, cod;
    // C0 and C1 could begin only overlong forms, so they fall to the refusal below, as stray
    // continuation bytes do. Example: C8 99 starts as 0x08 and becomes (0x08 << 6) | 0x19 = 0x219.
    if (c >= 0xC2 && c <= 0xDF) {
      urmeaza = 1, minim = 0x80, cod = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      urmeaza = 2, minim = 0x800, cod = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      urmeaza = 3, minim = 0x10000, cod = c & 0x07;
    } else {
      return false;
    }
    for (int k = 1; k <= urmeaza; ++k) {
      if (i + k >= n) return false;
      const unsigned d = p[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cod = (cod << 6) | (d & 0x3F);
    }
    // The lead byte alone does not exclude every bad form: E0 80 80 decodes to 0, below the 0x800
    // that three bytes must reach.
    if (cod < minim || cod > 0x10FFFF || (cod >= 0xD800 && cod <= 0xDFFF)) return false;
    i += urmeaza + 1;
  }
  return true;
}

}  // namespace

bool EsteTextUtf8(const QByteArray& continut) {
  if (continut.startsWith(kBom)) return true;
  bool peste = false;
  // In code page 1250 an accented letter is usually followed by an ASCII one, which fails as a
  // continuation byte: E3 72 is not UTF-8.
  return Utf8Valid(continut, peste) && peste;
}

QString TextulFisierului(const QByteArray& continut) {
  if (continut.startsWith(kBom)) return QString::fromUtf8(continut.mid(3));
  if (EsteTextUtf8(continut)) return QString::fromUtf8(continut);
  return platform::FromAnsi(std::string_view(continut.constData(), size_t(continut.size())));
}

platform::AnsiString TextDinFisierInAnsi(const QString& text, const QString& fisier, int linie) {
  const QString lipsa = CaractereFaraPaginaDeCod(text);
  if (!lipsa.isEmpty()) {
    const QString unde = linie > 0 ? QStringLiteral("fişierul %1, rândul %2").arg(fisier).arg(linie)
                                   : QStringLiteral("fişierul %1").arg(fisier);
    // The three values are filled in by one `arg` call, so a "%2" inside the user's text is not
    // taken for a placeholder.
    throw platform::EConvertError(QStringLiteral("Textul \"%1\" din %2 nu a fost primit: %3 Corectaţi textul în "
                                                 "fişier şi încercaţi din nou.")
                                      .arg(text.left(80), unde, MotivulCaracterelorFaraPaginaDeCod(lipsa)));
  }
  return platform::ToAnsi(text);
}

QString MotivulCitiriiEsuate(const QString& cale) {
  // What stands there, never followed: a link or a special file is never
  // read in a file's place.
  const QString nativ = platform::NativePath(cale);
  const platform::FsKind fel = platform::KindAt(nativ);
  if (fel == platform::FsKind::Link)
    return QStringLiteral("în locul fişierului se află o legătură simbolică (link), pe care programul nu o urmează");
  if (fel == platform::FsKind::Special)
    return QStringLiteral("în locul fişierului se află un fişier special (FIFO, dispozitiv sau socket), din care "
                          "programul nu citeşte");
  if (!platform::LinkOnPath(nativ).isEmpty())
    return QStringLiteral("în calea fişierului se află o legătură simbolică (link), pe care programul nu o urmează");
  if (fel == platform::FsKind::Folder) return QStringLiteral("în locul fişierului este un folder");
  // A null result here means that the parent folder could not be opened, which separates a missing
  // file from a missing folder.
  const std::unique_ptr<platform::SafeDir> dosar = platform::SafeDir::OpenParentOf(nativ);
  if (fel == platform::FsKind::Missing)
    return dosar ? QStringLiteral("fişierul nu există") : QStringLiteral("folderul lui nu există");
  if (dosar && dosar->Access(QFileInfo(nativ).fileName(), R_OK) == EACCES)
    return QStringLiteral("utilizatorul nu are drept de citire asupra lui");
  return QStringLiteral("discul nu l-a putut citi");
}

}  // namespace foundation
