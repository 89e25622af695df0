#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <vector>

#include "calculation/CititorRand.h"
#include "calculation/EvaluareAngajat.h"
#include "tests/calculation/CalculTestSupport.h"

namespace calculation {
namespace {

using test::Constanta;
using test::ContextTest;

TEST(TablouCalculRapid, AValueIsComputedOncePerKeyAndAgainAfterEmptying) {
  Constanta baza(100);
  TVariabilaSumaNedefinita a, b;
  a.Adauga(&baza);
  b.Adauga(&baza);
  b.Adauga(&a);
  ContextTest x;
  EXPECT_EQ(b.GetValoare(&x), 200);
  EXPECT_EQ(a.GetValoare(&x), 100);
  EXPECT_EQ(baza.calcule, 1);
  EXPECT_EQ(x.tablou->NumarRezultate(), 3);

  x.tablou->Goleste();
  EXPECT_EQ(x.tablou->NumarRezultate(), 0);
  EXPECT_EQ(x.IndexRezultat(&a), -1);
  baza.valoare = 7;
  EXPECT_EQ(b.GetValoare(&x), 14);
  EXPECT_EQ(baza.calcule, 2);
}

TEST(TablouCalculRapid, FlagsArePartOfTheKeyAndBothValuesStay) {
  Constanta c(1);
  TVariabilaReferinta v;
  v.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 22 : 17; };
  ContextTest x;
  EXPECT_EQ(v.GetValoare(&x), 17);
  x.LunaIntreaga = true;
  EXPECT_EQ(v.GetValoare(&x), 22);
  x.LunaIntreaga = false;
  EXPECT_NE(x.IndexRezultat(&v), -1);
  EXPECT_EQ(v.GetValoare(&x), 17);
  EXPECT_EQ(x.tablou->NumarRezultate(), 2);
  EXPECT_EQ(x.tablou->NumarChei(), 2);

