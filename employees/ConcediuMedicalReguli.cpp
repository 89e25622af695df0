/*
 * Works out which six months a medical leave looks back on, how many days each of them counts,
 * what the employee earned in them and the two amounts that follow. The functions share no state:
 * the codes from LunileCalculului feed the day counts and VenitulLunii, their totals go into
 * CalculeazaCM, and its Q can go on to TextTarifZilnic. Income is looked up in files by month code
 * and CNP, the export first and the pension archive second. An export that cannot be read counts
 * as zero, while errors of the archive table reach the caller.
 */
#include "employees/ConcediuMedicalReguli.h"

#include <algorithm>
#include <cmath>

#include "calculation/ValoriText.h"
#include "data/FisierExport.h"
#include "platform/Dbase.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace employees {

int32_t CodLuna(int32_t an, int32_t luna) { return an * 100 + luna; }

// January steps back to December of the year before: 200901 gives 200812, where a plain
// subtraction would give 200900.
int32_t CodLunaAnterioara(int32_t cod) {
  const int32_t an = cod / 100, luna = cod % 100;
  return luna <= 1 ? CodLuna(an - 1, 12) : CodLuna(an, luna - 1);
}

// Each step starts from the month just found, so 200903 gives 200902, 200901, 200812, 200811,
// 200810 and 200809.
std::array<int32_t, 6> LunileCalculului(int32_t codCurent) {
  std::array<int32_t, 6> r{};
  int32_t cod = codCurent;
  for (int32_t& l : r) l = cod = CodLunaAnterioara(cod);
  return r;
}

// A month part outside 1 to 12 leaves the name empty instead of reading past the table of names.
QString EticheteLunii(int32_t cod) {
  const int32_t luna = cod % 100;
  const char* nume = luna >= 1 && luna <= 12 ? calculation::NumeLuni[size_t(luna)] : "";
  return QString::fromLatin1(nume) + QLatin1Char(' ') + QString::number(cod / 100);
}

int32_t ZileLucratoareLuna(int32_t cod, const std::function<bool(platform::TDateTime)>& sarbatoare) {
  int32_t n = 0;
  for (int zi = 1; zi <= 31; ++zi) {
    platform::TDateTime d = 0;
    // Days the month lacks fail to encode and are skipped, such as 30 and 31 in February, so the
    // month's length need not be known here.
    if (!platform::TryEncodeDate(cod / 100, cod % 100, zi, d)) continue;
    const int z = platform::DayOfWeek(d);  // 1 Sunday ... 7 Saturday
    if (z == 1 || z == 7) continue;
    if (sarbatoare && sarbatoare(d)) continue;
    ++n;
  }
  return n;
}

int32_t ZileContributieImplicite(int32_t cod, platform::TDateTime Angajare,
                                 const std::function<bool(platform::TDateTime)>& sarbatoare) {
  const int32_t lucratoare = ZileLucratoareLuna(cod, sarbatoare);
  if (Angajare <= 0) return lucratoare;
  platform::TDateTime inceput = 0;
  if (!platform::TryEncodeDate(cod / 100, cod % 100, 1, inceput)) return lucratoare;
  // The time of day is cut off, so a hiring date with a fraction still counts its own day as
  // worked.
  const platform::TDateTime ziua = std::floor(Angajare);
  if (ziua <= inceput) return lucratoare;
  // The working days before the hiring day are no days of contribution.
  int32_t inainte = 0;
  // Walks from the first of the month up to the day before the hiring, with the same weekend and
  // holiday tests as ZileLucratoareLuna; the two must stay alike or the difference below is wrong.
  for (platform::TDateTime d = inceput; d < ziua; d += 1) {
    int a = 0, l = 0, z = 0;
    platform::DecodeDate(d, a, l, z);
    if (a != cod / 100 || l != cod % 100) return 0;  // a month before the hiring
    const int zs = platform::DayOfWeek(d);
    if (zs == 1 || zs == 7) continue;
    if (sarbatoare && sarbatoare(d)) continue;
    ++inainte;
  }
  return lucratoare - inainte;
}

