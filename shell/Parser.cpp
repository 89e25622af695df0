/*
 * Splits text into tokens and, on top of that, reads the four-field description of a unit from a
 * file. Text sits in a stack of buffers: characters come from the top one, and when it runs out
 * the one below continues. The tokenizer uses the same stack for lookahead, pushing back a
 * character that belongs to the next token. A '\0' character means the end of input at every
 * level, and NextToken passes it on as a one-character token.
 */
#include "shell/Parser.h"

#include <QFile>

#include "foundation/TextFisier.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace shell {

TTextBuffer::TTextBuffer(const AnsiString& Text) : text_(Text) {}
TTextBuffer::~TTextBuffer() {
  // Free a long stack iteratively rather than by recursion.
  auto next = std::move(Urmator);
  while (next) next = std::move(next->Urmator);
}

// Rebuilds the text with uniform line ends: "a\nb" becomes "a\r\nb\r\n", so a last line without a
// terminator gets one too. An empty file gives an empty text. A file that cannot be opened raises
// EFOpenError.
std::unique_ptr<TTextBuffer> TTextBuffer::DinFisier(const AnsiString& FileName) {
  const QString nume = platform::FromAnsi(FileName);
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(nume)))
    throw platform::EFOpenError(QStringLiteral("Fişierul \"%1\" nu poate fi deschis: %2.")
                                    .arg(nume, foundation::MotivulCitiriiEsuate(nume)));
  // A file saved by another editor may be UTF-8 (with or without its
  // byte-order mark): its text is read as such and kept in code page 1250,
  // each line refused when the code page cannot hold it.
  const QString tot = foundation::TextulFisierului(f.readAll());
  // As the class library's string list reads a file: lines end at CR, LF or
  // CR LF, and its text ends every line with CR LF.
  AnsiString text;
  text.reserve(static_cast<size_t>(tot.size()) + 16);
  QString line;
  bool any = false;
  int numar = 0;
  const auto adauga = [&] {
    // The counter rises before the call, so the first line is number 1.
    text += foundation::TextDinFisierInAnsi(line, nume, ++numar);
    text += "\r\n";
    line.clear();
  };
  for (qsizetype i = 0; i < tot.size(); ++i) {
    const QChar c = tot[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      adauga();
      any = false;
      // CR LF is one line end; without this skip each such pair would add a blank line and shift
      // the line numbers.
      if (c == QLatin1Char('\r') && i + 1 < tot.size() && tot[i + 1] == QLatin1Char('\n')) ++i;
    } else {
      line += c;
      any = true;
    }
  }
  if (any) adauga();
  return std::make_unique<TTextBuffer>(text);
}

// pozitie_ counts from 1 and names the next unread character, hence the - 1 for the index. At the
// end it returns '\0' without advancing.
char TTextBuffer::NextChar() {
  if (Epuizat()) return '\0';
  return text_[static_cast<size_t>(pozitie_++ - 1)];
}

// Counts characters already read as well, in this buffer and those below it.
int TTextBuffer::TotalLength() const { return static_cast<int>(text_.size()) + (Urmator ? Urmator->TotalLength() : 0); }

// With 5 characters and pozitie_ at 3, 5 - 3 + 1 = 3 remain here; the buffers below are added.
int TTextBuffer::RemainingLength() const {
  const int here = std::max(0, static_cast<int>(text_.size()) - pozitie_ + 1);
  return here + (Urmator ? Urmator->RemainingLength() : 0);
}

AnsiString TTextBuffer::ConsumedText() const {
  return text_.substr(0, std::min(text_.size(), static_cast<size_t>(pozitie_)));
}

// Covers this buffer alone, unlike RemainingLength, and is empty once the buffer is used up.
AnsiString TTextBuffer::RestText() const {
  const size_t from = static_cast<size_t>(pozitie_ - 1);
  return from < text_.size() ? text_.substr(from) : AnsiString();
}

// The empty bottom buffer keeps cap_ from being null, which NextChar relies on.
TBufferManager::TBufferManager() : cap_(std::make_unique<TTextBuffer>(AnsiString())) {}
TBufferManager::~TBufferManager() = default;

// The old top must move under the new buffer before cap_ is overwritten, or the rest of the stack
// would be destroyed.
void TBufferManager::Pune(std::unique_ptr<TTextBuffer> buffer) {
  buffer->Urmator = std::move(cap_);
  cap_ = std::move(buffer);
}

void TBufferManager::PushText(const AnsiString& Text) { Pune(std::make_unique<TTextBuffer>(Text)); }
void TBufferManager::PushFile(const AnsiString& FileName) { Pune(TTextBuffer::DinFisier(FileName)); }
// The character becomes a buffer of its own, so the next NextChar returns it before anything else.
void TBufferManager::PushBack(char Character) { PushText(AnsiString(1, Character)); }

// Used-up buffers are dropped as long as another lies below. The last one stays, so reading past
// the end keeps giving '\0'.
char TBufferManager::NextChar() {
  while (cap_->Epuizat() && cap_->Urmator) {
    auto below = std::move(cap_->Urmator);
    cap_ = std::move(below);
  }
  return cap_->NextChar();
}

