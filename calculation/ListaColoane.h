// The rules of the column rebuild that need no variable: the month's column
// list (its index, the groups it activates, shows and orders, its repair),
// which columns a variant keeps and in what order, the captions that follow
// the date and the configuration, the diagnostic files and the uniqueness
// check of the columns' special ids.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

// The month's column list: texts "name|group|flag" (a text with a single "|"
// counts as flag 1) and the index of integers group × 100 + flag built from
// them. A group the index does not hold counts as active and visible.
class TIndexGrupe {
 public:
  void Actualizeaza(const std::vector<AnsiString>& texte);
  bool GrupaActiva(int32_t grupa) const;
  bool GrupaVizibila(int32_t grupa) const;
  // Position (from 0) of the group's first entry, 0 when absent.
  int32_t PozitiaGrupei(int32_t grupa) const;
  const std::vector<int32_t>& Intrari() const { return index_; }

 private:
  int Cauta(int32_t grupa) const;
  std::vector<int32_t> index_;
};

// Group and flag fields of a text of the month's list; group 0 and flag 1
// when a field is missing or not a number.
int32_t GrupaTextului(const AnsiString& text);
AnsiString FlagulTextului(const AnsiString& text);
// The first text of the group gets flag 0 (the index is not changed).
void AscundeGrupaInTexte(std::vector<AnsiString>& texte, int32_t grupa);

// "12,34" for a rate in hundredths that is not whole, "12" when it is.
AnsiString TextRata(int64_t rataSutimi);
// "Contributie CAS (" + the coefficient in hundredths as text + "%)".
AnsiString CaptieContributieCas(int32_t coeficientContributieCas);

// Repairs the month's column list once per statement: texts of groups of
// 500000 and above stay only when a column carries that special id; group 1410
// is renamed after the contribution in force; then each column whose special
// id is above 500000 and is not listed is inserted after the last text whose
// flag is not "2" (after the first text when all are "2"; appended to an
// empty list).
std::vector<AnsiString> ReparaListaColoane(const std::vector<AnsiString>& texte,
                                           const std::vector<std::pair<AnsiString, int32_t>>& coloane,
                                           int32_t dataCalculSalarii, int32_t coeficientContributieCas);

// What the rules of a variant need to know of a column.
struct TInfoColoana {
  AnsiString NumeColoana;
  int32_t Grupa = 0;
  int32_t IdVariabila = 0;
  int32_t SpecialId = 0;
  int32_t IdSpor = -1;
};

struct TConfigurareVarianta {
  bool AfisezProcentSporPCO = false;
  bool AfisezSporPCO = false;
  int32_t DataCalculSalarii = 0;
  bool Maschez829 = false;
  bool CompensareaDupaBrut = false;
};

// Whether a column stays in the payroll statement (variant 0).
bool RamaneInStat(const TInfoColoana& c, const TIndexGrupe& index, const TConfigurareVarianta& cfg);

// Orders by position with passes over neighbours, exchanging two when the
// later one has the smaller position; equal positions keep their order.
void OrdoneazaDupaPozitie(int numar, const std::function<int32_t(int)>& pozitie,
                          const std::function<void(int, int)>& schimba);

// Index of the column whose group is nearest to 1140, the first of equally
// near ones; -1 for no column.
int ColoanaCeaMaiApropiataDe1140(const std::vector<int32_t>& grupe);
// Orders the run of 1140 and 1143 columns: the columns of the OUG 123 bonuses,
// the 1143 column, the other bonus columns. inOug123(i) tells whether column
// i's variable is one of those bonuses' variables.
void OrdoneazaColoaneOug(int numar, const std::function<int32_t(int)>& grupa, const std::function<bool(int)>& inOug123,
                         const std::function<void(int, int)>& schimba);

// The CASS caption and header by the month (year × 100 + month).
AnsiString CaptieCASS(int32_t anLuna);
AnsiString AntetCASS(int32_t anLuna);
// The unemployment caption and header; rate in hundredths of a percent.
AnsiString CaptieSomaj(int32_t an, int64_t rata);
AnsiString AntetSomaj(int32_t anLuna, int64_t rata);
AnsiString CaptieCas(int32_t an, int64_t rata);

// "C:\Temp\info coloane.txt": a header and one line per column. Best-effort:
// a folder that cannot be written leaves the statement usable; returns false.
bool ScrieInfoColoane(const std::vector<TInfoColoana>& coloane);
// "C:\Temp\lista.txt": the identities and the special ids of every variable,
// each sorted as texts without regard to case. Best-effort as above.
bool ScrieListaIdentitati(std::vector<int32_t> iduri, std::vector<int32_t> specialIduri);
// Texts sorted as the list file sorts them.
std::vector<AnsiString> SorteazaCaTexte(const std::vector<int32_t>& numere);

// Raises "Identificatorul coloanei ar trebui sa fie unic! Problema la coloana
// <name> (<special id>)" for the first non-bonus column whose special id an
// earlier non-bonus column carries; with "C:\primaria.work.txt" present it
// first writes the listing of the columns to "C:\Temp\lista.txt".
void VerificaUnicitateaColoanelor(const std::vector<TInfoColoana>& coloane);

}  // namespace calculation
