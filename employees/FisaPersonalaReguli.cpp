/*
 * Turns the values of the personal sheet into what it displays, and an accepted sheet into a
 * stored employee. Recalculeaza derives panels, texts and messages from the inputs alone and
 * writes nothing back, so it can run after a change as well as while loading. AcceptaFisa checks
 * the values, builds a changed copy of the shown employee and swaps it into the current list only
 * after the last refusal. The bonus functions pass each bonus as one packed number holding its
 * index, variant and granted state. Hours and norms travel as hundredths, so 7,50 hours is 750.
 */
#include "employees/FisaPersonalaReguli.h"

#include <QBuffer>
#include <algorithm>

#include "calculation/GrupeFunctii.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/VerificaCNP.h"
#include "calculation/rules/SporuriValori.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "data/ZileCedate.h"
#include "employees/EditoareComune.h"
#include "employees/SablonCifreDec2009.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {

QString UFisaPersonalaReguli(const char* utf8) { return QString::fromUtf8(utf8); }

// Integer division that gives 0 for a zero divisor: a position without a norm
// must neither stop the sheet nor the acceptance.
int64_t Div(__int128 a, int64_t b) { return b == 0 ? 0 : static_cast<int64_t>(a / b); }

// Rounded at 51: divide by 100, add 1 when the remainder is 51 or more.
int64_t Rotunjit51(int64_t x) { return x / 100 + (x % 100 >= 51 ? 1 : 0); }

// Gives null for a teaching position and also for a null pointer, since a dynamic_cast of null is
// null. OreNorma and UnitateNorma rely on this and need no check of their own.
const data::TFunctieNondidactica* Nondidactica(const data::TFunctie* f) {
  return dynamic_cast<const data::TFunctieNondidactica*>(f);
}

// Hours of a full norm, in whole hours. A teaching or absent position gives 0, which Div turns
// into a share of 0 and TextNormaIntreaga into an empty text.
int32_t OreNorma(const data::TFunctie* f) {
  const auto* n = Nondidactica(f);
  return n ? n->Ore : 0;
}

// The fallback 2 is the code TextUnitate words as "lună".
int32_t UnitateNorma(const data::TFunctie* f) {
  const auto* n = Nondidactica(f);
  return n ? n->Pe : 2;
}

}  // namespace

// The value counts hundred-thousandths, and the number of digits selects how many zeros go before
// it to make five decimals: 9 gives 0,00009, 450 gives 0,00450 and 45000 gives 0,45000.
// CoeficientDinText reads this form back.
QString TextCoeficient(int64_t n) {
  const int64_t a = n < 0 ? -n : n;
  QString t;
  if (a <= 9)
    t = QStringLiteral("0,0000") + QString::number(a);
  else if (a < 100)
    t = QStringLiteral("0,000") + QString::number(a);
  else if (a < 1000)
    t = QStringLiteral("0,00") + QString::number(a);
  else if (a <= 9999)
    t = QStringLiteral("0,0") + QString::number(a);
  else if (a <= 99999)
    t = QStringLiteral("0,") + QString::number(a);
  else
    // The part after the comma keeps its leading zeros: 105000 is 1,05000.
    t = QString::number(n / 100000) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100000, 5, 10, QLatin1Char('0'));
  while (t.size() < 7) t += QLatin1Char('0');
  return t;
}

// Reverses TextCoeficient for a single digit before the comma. The second character is dropped
// without looking at it, so 0,45000 becomes 045000 and then 45000, and 1,05000 becomes 105000. A
// space or an asterisk means the field is not fully filled in, and such text gives nullopt, as
// does text that is no number. An empty text counts as 0.
std::optional<int64_t> CoeficientDinText(const QString& text) {
  if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('*'))) return std::nullopt;
  QString t = text;
  if (t.size() >= 2) t.remove(1, 1);
  t = t.trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Groups the digits by three from the right: 1234567 becomes 1.234.567.
QString SumaCuPuncte(int64_t v) {
  if (v == 0) return QStringLiteral("0");
  // The negation is done unsigned because the smallest int64_t has no positive counterpart in its
  // own type and negating it there would overflow.
  uint64_t a = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  QString t;
  while (a >= 1000) {
    // A group split off here still has digits to its left, so it is padded to three: without the
    // padding 1005 would come out as 1.5 and not as 1.005.
    t = QLatin1Char('.') + QStringLiteral("%1").arg(qulonglong(a % 1000), 3, 10, QLatin1Char('0')) + t;
    a /= 1000;
  }
  t = QString::number(qulonglong(a)) + t;
  if (v < 0) t = QLatin1Char('-') + t;
  return t;
}

// Reads hours typed with a decimal comma as hundredths. A lone decimal digit means tenths, and
// digits after the second are cut, not rounded: 7 gives 700, 7,5 gives 750, 7,05 gives 705 and
// 7,129 gives 712. A part that is empty or not a number counts as 0, so a half-typed field still
// lets the sheet recompute.
int64_t TextInNorma(const QString& text) {
  const int virgula = int(text.indexOf(QLatin1Char(',')));
  QString ore = virgula < 0 ? text : text.left(virgula);
  QString sute = virgula < 0 ? QString() : text.mid(virgula + 1);
  ore = ore.trimmed();
  sute = sute.trimmed().left(2);
  if (ore.isEmpty()) ore = QStringLiteral("0");
  if (sute.isEmpty()) sute = QStringLiteral("0");
  if (sute.size() == 1) sute += QLatin1Char('0');
  bool ok1 = false, ok2 = false;
  const int64_t h = ore.toLongLong(&ok1), s = sute.toLongLong(&ok2);
  return (ok1 ? h : 0) * 100 + (ok2 ? s : 0);
}