  // The seniority reduction is not part of the key.
  x.ReducereVechime = 3;
  EXPECT_NE(x.IndexRezultat(&v), -1);
}

TEST(TablouCalculRapid, EmptyingResetsFlagsOneToThreeOnly) {
  ContextTest x;
  x.ZileConcediuOdihna = x.LunaIntreaga = x.FaraCompensare = x.NormaIntreaga = true;
  x.ReducereVechime = 2;
  x.AreDiferente = true;
  x.tablou->Goleste();
  EXPECT_FALSE(x.ZileConcediuOdihna);
  EXPECT_FALSE(x.LunaIntreaga);
  EXPECT_FALSE(x.FaraCompensare);
  EXPECT_TRUE(x.NormaIntreaga);
  EXPECT_EQ(x.ReducereVechime, 2);
  EXPECT_TRUE(x.AreDiferente);

  TTablouCalculRapid singur(nullptr);
  Constanta c(1);
  singur.MemoreazaRezultat(&c, TCheieContext{}, 5);
  singur.Goleste();
  EXPECT_EQ(singur.IndexRezultat(&c, TCheieContext{}), -1);
}

TEST(TablouCalculRapid, EmployeesAreKeptApart) {
  int angajati[2];
  TVariabilaReferinta v;
  v.OnGetValue = [&](TVariabila*, TContextBaza* X) -> int64_t {
    return X->Angajat == nullptr ? 0 : 1 + (static_cast<void*>(X->Angajat) == &angajati[1]);
  };
  ContextTest x;
  x.Angajat = reinterpret_cast<data::TAngajat*>(&angajati[0]);
  EXPECT_EQ(v.GetValoare(&x), 1);
  x.Angajat = reinterpret_cast<data::TAngajat*>(&angajati[1]);
  EXPECT_EQ(v.GetValoare(&x), 2);
}

TEST(TablouCalculRapid, WithoutACacheEveryRequestComputesAnew) {
  Constanta c(4);
  TVariabilaSumaNedefinita s;
  s.Adauga(&c);
  ContextTest x(false);
  EXPECT_EQ(x.IndexRezultat(&s), -1);
  EXPECT_EQ(s.GetValoare(&x), 4);
  EXPECT_EQ(s.GetValoare(&x), 4);
  EXPECT_EQ(c.calcule, 2);
}

TEST(TablouCalculRapid, ManyVariablesAndEmployeesReuseTheTables) {
  std::vector<std::unique_ptr<Constanta>> v;
  for (int i = 0; i < 500; ++i) v.push_back(std::make_unique<Constanta>(i));
  TVariabilaSumaNedefinita s;
  for (auto& c : v) s.Adauga(c.get());
  ContextTest x;
  for (int angajat = 0; angajat < 3; ++angajat) {
    x.tablou->Goleste();
    EXPECT_EQ(s.GetValoare(&x), 499 * 500 / 2);
    EXPECT_EQ(x.tablou->NumarRezultate(), 501);
  }
  EXPECT_EQ(v[250]->calcule, 3);
  EXPECT_THROW(x.tablou->Rezultat(-1), platform::EListError);
}

// A cache made after others ended on the thread takes their tables but none
// of their values, also one made while another still lived.
TEST(TablouCalculRapid, ANewCacheKnowsNoValueOfTheCachesBeforeIt) {
  std::vector<std::unique_ptr<Constanta>> v;
  for (int i = 0; i < 50; ++i) v.push_back(std::make_unique<Constanta>(i));
  TVariabilaSumaNedefinita s;
  for (auto& c : v) s.Adauga(c.get());
  for (int runda = 1; runda <= 3; ++runda) {
    ContextTest x;
    EXPECT_EQ(s.GetValoare(&x), 49 * 50 / 2);
    EXPECT_EQ(v[10]->calcule, runda);
  }
  ContextTest vechi;
  {
    ContextTest nou;
    EXPECT_EQ(s.GetValoare(&nou), 49 * 50 / 2);
    EXPECT_EQ(v[10]->calcule, 4);
  }
  EXPECT_EQ(s.GetValoare(&vechi), 49 * 50 / 2);
  EXPECT_EQ(v[10]->calcule, 5);
  EXPECT_EQ(vechi.tablou->NumarRezultate(), 51);
}

// Each flag of the key has a bit of its own among the flag bits; the bits a
// context adds (corrections 16, the 2010 rules 32) lie outside them, so that
// a context keying with another's flags can take the rest of its key.
TEST(TablouCalculRapid, EveryFlagHasItsOwnBitOfTheKey) {
  TContext x;
  x.FixeazaOrdinul42(true);
  x.AreDiferente = true;
  const uint32_t proprii = x.CheieRapida().Biti;
  EXPECT_EQ(proprii, 16u | 32u);
  EXPECT_EQ(proprii & kBitiSteaguriContext, 0u);
  uint32_t vazute = 0;
  for (TCampCheie<bool> TSteaguriContext::*steag :
       {&TSteaguriContext::ZileConcediuOdihna, &TSteaguriContext::LunaIntreaga, &TSteaguriContext::FaraCompensare,
        &TSteaguriContext::NormaIntreaga}) {
    x.*steag = true;
    const uint32_t bit = x.CheieRapida().Biti & ~proprii;
    x.*steag = false;
    EXPECT_EQ(std::popcount(bit), 1);
    EXPECT_EQ(bit & ~kBitiSteaguriContext, 0u);
    EXPECT_EQ(bit & vazute, 0u);
    vazute |= bit;
  }
  EXPECT_EQ(vazute, kBitiSteaguriContext);
}

// A value whose own computation grew the key's table or emptied the cache
// is stored as the cache then stands, never in the slot it had before.
TEST(TablouCalculRapid, AValueIsKeptWhenItsComputationGrowsTheTable) {
  TEvaluareAngajat evaluare;
  TContext& x = evaluare.X;
  x.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
  Constanta inainte(3);
  TVariabilaReferinta a;
  // The key's table is made as long as the variables so far: `a` has its
  // slot there, the variables made next lie past it.
  EXPECT_EQ(inainte.GetValoare(&x), 3);
  std::vector<std::unique_ptr<Constanta>> multe;
  for (int i = 0; i < 300; ++i) multe.push_back(std::make_unique<Constanta>(1));
  int calculeA = 0;
  a.OnGetValue = [&](TVariabila*, TContextBaza* X) -> int64_t {
    ++calculeA;
    int64_t s = 0;
    for (auto& c : multe) s += c->GetValoare(X);
    return s + inainte.GetValoare(X);
  };
  // The first of `multe` stored grows the table under `a`'s computation.
  EXPECT_EQ(a.GetValoare(&x), 303);
  EXPECT_EQ(a.GetValoare(&x), 303);
  EXPECT_EQ(calculeA, 1);
  EXPECT_EQ(multe.back()->calcule, 1);
  EXPECT_EQ(inainte.calcule, 1);

  // A computation that empties the cache: the values before it are gone, its
  // own is kept in the emptied cache.
  TVariabilaReferinta golire;
  int calculeGolire = 0;
  golire.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t {
    ++calculeGolire;
    evaluare.Tablou.Goleste();
    return 9;
  };
  EXPECT_EQ(golire.GetValoare(&x), 9);
  EXPECT_EQ(golire.GetValoare(&x), 9);
  EXPECT_EQ(calculeGolire, 1);
  EXPECT_EQ(a.GetValoare(&x), 303);
  EXPECT_EQ(calculeA, 2);
  EXPECT_EQ(x.AdancimeCalcul(), 0);
}

// A leaf that counts the calls it gets, computed or not.
class Apelata : public Constanta {
 public:
  using Constanta::Constanta;
  int64_t GetValoare(TContextBaza* X) override {
    ++apeluri;
    return Constanta::GetValoare(X);
  }
  int apeluri = 0;
};

// A kind that reads its value without the evaluation frame, as a field of the
// record does: never served from a slot.
class FaraCadru : public TVariabila {
 public:
  int64_t GetValoare(TContextBaza*) override { return valoare; }
  int64_t valoare = 0;
};

// A reference (a summand here, as a forwarding target, an operand of a rule
// or a column) reads a value already computed under the key from its slot,
// without calling the variable; a value of another key, of an emptied cache
// or of a kind without the frame is asked for.
TEST(TablouCalculRapid, AReferenceReadsAValueAlreadyComputedFromItsSlot) {
  TEvaluareAngajat evaluare;
  TContext& x = evaluare.X;
  x.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
  Apelata baza(5);
  FaraCadru camp;
  camp.valoare = 1;
  TVariabilaReferinta dupaLuna;
  dupaLuna.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 30 : 20; };
  TVariabilaSumaNedefinita s1, s2;
  for (TVariabilaSumaNedefinita* s : {&s1, &s2}) {
    s->Adauga(&baza);
    s->Adauga(&camp);
    s->Adauga(&dupaLuna);
  }
  EXPECT_EQ(s1.GetValoare(&x), 26);
  EXPECT_EQ(baza.apeluri, 1);
  camp.valoare = 2;
  EXPECT_EQ(s2.GetValoare(&x), 27);
  EXPECT_EQ(baza.apeluri, 1);
  EXPECT_EQ(baza.calcule, 1);
  {
    TSteagContext luna(x.LunaIntreaga, true);
    TVariabilaSumaNedefinita s3;
    s3.Adauga(&baza);
    s3.Adauga(&dupaLuna);
    EXPECT_EQ(s3.GetValoare(&x), 35);
    EXPECT_EQ(baza.calcule, 2);
  }
  TVariabilaSumaNedefinita s4;
  s4.Adauga(&dupaLuna);
  EXPECT_EQ(s4.GetValoare(&x), 20);
  evaluare.Angajat(nullptr);
  baza.valoare = 8;
  EXPECT_EQ(s1.GetValoare(&x), 30);
  EXPECT_EQ(baza.calcule, 3);
}

