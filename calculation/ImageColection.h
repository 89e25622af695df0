// The payroll statement of one institution: its payroll objects read from the
// three data files, its calculation variables and lines; the registry of the
// loaded statements with the current one and its accessors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "calculation/ActualizeazaColoanele.h"
#include "calculation/CatalogVariabile.h"
#include "calculation/LinieDeCalcul.h"
#include "calculation/Variabila.h"
#include "data/DateStat.h"

namespace data {
class TListaAngajati;
class TLunaCurentaDB;
class TListaFunctii;
class TListaSporuri;
class TListaRetineriDB;
class TStructuraConfigurare;
}  // namespace data

namespace calculation {

// The data layer holds the six payroll objects and reads and saves the three
// files (TDateStatDePlata, which its savers and monthly lists find by the
// statement's number); the statement adds its catalogue of variables and
// lines and the variables the column rebuild makes.
// Index() is the statement's number in the registry.
class TImageColection : public data::TDateStatDePlata {
 public:
  ~TImageColection() override;

  // The data folder the statement was created for, ending in "\".
  const AnsiString DirectorDate;

  // The fixed network of variables with the four lines, built before the
  // files are read.
  TCatalogVariabile Catalog;
  // The statement's columns and the pools the column rebuild chooses from.
  TLinieDeCalcul& LiniaDeCalcul;
  TLinieDeCalcul& LiniaDeCalculA;
  TLinieDeCalcul& LiniaDeCalculB;
  TLinieDeCalcul& LiniaDeCalculC;
  // Wrappers of the remembered pool columns.
  std::vector<TVariabilaReferinta*> ColoaneRetinute;
  // The working lists and variables of the column rebuild, empty until it runs.
  TStareColoane Coloane;

  // The column at Index of LiniaDeCalcul.
  TColoanaVirtuala& Coloana(int32_t Index) const { return LiniaDeCalcul.Coloana(Index); }
  // The configured bonus whose percent column stands there, or -1.
  int32_t SporulColoanei(int32_t IndexColoana) const;

  // A variable owned by the statement besides the catalogue's.
  template <typename T>
  T& CreeazaVariabila(const AnsiString& Name) {
    auto v = std::make_unique<T>();
    v->Name = Name;
    T& r = *v;
    variabile_.push_back(std::move(v));
    return r;
  }
  // A variable by its component name (the catalogue's first), or null. Not
  // for evaluation paths.
  TVariabila* CautaVariabila(const AnsiString& Name) const;
  // The same variable, which must exist: raises "Nu gasesc variabila <name>"
  // when none has the name.
  TVariabila& CereVariabila(const char* Name) const;
  int NumarVariabile() const { return static_cast<int>(variabile_.size()); }
  // The variables the statement owns besides the catalogue's and the rebuild's.
  std::vector<const TVariabila*> VariabileProprii() const;

  // Wraps the remembered columns of LiniaDeCalculC (done by the constructor
  // once the files are read).
  void RetineColoanele();

  // The print-file prefix of the active institution: printed pages go to
  // files instead of the printer when it is not empty. The shell, which keeps
  // the institution's identity, registers where it is read from.
  AnsiString FisierDeTiparire() const;

  // Rebuilds LiniaDeCalcul for a variant (0 payroll statement, 1 staffing
  // table, 2 salary summaries) from the statement's own configuration,
  // bonuses, deductions and month; refreshes the position and bonus indexes
  // first. The month's column list takes the rebuild's changes. FaraVerificare
  // skips the uniqueness check, whose error reaches the caller.
  void ActualizeazaColoanele(int32_t Varianta, bool FaraVerificare);

 private:
  friend TImageColection& CreeazaStatDePlata(const AnsiString& DirectorDate);
  TImageColection(int32_t Index, const AnsiString& DirectorDate);

  std::vector<std::unique_ptr<TVariabila>> variabile_;
};

// Where statements read the active institution's print-file prefix; without
// a registration it is empty.
void InregistreazaPrefixFisierListare(std::function<AnsiString()> prefix);

// Creates and registers the statement of a data folder with the next number;
// does not make it current. A failed creation leaves no slot behind.
TImageColection& CreeazaStatDePlata(const AnsiString& DirectorDate);

// The registry: element i is the statement numbered i; 0 is always empty.
TImageColection* ImgCollectionArray(int32_t Index);
int32_t NumarStateIncarcate();
// The current statement, null at start-up.
TImageColection* StatCurent();
void SetStatCurent(TImageColection* Stat);
// Frees every statement (end of the program, tests).
void ElibereazaStatele();

// The current statement; raises "NU am stabilit statul de plata curent!".
TImageColection& StatDePlataCurent();
data::TListaSporuri& ListaSporuriCurenta();
data::TListaRetineriDB& ListaRetineriCurenta();
data::TStructuraConfigurare& ConfigurareCurenta();
data::TListaFunctii& ListaFunctiiCurenta();
data::TListaAngajati& ListaAngajatiCurenta();
data::TLunaCurentaDB& DateLunaCurenta();

}  // namespace calculation