// Writes hundredths back with two decimals: 705 gives 7,05. The padding keeps the 5 from reading
// as five tenths.
QString TextOre(int64_t sute) {
  return QString::number(sute / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(sute % 100, 2, 10, QLatin1Char('0'));
}

// Takes hundredths of a full norm and puts a space after the comma: 5 gives "0, 05", 75 gives "0,
// 75" and 125 gives "1, 25".
QString TextFractieNorma(int64_t n) {
  if (n <= 9) return QStringLiteral("0, 0") + QString::number(n);
  if (n <= 99) return QStringLiteral("0, ") + QString::number(n);
  return QString::number(n / 100) + QStringLiteral(", ") + QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

// An amount for display while the user types: text of nine characters or more, or text that is no
// plain integer, counts as 0 without a message. A grouped text such as 1.500 is no plain integer
// either, so output of SumaCuPuncte from 1000 up cannot be fed back here.
int64_t SumaTastata(const QString& text) {
  if (text.isEmpty() || text.size() >= 9) return 0;
  bool ok = false;
  const int64_t v = text.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// Splits the total into years and remaining months: 30 gives 2 years and 6 months.
QString TextLuni(int32_t m) {
  return QString::number(m) + UFisaPersonalaReguli(" luni, adică ") + QString::number(m / 12) +
         UFisaPersonalaReguli(" ani şi ") + QString::number(m % 12) + UFisaPersonalaReguli(" luni.");
}

// ------------------------------------------------------------ recomputation

namespace {

const char* kSecundaraEliminata = "Incadrarea secundara a fost eliminata deoarece norma didactica este deja 1, 00";

QString TextUnitate(int32_t u, bool cuPe) {
  switch (u) {
    case 0:
      return cuPe ? UFisaPersonalaReguli(" pe zi lucrătoare") : UFisaPersonalaReguli("zi lucrătoare");
    case 1:
      return cuPe ? UFisaPersonalaReguli(" pe zi calendaristică") : UFisaPersonalaReguli("zi calendaristică");
    case 2:
      return cuPe ? UFisaPersonalaReguli(" pe lună") : UFisaPersonalaReguli("lună");
    default:
      return QStringLiteral("?");
  }
}

// The message is added only if the secondary employment was still on, so recomputing a sheet that
// already dropped it stays quiet. The panels and the bonus section are switched off together with
// the answer.
void EliminaSecundara(const TIntrariRecalculare& in, TRezultatRecalculare& r) {
  if (r.Secundara) r.Mesaje.push_back({QStringLiteral("Observatie"), QString::fromLatin1(kSecundaraEliminata), false});
  r.Secundara = false;
  r.PanouFunctieSecundara = false;
  r.PanouNormaSecundara = false;
  r.PanouSalarSecundar = false;
  r.SporuriSecundare = false;
  (void)in;
}

// A secondary employment survives a full norm when the user asked to keep it, or when the sheet
// only displays what is stored. Without the second case, merely opening an employee would drop a
// stored employment.
bool PastreazaSecundara(const TIntrariRecalculare& in) { return in.Secundara && (in.PastreazaSecundara || in.DoarAfisare); }

// Step 5: the secondary employment while its question is "Da".
void Secundara(const TIntrariRecalculare& in, TRezultatRecalculare& r) {
  // With the answer off, everything that depends on it is hidden. With the answer on but no
  // position chosen, only the position panel stays, since norm, salary and bonuses need a position
  // to be computed from.
  if (!r.Secundara) {
    r.PanouFunctieSecundara = false;
    r.PanouNormaSecundara = false;
    r.PanouSalarSecundar = false;
    r.SporuriSecundare = false;
    return;
  }
  r.PanouFunctieSecundara = true;
  if (!in.FunctieSecundara) {
    r.PanouNormaSecundara = false;
    r.PanouSalarSecundar = false;
    r.SporuriSecundare = false;
    return;
  }
  r.PanouNormaSecundara = true;
  r.SporuriSecundare = true;
  const int32_t h = OreNorma(in.FunctieSecundara);
  r.TextOreSecundar = UFisaPersonalaReguli("Introduceţi norma în ore. Norma întreagă este de ") + QString::number(h) +
                      UFisaPersonalaReguli(" ore pe ") + TextUnitate(UnitateNorma(in.FunctieSecundara), false);
  const int64_t salar = in.FunctieSecundara->Salar(0, 0);
  r.TextMetodaSecundar = UFisaPersonalaReguli("Consideră salarul de încadrare specificat în fişa funcţiei (") +
                         SumaCuPuncte(salar) + UFisaPersonalaReguli(")");
  const int64_t h2 = TextInNorma(in.TextOreSecundar);
  // The typed salary replaces the position's one only under the specified-salary choice; both are
  // amounts for a full norm and are then scaled by the hours.
  const int64_t baza = in.SalarSecundarSpecificat ? SumaTastata(in.TextSalarSecundar) : salar;
  r.PanouSalarSecundar = in.SalarSecundarSpecificat;
  // The hours are in hundredths and h in whole hours, so the quotient is a hundred times the
  // salary. With 3000 for a norm of 8 hours and 4,00 hours typed, 3000 * 400 / 8 is 150000, and
  // Rotunjit51 brings it to 1500.
  r.TextSalarSecundar = SumaCuPuncte(Rotunjit51(Div(__int128(baza) * h2, h)));
}

// Computes in 128 bits, because the product of salary, reference and norm can exceed 64 bits
// before the division. The norm worked is in hundredths while normaFunctiei is in whole hours, so
// a full norm contributes a factor of 100 that the divisor also removes. One extra decimal digit
// is kept for the rounding, which goes up from 6: 15346 gives 1535 but 15345 gives 1534. A
// negative result is handed back for the caller to refuse.
int64_t SalarDidactic(int64_t salar, int64_t referinta, int64_t norma, int64_t normaFunctiei, bool ron) {
  int64_t p = Div(__int128(salar) * referinta * norma, normaFunctiei);
  p /= ron ? int64_t{10000000000} : int64_t{1000000};
  return p / 10 + (p % 10 >= 6 ? 1 : 0);
}

}  // namespace

// Empty for a position without hours of its own, teaching ones included. The text serves both as a
// hint on the sheet and as the explanation inside the refusal built by MotivOrePesteNorma.
QString TextNormaIntreaga(const data::TFunctie& f) {
  const int32_t h = OreNorma(&f);
  if (h <= 0) return {};
  return UFisaPersonalaReguli("o normă întreagă a funcţiei \"") + platform::FromAnsi(f.Nume) +
         UFisaPersonalaReguli("\" înseamnă ") + QString::number(h) + UFisaPersonalaReguli(" ore") +
         TextUnitate(UnitateNorma(&f), true);
}

// An empty answer means the hours are accepted. For a norm of 8 hours the limit is 800 hundredths:
// 800 passes and 850 is refused. A position without a norm has no limit here.
QString MotivOrePesteNorma(int64_t sute, const data::TFunctie& f) {
  const int32_t h = OreNorma(&f);
  if (h <= 0 || sute <= int64_t(h) * 100) return {};
  return UFisaPersonalaReguli("Numărul de ore ") + TextOre(sute) + UFisaPersonalaReguli(" depăşeşte norma întreagă: ") +
         TextNormaIntreaga(f) + UFisaPersonalaReguli(". O încadrare nu poate avea mai multe ore decât norma întreagă.");
}

// Fills a fresh result in one pass and leaves at the first case that fits: no base position, a
// non-teaching one, then for teaching a whole norm with something kept beside it, a plain whole
// norm, a part norm with completion, and a part norm alone. Each case sets the panels it decides
// about, so a new case has to do the same before it returns.
TRezultatRecalculare Recalculeaza(const TIntrariRecalculare& in) {
  TRezultatRecalculare r;
  // The full-norm limits and hints are set ahead of the case analysis, so they are present on the
  // early returns too.
  if (in.Baza && OreNorma(in.Baza) > 0) {
    r.OreNormaIntreaga = int64_t(OreNorma(in.Baza)) * 100;
    r.TextNormaIntreaga = TextNormaIntreaga(*in.Baza);
  }
  if (in.FunctieSecundara && OreNorma(in.FunctieSecundara) > 0) {
    r.OreNormaIntreagaSecundara = int64_t(OreNorma(in.FunctieSecundara)) * 100;
    r.TextNormaIntreagaSecundara = TextNormaIntreaga(*in.FunctieSecundara);
  }
  r.Completare = in.Completare;
  r.Secundara = in.Secundara;
  // The previous norm text is the starting value, and it stays in the result on a path that
  // composes no new one, such as a refused negative salary.
  r.TextNorma = in.TextNormaAnterior;
  if (!in.Baza) {
    r.TextNorma = QStringLiteral("0, 00");
    r.Detalii = false;
    r.IntrebareSecundara = false;
    r.PanouNormaSecundara = false;
    r.SporuriSecundare = false;
    return r;
  }
  r.Detalii = true;
  r.TitluDetalii = UFisaPersonalaReguli("        Detalii despre functia de baza ( ") + platform::FromAnsi(in.NumeBaza) +
                   UFisaPersonalaReguli(" )");

  // For a non-teaching position the salary comes from hours and the position's own amount, so
  // grade, teaching norm and completion are switched off, and the completion answer is cleared
  // along with its section.
  if (!in.Baza->EsteDidactica()) {
    r.PanouNormaDidactica = false;
    r.PanouGrad = false;
    r.IntrebareCompletare = false;
    r.SectiuneCompletare = false;
    r.Completare = false;
    r.Sporuri = true;
    r.PanouOre = true;
    r.PanouSalar = in.Primarie ? false : in.SalarSpecificat;
    const int32_t h = OreNorma(in.Baza);
    r.TextOreNondidactic =
        (in.Primarie ? UFisaPersonalaReguli("Numărul de ore conform incadrarii. O normă întreagă înseamnă ")
                     : UFisaPersonalaReguli("Numărul de ore conform normei. O normă întreagă înseamnă ")) +
        QString::number(h) + UFisaPersonalaReguli(" ore") + TextUnitate(UnitateNorma(in.Baza), true) +
        UFisaPersonalaReguli(".");
    const int64_t salar = in.Baza->Salar(0, 0);
    r.TextMetoda1 = UFisaPersonalaReguli("Consideră salarul pentru norma întreagă specificat în fişa funcţiei  (") +
                    SumaCuPuncte(salar) + UFisaPersonalaReguli(")");
    const int64_t ore = TextInNorma(in.TextOre);
    const int64_t baza = in.SalarSpecificat ? SumaTastata(in.TextSalar) : salar;
    r.TextSalarNondidactic = SumaCuPuncte(Rotunjit51(Div(__int128(baza) * ore, h)));
    // Hundredths of hours divided by whole hours give a percentage directly: 4,00 hours of an
    // 8-hour norm is 400 / 8 = 50. Any fraction is cut off, so 799 of 800 hundredths still counts
    // as 99 and not as a whole norm.
    const int64_t n = Div(ore, h);
    // The order of these cases matters. A full norm drops the secondary employment unless it is to
    // be kept, and that exception does not apply to a town hall. Below a full norm the town hall
    // still gets no secondary question, while elsewhere it is offered.
    if (n > 99 && !in.Primarie && PastreazaSecundara(in)) {
      r.IntrebareSecundara = true;
      Secundara(in, r);
    } else if (n > 99) {
      EliminaSecundara(in, r);
    } else if (in.Primarie) {
      r.IntrebareSecundara = false;
      r.Secundara = false;
    } else {
      r.IntrebareSecundara = true;
      Secundara(in, r);
    }
    if (n <= 9)
      r.TextNorma = QStringLiteral("00") + QString::number(n);
    else if (n <= 99)
      r.TextNorma = QStringLiteral("0") + QString::number(n);
    else if (n == 100)
      r.TextNorma = QStringLiteral("100");
    else
      r.TextNorma = QStringLiteral("Depasire la norma: ") + QString::number(n);
    return r;
  }

  // Teaching base position.
  r.PanouNormaDidactica = true;
  r.PanouGrad = true;
  r.Sporuri = true;
  r.IntrebareCompletare = true;
  r.PanouOre = false;
  r.PanouSalar = false;
  // Norm and grid salary both depend on seniority and grade, so a change of either can turn the
  // same entered hours from a part norm into a whole one and move the sheet to another case below.
  const int64_t N = in.Baza->Norma(in.Vechime, in.Grad);
  const int64_t salarGrila = in.Baza->Salar(in.Vechime, in.Grad);
  r.TextNormaCalculata = QString::number(N) + UFisaPersonalaReguli(" ore pe săptămână");
  r.NormaCalculata = N * 100;
  // Red marks more hours than the position's norm; an exact match is still fine.
  r.NormaRosie = r.NormaCalculata < in.NormaIntrodusa;
  const int64_t salar = SalarDidactic(salarGrila, in.ReferintaDidactici, in.NormaIntrodusa, N, in.CalculezInRON);
  if (salar < 0) {
    r.Eroare = QStringLiteral("Salarul nu trebuie sa rezulte negativ...");
    return r;
  }
  r.TextSalarBaza = SumaCuPuncte(salar) + UFisaPersonalaReguli(" LEI pe lună");

  // Takes tenths of a percent to whole percent, going up from 6: 1200 of 1800 gives 666 and then
  // 67, while 995 gives 99 and 996 gives 100. This decides whether the tests for n > 99 see a full
  // norm.
  auto rotunjit = [](int64_t t) { return t / 10 + (t % 10 > 5 ? 1 : 0); };
  // Must be tested before the plain whole-norm case that follows, which cancels both the
  // completion and the secondary employment.
  if (in.NormaIntrodusa == r.NormaCalculata && ((in.DoarAfisare && r.Completare) || PastreazaSecundara(in))) {
    // A whole norm beside a completion or a secondary employment the user
    // kept: both are shown as they stand, the completion only while loading.
    const bool completare = in.DoarAfisare && r.Completare;
    r.Completare = completare;
    r.SectiuneCompletare = completare;
    if (completare) {
      // A whole base norm leaves no hours to complete, so a stored completion above zero is shown
      // in red rather than removed.
      r.MaximCompletare = 0;
      r.CompletareRosie = in.NormaCompletare > 0;
      const int64_t sc = SalarDidactic(salarGrila, in.ReferintaDidactici, in.NormaCompletare, N, in.CalculezInRON);
      if (sc < 0) {
        r.Eroare = QStringLiteral("Salarul nu trebuie sa rezulte negativ...");
        return r;
      }
      r.TextSalarCompletare = SumaCuPuncte(sc) + UFisaPersonalaReguli(" LEI pe lună");
    }
    r.IntrebareSecundara = true;
    Secundara(in, r);
    // Without a completion the whole base norm is 100. The secondary share is added on top: 2,00
    // hours of an 8-hour position adds 200 / 8 = 25, and the text becomes "1, 25".
    int64_t n = 100;
    if (completare) n = rotunjit(Div(__int128(in.NormaCompletare + in.NormaIntrodusa) * 1000, r.NormaCalculata));
    if (r.Secundara && in.FunctieSecundara) n += Div(TextInNorma(in.TextOreSecundar), OreNorma(in.FunctieSecundara));
    r.TextNorma = TextFractieNorma(n);
    return r;
  }
  // Reached with a whole norm and nothing to keep beside it. Completion and secondary employment
  // are each cancelled with a message, but only if they were on, so an unchanged sheet produces
  // none.
  if (in.NormaIntrodusa == r.NormaCalculata) {
    if (r.Completare) {
      r.Completare = false;
      r.Mesaje.push_back(
          {QStringLiteral("Mesaj"),
           QStringLiteral("Am anulat completarea normei deoarece angajatul figureaza acum cu norma completa"), false});
    }
    r.SectiuneCompletare = false;
    if (r.Secundara) {
      r.Secundara = false;
      r.Mesaje.push_back({QStringLiteral("Mesaj"),
                          QStringLiteral("Anulez a doua incadrare deoarece angajatul are deja norma intraga"), false});
    }
    r.PanouFunctieSecundara = false;
    r.PanouNormaSecundara = false;
    r.PanouSalarSecundar = false;
    r.SporuriSecundare = false;
    r.TextNorma = QStringLiteral("1, 00");
    return r;
  }
  if (r.Completare) {
    r.SectiuneCompletare = true;
    // The completion can fill at most what the base leaves free: 1200 entered of 1800 leaves 600.
    r.MaximCompletare = r.NormaCalculata - in.NormaIntrodusa;
    r.CompletareRosie = in.NormaCompletare > r.MaximCompletare;
    const int64_t sc = SalarDidactic(salarGrila, in.ReferintaDidactici, in.NormaCompletare, N, in.CalculezInRON);
    if (sc < 0) {
      r.Eroare = QStringLiteral("Salarul nu trebuie sa rezulte negativ...");
      return r;
    }
    r.TextSalarCompletare = SumaCuPuncte(sc) + UFisaPersonalaReguli(" LEI pe lună");
    // Base and completion are added before dividing, so the share is rounded once. 900 and 450 of
    // 1800 give 750 tenths of a percent, which is 75.
    const int64_t t = Div(__int128(in.NormaCompletare + in.NormaIntrodusa) * 1000, r.NormaCalculata);
    int64_t n = rotunjit(t);
    // Here n covers base and completion only. The secondary hours are added after the decision, so
    // they can lift the total over 100 without causing their own removal.
    if (n > 99 && !PastreazaSecundara(in)) {
      EliminaSecundara(in, r);
    } else {
      r.IntrebareSecundara = true;
      Secundara(in, r);
      if (r.Secundara && in.FunctieSecundara) n += Div(TextInNorma(in.TextOreSecundar), OreNorma(in.FunctieSecundara));
    }
    r.TextNorma = TextFractieNorma(n);
    return r;
  }
  r.SectiuneCompletare = false;
  r.IntrebareSecundara = true;
  const int64_t t = Div(__int128(in.NormaIntrodusa) * 1000, r.NormaCalculata);
  const int64_t n = rotunjit(t);
  if (r.Secundara) {
    if (n > 99 && !PastreazaSecundara(in))
      EliminaSecundara(in, r);
    else
      Secundara(in, r);
  } else {
    r.PanouFunctieSecundara = false;
    r.PanouNormaSecundara = false;
    r.PanouSalarSecundar = false;
    r.SporuriSecundare = false;
    r.TextNorma = TextFractieNorma(n);
  }
  return r;
}

// Compares the norms after an edit: below the whole norm it returns the room left for a
// completion, for example 600 for 1200 of 1800. At or above it a completion has no place, so one
// that was on is reported as cancelled. The caller gets the message back; nothing is shown from
// here.
TSchimbareNorma NormaSchimbata(int64_t normaIntrodusa, int64_t normaCalculata, bool completare) {
  TSchimbareNorma s;
  if (normaIntrodusa < normaCalculata) {
    s.MaximCompletare = normaCalculata - normaIntrodusa;
  } else if (completare) {
    s.CompletareAnulata = true;
    s.Mesaj = TMesajFisa{
        QStringLiteral("Mesaj"),
        QStringLiteral("Am anulat rubrica de completare a normei deoarece angajatul are acum norma intreaga"), false};
  }
  return s;
}

// ------------------------------------------------------------ bonus items

std::vector<int32_t> SporuriOferite() {
  std::vector<int32_t> out;
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  const calculation::TImageColection* stat = calculation::StatCurent();
  const bool primarie = calculation::PrimariaCurenta();
  const data::TListaAngajati* angajati = primarie && stat ? &stat->ListaAngajati() : nullptr;
  for (int32_t i = 0; i < l.NumarSporuri(); ++i) {
    const data::TSpor* s = l.GetSpor(i);
    // A bonus without variants is left out, because an element always names a variant and there
    // would be none to point at.
    if (s->Inregistrare()->GetCategorieSpor1() != data::csNormal || s->Variante.empty()) continue;
    // The employee list is passed only for a town hall with a current statement; otherwise the
    // filter gets null.
    if (calculation::SporLasatDeoparte(primarie, *s, angajati)) continue;
    out.push_back(i);
  }
  return out;
}

// Matches the stored bonuses of an employment to the offered ones by name. The result has one
// element per offered bonus in the same order: not granted with variant 0 unless an entry matches,
// and with several matching entries the last one counts. Entries that match no offered bonus leave
// no trace in the result.
std::vector<int32_t> MarcheazaSporurile(const std::vector<int32_t>& oferite, const std::vector<AnsiString>& intrari) {
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  std::vector<int32_t> out;
  for (int32_t spor : oferite) {
    const data::TSpor* s = l.GetSpor(spor);
    int32_t element = ElementSpor(spor, 0, false);
    for (const AnsiString& e : intrari) {
      // An entry is two digits for the variant followed by the bonus name. The length test comes
      // first so that taking the rest after two characters stays within the text.
      if (e.size() < 2 || e.substr(2) != s->Inregistrare()->GetNumeSpor1()) continue;
      // Both characters are still digit codes, and 528 is what "00" gives: 48 * 10 + 48. For "03"
      // the sum is 480 + 51 = 531, so the variant is 3.
      int32_t v = (static_cast<unsigned char>(e[0]) * 10 + static_cast<unsigned char>(e[1])) - 528;
      // A variant number the bonus does not have falls back to the first one, keeping the bonus
      // granted and the index valid.
      if (v < 0 || v >= static_cast<int32_t>(s->Variante.size())) v = 0;
      element = ElementSpor(spor, v, true);
    }
    out.push_back(element);
  }
  return out;
}

// The flag changes only the space after the opening bracket, so texts made with different flags
// for the same element are not equal. A variant index beyond the list leaves the brackets empty.
QString TextElementSpor(int32_t element, bool laUmplere) {
  const data::TSpor* s = calculation::ListaSporuriCurenta().GetSpor(SporulElementului(element));
  const int32_t v = VariantaElementului(element);
  const QString varianta = v < static_cast<int32_t>(s->Variante.size())
                               ? platform::FromAnsi(s->Variante[size_t(v)]->Inregistrare()->GetNumeMetoda1())
                               : QString();
  return platform::FromAnsi(s->Inregistrare()->GetNumeSpor1()) +
         (laUmplere ? UFisaPersonalaReguli(" (") : UFisaPersonalaReguli(" ( ")) + varianta + UFisaPersonalaReguli(" )");
}

// ------------------------------------------------------------ acceptance

data::TTipIncadrare TipIncadrareFisa(bool bazaDidactica, bool completare, bool secundara) {
  if (!bazaDidactica) return secundara ? data::tiNondidacticaSecondata : data::tiNondidactica;
  if (completare) return secundara ? data::tiDidacticaComletataSecondata : data::tiDidacticaCompletata;
  return secundara ? data::tiDidacticaSecondata : data::tiDidactica;
}

namespace {

// Refusals go through here: the message is shown at once and also recorded, with the flag true.
// The messages Recalculeaza collects carry false, as nothing has shown them yet.
void MesajFisaPersonalaReguli(TRezultatAcceptare& r, const QString& titlu, const QString& text) {
  r.Mesaje.push_back({titlu, text, true});
  platform::ShowMessage(text, titlu);
}

template <typename T>
void ScrieSporuri(T& incadrare, const std::vector<int32_t>& elemente) {
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  // Slots are numbered by granted bonuses, not by offered ones: with the first and third of three
  // granted, they fill slots 0 and 1. The count is therefore known and set before the slots are
  // written.
  std::vector<int32_t> acordate;
  for (int32_t e : elemente)
    if (ElementAcordat(e)) acordate.push_back(e);
  incadrare.SetNumarSporuri(static_cast<int32_t>(acordate.size()));
  for (size_t k = 0; k < acordate.size(); ++k) {
    incadrare.SetNumeSpor(int32_t(k), l.GetSpor(SporulElementului(acordate[k]))->Inregistrare()->GetNumeSpor1());
    incadrare.SetVariantaSpor(int32_t(k), VariantaElementului(acordate[k]));
  }
}

void ScrieCamp(data::TAngajatV2& r, const std::string& nume, const TValoareCamp& v) {
  // The type held by the value picks the setter, with exact type matches so that a bool is not
  // taken for an integer. Whatever is none of the four tested types goes to the date setter, so a
  // new type in the variant needs a branch of its own.
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>)
          r.SetBooleanByName(nume, x);
        else if constexpr (std::is_same_v<T, int32_t>)
          r.SetIntegerByName(nume, x);
        else if constexpr (std::is_same_v<T, int64_t>)
          r.SetInt64ByName(nume, x);
        else if constexpr (std::is_same_v<T, AnsiString>)
          r.SetStringByName(nume, x);
        else
          r.SetTDateTimeByName(nume, x);
      },
      v);
}

// An employment as its stream writes and reads it back.
std::unique_ptr<data::TIncadrareNondidactica> CopieIncadrare(const data::TIncadrareNondidactica& sursa) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  {
    data::TWriter w(buffer);
    sursa.SaveToWriter(w);
    // The writer has to hand its bytes to the buffer before they are read. The buffer has one
    // position for reading and writing, which stands at the end after the save, hence the seek
    // back to 0.
    w.FlushBuffer();
  }
  buffer.seek(0);
  data::TReader reader(buffer);
  return data::TIncadrareNondidactica::CreateFromReader(reader, sursa.id_stat_de_plata());
}

