/*
 * Reads worked hours typed as text and computes the pay that depends on hours: time worked, night
 * work, overtime and weekends. Typed hours become whole hundredths, so the pay formulas stay in
 * integers and round at the end of each amount. EditeazaPontaje shows the hours window, parses
 * both boxes through CitesteOre and hands the results to the caller's callback. The overtime and
 * weekend amounts share one divisor convention and one rounding step. The only state kept between
 * calls is the installed window function.
 */
#include "calculation/rules/Ore.h"

#include <vector>

#include "calculation/ValoriText.h"
#include "calculation/rules/Rotunjiri.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace calculation {

using platform::CheckedAdd;
using platform::CheckedDiv;
using platform::CheckedMod;
using platform::CheckedMul;

namespace {

// The holder is built on first use, so a window can be installed even during static
// initialisation; until then it is empty.
FereastraOreFn& Fereastra() {
  static FereastraOreFn f;
  return f;
}

// Scripted runs have no windows: the hours window is written to the log as
// the message sink writes its questions, and answered from QUENDEL_ORE
// ("<base box>;<secondary box>"); without it the window is closed.
bool FereastraFaraInterfata(QString& OreBaza, QString& OreSecundara) {
  platform::ShowMessage(OreBaza + QLatin1Char('\n') + OreSecundara, QStringLiteral("Actualizare numar ore efectuate"));
  const QString raspuns = qEnvironmentVariable("QUENDEL_ORE");
  if (raspuns.isEmpty()) return false;
  const qsizetype i = raspuns.indexOf(QLatin1Char(';'));
  // Without a semicolon the whole answer goes to the base box, and the emptied secondary box is
  // later read as 0 hours.
  OreBaza = i < 0 ? raspuns : raspuns.left(i);
  OreSecundara = i < 0 ? QString() : raspuns.mid(i + 1);
  return true;
}

[[noreturn]] void NuEsteNumar(const QString& t) {
  throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
}

int64_t Intreg(const QString& t, const QString& tot) {
  if (t.isEmpty()) NuEsteNumar(tot);
  // Digits only: toLongLong alone would also take a sign or surrounding spaces. The error quotes
  // tot, the whole typed text, not just the failing part.
  for (QChar ch : t)
    if (ch < u'0' || ch > u'9') NuEsteNumar(tot);
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (!ok) NuEsteNumar(tot);
  return v;
}

}  // namespace

int64_t CitesteOre(const QString& Text) {
  QString t = Text.trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  const qsizetype virgula = t.indexOf(u',');
  if (virgula < 0) return CheckedMul(Intreg(t, t), 100);
  QString zecimale = t.mid(virgula + 1);
  // Three or more decimals would be read as more hundredths than there are.
  if (zecimale.size() > 2)
    throw platform::EConvertError(QStringLiteral("'%1' nu este un numar de ore valid: cel mult doua zecimale").arg(t));
  while (zecimale.size() < 2) zecimale += u'0';
  return CheckedAdd(Intreg(zecimale, t), CheckedMul(Intreg(t.left(virgula), t), 100));
}

FereastraOreFn SetFereastraOre(FereastraOreFn f) {
  FereastraOreFn vechi = std::move(Fereastra());
  Fereastra() = std::move(f);
  return vechi;
}

bool EditeazaPontaje(int64_t Pontaj1, int64_t Pontaj2, const std::function<void(int32_t, int32_t)>& Memoreaza) {
  // The conditional yields a copy, kept alive by the reference, so replacing the installed window
  // while it is open does not destroy the running function.
  const FereastraOreFn& fereastra = platform::IsHeadless() ? FereastraOreFn(FereastraFaraInterfata) : Fereastra();
  if (!fereastra) return false;
  QString a = platform::FromAnsi(ValoareInText(2, Pontaj1)), b = platform::FromAnsi(ValoareInText(2, Pontaj2));
  if (!fereastra(a, b)) return false;
  // Both boxes are read and checked before either is stored.
  const int32_t p1 = ValoareTastata32(CitesteOre(a));
  const int32_t p2 = ValoareTastata32(CitesteOre(b));
  Memoreaza(p1, p2);
  return true;
}

int64_t SalarLaOre(int64_t Salar, int64_t Pontaj, int64_t Ore) {
  return RotunjitLa(CheckedDiv(CheckedMul(Salar, Pontaj), Ore), 100);
}

int64_t SporDeNoapte(int64_t NumarOreNoapte, int64_t Salar, int32_t ProcentSporNoapte, int64_t OreFunctie) {
  // A position without its hours a norm gives no hourly rate: nothing is
  // paid, and the statement names the position's missing hours.
  if (OreFunctie == 0) return 0;
  // Multiplying by 100 before the division keeps two more digits for the rounding. With 10 night
  // hours, salary 1680, 25 percent and 168 position hours, the quotient is 250000, then rounded at
  // 10000.
  const int64_t t = CheckedMul(CheckedMul(CheckedMul(NumarOreNoapte, Salar), ProcentSporNoapte), 100);
  return RotunjitLa(CheckedDiv(t, OreFunctie), 10000);
}

