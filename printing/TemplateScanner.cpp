/*
 * Fills a text template by replacing '$' keywords with values from a list of "name|value" pairs.
 * CompleteazaSablon joins today's built-in pairs with the caller's, runs TTemplateScanner from the
 * file into a memory buffer and splits the result into lines. The scanner draws bytes through
 * Citeste, which loads a line at a time, and sends them on through Copiaza or, for values, Scrie.
 * Input and output devices must be open before scanning starts.
 */
#include "printing/TemplateScanner.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

#include "calculation/ValoriText.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "platform/SafeFs.h"
#include "printing/IdentitateUnitate.h"

namespace printing {

namespace {

// Plain ASCII ranges, independent of the locale: accented code page letters and '-' end a keyword.
bool EsteCaracterDeNume(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Entry 0 is empty so that the month number is the index.
const char* const kRoman[13] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// The format must take an integer, a string and an integer in that order. Results longer than 127
// bytes are cut.
AnsiString Format(const char* fmt, int a, const AnsiString& b, int c) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, a, b.c_str(), c);
  return buf;
}

}  // namespace

TLexScanner::TLexScanner(QIODevice& Input, QIODevice& Output) : input_(Input), output_(Output) {}

void TLexScanner::Scrie(const AnsiString& Text) {
  if (!Text.empty()) output_.write(Text.data(), static_cast<qint64>(Text.size()));
}

// Stores the line backwards, so "ab" is kept as "\nba". A last line without a line feed is given
// one, and the output then ends with CR LF.
void TLexScanner::CitesteLinie() {
  std::string linie;
  char c;
  // Tells an empty line, which still reads its line feed, from the end of the input.
  bool citit = false;
  while (input_.getChar(&c)) {
    citit = true;
    if (c == '\n') break;
    if (c != '\r') linie.push_back(c);
  }
  if (!citit) {
    // After the last line the text ends with a zero byte.
    linie_.assign(1, '\0');
    sfarsit_ = true;
    return;
  }
  linie.push_back('\n');
  ++linii_;
  linie_.assign(linie.rbegin(), linie.rend());
}

char TLexScanner::Citeste() {
  if (linie_.empty()) {
    if (sfarsit_) return '\0';
    CitesteLinie();
  }
  char c = linie_.back();
  linie_.pop_back();
  return c;
}

void TLexScanner::PuneInapoi(char c) { linie_.push_back(c); }

void TLexScanner::Copiaza(char c) {
  if (c == '\n')
    Scrie("\r\n");
  else
    output_.putChar(c);
}

// The pairs are held by reference, so the list must outlive the scanner.
TTemplateScanner::TTemplateScanner(QIODevice& Input, QIODevice& Output, const TListaPerechi& Perechi_)
    : TLexScanner(Input, Output), Perechi(Perechi_) {}

int TTemplateScanner::Scaneaza() {
  for (;;) {
    char c = Citeste();
    if (c == '\0') return 0;  // a zero byte ends the text, wherever it stands
    if (c == '$') {
      AnsiString cheie = "$";
      char d = Citeste();
      while (EsteCaracterDeNume(d)) {
        cheie.push_back(d);
        d = Citeste();
      }
      PuneInapoi(d);
      // A '$' with no name after it is ordinary text: in "$ 5" the blank is put back and the '$'
      // is copied below.
      if (cheie.size() > 1) {
        // The value goes straight to the output and is not scanned again, so a '$' inside it stays
        // as it is.
        Scrie(ValoareCheie(cheie));
        continue;
      }
    }
    Copiaza(c);
  }
}

// Expects the leading '$' and drops it. A keyword without a pair prints as its bare name.
AnsiString TTemplateScanner::ValoareCheie(const AnsiString& Keyword) const {
  const AnsiString nume = Keyword.substr(1);
  AnsiString valoare = nume;
  for (const AnsiString& pereche : Perechi) {
    const auto bara = pereche.find('|');
    if (bara == AnsiString::npos) continue;
    // The whole text before the first bar must match, and later bars belong to the value: "A|b|c"
    // gives "b|c" for A. The loop runs on so that a later pair overrides.
    if (pereche.compare(0, bara, nume) == 0 && bara == nume.size()) valoare = pereche.substr(bara + 1);
  }
  if (nume == "LINIE_ANGAJAT") {
    AnsiString linii;
    // "a,b" becomes two lines, each ended by CR LF, the last one included.
    for (const AnsiString& element : ElementeCommaText(valoare)) linii += element + "\r\n";
    valoare = linii;
  }
  return valoare;
}