// Builds a non-teaching employment from the typed texts, for the base as well as the secondary
// position. Hours above the full norm throw a platform::Exception with the reason, which
// AcceptaFisa catches and turns into a refusal. The caption is passed along so that the salary
// field can be named.
std::unique_ptr<data::TIncadrareNondidactica> Nondidactica(int32_t id, const data::TFunctie& f, const QString& ore,
                                                           const QString& salar, bool specificat,
                                                           const QString& caseta) {
  auto n = data::TIncadrareNondidactica::Create(id);
  n->Inregistrare()->SetNumeFunctie1(f.Nume);
  const int64_t sute = calculation::TextInValoare(platform::ToAnsi(ore), 2);
  if (const QString motiv = MotivOrePesteNorma(sute, f); !motiv.isEmpty()) throw platform::Exception(motiv);
  n->Inregistrare()->SetDimensiuneNorma1(static_cast<int32_t>(sute));
  // Under the position's salary the "Salar:" edit is hidden and its value is
  // not used: left empty, the employment keeps the position's salary instead
  // of refusing a field the user cannot see.
  const bool nefolosit = !specificat && salar.trimmed().isEmpty();
  n->Inregistrare()->SetValoareAsociata1(nefolosit ? f.Salar(0, 0) : IntregDinCaseta(salar, caseta));
  n->Inregistrare()->SetMetodaCalcul1(specificat ? data::mcSpecificat : data::mcProportional);
  return n;
}

}  // namespace

