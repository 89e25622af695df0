// The data layer's road to the loaded statements follows whichever
// registration came last: the engine's plain function or a stand-in's.
#include <gtest/gtest.h>

#include "data/StatementServices.h"

namespace {

// The getters return fixed or null values, as the test looks only at the object's address.
class TStatProba : public data::IStatDePlata {
 public:
  platform::AnsiString CaleDate() const override { return "C:\\"; }
  data::TListaSporuri* ListaSporuri() const override { return nullptr; }
  data::TListaRetineriDB* ListaRetineri() const override { return nullptr; }
  data::TStructuraConfigurare* Configurare() const override { return nullptr; }
  data::TListaFunctii* ListaFunctii() const override { return nullptr; }
  const data::ILunaCurentaDate* LunaCurenta() const override { return nullptr; }
  void SetListaAlteVenituri1(data::TListaAlteVenituri*) override {}
};

TStatProba g_direct;
// Registered by its address, so it lives at namespace scope and outlasts the test.
data::IStatDePlata* g_curent = &g_direct;
data::IStatDePlata* Direct(int32_t i) { return i == 1 ? &g_direct : nullptr; }

TEST(StatulCuIndexul, FollowsTheLastRegistration) {
  // The lambdas of the second step capture this local by reference; the last step registers empty
  // functions, so that no lookup reaches them once it is destroyed.
  TStatProba inlocuitor;
  struct Pas {
    const char* nume;
    std::function<void()> inregistreaza;
    data::IStatDePlata* la1;
    data::IStatDePlata* la2;
  };
  const Pas pasi[] = {
      {"plain function", [] { data::InregistreazaStateleCuAdresa(&Direct, &g_curent); }, &g_direct, nullptr},
      {"stand-in after it",
       [&] {
         data::InregistreazaStatele([&](int32_t i) -> data::IStatDePlata* { return i == 2 ? &inlocuitor : nullptr; },
                                    [&] { return &inlocuitor; });
       },
       nullptr, &inlocuitor},
      {"plain function again", [] { data::InregistreazaStateleCuAdresa(&Direct, &g_curent); }, &g_direct, nullptr},
      {"nothing registered", [] { data::InregistreazaStatele({}, {}); }, nullptr, nullptr},
  };
  for (const Pas& p : pasi) {
    SCOPED_TRACE(p.nume);
    p.inregistreaza();
    EXPECT_EQ(data::StatulCuIndexul(1), p.la1);
    EXPECT_EQ(data::StatulCuIndexul(2), p.la2);
  }
}

}  // namespace
