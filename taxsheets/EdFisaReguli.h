// The rules of the sheet editor without its window: the period of
// employment, what a period and a kind of sheet do to the monthly amounts,
// the annual totals and the checks before a sheet is accepted.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "platform/SystemFacts.h"
#include "taxsheets/DocFise.h"

namespace taxsheets {

// The five monthly amounts being edited (money times 10000; empty = Null),
// indexed by column 0..4 (gross, personal deduction, other deductions,
// taxable base, tax) and month 1..12.
struct TSumeLucru {
  std::array<std::array<std::optional<long long>, 13>, 5> Col;
  // The deductions (columns 1 and 2) a sheet outside the base post holds
  // while it is shown so: neither shown nor declared, and still the sheet's
  // when it is accepted, or when it is turned into one at the base post.
  std::array<std::array<std::optional<long long>, 13>, 2> Pastrate;
  std::optional<long long>& At(int coloana, int luna) { return Col[size_t(coloana)][size_t(luna)]; }
  const std::optional<long long>& At(int coloana, int luna) const { return Col[size_t(coloana)][size_t(luna)]; }
};

struct TPerioada {
  int Prima = 1, Ultima = 12;
  bool Contine(int luna) const { return luna >= Prima && luna <= Ultima; }
};

// A date of another year than the tax year counts as not given; a period
// that ends before it starts is the whole year.
TPerioada PerioadaAngajarii(bool cuAngajare, platform::TDateTime angajare, bool cuIncetare,
                            platform::TDateTime incetare);

struct TTotaluriFisa {
  long long Brut = 0, Dedu = 0, AltDed = 0, Venit = 0, Impozit = 0;
};

// Empties the months outside the period, fills the months inside it (the
// deduction columns only on a sheet at the main job, "la functia de baza";
// outside it they are set aside in Pastrate, and come back when the sheet is
// at the main job again), and sums the filled amounts, each month as
// declared (LaLeiDeclarati).
TTotaluriFisa AplicaPerioada(TSumeLucru& s, const TPerioada& p, bool laFunctiaDeBaza);

// The five labels under the grid.
QStringList EticheteTotaluri(const TTotaluriFisa& t);

struct TPersoanaEditata {
  QString CNP;
  std::array<bool, 12> Luni{};
};

struct TDateVerificare {
  QString CNP, Nume, Adresa;
  bool CuAngajare = false, CuIncetare = false;
  platform::TDateTime Angajare = 0, Incetare = 0;
  std::array<TPersoanaEditata, 8> Persoane;
};

// The first failing check's message, empty when the sheet may be accepted.
QString VerificaDateleFisei(const TDateVerificare& d);

// The length of a text as the tax-office file writes it.
int LungimeInFisier(const QString& text);
// The employer settings' check: a fiscal code of more digits than the file's
// field, or a name or address longer than the file's, would stop every save.
// The message, empty when the settings may be kept.
QString VerificaAngajator(const QString& codFiscal, const QString& denumire, const QString& adresa);
// A Romanian fiscal code (CIF): 2 to 10 digits, the last one the control
// digit of the key 753217532.
bool CifValid(const QString& cod);
// The fiscal code's check: an empty code passes (no tax-office file is
// written without one); any other must be a CIF, typed as its digits alone.
// The message, empty when the code passes.
QString VerificaCodFiscal(const QString& codFiscal);
// After the employer's code changed: the message naming the tax-office file
// of the old code that stays in the program's folder, and the new one;
// empty when there is no such file.
QString MesajFisierFinanteVechi(const AnsiString& codVechi, const AnsiString& codNou);

// Whole lei, cut toward zero, of money times 10000.
long long TrunchiazaLaLei(long long zeciMiimi);
// A month's amount as the sheet declares it (LeiLuna), money times 10000:
// what the grid shows and the totals add.
long long LaLeiDeclarati(long long zeciMiimi);

}  // namespace taxsheets