// Decides whether AcceptaFisa rebuilds the employments at all. A new sheet value that feeds an
// employment must be compared here as well, or a change to it alone would be ignored on
// acceptance.
bool IncadrareNeschimbata(const TValoriFisa& a, const TValoriFisa& b) {
  return a.IndexBaza == b.IndexBaza && a.Grad == b.Grad && a.NormaIntrodusa == b.NormaIntrodusa &&
         a.NormaCalculata == b.NormaCalculata && a.NormeNivele == b.NormeNivele &&
         a.IntrebareCompletareVizibila == b.IntrebareCompletareVizibila && a.Completare == b.Completare &&
         a.NormaCompletare == b.NormaCompletare && a.TextOre == b.TextOre && a.TextSalar == b.TextSalar &&
         a.SalarSpecificat == b.SalarSpecificat && a.IntrebareSecundaraVizibila == b.IntrebareSecundaraVizibila &&
         a.IndexSecundara == b.IndexSecundara && a.TextOreSecundar == b.TextOreSecundar &&
         a.TextSalarSecundar == b.TextSalarSecundar && a.SalarSecundarSpecificat == b.SalarSecundarSpecificat &&
         a.SporuriBaza == b.SporuriBaza && a.SporuriCompletare == b.SporuriCompletare &&
         a.SporuriSecundare == b.SporuriSecundare;
}

