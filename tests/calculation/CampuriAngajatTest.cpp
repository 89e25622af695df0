#include <gtest/gtest.h>

#include <functional>

#include "calculation/CatalogVariabile.h"
#include "calculation/rules/CampuriAngajat.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"
#include "tests/calculation/CalculTestSupport.h"

using namespace calculation;

TEST(CampuriAngajat, ReadsWholeNumbersAmountsAndFlagsOfARealEmployee) {
  const TCampuriAngajat vechi = CampuriAngajat();
  InregistreazaCampurileAngajatului();
  data::TAngajat a(1);
  auto* r = a.Inregistrare();
  r->SetIntegerByName("NrOreReferinta", 72);
  r->SetInt64ByName("SalarReferintaPlataCuOra", 5000000000LL);
  r->SetBooleanByName("PrimesteSporuri1", true);
  const auto& c = CampuriAngajat();
  EXPECT_EQ(c.Citeste(&a, "NrOreReferinta"), 72);
  EXPECT_EQ(c.Citeste(&a, "SalarReferintaPlataCuOra"), 5000000000LL);
  EXPECT_EQ(c.Citeste(&a, "PrimesteSporuri1"), 1);
  EXPECT_EQ(c.Citeste(&a, "PrimesteSporuri2"), 0);
  c.Scrie(&a, "NrOreReferinta", 40);
  EXPECT_EQ(r->GetIntegerByName("NrOreReferinta"), 40);
  // An unknown field and a missing employee fail instead of reading 0.
  EXPECT_THROW(c.Citeste(&a, "NuExista"), platform::Exception);
  EXPECT_THROW(c.Citeste(nullptr, "NrOreReferinta"), platform::Exception);
  InregistreazaCampuriAngajat(vechi);
}

// A field variable keeps the field it found for its name: each read equals
// the read by name, whatever the name became since, whichever employee the
// context holds, and a name without a field fails and leaves the binding
// good for the next name.
TEST(CampuriAngajat, AFieldVariableReadsThroughItsBindingWhatTheNameReads) {
  const TCampuriAngajat vechi = CampuriAngajat();
  InregistreazaCampurileAngajatului();
  data::TAngajat unu(1), doi(2);
  unu.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
  unu.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 5000000000LL);
  unu.Inregistrare()->SetBooleanByName("PrimesteSporuri1", true);
  doi.Inregistrare()->SetIntegerByName("NrOreReferinta", 11);
  doi.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 7);
  struct Pas {
    const char* camp;
    data::TAngajat* angajat;
    bool esueaza;
  } pasi[] = {
      {"NrOreReferinta", &unu, false},
      {"NrOreReferinta", &doi, false},
      {"SalarReferintaPlataCuOra", &doi, false},
      {"SalarReferintaPlataCuOra", &unu, false},
      {"NuExista", &unu, true},
      {"PrimesteSporuri1", &unu, false},
      {"PrimesteSporuri1", &doi, false},
      {"NrOreReferinta", &unu, false},
  };
  TVariabilaReferintaGen v;
  test::ContextTest x;
  for (const Pas& p : pasi) {
    v.NumeCamp = p.camp;
    x.Angajat = p.angajat;
    if (p.esueaza) {
      EXPECT_THROW(v.GetValoare(&x), platform::Exception) << p.camp;
      continue;
    }
    EXPECT_EQ(v.GetValoare(&x), CampuriAngajat().Citeste(p.angajat, p.camp)) << p.camp;
  }
  InregistreazaCampuriAngajat(vechi);
}