int64_t ZileDeContributie(const std::array<int64_t, 6>& venituri, const std::array<int64_t, 6>& zile) {
  int64_t m = 0;
  for (size_t i = 0; i < 6; ++i)
    if (venituri[i] != 0) m += zile[i];
  return m;
}

// The loop runs from month 6 down, which leaves month 1 as the lowest digit. The clamp to 0 to 23
// keeps digits between 1 and 24, so the result is at most 25^6 - 1 = 244140624 and fits 32 bits.
int32_t ZileInIndicator(const std::array<int64_t, 6>& zile) {
  int64_t v = 0;
  for (size_t i = 6; i-- > 0;) v = v * 25 + std::clamp<int64_t>(zile[i], 0, 23) + 1;
  return static_cast<int32_t>(v);
}

std::optional<std::array<int64_t, 6>> ZileDinIndicator(int32_t indicator, const std::array<int32_t, 6>& lucratoare) {
  if (indicator <= 0) return std::nullopt;
  std::array<int64_t, 6> zile{};
  int64_t v = indicator;
  for (size_t i = 0; i < 6; ++i) {
    const int64_t cifra = v % 25;
    v /= 25;
    // Packing adds 1 to each day count, so a digit 0 proves that the value is no packing. An
    // indicator of 1 fails at month 2; the smallest valid one, six months of 0 days, is 10172526.
    if (cifra == 0 || cifra - 1 > lucratoare[i]) return std::nullopt;
    zile[i] = cifra - 1;
  }
  // Anything left after six digits means that the number was too large to be a packing.
  if (v != 0) return std::nullopt;
  return zile;
}

namespace {

// Brings millionths to whole units: 187500000 gives 188, 187499999 gives 187 and -1500000 gives
// -1.
int64_t Rotunjit(int64_t produs) {
  int64_t q = produs / 1000000;
  if (produs >= 0 && produs % 1000000 >= 500000) ++q;
  return q;
}

}  // namespace

// With S 6000, P 75 and M 120, Q is 4500000000 / 120 = 37500000, a daily rate of 37.5; 5 days give
// 187500000, rounded to 188. Multiplying before dividing keeps the fraction of the daily rate.
TSumeCM CalculeazaCM(int64_t S, int64_t P, int64_t M, int64_t zileFS, int64_t zileCAS) {
  TSumeCM r;
  r.Q = M == 0 ? 0 : platform::CheckedMul(platform::CheckedMul(S, 10000), P) / M;
  r.FondSalarii = Rotunjit(platform::CheckedMul(r.Q, zileFS));
  r.FondCAS = Rotunjit(platform::CheckedMul(r.Q, zileCAS));
  return r;
}

QString TextTarifZilnic(int64_t D) {
  const int64_t intreg = D / 1000000;
  int64_t zecimale = (D % 1000000) / 10000;
  if (zecimale < 0) zecimale = -zecimale;
  QString r = platform::FromAnsi(calculation::ValoareInText(0, intreg));
  // A whole part of 0 carries no sign, so the minus of a rate between -1 and 0 is put back by
  // hand.
  if (D < 0 && intreg == 0) r = QStringLiteral("-") + r;
  return r + QStringLiteral(", ") + QStringLiteral("%1").arg(zecimale, 2, 10, QLatin1Char('0'));
}

