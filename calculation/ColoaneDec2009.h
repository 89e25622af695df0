// The December 2009 amounts shown in the statement while the 2010 grid order
// applies: the package of variables over the employee's record that the
// column rebuild shows, with the five bonus variables it assigns to the
// bonuses classified for January 2010.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "calculation/Variabila.h"
#include "calculation/taxes/GrilaIan2010.h"
#include "calculation/taxes/Ordinul42Variabile.h"

namespace calculation {

class TCatalogVariabile;

// The December 2009 amount of the bonus named NumeSporAsociat: its slot of
// the base set, plus that of the secondary set for a seconded employee.
// Typed only into the base set.
class TVariabilaSporDec2009 : public TVariabilaReferinta {
 public:
  const char* ClassName() const override { return "TVariabilaSporDec2009"; }
  AnsiString NumeSporAsociat;

  int64_t GetValoare(TContextBaza* X) override;
  bool GetVarAcceptaModificari(TContextBaza* X) override;
  void VarModifica(int32_t ValVechi, int32_t ValNou, TContextBaza* X) override;
  bool AcceptaOverride(TContextBaza*) override { return false; }
};

// The December 2009 seniority shown and paid: of each set, what the pay
// takes (VechimeDec2009Platita), 0 where a bonus pays that employment's
// seniority instead. Typed as its base, into set 1.
class TVariabilaVechimeDec2009 : public taxes::TVariabilaLegataDeFisaPersonala {
 public:
  const TCatalogVariabile* Catalog = nullptr;
  int64_t GetValoare(TContextBaza* X) override;
};

// The statement's package, made on first use and kept from one rebuild to
// the next.
struct TPachetOrdinul42din2010 {
  explicit TPachetOrdinul42din2010(TCatalogVariabile& c);

  taxes::TVariabilaLegataDeFisaPersonala BazaDec2009;
  std::array<TVariabilaSporDec2009, 5> SporuriDec2009;
  TVariabilaVechimeDec2009 VechimeDec2009;
  taxes::TVariabilaCompensareTranzitorie CompensareTranzitorie;
  // The January 2010 grid the grid salary forwards to while the order applies.
  taxes::TVariabilaGrilaIan2010 GrilaIan2010;
};

}  // namespace calculation

namespace data {
class TAngajat;
class TSpor;
}  // namespace data

namespace calculation {

// Fills the December 2009 figures of one employee of the current statement,
// as the main menu's "Completeaza tabele pentru Ian 2010" does for each of
// its employees. Both sets are cleared first. Set 1 takes, from the
// statement evaluated as in December 2009 (2010 order off), the base salary
// of the whole norm, the seniority bonus of the base employment and the
// first five bonuses classified for January 2010. For a secondary
// non-teaching employment, set 2 takes that employment's December salary
// for its whole norm (the figure typed on the sheet, or the position's
// salary) and its own seniority bonus, which the January grid reads for it.
// Where a bonus that pays seniority (SporPlatesteVechime) pays the employee,
// classified for January 2010 or kept on the statement, no legal seniority
// is kept, neither in the block nor in the compensation: it would be paid
// twice (the pay keeps the bonus whatever else fills the block, see
// VechimeDec2009Platita). The transitional compensation of set 1
// is December's whole-month gross less January's, both without the
// rest-leave days typed in the month, so that January pays what December
// did, leave or not. The current month, year, NuAplicOrdinul42din2010 and
// the rest-leave days are put back in every case and the statement's
// columns rebuilt for them. Answers false when the secondary employment's
// position is gone: nothing can be weighed, both sets stay empty for the
// December 2009 window.
bool CompleteazaCifreDec2009(data::TAngajat& Angajat);

// True for a configured bonus that pays seniority: one of its variants goes
// by the seniority bands, or its name speaks of seniority ("vechime").
bool SporPlatesteVechime(const data::TSpor& Spor);

// Suma x Procent / 100 rounded as the statement's percentage variables
// round it (from the half up).
int64_t ProcentRotunjit(int64_t Suma, int64_t Procent);

// The name of the December 2009 seniority column: "Spor de vechime - dec
// 2009", or "Spor de vechime legal - dec 2009" when a bonus column of that
// period already bears the first name (a school that pays seniority through
// its own bonus): two columns never share a name.
AnsiString NumeColoanaVechimeDec2009(const std::vector<AnsiString>& ColoaneSporuri);

// True when both of the employee's sets hold no figure at all (a new
// employee, or one the command has not reached); for an employee without a
// secondary employment only set 1 counts.
bool CifreDec2009Goale(const data::TAngajat& Angajat);
// True when set n of the employee's figures (1 the base employment, 2 the
// secondary one) holds no figure at all.
bool SetDec2009Gol(const data::TAngajat& Angajat, int Set);

class TImageColection;
class TContext;

// A note for the statement's missing-amounts message: the December 2009
// seniority of one set of an employee that the pay leaves out because a bonus
// pays that employment's seniority (VechimeDec2009Platita), naming the bonus
// kept. Rand is a context over the employee whose cache holds his row, or
// null for one of its own; nothing when the 2010 rules do not apply.
struct TNotaVechimeDec2009 {
  QString Coloana;
  QString Motiv;
  QString Fereastra;
};
std::vector<TNotaVechimeDec2009> NoteVechimeDec2009(TImageColection& Stat, data::TAngajat& Angajat, TContext* Rand);

// Before the 2010 rules: the law's seniority ("Spor de vechime (Conform
// legii)") is taken on the base salaries of every employment, a base-salary
// bonus included, while a bonus that pays seniority (SporPlatesteVechime)
// pays an employment of the same employee: that employment's seniority is
// paid twice, and the law's percent is taken on the bonus too. The law grants
// one of them; the note names the employee's amounts. Rand as above.
std::optional<TNotaVechimeDec2009> NotaVechimeLegalaLangaSpor(TImageColection& Stat, data::TAngajat& Angajat,
                                                              TContext* Rand);

// The transitional compensation of set 1 that holds the law's December 2009
// seniority, typed by hand or stored so by an earlier fill, while a bonus
// that pays seniority pays the base employment: the seniority would be paid
// twice. Found when the 2010 rules apply, the block's own seniority is 0,
// the employee gets the law's seniority and the compensation reaches the
// law's percent of December of the block's salary (with the bonus when it
// is a base-salary one). Rand as for NoteVechimeDec2009.
struct TCompensareCuVechime {
  int64_t Compensare = 0;
  int64_t VechimeLegala = 0;  // the law's December seniority on the block's figures
  int32_t Procent = 0;
  AnsiString Spor;  // the bonus that pays seniority now
  int64_t SumaSpor = 0;
  int32_t Clasificare = 0;
};
std::optional<TCompensareCuVechime> CompensareCuVechimeDec2009(TImageColection& Stat, data::TAngajat& Angajat,
                                                               TContext* Rand);

// Whether the statement's month is the one of "Completeaza tabele pentru Ian
// 2010": January 2010 with the 2010 rules applied. The main menu offers the
// command then (while a base employment's set is empty, once it ran), and
// the messages that send the user to it ask the same.
bool LunaCompletariiIan2010(const TImageColection& Stat);

}  // namespace calculation
