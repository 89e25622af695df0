// The import of the annual tax sheets from the consolidation database: the
// statements and months chosen, summed per employee and month, with the
// names, dependants and addresses. No widgets: the wizard passes the
// choices in, messages go through the message sink.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QSqlDatabase>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "taxsheets/DocFise.h"

namespace taxsheets {

// One payroll statement (institution) loaded in the database.
struct TStatDePlata {
  int Id = 0;
  AnsiString Denumire;  // the consolidation's name: the key of the payroll program's institution list
  // The name shown to the user: the one typed in the payroll program on
  // "Unitatea scolara", when its export left it beside the data files.
  AnsiString DenumireAfisata;
  // Per month: '_' not loaded for the year, 'X' loaded and chosen, 'O' loaded and not chosen.
  std::string Masca = std::string(12, '_');
  AnsiString Luni;  // the loaded months' short names joined with ", "
  bool Bifat = true;
  // The line of the wizard's check list: name, ": ", months.
  AnsiString LinieLista() const { return Afisat() + ": " + Luni; }
  const AnsiString& Afisat() const { return DenumireAfisata.empty() ? Denumire : DenumireAfisata; }
};

// The institution's name typed in the payroll program, from the file its
// export mode leaves in the data folder CaleDate; empty without one.
AnsiString DenumireTastataInZev(const AnsiString& CaleDate);

// The statements of the tax year, in the order of their identifiers.
std::vector<TStatDePlata> CitesteStatele(QSqlDatabase& db);

struct TOptiuniPreluare {
  bool ToateDatele = true;    // "Preiau toate datele disponibile"
  bool DoarSindicat = false;  // "Preiau numai sindicatul (alte deduceri)"
  std::vector<TStatDePlata> State;
};

// An address record of a person table.
class TInfoPersoana {
 public:
  AnsiString CNP, Localitate, Judet, Numar, CodPostal, Bloc, Scara, Etaj, Ap, Strada;
  AnsiString TextAdresa() const;
};

// Address records by CNP; a record for a CNP already present updates it.
class TIndexInfoPersoana {
 public:
  void Adauga(std::unique_ptr<TInfoPersoana> p);
  TInfoPersoana* Cauta(const AnsiString& cnp) const;
  int Numar() const { return static_cast<int>(dupaCnp_.size()); }

 private:
  std::map<AnsiString, std::unique_ptr<TInfoPersoana>> dupaCnp_;
};

// Reads the rows of one person table whose CNP is not Null; raises when the
// table cannot be read.
using CititorPersoane = std::function<std::vector<TInfoPersoana>(const QString& tabel)>;
// Replaces the reader (an empty one restores the Paradox reader).
void StabilesteCititorPersoane(CititorPersoane cititor);
// The payroll program's person table "Persoane.DB" (Paradox).
std::vector<TInfoPersoana> CitesteTabelParadox(const QString& tabel);
std::vector<TInfoPersoana> CitesteTabelPersoane(const QString& tabel);

// The person tables, in the order they are read (a later one wins).
QStringList SurseAdrese(QSqlDatabase& db);

// The one message that names the employees ("name (code)") whose address
// none of the person tables holds; empty when there are none.
QString MesajFaraAdresa(const QStringList& Angajati);

// The year's rules give no personal deduction from a monthly gross of
// 3.000 lei up (money times 10000), not even at the base post.
constexpr long long kPlafonDeducerePersonala = 30000000LL;

// What an employee's months say about his post.
struct TDovadaPost {
  bool LunaCuDeducere = false;  // a month with a personal deduction
  bool LunaLaBaza = false;      // a statement that says it is his base post
  bool LunaInAfara = false;     // a statement that says it is not
  // A month in a statement, below the ceiling and without a deduction: at
  // the base post the rules would have given one.
  bool LunaSubPlafonFaraDeducere = false;
};

enum class TTipFisa {
  LaFunctiaDeBaza,             // type 1
  InAfaraFunctieiDeBaza,       // type 2
  LaFunctiaDeBazaDeVerificat,  // type 1, nothing in the data says so: the user checks it
};

// A personal deduction or a statement that names the base post make a
// sheet type 1; otherwise a statement that names another post, or a month
// below the ceiling without a deduction, make it type 2. Without any of
// these (every month above the ceiling, where the deduction is 0 anyway)
// the sheet is type 1 for the user to check.
TTipFisa TipDinDovezi(const TDovadaPost& dovada);

// The one message that names the sheets set to type 1 without evidence
// ("name (code)"); empty when there are none.
QString MesajTipDeVerificat(const QStringList& Angajati);

// The period of employment of an imported sheet, from its months and the
// dates the statements carry (the payroll program's hiring and leaving dates,
// "Data angajarii" and "Data incetarii contractului" of the personal sheet,
// in the statement's columns 9999017 and 9999018 of group 999999).
struct TLuniAngajat {
  // Months with a figure of the employee; months that a chosen statement
  // covers (1 to 12; element 0 unused).
  std::array<bool, 13> CuCifre{}, Acoperite{};
  // The dates the statements carry for the employee (day numbers), any year.
  std::vector<double> Angajari, Incetari;
};
struct TPerioadaImportata {
  std::optional<double> Angajare, Incetare;  // the dates the sheet takes, in the tax year
  // A covered month without figures before the first month with figures
  // (after the last one), and no date that explains it.
  bool FaraDataAngajarii = false, FaraDataIncetarii = false;
};
// A hiring date of the tax year is taken when no month before its month has
// a figure (the earliest such date); a leaving date when no month after it
// has one (the latest). A sheet whose year starts (ends) with covered
// months without figures and has no such date needs the user's date.
TPerioadaImportata PerioadaDinLuni(const TLuniAngajat& luni);

// The one message that names the sheets whose hiring or leaving date the
// user must type ("name (code): ..."); empty when there are none.
QString MesajDateDeCompletat(const QStringList& Angajati);

// Runs the import into the document. With "all data" the document's sheets
// are replaced only once every sheet is built, so a failure midway leaves
// the document as it was.
void PreluareFise(QSqlDatabase& db, const TOptiuniPreluare& optiuni, TDocFise& document);

}  // namespace taxsheets
