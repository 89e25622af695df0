#include <gtest/gtest.h>

#include "AngajatTestSupport.h"
#include "data/Vechime.h"

namespace vechime_test {

using namespace data;
using namespace monthtest;

namespace {

// A period from its six date fields.
int64_t Perioada(int z1, int l1, int a1, int z2, int l2, int a2, bool invatamant) {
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
  v.SetCifrePerioada(0, TCalculVechime::ZiSfarsit, 31);
  v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 8);
  v.SetCifrePerioada(0, TCalculVechime::AnSfarsit, 2000);
  v.SetCifrePerioada(0, TCalculVechime::LunaInceput, 9);
  v.SetCifrePerioada(0, TCalculVechime::AnInceput, 1990);
  v.SetInInvatamant(0, true);
  EXPECT_EQ(v.Perioada(0), 1002000083119900901LL);
  EXPECT_EQ(v.LuniPerioada(0), 119);
  v.SetCifrePerioada(0, TCalculVechime::ZiSfarsit, 1);
  v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 9);
  EXPECT_EQ(v.LuniPerioada(0), 120);
  // A value wider than its field carries into the digits above it.
  v.SetCifrePerioada(0, TCalculVechime::LunaInceput, 123);
  EXPECT_EQ(v.CifrePerioada(0, TCalculVechime::LunaInceput), 23);
  EXPECT_EQ(v.CifrePerioada(0, TCalculVechime::AnInceput), 1991);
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
      for (int x : {100, 0, 0, 4, 2008, 0, 0, c.bifa ? 1 : 0}) w.WriteInteger(x);
    });
    auto v = ReadFrom(bytes, [](TReader& r) { return TCalculVechime::CreateFromReader(r, 0); });
    EXPECT_EQ(v->VechimeTotala(), c.total);
    EXPECT_EQ(v->VechimeInInvatamant(), c.educatie);
    EXPECT_EQ(v->VechimeLaCatedra(), c.catedra);
  }
}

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
  EXPECT_EQ(v.VechimeInInvatamant(), 4);
  // A change of the packed digits alone keeps the cached results.
  v.SetNumarPerioade(1);
  EXPECT_EQ(v.VechimeTotala(), 0 + 2 + 4);
  v.SetCifrePerioada(0, TCalculVechime::LunaSfarsit, 7);  // 6 months
  EXPECT_EQ(v.VechimeTotala(), 0 + 2 + 4);
  v.SetProcent(0, 100);
  EXPECT_EQ(v.VechimeTotala(), 6 + 2 + 4);
}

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