namespace {

// Only ASCII letters count, so a Romanian letter outside a quoted string comes back as a
// one-character token.
bool Litera(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

// The two Stea states remember that a '*' was just read and the comment may close with the next
// character.
enum class Stare {
  Start,
  DupaParanteza,
  Comentariu1,
  Comentariu1Stea,
  DupaBara,
  Comentariu2,
  Comentariu2Stea,
  ComentariuLinie,
  Numar,
  Cuvant,
  Sir,
  SirEscape,
  SirGhilimele
};

}  // namespace

AnsiString TBasicParser::NextToken() {
  AnsiString token;
  Stare stare = Stare::Start;
  for (;;) {
    const char c = NextChar();
    if (c == '\0') break;
    switch (stare) {
      case Stare::Start:
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') break;
        if (c == '"') {
          token = "\"";
          stare = Stare::Sir;
        } else if (c == '(') {
          stare = Stare::DupaParanteza;
        } else if (c == '/') {
          stare = Stare::DupaBara;
        } else if (Cifra(c)) {
          token = AnsiString(1, c);
          stare = Stare::Numar;
        } else if (Litera(c) || c == '_') {
          token = AnsiString(1, c);
          stare = Stare::Cuvant;
        } else {
          return AnsiString(1, c);
        }
        break;
      case Stare::DupaParanteza:
        if (c == '*') {
          stare = Stare::Comentariu1;
        } else {
          // One character of lookahead decides between a comment and a plain parenthesis; "(a"
          // yields "(" and then "a".
          PushBack(c);
          return "(";
        }
        break;
      case Stare::Comentariu1:
        if (c == '*') stare = Stare::Comentariu1Stea;
        break;
      case Stare::Comentariu1Stea:
        if (c == ')')
          stare = Stare::Start;
        else if (c != '*')
          stare = Stare::Comentariu1;
        break;
      case Stare::DupaBara:
        if (c == '*') {
          stare = Stare::Comentariu2;
        } else if (c == '/') {
          stare = Stare::ComentariuLinie;
        } else {
          PushBack(c);
          return "/";
        }
        break;
      case Stare::Comentariu2:
        if (c == '*') stare = Stare::Comentariu2Stea;
        break;
      case Stare::Comentariu2Stea:
        if (c == '/')
          stare = Stare::Start;
        else if (c != '*')
          stare = Stare::Comentariu2;
        break;
      case Stare::ComentariuLinie:
        if (c == '\n' || c == '\r') stare = Stare::Start;
        break;
      case Stare::Numar:
        // Numbers are runs of digits only: "3.5" comes out as "3", "." and "5", and "12ab" as "12"
        // and "ab".
        if (Cifra(c)) {
          token += c;
        } else {
          PushBack(c);
          return token;
        }
        break;
      case Stare::Cuvant:
        if (Litera(c) || Cifra(c) || c == '_') {
          token += c;
        } else {
          PushBack(c);
          return token;
        }
        break;
      // Line ends are ordinary characters here, so a string may span lines.
      case Stare::Sir:
        if (c == '"')
          stare = Stare::SirGhilimele;
        else if (c == '/')
          stare = Stare::SirEscape;
        else
          token += c;
        break;
      // The escape character is '/', not a backslash: /" gives a quote, /n a line feed and /r a
      // carriage return. Before anything else the slash is kept, so "5/7" stays as written.
      case Stare::SirEscape:
        if (c == '"')
          token += '"';
        else if (c == 'n')
          token += '\n';
        else if (c == 'r')
          token += '\r';
        else {
          token += '/';
          token += c;
        }
        stare = Stare::Sir;
        break;
      // A quote inside a string may end it or be the first of a doubled pair, which stands for one
      // quote. Any other character ends the string and is pushed back for the next token.
      case Stare::SirGhilimele:
        if (c == '"') {
          token += '"';
          stare = Stare::Sir;
        } else {
          PushBack(c);
          return token;
        }
        break;
    }
  }
  // The end of the text is reported as a string holding one '\0', so a returned token is never
  // empty. A number or word cut off by the end is returned as far as it was read.
  if (token.empty()) return AnsiString(1, '\0');
  return token;
}

// Expects four pairs of keyword and value in fixed order, with the keywords matched exactly,
// including case. Primit, when set, gets the index 0 to 3 and the value right after each pair, so
// it may have received earlier fields before a wrong keyword raises EAbort.
TDescriereUnitate CitesteDescriereaUnitatii(const AnsiString& FileName,
                                            const std::function<void(int, const AnsiString&)>& Primit) {
  static const char* const kCuvinte[4] = {"denumire", "director", "secretar", "adresa"};
  TBasicParser parser;
  parser.PushFile(FileName);
  TDescriereUnitate d;
  AnsiString* campuri[4] = {&d.Denumire, &d.Director, &d.Secretar, &d.Adresa};
  for (int i = 0; i < 4; ++i) {
    const AnsiString cuvant = parser.NextToken();
    if (cuvant != kCuvinte[i]) {
      // Which file and what stands where the keyword should.
      const bool sfirsit = cuvant.empty() || cuvant == AnsiString(1, '\0');
      const QString gasit =
          sfirsit ? QStringLiteral("fişierul se termină înaintea lui")
                  : QStringLiteral("în locul lui este \"%1\"").arg(platform::FromAnsi(cuvant.substr(0, 40)));
      throw platform::EAbort(
          QStringLiteral(
              "Eroare in fisierul input \"%1\": al %2-lea cuvânt cheie trebuie să fie \"%3\" (în ordine: "
              "denumire, director, secretar, adresa, fiecare urmat de valoarea lui între ghilimele), dar %4.")
              .arg(platform::FromAnsi(FileName))
              .arg(i + 1)
              .arg(QLatin1String(kCuvinte[i]), gasit));
    }
    // Dropping the first character removes the opening quote that NextToken leaves on strings:
    // denumire "Scoala 5" stores Scoala 5. If the file ends here, the token is a lone '\0' and the
    // field becomes empty.
    const AnsiString valoare = parser.NextToken();
    *campuri[i] = valoare.empty() ? AnsiString() : valoare.substr(1);
    if (Primit) Primit(i, *campuri[i]);
  }
  return d;
}

}  // namespace shell
