// The institution description file named on the command line and the small
// tokenizer that reads it: a stack of text buffers under a state machine.
#pragma once

#include <functional>
#include <memory>

#include "platform/CodePage.h"

namespace shell {

using platform::AnsiString;

// One text with a 1-based read position, linked to the buffer below it.
class TTextBuffer {
 public:
  explicit TTextBuffer(const AnsiString& Text);
  virtual ~TTextBuffer();
  // The file read as lines, each followed by CR LF.
  static std::unique_ptr<TTextBuffer> DinFisier(const AnsiString& FileName);

  // The character at the position, advancing it; 0 past the end.
  virtual char NextChar();
  // Length of this text plus those below it.
  virtual int TotalLength() const;
  // Characters not read yet, including those below.
  virtual int RemainingLength() const;
  virtual AnsiString Text() const { return text_; }
  // The text up to and including the position.
  virtual AnsiString ConsumedText() const;
  // The text from the position on.
  virtual AnsiString RestText() const;

  bool Epuizat() const { return pozitie_ > static_cast<int>(text_.size()); }
  std::unique_ptr<TTextBuffer> Urmator;

 private:
  AnsiString text_;
  int pozitie_ = 1;
};

// A stack of text buffers read from the head down; starts with one empty
// buffer.
class TBufferManager {
 public:
  TBufferManager();
  virtual ~TBufferManager();

  virtual void PushText(const AnsiString& Text);
  void PushFile(const AnsiString& FileName);
  void PushBack(char Character);
  // Reads from the head, dropping exhausted heads that have a buffer below;
  // 0 at the very end.
  char NextChar();
  const TTextBuffer& Cap() const { return *cap_; }

 private:
  void Pune(std::unique_ptr<TTextBuffer> buffer);
  std::unique_ptr<TTextBuffer> cap_;
};

class TBasicParser : public TBufferManager {
 public:
  // The next token: a word, a number, a string (with its opening quote, not
  // its closing one) or one character; the text holding character 0 at the
  // end of the input.
  AnsiString NextToken();
};

// What the description file gives.
struct TDescriereUnitate {
  AnsiString Denumire;
  AnsiString Director;
  AnsiString Secretar;
  AnsiString Adresa;
};

// Reads the file: "denumire", "director", "secretar", "adresa", each followed
// by its value (taken without its first character). Each value is handed to
// the callback as soon as its keyword is accepted, so values read before a
// wrong keyword keep their effect. A wrong or missing keyword raises EAbort
// "Eroare in fisierul input" followed by the file and what is wrong in it.
TDescriereUnitate CitesteDescriereaUnitatii(
    const AnsiString& FileName, const std::function<void(int Camp, const AnsiString& Valoare)>& Primit = {});

}  // namespace shell
