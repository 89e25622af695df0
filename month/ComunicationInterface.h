// The objects handed to utility libraries and to the month-end archiving
// library. Libraries are built apart from the program and call these objects
// through their tables of virtual operations, so the operations below, their
// order and their types are a fixed contract: never reorder, insert or remove
// one, and declare nothing virtual before them (not even a destructor: the
// objects are never created, copied or freed by a library).
//
// Types across the boundary: Integer int32_t, Int64 int64_t, Boolean bool,
// a text result a code-page-1250 std::string the caller passes by reference,
// objects as pointers to the program's own. Program and libraries are built
// with the same compiler and standard library, so a text may be released by
// either side, and an exception raised inside an operation reaches the
// library as the program's exception.
//
// This header stands alone: a library includes it and nothing else of the
// program, except a library that asks for a split (DistribuiePeFunctii):
// the list and its entries are its own to free, so it also includes
// "printing/CalculOIncadrare.h" for the entries' type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data {
class TAngajat;
}
namespace calculation {
class TVariabila;
class TContext;
}  // namespace calculation
namespace printing {
class TCalculOIncadrare;
}

namespace month {

// The split of an employee's amounts, one entry per assignment; the list and
// its entries belong to the library that passes it.
using TListaCalculeInterfata = std::vector<std::unique_ptr<printing::TCalculOIncadrare>>;

// The five plain context functions the root hands out.
using TCreeazaContextCuTablou = calculation::TContext* (*)();
using TGolesteTablouContext = void (*)(calculation::TContext* Context);
using TPregatesteContext = void (*)(calculation::TContext* Context, data::TAngajat* Angajat);
using TActualizeazaColoaneStat = void (*)(int32_t Varianta);
using TElibereazaContext = void (*)(calculation::TContext* Context);

class TInterfataListaAngajati;
class TInterfataCalcule;
class TInterfataConfigurareCifre;
class TInterfataLunaCurenta;

// The root object.
class InterfataComunicare {
 public:
  virtual TInterfataListaAngajati* ListaAngajati() = 0;                  // 1
  virtual TInterfataConfigurareCifre* ConfigurareCifre() = 0;            // 2
  virtual TInterfataCalcule* Calcule() = 0;                              // 3
  virtual TInterfataLunaCurenta* LunaCurenta() = 0;                      // 4
  virtual void FunctiiContext(TCreeazaContextCuTablou& CreeazaContextCuTablou,
                              TGolesteTablouContext& GolesteTablouContext,
                              TPregatesteContext& PregatesteContext,
                              TActualizeazaColoaneStat& ActualizeazaColoaneStat,
                              TElibereazaContext& ElibereazaContext) = 0;  // 5
  virtual void FisierArhiva(std::string& Rezultat) = 0;                  // 6
  virtual void FisierPersoane(std::string& Rezultat) = 0;                // 7
  virtual void FisierDeduceri(std::string& Rezultat) = 0;                // 8
  virtual void NumeFunctie(int32_t Functie, std::string& Rezultat) = 0;  // 9

 protected:
  InterfataComunicare() = default;
  ~InterfataComunicare() = default;
};

// The employees of the current statement; Angajat is an index in its list,
// Persoana an index in the employee's dependants.
class TInterfataListaAngajati {
 public:
  virtual int32_t NumarAngajati() = 0;                                                      // 1
  virtual void Nume(int32_t Angajat, std::string& Rezultat) = 0;                           // 2
  virtual void CNP(int32_t Angajat, std::string& Rezultat) = 0;                            // 3
  virtual void CodStare(int32_t Angajat, std::string& Rezultat) = 0;                       // 4
  virtual int32_t CoeficientDeducere(int32_t Angajat) = 0;                                 // 5
  virtual int32_t NumarPersoane(int32_t Angajat) = 0;                                      // 6
  virtual void CNPPersoana(int32_t Angajat, int32_t Persoana, std::string& Rezultat) = 0;  // 7
  virtual data::TAngajat* Angajat(int32_t Angajat) = 0;                                    // 8
  virtual bool ImpozitatAici(int32_t Angajat) = 0;                                         // 9
  virtual bool ImpozitezPlataCuOra(int32_t Angajat) = 0;                                   // 10
  virtual void Localitatea(int32_t Angajat, std::string& Rezultat) = 0;                    // 11
  virtual void Judetul(int32_t Angajat, std::string& Rezultat) = 0;                        // 12
  virtual void Numar(int32_t Angajat, std::string& Rezultat) = 0;                          // 13
  virtual void CodPostal(int32_t Angajat, std::string& Rezultat) = 0;                      // 14
  virtual void Bloc(int32_t Angajat, std::string& Rezultat) = 0;                           // 15
  virtual void Scara(int32_t Angajat, std::string& Rezultat) = 0;                          // 16
  virtual void Etaj(int32_t Angajat, std::string& Rezultat) = 0;                           // 17
  virtual void Apartament(int32_t Angajat, std::string& Rezultat) = 0;                     // 18
  virtual void Sector(int32_t Angajat, std::string& Rezultat) = 0;                         // 19
  virtual void NumePersoana(int32_t Angajat, int32_t Persoana, std::string& Rezultat) = 0;     // 20
  virtual void PrenumePersoana(int32_t Angajat, int32_t Persoana, std::string& Rezultat) = 0;  // 21
  virtual void CodRudenie(int32_t Angajat, int32_t Persoana, std::string& Rezultat) = 0;       // 22
  virtual void CodStarePersoana(int32_t Angajat, int32_t Persoana, std::string& Rezultat) = 0; // 23
  virtual int32_t CoeficientPersoana(int32_t Angajat, int32_t Persoana) = 0;                   // 24
  virtual int32_t DeducerePersoana(int32_t Angajat, int32_t Persoana) = 0;                     // 25

