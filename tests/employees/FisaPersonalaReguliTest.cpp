/*
 * Checks the calculation rules behind the employee sheet without opening a window, mostly as
 * tables of inputs and expected results. Fixed-point integers are used throughout: coefficients in
 * hundred-thousandths, norms and fractions of a norm in hundredths. Recalculeaza takes all it
 * needs in a TIntrariRecalculare and returns texts, panel states, corrected answers and messages
 * in a TRezultatRecalculare, so a run can be judged from its result alone. The later tests cover
 * rows of seniority, the December 2009 figures and the bank accounts, where what is typed is
 * checked, stored and read back.
 */
#include <gtest/gtest.h>

#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Vechime.h"
#include "data/records/DataUnit_Angajat_imp.h"
#include "employees/FisaPersonalaReguli.h"
#include "employees/ReguliConturi.h"
#include "employees/ReguliVechime.h"
#include "employees/SablonCifreDec2009.h"
#include "platform/Exceptions.h"
#include "printing/BankDiskette.h"

namespace employees {
namespace {

using data::TFunctieDidactica;
using data::TFunctieNondidactica;
using data::TValoareConstanta;

// Decodes expected texts that hold letters such as ă, which take two bytes in UTF-8; fromLatin1
// would turn each into two characters.
QString U(const char* s) { return QString::fromUtf8(s); }

// The number counts hundred-thousandths, so 105000 is written 1,05000 and 5 needs four zeros after
// the comma. The sign is not written: -5 gives the same text as 5, which is why only values from 0
// up are read back.
TEST(TextCoeficient, WritesFiveDecimalsAndReadsBackTheSameCoefficient) {
  const struct {
    int64_t n;
    const char* text;
  } cazuri[] = {{0, "0,00000"},      {5, "0,00005"},      {99, "0,00099"},     {100, "0,00100"},    {1234, "0,01234"},
                {50000, "0,50000"},  {75000, "0,75000"},  {100000, "1,00000"}, {105000, "1,05000"}, {150000, "1,50000"},
                {100001, "1,00001"}, {250050, "2,50050"}, {-5, "0,00005"}};
  for (const auto& c : cazuri) {
    EXPECT_EQ(TextCoeficient(c.n), QString::fromLatin1(c.text)) << c.n;
    // What OK reads back from the shown text is the coefficient itself.
    if (c.n >= 0) { EXPECT_EQ(CoeficientDinText(TextCoeficient(c.n)), c.n) << c.n; }
  }
  // A coefficient not completely typed is refused.
  EXPECT_FALSE(CoeficientDinText(QStringLiteral("0,5****")).has_value());
  // A blank between the digits counts as a place not typed, just like '*', and is not skipped.
  EXPECT_FALSE(CoeficientDinText(QStringLiteral("0,5 000")).has_value());
}

// Groups are counted from the right and keep their zeros, so 1005 becomes 1.005 and not 1.5. The
// sign stands outside the grouping, and the last value needs more than 32 bits.
TEST(SumaCuPuncte, GroupsDigitsByThree) {
  const struct {
    int64_t v;
    const char* text;
  } cazuri[] = {{0, "0"},
                {7, "7"},
                {999, "999"},
                {1000, "1.000"},
                {1005, "1.005"},
                {1234567, "1.234.567"},
                {-42, "-42"},
                {-1234567, "-1.234.567"},
                {1000000000000LL, "1.000.000.000.000"}};
  for (const auto& c : cazuri) EXPECT_EQ(SumaCuPuncte(c.v), QString::fromLatin1(c.text)) << c.v;
}

// Hours are read as hundredths, with a missing part on either side of the comma taken as 0: "18,5"
// is 1850 and ",5" is 50. Digits after the second decimal are cut, not rounded, so "18,567" gives
// 1856.
TEST(TextInNorma, ReadsHoursAndHundredths) {
  const struct {
    const char* text;
    int64_t sute;
  } cazuri[] = {{"18,5", 1850},  {"18", 1800}, {"", 0},          {",5", 50},   {"18,", 1800},
                {"18,05", 1805}, {"0,75", 75}, {"18,567", 1856}, {"4,50", 450}};
  for (const auto& c : cazuri) EXPECT_EQ(TextInNorma(QString::fromLatin1(c.text)), c.sute) << c.text;
  EXPECT_EQ(TextOre(450), "4,50");
  EXPECT_EQ(TextOre(1805), "18,05");
  // The value is hundredths of a whole norm, written with a blank after the comma, unlike the
  // hours of TextOre.
  EXPECT_EQ(TextFractieNorma(5), "0, 05");
  EXPECT_EQ(TextFractieNorma(75), "0, 75");
  EXPECT_EQ(TextFractieNorma(100), "1, 00");
  EXPECT_EQ(TextFractieNorma(125), "1, 25");
}

// The salary value is a coefficient in hundred-thousandths: 150000 with a reference salary of 1000
// gives 1500 lei. The norm is in whole hours here, although Recalculeaza reports and takes norms
// in hundredths, so 18 corresponds to 1800.
std::unique_ptr<TFunctieDidactica> Profesor(int64_t salar, int64_t norma) {
  return std::make_unique<TFunctieDidactica>("Profesor", std::make_unique<TValoareConstanta>(salar),
                                             std::make_unique<TValoareConstanta>(norma),
                                             std::make_unique<TValoareConstanta>(norma), 0);
}

// Pe chooses the period the hours refer to, as the captions below show: 0 is a working day, 1 a
// calendar day and 2 a month.
std::unique_ptr<TFunctieNondidactica> Secretar(int32_t salar, int32_t ore, uint8_t pe) {
  auto f = std::make_unique<TFunctieNondidactica>("Secretar", 0);
  f->SalarIncadrare = salar;
  f->Ore = ore;
  f->Pe = pe;
  return f;
}

// The total is the sum of the parts as fractions of their own norms. In "completion and secondary
// hours", 900 and 450 of 1800 make 0,75, and 4 of 8 secondary hours add 0,50, hence 1, 25. Once
// base and completion alone fill the norm, the secondary position is dropped with a message; a
// full base norm drops both, with two messages. A position with a norm of 0 hours must give zeros
// instead of a division.
TEST(Recalculeaza, TeachingNormsSalariesAndTheirCorrections) {
  auto profesor = Profesor(150000, 18);
  auto fara = Profesor(150000, 0);
  auto secretar = Secretar(800, 8, 0);
  struct Caz {
    const char* nume;
    const data::TFunctie* baza;
    int64_t normaIntrodusa;
    bool completare;
    int64_t normaCompletare;
    bool secundara;
    const char* oreSecundar;
    const char* textNorma;
    const char* salar;
    const char* salarCompletare;
    // The answers as they stand after the run, since Recalculeaza may cancel what was asked for in
    // completare and secundara.
    bool completareDupa;
    bool secundaraDupa;
    int mesaje;
  };
  const Caz cazuri[] = {
      {"full norm", profesor.get(), 1800, false, 0, false, "", "1, 00", "1.500 LEI pe lună", "", false, false, 0},
      {"full norm cancels both", profesor.get(), 1800, true, 450, true, "", "1, 00", "1.500 LEI pe lună", "", false,
       false, 2},
      {"half norm", profesor.get(), 900, false, 0, false, "", "0, 50", "750 LEI pe lună", "", false, false, 0},
      {"completion", profesor.get(), 900, true, 450, false, "", "0, 75", "750 LEI pe lună", "375 LEI pe lună", true,
       false, 0},
      {"completion and secondary hours", profesor.get(), 900, true, 450, true, "4", "1, 25", "750 LEI pe lună",
       "375 LEI pe lună", true, true, 0},
      {"completion to a full norm drops the secondary", profesor.get(), 900, true, 900, true, "4", "1, 00",
       "750 LEI pe lună", "750 LEI pe lună", true, false, 1},
      {"secondary kept", profesor.get(), 900, false, 0, true, "4", "old", "750 LEI pe lună", "", false, true, 0},
      {"norm of 0 hours", fara.get(), 900, true, 450, false, "", "0, 00", "0 LEI pe lună", "0 LEI pe lună", true, false,
       0},
  };
  for (const Caz& c : cazuri) {
    TIntrariRecalculare in;
    in.Baza = c.baza;
    in.NumeBaza = "Profesor";
    in.ReferintaDidactici = 1000;
    in.NormaIntrodusa = c.normaIntrodusa;
    in.Completare = c.completare;
    in.NormaCompletare = c.normaCompletare;
    in.Secundara = c.secundara;
    // The secondary position is handed over only when the answer is yes, so the other rows run
    // with a null pointer.
    in.FunctieSecundara = c.secundara ? secretar.get() : nullptr;
    in.TextOreSecundar = QString::fromLatin1(c.oreSecundar);
    // A marker for the previous text. The row "secondary kept" expects it back, so with a
    // secondary position and no completion the norm text is left as it was; the other rows must
    // replace it.
    in.TextNormaAnterior = QStringLiteral("old");
    const TRezultatRecalculare r = Recalculeaza(in);
    SCOPED_TRACE(c.nume);
    EXPECT_TRUE(r.Eroare.isEmpty());
    EXPECT_EQ(r.TextNorma, U(c.textNorma));
    EXPECT_EQ(r.TextSalarBaza, U(c.salar));
    EXPECT_EQ(r.TextSalarCompletare, U(c.salarCompletare));
    EXPECT_EQ(r.Completare, c.completareDupa);
    EXPECT_EQ(r.Secundara, c.secundaraDupa);
    EXPECT_EQ(int(r.Mesaje.size()), c.mesaje);
    EXPECT_EQ(r.TitluDetalii, U("        Detalii despre functia de baza ( Profesor )"));
    // Compared as optionals, because a panel state may also be absent: a run that leaves it unset
    // would differ from both true and false.
    EXPECT_EQ(r.PanouNormaDidactica, std::optional<bool>(true));
    EXPECT_EQ(r.PanouOre, std::optional<bool>(false));
  }
}

// An institution computing in RON keeps the reference salary with four more
// decimals: the sheet shows the lei the statement pays, not 10,000 times
// as many.
TEST(Recalculeaza, AReferenceSalaryInRonIsScaledAsTheEngineScalesIt) {
  auto profesor = Profesor(150000, 18);
  // In RON the reference is divided by 10000, so 10000000 stands for 1000 and pays the same 1500
  // lei. The last two rows fix the rounding: 1000,6 gives 1.501 and 1000,3 gives 1.500, whereas
  // cutting the decimals of the reference would give 1.500 for both.
  const struct {
    bool ron;
    int64_t referinta;
    const char* salar;
  } cazuri[] = {{false, 1000, "1.500 LEI pe lună"},
                {true, 10000000, "1.500 LEI pe lună"},
                {true, 10006000, "1.501 LEI pe lună"},
                {true, 10003000, "1.500 LEI pe lună"}};
  for (const auto& c : cazuri) {
    TIntrariRecalculare in;
    in.Baza = profesor.get();
    in.ReferintaDidactici = c.referinta;
    in.CalculezInRON = c.ron;
    in.NormaIntrodusa = 1800;
    EXPECT_EQ(Recalculeaza(in).TextSalarBaza, U(c.salar)) << c.referinta;
  }
}

// One input is changed step by step and run again, so each part depends on the values set above
// it.
TEST(Recalculeaza, ComputedNormColoursAndCompletionMaximum) {
  auto profesor = Profesor(150000, 18);
  TIntrariRecalculare in;
  in.Baza = profesor.get();
  in.ReferintaDidactici = 1000;
  // 20 hours typed against a computed norm of 18, so the norm is marked red.
  in.NormaIntrodusa = 2000;
  TRezultatRecalculare r = Recalculeaza(in);
  EXPECT_EQ(r.TextNormaCalculata, U("18 ore pe săptămână"));
  EXPECT_EQ(r.NormaCalculata, 1800);
  EXPECT_TRUE(r.NormaRosie);
  // 10 hours leave room for 8 more: the largest completion is 1800 - 1000 = 800, and the 900 asked
  // for is marked red although the base norm itself is fine.
  in.NormaIntrodusa = 1000;
  in.Completare = true;
  in.NormaCompletare = 900;
  r = Recalculeaza(in);
  EXPECT_FALSE(r.NormaRosie);
  EXPECT_EQ(r.MaximCompletare, 800);
  EXPECT_TRUE(r.CompletareRosie);
  // A negative salary stops the run with its message.
  auto negativ = Profesor(-150000, 18);
  // Only the position is exchanged; the error is reported in Eroare and not thrown.
  in.Baza = negativ.get();
  r = Recalculeaza(in);
  EXPECT_EQ(r.Eroare, "Salarul nu trebuie sa rezulte negativ...");
}

// The norm of a non-teaching position is shown as a percentage of at least three digits: 2 of 8
// hours give 025. Above 100 the text turns into a warning and the secondary position is dropped
// with a message.
TEST(Recalculeaza, NonTeachingNormTextsSalariesAndSecondary) {
  auto secretar = Secretar(1000, 8, 0);
  auto paznic = Secretar(800, 168, 2);
  auto gol = Secretar(800, 0, 1);
  struct Caz {
    const data::TFunctie* baza;
    const char* ore;
    bool specificat;
    // The full-norm salary typed by the user, used when specificat is set: 3000 at 4 of 8 hours
    // pays 1.500. The nine digits of 123456789 are not taken as a salary, and the result is 0.
    const char* salarTastat;
    bool secundara;
    const char* textNorma;
    const char* salar;
    bool secundaraDupa;
    int mesaje;
  };
  // The row with half an hour shows that the salary does not come from the displayed percentage:
  // 0,5 of 8 hours is 6,25%, shown as 006, yet 1000 lei give 62 (62,5 cut) and not 60. The last
  // row has a position of 0 hours, which must yield zeros.
  const Caz cazuri[] = {
      {secretar.get(), "2", false, "", false, "025", "250", false, 0},
      {secretar.get(), "8", false, "", false, "100", "1.000", false, 0},
      {secretar.get(), "10", false, "", true, "Depasire la norma: 125", "1.250", false, 1},
      {secretar.get(), "4", true, "3000", false, "050", "1.500", false, 0},
      {secretar.get(), "4", true, "123456789", false, "050", "0", false, 0},
      {secretar.get(), "0,5", false, "", false, "006", "62", false, 0},
      {paznic.get(), "84", false, "", true, "050", "400", true, 0},
      {gol.get(), "8", false, "", false, "000", "0", false, 0},
  };
  for (const Caz& c : cazuri) {
    TIntrariRecalculare in;
    in.Baza = c.baza;
    in.NumeBaza = "Secretar";
    in.TextOre = QString::fromLatin1(c.ore);
    in.SalarSpecificat = c.specificat;
    in.TextSalar = QString::fromLatin1(c.salarTastat);
    in.Secundara = c.secundara;
    const TRezultatRecalculare r = Recalculeaza(in);
    SCOPED_TRACE(std::string(c.ore) + " " + c.salarTastat);
    EXPECT_EQ(r.TextNorma, U(c.textNorma));
    EXPECT_EQ(r.TextSalarNondidactic, U(c.salar));
    EXPECT_EQ(r.Secundara, c.secundaraDupa);
    EXPECT_EQ(int(r.Mesaje.size()), c.mesaje);
    // The panel for typing a salary follows the user's choice, while the grade panel stays closed
    // for positions of this kind.
    EXPECT_EQ(r.PanouSalar, std::optional<bool>(c.specificat));
    EXPECT_EQ(r.PanouGrad, std::optional<bool>(false));
  }
  // A fresh input checks the captions, which name the hours of a full norm and the salary of the
  // position.
  TIntrariRecalculare in;
  in.Baza = secretar.get();
  in.TextOre = "4";
  EXPECT_EQ(Recalculeaza(in).TextOreNondidactic,
            U("Numărul de ore conform normei. O normă întreagă înseamnă 8 ore pe zi lucrătoare."));
  EXPECT_EQ(Recalculeaza(in).TextMetoda1,
            U("Consideră salarul pentru norma întreagă specificat în fişa funcţiei  (1.000)"));
  // For a town hall the caption speaks of "incadrarii" instead of "normei", and the question about
  // a second position is closed. The guard's 168 hours are per month because his Pe is 2.
  in.Primarie = true;
  in.Baza = paznic.get();
  const TRezultatRecalculare r = Recalculeaza(in);
  EXPECT_EQ(r.TextOreNondidactic, U("Numărul de ore conform incadrarii. O normă întreagă înseamnă 168 ore pe lună."));
  EXPECT_EQ(r.IntrebareSecundara, std::optional<bool>(false));
  EXPECT_EQ(r.PanouSalar, std::optional<bool>(false));
  // Without a base position nothing but the empty norm shows.
  const TRezultatRecalculare gol2 = Recalculeaza(TIntrariRecalculare{});
  EXPECT_EQ(gol2.TextNorma, "0, 00");
  EXPECT_EQ(gol2.Detalii, std::optional<bool>(false));
}

// The secondary salary is paid in proportion to its own hours: 4 of 8 give 450 out of 900. With a
// salary typed in, 2000 takes the place of the position's 900, so 1.000 is shown and the panel for
// it opens.
TEST(Recalculeaza, SecondaryCaptionsAndSalary) {
  auto profesor = Profesor(150000, 18);
  auto secretar = Secretar(900, 8, 1);
  TIntrariRecalculare in;
  in.Baza = profesor.get();
  in.ReferintaDidactici = 1000;
  in.NormaIntrodusa = 900;
  in.Secundara = true;
  in.FunctieSecundara = secretar.get();
  in.TextOreSecundar = "4";
  TRezultatRecalculare r = Recalculeaza(in);
  EXPECT_EQ(r.TextOreSecundar, U("Introduceţi norma în ore. Norma întreagă este de 8 ore pe zi calendaristică"));
  EXPECT_EQ(r.TextMetodaSecundar, U("Consideră salarul de încadrare specificat în fişa funcţiei (900)"));
  EXPECT_EQ(r.TextSalarSecundar, "450");
  EXPECT_EQ(r.PanouSalarSecundar, std::optional<bool>(false));
  in.SalarSecundarSpecificat = true;
  in.TextSalarSecundar = "2000";
  r = Recalculeaza(in);
  EXPECT_EQ(r.TextSalarSecundar, "1.000");
  EXPECT_EQ(r.PanouSalarSecundar, std::optional<bool>(true));
}

// The arguments are the typed norm, the full norm and whether there is a completion. What is
// missing from the full norm is the largest completion, 1800 - 900 = 900. A full norm cancels the
// completion with a message, but without a completion there is nothing to cancel and nothing to
// say.
TEST(NormaSchimbata, CompletionFollowsTheTypedNorm) {
  EXPECT_EQ(NormaSchimbata(900, 1800, true).MaximCompletare, 900);
  EXPECT_FALSE(NormaSchimbata(900, 1800, true).CompletareAnulata);
  const TSchimbareNorma s = NormaSchimbata(1800, 1800, true);
  EXPECT_TRUE(s.CompletareAnulata);
  // Stops the test if there is no message, since the next line reads through the optional.
  ASSERT_TRUE(s.Mesaj.has_value());
  EXPECT_EQ(s.Mesaj->Text, "Am anulat rubrica de completare a normei deoarece angajatul are acum norma intreaga");
  EXPECT_FALSE(NormaSchimbata(1800, 1800, false).Mesaj.has_value());
}

// Builds a row from two dates written day.month.year: places 0 to 2 of Date hold the start and 3
// to 5 the end. Both texts must have two dots, or the indexing runs past the parts; a blank part
// such as the day in " .1.2000" is kept as typed.
TRandVechime Rand(const char* de, const char* pana, const char* dim, TFelPerioada fel) {
  TRandVechime r;
  const QStringList a = QString::fromLatin1(de).split('.'), b = QString::fromLatin1(pana).split('.');
  for (int i = 0; i < 3; ++i) {
    r.Date[size_t(i)] = a[i];
    r.Date[size_t(i + 3)] = b[i];
  }
  r.Dimensiune = QString::fromLatin1(dim);
  r.Fel = fel;
  return r;
}

// Only completed months count, and the end day is not added: 1.9.1990 to 31.8.2000 gives 119, as
// the 120th month would end on 1.9.2000. The fraction of the norm does not shorten the period, so
// a year at 0, 50 is still 12 months, but if it is incomplete the row has no result at all. A
// blank day is tolerated, whereas a letter in the month is not.
TEST(AsistentVechime, MonthsOfARow) {
  const struct {
    const char *de, *pana, *dim;
    std::optional<int32_t> luni;
  } cazuri[] = {{"1.1.2000", "1.2.2000", "1, 00", 1},
                {"15.1.2000", "14.2.2000", "1, 00", 0},
                {"1.1.2000", "31.1.2000", "1, 00", 0},
                {" .1.2000", "31.1.2000", "1, 00", 1},
                {"1.9.1990", "31.8.2000", "1, 00", 119},
                {"1.9.2000", "1.9.2001", "0, 50", 12},
                {"1.1.2000", "1.2.2000", "*, **", std::nullopt},
                // A place left empty, as typed ('*') or as saved (blank).
                {"1.1.2000", "1.2.2000", "1, 0*", std::nullopt},
                {"1.1.2000", "1.2.2000", "1, 0 ", std::nullopt},
                {"1.1.2000", "1.2.2000", " , 50", std::nullopt},
                {"1.x.2000", "1.2.2000", "1, 00", std::nullopt}};
  for (const auto& c : cazuri)
    EXPECT_EQ(LuniRand(Rand(c.de, c.pana, c.dim, TFelPerioada::Afara)), c.luni)
        << c.de << " " << c.pana << " " << c.dim;
  // The fraction is read in hundredths of a norm.
  EXPECT_EQ(DimensiuneRand("1, 05"), 105);
  EXPECT_EQ(DimensiuneRand("0, 50"), 50);
  EXPECT_EQ(DimensiuneRand("1, 0*"), std::nullopt);
}

// A chair period counts for all three seniorities, one in education for education and the total,
// one outside for the total alone. Only the total is weighted by the norm: in the first case 119
// months and 12 at one half make 119 + 6 = 125.
TEST(AsistentVechime, ResultsOfRowsAndCorrections) {
  struct Caz {
    const char* nume;
    std::vector<TRandVechime> randuri;
    // The corrections come in the order education, total, chair, which is not the order of the
    // expected values below: {"3", "4", "5"} gives 3, 5 and 4. An empty correction counts as 0.
    TCorectiiVechime corectii;
    int32_t e, c, t;
  };
  // Fractions of months are added up before rounding: two periods of 3 months at one half give 1,5
  // + 1,5 = 3, where rounding each would give 2 or 4. What remains at the end counts as a month
  // only above one half, so 0, 51 adds one and 0, 50 none.
  const Caz cazuri[] = {
      {"chair and outside",
       {Rand("1.9.1990", "31.8.2000", "1, 00", TFelPerioada::Catedra),
        Rand("1.9.2000", "1.9.2001", "0, 50", TFelPerioada::Afara)},
       {},
       119,
       119,
       125},
      {"two full years",
       {Rand("1.1.2000", "1.1.2001", "1, 00", TFelPerioada::Catedra),
        Rand("1.1.2001", "1.1.2002", "1, 00", TFelPerioada::Afara)},
       {},
       12,
       12,
       24},
      {"two half norms of 3 months",
       {Rand("1.1.2000", "1.4.2000", "0, 50", TFelPerioada::Invatamant),
        Rand("1.1.2001", "1.4.2001", "0, 50", TFelPerioada::Invatamant)},
       {},
       6,
       0,
       3},
      {"0, 51 of a month counts", {Rand("1.1.2000", "1.2.2000", "0, 51", TFelPerioada::Invatamant)}, {}, 1, 0, 1},
      {"0, 50 of a month does not", {Rand("1.1.2000", "1.2.2000", "0, 50", TFelPerioada::Invatamant)}, {}, 1, 0, 0},
      {"a row not valid adds nothing",
       {Rand("1.1.2000", "1.2.2000", "*, **", TFelPerioada::Catedra)},
       {"3", "4", "5"},
       3,
       5,
       4},
      {"no rows", {}, {"", "7", ""}, 0, 0, 7},
  };
  for (const Caz& c : cazuri) {
    const TRezultateVechime r = CalculeazaVechimea(c.randuri, c.corectii);
    EXPECT_EQ(r.Invatamant, c.e) << c.nume;
    EXPECT_EQ(r.Catedra, c.c) << c.nume;
    EXPECT_EQ(r.Totala, c.t) << c.nume;
  }
  // 125 months are split as 10 times 12 and 5 left over.
  EXPECT_EQ(TextRezultat("Vechimea la catedră: ", 125), U("Vechimea la catedră: 125 luni, adică 10 ani şi 5 luni."));
}

// Rows are turned into the calculator that is stored and back again; nothing may change on the
// way, or a reopened assistant would show other periods than those saved.
TEST(AsistentVechime, BuildsTheCalculatorAndReadsItBack) {
  const std::vector<TRandVechime> randuri = {Rand("1.9.1990", "31.8.2000", "1, 00", TFelPerioada::Catedra),
                                             Rand("1.9.2000", "1.9.2001", "0, 50", TFelPerioada::Afara),
                                             Rand("2.9.2001", "1.9.2002", "0, 05", TFelPerioada::Invatamant)};
  auto v = ConstruiesteVechimea(randuri, {"1", "2", "3"}, 0);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->NumarPerioade(), 3);
  // Periods are numbered from 0, so this is the second row, its "0, 50" stored as 50 percent.
  EXPECT_EQ(v->GetProcent(1), 50);
  // The three corrections given as "1", "2", "3" must land in education, total and chair, in that
  // order.
  EXPECT_EQ(v->CorectieInvatamant, 1);
  EXPECT_EQ(v->CorectieTotala, 2);
  EXPECT_EQ(v->CorectieCatedra, 3);
  const std::vector<TRandVechime> inapoi = RanduriDinVechime(*v);
  // The loop below indexes both lists, so their sizes must agree first.
  ASSERT_EQ(inapoi.size(), randuri.size());
  for (size_t i = 0; i < randuri.size(); ++i) {
    EXPECT_EQ(inapoi[i].Date, randuri[i].Date) << i;
    EXPECT_EQ(inapoi[i].Dimensiune, randuri[i].Dimensiune) << i;
    EXPECT_EQ(inapoi[i].Fel, randuri[i].Fel) << i;
  }
  // The calculator's own seniorities agree with what the assistant showed.
  const TRezultateVechime r = CalculeazaVechimea(randuri, {"1", "2", "3"});
  EXPECT_EQ(v->VechimeInInvatamant(), r.Invatamant);
  EXPECT_EQ(v->VechimeLaCatedra(), r.Catedra);