// A sum reads the summands already computed from the cache's table as it
// took it, and takes the table again after each summand it computes: a
// summand whose computation empties the cache, changes a flag of the key for
// good or grows the key's table leaves the next ones read as the cache then
// stands, recomputed when their values went.
TEST(TablouCalculRapid, ASumReadsTheSummandsAfterOneItComputedAsTheCacheThenStands) {
  std::vector<std::unique_ptr<Constanta>> multe;
  struct Caz {
    const char* nume;
    std::function<void(TEvaluareAngajat&)> schimba;
    int64_t suma;
    int calculeBaza;
  };
  const Caz cazuri[] = {
      {"nothing", [](TEvaluareAngajat&) {}, 5 + 20, 1},
      {"cache emptied", [](TEvaluareAngajat& e) { e.Tablou.Goleste(); }, 7 + 20, 2},
      {"flag set for good", [](TEvaluareAngajat& e) { e.X.LunaIntreaga = true; }, 7 + 30, 2},
      {"table grown",
       [&](TEvaluareAngajat& e) {
         for (int i = 0; i < 300; ++i) {
           multe.push_back(std::make_unique<Constanta>(1));
           multe.back()->GetValoare(&e.X);
         }
       },
       5 + 20, 1},
  };
  for (const Caz& caz : cazuri) {
    SCOPED_TRACE(caz.nume);
    TEvaluareAngajat evaluare;
    TContext& x = evaluare.X;
    x.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
    Constanta baza(5);
    TVariabilaReferinta dupaLuna, schimbare;
    dupaLuna.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 30 : 20; };
    schimbare.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t {
      caz.schimba(evaluare);
      return 0;
    };
    TVariabilaSumaNedefinita s;
    s.Adauga(&schimbare);
    s.Adauga(&baza);
    s.Adauga(&dupaLuna);
    EXPECT_EQ(baza.GetValoare(&x), 5);
    EXPECT_EQ(dupaLuna.GetValoare(&x), 20);
    baza.valoare = 7;
    EXPECT_EQ(s.GetValoare(&x), caz.suma);
    EXPECT_EQ(baza.calcule, caz.calculeBaza);
    EXPECT_EQ(x.AdancimeCalcul(), 0);
  }
}

