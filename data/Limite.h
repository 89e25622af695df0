// The one table of the ranges of what the month's file stores: every list of
// days, hours and amounts, the medical leaves and the month's own figures.
// Typing (the statement's cells, the month lists' editors), the save and the
// load all read it, so that the program never writes what it then refuses to
// read. Where the month gives a tighter range (the working days) the typing
// paths use that one first.
#pragma once

#include <QString>
#include <QStringList>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace data {

using platform::AnsiString;

inline constexpr int32_t kZileMaxim = 31;  // days in a month
inline constexpr int32_t kAnMinim = 1900, kAnMaxim = 9999;
inline constexpr int32_t kOreMaxim = 10000000;  // hours in hundredths
inline constexpr int32_t kOreNoapteMaxim = kZileMaxim * 24;  // whole hours
// Amounts of the month's lists (bonuses, advances, deductions, incomes), in
// lei: nine digits either way, far above any pay and far below the 32 bits
// the evaluation adds them in.
inline constexpr int32_t kSumaMaxima = 999999999;

// Procent: whole percents or percents in the field's own scale; Cod: a choice
// or an index; Numar: a count; Sutimi: hundredths, shown as "14,00"; Ore:
// hours in hundredths; OreIntregi: whole hours.
enum class TFelLimita { Zile, Ore, Suma, Procent, Cod, Numar, Sutimi, OreIntregi };

// What the month itself allows a value, beside the range its file keeps.
enum class TRegulaLunii {
  // Amounts, codes: the file's range only.
  Niciuna,
  // Days of one employment (worked, rest leave, medical leave, child care,
  // unpaid): together at most the month's working days.
  ZileAngajare,
  // Days that are a part of the medical leave (those paid from the salary
  // fund): at most the leave's days.
  ParteConcediuMedical,
  // Hours of any kind: at most every hour of the calendar month (in
  // hundredths for TFelLimita::Ore, whole hours otherwise).
  OreLunii,
};

// One declared range: the value's name as messages say it, its kind and its
// ends (hours in hundredths). The ends are 64-bit for the Int64 fields of the
// configuration and the employees; the month's ranges all lie within 32 bits.
struct TLimita {
  const char* Ce;
  TFelLimita Fel;
  int64_t Minim, Maxim;
  TRegulaLunii Regula = TRegulaLunii::Niciuna;
  // A choice among a list's items: a damaged code is brought to the
  // field's default, not to the nearest end (which is no item's meaning).
  bool AreImplicit = false;
  int64_t Implicit = 0;
  // A figure typed for one month (a bonus, a difference), kept in the
  // employee's record: the next month takes it again unless the user clears
  // it when the month is closed. A field with a rule of the month is one too.
  bool PeLuna = false;
  bool ALunii() const { return PeLuna || Regula != TRegulaLunii::Niciuna; }
  bool Contine(int64_t v) const { return v >= Minim && v <= Maxim; }
  // A value of this kind as the user reads it ("14,00" for hours).
  QString Text(int64_t v) const;
};