 protected:
  TInterfataListaAngajati() = default;
  ~TInterfataListaAngajati() = default;
};

// The columns of the current statement's column line and their values.
class TInterfataCalcule {
 public:
  virtual int32_t NumarColoane() = 0;                                                      // 1
  virtual int32_t GrupaColoanei(int32_t Coloana) = 0;                                      // 2
  virtual int32_t SpecialIdColoanei(int32_t Coloana) = 0;                                  // 3
  virtual void NumeColoanei(int32_t Coloana, std::string& Rezultat) = 0;                   // 4
  virtual int64_t Valoare(calculation::TVariabila* Variabila, calculation::TContext* Context) = 0;  // 5
  virtual calculation::TVariabila* VariabilaColoanei(int32_t Coloana) = 0;                 // 6
  virtual void DistribuiePeFunctii(bool& Stop, data::TAngajat* Angajat, TListaCalculeInterfata* Lista,
                                   calculation::TContext* Context) = 0;                    // 7
  // Ours, after the maker's slots (a library that does not know them never
  // calls them), for the archive to keep what the statement paid as base
  // salaries whatever the year's rules:
  // what a column pays: 1 a bonus paid with the base salaries (in 2009 the
  // total of base salaries holds it), 2 a bonus that pays seniority beside
  // them, 0 anything else;
  virtual int32_t ParteaColoanei(int32_t Coloana) = 0;  // 8
  // the percent (x 10000) by which the month's gross is cut (law 118/2010),
  // 0 in a month without a cut.
  virtual int32_t ProcentReducereLuna() = 0;  // 9

 protected:
  TInterfataCalcule() = default;
  ~TInterfataCalcule() = default;
};

// Fixed captions of the institution's figures, never the institution's data.
class TInterfataConfigurareCifre {
 public:
  virtual void Denumirea(std::string& Rezultat) = 0;   // 1
  virtual void CodFiscal(std::string& Rezultat) = 0;   // 2
  virtual void Localitatea(std::string& Rezultat) = 0; // 3
  virtual void Strada(std::string& Rezultat) = 0;      // 4
  virtual void Numar(std::string& Rezultat) = 0;       // 5
  virtual void Judet(std::string& Rezultat) = 0;       // 6
  virtual void CodPostal(std::string& Rezultat) = 0;   // 7
  virtual void Telefon(std::string& Rezultat) = 0;     // 8
  virtual void Fax(std::string& Rezultat) = 0;         // 9
  virtual void ContBancar(std::string& Rezultat) = 0;  // 10
  virtual void Trezoreria(std::string& Rezultat) = 0;  // 11

  // Set once by the constructor; a library may read it to see that the
  // object it holds is the program's.
  const std::string Verificare = "Aceasta instanta a interfetei de configurare este OK!";

 protected:
  TInterfataConfigurareCifre() = default;
  ~TInterfataConfigurareCifre() = default;
};

// The current statement's month.
class TInterfataLunaCurenta {
 public:
  virtual int32_t ZileLucratoare() = 0;  // 1
  virtual int32_t Luna() = 0;            // 2
  virtual int32_t Anul() = 0;            // 3

 protected:
  TInterfataLunaCurenta() = default;
  ~TInterfataLunaCurenta() = default;
};

// The exports of a utility library, extern "C": UtilInfo must exist and is
// never called; UtilInit receives the root; UtilExec is called with 0 and
// answers 0 on success.
using TUtilInfo = void (*)();
using TUtilInit = void (*)(InterfataComunicare* Radacina);
using TUtilExec = int32_t (*)(int32_t Parametru);

}  // namespace month