// A reader of values one after another reads what ValoareaVariabilei reads,
// before and after something it ran changed the key and it took the table
// again.
TEST(TablouCalculRapid, AReaderOfValuesReadsWhatAReferenceReads) {
  TEvaluareAngajat evaluare;
  TContext& x = evaluare.X;
  x.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
  Constanta baza(5);
  TVariabilaReferinta dupaLuna;
  dupaLuna.OnGetValue = [](TVariabila*, TContextBaza* X) -> int64_t { return X->LunaIntreaga ? 30 : 20; };
  TCititorValori citeste(&x);
  EXPECT_EQ(citeste(&baza), 5);
  EXPECT_EQ(citeste(&dupaLuna), 20);
  EXPECT_EQ(citeste(&baza), 5);
  EXPECT_EQ(baza.calcule, 1);
  x.LunaIntreaga = true;
  citeste.Reia();
  EXPECT_EQ(citeste(&dupaLuna), ValoareaVariabilei(&dupaLuna, &x));
  EXPECT_EQ(citeste(&dupaLuna), 30);
  // Without a cache every value is asked for.
  ContextTest faraTablou(false);
  TCititorValori fara(&faraTablou);
  EXPECT_EQ(fara(&baza), 5);
  EXPECT_EQ(fara(&baza), 5);
  EXPECT_EQ(baza.calcule, 3);
}

// A kind derived from the reference that answers through its own GetValoare,
// without a value handler the reference's frame could use.
class ValoareProprie : public TVariabilaReferinta {
 public:
  int64_t GetValoare(TContextBaza*) override {
    ++apeluri;
    return 42;
  }
  int apeluri = 0;
};

// A kind derived from the reference whose own GetValoare goes through the
// reference's, adding to its value.
class PesteReferinta : public TVariabilaReferinta {
 public:
  int64_t GetValoare(TContextBaza* X) override { return TVariabilaReferinta::GetValoare(X) + 1; }
};

// Only an object of the reference's very kind starts from its slot, from its
// first GetValoare on; a derived kind, whichever way it reaches the
// reference's GetValoare, keeps being asked through its own, and a transfer
// starts from its slot from the first read.
TEST(TablouCalculRapid, OnlyTheReferencesOwnKindStartsFromItsSlot) {
  TEvaluareAngajat evaluare;
  TContext& x = evaluare.X;
  x.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
  TVariabilaReferinta simpla;
  PesteReferinta peste;
  ValoareProprie proprie;
  for (TVariabilaReferinta* v : std::initializer_list<TVariabilaReferinta*>{&simpla, &peste})
    v->OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 10; };
  TVariabilaTransfer transfer;
  transfer.SetForwardVar(&simpla);
  struct Caz {
    const char* nume;
    TVariabila* v;
    bool inainte, dupa;  // CalculLaLoc before and after the first read
    int64_t valoare;
  };
  const Caz cazuri[] = {
      {"reference", &simpla, false, true, 10},
      {"derived, through the reference's GetValoare", &peste, false, false, 11},
      {"derived, its own GetValoare", &proprie, false, false, 42},
      {"transfer", &transfer, true, true, 10},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    EXPECT_EQ(c.v->CalculLaLoc(), c.inainte);
    EXPECT_EQ(c.v->GetValoare(&x), c.valoare);
    EXPECT_EQ(c.v->CalculLaLoc(), c.dupa);
  }
  // Read again in another key's table, where each finds its slot empty.
  evaluare.Angajat(nullptr);
  x.LunaIntreaga = true;
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    EXPECT_EQ(TCititorValori(&x)(c.v), c.valoare);
  }
}

