// A bonus variant keeps the kind of its exact class, however it was made: by
// its constructor or read back from every tag a file may hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "FakeStatement.h"
#include "data/Sporuri.h"

namespace fel_metoda_test {

using namespace data;
using configtest::ReadAll;
using configtest::Written;
using TFel = TMetodaCalculSpor::TFel;

namespace {

// The kind the exact class stands for.
TFel FelulClasei(const TMetodaCalculSpor& m) {
  if (typeid(m) == typeid(TMetodaCalculSporValoareSimpla)) return TFel::ValoareSimpla;
  if (typeid(m) == typeid(TMetodaCalculSporProcent)) return TFel::Procent;
  if (typeid(m) == typeid(TMetodaCalculSporProcentLista)) return TFel::ProcentLista;
  return TFel::Baza;
}

QByteArray Int(int32_t v) {
  return Written([&](TWriter& w) { w.WriteInteger(v); });
}

// A variant as a file holds it, its tag first.
std::unique_ptr<TMetodaCalculSpor> Citita(const QByteArray& bytes) {
  return ReadAll(bytes, [](TReader& r) {
    const int32_t tag = r.ReadInteger();
    return TMetodaCalculSpor::CitesteVarianta(tag, r);
  });
}

}  // namespace

TEST(FelMetodaSpor, EveryVariantKeepsTheKindOfItsClass) {
  std::vector<std::function<std::unique_ptr<TMetodaCalculSpor>()>> facute = {
      [] { return std::make_unique<TMetodaCalculSpor>(); },
      [] { return std::make_unique<TMetodaCalculSporValoareSimpla>(250); },
      [] { return std::make_unique<TMetodaCalculSporProcentBaza>(); },
      [] { return std::make_unique<TMetodaCalculSporProcent>(); },
      [] {
        auto l = std::make_unique<TMetodaCalculSporProcentLista>();
        l->SetNumarRinduri(2);
        return l;
      },
  };
  std::vector<TFel> vazute;
  for (const auto& fa : facute) {
    const std::unique_ptr<TMetodaCalculSpor> m = fa();
    EXPECT_EQ(m->Fel(), FelulClasei(*m)) << typeid(*m).name();
    vazute.push_back(m->Fel());
    // Written with its tag and read back, by the tag a file now holds.
    if (FelulClasei(*m) == TFel::Baza) continue;
    const std::unique_ptr<TMetodaCalculSpor> citita = Citita(Written([&](TWriter& w) { m->SaveToWriter(w); }));
    EXPECT_EQ(citita->Fel(), FelulClasei(*citita)) << typeid(*m).name();
    EXPECT_EQ(citita->Fel(), m->Fel()) << typeid(*m).name();
  }
  // Every kind has been met.
  for (TFel f : {TFel::Baza, TFel::ValoareSimpla, TFel::Procent, TFel::ProcentLista})
    EXPECT_NE(std::find(vazute.begin(), vazute.end(), f), vazute.end());
  // The older tags of a percent (1) and of a table (2).
  const QByteArray baza = Int(1) + configtest::Str("P") + configtest::Str("") + Int(0) + Int(2) + Int(1);
  const std::unique_ptr<TMetodaCalculSpor> procent = Citita(Int(1) + baza + Int(15));
  EXPECT_EQ(procent->Fel(), TFel::Procent);
  EXPECT_EQ(FelulClasei(*procent), TFel::Procent);
  const std::unique_ptr<TMetodaCalculSpor> tabel =
      Citita(Int(2) + baza + Int(2) + Int(0) + Int(24) + Int(10) + Int(25) + Int(72) + Int(15));
  EXPECT_EQ(tabel->Fel(), TFel::ProcentLista);
  EXPECT_EQ(FelulClasei(*tabel), TFel::ProcentLista);
}

}  // namespace fel_metoda_test
