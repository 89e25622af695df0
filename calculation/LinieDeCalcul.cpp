/*
 * Holds the columns of a calculation line and moves their contents between them. The line owns
 * each column through a unique_ptr, so a reference returned by Adauga stays valid while others are
 * added or sorted, until its column is removed.
 */
#include "calculation/LinieDeCalcul.h"

#include <algorithm>

namespace calculation {

AnsiString TColoanaVirtuala::GetDisplayName() const {
  return NumeColoana + " (" + (variabila_ ? variabila_->NumeVariabila : AnsiString("Neasociat")) + ")";
}

void TColoanaVirtuala::AssignTo(TColoanaVirtuala& Dest) const {
  Dest.NumeColoana = NumeColoana;
  // Pozitie is not copied here; CopiazaDin sets it separately.
  Dest.SetVariabila(variabila_.get());
  Dest.Grupa = Grupa;
}

void TColoanaVirtuala::SchimbaCu(TColoanaVirtuala& Other) {
  std::swap(NumeColoana, Other.NumeColoana);
  std::swap(Grupa, Other.Grupa);
  std::swap(Pozitie, Other.Pozitie);
  TVariabila* a = variabila_.get();
  variabila_ = Other.variabila_.get();
  Other.variabila_ = a;
}

TColoanaVirtuala& TLinieDeCalcul::Coloana(int Index) const {
  // An empty line also raises here through UltimaColoana, which then asks for index -1.
  if (Index < 0 || Index >= Count())
    throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return *lista_[Index];
}

TColoanaVirtuala& TLinieDeCalcul::Adauga() {
  lista_.push_back(std::make_unique<TColoanaVirtuala>());
  return *lista_.back();
}

void TLinieDeCalcul::Sterge(int Index) {
  // Called only for its range check, before erase gets the iterator.
  Coloana(Index);
  lista_.erase(lista_.begin() + Index);
}

void TLinieDeCalcul::OrdoneazaDupaPozitie() {
  std::stable_sort(lista_.begin(), lista_.end(),
                   [](const std::unique_ptr<TColoanaVirtuala>& a, const std::unique_ptr<TColoanaVirtuala>& b) {
                     return a->Pozitie < b->Pozitie;
                   });
}

void TLinieDeCalcul::CopiazaDin(const TLinieDeCalcul& alta) {
  // Clearing first would destroy the very columns to be copied.
  if (&alta == this) return;
  lista_.clear();
  for (const auto& c : alta.lista_) {
    TColoanaVirtuala& n = Adauga();
    c->AssignTo(n);
    n.Pozitie = c->Pozitie;
  }
}

}  // namespace calculation
