// The stored list of institutions: the records kept, scrambled, in the
// registry value CODE under "Software\Morvane\Quendel", and their import from
// "C:\Quendel\ListaInfoUnitate.ini".
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/CodePage.h"

namespace shell {

using platform::AnsiString;

// One stored institution: eleven texts, always handled as one text of eleven
// lines (each ended by CR LF).
class TInformatiiScoala {
 public:
  TInformatiiScoala();
  // Lines 0 to 10 of a text; fewer than eleven lines raise the string list's
  // index error, naming how many lines the text has.
  explicit TInformatiiScoala(const AnsiString& Text);

  AnsiString Text() const;  // the eleven lines
  void SetText(const AnsiString& Text);

  const AnsiString& Linie(int Index) const;  // 0 to 10

  const AnsiString& Contabil() const { return linii_[0]; }
  const AnsiString& Rezerva1() const { return linii_[1]; }
  const AnsiString& SursaTitlu() const { return linii_[2]; }
  const AnsiString& Denumire() const { return linii_[3]; }
  const AnsiString& IntocmitDe() const { return linii_[4]; }
  const AnsiString& Director() const { return linii_[5]; }
  const AnsiString& PrefixFisierListare() const { return linii_[6]; }
  const AnsiString& Adresa() const { return linii_[7]; }
  const AnsiString& Rezerva2() const { return linii_[8]; }
  const AnsiString& CaleDate() const { return linii_[9]; }
  const AnsiString& TextulZece() const { return linii_[10]; }

  void SetContabil(const AnsiString& v) { linii_[0] = v; }
  void SetRezerva1(const AnsiString& v) { linii_[1] = v; }
  void SetSursaTitlu(const AnsiString& v) { linii_[2] = v; }
  void SetDenumire(const AnsiString& v) { linii_[3] = v; }
  void SetIntocmitDe(const AnsiString& v) { linii_[4] = v; }
  void SetDirector(const AnsiString& v) { linii_[5] = v; }
  void SetPrefixFisierListare(const AnsiString& v) { linii_[6] = v; }
  void SetAdresa(const AnsiString& v) { linii_[7] = v; }
  void SetRezerva2(const AnsiString& v) { linii_[8] = v; }
  void SetCaleDate(const AnsiString& v) { linii_[9] = v; }
  void SetTextulZece(const AnsiString& v) { linii_[10] = v; }

 private:
  AnsiString linii_[11];
};

// One institution of the initialisation file (the import's own six texts).
struct TInfoUnitateImport {
  AnsiString Denumire;
  AnsiString Adresa;
  AnsiString Director;
  AnsiString IntocmitDe;
  AnsiString Contabil;
  AnsiString PrefixBD;
};
using TListaInfoUnitateImport = std::vector<TInfoUnitateImport>;

// The registry key of the stored list and the initialisation file.
inline constexpr const char* kCheieQuendel = "Software\\Morvane\\Quendel";
inline constexpr const char* kFisierListaInfoUnitate = "C:\\Quendel\\ListaInfoUnitate.ini";

// Every '/' becomes '\'; runs of backslashes collapse into one.
AnsiString NormalizeazaCale(const AnsiString& Text);

// Empties the list and fills it from "C:\Quendel\ListaInfoUnitate.ini".
void CitesteListaInfoUnitate(TListaInfoUnitateImport& Lista);

// Replaces the stored list with the institutions of the initialisation file.
// The stored value holds six items, the list as the sixth, so that readers
// of the last item and of item 5 find the same list.
void ImportaListaInfoUnitate();

// Writes a list of records as the stored value (scrambled) under CODE.
void ScrieListaScoli(const std::vector<TInformatiiScoala>& Scoli);

// The unscrambled stored value, or nothing when the key or the value is
// missing. Raises the scrambling's error for a damaged value.
std::optional<AnsiString> CitesteValoareaCODE();
// The records of the item at Index of the unscrambled value's comma text (-1:
// its last item). A record with fewer than eleven lines raises; an index past
// the items raises the string list's index error.
std::vector<TInformatiiScoala> ScoliDinValoare(const AnsiString& Valoare, int Index = -1);

}  // namespace shell
