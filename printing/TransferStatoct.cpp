/*
 * Turns the staffing grid into a list of text lines and saves that list as one file. LiniiTransfer
 * writes a heading, one record for each row whose first cell is not blank, then one block for each
 * month from 1 to 9. A record's hourly-pay lines come from PlataCuOra, which reads the employee's
 * variables and passes them through CifraPlataCuOra and TextCifra; a month's figures come from
 * TotaluriLunare. The date, the time and the computed hourly figure follow the shared settings in
 * SetariRegionale, so these must be set before the lines are built.
 */
#include "printing/TransferStatoct.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/FisierExport.h"
#include "data/LunaCurenta.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "printing/Form4.h"
#include "printing/IdentitateUnitate.h"

namespace printing {

using platform::FromAnsi;
using platform::ToAnsi;

TSetariRegionale& SetariRegionale() {
  static TSetariRegionale s;
  return s;
}

// The teaching part is 20 * H / R / Z: H = 1000, R = 1800 and Z = 20 give 0.5556. Each overtime
// part is h / O / 100 * 20 / Z: h = 1000, O = 160 and Z = 20 give 0.0625.
double CifraPlataCuOra(int64_t H, int64_t H50, int64_t H100, bool Didactic, int64_t R, int64_t Z, int64_t O) {
  double P = 0;
  // Hours H of an employee who is not didactic add nothing, and R is then not checked.
  if (H != 0 && Didactic) {
    if (R == 0 || Z == 0) return 0;
    P += static_cast<double>(20 * H) / static_cast<double>(R) / static_cast<double>(Z);
  }
  for (const int64_t h : {H50, H100}) {
    if (h == 0) continue;
    // This also drops a teaching part already added to P.
    if (O == 0 || Z == 0) return 0;
    P += static_cast<double>(h) / static_cast<double>(O) / 100.0 * 20.0 / static_cast<double>(Z);
  }
  return P;
}

// Rounding happens in two steps: 12.3456 becomes 12.35, while 1234.56 first becomes 1235 and is
// written as 1235 with two zero decimals.
QString TextCifra(double P, QChar Separator) {
  if (!std::isfinite(P)) return QStringLiteral("0") + Separator + QStringLiteral("00");
  // Four significant digits first, then two decimals.
  const double r = QString::number(P, 'g', 4).toDouble();
  QString t;
  // The test uses the rounded value, so 9999.6, which rounds to 10000, is already written as
  // 1.000E+04.
  if (std::fabs(r) >= 10000.0) {
    t = QString::number(r, 'E', 3);  // "1.235E+04"
  } else {
    t = QString::number(r, 'f', 2);
  }
  // QString::number writes a dot whatever the locale, so the separator is exchanged last, in both
  // forms.
  t.replace(QLatin1Char('.'), Separator);
  return t;
}

// Each column is summed over all employees once, and the sum is added to every slot whose test
// holds, so one column can count in several totals. The position in the test table is the position
// in the result.
std::vector<int64_t> TotaluriLunare(const data::TFisierExport& e) {
  std::vector<int64_t> T(17, 0);
  for (int c = 0; c < e.NumarColoane(); ++c) {
    const data::TInregistrareLC& d = e.Coloana(c);
    // Integer division groups IdSpor by thousands: 8250 gives k = 8 and falls in slot 14. Values
    // from -999 to -1 also give k = 0, which is why slot 3 tests the range of x itself.
    const int32_t s = d.SpecialId, g = d.Grupa, x = d.IdSpor, k = x / 1000;
    const bool sp = g == 999999;
    const bool teste[17] = {g == 1080 && s == 1000,
                            sp && k == 1,
                            sp && k == 2,
                            sp && x >= 0 && x <= 999,
                            sp && s == 9999798,
                            g == 1290 && s == 17000,
                            sp && k == 11,
                            sp && k == 5,
                            sp && k == 12,
                            sp && k == 10,
                            sp && k == 14,
                            g == 1220 && s == 9361,
                            sp && k == 4,
                            sp && k == 6,
                            sp && (k == 8 || k == 15),
                            false,
                            g == 1220 && s == 9400};
    int64_t suma = 0;
    for (int a = 0; a < e.NumarAngajati(); ++a) {
      const auto& v = e.Angajat(a).Valori;
      // An employee with fewer values than there are columns adds nothing here, instead of being
      // read past the end.
      if (c < static_cast<int>(v.size())) suma += v[static_cast<size_t>(c)];
    }
    for (int t = 0; t < 17; ++t)
      if (teste[t]) T[static_cast<size_t>(t)] += suma;
  }
  return T;
}

namespace {

// The hourly-pay lines of one employee, in a context without cache and without corrections.
std::pair<AnsiString, AnsiString> PlataCuOra(calculation::TContext& X, data::TAngajat* a) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  // The context is reused from row to row, so it must be prepared for this employee before any
  // variable is read through it.
  calculation::PregatesteContextul(X, a, false);
  auto valoare = [&](const char* nume) -> int64_t {
    calculation::TVariabila* v = stat.Catalog[nume];
    // A name the catalogue does not know counts as 0. For Norma2 that makes the divisor 0, and
    // with it the whole figure.
    return v ? v->GetValoare(&X) : 0;
  };
  const int64_t H = valoare("NumarOreUniversal");
  const int64_t H50 = valoare("NumarOre50p");
  const int64_t H100 = valoare("NumarOre100p");
  const bool didactic = a->EsteDidactic();
  // The norm is evaluated only when it will serve as a divisor; otherwise the 0 is never looked
  // at.
  const int64_t R = H != 0 && didactic ? valoare("Norma2") : 0;
  const int64_t Z = calculation::DateLunaCurenta().ZileLucratoare();
  const int64_t O = a->Inregistrare()->GetNrOreReferinta1();
  const double P = CifraPlataCuOra(H, H50, H100, didactic, R, Z, O);
  return {" " + ToAnsi(TextCifra(P, SetariRegionale().SeparatorZecimal)),
          " " + std::to_string(valoare("PlataCuOraSumaTransfer"))};
}

// Cuts control characters as well as spaces. The unsigned cast keeps letters above 127, which
// would compare as negative where char is signed.
AnsiString FaraSpatiiLaCoada(AnsiString s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
  return s;
}

// An empty text counts as blank too.
bool GolDupaTaiere(const AnsiString& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

}  // namespace

std::vector<AnsiString> LiniiTransfer(const std::vector<std::vector<AnsiString>>& Celule,
                                      const std::vector<data::TAngajat*>& Angajati, const TIndexTransfer& Index,
                                      const QString& CaleDate) {
  std::vector<AnsiString> l;
  l.push_back("ZEV-export-head-1");
  l.push_back(IdentitateUnitate().DenumireUnitate);
  int an, luna, zi, ora, minut, secunda, ms;
  platform::NowParts(an, luna, zi, ora, minut, secunda, ms);
  const TSetariRegionale& reg = SetariRegionale();
  l.push_back(ToAnsi(QDate(an, luna, zi).toString(reg.FormatDataScurta)));
  l.push_back(ToAnsi(QTime(ora, minut, secunda, ms).toString(reg.FormatOraLunga)));
  // The rows are collected first because their count is written before the records. The grid's own
  // row numbers are kept, since they also select the employee in Angajati.
  std::vector<size_t> numerotate;
  for (size_t r = 0; r < Celule.size(); ++r)
    if (!Celule[r].empty() && !GolDupaTaiere(Celule[r][0])) numerotate.push_back(r);
  l.push_back(std::to_string(numerotate.size()));

  calculation::TContext X;
  X.AreDiferente = false;
  X.ListaOverride = nullptr;
  for (const size_t r : numerotate) {
    const std::vector<AnsiString>& rind = Celule[r];
    auto celula = [&rind](int32_t index) -> AnsiString {
      // The indexes leave out the grid's first column: index 3 reads rind[4]. A negative index or
      // a short row gives an empty text.
      const size_t c = static_cast<size_t>(index + 1);
      return index >= 0 && c < rind.size() ? rind[c] : AnsiString();
    };
    // A record adds 36 entries, with or without an employee: this marker, eight texts, the pco
    // label, two hourly-pay entries and twelve pairs of label and amount.
    l.push_back("! new record");
    l.push_back(" " + celula(Index.Nume));
    l.push_back(" " + FaraSpatiiLaCoada(celula(Index.Functia)));
    l.push_back(" " + celula(Index.Studii));
    l.push_back(" " + celula(Index.Specialitatea));
    l.push_back(" " + celula(Index.Grad));
    l.push_back(" " + celula(Index.Transa));
    l.push_back(" " + celula(Index.Posturi));
    l.push_back(" " + celula(Index.NormaInScoala));
    l.push_back(" pco:");
    // The row's own employee, never another one of the same name.
    data::TAngajat* a = r < Angajati.size() ? Angajati[r] : nullptr;
    if (a) {
      const auto [cifra, suma] = PlataCuOra(X, a);
      l.push_back(cifra);
      l.push_back(suma);
    } else {
      // A row without an employee still gets both entries, so the record keeps its length.
      l.push_back(" 0.00");
      l.push_back(" 0.00");
    }
    const std::pair<const char*, int32_t> perechi[12] = {
        {" idx_salar", Index.SalarLege},        {" idx_vechime", Index.DupaSporuriBaza},
        {" idx_conducere", Index.Clase[0]},     {" idx_salar_merit", Index.Clase[1]},
        {" idx_gradatii_merit", Index.Clase[2]}, {" idx_dirigentie", Index.Clase[3]},
        {" idx_neuro", Index.Clase[4]},         {" idx_stabilitate", Index.Clase[5]},
        {" idx_doctorat", Index.Clase[6]},      {" idx_practica_pedagogica", Index.Clase[7]},
        {" idx_rural", Index.Clase[8]},         {" idx_prima", Index.Prima2p}};
    for (const auto& [eticheta, index] : perechi) {
      l.push_back(eticheta);
      // Only a missing column gives 0; a column that exists but has an empty cell gives a single
      // space.
      const bool are = index >= 0 && static_cast<size_t>(index + 1) < rind.size();
      l.push_back(are ? " " + celula(index) : AnsiString(" 0"));
    }
  }
  l.push_back("---");
  l.push_back("Cifre din lunile ianuarie-septembrie");
  l.push_back("---");
  const int32_t anul = calculation::DateLunaCurenta().An();
  for (int m = 1; m <= 9; ++m) {
    // The parts are joined as they are, so CaleDate must end with a separator. The year is that of
    // the current month, for all nine months.
    const QString cale = CaleDate + QStringLiteral("Export\\%1\\%2\\zev.export").arg(anul).arg(m);
    // Starting from seventeen zeros gives a missing month the same block as the others: its
    // number, the totals and the closing dashes.
    std::vector<int64_t> T(17, 0);
    if (!platform::FileExists(cale)) {
      platform::ShowMessage(QStringLiteral("Nu exista ") + cale);
    } else {
      const data::TFisierExport e(cale);
      T = TotaluriLunare(e);
    }
    l.push_back(std::to_string(m));
    for (const int64_t t : T) l.push_back(std::to_string(t));
    l.push_back("---");
  }
  return l;
}

void TransferStatoct(const std::vector<std::vector<AnsiString>>& Celule, const std::vector<data::TAngajat*>& Angajati,
                     const TIndexTransfer& Index, const QString& CaleDate) {
  const std::vector<AnsiString> linii = LiniiTransfer(Celule, Angajati, Index, CaleDate);
  SalveazaLinii(platform::NativePath(CaleDate + QStringLiteral("ZEV_EXPORT_OCT_2002.TXT")), linii);
  platform::ShowMessage(QStringLiteral(
      "Datele au fost transferate. In acest moment se poate face preluarea cu programul Statoct2002"));
}

}  // namespace printing