std::vector<AnsiString> ElementeCommaText(const AnsiString& Text) {
  std::vector<AnsiString> rezultat;
  size_t p = 0;
  const size_t n = Text.size();
  // The cast keeps bytes above 127 from counting as negative, and so as blanks.
  auto blanc = [&](size_t i) { return i < n && Text[i] != '\0' && static_cast<unsigned char>(Text[i]) <= ' '; };
  while (blanc(p)) ++p;
  // Each pass takes one item: a, "b,c" d gives a, then b,c, then d. Two commas in a row give an
  // empty item, and a quote left open runs to the end.
  while (p < n && Text[p] != '\0') {
    AnsiString element;
    if (Text[p] == '"') {
      ++p;
      while (p < n) {
        if (Text[p] == '"') {
          if (p + 1 < n && Text[p + 1] == '"') {
            element.push_back('"');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        element.push_back(Text[p++]);
      }
    } else {
      while (p<n&& static_cast<unsigned char>(Text[p])> ' ' && Text[p] != ',') element.push_back(Text[p++]);
    }
    rezultat.push_back(element);
    while (blanc(p)) ++p;
    if (p < n && Text[p] == ',') {
      // Only a comma that is the very last byte counts: "a," gives two items, but with a blank
      // after the comma just one.
      if (p + 1 >= n) rezultat.emplace_back();  // a trailing comma stands for an empty item
      do ++p;
      while (blanc(p));
    }
  }
  return rezultat;
}

TListaPerechi PerechiImplicite(int Zi, int Luna, int An) {
  const TIdentitateUnitate id = IdentitateUnitate();
  AnsiString luna = (Luna >= 1 && Luna <= 12) ? calculation::NumeLuni[Luna] : "";
  // Lowers ASCII capitals only and leaves other bytes alone.
  std::transform(luna.begin(), luna.end(), luna.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
  char scurt[64];
  std::snprintf(scurt, sizeof scurt, "%d-%d-%d", Zi, Luna, An);
  // Day 5, month 1, year 2011 gives "5 a I-a 2011" and "5-1-2011". CONTABIL holds a single blank,
  // so its keyword prints that and not its own name.
  return {
      "DENUMIRE|" + id.DenumireUnitate,
      "ADRESA|" + id.AdresaUnitate,
      "DIRECTOR|" + id.DirectorUnitate,
      "CONTABIL| ",
      "INTOCMIT|" + id.IntocmitDe,
      "ASTAZI_ROMAN|" + Format("%d a %s-a %d", Zi, (Luna >= 1 && Luna <= 12) ? kRoman[Luna] : "", An),
      AnsiString("ASTAZI_SCURT|") + scurt,
      "ASTAZI_LUNG|" + Format("%d %s %d", Zi, luna, An),
  };
}

std::vector<AnsiString> ImparteInLinii(const AnsiString& Text) {
  std::vector<AnsiString> linii;
  size_t p = 0;
  const size_t n = Text.size();
  while (p < n) {
    size_t q = p;
    while (q < n && Text[q] != '\r' && Text[q] != '\n') ++q;
    linii.push_back(Text.substr(p, q - p));
    // Taking CR and then LF makes the pair one line end, so "a\r\n\r\nb" gives a, an empty line
    // and b.
    if (q < n && Text[q] == '\r') ++q;
    if (q < n && Text[q] == '\n') ++q;
    p = q;
  }
  return linii;
}

void CompleteazaSablon(const QString& TemplatePath, const TListaPerechi* ExtraPairs, std::vector<AnsiString>& Target) {
  int an, luna, zi, h, m, s, ms;
  platform::NowParts(an, luna, zi, h, m, s, ms);
  TListaPerechi perechi = PerechiImplicite(zi, luna, an);
  // Appended after the built-in pairs so that the caller's values win.
  if (ExtraPairs) perechi.insert(perechi.end(), ExtraPairs->begin(), ExtraPairs->end());

  QFile fisier;
  if (!platform::OpenForReading(fisier, platform::NativePath(TemplatePath)))
    throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(TemplatePath, platform::RomanianReason(errno)));
  QBuffer iesire;
  iesire.open(QIODevice::WriteOnly);
  {
    TTemplateScanner scanner(fisier, iesire, perechi);
    scanner.Scaneaza();
  }
  const QByteArray& bytes = iesire.data();
  // The size is passed explicitly, so a zero byte coming from a value does not cut the text short.
  Target = ImparteInLinii(AnsiString(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace printing
