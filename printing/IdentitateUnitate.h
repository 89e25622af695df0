// The active institution's identity as every document and window shows it:
// the one place its name, address, heading and signatures are read from.
//
// The shell keeps the texts of the start-up and of every switch of
// institution (institution list or description file) and registers here
// where they are read from, so that documents never reach up into the shell.
// Over them lie the texts typed on the configuration page "Unitatea scolara"
// of the current statement (name, address, heading, signatures): a text
// typed there takes the place of the start-up's, so that what the user
// typed once reaches every document and window header.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <vector>

#include "platform/CodePage.h"

namespace printing {

using platform::AnsiString;

// The longest line of the documents' heading the configuration page takes:
// every document lays out a heading of that length clear of its title and
// its table.
inline constexpr int kLungimeMaximaAntet = 100;

struct TIdentitateUnitate {
  AnsiString DenumireUnitate;
  AnsiString AdresaUnitate;
  AnsiString DirectorUnitate;
  AnsiString IntocmitDe;
  AnsiString ContabilUnitate;
  AnsiString TitluConducator;
  // The documents' heading (two lines) and their three signatures (head,
  // accountant, who prepared them), each a function and a name, as typed on
  // the configuration page; empty when nothing was typed.
  AnsiString AntetLinia1, AntetLinia2;
  AnsiString Semnatura1Functia, Semnatura1Nume;
  AnsiString Semnatura2Functia, Semnatura2Nume;
  AnsiString Semnatura3Functia, Semnatura3Nume;

  // The two lines at the top left of a document: the heading's lines, each
  // in place of the name and the address when typed.
  const AnsiString& PrimaLinie() const;
  const AnsiString& ADouaLinie() const;
  // The caption of a signature: the function typed on the configuration
  // page, or the document's own caption.
  static AnsiString Functia(const AnsiString& Tastata, const AnsiString& Implicita);
};

// A line of the heading broken at blanks into lines no wider than Latime as
// Masoara measures them (a word wider than that stands alone on its line);
// an empty text gives one empty line.
std::vector<AnsiString> RupeInLinii(const AnsiString& Text, int Latime,
                                    const std::function<int(const AnsiString&)>& Masoara);

// Where the start-up's texts are read from when a document is filled; none
// detaches.
void InregistreazaIdentitateUnitate(std::function<TIdentitateUnitate()> sursa);
// The texts as they stand now: the registered ones (all empty while nothing
// is registered) with the configuration page's over them. An empty head's
// title reads "Director", the title the institution list gives when it names
// none.
TIdentitateUnitate IdentitateUnitate();

// Lays the configuration page's texts of the current statement over U.
void PuneConfigurarea(TIdentitateUnitate& U);

// Windows that show the identity (window headers, the quick-switch label)
// show it again when it changes: after the configuration page is stored and
// after a switch of institution. The function runs while Context lives.
QMetaObject::Connection LaSchimbareaIdentitatii(QObject* Context, std::function<void()> Functie);
void AnuntaIdentitateaSchimbata();

}  // namespace printing
