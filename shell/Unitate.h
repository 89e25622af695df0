// The identity of the active institution (the texts that reports, templates
// and window titles print), the list of the stored institutions as the
// program runs with it, and the switch from one institution to another.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/StatementServices.h"
#include "platform/CodePage.h"

namespace shell {

using platform::AnsiString;
// Kept by the data layer, which the savers check; the shell sets them.
using data::CaleDate;
using data::SchimbareInCurs;

// The twelve identity texts, in the order a switch copies them.
extern AnsiString DenumireUnitate;
extern AnsiString AdresaUnitate;
extern AnsiString DirectorUnitate;
extern AnsiString IntocmitDe;
extern AnsiString SursaTitlu;  // always empty once the start-up has chosen
// (6: CaleDate, kept by the data layer)
extern AnsiString PrefixFisierListare;
extern AnsiString TextRezerva1;
extern AnsiString TextRezerva2;
extern AnsiString TextulZece;
extern AnsiString TitluConducator;
extern AnsiString ContabilUnitate;

// One institution of ListaUnitati: the twelve texts in identity order.
class TInfoUnitate {
 public:
  enum Camp {
    Denumire,
    Adresa,
    Director,
    Intocmit,
    Titlu,
    Cale,
    Prefix,
    Rezerva1,
    Rezerva2,
    Zece,
    TitluSef,
    Contabil,
    NumarCampuri
  };
  std::array<AnsiString, NumarCampuri> Texte;
  const AnsiString& operator[](Camp c) const { return Texte[c]; }
  AnsiString& operator[](Camp c) { return Texte[c]; }

  // An item from a stored record's eleven lines (accountant, spare, title
  // source, name, who prepares, head, print prefix, address, spare, data
  // folder, tenth text): the head title is "Director" unless the title source
  // starts with '@'; the title source is then emptied.
  static std::unique_ptr<TInfoUnitate> DinLinii(const std::vector<AnsiString>& Linii);
};

// The owning list of the stored institutions, in stored order.
class TListaInfoUnitate {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError for an index outside the list.
  TInfoUnitate& Items(int Index) const;
  void Add(std::unique_ptr<TInfoUnitate> Item) { items_.push_back(std::move(Item)); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TInfoUnitate>> items_;
};

// Filled at start-up, never reloaded while the program runs.
TListaInfoUnitate& ListaUnitati();
extern int IndexUnitateCurenta;

// The identity texts as one item, and back (the switch copies an item in).
TInfoUnitate IdentitateaCurenta();
void SeteazaIdentitatea(const TInfoUnitate& Info);
// Empties every identity text, the index and the list (end of the program, tests).
void GolesteIdentitatea();

// The quick-switch frame's label: the name, then " (<Month> <year>)" when a
// statement is current and holds its month.
AnsiString EtichetaUnitatii();

// Makes the shell's identity what the engine reads (the print-file prefix)
// and what the printed documents read (name, address, head, accountant...).
void InregistreazaIdentitatea();

// Switches to ListaUnitati[k]: saves the three files (Autosalveaza; a failed
// save ends the switch before anything changes), sets CaleDate, and when the
// current statement's folder differs, reuses the last loaded statement of
// that folder or creates one, makes it current, copies the identity texts,
// calls DupaSchimbare (the frame refreshes its label and fires its event)
// and sets the index. A failure while the statement is taken puts CaleDate,
// the identity texts and the current statement back and shows the message.
// SchimbareInCurs is set only while the statement and identity change.
// Returns true when the statement changed.
bool SchimbaUnitatea(int k, const std::function<void()>& DupaSchimbare = {});

}  // namespace shell
