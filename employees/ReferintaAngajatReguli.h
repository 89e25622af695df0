// The payroll line of one employee without its window: the value texts by
// data type, the readings of the two in-place editors, and the line itself
// (every column of the statement evaluated in the employee's context, with
// the corrections and the differences they propagate).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "calculation/Context.h"

namespace data {
class TAngajat;
}
namespace calculation {
class TVariabila;
}

namespace employees {

// The text of a value by the column's data type: 0 grouped by three, 2
// hundredths, 3 two packed amounts of hundredths joined by " + "; any other
// type raises "Nu cunosc tipul de date specificat!".
QString TextValoareReferinta(int32_t tip, int64_t valoare);

// The whole-number editor's text: not a whole number counts as 0; a value
// outside 32 bits is refused with the engine's message.
int32_t CitesteEditor(const QString& text);
// The amount editor's text in hundredths, read as every amount reader does
// (12,5 is 1250; more than two decimals refused); one leading '-' makes the
// whole amount negative; a value outside 32 bits is refused.
int32_t CitesteEditor2(const QString& text);
// The amount editor's text for a value: units, ',' and two digits.
QString TextEditor2(int64_t valoare);

// One row of the line.
struct TRandReferinta {
  QString Nume;
  QString Valoare;
  QString Diferenta;           // the correction, whole number grouped by three
  QString DiferentaPropagata;  // on minus off, in the column's format
};

// The line of one employee over the current statement's columns. It owns
// its context and a result cache emptied before every refresh.
class TLiniaDeReferinta {
 public:
  explicit TLiniaDeReferinta(data::TAngajat* angajat);
  ~TLiniaDeReferinta();

  // Rebuilds the statement's columns (payroll statement, checks on) and
  // takes the employee's flag.
  void Incarca();
  // Evaluates every column; the corrections and the propagated differences
  // only when the employee's difference mode is on. A column of an unknown
  // type stops with its error; the rows already written stay.
  void Actualizeaza();

  int NumarColoane() const;
  calculation::TVariabila* Variabila(int coloana) const;
  int32_t Tip(int coloana);
  bool AcceptaValoare(int coloana);
  bool AcceptaCorectie(int coloana);
  int64_t Valoare(int coloana);
  // The correction stored in the employee's override list.
  int64_t Corectie(int coloana);

  // A value typed over the column (VarModifica with 0 and the value).
  void ModificaValoarea(int coloana, int32_t valoare);
  // Enter on a column of two amounts hands -1 to its variable.
  void ModificaPereche(int coloana);
  void SetCorectie(int coloana, int64_t valoare);
  // Switches the employee's difference mode; off deletes every correction.
  void SetModDiferente(bool pornit);
  bool ModDiferente() const;

  // The medical-leave results stored through the three variables.
  void ScrieConcediulMedical(int64_t fondSalarii, int64_t fondCAS, int64_t zile);

  const std::vector<TRandReferinta>& Randuri() const { return randuri_; }
  data::TAngajat* Angajat() const { return angajat_; }
  calculation::TContext& Context() { return context_; }

 private:
  data::TAngajat* angajat_;
  calculation::TContext context_;
  std::unique_ptr<calculation::TTablouCalculRapid> cache_;
  std::vector<TRandReferinta> randuri_;
};

}  // namespace employees