// Converts ten-thousandths of a norm to whole percent, going up from 51: 7550 gives 75 and 7551
// gives 76. Employments adding up to more than one norm are held at 100, so 12500 gives 100.
int32_t ProcentCrestereDinNorma(int64_t P) {
  const int64_t p = P / 100 + (P % 100 > 50 ? 1 : 0);
  return static_cast<int32_t>(std::clamp<int64_t>(p, 0, 100));
}

// Tests a granted bonus by asking for its calculation base and seeing whether that throws; the
// value itself is not used. Only percentage-of-base variants are tested. An empty answer means no
// objection, which includes bonuses not granted and elements whose variant does not exist.
QString MotivSporNeplatibil(int32_t element, bool secundara) {
  if (!ElementAcordat(element)) return {};
  const data::TSpor* s = calculation::ListaSporuriCurenta().GetSpor(SporulElementului(element));
  const int32_t v = VariantaElementului(element);
  if (!s || v < 0 || v >= static_cast<int32_t>(s->Variante.size())) return {};
  const auto* m = dynamic_cast<const data::TMetodaCalculSporProcentBaza*>(s->Variante[size_t(v)].get());
  if (!m) return {};
  const bool dupaVechime = dynamic_cast<const data::TMetodaCalculSporProcentLista*>(m) != nullptr;
  try {
    calculation::BazaSpor(secundara ? calculation::TVariantaSpor::Secundar : calculation::TVariantaSpor::NondidacticBaza,
                          dupaVechime, m->InregistrareBaza()->GetBazaDeCalcul1());
  } catch (const platform::Exception&) {
    return UFisaPersonalaReguli(
               "Sporul „%1” (%2) nu se poate calcula la funcţia %3 a angajatului: baza sa de calcul se "
               "calculează doar pentru funcţiile didactice. Alegeţi o altă variantă a sporului sau nu îl acordaţi.")
        .arg(platform::FromAnsi(s->Inregistrare()->GetNumeSpor1()),
             platform::FromAnsi(m->Inregistrare()->GetNumeMetoda1()),
             secundara ? UFisaPersonalaReguli("secundară") : UFisaPersonalaReguli("de bază"));
  }
  return {};
}

