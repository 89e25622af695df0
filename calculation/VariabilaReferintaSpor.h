// The bonus variables of the column rebuild: one per configured bonus and
// combination of employments, the five per-kind lists that hold them, and the
// forward that shows each bonus column through the variable fitting the
// employee's employment kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "calculation/Variabila.h"

namespace data {
class TSpor;
}  // namespace data

namespace calculation {

class TCatalogVariabile;

// One bonus of one employee for one combination of employments. Fel: 0 and 1
// the didactic base employment, 2 the non-didactic base, 3 the non-didactic
// secondary, 4 didactic base plus secondary, 5 non-didactic base plus
// secondary. The values come from the statement's bonus rules, filled in the
// catalogue's handler slots, each called with this variable as Sender (its Tag
// is the bonus's index); a rule not filled yet fails through the failure frame.
class TVariabilaReferintaSpor : public TVariabilaCuOverride {
 public:
  // Raises "NU cunosc fel cont!" for a Fel outside 0..5. IDVariabila is
  // IdBaza + IndexSpor × the Fel's step, IdSpor the Fel's code + class × 1000.
  TVariabilaReferintaSpor(TCatalogVariabile& Owner, int32_t IdBaza, int32_t Fel, int32_t IndexSpor,
                          const AnsiString& NumeSpor, int32_t AsimilatClasei, const data::TSpor* Spor = nullptr);
  const char* ClassName() const override { return "TVariabilaReferintaSpor"; }

  int32_t Fel() const { return fel_; }
  int32_t IndexSpor() const { return indexSpor_; }
  // The configured bonus as at the rebuild; reading the statement's files
  // again replaces it, and the next rebuild makes the variable anew.
  const data::TSpor* Spor() const { return spor_; }

  // Raises "NU cunosc fel spor" for a Fel without a rule.
  int64_t Calculeaza(TContextBaza* X) override;

 private:
  using Regula = std::function<int64_t(TVariabila*, TContextBaza*)>;
  int64_t Aplica(Regula* regula, const char* cheie, TContextBaza* X);

  int32_t fel_;
  int32_t indexSpor_;
  const data::TSpor* spor_;
  Regula* didacticBaza_;
  Regula* nondidacticBaza_;
  Regula* secundar_;
};

// A list of bonus variables that does not own them; adding another kind of
// object raises "<class> nu este TVariabilaReferintaSpor!".
class TListaVariabileReferintaSpor {
 public:
  int Add(TVariabila* v);
  int Count() const { return static_cast<int>(lista_.size()); }
  TVariabilaReferintaSpor* Items(int i) const;
  void Clear() { lista_.clear(); }
  const std::vector<TVariabilaReferintaSpor*>& Lista() const { return lista_; }

 private:
  std::vector<TVariabilaReferintaSpor*> lista_;
};

// The statement's bonus variables: VariabileSporuri owns every one the
// rebuild made (the next rebuild frees them), the five lists refer to them,
// one entry per bonus taken by the two passes, in the order they were made.
struct TSporuriPeIncadrari {
  std::vector<std::unique_ptr<TVariabilaReferintaSpor>> VariabileSporuri;
  TListaVariabileReferintaSpor SporuriDidacticBaza;
  TListaVariabileReferintaSpor SporuriNondidacticBaza;
  TListaVariabileReferintaSpor SporuriSecundar;
  TListaVariabileReferintaSpor SporuriDidacticPlusNondidactic;
  TListaVariabileReferintaSpor SporuriNondidacticPlusNondidactic;

  // Empties the five lists and frees the variables.
  void ElibereazaSporurile();

  // The bonus variable that fits the context's employee, at the position the
  // Sender's Tag gives: didactic kinds (0, 1) the didactic base list, seconded
  // didactic kinds (2, 3) didactic plus non-didactic, 4 non-didactic base, 5
  // non-didactic plus non-didactic. Raises "X=nil", "X.Angajat=nil", "Tipul
  // incadrarii este necunoscut" for another kind, and the list-index error for
  // a position the list does not hold.
  TVariabila* SporDupaIncadrare(TVariabila* Sender, TContextBaza* X) const;
};

}  // namespace calculation
