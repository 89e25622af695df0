// The fixed catalogue of a payroll statement's variables as data: every
// statement gets the same 234 variables, their members and summands, and the
// default columns of its four calculation lines. The table is built once from
// CatalogTable.inc; RecreeazaVariabilele turns it into objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {

using platform::AnsiString;

// Kinds of catalogue variables.
enum class TTipCatalog { Referinta, ReferintaGen, Transfer, SumaNedefinita, Proportionala, Procent };

// Events a catalogue variable has bound (bit mask).
enum : uint32_t {
  kEvValoare = 1,    // OnGetValue
  kEvForward = 2,    // OnForward
  kEvAltereaza = 4,  // OnAltereaza
  kEvNume = 8,       // OnGetName
};

enum class TRolMembru { Procent, Sursa, Inmultit1, Inmultit2, Impartit, ForwardVar };

enum class TLinieCatalog { LiniaDeCalcul, LiniaDeCalculA, LiniaDeCalculB, LiniaDeCalculC };

struct TIntrareCatalog {
  TTipCatalog Tip;
  // The catalogue's key of the variable; its component name unless FaraNume.
  const char* Cheie;
  const char* NumeVariabila;
  const char* NumeTabel;
  bool AcceptaModificari;
  int32_t IDVariabila;
  int32_t TipVariabila;
  int32_t SpcialID;
  uint32_t Evenimente;
  const char* NumeCamp;  // field variables only
  // Held by a field of the statement only: no component name, no properties.
  bool FaraNume;
};

struct TMembruCatalog {
  const char* Variabila;
  TRolMembru Rol;
  const char* Membru;  // "" when the catalogue leaves the member open
};

struct TTermenCatalog {
  const char* Suma;
  const char* Termen;
};

struct TColoanaCatalog {
  TLinieCatalog Linie;
  const char* NumeColoana;
  const char* Variabila;
  int32_t Grupa;
  // What a column that counts days or hours pays (see CatalogTable.inc);
  // "" for a column that counts nothing.
  const char* Plateste;
};

// Where the figure that turns a count into money is typed.
enum class TIntrarePlata {
  Salariu,         // the base employment's salary (its norm, position, December 2009 block)
  Secundar,        // the secondary employment's salary
  Medical,         // the medical leave's amounts
  Copil,           // the child-care leave's salary
  Ora,             // the hourly pay's reference norm and salary
  Ora2,            // the secondary hourly pay's reference salary and hours
  Noapte,          // the night bonus's percent (non-teaching staff only)
  BazaOre,         // the base of the overtime and weekend hours: the sheet's, else the
                   // salary by classification under the 2009 rules
  OraNondidactic,  // a non-teaching employee's hours, paid at her sheet's rate
  ColoanaOre,      // a user hour column's amount: the salary, by the column's hours
};

// The inputs a count's money is computed from, as a pair declares them: a
// count above 0 with one of them missing (where it applies to the employee)
// is a figure paid short, even when some money is paid.
enum class TIntrareLipsa {
  Dec2009,          // the base employment's December 2009 block (2010 rules)
  Dec2009Secundar,  // the secondary employment's December 2009 block (2010 rules)
  Norma,            // the base employment's norm (teaching or not)
  SalariuFunctie,   // a non-teaching base employment's typed or position salary
  NormaSecundar,    // the secondary employment's norm
  SalariuSecundar,  // the secondary employment's typed or position salary
  Referinta,        // the institution's teaching reference salary
  Coeficient,       // the teaching position's coefficient for the employee
  Pontaj,           // the timesheet's hours, where the salary is paid by them
  NormaOra,         // the reference norm of the hourly pay
  ReferintaOra2,    // the sheet's reference salary of the secondary hourly pay
  OreReferinta2,    // the sheet's reference hours of the secondary hourly pay
  CMFondSalarii,    // the medical leave's amount from the salary fund
  CMCAS,            // the medical leave's amount from the social-insurance fund
  SalariuCopil,     // the salary for child care
  ProcentNoapte,    // the night bonus's percent
  BazaOre,          // the sheet's base of the overtime and weekend hours
  ProcentPco50,     // the configuration's rate of the hours at 50 % ("Procent (1)")
  ProcentPco100,    // the configuration's rate of the hours at 100 % ("Procent (2)")
  OreColoana,       // the hours a user hour column relates its salary to
};

