/*
 * Turns the typed period rows of the seniority assistant into months and totals, and moves them to
 * and from data::TCalculVechime. CalculeazaVechimea skips a row that LuniRand cannot read, while
 * ConstruiesteVechimea refuses the whole set until RanduriComplete accepts it. Both rest on the
 * same two parsers, one for plain numbers and one for the dimension. RanduriDinVechime and
 * ConstruiesteVechimea work in opposite directions and share the digit codes in kCoduri.
 */
#include "employees/ReguliVechime.h"

#include "data/Vechime.h"

namespace employees {

namespace {

// A trimmed field: empty counts as 0 when `golZero`, else it is not valid.
std::optional<int64_t> NumarReguliVechime(const QString& text, bool golZero) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return golZero ? std::optional<int64_t>(0) : std::nullopt;
  // Only digits pass, so a sign or an inner space makes the field not valid; toLongLong then
  // catches a number too long for 64 bits.
  for (QChar c : t)
    if (!c.isDigit()) return std::nullopt;
  bool ok = false;
  const int64_t v = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// A correction that is empty or not a plain number counts as 0 and does not stop the calculation.
int32_t Corectie(const QString& text) { return static_cast<int32_t>(NumarReguliVechime(text, true).value_or(0)); }

// Same order as TRandVechime::Date, since both directions pair Date[i] with kCoduri[i].
const int32_t kCoduri[6] = {data::TCalculVechime::ZiInceput,   data::TCalculVechime::LunaInceput,
                            data::TCalculVechime::AnInceput,   data::TCalculVechime::ZiSfarsit,
                            data::TCalculVechime::LunaSfarsit, data::TCalculVechime::AnSfarsit};

}  // namespace

std::optional<int32_t> DimensiuneRand(const QString& text) {
  // "d, dd": every digit place typed; an empty place ('*' as typed, or a
  // blank) leaves the row incomplete.
  if (text.size() != 5) return std::nullopt;
  // Places 1 and 2 hold the separator and are not checked. isDigit also accepts digits of other
  // scripts, hence the limit to ASCII.
  for (int i : {0, 3, 4})
    if (!(text[i].isDigit() && text[i].unicode() < 128)) return std::nullopt;
  return text.mid(0, 1).toInt() * 100 + text.mid(3, 2).toInt();
}

std::optional<int32_t> LuniRand(const TRandVechime& r) {
  std::array<int64_t, 6> d{};
  for (size_t i = 0; i < 6; ++i) {
    const auto v = NumarReguliVechime(r.Date[i], true);
    if (!v) return std::nullopt;
    d[i] = *v;
  }
  if (!DimensiuneRand(r.Dimensiune)) return std::nullopt;
  const int64_t sd = d[0], sm = d[1], sy = d[2], ed = d[3], em = d[4], ey = d[5];
  const int64_t edAjustat = ed < sd ? ed + 31 : ed;
  // From 15.9.2000 to 10.3.2001 the month difference is 6; day 10 comes before 15, so one month is
  // taken off, and 10 + 31 - 15 = 26 adds none back: 5 months.
  return static_cast<int32_t>((ey * 12 + em) - (sy * 12 + sm) - (ed < sd ? 1 : 0) + (edAjustat - sd > 30 ? 1 : 0));
}

QString TextDimensiune(int32_t p) {
  if (p <= 9) return QStringLiteral("0, 0") + QString::number(p);
  if (p <= 99) return QStringLiteral("0, ") + QString::number(p);
  // For 125 this gives 1, then 25 padded to two digits: "1, 25". The % 10 keeps a single leading
  // digit, so the text has the five characters DimensiuneRand asks for.
  return QString::number(p / 100 % 10) + QStringLiteral(", ") +
         QStringLiteral("%1").arg(p % 100, 2, 10, QLatin1Char('0'));
}

TFelPerioada FelUrmator(TFelPerioada fel) {
  switch (fel) {
    case TFelPerioada::Catedra:
      return TFelPerioada::Invatamant;
    case TFelPerioada::Invatamant:
      return TFelPerioada::Afara;
    default:
      return TFelPerioada::Catedra;
  }
}

QString TextFel(TFelPerioada fel) {
  switch (fel) {
    case TFelPerioada::Catedra:
      return QString::fromUtf8("Catedră");
    case TFelPerioada::Invatamant:
      return QString::fromUtf8("Învăţământ");
    default:
      return QString::fromUtf8("Afară");
  }
}

TRezultateVechime CalculeazaVechimea(const std::vector<TRandVechime>& randuri, const TCorectiiVechime& c) {
  TRezultateVechime r;
  int64_t ponderat = 0;
  for (const TRandVechime& rand : randuri) {
    const auto luni = LuniRand(rand);
    if (!luni) continue;
    // A Catedra row counts in both Invatamant and Catedra; an Afara row only in the weighted
    // total.
    if (rand.Fel != TFelPerioada::Afara) r.Invatamant += *luni;
    if (rand.Fel == TFelPerioada::Catedra) r.Catedra += *luni;
    ponderat += int64_t(*DimensiuneRand(rand.Dimensiune)) * *luni;
  }
  r.Invatamant += Corectie(c.Invatamant);
  r.Catedra += Corectie(c.Catedra);
  // The weights are summed in hundredths and rounded once, a half going down: 5 months at 75 give
  // 375, so 3 + 1 = 4, while 250 gives 2. The correction is added afterwards, unweighted.
  r.Totala = static_cast<int32_t>(ponderat / 100 + (ponderat % 100 > 50 ? 1 : 0)) + Corectie(c.Totala);
  return r;
}

QString TextRezultat(const char* prefix, int32_t m) {
  return QString::fromUtf8(prefix) + QString::number(m) + QString::fromUtf8(" luni, adică ") + QString::number(m / 12) +
         QString::fromUtf8(" ani şi ") + QString::number(m % 12) + QString::fromUtf8(" luni.");
}

bool RanduriComplete(const std::vector<TRandVechime>& randuri) {
  for (const TRandVechime& r : randuri) {
    for (const QString& d : r.Date)
      if (!NumarReguliVechime(d, false)) return false;
    if (!DimensiuneRand(r.Dimensiune)) return false;
  }
  return true;
}

std::vector<TRandVechime> RanduriDinVechime(const data::TCalculVechime& v) {
  std::vector<TRandVechime> out;
  for (int32_t p = 0; p < v.NumarPerioade(); ++p) {
    TRandVechime r;
    for (size_t i = 0; i < 6; ++i) r.Date[i] = QString::number(v.CifrePerioada(p, kCoduri[i]));
    r.Dimensiune = TextDimensiune(v.GetProcent(p));
    // The chair mark is digit 18 of the packed period, the education mark
    // the period's flag word.
    r.Fel = v.EsteInInvatamant(p)   ? TFelPerioada::Catedra
            : !v.GetBifaPerioada(p) ? TFelPerioada::Afara
                                    : TFelPerioada::Invatamant;
    out.push_back(r);
  }
  return out;
}

TCorectiiVechime CorectiiDinVechime(const data::TCalculVechime& v) {
  // All three fields are QString, so only the order keeps the corrections apart: Invatamant,
  // Totala, Catedra.
  return {QString::number(v.CorectieInvatamant), QString::number(v.CorectieTotala), QString::number(v.CorectieCatedra)};
}

std::unique_ptr<data::TCalculVechime> ConstruiesteVechimea(const std::vector<TRandVechime>& randuri,
                                                           const TCorectiiVechime& c, int32_t idStat) {
  // Makes the dereferences below valid: past this point each date field and dimension parses.
  if (!RanduriComplete(randuri)) return nullptr;
  auto v = data::TCalculVechime::Create(idStat);
  v->SetNumarPerioade(static_cast<int32_t>(randuri.size()));
  for (size_t p = 0; p < randuri.size(); ++p) {
    const TRandVechime& r = randuri[p];
    for (size_t i = 0; i < 6; ++i) v->SetCifrePerioada(int32_t(p), kCoduri[i], *NumarReguliVechime(r.Date[i], false));
    v->SetProcent(int32_t(p), *DimensiuneRand(r.Dimensiune));
    // At most one of these two marks is set; a period with neither is read back as Afara.
    v->SetBifaPerioada(int32_t(p), r.Fel == TFelPerioada::Invatamant);
    v->SetInInvatamant(int32_t(p), r.Fel == TFelPerioada::Catedra);
  }
  v->CorectieInvatamant = Corectie(c.Invatamant);
  v->CorectieTotala = Corectie(c.Totala);
  v->CorectieCatedra = Corectie(c.Catedra);
  return v;
}

}  // namespace employees