namespace limite {
// Days.
inline constexpr TLimita ZileLucrate{"zilele lucrate", TFelLimita::Zile, 0, kZileMaxim, TRegulaLunii::ZileAngajare};
inline constexpr TLimita ZileOdihna{"zilele de concediu de odihna", TFelLimita::Zile, 0, kZileMaxim,
                                    TRegulaLunii::ZileAngajare};
inline constexpr TLimita ZileMedicale{"zilele concediului medical", TFelLimita::Zile, 0, kZileMaxim,
                                      TRegulaLunii::ZileAngajare};
inline constexpr TLimita ZileIngrijireCopil{"zilele de ingrijire copil", TFelLimita::Zile, 0, kZileMaxim,
                                            TRegulaLunii::ZileAngajare};
inline constexpr TLimita ZileFondSalarii{"zilele de concediu din fondul de salarii", TFelLimita::Zile, 0, kZileMaxim,
                                         TRegulaLunii::ParteConcediuMedical};
// Hours (hundredths, the night hours apart), the time sheets included.
inline constexpr TLimita OrePlataCuOra{"numarul de ore plata cu ora", TFelLimita::Ore, 0, kOreMaxim,
                                       TRegulaLunii::OreLunii};
inline constexpr TLimita OreCompletare{"numarul de ore de completare", TFelLimita::Ore, 0, kOreMaxim,
                                       TRegulaLunii::OreLunii};
inline constexpr TLimita Ore50{"numarul de ore suplimentare 50%", TFelLimita::Ore, 0, kOreMaxim,
                               TRegulaLunii::OreLunii};
inline constexpr TLimita Ore100{"numarul de ore suplimentare 100%", TFelLimita::Ore, 0, kOreMaxim,
                                TRegulaLunii::OreLunii};
// Night hours are kept in whole hours (the night bonus divides them by the
// position's whole hours): at most every hour of a 31-day month.
inline constexpr TLimita OreNoapte{"numarul de ore de noapte", TFelLimita::OreIntregi, 0, kOreNoapteMaxim,
                                   TRegulaLunii::OreLunii};
inline constexpr TLimita Pontaj1{"pontajul 1", TFelLimita::Ore, 0, kOreMaxim, TRegulaLunii::OreLunii};
inline constexpr TLimita Pontaj2{"pontajul 2", TFelLimita::Ore, 0, kOreMaxim, TRegulaLunii::OreLunii};
// Amounts.
inline constexpr TLimita Prime{"primele", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita AlteVenituri{"alte venituri", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita PrimeCompletare{"primele de completare", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita Avans{"avansul", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita AvansAlteVenituri{"avansul din alte venituri", TFelLimita::Suma, -kSumaMaxima,
                                           kSumaMaxima};
inline constexpr TLimita VenitAlteScoli{"venitul de la alte scoli", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita VenituriSuplimentare{"veniturile suplimentare", TFelLimita::Suma, -kSumaMaxima,
                                              kSumaMaxima};
inline constexpr TLimita ListaV21{"sumele listei a douazeci si una", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita Retinere{"suma retinerii", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita SumaSpeciala{"suma listei", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita SumaCAS{"suma CAS a concediului medical", TFelLimita::Suma, -kSumaMaxima, kSumaMaxima};
inline constexpr TLimita FondSalarii{"suma din fondul de salarii a concediului medical", TFelLimita::Suma,
                                     -kSumaMaxima, kSumaMaxima};
// The month's own figures (refused, never brought into range: the whole
// statement reads them).
inline constexpr TLimita ZileLucratoare{"zilele lucratoare", TFelLimita::Zile, 1, kZileMaxim};
inline constexpr TLimita Luna{"luna", TFelLimita::Zile, 1, 12};
inline constexpr TLimita An{"anul", TFelLimita::Zile, kAnMinim, kAnMaxim};
inline constexpr TLimita SalariulMinim{"salariul minim pe economie", TFelLimita::Suma, 0, kSumaMaxima};
}  // namespace limite

// A value refused because it lies outside its declared range: raised where
// it would be stored, before anything changes, so that the place where it
// was typed names the column and keeps the previous value.
//
// A range the month narrows for one employee (the days its other lists
// already hold, the hours of its calendar month) comes with `Motiv`, which
// says why, in place of the file's range.
class EInAfaraLimitelor : public platform::Exception {
 public:
  EInAfaraLimitelor(const TLimita& limita, QString lista, QString angajat, int64_t valoare, QString motiv = {});
  const char* ClassName() const noexcept override { return "EInAfaraLimitelor"; }
  const TLimita Limita;
  const QString Lista, Angajat;
  const int64_t Valoare;
  const QString Motiv;
};

// Raises EInAfaraLimitelor when the value lies outside the range.
void VerificaLimita(const TLimita& limita, const AnsiString& lista, const AnsiString& angajat, int64_t valoare);

// The declared range narrowed by the month (TRegulaLunii): `maxim` the
// month's own end, `motiv` what the message says of it ("luna are 23 de zile
// lucrătoare, din care Timp lucrat 18").
struct TLimitaLunii {
  TLimita Limita;
  QString Motiv;
};
// Raises EInAfaraLimitelor, with the month's reason, when the value lies
// outside the month's range.
void VerificaLimitaLunii(const TLimitaLunii& limita, const AnsiString& lista, const AnsiString& angajat,
                         int64_t valoare);

// A pass that only checks typed values: a file imported into a statement
// column is checked whole, through the very checks typing uses, before any of
// its values is stored. Every place that stores a typed value calls
// DupaVerificari() once the value passed its checks and before anything
// changes; while a TDoarVerificare is alive it raises EDoarVerificat there,
// so the pass stores nothing. (Not a platform::Exception: no handler on the
// way takes it for a failure.)
struct EDoarVerificat {};
class TDoarVerificare {
 public:
  TDoarVerificare();
  ~TDoarVerificare();
  TDoarVerificare(const TDoarVerificare&) = delete;
  TDoarVerificare& operator=(const TDoarVerificare&) = delete;

 private:
  bool anterior_;
};
void DupaVerificari();

// The value brought into the range on reading; each change is noted in
// `corectii` as "<list>, <employee>: <value> (devine <new>)".
int32_t AduceInLimite(const TLimita& limita, const AnsiString& lista, const AnsiString& angajat, int32_t valoare,
                      QStringList& corectii);

}  // namespace data