// Where an input is typed: a window (the object name it gives itself) and
// the field in it (its widget's object name; in the statement's grid, the
// grid and the variable of the column), with the words the missing-amounts
// message names them by (UTF-8; "%1" stands for the column's caption).
struct TLocIntrare {
  const char* Fereastra;
  const char* Camp;
  const char* Variabila;  // the statement's column, "" for a window's field
  const char* Text;
};
// Every place where an input is typed, the usual one first: a teacher's and a
// non-teaching employee's, an employment's and its position's are different
// places. An input that no window sets is named by the inputs it stands for.
const std::vector<TLocIntrare>& LocuriIntrare(TIntrareLipsa Intrare);
// The inputs a place-less input stands for (the base of the overtime: the
// salary by classification's inputs); empty for one typed somewhere.
const std::vector<TIntrareLipsa>& IntrariInLocul(TIntrareLipsa Intrare);

// One money a count pays: the sum of these variables (catalogue keys), and
// the inputs it is computed from. Declared as "money+money:group(input,...)".
// Where a pair declares the December 2009 block, it is paid from it under the
// 2010 rules instead of the grid's inputs (norm, salary, reference salary,
// coefficient), which then do not apply.
struct TPlataDeclarata {
  std::vector<std::string> Bani;
  TIntrarePlata Intrare = TIntrarePlata::Salariu;
  std::vector<TIntrareLipsa> Intrari;
};
// The declaration's name of an input ("dec2009", "norma", ...).
const char* NumeIntrareLipsa(TIntrareLipsa Intrare);
// Every input a declaration can name, in order.
const std::vector<TIntrareLipsa>& ToateIntrarileLipsa();

// A column's declaration of what it pays, read from its Plateste text.
struct TPlataColoanei {
  bool Numara = false;     // the column counts days or hours
  bool FaraPlata = false;  // days paid nothing by their nature
  std::vector<TPlataDeclarata> Plati;
  std::string Eroare;  // why the text does not read; empty when sound
};
TPlataColoanei CitestePlataColoanei(std::string_view Plateste);
// The declaration of the columns showing a catalogue variable, or null when
// no column of the catalogue shows it or those that do count nothing.
const TPlataColoanei* PlataVariabilei(std::string_view Variabila);

const std::vector<TIntrareCatalog>& IntrariCatalog();
const std::vector<TMembruCatalog>& MembriCatalog();
const std::vector<TTermenCatalog>& TermeniCatalog();
const std::vector<TColoanaCatalog>& ColoaneCatalog();
// Sums whose terms are computed with the 2010 rules suspended.
const std::vector<const char*>& SumeFaraOrdinul42();

// Index of a variable in the creation order, -1 when the catalogue has none.
int IndexInCatalog(std::string_view cheie);

// Variables created before each line (the lines are created at these points).
// LiniaDeCalcul comes before the first variable; A after
// SalarTimpLucratDidacticaBaza; B after TotalSalariiDeBazaDidacticBaza; C after TOTAL.
const char* VariabilaInainteaLiniei(TLinieCatalog linie);

// The handler key of an event of a variable ("Nume.value", ...). Two variables
// that share a handler give the same key.
std::string CheieHandler(std::string_view variabila, uint32_t eveniment);

// Checks the table for consistency: the counts of each kind, every member,
// summand and column naming a catalogue variable of the right kind, unique
// keys. Returns the problems found, one text each; empty when sound.
std::vector<std::string> VerificaCatalogul();

}  // namespace calculation
