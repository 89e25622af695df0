/*
 * Decides which of an employee's employments a typed correction belongs to, and adds it to the
 * hourly-pay or cumul gross only when it belongs there. The four indexes are built first, then
 * checked and reduced to distinct ones; the user is asked only if several remain and no answer is
 * remembered. The gross functions reach the attribution through the Atribuie callback.
 */
#include "calculation/rules/CorectiiDespartite.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace calculation {

using platform::CheckedAdd;
using platform::FromAnsi;

// PCO and cumul numbers become positions from 0: 3 gives index 2, while 0 falls back to the base
// index and so adds no further choice.
TIncadrariAngajat IncadrariAngajat(int32_t IndexBaza, bool EsteSecondat, int32_t IndexSecundar, int32_t IncadrarePCO,
                                   int32_t IncadrareCumul) {
  TIncadrariAngajat I;
  I.Baza = IndexBaza;
  I.Secundara = EsteSecondat ? IndexSecundar : IndexBaza;
  I.PCO = IncadrarePCO != 0 ? IncadrarePCO - 1 : IndexBaza;
  I.Cumul = IncadrareCumul != 0 ? IncadrareCumul - 1 : IndexBaza;
  return I;
}

void VerificaIncadrari(const TIncadrariAngajat& I) {
  const int32_t v[4] = {I.Baza, I.Secundara, I.PCO, I.Cumul};
  for (int n = 0; n < 4; ++n)
    if (v[n] == -1) throw platform::Exception(QStringLiteral("Posibilitati[%1] = %2").arg(n + 1).arg(v[n]));
}

std::vector<int32_t> IndexuriDistincte(const TIncadrariAngajat& I) {
  std::vector<int32_t> d;
  for (int32_t v : {I.Baza, I.Secundara, I.PCO, I.Cumul})
    if (std::find(d.begin(), d.end(), v) == d.end()) d.push_back(v);
  return d;
}

int32_t AtribuieCorectie(const AnsiString& NumeAngajat, const AnsiString& Coloana, int64_t Suma,
                         const AnsiString& SumaText, const TIncadrariAngajat& I,
                         const std::function<AnsiString(int32_t)>& NumeFunctie, const TRaspunsuriLuna& Raspunsuri) {
  VerificaIncadrari(I);
  const std::vector<int32_t> d = IndexuriDistincte(I);
  if (d.size() == 1) return d.front();
  // A remembered -1 is returned like the other answers; only an empty optional leads on to the
  // question.
  if (Raspunsuri.Cauta)
    if (const std::optional<int32_t> r = Raspunsuri.Cauta(NumeAngajat, Coloana, Suma)) return *r;
  platform::Question q;
  q.Caption = QStringLiteral("Quendel");
  q.Lines << QStringLiteral("Angajatul \"%1\" figureaza cu %2 incadrari.").arg(FromAnsi(NumeAngajat)).arg(d.size())
          << QStringLiteral("Pe rubrica %1 a fost introdusa o diferenta de %2 LEI. La care dintre urmatoarele")
                 .arg(FromAnsi(Coloana), FromAnsi(SumaText))
          << QStringLiteral("functii face referire aceasta diferenta?");
  for (int32_t idx : d) q.Buttons << FromAnsi(NumeFunctie ? NumeFunctie(idx) : AnsiString());
  const int buton = platform::Ask(q);
  // Buttons count from 1 in the order of d: with d = {0, 2}, button 2 gives index 2, and a result
  // outside 1 to 2 gives -1.
  const int32_t raspuns = (buton >= 1 && buton <= static_cast<int>(d.size())) ? d[buton - 1] : -1;
  if (Raspunsuri.Memoreaza) Raspunsuri.Memoreaza(NumeAngajat, Coloana, Suma, raspuns);
  return raspuns;
}

// A zero correction never reaches Atribuie, so it cannot raise a question. From 1000, a correction
// of 200 attributed to the PCO index and one of 50 attributed elsewhere give 1200.
int64_t BrutPlataCuOra(int64_t PlataCuOra2, const TIncadrariAngajat& I, const TCorectiiAngajat& C) {
  int64_t v = PlataCuOra2;
  if (!C.AreDiferente) return v;
  // A cancelled attribution (-1) is never the PCO index: the index was
  // checked not to be -1.
  if (C.CorectieSumaOre != 0 && C.Atribuie("Suma ore", C.CorectieSumaOre) == I.PCO)
    v = CheckedAdd(v, C.CorectieSumaOre);
  if (C.CorectieVenitBrut != 0 && C.Atribuie("Venit brut", C.CorectieVenitBrut) == I.PCO)
    v = CheckedAdd(v, C.CorectieVenitBrut);
  return v;
}

// Only the "Venit brut" correction counts here: 500 with -80 attributed to the cumul index gives
// 420, otherwise it stays 500.
int64_t BrutCumul(int64_t CumulDeFunctii, const TIncadrariAngajat& I, const TCorectiiAngajat& C) {
  int64_t v = CumulDeFunctii;
  if (C.CorectieVenitBrut != 0 && C.Atribuie("Venit brut", C.CorectieVenitBrut) == I.Cumul)
    v = CheckedAdd(v, C.CorectieVenitBrut);
  return v;
}

}  // namespace calculation
