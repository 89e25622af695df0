// The declared ranges of the numeric fields of the records kept in
// "salar.bin" (the configuration, its bonuses, deductions and positions) and
// "lista angajati.bin" (the employees, their employments and dependants): one
// range for every Integer and Int64 field and every enumeration field, by
// record class and field name as the field lists name them. The save of those
// two files refuses a value outside its range before any file is touched, and
// the load brings one back to the nearest end and names the change, as for
// the month's file (data/Limite.h).
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "data/Limite.h"
#include "platform/Exceptions.h"

namespace data {

class TImpObiectGeneric;

// The declared range of a numeric field of a record stored in "salar.bin" or "lista angajati.bin",
// by record class and field name as in the field lists ("TAngajat", "NrOreReferinta"); nullptr when none.
const TLimita* LimitaCampului(std::string_view clasa, std::string_view camp);

// The same, for the code that reads and writes a field by hand: the field
// must have a range (raises otherwise, a fault of the program).
const TLimita& LimitaDeclarata(std::string_view clasa, std::string_view camp);

// A numeric field outside its declared range, met by the save of one of the
// two files: raised before a byte of the file is written. `Unde` names whom
// the value belongs to as the user reads it ("angajatul Popescu Ion",
// "configuraţia salariilor", "sporul Spor de stres"); the code that knows it
// fills it in on the way out (Localizeaza).
class ECampInAfaraLimitelor : public platform::Exception {
 public:
  ECampInAfaraLimitelor(const TLimita& limita, QString clasa, QString camp, int64_t valoare);
  const char* ClassName() const noexcept override { return "ECampInAfaraLimitelor"; }
  // Sets `Unde` when no inner record set it already.
  void Localizeaza(const QString& unde);
  const TLimita& Limita;
  const QString Clasa, Camp;
  const int64_t Valoare;
  QString Unde;
};

// The message of a save refused for that value: names whom, the field, the
// value, the file and its range, and says that the files stayed as they were.
QString MesajSalvareRefuzata(const ECampInAfaraLimitelor& e, const QString& fisier);

// While one lives on this thread, the writers of the two files refuse a
// value outside its range: the savers of the files open one. A record
// written for any other use (a copy in memory, a test of the layout) is
// written as it is.
class TVerificareLimite {
 public:
  TVerificareLimite();
  ~TVerificareLimite();
  TVerificareLimite(const TVerificareLimite&) = delete;
  TVerificareLimite& operator=(const TVerificareLimite&) = delete;

 private:
  bool anterior_;
};
bool VerificareLimiteActiva();

// Raises ECampInAfaraLimitelor when a save is checking (TVerificareLimite).
void CampInAfaraLimitelor(const TLimita& limita, std::string_view clasa, std::string_view camp, int64_t valoare);

// Raises ECampInAfaraLimitelor when the value lies outside the field's range
// while a save is checking; costs one comparison otherwise.
inline void VerificaCampul(const TLimita& limita, std::string_view clasa, std::string_view camp, int64_t valoare) {
  if (!limita.Contine(valoare)) CampInAfaraLimitelor(limita, clasa, camp, valoare);
}

// Every numeric and enumeration field of the record that has a range.
void VerificaInregistrarea(const TImpObiectGeneric& inregistrare);

// Where a value is typed into an employee's field (the statement's columns
// kept in the employee's record): raises EInAfaraLimitelor (data/Limite.h)
// before the field changes when the value lies outside its range, so that
// the place where it was typed names the column and keeps the previous value.
void VerificaCampulTastat(std::string_view clasa, std::string_view camp, const AnsiString& angajat, int64_t valoare);

// On reading: a value outside the field's range is brought to the nearest
// end and noted in the active TCorectiiDomeniu as "<field> = <old> (devine
// <new>)"; the loaders of the two files open one. Outside such a scope (a
// copy in memory, a rebuild from an archive) the value is kept as read.
int64_t AduceCampulInLimite(const TLimita& limita, int64_t valoare);
template <typename T>
void AduceInLimite(T& valoare, const TLimita& limita) {
  if (!limita.Contine(static_cast<int64_t>(valoare)))
    valoare = static_cast<T>(AduceCampulInLimite(limita, static_cast<int64_t>(valoare)));
}
// Every numeric and enumeration field of the record that has a range.
void AduceInregistrareaInLimite(TImpObiectGeneric& inregistrare);
// The same after the record was read from its tagged stream: when the read
// met every streamed field in order (TImpObiectGeneric::CitesteCampurile's
// answer), those are in range already and only the others are checked.
void AduceInregistrareaCititaInLimite(TImpObiectGeneric& inregistrare, bool toateCitite);

}  // namespace data
