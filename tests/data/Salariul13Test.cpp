/*
 * Checks the thirteenth-salary records from twelve monthly sums to the net amount, then the groups
 * that hold them and their binary stream. Amounts are derived from the months and from a pension
 * rate held in a configuration, so the tests change either one and read the results again.
 * Expected values are worked out by hand as whole numbers, which pins the rounding as well as the
 * formulas.
 */
#include <gtest/gtest.h>

#include "FakeStatement.h"
#include "data/Configurare.h"
#include "data/Salariul13.h"
#include "platform/Exceptions.h"

namespace salariul13_test {

using namespace data;
using namespace configtest;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using configtest::Written;

namespace {

// Records are never handed this object, yet their pension deduction depends on its rate, so it
// must stay alive while they are read. The rate is in hundredths of a percent: 1167 means 11.67%.
struct WithRate {
  FakeStatement stat;
  TStructuraConfigurare cfg{0};
  explicit WithRate(int32_t rate) {
    cfg.Inregistrare()->SetCoeficientContributieCas1(rate);
    stat.configurare = &cfg;
  }
};

// Fills months from 1 upward; those not listed keep their initial value, which the totals below
// require to be zero.
std::unique_ptr<TInregistrare13> Record(std::initializer_list<int64_t> months) {
  auto r = std::make_unique<TInregistrare13>();
  int m = 1;
  for (int64_t v : months) r->SeteazaLuna(m++, v);
  return r;
}

}  // namespace

TEST(Salariul13, AmountIsATwelfthRoundedHalfUp) {
  auto r = Record({120006});
  EXPECT_EQ(r->Total(), 120006);
  // 120006 / 12 = 10000.5 goes up to 10001, while 120005 / 12 = 10000.42 goes down to 10000.
  EXPECT_EQ(r->Media(), 10001);
  r->SeteazaLuna(1, 120005);
  EXPECT_EQ(r->Media(), 10000);
  r->SeteazaLuna(12, 1);  // the total follows a change
  EXPECT_EQ(r->Total(), 120006);
  EXPECT_THROW(r->SeteazaLuna(0, 1), platform::EListError);
  EXPECT_THROW(r->Luna(13), platform::EListError);
}

TEST(Salariul13, DeductionsOfTheAmount) {
  WithRate rate(1167);
  auto r = Record({120000});
  EXPECT_EQ(r->Sanatate(), 550);
  EXPECT_EQ(r->CAS(), 1167);
  EXPECT_EQ(r->Somaj(), 50);
  // The three contributions come off before tax: 10000 - 550 - 1167 - 50 = 8233, and 16% of that,
  // 1317.28, becomes 1317.
  EXPECT_EQ(r->BazaImpozabila(), 8233);
  EXPECT_EQ(r->Impozit(), 1317);
  EXPECT_EQ(r->TotalRetineri(), 3084);
  EXPECT_EQ(r->RestDePlata(), 6916);
  // Reading month 0 gives the amount itself, although setting month 0 throws.
  EXPECT_EQ(r->Luna(0), 10000);

  auto zero = Record({});
  for (int64_t v : {zero->Sanatate(), zero->CAS(), zero->Somaj(), zero->BazaImpozabila(), zero->Impozit(),
                    zero->TotalRetineri(), zero->RestDePlata()})
    EXPECT_EQ(v, 0);
}

TEST(Salariul13, ResultsFollowTheAmountAndThePensionRate) {
  WithRate rate(1167);
  auto r = Record({120000});
  EXPECT_EQ(r->CAS(), 1167);
  r->SeteazaLuna(2, 120000);
  EXPECT_EQ(r->CAS(), 2334);
  // Only the rate changes: the results are refreshed all the same.
  rate.cfg.Inregistrare()->SetCoeficientContributieCas1(1050);
  EXPECT_EQ(r->CAS(), 2100);
  EXPECT_EQ(r->RestDePlata(), 20000 - 1100 - 2100 - 100 - (20000 - 1100 - 2100 - 100) * 16 / 100);
}

TEST(Salariul13, GroupsKeysSortingAndCopies) {
  TStat13 stat;
  auto* g = stat.GrupaCuCheia(1024);
  EXPECT_EQ(stat.GrupaCuCheia(1024), g);
  EXPECT_EQ(stat.Count(), 1);
  stat.GrupaCuCheia(3);
  auto* first0 = stat.GrupaCuCheia(0);
  // A repeated key adds no group, so the ascending sort puts 1024 at index 2.
  stat.GrupaCuCheia(3);
  auto rec = Record({1, 2, 3});
  rec->Nume = "Pop Ion";
  rec->CNP = "1800101123456";
  rec->Functia = "Salariul 13";
  rec->NumeGasit = true;
  g->Add(std::move(rec));
  stat.SorteazaGrupele();
  EXPECT_EQ(stat.Grupa(0), first0);
  EXPECT_EQ(stat.Grupa(1)->Cheie, 3);
  EXPECT_EQ(stat.Grupa(2), g);

  auto copy = g->Copiaza();
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_EQ(copy->Cheie, 1024);
  EXPECT_EQ(copy->Inregistrare(0)->CNP, "1800101123456");
  EXPECT_EQ(copy->Inregistrare(0)->Total(), 6);
  // The found flag is not carried into a copy, unlike the name, code and months.
  EXPECT_FALSE(copy->Inregistrare(0)->NumeGasit);
  copy->Inregistrare(0)->SeteazaLuna(1, 100);
  EXPECT_EQ(g->Inregistrare(0)->Luna(1), 1);

  std::vector<std::unique_ptr<TGrupa13>> lista;
  lista.push_back(std::make_unique<TGrupa13>(99));
  // The group with key 99 is dropped: the list is replaced, not appended to.
  CopiazaGrupele13(lista, stat);
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[2]->Inregistrare(0)->Nume, "Pop Ion");
}

TEST(Salariul13, StreamLayout) {
  TStat13 empty;
  EXPECT_EQ(Written([&](TWriter& w) { empty.Scrie(w); }), Bytes({2, 0, 2, 0}));

  TStat13 stat;
  auto* g = stat.GrupaCuCheia(5);
  auto r = Record({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, int64_t{1} << 33});
  r->Nume = "N";
  r->CNP = "C";
  r->Functia = "F";
  g->Add(std::move(r));
  const QByteArray bytes = Written([&](TWriter& w) { stat.Scrie(w); });
  QByteArray expected = Bytes({2, 0, 2, 1, 2, 0, 2, 5, 2, 1, 2, 0}) + Str("N") + Str("C") + Str("F");
  for (int m = 1; m <= 11; ++m) expected += Bytes({2, m});
  // 2^33 needs the wide form: tag 19, then eight bytes, lowest first. The small values take tag 2
  // and one byte.
  expected += Bytes({19, 0, 0, 0, 0, 2, 0, 0, 0});
  EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
  auto back = ReadAll(bytes, [](TReader& rd) { return TStat13::CreateFromReader(rd); });
  EXPECT_EQ(Written([&](TWriter& w) { back->Scrie(w); }), bytes);
}

TEST(Salariul13, GatheringRecords) {
  TLista13temp lista;
  auto* a = lista.CautaSauAdauga("1");
  a->Suma[3] = 7;
  EXPECT_EQ(lista.CautaSauAdauga("1"), a);
  auto* b = lista.CautaSauAdauga("2");
  EXPECT_NE(a, b);
  EXPECT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.Element(1), b);
  EXPECT_FALSE(b->LunaGasita[5]);
  // Elements count from zero, so an index equal to the count throws.
  EXPECT_THROW(lista.Element(2), platform::EListError);
}

}  // namespace salariul13_test
