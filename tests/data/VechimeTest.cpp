/*
 * Checks how a seniority period, packed into one decimal number, becomes months, and how the
 * months of a record add up to three results: the total, the time in education and the time at the
 * catedra. Periods are set field by field, by raw value or read from a stream. Their months enter
 * the total weighted by a percentage and the other two results unweighted, where the teaching tick
 * and the flag decide what counts. Corrections and the growth since a reference month come on top.
 * Period sums are cached, so changed digits show after a setter such as SetProcent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "AngajatTestSupport.h"
#include "data/Vechime.h"

namespace vechime_test {

using namespace data;
using namespace monthtest;

namespace {

// A period from its six date fields.
int64_t Perioada(int z1, int l1, int a1, int z2, int l2, int a2, bool invatamant) {
  // From the right the decimal places hold start day, start month, four-digit start year, end day,
  // end month and end year, with the teaching tick at 10 to the 18th. The LL factors make the
  // products 64-bit, which the higher fields need.
  return (invatamant ? 1000000000000000000LL : 0) + a2 * 1000000000000LL + l2 * 10000000000LL + z2 * 100000000LL +
         a1 * 10000LL + l1 * 100LL + z1;
}

}  // namespace

TEST(Vechime, PackedPeriodAndItsMonths) {
  StatDeTest s;
  TCalculVechime v(0);
  EXPECT_EQ(Perioada(1, 9, 1990, 31, 8, 2000, true), 1002000083119900901LL);
  v.SetNumarPerioade(2);
  EXPECT_EQ(v.Perioada(0), TCalculVechime::kPerioadaNoua);
  EXPECT_EQ(v.LuniPerioada(1), 0);
  // The start day is not set here: the 01 that ends the packed value below comes from the new
  // period.
  v.SetCifrePerioada(0, TCalculVechime::ZiSfarsit, 31);
  v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 8);
  v.SetCifrePerioada(0, TCalculVechime::AnSfarsit, 2000);
  v.SetCifrePerioada(0, TCalculVechime::LunaInceput, 9);
  v.SetCifrePerioada(0, TCalculVechime::AnInceput, 1990);
  v.SetInInvatamant(0, true);
  EXPECT_EQ(v.Perioada(0), 1002000083119900901LL);
  // Ten years less one month: (2000 - 1990) * 12 + (8 - 9) = 119. The days differ by 30, one short
  // of the 31 that would add a month.
  EXPECT_EQ(v.LuniPerioada(0), 119);
  v.SetCifrePerioada(0, TCalculVechime::ZiSfarsit, 1);
  v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 9);
  EXPECT_EQ(v.LuniPerioada(0), 120);
  // A value wider than its field carries into the digits above it.
  v.SetCifrePerioada(0, TCalculVechime::LunaInceput, 123);
  // Month 123 leaves 23 in its two digits and carries 1 into the year, so 1990 becomes 1991.
  EXPECT_EQ(v.CifrePerioada(0, TCalculVechime::LunaInceput), 23);
  EXPECT_EQ(v.CifrePerioada(0, TCalculVechime::AnInceput), 1991);
}

// The months and the three seniorities read a period's fields in one pass
// over its digits: for any packed value, of either sign and of any width,
// they are those its fields give one by one (CifrePerioada, GetBifaPerioada,
// EsteInInvatamant).
TEST(Vechime, MonthsAndResultsOfAnyPackedValueFollowItsFields) {
  StatDeTest s;
  // The days 1 to 45 reach the rule that adds a month, 15 to 14 the one that takes a month off,
  // and -100000000 and -99999999 lie on either side of the border between start and end fields.
  const int64_t valori[] = {Perioada(1, 9, 1990, 31, 8, 2000, true),
                            Perioada(15, 3, 2005, 14, 3, 2005, false),
                            Perioada(1, 1, 2000, 45, 1, 2000, true),
                            Perioada(31, 12, 2010, 1, 1, 1995, false),
                            0,
                            1999999999999999999LL,
                            9223372036854775807LL,
                            -1002000083119900901LL,
                            -5,
                            -123456789012LL,
                            -9000000000000000001LL,
                            4200000000000000099LL,
                            -100000000LL,
                            -99999999LL,
                            9999999999999999LL,
                            -123456789012345678LL};
  const int n = static_cast<int>(std::size(valori));
  TCalculVechime v(0);
  // Without growth the results rest on the periods alone, whatever the current month is.
  v.SetProcentCrestere(0);
  v.SetNumarPerioade(n);
  int64_t ponderat = 0, invatamant = 0, catedra = 0;
  for (int p = 0; p < n; ++p) {
    SCOPED_TRACE(valori[p]);
    // Code 0 adds its value to the packed digits.
    v.SetCifrePerioada(p, 0, valori[p] - v.Perioada(p));
    ASSERT_EQ(v.Perioada(p), valori[p]);
    v.SetProcent(p, 40 + 13 * p);
    // Flags periods 1, 5, 9 and 13, so that flagged and unflagged ones both enter the sums.
    v.SetBifaPerioada(p, p % 4 == 1);
    auto camp = [&](int32_t cod) { return v.CifrePerioada(p, cod); };
    int64_t luni = (camp(TCalculVechime::AnSfarsit) - camp(TCalculVechime::AnInceput)) * 12 +
                   (camp(TCalculVechime::LunaSfarsit) - camp(TCalculVechime::LunaInceput));
    if (camp(TCalculVechime::ZiSfarsit) < camp(TCalculVechime::ZiInceput)) luni -= 1;
    if (camp(TCalculVechime::ZiSfarsit) - camp(TCalculVechime::ZiInceput) >= 31) luni += 1;
    const int32_t m = static_cast<int32_t>(luni);
    EXPECT_EQ(v.LuniPerioada(p), m);
    ponderat += int64_t{m} * v.GetProcent(p);
    // The flag is tested before the tick: a flagged period counts in education even without the
    // tick, but not at the catedra.
    if (v.GetBifaPerioada(p)) {
      invatamant += m;
    } else if (v.EsteInInvatamant(p)) {
      invatamant += m;
      catedra += m;
    }
  }
  // Sums beyond 32 bits are expected to stop at the nearest limit, not to wrap round.
  auto in32 = [](int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)); };
  int32_t totala = 0, educatie = 0, laCatedra = 0;
  v.Vechimi(totala, educatie, laCatedra);
  EXPECT_EQ(totala, in32(TCalculVechime::Rotunjeste(ponderat)));
  EXPECT_EQ(educatie, in32(invatamant));
  EXPECT_EQ(laCatedra, in32(catedra));
  // The table holds periods of each kind.
  EXPECT_NE(invatamant, catedra);
  EXPECT_NE(catedra, 0);
}

TEST(Vechime, ResultsByFlagAndEducation) {
  StatDeTest s;
  struct Caz {
    bool invatamant, bifa;
    int total, educatie, catedra;
  } cazuri[] = {{true, false, 119, 119, 119}, {true, true, 119, 119, 0}, {false, false, 119, 0, 0}};
  for (const Caz& c : cazuri) {
    const QByteArray bytes = Written([&](TWriter& w) {
      for (int x : {3, 1}) w.WriteInteger(x);
      w.WriteInt64(Perioada(1, 9, 1990, 31, 8, 2000, c.invatamant));
      // In order: percentage, two corrections, reference month and year, growth percentage, third
      // correction and flag. The zero growth makes the reference month irrelevant.
      for (int x : {100, 0, 0, 4, 2008, 0, 0, c.bifa ? 1 : 0}) w.WriteInteger(x);
    });
    auto v = ReadFrom(bytes, [](TReader& r) { return TCalculVechime::CreateFromReader(r, 0); });
    EXPECT_EQ(v->VechimeTotala(), c.total);
    EXPECT_EQ(v->VechimeInInvatamant(), c.educatie);
    EXPECT_EQ(v->VechimeLaCatedra(), c.catedra);
  }
}

// The months are 10 + 11. At 50 percent they weigh 10.5, and the exact half goes down to 10; at 51
// percent they weigh 10.71 and give 11.
TEST(Vechime, WeightedTotalRoundsAboveFifty) {
  StatDeTest s;
  for (auto [procent, total] : {std::pair{50, 10}, std::pair{51, 11}}) {
    TCalculVechime v(0);
    v.SetProcentCrestere(0);
    v.SetNumarPerioade(2);
    v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 11);  // 1 Jan 1999 - 1 Nov 1999: 10 months
    v.SetCifrePerioada(1, TCalculVechime::LunaSfarsit, 12);  // 11 months
    v.SetProcent(0, procent);
    v.SetProcent(1, procent);
    EXPECT_EQ(v.VechimeTotala(), total) << procent;
  }
}

TEST(Vechime, GrowthSinceReferenceMonthFollowsTheStatementsMonth) {
  StatDeTest s;
  s.Luna().FLuna = 9;
  s.Luna().FAn = 2009;
  TCalculVechime v(0);
  v.SetLunaReferinta(3);
  v.SetAnulReferinta(2009);
  v.SetProcentCrestere(100);
  v.CorectieTotala = 2;
  EXPECT_EQ(v.VechimeTotala(), 6 + 2);
  EXPECT_EQ(v.VechimeLaCatedra(), 6);
  v.SetProcentCrestere(50);
  EXPECT_EQ(v.VechimeInInvatamant(), 3);
  // The next month grows the cached results without any setter called.
  s.Luna().FLuna = 11;
  // From March to November are 8 months, and half of them is 4.
  EXPECT_EQ(v.VechimeInInvatamant(), 4);
  // A change of the packed digits alone keeps the cached results.
  v.SetNumarPerioade(1);
  EXPECT_EQ(v.VechimeTotala(), 0 + 2 + 4);
  v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 7);  // 6 months
  EXPECT_EQ(v.VechimeTotala(), 0 + 2 + 4);
  v.SetProcent(0, 100);
  EXPECT_EQ(v.VechimeTotala(), 6 + 2 + 4);
}

// Before version 1 the growth is 100 percent, before version 2 the catedra correction copies the
// education one (7), and before version 3 the flag is off.
TEST(Vechime, OlderRecordsTakeTheirDefaults) {
  StatDeTest s;
  for (int versiune : {0, 1, 2, 3}) {
    const QByteArray bytes = Written([&](TWriter& w) {
      w.WriteInteger(versiune);
      w.WriteInteger(1);
      w.WriteInt64(1002000083119900901LL);
      w.WriteInteger(100);
      w.WriteInteger(5);  // CorectieTotala
      w.WriteInteger(7);  // CorectieInvatamant
      w.WriteInteger(3);
      w.WriteInteger(2009);
      if (versiune >= 1) w.WriteInteger(40);
      if (versiune >= 2) w.WriteInteger(9);
      // A flag other than 0 or 1 reads as set, yet must be saved again as 11 for the bytes below
      // to match.
      if (versiune >= 3) w.WriteInteger(11);
    });
    auto v = ReadFrom(bytes, [](TReader& r) { return TCalculVechime::CreateFromReader(r, 0); });
    EXPECT_EQ(v->ProcentCrestere(), versiune >= 1 ? 40 : 100) << versiune;
    EXPECT_EQ(v->CorectieCatedra, versiune >= 2 ? 9 : 7) << versiune;
    EXPECT_EQ(v->GetBifaPerioada(0), versiune >= 3) << versiune;
    EXPECT_FALSE(v->RezultateValide());
    if (versiune == 3) {
      EXPECT_EQ(Written([&](TWriter& w) { v->SaveToWriter(w); }), bytes);
    }
  }
}

}  // namespace vechime_test