  // An empty date field counts while typing but is refused when building.
  std::vector<TRandVechime> gol = randuri;
  // Clears the start day of the second row. LuniRand still finds a result for it, but
  // RanduriComplete refuses the whole list and ConstruiesteVechimea returns null instead of a
  // partial calculator.
  gol[1].Date[0] = "";
  EXPECT_TRUE(LuniRand(gol[1]).has_value());
  EXPECT_FALSE(RanduriComplete(gol));
  EXPECT_EQ(ConstruiesteVechimea(gol, {}, 0), nullptr);
  // The opposite of DimensiuneRand: hundredths become a text with two decimals, so 5 keeps its
  // leading zero.
  EXPECT_EQ(TextDimensiune(100), "1, 00");
  EXPECT_EQ(TextDimensiune(5), "0, 05");
  EXPECT_EQ(TextDimensiune(75), "0, 75");
  // The kinds follow each other in a circle, so three steps lead back to the chair.
  EXPECT_EQ(FelUrmator(TFelPerioada::Catedra), TFelPerioada::Invatamant);
  EXPECT_EQ(FelUrmator(TFelPerioada::Invatamant), TFelPerioada::Afara);
  EXPECT_EQ(FelUrmator(TFelPerioada::Afara), TFelPerioada::Catedra);
}

// An employee carries two sets of December 2009 figures, and the number given to Citeste and Scrie
// selects one of them. The template in between holds five places for bonuses.
TEST(CifreDec2009, PlacesReadWrittenAndBonusesBeyondTheFifthReported) {
  data::TAngajatV2 a(0);
  a.SetBazaDec2009_11(1500);
  a.SetNumeSporDec2009_1_idx_21("  Spor De Stabilitate ");
  a.SetValSporDec2009_1_idx_21(120);
  a.SetCompensareTranzitorie_21(77);
  TSablonCifreDec2009 s;
  s.Citeste(a, 1);
  EXPECT_EQ(s.SalarBaza, 1500);
  // The bonus is found although the stored name has other capitals and blanks around it. A name
  // that is not listed gives 0 and no error.
  EXPECT_EQ(s.ValoareSpor("spor de stabilitate"), 120);
  EXPECT_EQ(s.ValoareSpor("Spor de noapte"), 0);
  TSablonCifreDec2009 s2;
  s2.Citeste(a, 2);
  EXPECT_EQ(s2.Compensare, 77);
  // Only 1 and 2 are accepted as the number of a set.
  EXPECT_THROW(s.Citeste(a, 3), platform::Exception);
  try {
    s.Scrie(a, 0);
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Num trebuie sa fie 1 sau 2");
  }
  const std::vector<platform::AnsiString> nume = {"A", "B", "C", "D", "E", "F"};
  const std::vector<int64_t> valori = {1, 2, 3, 4, 5, 6};
  // Six bonuses are offered for five places: A to E are taken in order and the name left over is
  // returned, so that the caller can report it.
  EXPECT_EQ(s.ScrieSporuri(nume, valori), std::vector<platform::AnsiString>{"F"});
  // Writes into the second set what was read from the first. The base of 1500 arrives there too,
  // so the refused Citeste(a, 3) left the template as it was.
  s.Scrie(a, 2);
  EXPECT_EQ(a.GetNumeSporDec2009_2_idx_51(), "E");
  EXPECT_EQ(a.GetValSporDec2009_2_idx_51(), 5);
  EXPECT_EQ(a.GetBazaDec2009_21(), 1500);
  // With no bonus listed every place is cleared.
  EXPECT_TRUE(s.ScrieSporuri({}, {}).empty());
  EXPECT_EQ(s.NumeSpor[0], "");
  EXPECT_EQ(s.ValoareSpor_[0], 0);
}

// The account panel depends on the kind in the bank's entry, written as name|kind|. Kinds 1 to 4
// bring their own captions, while kind 0 takes them from the entry.
TEST(Conturi, PanelsByBankKindAndTheIbanCheck) {
  data::TStructuraConfigurare c(0);
  // CEC is listed twice, and the captions expected below are those of the entry with 11. "Veche"
  // has an empty kind, which is read as 0 without captions and so looks the same as a bank that is
  // not listed.
  c.ListaAsocieriBanci = {"BCR|1|", "BRD|2|", "BT|3|", "ING|4|", "CEC|0|12|Cont|Card", "CEC|0|11|Contul|Seria",
                          "Veche||"};
  const struct {
    const char* banca;
    int tip;
    const char *e1, *e2;
    bool doi;
    int y1;
  } cazuri[] = {{"BCR", 1, "CONTAP (contul de card care se alimenteaza)", "Serie card", true, 40},
                {"BRD", 2, "CTAS (Cod client)", "CTPCBK (Cont client)", true, 40},
                {"BT", 3, "Numarul de cont card", "Seria cardului (######.#############)", true, 40},
                {"ING", 4, "Contul IBAN prin care se alimenteaza cardul:", "", false, 81},
                {"CEC", 0, "Contul", "Seria", false, 40},
                {"Veche", 0, "", "", true, 40},
                {"Necunoscuta", 0, "", "", true, 40}};
  for (const auto& k : cazuri) {
    const TAspectBanca a = AspectBanca(c, k.banca);
    EXPECT_EQ(a.Tip, k.tip) << k.banca;
    EXPECT_EQ(a.Eticheta1, QString::fromLatin1(k.e1)) << k.banca;
    EXPECT_EQ(a.Eticheta2, QString::fromLatin1(k.e2)) << k.banca;
    EXPECT_EQ(a.AlDoileaCamp, k.doi) << k.banca;
    EXPECT_EQ(a.Y1, k.y1) << k.banca;
  }
  // Kind 4 demands a valid IBAN, so even an empty account is refused. The prefix and the blanks do
  // not matter, but the check digits do: the third account differs from the first only in its last
  // digit. Kind 0 takes any text that does not look like an IBAN.
  EXPECT_TRUE(ContAcceptat(4, "RO49AAAA1B31007593840000"));
  EXPECT_TRUE(ContAcceptat(4, "IBAN RO49 AAAA 1B31 0075 9384 0000"));
  EXPECT_FALSE(ContAcceptat(4, "RO49AAAA1B31007593840001"));
  EXPECT_FALSE(ContAcceptat(4, ""));
  EXPECT_TRUE(ContAcceptat(0, "oricare"));
  // Any bank: an account written as an IBAN must be a valid one, or the pay
  // goes to no account; other account numbers and client codes pass as typed.
  const struct {
    int tip;
    const char* cont;
    // Whether the text looks like an IBAN and whether it is accepted are separate answers. Small
    // letters and blanks are still recognised, while "RO12" is too short and passes as an ordinary
    // code. The last row is the valid account with a dash in it: it is recognised but refused.
    bool iban, acceptat;
  } conturi[] = {{0, "RO49AAAA1B31007593840000", true, true},
                 {1, "RO49AAAA1B31007593840001", true, false},
                 {2, "ro49 aaaa 1b31 0075 9384 0001", true, false},
                 {3, "IBAN RO49AAAA1B31007593840000", true, true},
                 {0, "2511.1-2345.1/ROL", false, true},
                 {1, "123456789012", false, true},
                 {2, "RO12", false, true},
                 {0, "RO49AAAA1B31-007593840000", true, false}};
  for (const auto& k : conturi) {
    EXPECT_EQ(ArataCaIBAN(QString::fromLatin1(k.cont)), k.iban) << k.cont;
    EXPECT_EQ(ContAcceptat(k.tip, QString::fromLatin1(k.cont)), k.acceptat) << k.cont;
  }
  // Stored and written as the bank reads it: an IBAN in capitals without its
  // prefix, blanks and dashes; any other account as typed, less the blanks
  // around it.
  const std::pair<const char*, const char*> forme[] = {
      {"IBAN RO97 BRDE 180S V123 4567 8900", "RO97BRDE180SV12345678900"},
      {"ro97 brde 180s v123 4567 8900", "RO97BRDE180SV12345678900"},
      {"RO97-BRDE-180S-V123-4567-8900", "RO97BRDE180SV12345678900"},
      {"RO97BRDE180SV12345678900", "RO97BRDE180SV12345678900"},
      {" 2511.1-2345.1/ROL ", "2511.1-2345.1/ROL"},
      {"123 456", "123 456"},
      {"", ""}};
  // An account already in its stored form comes out unchanged, so applying ContBancar again does
  // no harm. "123 456" keeps its inner blank because it is not an IBAN.
  for (auto [tastat, stocat] : forme) EXPECT_EQ(printing::ContBancar(QString::fromLatin1(tastat)), stocat) << tastat;
}

}  // namespace
}  // namespace employees
