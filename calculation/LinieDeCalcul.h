// Statement columns and the calculation lines that hold them: the statement's
// columns in display order (LiniaDeCalcul) and the pools the column rebuild
// chooses from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "calculation/Variabila.h"

namespace calculation {

class TLinieDeCalcul;

class TColoanaVirtuala {
 public:
  TColoanaVirtuala() = default;
  TColoanaVirtuala(const TColoanaVirtuala&) = delete;
  TColoanaVirtuala& operator=(const TColoanaVirtuala&) = delete;

  AnsiString NumeColoana = "Nume nedefinit";
  int32_t Grupa = -1;
  int32_t Pozitie = 0;

  TVariabila* GetVariabila() const { return variabila_.get(); }
  void SetVariabila(TVariabila* v) { variabila_ = v; }

  // Read and written through the variable.
  int32_t GetIdVariabila() const { return variabila_->IDVariabila; }
  void SetIdVariabila(int32_t id) { variabila_->AtribuieIDVariabila(id); }
  int32_t GetSpecialIdVariabila() const { return variabila_->GetSpecialID(); }
  void SetSpecialIdVariabila(int32_t id) { variabila_->AtribuieSpecialID(id); }

  // "<NumeColoana> (<the variable's name, or Neasociat>)".
  AnsiString GetDisplayName() const;
  // Copies caption, variable and group into another column.
  void AssignTo(TColoanaVirtuala& Dest) const;
  // Exchanges caption, variable, group and position with another column.
  void SchimbaCu(TColoanaVirtuala& Other);

 private:
  TReferintaVariabila variabila_;
};

class TLinieDeCalcul {
 public:
  TLinieDeCalcul() = default;
  TLinieDeCalcul(const TLinieDeCalcul&) = delete;
  TLinieDeCalcul& operator=(const TLinieDeCalcul&) = delete;

  AnsiString Name;

  int Count() const { return static_cast<int>(lista_.size()); }
  // Raises the class library's list-index error outside the line.
  TColoanaVirtuala& Coloana(int Index) const;
  TColoanaVirtuala& UltimaColoana() const { return Coloana(Count() - 1); }
  TColoanaVirtuala& Adauga();
  void Sterge(int Index);
  void Goleste() { lista_.clear(); }
  // Orders the columns by their positions; columns of the same position keep
  // their order. The columns move whole rather than exchange their contents.
  void OrdoneazaDupaPozitie();
  // Assigning the list: a copy of the other line's columns.
  void CopiazaDin(const TLinieDeCalcul& alta);

 private:
  std::vector<std::unique_ptr<TColoanaVirtuala>> lista_;
};

}  // namespace calculation