// A reader (or a reference) that finds a variable's slot without a value
// starts the frame's kinds from that slot: the value is computed once and stored there, where a
// reference then finds it. A kind derived from the reference with its own
// GetValoare keeps being asked through it, at the first read and after.
TEST(TablouCalculRapid, AReaderStartsTheFrameFromTheSlotItFoundAndAsksOtherKindsThemselves) {
  struct Cititor {
    const char* nume;
    std::function<int64_t(TContext&, TVariabila*)> citeste;
  };
  const Cititor cititori[] = {
      {"values reader", [](TContext& x, TVariabila* v) { return TCititorValori(&x)(v); }},
      {"row reader", [](TContext& x, TVariabila* v) { return TCititorRand(x).Valoare(v); }},
      {"reference", [](TContext& x, TVariabila* v) { return ValoareaVariabilei(v, &x); }},
  };
  for (const Cititor& c : cititori) {
    SCOPED_TRACE(c.nume);
    TEvaluareAngajat evaluare;
    TContext& x = evaluare.X;
    x.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
    ValoareProprie proprie;
    int calculeFrunza = 0;
    TVariabilaReferinta frunza;
    frunza.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t { return 10 + calculeFrunza++; };
    TVariabilaReferinta inainte;
    inainte.OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &frunza; };
    TVariabilaTransfer transfer;
    transfer.SetForwardVar(&inainte);
    TVariabilaProcent procent;
    procent.Sursa = &transfer;
    procent.Procent = &proprie;
    TVariabilaProportionala proportie;
    proportie.Inmultit1 = &procent;
    TVariabilaSumaNedefinita suma;
    suma.Adauga(&proportie);
    suma.Adauga(&proprie);
    // Computed after all the others: the key's table now holds their slots,
    // none of them with a value.
    Constanta ultima(1);
    EXPECT_EQ(c.citeste(x, &ultima), 1);
    for (TVariabila* v : std::initializer_list<TVariabila*>{&frunza, &inainte, &transfer, &procent, &proportie, &suma})
      ASSERT_EQ(x.ValoareCalculata(v->IndexCalcul()), nullptr);

    EXPECT_EQ(c.citeste(x, &proprie), 42);
    EXPECT_EQ(c.citeste(x, &proprie), 42);
    EXPECT_EQ(proprie.apeluri, 2);
    // 10 × 42 / 100 = 4.2, then 4 + 42.
    EXPECT_EQ(c.citeste(x, &suma), 46);
    EXPECT_EQ(proprie.apeluri, 4);
    EXPECT_EQ(calculeFrunza, 1);
    const std::pair<TVariabila*, int64_t> stocate[] = {{&frunza, 10}, {&inainte, 10},  {&transfer, 10},
                                                       {&procent, 4}, {&proportie, 4}, {&suma, 46}};
    for (const auto& [v, valoare] : stocate) {
      const TTablouCalculRapid::Intrare* e = x.ValoareCalculata(v->IndexCalcul());
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Valoare, valoare);
      EXPECT_EQ(e->InCurs, 0u);
      EXPECT_EQ(c.citeste(x, v), valoare);
    }
    EXPECT_EQ(calculeFrunza, 1);
    EXPECT_EQ(x.ValoareCalculata(proprie.IndexCalcul()), nullptr);
    EXPECT_EQ(x.AdancimeCalcul(), 0);
  }
}

}  // namespace
}  // namespace calculation
