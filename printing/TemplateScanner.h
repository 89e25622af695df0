// Bank templates: rich-text files in which '$' followed by a name stands for
// the institution's identity, today's date or a value the caller supplies.
// The scanner copies the template byte for byte and replaces each keyword.
#pragma once

#include <QIODevice>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace printing {

using platform::AnsiString;
using TListaPerechi = std::vector<AnsiString>;  // "name|value" entries

// The scanner run time: reads the input one line at a time (carriage returns
// dropped, every line ended by a line feed, a zero byte after the last line),
// with characters pushed back by a failed match read again. It keeps no
// length limits: a template line or keyword of any length is read whole.
class TLexScanner {
 public:
  TLexScanner(QIODevice& Input, QIODevice& Output);
  virtual ~TLexScanner() = default;
  TLexScanner(const TLexScanner&) = delete;
  TLexScanner& operator=(const TLexScanner&) = delete;

  // Scans the whole input; 0 at the end.
  virtual int Scaneaza() = 0;
  // Writes the bytes of a text as they are.
  void Scrie(const AnsiString& Text);

  int NumarLinie() const { return linii_; }

 protected:
  // The next byte; 0 once the text has ended.
  char Citeste();
  void PuneInapoi(char c);
  // Writes one byte read from the template (line feed as CR LF).
  void Copiaza(char c);

 private:
  void CitesteLinie();
  QIODevice& input_;
  QIODevice& output_;
  std::string linie_;  // the current line, reversed so that reading pops its end
  bool sfarsit_ = false;
  int linii_ = 0;
};

class TTemplateScanner : public TLexScanner {
 public:
  TTemplateScanner(QIODevice& Input, QIODevice& Output, const TListaPerechi& Perechi);
  int Scaneaza() override;
  // The value of a keyword ("$NAME"): the name by default, then every pair of
  // that name in order (the last one wins); "LINIE_ANGAJAT" becomes one line
  // per item of its comma text.
  AnsiString ValoareCheie(const AnsiString& Keyword) const;

  const TListaPerechi& Perechi;
};

// The items of a comma text as the class library splits them: separated by
// commas or blanks, double quotes group an item ("" inside stands for ").
std::vector<AnsiString> ElementeCommaText(const AnsiString& Text);

// The pairs every template gets, for the given day, before the caller's.
TListaPerechi PerechiImplicite(int Zi, int Luna, int An);

// Fills the template at TemplatePath (a Windows path) with the built-in pairs
// of today and the caller's (may be null); Target receives the filled lines.
// A template that cannot be opened raises EFOpenError; nothing is filled.
void CompleteazaSablon(const QString& TemplatePath, const TListaPerechi* ExtraPairs, std::vector<AnsiString>& Target);

// The class library's line splitting of a text: CR LF, LF or CR end a line; a
// final line end adds no empty line.
std::vector<AnsiString> ImparteInLinii(const AnsiString& Text);

}  // namespace printing