// A field variable's name given another text in any of the ways it can be
// given (a literal, a string, another variable's name) forgets the field
// bound for the old text: the next read is the new field's.
TEST(CampuriAngajat, EachWayOfRenamingAFieldVariableForgetsItsField) {
  const TCampuriAngajat vechi = CampuriAngajat();
  InregistreazaCampurileAngajatului();
  data::TAngajat a(1);
  a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
  a.Inregistrare()->SetInt64ByName("SalarReferintaPlataCuOra", 5000000000LL);
  test::ContextTest x;
  x.Angajat = &a;
  TVariabilaReferintaGen alta;
  alta.NumeCamp = "SalarReferintaPlataCuOra";
  const std::function<void(TVariabilaReferintaGen&)> redenumiri[] = {
      [](TVariabilaReferintaGen& v) { v.NumeCamp = "SalarReferintaPlataCuOra"; },
      [](TVariabilaReferintaGen& v) { v.NumeCamp = AnsiString("SalarReferintaPlataCuOra"); },
      [&alta](TVariabilaReferintaGen& v) { v.NumeCamp = alta.NumeCamp; },
  };
  int fel = 0;
  for (const auto& redenumeste : redenumiri) {
    TVariabilaReferintaGen v;
    v.NumeCamp = "NrOreReferinta";
    EXPECT_EQ(v.GetValoare(&x), 72) << fel;
    redenumeste(v);
    EXPECT_EQ(v.NumeCamp.Text(), "SalarReferintaPlataCuOra") << fel;
    EXPECT_EQ(v.GetValoare(&x), 5000000000LL) << fel;
    ++fel;
  }
  InregistreazaCampuriAngajat(vechi);
}

// A field named by a constant, and a field variable, read what the field's
// name reads, through whichever readers are registered now: the registered
// reader of constants (or of bound fields), else the reader by name; without
// a reader by name, and without an employee or a context, they fail as the
// rules expect instead of reading 0.
TEST(CampuriAngajat, AFieldNamedByAConstantReadsThroughTheReadersRegisteredNow) {
  const TCampuriAngajat vechi = CampuriAngajat();
  data::TAngajat a(1);
  a.Inregistrare()->SetIntegerByName("NrOreReferinta", 72);
  a.Inregistrare()->SetBooleanByName("PrimesteSporuri1", true);
  auto prinNume = [](data::TAngajat* x, const AnsiString& camp) -> int64_t {
    return camp == "NrOreReferinta" ? x->Inregistrare()->GetIntegerByName("NrOreReferinta") + 1000 : -5;
  };
  enum Cititori { Reale, DoarDupaNume, Niciunul };
  struct Caz {
    const char* nume;
    Cititori cititori;
    bool faraAngajat, faraContext;
    int64_t asteptat;  // for "NrOreReferinta", when it reads
    bool esueaza;
  } cazuri[] = {
      {"the rules' readers", Reale, false, false, 72, false},
      {"only a reader by name", DoarDupaNume, false, false, 1072, false},
      {"no reader", Niciunul, false, false, 0, true},
      {"no employee", Reale, true, false, 0, true},
      {"no context", Reale, false, true, 0, true},
      {"the rules' readers again", Reale, false, false, 72, false},
  };
  for (const Caz& c : cazuri) {
    switch (c.cititori) {
      case Reale:
        InregistreazaCampurileAngajatului();
        break;
      case DoarDupaNume:
        InregistreazaCampuriAngajat({prinNume, {}, nullptr, {}});
        break;
      case Niciunul:
        InregistreazaCampuriAngajat({});
        break;
    }
    test::ContextTest x;
    x.Angajat = c.faraAngajat ? nullptr : &a;
    TContextBaza* X = c.faraContext ? nullptr : &x;
    // A field variable of that field reads it through the same readers.
    TVariabilaReferintaGen v;
    v.NumeCamp = "NrOreReferinta";
    if (c.esueaza) {
      EXPECT_THROW(CitesteCampConstant(X, "NrOreReferinta"), platform::Exception) << c.nume;
      EXPECT_THROW(v.GetValoare(X), platform::Exception) << c.nume;
      continue;
    }
    EXPECT_EQ(CitesteCampConstant(X, "NrOreReferinta"), c.asteptat) << c.nume;
    EXPECT_EQ(v.GetValoare(X), c.asteptat) << c.nume;
    EXPECT_EQ(CitesteCampConstant(X, "NrOreReferinta"), CampuriAngajat().Citeste(&a, "NrOreReferinta")) << c.nume;
    if (c.cititori == Reale) {
      EXPECT_EQ(CitesteCampConstant(X, "PrimesteSporuri1"), 1) << c.nume;
    }
  }
  InregistreazaCampuriAngajat(vechi);
}
