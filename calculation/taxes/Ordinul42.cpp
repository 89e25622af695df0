/*
 * Finds, stores and totals bonus amounts held in five named slots, and prorates a compensation by
 * days. Reading and storing share one name search, so both settle on the same slot for a bonus.
 * Nothing is kept between calls: a store changes only the array passed in, which the caller must
 * then save.
 */
#include "calculation/taxes/Ordinul42.h"

#include <QString>

#include "calculation/taxes/Aritmetica.h"
#include "platform/MessageSink.h"

namespace calculation::taxes {

bool AplicOrdinul42din2010(int32_t An, bool NuAplicOrdinul42din2010) { return An >= 2010 && !NuAplicOrdinul42din2010; }

namespace {
QString Normalizat(const AnsiString& s) { return platform::FromAnsi(s).trimmed().toLower(); }
}  // namespace

// The first match wins, so a repeated name hides the later slot. An empty name matches the first
// blank slot.
int CautaSlotDec2009(const TSloturiDec2009& Sloturi, const AnsiString& NumeSporAsociat) {
  const QString n = Normalizat(NumeSporAsociat);
  for (int k = 0; k < 5; ++k)
    if (Normalizat(Sloturi[k].Nume) == n) return k;
  return -1;
}

int64_t ValoareSporDec2009(const AnsiString& NumeSporAsociat, const TSloturiDec2009& Set1,
                           const TSloturiDec2009* Set2) {
  int64_t v = 0;
  if (const int k = CautaSlotDec2009(Set1, NumeSporAsociat); k >= 0) v = Set1[k].Valoare;
  if (Set2)
    if (const int k = CautaSlotDec2009(*Set2, NumeSporAsociat); k >= 0) v = Adun(v, (*Set2)[k].Valoare);
  return v;
}

bool ModificaSporDec2009(TSloturiDec2009& Set1, const AnsiString& NumeSporAsociat, int32_t Valoare) {
  if (const int k = CautaSlotDec2009(Set1, NumeSporAsociat); k >= 0) {
    Set1[k].Valoare = Valoare;
    return true;
  }
  // Blank slots are tried only after the name search has failed; otherwise a blank slot ahead of
  // the bonus's own would take a second copy of it.
  for (TSlotSporDec2009& s : Set1) {
    if (platform::FromAnsi(s.Nume).trimmed().isEmpty()) {
      s.Nume = NumeSporAsociat;
      s.Valoare = Valoare;
      return true;
    }
  }
  // Dropping the amount silently would leave the grid total short.
  platform::ShowMessage(QStringLiteral("Suma din decembrie 2009 a sporului \"%1\" nu a fost memorata: "
                                       "angajatul are deja cinci sporuri din decembrie 2009.")
                            .arg(platform::FromAnsi(NumeSporAsociat)));
  return false;
}

int64_t GrilaIan2010(int64_t BazaDec2009, const std::array<std::optional<int64_t>, 5>& Sporuri,
                     int64_t VechimeDec2009) {
  int64_t v = BazaDec2009;
  for (const std::optional<int64_t>& s : Sporuri)
    if (s) v = Adun(v, *s);
  return Adun(v, VechimeDec2009);
}

int64_t CompensareTranzitorie(bool Aplica, int64_t C, int64_t d, int64_t Z) {
  if (!Aplica) return 0;
  if (d == Z) return C;
  if (Z == 0) return 0;
  // The factor 1000 keeps three decimals for the rounding below: C = 100, d = 14, Z = 21 gives
  // about 66.666, hence 67.
  const int64_t t = Impart(Inmultesc(Inmultesc(C, d), 1000), Z);
  return t / 1000 + (t % 1000 >= 500 ? 1 : 0);
}

}  // namespace calculation::taxes