int64_t BazaOreSuplimentareCuSporuri(int64_t SalarBaza, const std::vector<TSporAuxiliar>& Sporuri) {
  int64_t adaos = 0;
  for (const TSporAuxiliar& s : Sporuri) {
    switch (s.Metoda) {
      case TSporAuxiliar::ValoareSimpla:
        adaos = CheckedAdd(adaos, s.Val);
        break;
      case TSporAuxiliar::Procent: {
        // The percent applies to SalarBaza, not to the running adaos, so the order of the bonuses
        // does not matter. A ProcentSpor of 150000 on 1005 gives 150750000, which rounds up to
        // 151.
        const int64_t p = CheckedMul(s.ProcentSpor, SalarBaza);
        adaos = CheckedAdd(adaos, CheckedDiv(p, 1000000) + (CheckedMod(p, 1000000) >= 500000 ? 1 : 0));
        break;
      }
      case TSporAuxiliar::Altul:
        throw platform::Exception(s.NumeClasa);
    }
  }
  return CheckedAdd(SalarBaza, adaos);
}

int64_t ImpartitorOre(bool RaportezPcoLaZileSpecificate, int32_t NrOrePcoSpecificat, int32_t ZileLucratoare) {
  // The result carries two factors of 100, one for hours in hundredths and one for the percents in
  // the formulas below. In the second case 80000 is 8 hours a day times both: 21 days give
  // 1680000.
  return RaportezPcoLaZileSpecificate ? CheckedMul(NrOrePcoSpecificat, 100) : CheckedMul(ZileLucratoare, 80000);
}

int64_t ImparteLaOre(int64_t t, int64_t L) {
  const int64_t q = CheckedDiv(t, L);
  // A remainder of exactly half rounds up. One overtime hour at 175 percent on a base of 1680,
  // with L 1680000, leaves 17 and remainder 840000, so 18.
  return CheckedMod(t, L) >= L / 2 ? q + 1 : q;
}

int64_t OreSuplimentare(int64_t b, int64_t Ore75, int64_t Ore100, int64_t L) {
  const int64_t t = CheckedAdd(CheckedMul(CheckedMul(b, Ore75), 175), CheckedMul(CheckedMul(b, Ore100), 200));
  return ImparteLaOre(t, L);
}

int64_t SumaOreSambataDuminica(int64_t b, int64_t Ore, int32_t SporPcoSambataSiDuminica, int64_t L) {
  return ImparteLaOre(CheckedMul(CheckedMul(b, Ore), CheckedAdd(SporPcoSambataSiDuminica, 100)), L);
}

namespace {
// The whole-norm salary a non-didactic employment's hours are paid from.
int64_t SalarNondidacticLaOre(const TSalarLaOre& s) {
  // A present December 2009 salary wins over both others, even when it is 0.
  if (s.SalarDec2009) return *s.SalarDec2009;
  return s.MetodaCalcul == 1 ? s.ValoareAsociata : s.SalarFunctie;
}
}  // namespace

int64_t SalarTimpLucratBazaLaOre(const TSalarLaOre& s, int64_t Pontaj1) {
  if (s.EsteDidactic)
    return SalarLaOre(CheckedMul(s.SalarConformLegiiD, 100), Pontaj1, CheckedMul(s.NormaCompletaDidactic, 4));
  return SalarLaOre(SalarNondidacticLaOre(s), Pontaj1, s.OreBazaFunctie);
}

int64_t SalarTimpLucratSumaAlba(const TSalarLaOre& Secundara, int64_t Pontaj2, int64_t SalarBazaLaOre) {
  // The secondary employment takes the non-didactic road without a look at EsteDidactic.
  // SalarBazaLaOre is added as an amount already computed.
  return CheckedAdd(SalarLaOre(SalarNondidacticLaOre(Secundara), Pontaj2, Secundara.OreBazaFunctie), SalarBazaLaOre);
}

int64_t BazaOreSuplimentareCuColoane(int64_t SalarBaza, const std::vector<AnsiString>& SporuriAuxiliare,
                                     const std::function<std::optional<int64_t>(const AnsiString&)>& ValoareColoana) {
  int64_t b = SalarBaza;
  for (const AnsiString& nume : SporuriAuxiliare) {
    const std::optional<int64_t> v = ValoareColoana(nume);
    // A missing column stops the calculation, while a column holding 0 simply adds nothing.
    if (!v)
      throw platform::Exception(QStringLiteral("Nu gasesc coloana pentru sporul ") + platform::FromAnsi(nume) +
                                QStringLiteral(" - calcul suma orelor suplimentare"));
    b = CheckedAdd(b, *v);
  }
  return b;
}

}  // namespace calculation