// Works in two phases. Up to the duplicate-name check a refusal returns with the shown employee
// and the list unchanged, since the work is done on a copy that is destroyed on return. After it
// the override list, the list entry and the month's data are moved over without a further refusal.
// Keep new checks in the first phase.
TRezultatAcceptare AcceptaFisa(const TValoriFisa& v, data::TAngajat& aratat, const data::TOverrideList* listaInitiala) {
  TRezultatAcceptare rez;
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  if (v.IndexBaza < 0 || v.IndexBaza >= functii.NumarFunctii()) {
    MesajFisaPersonalaReguli(rez, QStringLiteral("Problema"), QStringLiteral("Nu este selectata functia de baza ..."));
    return rez;
  }
  // A nameless employee would stand in the list as an empty row that no
  // monthly list can match.
  if (QString::fromLatin1(v.Nume.c_str()).trimmed().isEmpty()) {
    MesajFisaPersonalaReguli(rez, QStringLiteral("Problema"),
                             UFisaPersonalaReguli("Numele angajatului nu este completat."));
    return rez;
  }
  // A failed check of the personal code is a question, not a refusal. Only answer 1 goes on; any
  // other one ends the acceptance without adding a message.
  if (!calculation::VerificaCNP(v.CNP)) {
    platform::Question q;
    q.Caption = QStringLiteral("Confirmare");
    q.Lines = QStringList{QStringLiteral("Atentie!\n\rCodul numeric personal (") + platform::FromAnsi(v.CNP) +
                          QStringLiteral(") este INCORECT!\n\rIgnorati eroarea si continuati cu C.N.P-ul gresit?")};
    q.Buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    q.DefaultButton = 1;
    if (platform::Ask(q) != 1) return rez;
  }
  const int32_t id = aratat.id_stat_de_plata();
  // The values as they were loaded. When null there is nothing to compare with, so the values the
  // sheet supplies are written.
  const TValoriFisa* inc = v.Incarcate;
  // Everything the sheet does not show passes through the copy unchanged.
  std::unique_ptr<data::TAngajat> copie = aratat.Cloneaza(aratat.Inregistrare()->GetNume1());
  data::TAngajatV2& r = *copie->Inregistrare();
  if (v.Primarie) r.SetModelFisaPersonala1(2);
  // The town hall edits set 1 only: set 2 goes back as it was read.
  if (v.Dec1) v.Dec1->Scrie(r, 1);
  if (v.Dec2) v.Dec2->Scrie(r, 2);
  // A control left as it was loaded writes nothing: the stored value stays,
  // also one the control could not show.
  auto neschimbat = [inc](const std::string& nume, const TValoareCamp& valoare) {
    if (!inc) return false;
    for (const auto& [n, x] : inc->Campuri)
      if (n == nume) return x == valoare;
    return false;
  };
  for (const auto& [nume, valoare] : v.Campuri)
    if (!neschimbat(nume, valoare)) ScrieCamp(r, nume, valoare);
  if (!inc || v.Nume != inc->Nume) r.SetNume1(v.Nume);
  if (!inc || v.CNP != inc->CNP) r.SetCodNumericPersonal1(v.CNP);
  // The grade the sheet shows is the one its salary was computed with.
  if (!v.Primarie && (!inc || v.Grad != inc->Grad)) r.SetGradDidactic1(v.Grad);
  if (!inc || v.Stare != inc->Stare) r.SetStare1(v.Stare);
  if (!v.Primarie && (!inc || !(v.Venituri == inc->Venituri))) r.SetVenituri1(v.Venituri);
  if (!inc || v.Retineri != inc->Retineri) {
    // The deductions the list does not offer (a fixed deduction with values
    // of its own) stay; the others follow the checks, in the stored order.
    auto are = [](const std::vector<AnsiString>& l, const AnsiString& x) {
      return std::find(l.begin(), l.end(), x) != l.end();
    };
    // Two passes keep the stored order and drop duplicates. With A, X, B stored, A, B, C offered
    // and B, C checked, the first pass drops A and keeps X and B, and the second appends C, giving
    // X, B, C.
    std::vector<AnsiString> retineri;
    for (const AnsiString& x : aratat.ListaRetineri)
      if ((!are(v.RetineriOferite, x) || are(v.Retineri, x)) && !are(retineri, x)) retineri.push_back(x);
    for (const AnsiString& x : v.Retineri)
      if (!are(retineri, x)) retineri.push_back(x);
    copie->ListaRetineri = std::move(retineri);
  }
  // Bank accounts as the accounts window left them in the shown employee.
  const data::TAngajatV2& a = *aratat.Inregistrare();
  // Written after the general fields, so the accounts of the shown employee have the last word
  // over anything set before.
  r.SetContPersonalCuNumarCont1(a.GetContPersonalCuNumarCont1());
  r.SetORetinereCuNumarCont1(a.GetORetinereCuNumarCont1());
  r.SetBanca11(a.GetBanca11());
  r.SetBanca21(a.GetBanca21());
  r.SetNr11(a.GetNr11());
  r.SetNr21(a.GetNr21());
  r.SetRetinere11(a.GetRetinere11());
  r.SetCod11(a.GetCod11());
  r.SetCod21(a.GetCod21());

  if (!inc || v.Persoane != inc->Persoane) {
    // Read from the shown employee, because the copy's own list is cleared just below and rebuilt
    // from the rows.
    const auto* incarcate = a.GetListaPersoaneIntretinute1();
    auto* lista = r.GetListaPersoaneIntretinute1();
    lista->Clear();
    for (size_t k = 0; k < v.Persoane.size(); ++k) {
      const TPersoanaFisa& p = v.Persoane[k];
      auto* d = lista->AddNew();
      // A row as it was loaded keeps its dependant whole (a coefficient the
      // row shows from the configuration included).
      const TPersoanaFisa* la = nullptr;
      if (inc && p.Origine >= 0)
        for (const TPersoanaFisa& x : inc->Persoane)
          if (x.Origine == p.Origine) la = &x;
      // Origine is a position in the shown employee's list. Equality with the loaded row proves it
      // was not edited, and the count guards against a list that has become shorter than when it
      // was loaded.
      if (la && *la == p && p.Origine < incarcate->Count()) {
        d->CopyFieldsFrom(*incarcate->GetElem(p.Origine));
        continue;
      }
      d->SetNume1(p.Nume);
      d->SetPrenume1(p.Prenume);
      d->SetCNP1(p.CNP);
      d->SetGradRudenie1(p.Grad);
      d->SetStareSanatate1(p.Stare);
      // The -1 stays for a row whose grade does not exceed 9. Above that the typed coefficient
      // replaces it, in hundred-thousandths: 0,45000 is stored as 45000. Unreadable text refuses
      // the whole sheet, naming the row counted from 1.
      d->SetFactor1(-1);
      if (p.Grad > 9) {
        const std::optional<int64_t> c = CoeficientDinText(p.Coeficient);
        if (!c) {
          MesajFisaPersonalaReguli(rez, UFisaPersonalaReguli("Problemă"),
                                   UFisaPersonalaReguli("În cazul persoanei aflate în întreţinere numărul ") +
                                       QString::number(k + 1) +
                                       UFisaPersonalaReguli(" nu a fost completat corect coeficientul de deducere"));
          return rez;
        }
        d->SetFactor1(static_cast<int32_t>(*c));
      }
    }
  }

  // The percentage and the correction are changed further down on this copy, so a later refusal
  // leaves the shown employee's seniority as it was.
  copie->SetVechime(data::TCalculVechime::CreateCopie(*aratat.Vechime()));

  const data::TFunctie& baza = *functii.GetFunctie(v.IndexBaza);
  // With nothing changed, the employments that came with the copy stay, and so does the growth
  // percentage, which is set only inside this block.
  if (!inc || !IncadrareNeschimbata(v, *inc)) {
    const data::TFunctie* secundara =
        v.IntrebareSecundaraVizibila && v.IndexSecundara >= 0 && v.IndexSecundara < functii.NumarFunctii()
            ? functii.GetFunctie(v.IndexSecundara)
            : nullptr;
    // The town-hall sheet shows no second employment: one the employee holds stays.
    std::unique_ptr<data::TIncadrareNondidactica> secundaraPastrata;
    if (v.Primarie && aratat.EsteSecondat() && !baza.EsteDidactica())
      secundaraPastrata = CopieIncadrare(*aratat.GetFunctiaNondidacticaSecundara());
    // A completion kept on the sheet stays at the position it was made at
    // (it may be another school's position than the base one).
    AnsiString pozitieCompletare = baza.Nume;
    if (aratat.EsteDidactic() && aratat.EsteCompletat() &&
        aratat.GetFunctiaDidacticaCompletare()->NumeFunctie() != aratat.GetFunctiaDidacticaBaza()->NumeFunctie())
      pozitieCompletare = aratat.GetFunctiaDidacticaCompletare()->NumeFunctie();
    const bool completare = baza.EsteDidactica() && v.IntrebareCompletareVizibila && v.Completare;
    // The kept secondary employment counts here like one chosen on the sheet; otherwise the type
    // would say there is none while one is stored.
    const data::TTipIncadrare tip =
        TipIncadrareFisa(baza.EsteDidactica(), completare, secundara != nullptr || secundaraPastrata != nullptr);
    r.SetTipIncadrare1(data::tiNedefinit);
    copie->SetTipIncadrare(tip);

    int64_t P = 0;  // ten-thousandths of a full norm
    if (baza.EsteDidactica()) {
      auto did = data::TIncadrareDidacticaSimpla::Create(id);
      did->Inregistrare()->SetNumeFunctie1(baza.Nume);
      // Fewer than two levels means one norm for the whole position; otherwise the hours of each
      // level are stored under its index.
      if (v.NormeNivele.size() < 2)
        did->SetNormaUnica(static_cast<int32_t>(v.NormaIntrodusa));
      else
        for (size_t i = 0; i < v.NormeNivele.size(); ++i) did->SetNormaNivel(int32_t(i), v.NormeNivele[i]);
      // A whole norm adds 10000, so 900 of 1800 adds 5000. Division by a norm of zero adds
      // nothing.
      P += Div(__int128(v.NormaIntrodusa) * 10000, v.NormaCalculata);
      ScrieSporuri(*did, v.SporuriBaza);
      copie->SetFunctiaDidacticaBaza(std::move(did));
      if (completare) {
        auto c = data::TIncadrareDidacticaSimpla::Create(id);
        c->Inregistrare()->SetNumeFunctie1(pozitieCompletare);
        c->SetNormaUnica(static_cast<int32_t>(v.NormaCompletare));
        P += Div(__int128(v.NormaCompletare) * 10000, v.NormaCalculata);
        ScrieSporuri(*c, v.SporuriCompletare);
        copie->SetFunctiaDidacticaCompletare(std::move(c));
      }
    } else {
      std::unique_ptr<data::TIncadrareNondidactica> n;
      try {
        n = Nondidactica(id, baza, v.TextOre, v.TextSalar, v.SalarSpecificat, UFisaPersonalaReguli("Salar:"));
      } catch (const platform::Exception& e) {
        MesajFisaPersonalaReguli(rez, QStringLiteral("Quendel"), e.Message());
        return rez;
      }
      // A bonus that could not pay is not granted silently.
      for (int32_t e : v.SporuriBaza)
        if (const QString motiv = MotivSporNeplatibil(e, false); !motiv.isEmpty()) {
          MesajFisaPersonalaReguli(rez, QStringLiteral("Problema"), motiv);
          return rez;
        }
      // The stored size is hundredths of hours and the norm whole hours, so a factor of 100 gives
      // ten-thousandths: 4,00 of 8 hours is 400 * 100 / 8 = 5000, on the same scale as the
      // teaching share.
      P += Div(__int128(n->Inregistrare()->GetDimensiuneNorma1()) * 100, OreNorma(&baza));
      ScrieSporuri(*n, v.SporuriBaza);
      copie->SetFunctiaNondidacticaBaza(std::move(n));
    }
    if (secundara) {
      std::unique_ptr<data::TIncadrareNondidactica> n;
      try {
        n = Nondidactica(id, *secundara, v.TextOreSecundar, v.TextSalarSecundar, v.SalarSecundarSpecificat,
                         UFisaPersonalaReguli("Salar: (funcţia secundară)"));
      } catch (const platform::Exception& e) {
        MesajFisaPersonalaReguli(rez, QStringLiteral("Quendel"), e.Message());
        return rez;
      }
      // The check runs with the secondary flag, so the calculation base is tested for that
      // employment and the refusal names the secondary position.
      for (int32_t e : v.SporuriSecundare)
        if (const QString motiv = MotivSporNeplatibil(e, true); !motiv.isEmpty()) {
          MesajFisaPersonalaReguli(rez, QStringLiteral("Problema"), motiv);
          return rez;
        }
      P += Div(__int128(n->Inregistrare()->GetDimensiuneNorma1()) * 100, OreNorma(secundara));
      ScrieSporuri(*n, v.SporuriSecundare);
      copie->SetFunctiaNondidacticaSecundara(std::move(n));
    } else if (secundaraPastrata) {
      // The employment holds its position by name, so the norm is looked up in the current list.
      // If the name is no longer there, the employment is still kept but adds 0 to P.
      const data::TFunctie* f = nullptr;
      for (int32_t i = 0; i < functii.NumarFunctii(); ++i)
        if (functii.GetFunctie(i)->Nume == secundaraPastrata->NumeFunctie()) f = functii.GetFunctie(i);
      P += Div(__int128(secundaraPastrata->Inregistrare()->GetDimensiuneNorma1()) * 100, f ? OreNorma(f) : 0);
      copie->SetFunctiaNondidacticaSecundara(std::move(secundaraPastrata));
    }
    // P now holds the sum of the parts: a base of 5000 and a secondary share of 2500 give 75
    // percent.
    copie->Vechime()->SetProcentCrestere(ProcentCrestereDinNorma(P));
  }

  // Names are unique in any letter case: the monthly lists match them so.
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  const std::string cheie = data::CheieNume(v.Nume);
  data::TAngajat* potrivire = nullptr;
  for (int32_t i = 0; i < lista.NumarAngajati(); ++i)
    if (data::CheieNume(lista.GetAngajat(i)->Inregistrare()->GetNume1()) == cheie) potrivire = lista.GetAngajat(i);
  // A match with the employee being edited is no conflict, so keeping the name or changing only
  // its letter case passes.
  if (potrivire && potrivire != &aratat) {
    MesajFisaPersonalaReguli(rez, QStringLiteral("Problema"), QStringLiteral("Exista deja un angajat cu acest nume"));
    return rez;
  }

  if (v.Primarie && (!inc || v.VechimeTastata != inc->VechimeTastata)) {
    // The total typed becomes the total: the correction takes the difference,
    // and the periods stored (from a school's sheet) stay.
    data::TCalculVechime& vechime = *copie->Vechime();
    // The present total already contains the old correction, so only the difference is added: with
    // a correction of 10, a total of 100 and 120 typed, the new correction is 30. The sum is done
    // in 64 bits and clamped before it is narrowed.
    const int64_t corectie = int64_t(vechime.CorectieTotala) + v.VechimeTastata - vechime.VechimeTotala();
    vechime.CorectieTotala = static_cast<int32_t>(std::clamp<int64_t>(corectie, INT32_MIN, INT32_MAX));
    vechime.SetProcentCrestere(vechime.ProcentCrestere());
  }

  // From here nothing refuses: the override list and the flag move.
  (void)listaInitiala;
  copie->SetListaDiferente(aratat.PreiaListaDiferente());
  // Here a refers to the shown employee's own record, so the flag has to be copied before the next
  // statement clears it.
  r.SetAreDiferente1(a.GetAreDiferente1());
  aratat.Inregistrare()->SetAreDiferente1(false);

  // Copied by value before the exchange, since the month's data is still filed under the old name
  // and needs both names for the renaming.
  const AnsiString numeVechi = a.GetNume1();
  const int32_t index = lista.IndexOf(&aratat);
  // A plain pointer taken before release gives up ownership; the list holds the object from then
  // on, and the days of the month and the result still need to reach it.
  data::TAngajat* nou = copie.get();
  if (index >= 0) {
    // The list takes the new object first, and only then does the statement become owner of the
    // old one. After this the caller must not delete the employee it passed in.
    lista.SetAngajat(index, copie.release());
    rez.Pozitia = index;
    // The replaced object stays alive: windows and contexts may hold it.
    calculation::StatDePlataCurent().PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(&aratat));
    if (numeVechi != v.Nume) {
      data::TDateStatDePlata& stat = calculation::StatDePlataCurent();
      if (stat.AreLunaCurenta()) stat.DateLunaCurenta().RedenumesteAngajat(numeVechi, v.Nume);
    }
  } else {
    // An employee that was not in the list is appended. In this case the object passed in is not
    // taken over and remains with its owner.
    rez.Pozitia = lista.Add(copie.release());
  }
  // Days of the month kept in the record (unpaid child care) take the days
  // worked' place, as where the statement takes them.
  if (data::TDateStatDePlata& stat = calculation::StatDePlataCurent(); stat.AreLunaCurenta())
    for (const auto& c : nou->Inregistrare()->Metadata().Campuri())
      if (c->Limita && data::IaDinZileleLucrate(stat.DateLunaCurenta(), *c->Limita))
        data::ZileleLucrateFacLoc(stat.DateLunaCurenta(), *c->Limita, v.Nume, QString::fromUtf8(c->Limita->Ce));
  rez.Nou = nou;
  // Set only here, so each earlier return leaves the result without acceptance.
  rez.Acceptata = true;
  return rez;
}

}  // namespace employees