namespace {

// The low 32 bits, added as the stored Integer adds them.
int32_t Adauga32(int32_t a, int64_t b) {
  // The addition is done unsigned because signed overflow is undefined in C++; a sum past the
  // 32-bit range wraps round.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

// A dBASE number cut to an integer: the digits before the decimal point.
int64_t IntregDbf(const QString& text) {
  const QString t = text.trimmed();
  const qsizetype punct = t.indexOf(QLatin1Char('.'));
  const QString p = punct < 0 ? t : t.left(punct);
  bool ok = false;
  const qlonglong v = p.toLongLong(&ok);
  if (ok) return v;
  // An exponent or another notation the table may hold.
  const double d = t.toDouble(&ok);
  return ok ? static_cast<int64_t>(d) : 0;
}

// The month in the path has no leading zero: 200903 looks in Export\2009\3. Records with the same
// CNP are added together, and columns beyond the end of a record's values are skipped.
int32_t DinExport(const AnsiString& caleDate, int32_t cod, const AnsiString& cnp) {
  const QString fisier =
      platform::FromAnsi(caleDate) + QStringLiteral("Export\\%1\\%2\\zev.export").arg(cod / 100).arg(cod % 100);
  if (!platform::FileExists(fisier)) return 0;
  try {
    const data::TFisierExport e(fisier);
    std::vector<int> coloane;
    const int32_t venit = e.CompensareaDupaBrut ? 9999004 : 9999005;
    for (int c = 0; c < e.NumarColoane(); ++c) {
      const int32_t id = e.Coloana(c).SpecialId;
      if (id == venit || id == 9999006 || id == 9999007 || id == 9999008) coloane.push_back(c);
    }
    int32_t r = 0;
    for (int a = 0; a < e.NumarAngajati(); ++a) {
      const data::TInregistrareAngajat& ang = e.Angajat(a);
      if (ang.CNP != cnp) continue;
      int64_t suma = 0;
      for (int c : coloane)
        if (size_t(c) < ang.Valori.size())
          suma = static_cast<int64_t>(static_cast<uint64_t>(suma) + static_cast<uint64_t>(ang.Valori[size_t(c)]));
      r = Adauga32(r, suma);
    }
    return r;
  } catch (const std::exception&) {
    // A month that cannot be read counts as no income from the export.
    return 0;
  }
}

int32_t DinArhiva(const AnsiString& caleDate, int32_t cod, const AnsiString& cnp) {
  const QString fisier =
      platform::FromAnsi(caleDate) + QStringLiteral("Arhiva\\Pensii\\%1\\%2\\A11.dbf").arg(cod / 100).arg(cod % 100);
  if (!platform::FileExists(fisier)) return 0;
  // The whole table is read and closed before anything is summed; its errors reach the caller.
  const platform::DbfTable t = platform::ReadDbf(fisier);
  int icnp = -1, itv = -1, icas = -1;
  for (int i = 0; i < int(t.Fields.size()); ++i) {
    // Field names are compared in upper case, so the table may write them in either case.
    const QString n = t.Fields[size_t(i)].Name.toUpper();
    if (n == QLatin1String("CNP")) icnp = i;
    if (n == QLatin1String("TV")) itv = i;
    if (n == QLatin1String("CASTOT")) icas = i;
  }
  if (icnp < 0 || itv < 0 || icas < 0)
    throw platform::EDatabaseError(QStringLiteral("Tabela %1 nu are campurile CNP, TV si CASTOT").arg(fisier));
  int32_t r = 0;
  const AnsiString cnpText = cnp;
  for (const QStringList& rand : t.Records) {
    // The CNP is stored as a number: compared as its 64-bit integer in decimal.
    if (std::to_string(IntregDbf(rand.value(icnp))) != cnpText) continue;
    r = Adauga32(r, IntregDbf(rand.value(itv)));
    r = Adauga32(r, IntregDbf(rand.value(icas)));
  }
  return r;
}

}  // namespace

// A zero from the export, whether the file is missing, unreadable, lacks the employee or really
// sums to 0, sends the search on to the archive.
int32_t VenitulLunii(const AnsiString& caleDate, int32_t cod, const AnsiString& cnp) {
  int32_t r = 0;
  if (cod > 200301) r = DinExport(caleDate, cod, cnp);
  if (r == 0) r = DinArhiva(caleDate, cod, cnp);
  return r;
}

}  // namespace employees
